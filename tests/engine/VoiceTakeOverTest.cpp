// A voice taken over by voices of other settings (as a whole set heard
// over a note has it) replays its note unheard, a few times faster than
// the note goes on, and from where it has caught up sounds as one struck
// with those settings, sample for sample: whatever the note's age, wherever
// its key-off fell, before the take-over or while it replays, in any blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/VoiceManager.h"
#include "tests/engine/HeavyProgram.h"
#include "tests/engine/StandInSynth.h"

namespace {

using namespace Quillvane::Synth;
using Quillvane::Note;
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

// Frames from `from` to `to` of the note struck at frame 0 and released at
// `release` (never where negative). A stand-in that took the note over
// never had its key: the key-off goes straight to its voices.
void play(StandInSynth& synth, int from, int to, int release, int block, bool tookOver = false) {
  for (int done = from; done < to;) {
    if (done == 0) synth.queueNoteOn(kNote, kVelocity, 0);
    if (done == release && tookOver) synth.mVoiceManager.onNoteOff(kNote, 0);
    if (done == release && !tookOver) synth.queueNoteOff(kNote, 0);
    int n = std::min(block, to - done);
    if (done < release) n = std::min(n, release - done);
    synth.render(n, {n});
    done += n;
  }
}

// The heavy settings taken over by `taker` from `from`, as a sound does:
// the voices go over, the settings come in, the voices replay.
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

TEST(VoiceTakeOver, AVoiceSoundsAsOneStruckWithTheSettingsOnceItHasCaughtUp) {
  const Case cases[] = {{1, -1, 64},        {441, -1, 64},      {4410, -1, 512},  {4410, 2000, 64},
                        {7000, 0, 100},     {8000, 7999, 4096}, {22050, -1, 512}, {22050, 20000, 512},
                        {22050, 22400, 64}, {22050, 22050, 1},  {88200, -1, 1000}};
  for (const Case& c : cases) {
    auto from = synthWith(false, c.block), struck = synthWith(true, c.block), taker = synthWith(true, c.block);
    play(*from, 0, c.frames, c.release, c.block);
    play(*struck, 0, c.frames, c.release, c.block);
    takeOver(*taker, *from);
    const std::string what = std::to_string(c.frames) + " frames, released at " + std::to_string(c.release) +
                             ", blocks of " + std::to_string(c.block);
    // Unheard while it catches up, at kReplaySpeed frames for each frame
    // on, by the frame it was given to; then it plays on, as a sound lets it.
    const int64_t catchUp = taker->mVoiceManager.framesToCatchUp();
    EXPECT_LE(catchUp, c.frames / (Note::kReplaySpeed - 1) + 1) << what;
    const int at = c.frames + static_cast<int>(catchUp);
    play(*taker, c.frames, at, c.release, c.block, true);
    play(*struck, c.frames, at, c.release, c.block);
    ASSERT_EQ(taker->mVoiceManager.framesToCatchUp(), 0) << what;
    taker->mVoiceManager.endReplays();
    EXPECT_TRUE(std::all_of(taker->left.begin(), taker->left.end(), [](double s) { return s == 0.0; })) << what;
    ASSERT_TRUE(struck->mVoiceManager.getNote(0).isPlaying()) << what;
    struck->left.clear();
    taker->left.clear();
    play(*struck, at, at + 4410, c.release, c.block);
    play(*taker, at, at + 4410, c.release, c.block, true);
    EXPECT_EQ(taker->left, struck->left) << what;
  }
}

}  // namespace
