// A knob moved in one step may click, but never blasts. Each setting that
// moves continuously is jumped from a preset's value to 0 or to 1, and back,
// on a held note and in its tail: over the 100 ms from the jump the output
// peaks at no more than twice the louder of the two settings held and of a
// slow sweep between them, unless by less than 0.1. Every preset at 44.1 kHz;
// at 96 kHz the presets whose glides once blasted. Switches and selectors,
// which the parameter table says change the sound at once by design, are
// left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "instrument/ParameterRoutes.h"
#include "tests/instrument/ThudrokkaProbe.h"
#include "tests/support/Sanitizers.h"

namespace {

using namespace Quillvane::Synth;

constexpr int kBlock = 512;
constexpr int kNote = 48;
constexpr double kPreRoll = 0.1;     // seconds of silence for the first setting to settle
constexpr double kNoteLength = 0.1;  // of a note whose tail is heard
constexpr double kIntoNote = 0.15;   // seconds from the note on to the jump
constexpr double kIntoTail = 0.2;
constexpr double kWatched = 0.1;  // seconds from the jump on
constexpr double kSweep = 0.3;    // seconds a slow sweep takes
constexpr int kSweepStep = 64;    // frames between a sweep's steps

enum class Change { kNone, kJump, kSweep };

struct Take {
  int preset;
  double rate;
  bool inTail;
};

int frames(const Take& t, double seconds) { return static_cast<int>(std::lround(seconds * t.rate)); }

// The largest output from the jump on, over the watched time (a sweep's
// steps and the watched time after them), parameter p at `from` until then.
double peakAfter(const Take& take, int p, double from, double to, Change change) {
  ThudrokkaProbe plug;
  plug.prepare(take.rate, kBlock);
  plug.RestorePreset(take.preset);
  plug.takeHandOvers();
  plug.set(p, from);
  const int noteOn = frames(take, kPreRoll);
  const int noteOff = take.inTail ? noteOn + frames(take, kNoteLength) : -1;
  const int jump = noteOn + frames(take, take.inTail ? kIntoTail : kIntoNote);
  const int sweepEnd = change == Change::kSweep ? jump + frames(take, kSweep) : jump;
  const int end = sweepEnd + frames(take, kWatched);
  std::vector<double> left(kBlock), right(kBlock);
  double* out[2] = {left.data(), right.data()};
  double largest = 0.0;
  for (int done = 0; done < end;) {
    int n = std::min(kBlock, end - done);
    for (int at : {noteOn, noteOff, jump}) {
      if (done < at && done + n > at) n = at - done;
    }
    IMidiMsg msg;
    if (done == noteOn) {
      msg.MakeNoteOnMsg(kNote, 127, 0);
      plug.ProcessMidiMsg(&msg);
    }
    if (done == noteOff) {
      msg.MakeNoteOffMsg(kNote, 0);
      plug.ProcessMidiMsg(&msg);
    }
    if (change == Change::kJump && done == jump) plug.set(p, to);
    if (change == Change::kSweep && done >= jump && done < sweepEnd) {
      n = std::min(n, kSweepStep);
      plug.set(p, from + (to - from) * std::min(1.0, static_cast<double>(done - jump + n) / (sweepEnd - jump)));
    }
    plug.ProcessDoubleReplacing(nullptr, out, n);
    for (int i = 0; i < n; ++i) {
      if (done + i >= jump) largest = std::max({largest, std::fabs(left[i]), std::fabs(right[i])});
    }
    done += n;
  }
  return largest;
}

bool withinTwiceOf(double jump, double louder) { return jump <= 2.0 * louder || jump <= louder + 0.1; }

// A reference level rendered only when a jump needs it: most jumps stay
// within the preset's own level, and the references can only raise the bar.
class Lazy {
 public:
  explicit Lazy(std::function<double()> render) : mRender(std::move(render)) {}
  double operator()() {
    if (!mValue) mValue = mRender();
    return *mValue;
  }

 private:
  std::function<double()> mRender;
  std::optional<double> mValue;
};

// Jumps each parameter from the preset's value to 0 and to 1, and back.
void expectNoBlast(const Take& take, const std::vector<int>& parameters) {
  const std::string where = "preset " + std::to_string(take.preset) + " at " + std::to_string(take.rate) + " Hz" +
                            (take.inTail ? " in the tail" : " on the held note");
  ThudrokkaProbe preset;
  preset.RestorePreset(take.preset);
  auto presetValue = [&](int p) { return preset.GetParam(p)->Value(); };
  // The preset as it is, whichever parameter is held at its own value.
  const int any = parameters.front();
  Lazy held([&] { return peakAfter(take, any, presetValue(any), presetValue(any), Change::kNone); });
  for (int p : parameters) {
    const double value = presetValue(p);
    for (double end : {0.0, 1.0}) {
      if (end == value) continue;
      Lazy heldAtEnd([&] { return peakAfter(take, p, end, end, Change::kNone); });
      for (bool back : {false, true}) {
        const double from = back ? end : value;
        const double to = back ? value : end;
        const double jump = peakAfter(take, p, from, to, Change::kJump);
        if (withinTwiceOf(jump, std::max(held(), heldAtEnd()))) continue;
        const double louder = std::max({held(), heldAtEnd(), peakAfter(take, p, from, to, Change::kSweep)});
        EXPECT_TRUE(withinTwiceOf(jump, louder))
            << where << ": " << Quillvane::parameterInfo(static_cast<eVstParameters>(p)).keyName << " " << from
            << " -> " << to << " peaks at " << jump << ", held and swept at most " << louder;
      }
    }
  }
}

std::vector<int> continuousSettings() {
  std::vector<int> settings;
  for (int p = 0; p < kNumParameters; ++p) {
    if (parameterRoute(static_cast<eVstParameters>(p)).heard != ChangeHeard::kAtOnce) settings.push_back(p);
  }
  return settings;
}

// Under a sanitizer the first presets of a table show the faults.
std::vector<int> presets(std::vector<int> all, std::size_t sample) {
  if (kUnderSanitizer && all.size() > sample) all.resize(sample);
  return all;
}

std::vector<int> everyPreset() {
  std::vector<int> all;
  for (int p = 0; p < Thudrokka::kNumPresets; ++p) all.push_back(p);
  // The ones whose jumps once blasted first, for the sanitizers' sample.
  const std::vector<int> first = {114, 77, 53, 121, 91, 119};
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](int p) { return std::find(first.begin(), first.end(), p) != first.end(); }),
            all.end());
  all.insert(all.begin(), first.begin(), first.end());
  return all;
}

// Every continuous setting of every preset at 44.1 kHz.
class EveryPresetJump : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(EveryPresetJump, NeverBlasts) {
  expectNoBlast({std::get<0>(GetParam()), 44100.0, std::get<1>(GetParam())}, continuousSettings());
}

INSTANTIATE_TEST_SUITE_P(Presets, EveryPresetJump,
                         ::testing::Combine(::testing::ValuesIn(presets(everyPreset(), 6)), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           return "Preset" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_InTheTail" : "_OnTheHeldNote");
                         });

// At 96 kHz, where the glides' lengths in samples and the filters' designs
// differ from 44.1 kHz.
void expectNoBlastAtAHighRate(int preset, const std::vector<int>& parameters) {
  for (bool inTail : {false, true}) expectNoBlast({preset, 96000.0, inTail}, parameters);
}

class KnobJumpAtAHighRate : public ::testing::TestWithParam<int> {};

// The presets whose dump/expand knob, turned to 0 in one step, once drove
// the output to its limit, or 6 to 14 dB past both settings.
class DumpExpandJump : public KnobJumpAtAHighRate {};

TEST_P(DumpExpandJump, NeverBlasts) { expectNoBlastAtAHighRate(GetParam(), {DumpExpand}); }

INSTANTIATE_TEST_SUITE_P(Presets, DumpExpandJump,
                         ::testing::ValuesIn(presets({122, 27, 30, 32, 33, 35, 36, 37, 45, 49, 50, 64,
                                                      68, 76, 79, 86, 95, 98, 109, 111, 115, 117, 124},
                                                     1)));

// The presets whose voice filters and envelopes once blasted, the loudest,
// the most resonant and the worst of the dump/expand ones, two that play
// through the phaser, and those whose filter envelope, release, oscillator
// filter glides and DC steps once blasted at 44.1 kHz: every continuous
// setting.
class EverySettingJump : public KnobJumpAtAHighRate {};

TEST_P(EverySettingJump, NeverBlasts) { expectNoBlastAtAHighRate(GetParam(), continuousSettings()); }

INSTANTIATE_TEST_SUITE_P(Presets, EverySettingJump,
                         ::testing::ValuesIn(presets({114, 72, 40, 118, 53, 95, 13, 115, 100, 77, 74, 75, 121, 119,
                                                      91},
                                                     2)));

// The loudest and most resonant of the other presets, every filter setting:
// the equaliser's, the dump/expand knob and the filter unit's.
class FilterSettingJump : public KnobJumpAtAHighRate {};

TEST_P(FilterSettingJump, NeverBlasts) {
  expectNoBlastAtAHighRate(GetParam(), {BassAmount, MidAmount, HighAmount, DumpExpand, FilterInputDrive, FilterType,
                                        FilterCutoff, FilterResonance, FilterMode1, FilterMode2, FilterTransition});
}

INSTANTIATE_TEST_SUITE_P(Presets, FilterSettingJump, ::testing::ValuesIn(presets({54, 51, 85, 78, 80}, 1)));

}  // namespace
