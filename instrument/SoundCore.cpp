#include "instrument/SoundCore.h"

#include <algorithm>
#include <new>

SoundCore::SoundCore(Quillvane::WaveformProvider& waveforms)
    : mSounds{{waveforms, mLastNote}, {waveforms, mLastNote}, {waveforms, mLastNote}} {
  mMidiReceiver.noteOn.connect(this, &SoundCore::startNote);
  mMidiReceiver.noteOff.connect(this, &SoundCore::endNote);
  mMidiReceiver.controlChange.connect(this, &SoundCore::onControlChange);
}

void SoundCore::setBlockSize(int frames) {
  for (Sound& sound : mSounds) sound.setBlockSize(frames);
  if (frames == mBufferFrames) return;
  freeBuffers();
  if (frames <= 0) return;
  const std::size_t n = static_cast<std::size_t>(frames);
  for (int c = 0; c < 2; ++c) {
    mLeftOutput[c].reset(new (std::nothrow) double[n]);
    mNewNotesOutput[c].reset(new (std::nothrow) double[n]);
  }
  const bool soundsReady = std::all_of(std::begin(mSounds), std::end(mSounds),
                                       [frames](const Sound& sound) { return sound.blockFrames() == frames; });
  if (!mLeftOutput[0] || !mLeftOutput[1] || !mNewNotesOutput[0] || !mNewNotesOutput[1] || !soundsReady) {
    // With no room to render, a block renders silence.
    freeBuffers();
    return;
  }
  mBufferFrames = frames;
}

void SoundCore::freeBuffers() {
  mBufferFrames = 0;
  for (int c = 0; c < 2; ++c) {
    mLeftOutput[c].reset();
    mNewNotesOutput[c].reset();
  }
}

void SoundCore::reset(double sampleRate) {
  for (Sound& sound : mSounds) sound.setSampleRate(sampleRate);
  mFadeFrames = std::max(1, static_cast<int>(std::lround(kSetFadeSeconds * sampleRate)));
  // Hosts reset on a stop, a seek or a panic: nothing goes on sounding.
  endAllSound();
}

void SoundCore::endAllSound() {
  mMidiReceiver.releaseAllKeys();
  if (fading()) endFade();
  live().endAllSound();
  live().voices().restartNoise();
  // In silence a set waits for nothing.
  landWaitingSet();
}

void SoundCore::landWaitingSet() {
  if (mWaitingSet.empty()) return;
  const WaitingSet set = mWaitingSet;
  mWaitingSet.clear();
  applyChanges(set);
}

int64_t SoundCore::framesToFadeEdge() const {
  if (mFadeWaits > mFadeFrames) return mFadeWaits - mFadeFrames;
  if (mFadeWaits > 0) return mFadeWaits;
  return mFadeFrames - mFadeFramesDone;
}

void SoundCore::endFade() {
  mFading = false;
  leaving().endAllSound();
  newNotes().endAllSound();
}

// The receiver has released every key; all sound off does not wait for the
// releases, nor for the effects' tails.
void SoundCore::onControlChange(int controller, double) {
  if (controller == IMidiMsg::kAllSoundOff) endAllSound();
}

void SoundCore::startNote(int note, int velocity, int frameOffset) {
  live().voices().onNoteOn(note, velocity, frameOffset);
  if (fading()) newNotes().voices().onNoteOn(note, velocity, frameOffset);
}

void SoundCore::endNote(int note, int velocity) {
  live().voices().onNoteOff(note, velocity);
  if (!fading()) return;
  leaving().voices().onNoteOff(note, velocity);
  newNotes().voices().onNoteOff(note, velocity);
}

void SoundCore::playPreview(const IMidiMsg& msg) {
  if (msg.StatusMsg() == IMidiMsg::kNoteOn) {
    startNote(msg.NoteNumber(), msg.Velocity(), msg.mOffset);
  } else {
    endNote(msg.NoteNumber(), msg.Velocity());
  }
}

bool SoundCore::isAnyVoicePlaying() const {
  return std::any_of(std::begin(mSounds), std::end(mSounds),
                     [](const Sound& sound) { return sound.voices().isAnyPlaying(); });
}

void SoundCore::render(double** outputs, int frames) {
  if (mBufferFrames <= 0) {
    std::fill_n(outputs[0], frames, 0.0);
    std::fill_n(outputs[1], frames, 0.0);
    return;
  }
  int done = 0;
  do {
    if (!fading()) landWaitingSet();
    int n = std::min(mBufferFrames, frames - done);
    // All sound off empties the effect units: a block ends at its frame, so
    // that it comes at the start of the next one, before the units run.
    n = std::min(n, mMidiReceiver.nextSoundOffFrame());
    // A fade starts and ends on frames of its own, whatever the blocks: it
    // starts once the sound after has caught up with its notes and played
    // them unheard for as long again as the fade, and a set that waits for
    // it lands at its end.
    if (fading()) n = static_cast<int>(std::min<int64_t>(n, framesToFadeEdge()));
    // A passage's steps fall on frames of their own, whatever the blocks.
    for (Sound* sound : {&live(), fading() ? &leaving() : nullptr, fading() ? &newNotes() : nullptr}) {
      if (!sound) continue;
      sound->takeDueStep();
      if (sound->passing()) n = std::min(n, sound->framesToStep());
    }
    // Until the fade starts the sound after waits unheard.
    const bool fadeRuns = fading() && mFadeWaits == 0;
    double* block[2] = {outputs[0] + done, outputs[1] + done};
    n = renderBlock(block, n, fadeRuns);
    live().passed(n);
    // All sound off at the block's start ends the fade there.
    if (fading()) {
      leaving().passed(n);
      newNotes().passed(n);
      if (!fadeRuns) {
        mFadeWaits -= n;
        if (mFadeWaits == mFadeFrames) live().endReplays();
      } else if ((mFadeFramesDone += n) >= mFadeFrames) {
        endFade();
      }
    }
    done += n;
  } while (done < frames);
}

int SoundCore::renderBlock(double** outputs, int frames, bool fadeRuns) {
  live().zero(frames);
  if (fading()) {
    leaving().zero(frames);
    newNotes().zero(frames);
  }
  for (int i = 0; i < frames; ++i) {
    // A note that takes a voice whose note ended in the block ends it: the
    // ended note is then added in among the voices, in their order, as
    // wherever the host's blocks fall.
    if (i > 0 && mMidiReceiver.noteOnDue() && nextNoteTakesAnEndedVoice()) {
      frames = i;
      break;
    }
    // All sound off, at the block's first frame, ends a fade for all of it.
    mMidiReceiver.advance();
    live().voices().nextSample();
    if (fading()) {
      leaving().voices().nextSample();
      newNotes().voices().nextSample();
    }
  }
  live().mix(outputs, frames);
  if (fading()) mixFade(outputs, frames, fadeRuns);
  limitAndMeter(outputs, frames);
  mMidiReceiver.flush(frames);
  return frames;
}

bool SoundCore::nextNoteTakesAnEndedVoice() {
  return live().voices().nextNoteTakesAnEndedVoice() ||
         (fading() && newNotes().voices().nextNoteTakesAnEndedVoice());
}

void SoundCore::mixFade(double** outputs, int frames, bool fadeRuns) {
  double* left[2] = {mLeftOutput[0].get(), mLeftOutput[1].get()};
  double* alone[2] = {mNewNotesOutput[0].get(), mNewNotesOutput[1].get()};
  leaving().mix(left, frames);
  newNotes().mix(alone, frames);
  // Until the fade runs the sound after is not heard: the sound before and
  // the new notes alone are.
  for (int j = 0; j < frames; ++j) {
    const double after = fadeRuns ? static_cast<double>(mFadeFramesDone + j) / mFadeFrames : 0.0;
    for (int c = 0; c < 2; ++c) {
      outputs[c][j] = after * outputs[c][j] + (1.0 - after) * (left[c][j] + alone[c][j]);
    }
  }
}
