// Knobs that move a DC answer at once where nothing they move sounds, and
// otherwise glide along a straight line over 0.1 s, or 0.3 s across their
// whole range; a note struck meanwhile starts with them where they head.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "instrument/DcGlides.h"
#include "tests/instrument/ThudrokkaProbe.h"

namespace {

using namespace Quillvane::Synth;

// Drives DcGlides by hand, then drives the same knob through ThudrokkaProbe, which renders blocks,
// to see when the applied program value jumps and when it glides. Each hand-driven loop takes the
// due step before asking how many frames remain until the next one, and only then passes those
// frames. The sample rate is set before every start.
constexpr double kRate = 44100.0;

struct GlideCase {
  double from;
  double to;
  double seconds;  // the glide's length
};

// A glide's length is the larger of 0.1 s and 0.3 s times the distance: 0.0 to 0.5 gives 0.15 s,
// 0.9 to 0.1 gives 0.24 s, and 0.2 to 0.5 gives 0.09 s, which is raised to 0.1 s.
const GlideCase kGlides[] = {
    {0.5, 0.55, 0.1}, {0.2, 0.5, 0.1}, {0.0, 0.5, 0.15}, {1.0, 0.0, 0.3}, {0.0, 1.0, 0.3}, {0.9, 0.1, 0.24},
};

TEST(DcGlides, StepAlongAStraightLineOverTheirTime) {
  for (const GlideCase& c : kGlides) {
    DcGlides glides;
    glides.setSampleRate(kRate);
    glides.start(OscVolume1, c.from, c.to);
    std::vector<double> values;
    int frames = 0;
    while (glides.any()) {
      glides.takeDueStep([&](eVstParameters, double v) { values.push_back(v); });
      const int n = glides.framesToStep();
      glides.passed(n);
      frames += n;
    }
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), c.to);
    // The frames summed up to the last step can be off by about one step at each end, so the
    // tolerance is two steps.
    EXPECT_NEAR(frames / kRate, c.seconds, 2 * DcGlides::kStepSeconds);
    for (size_t i = 1; i < values.size(); ++i) {
      // The product is positive only when the step has the same sign as the glide's direction, so
      // every step must head toward the target.
      EXPECT_GT((values[i] - values[i - 1]) * (c.to - c.from), 0.0) << "step " << i;
    }
    const double firstStep = values.front() - c.from;
    // The last step is left out because it lands exactly on the target and may be shorter than the
    // others.
    for (size_t i = 1; i + 1 < values.size(); ++i) EXPECT_NEAR(values[i] - values[i - 1], firstStep, 1e-12);
  }
}

TEST(DcGlides, ARestartGlidesOnFromWhereTheKnobStands) {
  DcGlides glides;
  glides.setSampleRate(kRate);
  glides.start(OscVolume1, 0.0, 1.0);
  double now = 0.0;
  for (int i = 0; i < 10; ++i) {
    glides.takeDueStep([&](eVstParameters, double v) { now = v; });
    glides.passed(glides.framesToStep());
  }
  // This restarts from the value last handed out, ten steps into a full-range glide.
  glides.start(OscVolume1, now, 0.0);
  double next = now;
  glides.takeDueStep([&](eVstParameters, double v) { next = v; });
  EXPECT_LT(next, now);
  // The first new step starts from now, not from 1.0 or 0.0, so it stays within 0.01 below it.
  EXPECT_GT(next, now - 0.01);
}

// Preset 0's first oscillator sounds; its volume moves a DC where its
// wave has one.
class KnobOnAVoice : public testing::Test {
 protected:
  void SetUp() override {
    mPlug.prepare(kRate, kBlock);
    mPlug.RestorePreset(0);
    mPlug.set(OscVolume1, 0.7);
  }
  void noteOn(int note) {
    IMidiMsg msg;
    msg.MakeNoteOnMsg(note, 127, 0);
    mPlug.ProcessMidiMsg(&msg);
  }
  void render(int frames) {
    std::vector<double> left(frames), right(frames);
    double* out[2] = {left.data(), right.data()};
    mPlug.ProcessDoubleReplacing(nullptr, out, frames);
  }
  // This reads the value the program applies, not the host parameter.
  double applied() { return mPlug.mSynthProgram[OscVolume1]; }

  static constexpr int kBlock = 64;
  ThudrokkaProbe mPlug;
};

TEST_F(KnobOnAVoice, AnswersAtOnceWhereNothingSounds) {
  mPlug.set(OscVolume1, 0.1);
  EXPECT_EQ(applied(), 0.1);
}

TEST_F(KnobOnAVoice, GlidesWhereItsVoiceSounds) {
  noteOn(48);
  render(4410);
  mPlug.set(OscVolume1, 0.1);
  // A note is sounding, so the program still holds the old 0.7 right after the set.
  EXPECT_EQ(applied(), 0.7);
  int frames = 0;
  double last = applied();
  // The loop is capped at one second of frames so that a glide that never lands still ends it.
  while (applied() != 0.1 && frames < kRate) {
    render(kBlock);
    frames += kBlock;
    EXPECT_LE(applied(), last);
    last = applied();
  }
  // Going from 0.7 to 0.1 covers 0.6 of the range, so the glide lasts 0.3 * 0.6 = 0.18 s.
  // Rendering in blocks adds one block of slack.
  EXPECT_NEAR(frames / kRate, 0.3 * 0.6, 2 * DcGlides::kStepSeconds + kBlock / kRate);
}

TEST_F(KnobOnAVoice, ANoteStruckWhileItGlidesStartsWhereItHeads) {
  noteOn(48);
  render(4410);
  mPlug.set(OscVolume1, 0.1);
  render(kBlock);
  // The knob is still mid-glide when the second note is struck.
  ASSERT_GT(applied(), 0.1);
  noteOn(55);
  render(kBlock);
  // The new note makes the knob land on its target at once.
  EXPECT_EQ(applied(), 0.1);
}

}  // namespace
