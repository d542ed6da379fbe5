#pragma once

#include <atomic>
#include <bitset>
#include <memory>
#include <string>

#include "engine/MIDIReceiver.h"
#include "engine/MasterSynth.h"
#include "engine/PitchEnvelope.h"
#include "engine/Tuning.h"
#include "engine/VoiceManager.h"
#include "engine/WaveformProvider.h"
#include "framework/IPlugStructs.h"
#include "instrument/EffectChain.h"
#include "instrument/OutputStage.h"
#include "instrument/Passage.h"
#include "instrument/ParameterRoutes.h"
#include "program/QVSynthProgram.h"

// The instrument's sound: the MIDI receiver, the voices, the live program
// record, the pitch envelope, the effect chain and the output stage, and the
// work buffers a block passes through. It knows nothing of the host or the
// editor; the plug-in hands it what they change.
//
// Threads. Construction and setBlockSize run on the thread that makes or
// resets the instrument, while nothing renders; setBlockSize may allocate.
// Everything else runs on the render thread, except the last note and the
// peaks, which the editor's thread reads through atomics.
class SoundCore : public Quillvane::MasterSynth {
 public:
  // The voices read the provider's tables; it must outlive the core.
  explicit SoundCore(Quillvane::WaveformProvider& waveforms);
  SoundCore(const SoundCore&) = delete;
  SoundCore& operator=(const SoundCore&) = delete;

  // ---- Set-up.
  // Work buffers, voices and units for blocks of up to frames frames; 0
  // frames leaves no room to render.
  void setBlockSize(int frames);
  int blockFrames() const { return mBufferFrames; }

  // ---- Render thread.
  // Prepares every part for the rate and ends all sound, as a host's reset asks.
  void reset(double sampleRate);
  // What the parameter hand-over took, one value or a whole set (a preset,
  // a state, a program) alike, each value exactly as the parameter holds
  // it. A switch or selector set to the step it stands at changes nothing
  // heard. What a change reaches is in place at once, its held sound let go
  // of, where nothing of it is heard, as each part decides from the
  // settings before; the parts that sound glide or fade to it.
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
  // Steps 7 to 11 of a block: saturation, the bass path, dry/wet, the bass
  // layer, volume and pan, on what the effect chain left in outputs.
  void applyOutputStage(double** outputs, int frames);
  void limitAndMeter(double** outputs, int frames) { mOutputStage.limitAndMeter(mSynthProgram, outputs, frames); }

  // ---- Any thread.
  // The last note a voice started: its frequency after the global
  // transpose, 0 before any, and its number, -1 before any.
  double lastNoteFrequency() const { return mLastNoteFrequency.load(std::memory_order_relaxed); }
  int lastNoteNumber() const { return mLastNoteNumber.load(std::memory_order_relaxed); }
  OutputStage& output() { return mOutputStage; }
  const OutputStage& output() const { return mOutputStage; }

  // ---- What the voices need, on the render thread.
  Quillvane::QVSynthProgram* getSynthProgram() override { return &mSynthProgram; }
  Quillvane::WaveformProvider* getWaveformProvider() override { return &mWaveformProvider; }
  Quillvane::PitchEnvelope* getPitchEnvelope() override { return &mPitchEnvelope; }
  const Quillvane::Tuning* getTuning() override { return &mTuning; }
  void onNoteOn(double frequency, std::string noteName) override;

  // ---- The parts, for the plug-in's set-up and for tests.
  Quillvane::QVSynthProgram& record() { return mSynthProgram; }
  const Quillvane::QVSynthProgram& record() const { return mSynthProgram; }
  VoiceManager& voices() { return mVoiceManager; }
  const VoiceManager& voices() const { return mVoiceManager; }
  MIDIReceiver& midiReceiver() { return mMidiReceiver; }
  Quillvane::PitchEnvelope& pitchEnvelope() { return mPitchEnvelope; }
  const Quillvane::Tuning& tuning() const { return mTuning; }
  EffectChain& effects() { return mEffects; }
  double* const* voiceBuffers() { return mVoiceBuffers; }
  double* bassLayerBuffer() { return mBassLayerBuffer.get(); }

 private:
  ParameterTargets soundTargets();
  // Stores the parameter's value in the record and passes it on to the
  // voices and units that keep their own copy; a knob that moves a DC
  // takes the passage there where a part it reaches is sounding: holds
  // sound or is fed it, before the changes.
  void applyParameter(int paramIdx, double value, SoundParts sounding);
  SoundParts partsThatSound() const;
  void keepValueOfTheSameStep(Quillvane::Synth::eVstParameters p, double value);
  // Up to frames frames; returns those it rendered.
  int renderBlock(double** outputs, int frames);
  // All sound off ends all sound at once, as a reset does.
  void onControlChange(int controller, double value);
  void freeBuffers();

  MIDIReceiver mMidiReceiver;
  VoiceManager mVoiceManager;
  Quillvane::QVSynthProgram mSynthProgram;
  Quillvane::WaveformProvider& mWaveformProvider;
  Quillvane::PitchEnvelope mPitchEnvelope;
  Quillvane::Tuning mTuning;
  EffectChain mEffects;
  OutputStage mOutputStage;
  // Every part a parameter's value reaches.
  const ParameterTargets mTargets;
  Passage mPassage{mTargets};

  // Work buffers of the block size last set.
  std::unique_ptr<double[]> mVoiceBufferStorage[2];
  double* mVoiceBuffers[2] = {nullptr, nullptr};
  std::unique_ptr<double[]> mBassLayerBuffer;
  std::unique_ptr<double[]> mBassLayerBuffer2;
  int mBufferFrames = 0;

  // Written on the render thread, read on the editor's.
  std::atomic<double> mLastNoteFrequency{0.0};
  std::atomic<int> mLastNoteNumber{-1};
};

template <class Changes>
void SoundCore::applyChanges(const Changes& changes) {
  using Quillvane::Synth::eVstParameters;
  // What a value changes is judged from the record, which holds what the
  // sound takes.
  std::bitset<Quillvane::Synth::kNumParameters> taken;
  SoundParts reaching = 0;
  changes.forEach([&](int paramIdx, double value) {
    const auto p = static_cast<eVstParameters>(paramIdx);
    if (changeSize(p, mSynthProgram[p], value) == ChangeSize::kNothing) {
      // A switch or selector's value of the step it stands at: kept, as
      // everything that reads it hears the step alone.
      if (parameterRoute(p).step) keepValueOfTheSameStep(p, value);
      return;
    }
    taken.set(p);
    reaching |= parameterRoute(p).parts;
  });
  if (taken.none()) return;
  // Each part decides from the settings before, which kept from the output
  // whatever they kept from it: that is let go of now and never heard.
  const bool voicesSound = mVoiceManager.holdsSound();
  if (reaching & SoundPart::kVoices) mVoiceManager.takeChanges();
  bool openPaths[EffectChain::kNumPaths];
  for (EffectChain::Path path : {EffectChain::kMainPath, EffectChain::kBassPath}) {
    openPaths[path] = EffectChain::runs(path, mSynthProgram) && mOutputStage.letsThrough(path, mSynthProgram);
  }
  const EffectChain::Stages notHeard = mEffects.emptyWhatIsNotHeard(openPaths, voicesSound);
  const bool outputSilent = !voicesSound && notHeard.all();
  const SoundParts sounding = partsThatSound();
  changes.forEach([&](int paramIdx, double value) {
    if (taken.test(static_cast<std::size_t>(paramIdx))) applyParameter(paramIdx, value, sounding);
  });
  mPassage.endChanges();
  // Where nothing is heard nothing can click: those take the values now.
  mEffects.settle(notHeard, reaching);
  if (outputSilent) mOutputStage.settle(mSynthProgram);
}
