#include "instrument/Sound.h"

#include <cstring>
#include <new>

#include "engine/Note.h"
#include "program/VstParameters.h"

using namespace Quillvane::Synth;

namespace {

void zeroFrames(double* buffer, int n) { std::memset(buffer, 0, sizeof(double) * static_cast<std::size_t>(n)); }

// Inverse of the voices' note names: "C%d" to "B%d" with the number divided
// by 12 as the octave; -1 for anything else.
int noteNumberFromName(const std::string& name) {
  static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int note = kSemitones[name[0] - 'A'];
  std::size_t pos = 1;
  if (name[pos] == '#') {
    ++note;
    ++pos;
  }
  if (pos >= name.size()) return -1;
  int octave = 0;
  for (; pos < name.size(); ++pos) {
    if (name[pos] < '0' || name[pos] > '9' || octave > 10) return -1;
    octave = octave * 10 + (name[pos] - '0');
  }
  note += 12 * octave;
  return note <= 127 ? note : -1;
}

}  // namespace

ParameterTargets Sound::soundTargets() {
  ParameterTargets t;
  t.record = &mSynthProgram;
  t.tuning = &mTuning;
  t.voices = &mVoiceManager;
  t.pitchEnvelope = &mPitchEnvelope;
  t.equalizer = &mEffects.equalizer();
  t.dumpExpands[0] = &mEffects.dumpExpand();
  t.dumpExpands[1] = &mEffects.bassDumpExpand();
  t.distortion = &mEffects.distortion();
  t.bitCrusher = &mEffects.bitCrusher();
  t.filterUnits[0] = &mEffects.filterUnit();
  t.filterUnits[1] = &mEffects.bassFilterUnit();
  t.ringModulator = &mEffects.ringModulator();
  t.phaser = &mEffects.phaser();
  return t;
}

Sound::Sound(Quillvane::WaveformProvider& waveforms, LastNote& lastNote)
    : mWaveformProvider(waveforms), mLastNote(lastNote), mTargets(soundTargets()) {
  mSynthProgram.init();
  mSynthProgram.initPro();
  mVoiceManager.setMasterSynth(this);
  routeRecord();
}

void Sound::routeRecord() {
  for (int p = 0; p < kNumParameters; ++p) {
    routeParameter(mTargets, static_cast<eVstParameters>(p), mSynthProgram[static_cast<eVstParameters>(p)]);
  }
}

void Sound::setBlockSize(int frames) {
  if (frames != mBufferFrames) {
    freeBuffers();
    if (frames > 0) {
      const std::size_t n = static_cast<std::size_t>(frames);
      for (auto& storage : mVoiceBufferStorage) storage.reset(new (std::nothrow) double[n]);
      mBassLayerBuffer.reset(new (std::nothrow) double[n]);
      mBassLayerBuffer2.reset(new (std::nothrow) double[n]);
      if (!mVoiceBufferStorage[0] || !mVoiceBufferStorage[1] || !mBassLayerBuffer || !mBassLayerBuffer2) {
        freeBuffers();
      } else {
        mVoiceBuffers[0] = mVoiceBufferStorage[0].get();
        mVoiceBuffers[1] = mVoiceBufferStorage[1].get();
        mBufferFrames = frames;
      }
    }
  }
  mVoiceManager.setBlockSize(frames);
  mEffects.setBlockSize(frames);
}

void Sound::freeBuffers() {
  mBufferFrames = 0;
  mBassLayerBuffer.reset();
  mBassLayerBuffer2.reset();
  for (int c = 0; c < 2; ++c) {
    mVoiceBufferStorage[c].reset();
    mVoiceBuffers[c] = nullptr;
  }
}

void Sound::setSampleRate(double sampleRate) {
  mOutputStage.setSampleRate(sampleRate);
  mVoiceManager.setSampleRate(sampleRate);
  mPitchEnvelope.setSampleRate(sampleRate);
  mEffects.setSampleRate(sampleRate);
  mPassage.setSampleRate(sampleRate);
}

void Sound::endAllSound() {
  // Every part lands on the settings before it lets go of what it holds,
  // so the next note meets them as a unit given them fresh would.
  mPassage.land();
  mVoiceManager.endAllVoices();
  startEmpty();
}

void Sound::startEmptyAs(const Sound& sound) {
  mSynthProgram = sound.mSynthProgram;
  mVoiceManager.drawNoiseAs(sound.mVoiceManager);
  routeRecord();
  startEmpty();
}

void Sound::startEmpty() {
  mVoiceManager.takeChanges();
  mEffects.settle(EffectChain::Stages().set(), ~SoundParts{0});
  mOutputStage.settle(mSynthProgram);
  mOutputStage.restart();
  mEffects.restart();
}

void Sound::keepValueOfTheSameStep(eVstParameters p, double value) {
  // A passage still heads for the step it set out to.
  if (mPassage.moves(p)) {
    mSynthProgram[p] = value;
  } else {
    routeParameter(mTargets, p, value);
  }
}

void Sound::onNoteOn(double frequency, std::string noteName) {
  mLastNote.frequency.store(frequency * mTuning.globalTranspose, std::memory_order_relaxed);
  mLastNote.number.store(noteNumberFromName(noteName), std::memory_order_relaxed);
}

void Sound::applyParameter(int paramIdx, double value, SoundParts sounding) {
  const auto p = static_cast<eVstParameters>(paramIdx);
  const ParameterRoute& route = parameterRoute(p);
  if (route.heard == ChangeHeard::kMovesDc && (route.parts & sounding) != 0) {
    // A value it has or heads for already starts no passage and draws none
    // out.
    if (value != mSynthProgram[p]) mPassage.move(p, value);
    return;
  }
  mPassage.set(p, value);
}

SoundParts Sound::partsThatSound() const {
  const bool voicesSound = mVoiceManager.holdsSound();
  SoundParts parts = mEffects.partsThatSound(voicesSound);
  if (voicesSound) parts |= SoundPart::kVoices;
  if (parts != 0) parts |= SoundPart::kOutputStage;
  return parts;
}

void Sound::zero(int frames) {
  zeroFrames(mVoiceBuffers[0], frames);
  zeroFrames(mVoiceBuffers[1], frames);
  zeroFrames(mBassLayerBuffer.get(), frames);
  zeroFrames(mBassLayerBuffer2.get(), frames);
}

void Sound::mix(double** outputs, int frames) {
  mVoiceManager.process(mVoiceBuffers, mBassLayerBuffer.get(), frames);
  std::memcpy(outputs[0], mVoiceBuffers[0], sizeof(double) * static_cast<std::size_t>(frames));
  std::memcpy(outputs[1], mVoiceBuffers[1], sizeof(double) * static_cast<std::size_t>(frames));
  if (EffectChain::runs(EffectChain::kMainPath, mSynthProgram)) mEffects.run(EffectChain::kMainPath, outputs, frames);
  applyOutputStage(outputs, frames);
}

void Sound::applyOutputStage(double** outputs, int frames) {
  mOutputStage.saturate(mSynthProgram, outputs, frames);
  double* bass = mBassLayerBuffer.get();
  if (EffectChain::runs(EffectChain::kBassPath, mSynthProgram)) {
    std::memcpy(mBassLayerBuffer2.get(), bass, sizeof(double) * static_cast<std::size_t>(frames));
    double* bassPair[2] = {bass, mBassLayerBuffer2.get()};
    mEffects.run(EffectChain::kBassPath, bassPair, frames);
  }
  mOutputStage.mix(mSynthProgram, outputs, mVoiceBuffers, bass, frames);
}
