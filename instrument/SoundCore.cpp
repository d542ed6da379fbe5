#include "instrument/SoundCore.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/Note.h"
#include "program/VstParameters.h"

using namespace Quillvane::Synth;

namespace {

void zero(double* buffer, int n) { std::memset(buffer, 0, sizeof(double) * static_cast<std::size_t>(n)); }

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

ParameterTargets SoundCore::soundTargets() {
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

SoundCore::SoundCore(Quillvane::WaveformProvider& waveforms)
    : mWaveformProvider(waveforms), mTargets(soundTargets()) {
  mSynthProgram.init();
  mSynthProgram.initPro();
  mVoiceManager.setMasterSynth(this);
  // The units hold what the record holds, which every change is judged from.
  for (int p = 0; p < kNumParameters; ++p) {
    routeParameter(mTargets, static_cast<eVstParameters>(p), mSynthProgram[static_cast<eVstParameters>(p)]);
  }
  mMidiReceiver.noteOn.connect(&mVoiceManager, &VoiceManager::onNoteOn);
  mMidiReceiver.noteOff.connect(&mVoiceManager, &VoiceManager::onNoteOff);
  mMidiReceiver.controlChange.connect(this, &SoundCore::onControlChange);
}

void SoundCore::setBlockSize(int frames) {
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

void SoundCore::freeBuffers() {
  mBufferFrames = 0;
  mBassLayerBuffer.reset();
  mBassLayerBuffer2.reset();
  for (int c = 0; c < 2; ++c) {
    mVoiceBufferStorage[c].reset();
    mVoiceBuffers[c] = nullptr;
  }
}

void SoundCore::reset(double sampleRate) {
  mOutputStage.setSampleRate(sampleRate);
  mVoiceManager.setSampleRate(sampleRate);
  mPitchEnvelope.setSampleRate(sampleRate);
  mEffects.setSampleRate(sampleRate);
  mPassage.setSampleRate(sampleRate);
  // Hosts reset on a stop, a seek or a panic: nothing goes on sounding.
  endAllSound();
}

void SoundCore::endAllSound() {
  // Every part lands on the settings before it lets go of what it holds,
  // so the next note meets them as a unit given them fresh would.
  mPassage.land();
  mMidiReceiver.releaseAllKeys();
  mVoiceManager.endAllVoices();
  mVoiceManager.takeChanges();
  mEffects.settle(EffectChain::Stages().set(), ~SoundParts{0});
  mOutputStage.settle(mSynthProgram);
  mOutputStage.restart();
  mEffects.restart();
  mWaveformProvider.restartNoise();
}

void SoundCore::keepValueOfTheSameStep(eVstParameters p, double value) {
  // A passage still heads for the step it set out to.
  if (mPassage.moves(p)) {
    mSynthProgram[p] = value;
  } else {
    routeParameter(mTargets, p, value);
  }
}

// The receiver has released every key; all sound off does not wait for the
// releases, nor for the effects' tails.
void SoundCore::onControlChange(int controller, double) {
  if (controller == IMidiMsg::kAllSoundOff) endAllSound();
}

void SoundCore::playPreview(const IMidiMsg& msg) {
  if (msg.StatusMsg() == IMidiMsg::kNoteOn) {
    mVoiceManager.onNoteOn(msg.NoteNumber(), msg.Velocity(), msg.mOffset);
  } else {
    mVoiceManager.onNoteOff(msg.NoteNumber(), msg.Velocity());
  }
}

void SoundCore::onNoteOn(double frequency, std::string noteName) {
  mLastNoteFrequency.store(frequency * mTuning.globalTranspose, std::memory_order_relaxed);
  mLastNoteNumber.store(noteNumberFromName(noteName), std::memory_order_relaxed);
}

void SoundCore::applyParameter(int paramIdx, double value, SoundParts sounding) {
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

SoundParts SoundCore::partsThatSound() const {
  const bool voicesSound = mVoiceManager.holdsSound();
  SoundParts parts = mEffects.partsThatSound(voicesSound);
  if (voicesSound) parts |= SoundPart::kVoices;
  if (parts != 0) parts |= SoundPart::kOutputStage;
  return parts;
}

bool SoundCore::isAnyVoicePlaying() const {
  for (int i = 0; i < VoiceManager::kNumVoices; ++i) {
    if (mVoiceManager.getNote(i).isPlaying()) return true;
  }
  return false;
}

void SoundCore::render(double** outputs, int frames) {
  if (mBufferFrames <= 0) {
    zero(outputs[0], frames);
    zero(outputs[1], frames);
    return;
  }
  int done = 0;
  do {
    mPassage.takeDueStep();
    int n = std::min(mBufferFrames, frames - done);
    // All sound off empties the effect units: a block ends at its frame, so
    // that it comes at the start of the next one, before the units run.
    n = std::min(n, mMidiReceiver.nextSoundOffFrame());
    // A passage's steps fall on frames of their own, whatever the blocks.
    if (mPassage.running()) n = std::min(n, mPassage.framesToStep());
    double* block[2] = {outputs[0] + done, outputs[1] + done};
    n = renderBlock(block, n);
    mPassage.passed(n);
    done += n;
  } while (done < frames);
}

int SoundCore::renderBlock(double** outputs, int frames) {
  zero(mVoiceBuffers[0], frames);
  zero(mVoiceBuffers[1], frames);
  zero(mBassLayerBuffer.get(), frames);
  zero(mBassLayerBuffer2.get(), frames);

  for (int i = 0; i < frames; ++i) {
    // A note that takes a voice whose note ended in the block ends it: the
    // ended note is then added in among the voices, in their order, as
    // wherever the host's blocks fall.
    if (i > 0 && mMidiReceiver.noteOnDue() && mVoiceManager.nextNoteTakesAnEndedVoice()) {
      frames = i;
      break;
    }
    mMidiReceiver.advance();
    mVoiceManager.nextSample();
  }
  mVoiceManager.process(mVoiceBuffers, mBassLayerBuffer.get(), frames);

  std::memcpy(outputs[0], mVoiceBuffers[0], sizeof(double) * static_cast<std::size_t>(frames));
  std::memcpy(outputs[1], mVoiceBuffers[1], sizeof(double) * static_cast<std::size_t>(frames));
  if (EffectChain::runs(EffectChain::kMainPath, mSynthProgram)) mEffects.run(EffectChain::kMainPath, outputs, frames);
  applyOutputStage(outputs, frames);
  limitAndMeter(outputs, frames);
  mMidiReceiver.flush(frames);
  return frames;
}

void SoundCore::applyOutputStage(double** outputs, int frames) {
  mOutputStage.saturate(mSynthProgram, outputs, frames);
  double* bass = mBassLayerBuffer.get();
  if (EffectChain::runs(EffectChain::kBassPath, mSynthProgram)) {
    std::memcpy(mBassLayerBuffer2.get(), bass, sizeof(double) * static_cast<std::size_t>(frames));
    double* bassPair[2] = {bass, mBassLayerBuffer2.get()};
    mEffects.run(EffectChain::kBassPath, bassPair, frames);
  }
  mOutputStage.mix(mSynthProgram, outputs, mVoiceBuffers, bass, frames);
}
