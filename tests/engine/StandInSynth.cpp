#include "tests/engine/StandInSynth.h"

#include <algorithm>

#include "instrument/ParameterRoutes.h"

namespace testsupport {

using namespace Quillvane::Synth;

StandInSynth::StandInSynth(double sampleRate, int blockSize)
    : mSampleRate(sampleRate), mBlockSize(blockSize) {
  mSynthProgram.init();
  mWaveformProvider.makeWaveforms();
  mVoiceManager.setMasterSynth(this);
  // Parameter indices 0 through FmAmount inclusive each get their table default.
  for (int p = 0; p <= FmAmount; ++p) {
    setParameter(static_cast<eVstParameters>(p), Quillvane::kParameterTable[p].defaultValue);
  }
  mVoiceManager.setSampleRate(sampleRate);
  mPitchEnvelope.setSampleRate(sampleRate);
  mVoiceManager.setBlockSize(blockSize);
  mMidiReceiver.noteOn.connect(&mVoiceManager, &VoiceManager::onNoteOn);
  mMidiReceiver.noteOff.connect(&mVoiceManager, &VoiceManager::onNoteOff);
  // Buffers hold exactly blockSize frames, so renderBlock must never be asked for more.
  for (auto& buffer : mVoiceBuffers) buffer.assign(static_cast<std::size_t>(blockSize), 0.0);
  mBassBuffer.assign(static_cast<std::size_t>(blockSize), 0.0);
}

void StandInSynth::onNoteOn(double frequency, std::string name) {
  notesShown.emplace_back(frequency, name);
}

void StandInSynth::setParameter(eVstParameters p, double v) {
  ParameterTargets targets;
  targets.record = &mSynthProgram;
  targets.tuning = &mTuning;
  targets.voices = &mVoices;
  targets.pitchEnvelope = &mPitchEnvelope;
  routeParameter(targets, p, v);
}

void StandInSynth::queueNoteOn(int note, int velocity, int offset) {
  IMidiMsg msg;
  msg.MakeNoteOnMsg(note, velocity, offset);
  mMidiReceiver.onMessageReceived(&msg);
}

void StandInSynth::queueNoteOff(int note, int offset) {
  IMidiMsg msg;
  msg.MakeNoteOffMsg(note, offset);
  mMidiReceiver.onMessageReceived(&msg);
}

void StandInSynth::renderBlock(int frames) {
  // The whole buffer is cleared, not just the first frames, so any frames past the count stay
  // zero.
  for (auto& buffer : mVoiceBuffers) std::fill(buffer.begin(), buffer.end(), 0.0);
  std::fill(mBassBuffer.begin(), mBassBuffer.end(), 0.0);
  for (int i = 0; i < frames; ++i) {
    mMidiReceiver.advance();
    mVoiceManager.nextSample();
  }
  double* outputs[2] = {mVoiceBuffers[0].data(), mVoiceBuffers[1].data()};
  mVoiceManager.process(this, outputs, mBassBuffer.data(), frames);
  mMidiReceiver.flush(frames);
}

void StandInSynth::render(int total, const std::vector<int>& blockSizes) {
  for (std::size_t b = 0; total > 0; ++b) {
    // Block sizes cycle by index: 1000 frames with {300, 7} render as 300, 7, 300, 7, 300, 7 and a
    // last 79.
    const int frames = std::min(total, blockSizes[b % blockSizes.size()]);
    renderBlock(frames);
    left.insert(left.end(), mVoiceBuffers[0].begin(), mVoiceBuffers[0].begin() + frames);
    right.insert(right.end(), mVoiceBuffers[1].begin(), mVoiceBuffers[1].begin() + frames);
    bass.insert(bass.end(), mBassBuffer.begin(), mBassBuffer.begin() + frames);
    total -= frames;
  }
}

}  // namespace testsupport
