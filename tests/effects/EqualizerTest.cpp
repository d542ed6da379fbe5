#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "dsp/Butterworth.h"
#include "effects/3BandEq.h"
#include "tests/effects/BlockSizeLimit.h"
#include "tests/effects/HostBlocks.h"
#include "tests/effects/ReferenceFilter.h"

namespace {

using namespace Quillvane;
using namespace effectstest;
using DF1 = Dsp::DirectFormI;

// The references run the same designs; they differ from the unit in
// rounding only.
constexpr double kTolerance = 1e-12;

double gainLaw(double x) { return -24.0 + 48.0 * x; }

// The two shelves in series, as the references see them.
StereoBuffer shelved(const StereoBuffer& in, double bass, double high) {
  auto low = reference<Dsp::Butterworth::Design::LowShelf<2>, DF1>({44100, 2, 400, gainLaw(bass)});
  auto top = reference<Dsp::Butterworth::Design::HighShelf<2>, DF1>({44100, 2, 4400, gainLaw(high)});
  return filtered(*top, filtered(*low, in));
}

StereoBuffer mix(const StereoBuffer& a, double wa, const StereoBuffer& b, double wb) {
  StereoBuffer out(a.size());
  for (int i = 0; i < a.size(); ++i) {
    out.left()[i] = wa * a.left()[i] + wb * b.left()[i];
    out.right()[i] = wa * a.right()[i] + wb * b.right()[i];
  }
  return out;
}

TEST(Equalizer, MatchesTheShelvesAndTheMidBand) {
  struct Case {
    double bass, mid, high;
    double shelvedWeight, bandWeight;
    bool bandPass;
  } cases[] = {
      {0.75, 0.75, 0.25, 1.0, 0.25, true},   // band-pass added, k = 0.25
      {0.3, 1.0, 0.8, 1.0, 1.0, true},       // full band-pass on top
      {0.75, 0.25, 0.25, 0.75, 0.25, false}, // a quarter band-stopped input
      {0.9, 0.0, 0.1, 0.0, 1.0, false},      // band-stopped input alone, no shelving
      {0.5, 0.5, 0.5, 1.0, 0.0, true},       // flat
  };
  for (const Case& c : cases) {
    Equalizer eq;
    eq.setBassAmount(c.bass);
    eq.setMidAmount(c.mid);
    eq.setHighAmount(c.high);
    runGlidesOut(eq);
    StereoBuffer block = StereoBuffer::tones(128);
    auto band = c.bandPass ? reference<Dsp::Butterworth::Design::BandPass<2>, DF1>({44100, 2, 2400, 4000})
                           : reference<Dsp::Butterworth::Design::BandStop<2>, DF1>({44100, 2, 2400, 4000});
    const StereoBuffer expected =
        mix(shelved(block, c.bass, c.high), c.shelvedWeight, filtered(*band, block), c.bandWeight);
    eq.process(block.channels(), 128);
    SCOPED_TRACE(testing::Message() << c.bass << " " << c.mid << " " << c.high);
    expectNear(block, expected, kTolerance);
  }
}

TEST(Equalizer, NeutralSettingsPassTheInput) {
  Equalizer eq;
  for (auto set : {&Equalizer::setBassAmount, &Equalizer::setMidAmount, &Equalizer::setHighAmount}) (eq.*set)(0.5);
  runGlidesOut(eq);
  StereoBuffer block = StereoBuffer::tones(128);
  const StereoBuffer dry = block;
  eq.process(block.channels(), 128);
  expectNear(block, dry, kTolerance);
}

TEST(Equalizer, BandShelfModeRunsTheMidAsAThirdShelf) {
  Equalizer eq;
  eq.setBandShelfMode(true);
  eq.setBassAmount(0.6);
  eq.setMidAmount(0.75);
  eq.setHighAmount(0.4);
  runGlidesOut(eq);
  StereoBuffer block = StereoBuffer::tones(128);
  auto bandShelf = reference<Dsp::Butterworth::Design::BandShelf<2>, DF1>({44100, 2, 2400, 4000, 12});
  const StereoBuffer expected = filtered(*bandShelf, shelved(block, 0.6, 0.4));
  eq.process(block.channels(), 128);
  expectNear(block, expected, kTolerance);
}

// At other rates each design takes the frequencies, or for the bands the
// edges, that it sees as it sees those of 44.1 kHz: 4400 Hz, past Nyquist at
// 8 kHz, lands below it there instead of ringing up.
TEST(Equalizer, SoundsAtEveryRateAsAt44k) {
  for (double rate : {96000.0, 48000.0, 8000.0}) {
    Equalizer eq;
    eq.setSampleRate(rate);
    eq.setBassAmount(1.0);
    eq.setMidAmount(0.25);
    runGlidesOut(eq);
    StereoBuffer block = StereoBuffer::tones(128);
    const double bandLow = matching(400, rate), bandHigh = matching(4400, rate);
    // The high shelf was never set and still runs at its -6 dB default.
    auto low = reference<Dsp::Butterworth::Design::LowShelf<2>, DF1>({rate, 2, matching(400, rate), 24});
    auto top = reference<Dsp::Butterworth::Design::HighShelf<2>, DF1>({rate, 2, matching(4400, rate), -6});
    auto stop = reference<Dsp::Butterworth::Design::BandStop<2>, DF1>(
        {rate, 2, 0.5 * (bandLow + bandHigh), bandHigh - bandLow});
    const StereoBuffer expected = mix(filtered(*top, filtered(*low, block)), 0.75, filtered(*stop, block), 0.25);
    eq.process(block.channels(), 128);
    SCOPED_TRACE(rate);
    expectNear(block, expected, 1e-9);
  }
}

// The mid's band-pass or band-stop starts from an emptied history when the
// mid leaves its centre, or crosses it; on a signal that carries DC its
// onset rings. Its share comes in from nothing, so the jump peaks no higher
// than twice the louder of both settings held, at every rate.
TEST(Equalizer, ABandStartingFromRestFadesIn) {
  const std::pair<double, double> jumps[] = {{0.5, 1.0}, {0.5, 0.0}, {1.0, 0.0}, {0.0, 1.0}};
  for (double rate : {44100.0, 96000.0}) {
    for (const auto& [from, to] : jumps) {
      // Tones on a DC of 0.8; the largest output over the 128 blocks after
      // the change.
      auto peak = [rate](double before, double after) {
        Equalizer eq;
        eq.setSampleRate(rate);
        eq.setMidAmount(before);
        eq.settle();
        double largest = 0.0;
        for (int b = 0; b < 256; ++b) {
          if (b == 128) {
            eq.emptyWhatItKeepsOut();
            eq.setMidAmount(after);
          }
          StereoBuffer block = StereoBuffer::tones(128, b * 128, 0.1);
          for (double* c : {block.left().data(), block.right().data()}) {
            for (int i = 0; i < 128; ++i) c[i] += 0.8;
          }
          eq.process(block.channels(), 128);
          for (int i = 0; b >= 128 && i < 128; ++i) {
            largest = std::max({largest, std::fabs(block.left()[i]), std::fabs(block.right()[i])});
          }
        }
        return largest;
      };
      const double held = std::max(peak(from, from), peak(to, to));
      EXPECT_LE(peak(from, to), 2.0 * held) << from << " -> " << to << " at " << rate << " Hz, held " << held;
    }
  }
}

// A mid moved while the unit holds nothing is the next sound's own from its
// first sample: with no history there is no onset for the band to ring
// against, so its share does not fade in.
TEST(Equalizer, AMidMovedInSilenceIsTheNextSoundsOwn) {
  const std::pair<double, double> moves[] = {{0.5, 1.0}, {0.5, 0.0}, {0.7, 0.9}, {1.0, 0.2}};
  for (double rate : {44100.0, 96000.0}) {
    for (const auto& [from, to] : moves) {
      Equalizer moved;
      moved.setSampleRate(rate);
      moved.setMidAmount(from);
      moved.settle();
      StereoBuffer silence(128);
      moved.process(silence.channels(), 128);
      moved.setMidAmount(to);

      Equalizer own;
      own.setSampleRate(rate);
      own.setMidAmount(to);
      own.settle();

      StereoBuffer heard = StereoBuffer::tones(128);
      StereoBuffer expected = heard;
      moved.process(heard.channels(), 128);
      own.process(expected.channels(), 128);
      for (int i = 0; i < 128; ++i) {
        ASSERT_NEAR(heard.left()[i], expected.left()[i], kTolerance) << from << " -> " << to << " at " << i;
      }
    }
  }
}

// A stream drawn from seed: bursts of tones on a DC with silent gaps
// between them, as a gate leaves, and the knobs moved at random frames, in
// blocks of blockSize (0: of random sizes) as a host's.
StereoBuffer randomStream(unsigned seed, int blockSize) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  constexpr int kFrames = 24000;
  Equalizer eq;
  eq.setSampleRate(seed % 2 ? 96000.0 : 44100.0);
  eq.settle();
  StereoBuffer signal = StereoBuffer::tones(kFrames, 0, 0.2);
  bool sounds = true;
  for (int i = 0; i < kFrames; ++i) {
    if (unit(random) < 0.002) sounds = !sounds;
    signal.left()[i] = sounds ? signal.left()[i] + 0.3 : 0.0;
    signal.right()[i] = sounds ? signal.right()[i] + 0.3 : 0.0;
  }
  struct Move {
    int frame, knob;
    double value;
  };
  std::vector<Move> moves;
  for (int m = 0; m < 12; ++m) {
    moves.push_back({static_cast<int>(unit(random) * kFrames), static_cast<int>(unit(random) * 4), unit(random)});
  }
  std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.frame < b.frame; });
  std::vector<int> frames;
  for (const Move& m : moves) frames.push_back(m.frame);
  auto move = [&](std::size_t i) {
    const double value = moves[i].value;
    switch (moves[i].knob) {
      case 0: eq.setBassAmount(value); break;
      case 1: eq.setMidAmount(value < 0.2 ? 0.5 : value); break;
      case 2: eq.setHighAmount(value); break;
      default: eq.setBandShelfMode(value < 0.5); break;
    }
  };
  inHostBlocks(signal, blockSize, frames, move, [&](double** block, int n) { eq.process(block, n); });
  return signal;
}

// Whether the band's share is heard at once is decided on the frame of the
// move, from what the unit holds there, never at the start of whichever
// block finds it holding nothing: the sound is the same whatever the host's
// blocks.
TEST(Equalizer, RandomStreamsOfMovesSoundAlikeInAnyBlocks) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const StereoBuffer heard = randomStream(seed, 1);
    for (int blockSize : {7, 64, 128, 0}) {
      EXPECT_TRUE(randomStream(seed, blockSize) == heard) << "seed " << seed << ", blocks of " << blockSize;
    }
  }
}

TEST(Equalizer, GainReadOuts) {
  Equalizer eq;
  // Amounts start at 0 although the shelves run at their -6 dB default.
  EXPECT_DOUBLE_EQ(eq.getBassGainDb(), -24.0);
  eq.setBassAmount(0.75);
  eq.setMidAmount(0.0);
  eq.setHighAmount(1.0);
  EXPECT_DOUBLE_EQ(eq.getBassGainDb(), 12.0);
  EXPECT_DOUBLE_EQ(eq.getHighGainDb(), 24.0);
  eq.setHighAmount(1.5);
  EXPECT_DOUBLE_EQ(eq.getHighGainDb(), 48.0);
}

// At the band's centre the full band-pass doubles the input and the full
// band-stop leaves nothing; as a band shelf the mid has the shelves' law.
TEST(Equalizer, MidGainReadOutIsTheBandsGainAtItsCentre) {
  const struct {
    double mid;
    bool bandShelf;
    double db;
  } cases[] = {
      {1.0, false, 20.0 * std::log10(2.0)},
      {0.75, false, 20.0 * std::log10(1.25)},
      {0.5, false, 0.0},
      {0.25, false, 20.0 * std::log10(0.75)},
      {0.0, false, -HUGE_VAL},
      {1.0, true, 24.0},
      {0.0, true, -24.0},
  };
  for (const auto& c : cases) {
    Equalizer eq;
    eq.setBandShelfMode(c.bandShelf);
    eq.setMidAmount(c.mid);
    EXPECT_DOUBLE_EQ(eq.getMidGainDb(), c.db) << c.mid << (c.bandShelf ? " as a band shelf" : "");
  }
}

TEST(Equalizer, BlocksLongerThanTheBlockSizePassUntouched) {
  Equalizer eq;
  eq.setBassAmount(1.0);
  expectLongBlockWaitsForTheBlockSize(eq, 256);
}

}  // namespace
