#pragma once

#include <string>
#include <vector>

#include "engine/MIDIReceiver.h"
#include "engine/MasterSynth.h"
#include "engine/PitchEnvelope.h"
#include "engine/Tuning.h"
#include "engine/VoiceGroup.h"
#include "engine/VoiceManager.h"
#include "engine/WaveformProvider.h"
#include "program/QVSynthProgram.h"

namespace testsupport {

// The parts of the instrument that the voices see: live record, waveform
// provider, pitch envelope, note display, the dispatch of the voice
// parameters and the block loop (clear, per frame advance and nextSample,
// process, flush). Heavy: keep it on the heap.
class StandInSynth : public Quillvane::MasterSynth {
 public:
  explicit StandInSynth(double sampleRate = 44100.0, int blockSize = 512);

  Quillvane::QVSynthProgram* getSynthProgram() override { return &mSynthProgram; }
  Quillvane::WaveformProvider* getWaveformProvider() override { return &mWaveformProvider; }
  Quillvane::PitchEnvelope* getPitchEnvelope() override { return &mPitchEnvelope; }
  const Quillvane::Tuning* getTuning() override { return &mTuning; }
  // Every voice plays for the stand-in: none is ever handed over.
  void takeVoice(Quillvane::Note&) override {}
  void onNoteOn(double frequency, std::string name) override;

  // Routed as the instrument routes it, to the record, the tuning, the
  // voices and the pitch envelope.
  void setParameter(Quillvane::Synth::eVstParameters p, double value);

  void queueNoteOn(int note, int velocity, int offset);
  void queueNoteOff(int note, int offset);

  // One block of at most the block size into the stand-in's own buffers.
  void renderBlock(int frames);
  // total frames in blocks that cycle through blockSizes, appended to
  // left, right and bass.
  void render(int total, const std::vector<int>& blockSizes);

  double getSampleRate() const { return mSampleRate; }
  int getBlockSize() const { return mBlockSize; }

  MIDIReceiver mMidiReceiver;
  VoiceManager mVoiceManager;
  VoiceGroup mVoices{mVoiceManager, this};
  Quillvane::QVSynthProgram mSynthProgram;
  Quillvane::WaveformProvider mWaveformProvider;
  Quillvane::PitchEnvelope mPitchEnvelope;
  Quillvane::Tuning mTuning;

  std::vector<double> left, right, bass;
  std::vector<std::pair<double, std::string>> notesShown;

 private:
  double mSampleRate;
  int mBlockSize;
  std::vector<double> mVoiceBuffers[2];
  std::vector<double> mBassBuffer;
};

}  // namespace testsupport
