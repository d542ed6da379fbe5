/*
 * Checks the Distortion unit through its setters and its three block stages: gate, sample-and-hold
 * rate reduction and the shaping curves. Each test gets a fresh unit from the fixture. Results are
 * compared with dry copies of the block or with values worked out by hand from the curve formulas.
 * Several checks rely on state that carries across calls: the amount glide, the hold counter
 * running over block edges, and settle() ending glides before cut levels are read. Selector values
 * are doubles in [0, 1] that the unit maps to type and interpolation indices.
 */
#include "effects/Distortion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "tests/effects/StereoBuffer.h"

namespace {

using namespace Quillvane;
using effectstest::StereoBuffer;

// A new unit for every test, so the amount glide and the hold counter never carry over from one
// test to the next.
class DistortionTest : public ::testing::Test {
 protected:
  void SetUp() override { d = std::make_unique<Distortion>(); }
  // Goes from an enum to the selector value setType takes; TypeSelectorsAndNames checks that this
  // round trip returns the same index.
  void selectType(eDistortionType t) { d->setType(Distortion::getDistortionSel(t)); }
  std::unique_ptr<Distortion> d;
};

// The scalar checks pass an amount of 0 straight in; the block check uses the unit's own starting
// amount, which must also leave the tones unchanged.
TEST_F(DistortionTest, AmountZeroLeavesSignalAndGlideAlone) {
  selectType(kDistortionLinear);
  for (double x : {-3.0, -0.5, 0.0, 0.7, 12.0}) EXPECT_EQ(d->distort(x, 0.0), x);

  StereoBuffer block = StereoBuffer::tones(64, 0, 2.0);
  const StereoBuffer dry = block;
  d->distort(block.channels(), 64);
  EXPECT_EQ(block, dry);

  // The glide starts from zero once the amount is set: the first sample sees
  // one smoother step.
  d->setAmount(1.0);
  StereoBuffer one(1);
  one.left()[0] = 0.01;
  d->distort(one.channels(), 1);
  // One smoother step from 0 toward 1 with coefficient 0.9877 gives s = 0.0123. The linear gain is
  // then 1.246, so 0.01 shapes to 0.01246. It is blended with weight s/0.44 ≈ 0.02795, giving
  // about 0.010068.
  const double s = 1.0 - 0.9877;
  const double shaped = std::min(1.0, (1.0 + 20.0 * s) * 0.01);
  EXPECT_NEAR(one.left()[0], s / 0.44 * shaped + (1 - s / 0.44) * 0.01, 1e-12);
}

TEST_F(DistortionTest, DriveClipAndDryBlend) {
  selectType(kDistortionLinear);
  // Linear gain is 1 + 20·amount and is clipped to ±1. The shaped share is amount/0.44 below 0.44,
  // the rest is dry: amount 0.22 gives gain 5.4 and half dry; 0.5 gives gain 11, so 0.02 becomes
  // 0.22 fully shaped.
  struct Case {
    double x, amount, expected;
  } cases[] = {
      {0.5, 0.22, 0.5 * 1.0 + 0.5 * 0.5},       // gain 5.4 clips; half dry
      {0.01, 0.22, 0.5 * 0.054 + 0.5 * 0.01},   // gain 5.4, no clip
      {0.5, 0.44, 1.0},                         // fully shaped from 0.44 on
      {-0.5, 0.9, -1.0},
      {0.02, 0.5, 0.22},
  };
  for (const Case& c : cases) EXPECT_NEAR(d->distort(c.x, c.amount), c.expected, 1e-12) << c.x << " " << c.amount;
}

TEST_F(DistortionTest, ComputedCurves) {
  selectType(kDistortionHardOverload);
  // Amounts of 1 and above use 0.99; 0.995 stays.
  EXPECT_NEAR(d->distort(0.5, 1.0), 1981.0 * 0.5 / (1.0 + 1980.0 * 0.5), 1e-12);
  // The drive k is 20a/(1 − a): a = 0.99 gives 1980 and a = 0.995 gives 3980. The output is (1 +
  // k)x / (1 + kx); an amount of 7 gives the same result as 1.
  EXPECT_NEAR(d->distort(0.5, 7.0), 1981.0 * 0.5 / (1.0 + 1980.0 * 0.5), 1e-12);
  EXPECT_NEAR(d->distort(0.5, 0.995), 3981.0 * 0.5 / (1.0 + 3980.0 * 0.5), 1e-9);
  // getDistortion reads this type's curve without an amount; at 0.5 it follows the same form with
  // k = 99.
  EXPECT_NEAR(d->getDistortion(0.5), 100.0 * 0.5 / (99.0 * 0.5 + 1), 1e-12);

  // Full clip zeroes these small inputs (0.005 and −0.01) and sends 0.02 to a full ±1, at amount 1
  // and also at 0.5.
  selectType(kDistortionFullClip);
  EXPECT_EQ(d->distort(0.005, 1.0), 0.0);
  EXPECT_EQ(d->distort(-0.01, 1.0), 0.0);
  EXPECT_EQ(d->distort(0.02, 1.0), 1.0);
  EXPECT_EQ(d->distort(-0.02, 0.5), -1.0);

  // At amount 1, nonzero inputs go to ±1 and zero stays zero; the bare curve sends 0.75 to 0.25
  // and −0.75 to −0.25.
  selectType(kDistortionInvertAndDrive);
  EXPECT_EQ(d->distort(0.25, 1.0), 1.0);
  EXPECT_EQ(d->distort(-0.25, 1.0), -1.0);
  EXPECT_EQ(d->distort(0.0, 1.0), 0.0);
  EXPECT_EQ(d->getDistortion(0.75), 0.25);
  EXPECT_EQ(d->getDistortion(-0.75), -0.25);
}

TEST_F(DistortionTest, LoudnessShapesTheClippedSignal) {
  selectType(kDistortionLinear);
  d->setAmount(0.8);
  d->setLoudness(true);
  // 400 equal samples give the amount glide time to settle before the last frame is read. The
  // right channel stays at zero input, so the loudness stage must not put any offset on silence.
  StereoBuffer block(400);
  for (double& v : block.left()) v = 0.3;
  d->distort(block.channels(), 400);
  // Settled: gain 17 clips 0.3 to 1, and the sine stage doubles it.
  EXPECT_NEAR(block.left()[399], 2.0 * std::sin(1.0 * ConstantsD::kPi_2), 1e-9);
  EXPECT_NEAR(block.right()[399], 0.0, 1e-12);
}

TEST_F(DistortionTest, GateComparesSigned) {
  d->setGate(0.5);
  // The threshold is gate⁴, here 0.0625, about −24.08 dB.
  EXPECT_NEAR(d->getGateDb(), 20.0 * std::log10(0.0625), 1e-12);
  StereoBuffer block(4);
  block.left() = {0.05, 0.07, -0.9, 0.0625};
  block.right() = {1.0, -0.01, 0.06, 0.2};
  // Samples are cut when strictly below the threshold as signed values: −0.9 and −0.01 are cut,
  // while 0.0625 itself is kept.
  d->applyGate(block.channels(), 4);
  EXPECT_EQ(block.left(), (std::vector<double>{0.0, 0.07, 0.0, 0.0625}));
  EXPECT_EQ(block.right(), (std::vector<double>{1.0, 0.0, 0.0, 0.2}));

  // Gate 0 gives a threshold of 0, so even negative samples pass.
  d->setGate(0.0);
  StereoBuffer open(2);
  open.left() = {-0.5, 0.001};
  d->applyGate(open.channels(), 2);
  EXPECT_EQ(open.left(), (std::vector<double>{-0.5, 0.001}));
}

// Every setting here would change the tones: fuzz at full amount, a near-closed gate and the
// strongest rate reduction. With the off flag set, the buffer must still match the dry copy after
// all three stages.
TEST_F(DistortionTest, OffFlagBypassesAllThreeStages) {
  selectType(kDistortionHardcoreFuzz1);
  d->setAmount(1.0);
  d->setGate(0.9);
  d->setSampleRateConversion(0.0);
  d->setOff(true);
  StereoBuffer block = StereoBuffer::tones(300);
  const StereoBuffer dry = block;
  d->applySampleRateConversion(block.channels(), 300);
  d->applyGate(block.channels(), 300);
  d->distort(block.channels(), 300);
  EXPECT_EQ(block, dry);
}

TEST_F(DistortionTest, SampleAndHoldRunsOnAcrossBlocks) {
  // Setting 0.5 gives a hold divisor of 63, so 700 Hz at 44.1 kHz.
  d->setSampleRateConversion(0.5);
  EXPECT_EQ(d->getConvertedSampleRate(), 44100 / 63);
  std::vector<double> out;
  int start = 0;
  // None of the block lengths is a multiple of 63, so the hold counter has to continue across
  // calls. On the ramp, frame c reads the value from frame ⌊c/63⌋·63; for example, frame 100 reads
  // 63.
  for (int n : {50, 50, 7, 100}) {
    StereoBuffer block(n);
    for (int i = 0; i < n; ++i) block.left()[i] = block.right()[i] = start + i;
    d->applySampleRateConversion(block.channels(), n);
    out.insert(out.end(), block.left().begin(), block.left().end());
    start += n;
  }
  for (int c = 0; c < start; ++c) ASSERT_EQ(out[c], (c / 63) * 63) << c;
}

TEST_F(DistortionTest, SampleRateReductionFollowsTheRate) {
  struct Case {
    double rate, setting;
    int converted;
  } cases[] = {
      {44100, 1.0, 44100}, {44100, 0.0, 44100 / 127}, {44100, 0.5, 700},
      {88200, 0.0, 88200 / 254}, {88200, 0.5, 88200 / 126},
      {44100, 2.0, 44100},    // above 1: no reduction
      {44100, -1e300, 0},     // divisor saturates instead of overflowing
  };
  // The divisor is 127 at setting 0 and 63 at 0.5 at 44.1 kHz, and doubles at 88.2 kHz (254, 126)
  // so the reduced rate stays the same. A setting above 1 means no reduction; a huge negative
  // setting gives a converted rate of 0.
  for (const Case& c : cases) {
    d->setSampleRateConversion(c.setting);
    d->setSampleRate(c.rate);
    EXPECT_EQ(d->getConvertedSampleRate(), c.converted) << c.rate << " " << c.setting;
  }
  // A rate change alone re-derives the divisor.
  d->setSampleRate(44100);
  // The setting is applied at 44.1 kHz first; changing only the rate must then rescale the divisor
  // from 63 to 126.
  d->setSampleRateConversion(0.5);
  d->setSampleRate(88200);
  EXPECT_EQ(d->getConvertedSampleRate(), 88200 / 126);
}

// Samples one value is held for, from a fresh unit at the rate.
int holdLength(double rate, double setting) {
  // A fresh unit starts the hold at frame 0. The ramp makes every input distinct, so the first run
  // of equal outputs has exactly the hold length.
  Distortion unit;
  unit.setSampleRate(rate);
  unit.setSampleRateConversion(setting);
  StereoBuffer ramp(1024);
  for (int i = 0; i < ramp.size(); ++i) ramp.left()[i] = ramp.right()[i] = i;
  unit.applySampleRateConversion(ramp.channels(), ramp.size());
  int n = 1;
  while (n < ramp.size() && ramp.left()[n] == ramp.left()[0]) ++n;
  return n;
}

// The reduced rate is that of 44.1 kHz at every rate: a held value lasts as
// long, to the nearest sample.
TEST_F(DistortionTest, TheHoldLastsAsLongAtEveryRate) {
  // Sweeps settings in steps of 0.001; each rate's hold time may differ from the 44.1 kHz one by
  // at most half a sample of that rate.
  for (double setting = 0.0; setting < 0.99; setting += 0.001) {
    const double seconds = holdLength(44100, setting) / 44100.0;
    for (double rate : {48000.0, 88200.0, 96000.0, 192000.0}) {
      EXPECT_NEAR(holdLength(rate, setting) / rate, seconds, 0.5 / rate) << rate << " Hz, setting " << setting;
    }
  }
}

TEST_F(DistortionTest, TypeSelectorsAndNames) {
  struct Case {
    double x;
    int index;
  } cases[] = {{-0.3, 0}, {1.7, 34}, {0.5, 17}, {0.0147, 0}, {0.0148, 1}, {1e300, 34},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  // Selection rounds to the nearest of 35 indices spaced 1/34 apart, so the boundary at 1/68 ≈
  // 0.01471 lies between 0.0147 and 0.0148. Negative input and NaN go to 0; large input goes to
  // 34.
  for (const Case& c : cases) EXPECT_EQ(Distortion::getDistortionTypeSelection(c.x), c.index) << c.x;

  for (int t = 0; t < Distortion::getNumberOfDistortions(); ++t) {
    const double sel = Distortion::getDistortionSel(static_cast<eDistortionType>(t));
    EXPECT_EQ(Distortion::getDistortionTypeSelection(sel), t);
    EXPECT_EQ(Distortion::getDistortionType(Distortion::getDistortionTypeText(sel)), t);
  }
  EXPECT_STREQ(Distortion::getDistortionTypeText(0.0), "Linear");
  EXPECT_STREQ(Distortion::getDistortionTypeText(1.0), "Noise-Gate 1");
  EXPECT_EQ(Distortion::getDistortionType("Fuzz-Drive"), kDistortionFuzzDrive1);
  EXPECT_EQ(Distortion::getDistortionType("Quillvane-Drive"), kDistortionQuillvaneDrive1);
  // Empty, wrongly cased, trailing-space and null names all map to Linear, the same as the name
  // "Linear" itself.
  for (const char* unknown : std::initializer_list<const char*>{"Linear", "", "linear", "Compressor ", nullptr}) {
    EXPECT_EQ(Distortion::getDistortionType(unknown), kDistortionLinear);
  }

  d->setType(0.5);
  EXPECT_EQ(d->getType(), 17);
  char buffer[8];
  // The 8-byte buffer holds 7 characters and the terminator, so the name is cut short.
  d->getDistortionTypeText(1.0, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Noise-G");
}

TEST_F(DistortionTest, InterpolationSelectorAndName) {
  // The unit reports its own mode, which starts apart from the tables' hermite.
  EXPECT_STREQ(d->getInterpolationName(), "no interp.");
  struct Case {
    double x;
    const char* name;
  } cases[] = {{0.25, "linear"}, {0.5, "cosine"}, {0.75, "cubic"}, {1.0, "hermite"},
               {0.1, "no interp."}, {2.0, "unknown"}, {-1.0, "unknown"}, {1e300, "unknown"}};
  // Selectors map 0, 0.25, 0.5, 0.75 and 1 to none, linear, cosine, cubic and hermite; 0.1 reads
  // as none. Values outside [0, 1] read as "unknown".
  for (const Case& c : cases) {
    d->setInterpolation(c.x);
    EXPECT_STREQ(d->getInterpolationName(), c.name) << c.x;
  }
  EXPECT_EQ(Distortion::getInterpSel(kInterpolationCubic), 0.75);
  // Interpolation stepping moves by 0.25 and wraps from 1 back to 0. Type stepping moves by 1/34
  // and stops at 0 and 1.
  EXPECT_EQ(d->getNextInterpolation(1.0), 0.0);
  EXPECT_EQ(d->getNextInterpolation(0.0), 0.25);
  EXPECT_EQ(d->getNextInterpolation(0.75), 1.0);
  EXPECT_EQ(d->getNextDistortionType(0.99f), 1.0f);
  EXPECT_EQ(d->getPrevDistortionType(0.01f), 0.0f);
  EXPECT_FLOAT_EQ(d->getNextDistortionType(0.5f), 0.5f + 0.029411765f);
}

TEST_F(DistortionTest, InterpolationModeReachesTheTables) {
  selectType(kDistortionTubeDistort);
  // Input x sits at table position 127.5. Linear interpolation averages entries 127 and 128, which
  // here are 0.97·127/128 and 0.97; with no interpolation, entry 127 is read alone.
  const double x = 127.5 / 256;  // halfway between entries 127 and 128
  d->setInterpolation(0.25);
  EXPECT_NEAR(d->getDistortion(x), 0.5 * (0.97 * 127 / 128) + 0.5 * 0.97, 1e-12);
  d->setInterpolation(0.0);
  EXPECT_EQ(d->getDistortion(x), 0.97 * 127 / 128);
}

TEST_F(DistortionTest, GuiDataIsASineThroughTheSettingAndTheBareCurve) {
  selectType(kDistortionCompressor);
  d->setAmount(0.6);
  double curve[16], wave[12];
  d->updateGUIData(curve, 16, wave, 12);
  for (int i = 0; i < 12; ++i) {
    // The wave is one sine period in 12 points, passed through distort at the set amount.
    EXPECT_DOUBLE_EQ(wave[i], d->distort(std::sin(i / 12.0 * ConstantsD::k2_Pi), 0.6)) << i;
  }
  // The curve samples the bare curve at 16 evenly spaced points from −1 up to, but not including,
  // 1.
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(curve[i], d->getDistortion(2.0 * (i / 16.0 - 0.5))) << i;
  EXPECT_EQ(curve[0], d->getDistortion(-1.0));

  double untouched[2] = {7.0, 7.0};
  // Zero or negative sizes write nothing to either array.
  d->updateGUIData(untouched, 0, untouched, -3);
  EXPECT_EQ(untouched[0], 7.0);
}

}  // namespace

namespace {

// Below the cut level each stage reports, every sample gives exact zeros;
// the level is the stage's own where it has one: the gate's threshold, a
// curve's dead zone once its amount is past the blend, for every curve and
// interpolation.
TEST_F(DistortionTest, NothingBelowACutLevelGetsThrough) {
  // Magnitudes from far below a level up to the largest double just under it.
  auto sizesBelow = [](double level) {
    std::vector<double> x;
    for (double f : {1e-12, 0.01, 0.3, 0.7, 0.999, 0.999999}) x.push_back(f * level);
    x.push_back(std::nextafter(level, 0.0));
    return x;
  };
  // For each gate setting, both signs of every size below gate⁴ must come out as exact zeros.
  for (double gate : {0.05, 0.25, 1.0}) {
    d->setGate(gate);
    ASSERT_EQ(d->gateCutLevelAt(gate), std::pow(gate, 4.0));
    StereoBuffer block(1);
    for (double x : sizesBelow(d->gateCutLevelAt(gate))) {
      block.left()[0] = x;
      block.right()[0] = -x;
      d->applyGate(block.channels(), 1);
      EXPECT_EQ(block.left()[0], 0.0) << "gate " << gate << ", " << x;
      EXPECT_EQ(block.right()[0], 0.0) << "gate " << gate << ", " << -x;
    }
  }
  d->setGate(0.0);
  EXPECT_EQ(d->gateCutLevelAt(0.0), 0.0);

  // For each type and interpolation: amount 0.2 is below the 0.44 blend, so no cut level is
  // reported. Right after setAmount(0.8), the glide has not yet reached the blend, so the level is
  // still 0; after settle(), the reported level applies.
  int cutting = 0;
  for (int type = 0; type < kNumDistortionTypes; ++type) {
    for (int interpolation = 0; interpolation < kNumInterpolationTypes; ++interpolation) {
      selectType(static_cast<eDistortionType>(type));
      d->setInterpolation(Distortion::getInterpSel(static_cast<eInterpolationType>(interpolation)));
      d->setAmount(0.2);
      d->settle();
      EXPECT_EQ(d->curveCutLevel(), 0.0) << "type " << type << ": below the blend the signal passes";
      d->setAmount(0.8);
      EXPECT_EQ(d->curveCutLevel(), 0.0) << "type " << type << ": the glide passes the blend";
      d->settle();
      const double level = d->curveCutLevel();
      if (level > 0.0) ++cutting;
      for (double x : sizesBelow(level)) {
        for (double sample : {x, -x}) {
          StereoBuffer block(1);
          block.left()[0] = block.right()[0] = sample;
          d->distort(block.channels(), 1);
          EXPECT_EQ(block.left()[0], 0.0) << "type " << type << ", interpolation " << interpolation << ", " << sample;
        }
      }
    }
  }
  // At least one combination must report a real dead zone, so the sample checks above cut
  // something.
  EXPECT_GT(cutting, 0);
}

}  // namespace
