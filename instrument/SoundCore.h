#pragma once

#include <memory>

#include "engine/MIDIReceiver.h"
#include "engine/VoiceManager.h"
#include "engine/WaveformProvider.h"
#include "framework/IPlugStructs.h"
#include "instrument/MixBuffers.h"
#include "instrument/OutputLimiter.h"
#include "instrument/ParameterRoutes.h"
#include "instrument/Sound.h"
#include "program/VstParameters.h"

// The instrument's sound: the MIDI receiver, the voices, the sounds they
// play for, each with its own settings, effects and level, the limiter and
// meters after them, and the last note. It knows nothing of the host or the
// editor; the plug-in hands it what they change.
//
// The sounds. One takes the notes struck; beside it sound those that a
// whole set of settings took over while they sounded, each playing its
// notes to their end with the settings they were struck with, until it
// falls silent. Every event reaches them by one rule: a note strikes the
// sound that takes notes, a key's release reaches each sound's voices of
// that key, a value reaches every sound, and a whole set reaches the sound
// that takes notes where it is silent, or else becomes a sound of its own
// that takes them from then on.
//
// Threads. Construction and setBlockSize run on the thread that makes or
// resets the instrument, while nothing renders; setBlockSize may allocate.
// Everything else runs on the render thread, except the last note and the
// peaks, which the editor's thread reads through atomics.
class SoundCore {
 public:
  // Sounds that play at once: where a whole set needs another, the oldest
  // one left fades out over kEndFadeSeconds to make room.
  static constexpr int kMaxSounds = 8;
  static constexpr double kEndFadeSeconds = 0.02;

  // The voices read the provider's tables; it must outlive the core.
  explicit SoundCore(Quillvane::WaveformProvider& waveforms);
  SoundCore(const SoundCore&) = delete;
  SoundCore& operator=(const SoundCore&) = delete;

  // ---- Set-up.
  // Work buffers, voices and units for blocks of up to frames frames; 0
  // frames leaves no room to render.
  void setBlockSize(int frames);
  int blockFrames() const { return mBuffers.blockFrames(); }

  // ---- Render thread.
  // Prepares every part for the rate and ends all sound, as a host's reset asks.
  void reset(double sampleRate);
  // What the parameter hand-over took, one value or a whole set (a preset,
  // a state, a program), each value exactly as the parameter holds it, by
  // the rule above; a whole set that changes nothing heard reaches the
  // sound that takes notes, as one that comes in its silence does. Within
  // a sound, a switch or selector set to the step it stands at changes
  // nothing heard, and what a change reaches is in place at once, its held
  // sound let go of, where nothing of it is heard, as each part decides
  // from the settings before; the parts that sound glide or fade to it.
  template <class Changes>
  void applyChanges(const Changes& changes);
  // Notes for the receiver's queue, played at their frames.
  bool hasRoomForNote() const { return mMidiReceiver.hasRoom(); }
  void queueNote(const IMidiMsg& msg) { mMidiReceiver.onMessageReceived(&msg); }
  void discardQueuedNotes() { mMidiReceiver.discardQueued(); }
  // A note straight to the voices, as the editor's preview plays it.
  void playPreview(const IMidiMsg& msg);
  // Renders frames into both outputs in blocks of at most the block size.
  void render(double** outputs, int frames);
  // Ends every voice and held key and empties every effect unit: silence
  // from here on, and a next note that meets nothing of what came before,
  // its noise the first a fresh sound draws.
  void endAllSound();
  bool isAnyVoicePlaying() const { return mVoices.isAnyPlaying(); }
  // Steps 7 to 11 of a block of the sound that takes notes.
  void applyOutputStage(double** outputs, int frames) { current().applyOutputStage(mBuffers, outputs, frames); }
  void limitAndMeter(double** outputs, int frames) { mLimiter.limitAndMeter(current().record(), outputs, frames); }

  // ---- Any thread.
  // The last note a voice started: its frequency after the global
  // transpose, 0 before any, and its number, -1 before any.
  double lastNoteFrequency() const { return mLastNote.frequency.load(std::memory_order_relaxed); }
  int lastNoteNumber() const { return mLastNote.number.load(std::memory_order_relaxed); }
  OutputLimiter& limiter() { return mLimiter; }
  const OutputLimiter& limiter() const { return mLimiter; }

  // ---- The sound that takes notes and its parts, the voices and the
  // sounds, for the plug-in's set-up and for tests.
  Sound& current() { return *mPlaces[mPlaying[mNumPlaying - 1]].sound; }
  const Sound& current() const { return *mPlaces[mPlaying[mNumPlaying - 1]].sound; }
  // How many sounds play, the one that takes notes among them.
  int soundsPlaying() const { return mNumPlaying; }
  Quillvane::QVSynthProgram& record() { return current().record(); }
  const Quillvane::QVSynthProgram& record() const { return current().record(); }
  VoiceManager& voices() { return mVoices; }
  MIDIReceiver& midiReceiver() { return mMidiReceiver; }
  Quillvane::PitchEnvelope& pitchEnvelope() { return current().pitchEnvelope(); }
  const Quillvane::Tuning& tuning() const { return current().tuning(); }
  EffectChain& effects() { return current().effects(); }
  OutputStage& output() { return current().output(); }
  double* const* voiceBuffers() { return mBuffers.voices(); }
  double* bassLayerBuffer() { return mBuffers.bass(); }

 private:
  // A place for a sound, and how it fades out once it must make room.
  struct Place {
    std::unique_ptr<Sound> sound;
    // While it fades out, the frames to the fade's end, where it is heard
    // at no level; -1 while it does not.
    int fadeFramesLeft = -1;
    bool fadesOut() const { return fadeFramesLeft >= 0; }
  };

  // Every sound that plays, from the oldest to the one that takes notes.
  template <class F>
  void forEachSound(F f) {
    for (int k = 0; k < mNumPlaying; ++k) f(mPlaces[mPlaying[k]]);
  }
  // Whether any value of the set selects another step or moves a knob
  // further than its rounding.
  template <class Changes>
  bool changesAnything(const Changes& set) const;
  // The sound that takes notes is left to play on, and a sound with the
  // set takes notes from here.
  template <class Changes>
  void startSoundWith(const Changes& set);
  // A free place, ending the oldest sound left at once to make one where
  // none is.
  int takeFreePlace();
  // The oldest sound left that does not fade out yet starts to, so that
  // the next set finds a place.
  void fadeOutOldestLeft();
  // The k-th sound playing ends and its place is free.
  void free(int k);
  // Up to frames frames; returns those it rendered.
  int renderBlock(double** outputs, int frames);
  // A sound's frames into outputs, at its level; added to what is there
  // unless it is the first.
  void mixSound(Place& place, double** outputs, int frames, bool first);
  // Every sound left that is over, or faded out, ends.
  void freeEndedSounds();
  void startNote(int note, int velocity, int frameOffset);
  void endNote(int note, int velocity);
  // All sound off ends all sound at once, as a reset does.
  void onControlChange(int controller, double value);

  MIDIReceiver mMidiReceiver;
  // Written on the render thread, read on the editor's.
  LastNote mLastNote;
  VoiceManager mVoices;
  Place mPlaces[kMaxSounds];
  // The places of the sounds that play, in the order they began: the last
  // takes notes. Their outputs add up in that order, whatever the blocks.
  int mPlaying[kMaxSounds] = {0};
  int mNumPlaying = 1;
  int mEndFadeFrames = 1;
  OutputLimiter mLimiter;

  MixBuffers mBuffers;
};

template <class Changes>
bool SoundCore::changesAnything(const Changes& set) const {
  bool heard = false;
  set.forEach([&](int paramIdx, double value) {
    const auto p = static_cast<Quillvane::Synth::eVstParameters>(paramIdx);
    heard = heard || changeSize(p, current().record()[p], value) == ChangeSize::kHeard;
  });
  return heard;
}

template <class Changes>
void SoundCore::applyChanges(const Changes& changes) {
  if (changes.wholeSet()) {
    if (current().holdsSound() && changesAnything(changes)) {
      startSoundWith(changes);
    } else {
      current().applyChanges(changes);
    }
    return;
  }
  forEachSound([&](Place& place) { place.sound->applyChanges(changes); });
}

template <class Changes>
void SoundCore::startSoundWith(const Changes& set) {
  const int next = takeFreePlace();
  mPlaces[next].sound->startAs(current(), set);
  mPlaying[mNumPlaying++] = next;
  mVoices.strikeNotesFor(&current());
  if (mNumPlaying == kMaxSounds) fadeOutOldestLeft();
}
