// A voice taken over by voices of other settings (as a whole set heard
// over a note has it) sounds from there on as one struck with those
// settings: young, sample for sample, wherever its key-off fell and in any
// blocks; older, with its envelopes where those settings would have taken
// them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/VoiceManager.h"
#include "tests/engine/HeavyProgram.h"
#include "tests/engine/StandInSynth.h"

namespace {

using namespace Quillvane::Synth;
using testsupport::StandInSynth;

constexpr int kNote = 48;
constexpr int kVelocity = 100;

// A stand-in whose voices play either the plain settings or the heavy
// ones, each with releases long enough to be heard at a take-over.
std::unique_ptr<StandInSynth> synthWith(bool heavy, int block) {
  auto synth = std::make_unique<StandInSynth>(44100.0, block);
  if (heavy) testsupport::applyHeavyProgram(*synth);
  synth->setParameter(EnvRelease, heavy ? 1.0 : 0.5);
  synth->setParameter(FilterRelease, heavy ? 0.8 : 0.3);
  return synth;
}

// The note struck at frame 0, released at `release` (never where negative),
// over frames.
void play(StandInSynth& synth, int frames, int release, int block) {
  synth.queueNoteOn(kNote, kVelocity, 0);
  for (int done = 0; done < frames;) {
    if (done == release) synth.queueNoteOff(kNote, 0);
    int n = std::min(block, frames - done);
    if (done < release) n = std::min(n, release - done);
    synth.render(n, {n});
    done += n;
  }
}

// The heavy settings taken over by `taker` from `from`, as a sound does:
// the voices go over, the settings come in, the young ones are replayed.
void takeOver(StandInSynth& taker, StandInSynth& from) {
  taker.mVoiceManager.takeOver(from.mVoiceManager);
  for (int p = 0; p <= FmAmount; ++p) {
    const auto parameter = static_cast<eVstParameters>(p);
    taker.setParameter(parameter, taker.mSynthProgram[parameter]);
  }
  taker.mVoiceManager.replayTakenOver();
}

struct Case {
  int frames;   // before the take-over
  int release;  // frame of the key-off, or -1
  int block;
};

TEST(VoiceTakeOver, AYoungVoiceSoundsAsOneStruckWithTheSettings) {
  const Case cases[] = {{1, -1, 64}, {441, -1, 64}, {4410, -1, 512}, {4410, 2000, 64}, {7000, 0, 100},
                        {8000, 7999, 4096}};
  for (const Case& c : cases) {
    auto from = synthWith(false, c.block), struck = synthWith(true, c.block), taker = synthWith(true, c.block);
    play(*from, c.frames, c.release, c.block);
    play(*struck, c.frames, c.release, c.block);
    takeOver(*taker, *from);
    const std::string what = std::to_string(c.frames) + " frames, released at " + std::to_string(c.release) +
                             ", blocks of " + std::to_string(c.block);
    ASSERT_TRUE(struck->mVoiceManager.getNote(0).isPlaying()) << what;
    struck->left.clear();
    struck->render(4410, {c.block});
    taker->render(4410, {c.block});
    EXPECT_EQ(taker->left, struck->left) << what;
  }
}

TEST(VoiceTakeOver, AnOlderVoiceTakesItsEnvelopesWhereTheSettingsWouldHaveTakenThem) {
  for (int release : {-1, 20000}) {
    auto from = synthWith(false, 512), struck = synthWith(true, 512), taker = synthWith(true, 512);
    play(*from, 22050, release, 512);
    play(*struck, 22050, release, 512);
    takeOver(*taker, *from);
    // The envelopes are taken where the voice next runs.
    taker->render(1, {1});
    struck->render(1, {1});
    const Quillvane::Note& taken = taker->mVoiceManager.getNote(0);
    const Quillvane::Note& own = struck->mVoiceManager.getNote(0);
    EXPECT_EQ(taken.getVolumeEnvelope().getLevel(), own.getVolumeEnvelope().getLevel()) << "released at " << release;
    EXPECT_EQ(taken.getFilterEnvelope().getLevel(), own.getFilterEnvelope().getLevel()) << "released at " << release;
    EXPECT_EQ(taken.getVolumeEnvelope().getState(), own.getVolumeEnvelope().getState()) << "released at " << release;
  }
}

}  // namespace
