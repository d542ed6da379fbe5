#include "instrument/SoundCore.h"

#include <algorithm>
#include <cmath>

SoundCore::SoundCore(Quillvane::WaveformProvider& waveforms) {
  for (Place& place : mPlaces) place.sound = std::make_unique<Sound>(mVoices, waveforms, mLastNote);
  mVoices.setMasterSynth(&current());
  mMidiReceiver.noteOn.connect(this, &SoundCore::startNote);
  mMidiReceiver.noteOff.connect(this, &SoundCore::endNote);
  mMidiReceiver.controlChange.connect(this, &SoundCore::onControlChange);
}

void SoundCore::setBlockSize(int frames) {
  mVoices.setBlockSize(frames);
  for (Place& place : mPlaces) place.sound->setBlockSize(frames);
  // With no room to render, a block renders silence.
  mBuffers.setBlockSize(frames);
}

void SoundCore::reset(double sampleRate) {
  mVoices.setSampleRate(sampleRate);
  for (Place& place : mPlaces) place.sound->setSampleRate(sampleRate);
  mEndFadeFrames = std::max(1, static_cast<int>(std::lround(kEndFadeSeconds * sampleRate)));
  // Hosts reset on a stop, a seek or a panic: nothing goes on sounding.
  endAllSound();
}

void SoundCore::endAllSound() {
  mMidiReceiver.releaseAllKeys();
  mVoices.endAllVoices();
  while (mNumPlaying > 1) free(0);
  current().endAllSound();
  mVoices.restartNoise();
}

int SoundCore::takeFreePlace() {
  for (int i = 0; i < kMaxSounds; ++i) {
    if (std::find(mPlaying, mPlaying + mNumPlaying, i) == mPlaying + mNumPlaying) return i;
  }
  // Every place plays: the oldest sound, fading out already, ends now.
  const int oldest = mPlaying[0];
  free(0);
  return oldest;
}

void SoundCore::fadeOutOldestLeft() {
  for (int k = 0; k + 1 < mNumPlaying; ++k) {
    Place& place = mPlaces[mPlaying[k]];
    if (!place.fadesOut()) {
      place.fadeFramesLeft = mEndFadeFrames;
      return;
    }
  }
}

void SoundCore::free(int k) {
  Place& place = mPlaces[mPlaying[k]];
  place.sound->end();
  place.fadeFramesLeft = -1;
  std::copy(mPlaying + k + 1, mPlaying + mNumPlaying, mPlaying + k);
  --mNumPlaying;
}

// The receiver has released every key; all sound off does not wait for the
// releases, nor for the effects' tails.
void SoundCore::onControlChange(int controller, double) {
  if (controller == IMidiMsg::kAllSoundOff) endAllSound();
}

void SoundCore::startNote(int note, int velocity, int frameOffset) { mVoices.onNoteOn(note, velocity, frameOffset); }

void SoundCore::endNote(int note, int velocity) { mVoices.onNoteOff(note, velocity); }

void SoundCore::playPreview(const IMidiMsg& msg) {
  if (msg.StatusMsg() == IMidiMsg::kNoteOn) {
    startNote(msg.NoteNumber(), msg.Velocity(), msg.mOffset);
  } else {
    endNote(msg.NoteNumber(), msg.Velocity());
  }
}

void SoundCore::render(double** outputs, int frames) {
  const int blockFrames = mBuffers.blockFrames();
  if (blockFrames <= 0) {
    std::fill_n(outputs[0], frames, 0.0);
    std::fill_n(outputs[1], frames, 0.0);
    return;
  }
  int done = 0;
  do {
    int n = std::min(blockFrames, frames - done);
    // All sound off empties the effect units: a block ends at its frame, so
    // that it comes at the start of the next one, before the units run.
    n = std::min(n, mMidiReceiver.nextSoundOffFrame());
    // A passage's steps fall on frames of their own, whatever the blocks,
    // and so does the end of a fade, where the sound's voices stop.
    forEachSound([&](Place& place) {
      place.sound->takeDueStep();
      if (place.sound->passing()) n = std::min(n, place.sound->framesToStep());
      if (place.fadesOut()) n = std::min(n, place.fadeFramesLeft);
    });
    double* block[2] = {outputs[0] + done, outputs[1] + done};
    n = renderBlock(block, n);
    forEachSound([n](Place& place) { place.sound->passed(n); });
    freeEndedSounds();
    done += n;
  } while (done < frames);
}

int SoundCore::renderBlock(double** outputs, int frames) {
  for (int i = 0; i < frames; ++i) {
    // A note that takes a voice whose note ended in the block ends it: the
    // ended note is then added in among the voices, in their order, as
    // wherever the host's blocks fall.
    if (i > 0 && mMidiReceiver.noteOnDue() && mVoices.nextNoteTakesAnEndedVoice()) {
      frames = i;
      break;
    }
    mMidiReceiver.advance();
    mVoices.nextSample();
  }
  bool first = true;
  forEachSound([&](Place& place) {
    mixSound(place, outputs, frames, first);
    first = false;
  });
  limitAndMeter(outputs, frames);
  mMidiReceiver.flush(frames);
  return frames;
}

void SoundCore::mixSound(Place& place, double** outputs, int frames, bool first) {
  double** own = mBuffers.soundOutput();
  double** target = first ? outputs : own;
  place.sound->mix(mBuffers, target, frames);
  if (place.fadesOut()) {
    for (int j = 0; j < frames; ++j) {
      const double level = static_cast<double>(--place.fadeFramesLeft) / mEndFadeFrames;
      target[0][j] *= level;
      target[1][j] *= level;
    }
  }
  if (first) return;
  for (int c = 0; c < 2; ++c) {
    for (int j = 0; j < frames; ++j) outputs[c][j] += own[c][j];
  }
}

void SoundCore::freeEndedSounds() {
  for (int k = mNumPlaying - 2; k >= 0; --k) {
    const Place& place = mPlaces[mPlaying[k]];
    if (place.fadeFramesLeft == 0 || place.sound->isOver()) free(k);
  }
}
