// The filter unit's mode fades under changes that come while one runs,
// where the two designs' outputs cancel, and where something is struck
// while they do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "effects/DcFollow.h"
#include "effects/FilterUnit.h"
#include "tests/effects/StereoBuffer.h"
#include "tests/support/Sanitizers.h"

namespace {

using namespace Quillvane;
using effectstest::StereoBuffer;

constexpr double kRate = 44100.0;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxBlock = 4096;

int msFrames(double ms) { return static_cast<int>(std::lround(ms * kRate / 1000.0)); }

struct Change {
  int frame;
  std::function<void(FilterUnit&)> apply;
};

// A tail on a DC: a low tone around a level a low-pass keeps and a
// high-pass takes away.
StereoBuffer tailOnDc(int n) {
  StereoBuffer b(n);
  for (int i = 0; i < n; ++i) {
    b.left()[i] = 0.5 + 0.3 * std::sin(kTwoPi * 50.0 * i / kRate);
    b.right()[i] = 0.4 + 0.3 * std::cos(kTwoPi * 70.0 * i / kRate);
  }
  return b;
}

// A tone, the same on both channels.
StereoBuffer tone(int n, double hz) {
  StereoBuffer b(n);
  for (int i = 0; i < n; ++i) b.left()[i] = b.right()[i] = 0.5 * std::sin(kTwoPi * hz * i / kRate);
  return b;
}

// The unit's output for the input, each change taken at its frame, in blocks
// of blockSize or, for 0, of random sizes.
StereoBuffer render(const std::function<void(FilterUnit&)>& setUp, const StereoBuffer& input,
                    const std::vector<Change>& changes, int blockSize) {
  FilterUnit unit;
  unit.setSampleRate(kRate);
  unit.setBlockSize(kMaxBlock);
  setUp(unit);
  unit.settle();
  unit.restart();
  StereoBuffer out = input;
  std::mt19937 random(90);
  std::uniform_int_distribution<int> size(1, 700);
  std::size_t next = 0;
  for (int at = 0; at < out.size();) {
    while (next < changes.size() && changes[next].frame == at) changes[next++].apply(unit);
    int n = std::min(blockSize > 0 ? blockSize : size(random), out.size() - at);
    if (next < changes.size()) n = std::min(n, changes[next].frame - at);
    double* block[2] = {out.left().data() + at, out.right().data() + at};
    unit.process(block, n);
    at += n;
  }
  return out;
}

double largestStep(const StereoBuffer& b, int from) {
  double step = 0.0;
  for (int i = std::max(from, 1); i < b.size(); ++i) {
    step = std::max({step, std::fabs(b.left()[i] - b.left()[i - 1]), std::fabs(b.right()[i] - b.right()[i - 1])});
  }
  return step;
}

// 10-ms RMS over both channels, from frame from to frame to.
std::vector<double> shortRms(const StereoBuffer& b, int from, int to) {
  const int window = msFrames(10.0);
  std::vector<double> rms;
  for (int start = from; start + window <= to; start += window / 4) {
    double sum = 0.0;
    for (int i = start; i < start + window; ++i) sum += b.left()[i] * b.left()[i] + b.right()[i] * b.right()[i];
    rms.push_back(std::sqrt(sum / (2.0 * window)));
  }
  return rms;
}

void selectMode1(FilterUnit& u, double x) { u.setFilterMode1(x); }

// A mode changed again while its fade runs starts from what is heard: back
// to the design being left, the fade turns round; to a third design, that
// waits for the fade to end. Either way the tail's DC moves no faster than
// a fade moves it, and the output is the same whatever the host's blocks.
TEST(FilterUnitFade, ASecondChangeInsideAFadeStartsFromWhatIsHeard) {
  auto setUp = [](FilterUnit& u) {
    u.setCutoff(0.5);
    u.setFilterMix(0.0);
  };
  const int start = 2048;
  const int frames = start + msFrames(60.0) + 3 * msFrames(kDcFollowSeconds * 1000.0);
  const StereoBuffer input = tailOnDc(frames);
  const double lowPass = 0.0, highPass = 1 / 3.0, bandStop = 1.0;

  // The steps of each design held.
  double heldStep = 0.0;
  for (double mode : {lowPass, highPass, bandStop}) {
    auto held = [&](FilterUnit& u) {
      setUp(u);
      u.setFilterMode1(mode);
    };
    heldStep = std::max(heldStep, largestStep(render(held, input, {}, 512), start));
  }

  struct Case {
    double ms;
    double second;
  };
  const Case cases[] = {{10, lowPass}, {30, lowPass}, {60, lowPass}, {10, bandStop}, {30, bandStop}, {60, bandStop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ms << " ms, to " << c.second);
    const std::vector<Change> changes = {{start, [&](FilterUnit& u) { selectMode1(u, highPass); }},
                                         {start + msFrames(c.ms), [&](FilterUnit& u) { selectMode1(u, c.second); }}};
    const StereoBuffer out = render(setUp, input, changes, 512);
    EXPECT_LT(largestStep(out, start), 2.0 * heldStep) << "held " << heldStep;
    for (int blockSize : {1, 17, 4096, 0}) EXPECT_TRUE(render(setUp, input, changes, blockSize) == out) << blockSize;
  }
}

// HP24 to LP24 near a low cutoff: where the two designs' outputs stand in
// opposite phase, a straight fade between them falls to near silence.
TEST(FilterUnitFade, AFadeBetweenDesignsThatCancelKeepsTheLevel) {
  auto setUp = [](FilterUnit& u) {
    u.setCutoff(0.196634);
    u.setRezo(0.0);
    u.setFilterMix(1.0);
    u.setFilterMode2(1 / 3.0);
  };
  const int start = 8192;
  const int end = start + 2 * msFrames(kDcFollowSeconds * 1000.0);
  for (double hz : {40.0, 46.0, 55.0, 82.0}) {
    SCOPED_TRACE(testing::Message() << hz << " Hz");
    const StereoBuffer input = tone(end, hz);
    double heldLow = 1e9, heldHigh = 0.0;
    for (double mode : {1 / 3.0, 1.0}) {
      const StereoBuffer held = render([&](FilterUnit& u) { setUp(u), u.setFilterMode2(mode); }, input, {}, 512);
      const std::vector<double> rms = shortRms(held, start, end);
      const double level = *std::min_element(rms.begin(), rms.end());
      heldLow = std::min(heldLow, level);
      heldHigh = std::max(heldHigh, *std::max_element(rms.begin(), rms.end()));
    }
    const StereoBuffer out = render(setUp, input, {{start, [](FilterUnit& u) { u.setFilterMode2(1.0); }}}, 512);
    const std::vector<double> rms = shortRms(out, start, end);
    EXPECT_GE(*std::min_element(rms.begin(), rms.end()), 0.5 * heldLow);
    EXPECT_LE(*std::max_element(rms.begin(), rms.end()), 2.0 * heldHigh + 0.1);
  }
}

// The largest sample of each millisecond from frame from to frame to, over
// both channels.
std::vector<double> msPeaks(const StereoBuffer& b, int from, int to) {
  const int window = msFrames(1.0);
  std::vector<double> peaks;
  for (int start = from; start + window <= to; start += window) {
    double peak = 0.0;
    for (int i = start; i < start + window; ++i) {
      peak = std::max({peak, std::fabs(b.left()[i]), std::fabs(b.right()[i])});
    }
    peaks.push_back(peak);
  }
  return peaks;
}

void addTone(StereoBuffer& b, int from, double hz, double level) {
  for (int i = from; i < b.size(); ++i) {
    const double x = level * std::sin(kTwoPi * hz * (i - from) / kRate);
    b.left()[i] += x;
    b.right()[i] += x;
  }
}

// Something struck at frame at, for a unit whose cutoff is at hz.
struct Onset {
  const char* name;
  void (*strike)(StereoBuffer& b, int at, double hz);
  // The least share of the smaller design held that each 10 ms of the fade
  // keeps. A note under the tone can take the designs to a null deeper than
  // the largest raise makes up.
  double kept;
};

const Onset kOnsets[] = {
    {"a click", [](StereoBuffer& b, int at, double) { b.left()[at] += 0.05, b.right()[at] += 0.05; }, 0.5},
    {"a 10-ms noise burst",
     [](StereoBuffer& b, int at, double) {
       std::mt19937 random(static_cast<unsigned>(at));
       std::uniform_real_distribution<double> noise(-0.2, 0.2);
       for (int i = at; i < std::min(b.size(), at + msFrames(10.0)); ++i) {
         b.left()[i] += noise(random);
         b.right()[i] += noise(random);
       }
     },
     0.5},
    {"a note above the cutoff", [](StereoBuffer& b, int at, double hz) { addTone(b, at, 3.0 * hz, 0.2); }, 0.5},
    {"a note below the cutoff", [](StereoBuffer& b, int at, double hz) { addTone(b, at, 0.5 * hz, 0.2); }, 0.15},
};

struct Bank {
  const char* name;
  double mix;  // that hears this bank alone
  void (FilterUnit::*select)(double);
};

const Bank kBanks[] = {{"bank 1", 0.0, &FilterUnit::setFilterMode1}, {"bank 2", 1.0, &FilterUnit::setFilterMode2}};
const double kModes[] = {0.0, 1 / 3.0, 2 / 3.0, 1.0};

struct Tuning {
  double cutoff;
  double rezo;
};

// A tone at the cutoff, where a bank's designs meet, faded from each
// of its designs to each other.
class FilterUnitModeFade : public ::testing::TestWithParam<Tuning> {
 protected:
  static constexpr int kStart = 4096;
  const int mEnd = kStart + msFrames(kDcFollowSeconds * 1000.0 + 20.0);

  double cutoffHz() const {
    FilterUnit probe;
    probe.setCutoff(GetParam().cutoff);
    return probe.getCutoffHz();
  }
  StereoBuffer toneAtTheCutoff() const {
    StereoBuffer input(mEnd);
    addTone(input, 0, cutoffHz(), 0.5);
    return input;
  }
  // The output with the bank's design `from` held, or switched to `to` at
  // kStart.
  StereoBuffer take(const Bank& bank, int from, int to, const StereoBuffer& input) const {
    const Tuning tuning = GetParam();
    auto setUp = [&](FilterUnit& u) {
      u.setCutoff(tuning.cutoff);
      u.setRezo(tuning.rezo);
      u.setFilterMix(bank.mix);
      (u.*bank.select)(kModes[from]);
    };
    if (to == from) return render(setUp, input, {}, 512);
    return render(setUp, input, {{kStart, [&](FilterUnit& u) { (u.*bank.select)(kModes[to]); }}}, 512);
  }
  // Every fade of the bank from one design to another, and both designs
  // held, measured alike: check(from, to, heard, held from, held to).
  template <class Measure, class Check>
  void everyFade(const Bank& bank, const StereoBuffer& input, Measure measure, Check check) const {
    decltype(measure(input)) held[4];
    for (int m = 0; m < 4; ++m) held[m] = measure(take(bank, m, m, input));
    for (int from = 0; from < 4; ++from) {
      for (int to = 0; to < 4; ++to) {
        if (to != from) check(from, to, measure(take(bank, from, to, input)), held[from], held[to]);
      }
    }
  }
  std::string where(const Bank& bank, int from, int to) const {
    std::ostringstream name;
    name << bank.name << " " << from << " to " << to << " at cutoff " << GetParam().cutoff << " resonance "
         << GetParam().rezo;
    return name.str();
  }
};

// The millisecond in which peak breaks the rule against the louder design
// held, or -1.
int firstBlast(const std::vector<double>& heard, const std::vector<double>& held1, const std::vector<double>& held2) {
  for (std::size_t w = 0; w < heard.size(); ++w) {
    const double louder = std::max(held1[w], held2[w]);
    if (heard[w] > 2.0 * louder && heard[w] > louder + 0.1) return static_cast<int>(w);
  }
  return -1;
}

// The 10 ms in which level falls under kept of the smaller design held, or
// -1.
int firstDip(const std::vector<double>& heard, const std::vector<double>& held1, const std::vector<double>& held2,
             double kept) {
  for (std::size_t w = 0; w < heard.size(); ++w) {
    const double smaller = std::min(held1[w], held2[w]);
    if (smaller >= 1e-4 && heard[w] < kept * smaller) return static_cast<int>(w);
  }
  return -1;
}

// A click, a noise burst or a note struck at any moment of a fade, between
// any two designs of a bank: the level keeping reads the designs over time,
// and where it still reads them cancelling the onset passes mostly one of
// them. In no millisecond does the output peak over twice (and 0.1 above)
// the larger of both designs held, fed the same; nor does the raise lag the
// onset so far that 10 ms fall under the onset's share of the smaller.
TEST_P(FilterUnitModeFade, AnOnsetAtAnyMomentStaysWithinBothDesignsHeld) {
  const double hz = cutoffHz();
  struct Measured {
    std::vector<double> peaks;
    std::vector<double> levels;
  };
  auto measure = [&](const StereoBuffer& out) {
    return Measured{msPeaks(out, kStart, mEnd), shortRms(out, kStart, mEnd)};
  };
  for (const Onset& onset : kOnsets) {
    for (int ms = 0; ms <= 100; ms += kUnderSanitizer ? 25 : 10) {
      StereoBuffer input = toneAtTheCutoff();
      onset.strike(input, kStart + msFrames(ms), hz);
      for (const Bank& bank : kBanks) {
        everyFade(bank, input, measure, [&](int from, int to, const auto& heard, const auto& held1, const auto& held2) {
          const int blast = firstBlast(heard.peaks, held1.peaks, held2.peaks);
          if (blast >= 0) {
            const auto w = static_cast<std::size_t>(blast);
            ADD_FAILURE() << where(bank, from, to) << ", " << onset.name << " " << ms << " ms in: " << heard.peaks[w]
                          << " in ms " << blast << " against " << held1.peaks[w] << " and " << held2.peaks[w]
                          << " held";
          }
          const int dip = firstDip(heard.levels, held1.levels, held2.levels, onset.kept);
          if (dip >= 0) {
            const auto w = static_cast<std::size_t>(dip);
            ADD_FAILURE() << where(bank, from, to) << ", " << onset.name << " " << ms << " ms in: " << heard.levels[w]
                          << " in the 10 ms from " << w * 2.5 << " ms against " << held1.levels[w] << " and "
                          << held2.levels[w] << " held";
          }
        });
      }
    }
  }
}

// The tone alone through every fade: no 10 ms falls under half the smaller
// of both designs held, unless both are far below hearing.
TEST_P(FilterUnitModeFade, KeepsTheLevelOfBothDesigns) {
  const StereoBuffer input = toneAtTheCutoff();
  for (const Bank& bank : kBanks) {
    auto levels = [&](const StereoBuffer& out) { return shortRms(out, kStart, mEnd); };
    everyFade(bank, input, levels, [&](int from, int to, const auto& heard, const auto& held1, const auto& held2) {
      for (std::size_t w = 0; w < heard.size(); ++w) {
        const double smaller = std::min(held1[w], held2[w]);
        std::ostringstream window;
        window << where(bank, from, to) << ": the 10 ms from " << w * 2.5 << " ms";
        if (smaller < 1e-4) continue;
        EXPECT_GE(heard[w], 0.5 * smaller) << window.str();
      }
    });
  }
}

// At the cutoff of the lowest notes and in the middle, with the designs
// damped and resonant.
INSTANTIATE_TEST_SUITE_P(Tunings, FilterUnitModeFade,
                         ::testing::Values(Tuning{0.2, 0.0}, Tuning{0.2, 0.3}, Tuning{0.5, 0.0}, Tuning{0.5, 0.3}),
                         [](const ::testing::TestParamInfo<Tuning>& info) {
                           return "Cutoff" + std::to_string(static_cast<int>(info.param.cutoff * 10)) + "Resonance" +
                                  std::to_string(static_cast<int>(info.param.rezo * 10));
                         });

// While the bypass fades, what the unit gives out is the signal as it came
// in, not as the drive made it, mixed with the filtered one: a drive that
// takes a tail up would otherwise pass as a thump.
TEST(FilterUnitFade, TheBypassFadesFromTheSignalAsItCameIn) {
  const double step = 1.0 / std::lround(kDcFollowSeconds * kRate);
  for (double drive : {0.3, 1.0}) {
    SCOPED_TRACE(drive);
    FilterUnit switched, reference;
    for (FilterUnit* u : {&switched, &reference}) {
      u->setInputDrive(drive);
      u->setCutoff(0.4);
      u->settle();
    }
    int at = 0;
    auto run = [&](bool check, double& level, double direction) {
      StereoBuffer in = StereoBuffer::tones(100, at, 0.05);
      StereoBuffer out = in, full = in;
      switched.process(out.channels(), 100);
      reference.process(full.channels(), 100);
      for (int i = 0; check && i < 100; ++i) {
        ASSERT_NEAR(out.left()[i], (1 - level) * in.left()[i] + level * full.left()[i], 1e-9) << at + i;
        ASSERT_NEAR(out.right()[i], (1 - level) * in.right()[i] + level * full.right()[i], 1e-9) << at + i;
        level = std::clamp(level + direction * step, 0.0, 1.0);
      }
      at += 100;
    };
    double level = 1.0;
    for (int b = 0; b < 4; ++b) run(false, level, 0.0);
    switched.setBypass(true);
    level = 1.0 - step;
    for (int b = 0; b < 3; ++b) run(true, level, -1.0);
    switched.setBypass(false);
    for (int b = 0; b < 3; ++b) run(true, level, 1.0);
  }
}

}  // namespace
