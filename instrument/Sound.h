#pragma once

#include <atomic>
#include <bitset>
#include <string>

#include "engine/MasterSynth.h"
#include "engine/PitchEnvelope.h"
#include "engine/Tuning.h"
#include "engine/VoiceGroup.h"
#include "engine/VoiceManager.h"
#include "engine/WaveformProvider.h"
#include "instrument/EffectChain.h"
#include "instrument/MixBuffers.h"
#include "instrument/OutputStage.h"
#include "instrument/Passage.h"
#include "instrument/ParameterRoutes.h"
#include "program/QVSynthProgram.h"

// The last note a voice started, for the editor's thread: its frequency
// after the global transpose, 0 before any, and its number, -1 before any.
struct LastNote {
  std::atomic<double> frequency{0.0};
  std::atomic<int> number{-1};
};

// One sound of the instrument: the live program record, tuning and pitch
// envelope its voices play with, the effect chain and the output stage they
// sound through, and the voices of the pool that play for it. The sound
// core plays one that takes new notes, and beside it each sound a whole
// set left while it sounded, until that one is over.
//
// Threads. Construction and setBlockSize run on the thread that makes or
// resets the instrument, while nothing renders; setBlockSize may allocate.
// Everything else runs on the render thread.
class Sound : public Quillvane::MasterSynth {
 public:
  // The voices read the provider's tables; it must outlive the sound, as
  // must the pool and the last note, which each voice that starts sets.
  Sound(VoiceManager& voicePool, Quillvane::WaveformProvider& waveforms, LastNote& lastNote);
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // ---- Set-up.
  // The units for blocks of up to frames frames.
  void setBlockSize(int frames) { mEffects.setBlockSize(frames); }

  // ---- Render thread.
  // Prepares every part for the rate; what sounds goes on.
  void setSampleRate(double sampleRate);
  // Changes while this sound plays on, as the sound core's applyChanges
  // says: each part that sounds glides or fades to them.
  template <class Changes>
  void applyChanges(const Changes& changes);
  // This sound, silent and with no voices, takes `sound`'s settings with
  // the set's values over them and starts empty, as a sound chosen in
  // silence.
  template <class Changes>
  void startAs(const Sound& sound, const Changes& set);
  // Once the pool has ended its voices: empties every effect unit, so that
  // silence follows and a next note meets nothing of what came before.
  void endAllSound();
  // Ends all sound and lets go of the voices, which play for no sound
  // until a sound takes them for a note.
  void end();
  // Whether any part holds sound or is fed it.
  bool holdsSound() const { return partsThatSound() != 0; }
  // Whether nothing of it is heard or plays: no voice plays for it, and no
  // part holds sound. Ending it then changes nothing of what sounds or of
  // which voice a note takes.
  bool isOver() const { return !mVoices.isAnyPlaying() && !holdsSound(); }

  // The steps of a passage under way, on frames of their own.
  bool passing() const { return mPassage.running(); }
  int framesToStep() const { return mPassage.framesToStep(); }
  void takeDueStep() { mPassage.takeDueStep(); }
  void passed(int frames) { mPassage.passed(frames); }

  // A block: once the pool's voices have rendered its frames, the voices of
  // this sound into buffers (zero), then through the effect chain, the
  // output stage and its own limiter into outputs.
  void mix(MixBuffers& buffers, double** outputs, int frames);
  // Steps 7 to 11 of a block: saturation, the bass path, dry/wet, the bass
  // layer, volume and pan, on what the effect chain left in outputs.
  void applyOutputStage(MixBuffers& buffers, double** outputs, int frames);

  // ---- What the voices need, on the render thread.
  Quillvane::QVSynthProgram* getSynthProgram() override { return &mSynthProgram; }
  Quillvane::WaveformProvider* getWaveformProvider() override { return &mWaveformProvider; }
  Quillvane::PitchEnvelope* getPitchEnvelope() override { return &mPitchEnvelope; }
  const Quillvane::Tuning* getTuning() override { return &mTuning; }
  void takeVoice(Quillvane::Note& voice) override;
  void onNoteOn(double frequency, std::string noteName) override;

  // ---- The parts, for the sound core and for tests.
  Quillvane::QVSynthProgram& record() { return mSynthProgram; }
  const Quillvane::QVSynthProgram& record() const { return mSynthProgram; }
  VoiceGroup& voices() { return mVoices; }
  const VoiceGroup& voices() const { return mVoices; }
  Quillvane::PitchEnvelope& pitchEnvelope() { return mPitchEnvelope; }
  const Quillvane::Tuning& tuning() const { return mTuning; }
  EffectChain& effects() { return mEffects; }
  OutputStage& output() { return mOutputStage; }

 private:
  ParameterTargets soundTargets();
  // Stores the parameter's value in the record and passes it on to the
  // voices and units that keep their own copy; a knob that moves a DC
  // takes the passage there where a part it reaches is sounding: holds
  // sound or is fed it, before the changes.
  void applyParameter(int paramIdx, double value, SoundParts sounding);
  SoundParts partsThatSound() const;
  void keepValueOfTheSameStep(Quillvane::Synth::eVstParameters p, double value);
  // The units and the voices take the record's values, which every change
  // is judged from.
  void routeRecord();
  // Every part but the voices' notes takes the settings at once and lets go
  // of all it holds, as made.
  void startEmpty();

  VoiceManager& mVoicePool;
  VoiceGroup mVoices;
  Quillvane::QVSynthProgram mSynthProgram;
  Quillvane::WaveformProvider& mWaveformProvider;
  LastNote& mLastNote;
  Quillvane::PitchEnvelope mPitchEnvelope;
  Quillvane::Tuning mTuning;
  EffectChain mEffects;
  OutputStage mOutputStage;
  // Every part a parameter's value reaches.
  const ParameterTargets mTargets;
  Passage mPassage{mTargets};
};

template <class Changes>
void Sound::applyChanges(const Changes& changes) {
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
  const bool voicesSound = mVoices.holdsSound();
  if (reaching & SoundPart::kVoices) mVoices.takeChanges();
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

template <class Changes>
void Sound::startAs(const Sound& sound, const Changes& set) {
  mSynthProgram = sound.mSynthProgram;
  set.forEach([this](int paramIdx, double value) {
    mSynthProgram[static_cast<Quillvane::Synth::eVstParameters>(paramIdx)] = value;
  });
  routeRecord();
  startEmpty();
}
