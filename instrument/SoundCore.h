#pragma once

#include <bitset>
#include <memory>

#include "engine/MIDIReceiver.h"
#include "engine/WaveformProvider.h"
#include "framework/IPlugStructs.h"
#include "instrument/OutputLimiter.h"
#include "instrument/ParameterRoutes.h"
#include "instrument/Sound.h"
#include "program/VstParameters.h"

// The instrument's sound: the MIDI receiver, the sound that plays (and,
// while a whole set of settings fades in, the one it leaves and the notes
// struck meanwhile alone), the limiter and meters after them, and the last
// note. It knows nothing of the host or the editor; the plug-in hands it
// what they change.
//
// Threads. Construction and setBlockSize run on the thread that makes or
// resets the instrument, while nothing renders; setBlockSize may allocate.
// Everything else runs on the render thread, except the last note and the
// peaks, which the editor's thread reads through atomics.
class SoundCore {
 public:
  // As long as dump/expand's high-pass takes to follow a DC, so that a
  // change of the DC under a whole set comes through as no thump. The
  // sound after also plays that long unheard before it fades in, so that
  // its effects, which start empty, meet its notes as they would have.
  static constexpr double kSetFadeSeconds = 0.1;

  // The voices read the provider's tables; it must outlive the core.
  explicit SoundCore(Quillvane::WaveformProvider& waveforms);
  SoundCore(const SoundCore&) = delete;
  SoundCore& operator=(const SoundCore&) = delete;

  // ---- Set-up.
  // Work buffers, voices and units for blocks of up to frames frames; 0
  // frames leaves no room to render.
  void setBlockSize(int frames);
  int blockFrames() const { return live().blockFrames(); }

  // ---- Render thread.
  // Prepares every part for the rate and ends all sound, as a host's reset asks.
  void reset(double sampleRate);
  // What the parameter hand-over took, one value or a whole set (a preset,
  // a state, a program), each value exactly as the parameter holds it. A
  // switch or selector set to the step it stands at changes nothing heard.
  // What a change reaches is in place at once, its held sound let go of,
  // where nothing of it is heard, as each part decides from the settings
  // before; the parts that sound glide or fade to it. A whole set heard
  // while anything sounds is another sound, its effects starting empty:
  // the sound before goes on with the settings before while the sound
  // after replays its notes unheard to where they would stand had they
  // been struck with the set, then plays on unheard for kSetFadeSeconds;
  // then, over kSetFadeSeconds, the sound before fades out and the sound
  // after fades in, each after its effects. Notes struck meanwhile are the
  // sound after's own: a third sound with the set plays them alone, heard
  // beside the sound before and fading out with it. A glide of every knob
  // at once could pass through settings louder than both sounds; a fade
  // between them cannot, and after the effects it sweeps no distortion's
  // curve. A whole set that comes meanwhile waits for that fade to end.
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
  bool isAnyVoicePlaying() const;
  // Steps 7 to 11 of a block of the sound that plays.
  void applyOutputStage(double** outputs, int frames) { live().applyOutputStage(outputs, frames); }
  void limitAndMeter(double** outputs, int frames) { mLimiter.limitAndMeter(live().record(), outputs, frames); }

  // ---- Any thread.
  // The last note a voice started: its frequency after the global
  // transpose, 0 before any, and its number, -1 before any.
  double lastNoteFrequency() const { return mLastNote.frequency.load(std::memory_order_relaxed); }
  int lastNoteNumber() const { return mLastNote.number.load(std::memory_order_relaxed); }
  OutputLimiter& limiter() { return mLimiter; }
  const OutputLimiter& limiter() const { return mLimiter; }

  // ---- The sound that plays and its parts, for the plug-in's set-up and for tests.
  Sound& live() { return mSounds[mLive]; }
  const Sound& live() const { return mSounds[mLive]; }
  Quillvane::QVSynthProgram& record() { return live().record(); }
  const Quillvane::QVSynthProgram& record() const { return live().record(); }
  VoiceManager& voices() { return live().voices(); }
  MIDIReceiver& midiReceiver() { return mMidiReceiver; }
  Quillvane::PitchEnvelope& pitchEnvelope() { return live().pitchEnvelope(); }
  const Quillvane::Tuning& tuning() const { return live().tuning(); }
  EffectChain& effects() { return live().effects(); }
  OutputStage& output() { return live().output(); }
  double* const* voiceBuffers() { return live().voiceBuffers(); }
  double* bassLayerBuffer() { return live().bassLayerBuffer(); }

 private:
  // The values of whole sets that wait for a fade to end.
  class WaitingSet {
   public:
    template <class Changes>
    void gather(const Changes& set) {
      set.forEach([this](int p, double value) {
        mValues[p] = value;
        mWaiting.set(static_cast<std::size_t>(p));
      });
    }
    // A value changed since is newer than the set's.
    template <class Changes>
    void drop(const Changes& changes) {
      changes.forEach([this](int p, double) { mWaiting.reset(static_cast<std::size_t>(p)); });
    }
    bool empty() const { return mWaiting.none(); }
    void clear() { mWaiting.reset(); }
    bool wholeSet() const { return true; }
    template <class Apply>
    void forEach(Apply apply) const {
      for (int p = 0; p < Quillvane::Synth::kNumParameters; ++p) {
        if (mWaiting.test(static_cast<std::size_t>(p))) apply(p, mValues[p]);
      }
    }

   private:
    double mValues[Quillvane::Synth::kNumParameters] = {};
    std::bitset<Quillvane::Synth::kNumParameters> mWaiting;
  };

  Sound& leaving() { return mSounds[1 - mLive]; }
  Sound& newNotes() { return mSounds[kNewNotes]; }
  bool fading() const { return mFading; }
  // Whether any value of the set selects another step or moves a knob
  // further than its rounding.
  template <class Changes>
  bool changesAnything(const Changes& set) const;
  template <class Changes>
  void fadeTo(const Changes& set);
  void endFade();
  // Frames to the next edge of a fade: where the replays end, where the
  // fade starts and where it ends.
  int64_t framesToFadeEdge() const;
  // The whole set that waited, once no fade runs.
  void landWaitingSet();
  // Up to frames frames; returns those it rendered. While a fade waits
  // (fadeRuns false) the sound after has no share yet.
  int renderBlock(double** outputs, int frames, bool fadeRuns);
  // The three sounds of a fade into outputs, which hold the sound after's
  // frames.
  void mixFade(double** outputs, int frames, bool fadeRuns);
  // Whether the next note would take a voice whose note ended in the block.
  bool nextNoteTakesAnEndedVoice();
  void startNote(int note, int velocity, int frameOffset);
  void endNote(int note, int velocity);
  // All sound off ends all sound at once, as a reset does.
  void onControlChange(int controller, double value);
  void freeBuffers();

  MIDIReceiver mMidiReceiver;
  // Written on the render thread, read on the editor's.
  LastNote mLastNote;
  // The sound that plays and the one it leaves, 0 and 1 by turns; while a
  // fade runs, the sound after with only the notes struck since the set
  // came.
  static constexpr int kNewNotes = 2;
  Sound mSounds[3];
  int mLive = 0;
  OutputLimiter mLimiter;

  // The fade from the sound left, in frames, counted whole so that a
  // share falls on the same frame whatever the blocks: the sound after
  // has a share of frames done over frames of the fade.
  bool mFading = false;
  // Frames the fade waits for the sound after to catch up with its notes
  // and then to play them unheard for as long as the fade.
  int64_t mFadeWaits = 0;
  int mFadeFrames = 1;
  int mFadeFramesDone = 0;
  WaitingSet mWaitingSet;
  // The outputs of the sound left and of the new notes alone.
  std::unique_ptr<double[]> mLeftOutput[2];
  std::unique_ptr<double[]> mNewNotesOutput[2];
  int mBufferFrames = 0;
};

template <class Changes>
bool SoundCore::changesAnything(const Changes& set) const {
  bool heard = false;
  set.forEach([&](int paramIdx, double value) {
    const auto p = static_cast<Quillvane::Synth::eVstParameters>(paramIdx);
    heard = heard || changeSize(p, live().record()[p], value) == ChangeSize::kHeard;
  });
  return heard;
}

template <class Changes>
void SoundCore::applyChanges(const Changes& changes) {
  if (fading()) {
    if (changes.wholeSet()) {
      mWaitingSet.gather(changes);
      return;
    }
    mWaitingSet.drop(changes);
    newNotes().applyChanges(changes);
  } else if (changes.wholeSet() && live().holdsSound() && changesAnything(changes)) {
    fadeTo(changes);
    return;
  }
  live().applyChanges(changes);
}

template <class Changes>
void SoundCore::fadeTo(const Changes& set) {
  Sound& from = live();
  mLive = 1 - mLive;
  live().startFrom(from, set);
  newNotes().startEmptyAs(live());
  mFading = true;
  mFadeWaits = live().framesToCatchUp() + mFadeFrames;
  if (mFadeWaits == mFadeFrames) live().endReplays();
  mFadeFramesDone = 0;
}
