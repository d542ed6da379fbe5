/*
 * Sets up and drives a voice's life outside the per-sample work. It wires the voice to a master's
 * program, provider, pitch envelope and tuning, and matches its envelopes, LFOs, FM operators,
 * smoothers and filters to the sample rate. It also sizes the block buffers, and starts, releases
 * and stops notes. keyOn() first lets held settings go and lands the switches, then resets
 * counters, phases, buffers, LFOs and filters, so every note starts from the same state. A held
 * setting overrides the record's envelope value until it is released or the next key-on.
 */
#include "engine/Note.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/MasterSynth.h"
#include "engine/NoteSlots.h"
#include "engine/PitchEnvelope.h"
#include "engine/WaveformProvider.h"
#include "program/NormalisedSelector.h"

namespace Quillvane {

namespace {

// Ratios of the five FM operators to the carrier. updateCarrierFreq() sets operator j to carrier
// times entry j, so a 440 Hz carrier puts them at 110, 220, 440, 880 and 1760 Hz.
constexpr double kFmMultipliers[Note::kNumFmOperators] = {0.25, 0.5, 1.0, 2.0, 4.0};

}  // namespace

Note::Note() : mVolumeEnvelope("Volume Envelope"), mFilterEnvelope("Filter Envelope") { init(); }

Note::~Note() { freeBuffers(); }

void Note::init() {
  setSmootherPoles();
  mCarrierFrequency = 0.0;
  mMaster = nullptr;
  mProgram = nullptr;
  mProvider = nullptr;
  mPitchEnvelope = nullptr;
  mTuning = &kUntuned;
  computeTuneFactors();
  for (Modulator& lfo : mLfos) lfo.setMaxFrequency(ConstantsD::kMaxLFOFrequency);
  for (Modulator& lfo : mLfos) lfo.reset();
  mEnvelopeLevel = mVolumeEnvelope.getLevel();
  mVelocity = kMaxVelocity;
  mVolumeEnvelope.init();
  mFilterEnvelope.init();
  initSampleCounters();
  resetPhase();
}

void Note::setMasterSynth(MasterSynth* master) {
  mMaster = master;
  // Without a master the voice has no program, provider or pitch envelope, and it plays with the
  // untuned tuning.
  mProgram = master ? master->getSynthProgram() : nullptr;
  mProvider = master ? master->getWaveformProvider() : nullptr;
  mPitchEnvelope = master ? master->getPitchEnvelope() : nullptr;
  mTuning = master ? master->getTuning() : &kUntuned;
}

void Note::setSampleRate(double rate) {
  AudioProcessingUnit::setSampleRate(rate);
  mVolumeEnvelope.setSampleRate(rate);
  mFilterEnvelope.setSampleRate(rate);
  for (Modulator& lfo : mLfos) lfo.setSampleRate(rate);
  for (FmModulator& op : mFmOperators) op.setSampleRate(rate);
  mReferenceRatio = referenceRatio(rate);
  // One switch-fade step per sample. At 44.1 kHz this is 1 / (0.1 × 44100), about 0.000227, so a
  // fade spans 4410 samples.
  mSwitchFadeStep = 1.0 / (kSwitchFadeSeconds * rate);
  for (SwitchFade& switches : mSwitchFades) switches.setSampleRate(rate);
  setSmootherPoles();
  for (OscillatorFilter& filter : mFilters) filter.highPass.setSampleRate(rate);
  // Filter histories are cleared so that old history never meets coefficients made for the new
  // rate.
  clearFilters();
}

void Note::setSmootherPoles() {
  // Pole of a one-pole glide with a 0.02 s time constant. At 44.1 kHz it is exp(-1/882) ≈ 0.99887,
  // so a step is about 63% covered after 882 samples.
  const double filterPole = std::exp(-1.0 / (kFilterGlideSeconds * mSampleRate));
  for (int k = 0; k < kNumOscillators; ++k) {
    for (OnePoleSmoother* s : {&mVolumeSmoothers[k], &mPanSmoothers[k], &mSaturationSmoothers[k],
                               &mResonanceSmoothers[k]}) {
      // Volume, pan, saturation and resonance glide at the common pole. Cutoff and filter
      // modulation use the slower filter pole.
      s->setPole(defaultSmoothPole(mSampleRate));
    }
    mCutoffSmoothers[k].setPole(filterPole);
    mFilterModSmoothers[k].setPole(filterPole);
  }
}

void Note::setBlockSize(int n) {
  // A block no larger than the current buffers keeps them, so a size that shrinks and then grows
  // again reallocates only past the largest seen.
  if (mBufferLength >= n) return;
  mBufferLength = n;
  freeBuffers();
  allocateBuffers();
}

void Note::allocateBuffers() {
  const auto n = static_cast<std::size_t>(mBufferLength);
  for (auto& buffer : mOscBuffers) buffer.allocate(n);
  mBassBuffer.allocate(n);
  mClickBuffer.allocate(n);
  mVolumeLevels.allocate(n);
  mFilterLevels.allocate(n);
  mSwitchedOn.allocate(n);
}

void Note::freeBuffers() {
  for (auto& buffer : mOscBuffers) buffer.release();
  mBassBuffer.release();
  mClickBuffer.release();
  mVolumeLevels.release();
  mFilterLevels.release();
  mSwitchedOn.release();
}

void Note::resetBuffers() {
  // Before any block size is set there are no buffers to clear.
  if (mBufferLength <= 0) return;
  const auto n = static_cast<std::size_t>(mBufferLength);
  // Only the oscillator, bass and click buffers are zeroed here; the level and switch buffers are
  // left as they are.
  for (auto& buffer : mOscBuffers) std::fill_n(buffer.get(), n, 0.0);
  std::fill_n(mBassBuffer.get(), n, 0.0);
  std::fill_n(mClickBuffer.get(), n, 0.0);
}

void Note::initSampleCounters() {
  mFrameOffset = 0;
  mSampleCounter = 0;
  mBlockIndex = 0;
  mBlockFrames = 0;
}

void Note::resetPhase() {
  for (double& phase : mPhases) phase = 0.0;
  mBassPhase = 0.0;
}

void Note::OscillatorFilter::clear() {
  feedback = 0.0;
  // NaN never compares equal, so the next feedback computation rebuilds the feedback instead of
  // reusing a cached value.
  feedbackCutoff = feedbackResonance = std::numeric_limits<double>::quiet_NaN();
  for (double& s : stages) s = 0.0;
  highPass.clear();
}

bool Note::OscillatorFilter::isClear() const {
  return std::all_of(std::begin(stages), std::end(stages), [](double s) { return s == 0.0; }) && highPass.isClear();
}

void Note::clearFilters() {
  for (OscillatorFilter& filter : mFilters) filter.clear();
}

bool Note::holdsSound() const {
  // Once the volume envelope ends, an enabled click may still be inside its window. At 44.1 kHz
  // the window opens at frame 44 and lasts 8820 frames, so the voice stops holding sound from
  // counter 8864.
  if (mVolumeEnvelope.isPlaying()) return true;
  return isPlaying() && mProgram && slot(NoteSlots::kBassLayerClick) > 0.0 &&
         clickPosition(mSampleCounter) < kClickLengthFrames;
}

void Note::setNote(int note) {
  // A sounding voice keeps its note; the number changes only while the voice is silent.
  if (isPlaying()) return;
  mNoteNumber = note;
  tuneToNote();
}

void Note::tuneToNote() {
  // Kick transpose mode pins the note at 44 Hz whatever key is played. Otherwise the pitch is
  // equal-tempered one octave above A4 = 440 Hz: note 69 gives 880 Hz and note 57 gives 440 Hz.
  if (mProgram && transposesAsKick(slot(NoteSlots::kKickTransposeMode))) {
    mNoteFrequency = kKickBaseFrequency;
  } else {
    mNoteFrequency = std::pow(2.0, (mNoteNumber - 69) / 12.0) * 440.0 * 2.0;
  }
  updateCarrierFreq();
}

void Note::updateCarrierFreq() {
  // The tuning's global transpose scales the note frequency into the carrier that every FM
  // operator follows.
  mCarrierFrequency = mNoteFrequency * mTuning->globalTranspose;
  for (int j = 0; j < kNumFmOperators; ++j) {
    mFmOperators[j].setFrequencyHz(mCarrierFrequency * kFmMultipliers[j]);
  }
}

void Note::settleAtNextRun() {
  AudioProcessingUnit::settle();
  // Every oscillator is marked, so each one settles the first time it next sounds.
  for (bool& pending : mSettleAtNextRun) pending = true;
  mVolumeEnvelope.settleAtNextRun();
  mFilterEnvelope.settleAtNextRun();
}

void Note::holdSetting(Synth::eVstParameters p, double value) {
  mHeldSettings.set(p);
  mHeldValues[p] = value;
  // Envelope settings go into the envelopes at once. Other held values are read through setting()
  // as the voice runs.
  setEnvelopeSetting(p, value);
}

void Note::releaseSetting(Synth::eVstParameters p) {
  mHeldSettings.reset(p);
  // Without a program the envelope keeps the held value, although the bit is cleared.
  if (mProgram) setEnvelopeSetting(p, slot(NoteSlots::slotOf(p)));
}

void Note::setEnvelopeSetting(Synth::eVstParameters p, double value) {
  switch (p) {
    case Synth::EnvAttack: mVolumeEnvelope.setAttack(value); break;
    case Synth::EnvDecay: mVolumeEnvelope.setDecay(value); break;
    case Synth::EnvSustain: mVolumeEnvelope.setSustain(value); break;
    case Synth::EnvRelease: mVolumeEnvelope.setRelease(value); break;
    case Synth::EnvDuration: mVolumeEnvelope.setDuration(value); break;
    case Synth::FilterAttack: mFilterEnvelope.setAttack(value); break;
    case Synth::FilterDecay: mFilterEnvelope.setDecay(value); break;
    case Synth::FilterSustain: mFilterEnvelope.setSustain(value); break;
    case Synth::FilterRelease: mFilterEnvelope.setRelease(value); break;
    case Synth::FilterDuration: mFilterEnvelope.setDuration(value); break;
    default: break;
  }
}

void Note::releaseHeldSettings() {
  // The loop ends once no bit is left, so it scans only up to the last held parameter.
  for (int p = 0; p < Synth::kNumParameters && mHeldSettings.any(); ++p) {
    if (mHeldSettings.test(p)) releaseSetting(static_cast<Synth::eVstParameters>(p));
  }
}

void Note::keyOn(int velocity) {
  // Held settings are dropped first, so the new note's envelopes and switches take the record's
  // values.
  releaseHeldSettings();
  // A note starts with its switches as set.
  if (mProgram) landSwitches();
  // A change made while the previous note sounded settles here, once, before the envelopes
  // restart.
  if (mSettleAtNextNote) {
    settleAtNextRun();
    mSettleAtNextNote = false;
  }
  mVolumeEnvelope.KeyOn();
  mFilterEnvelope.KeyOn();
  // Counters, phases, buffers, LFOs and filters all restart, so each note begins alike whatever
  // the voice played before.
  initSampleCounters();
  resetPhase();
  resetBuffers();
  for (Modulator& lfo : mLfos) lfo.reset();
  clearFilters();
  mVelocity = static_cast<double>(velocity);
  // Velocity 127 gives full gain; velocity 64 gives about 0.504.
  mVelocityGain = mVelocity / kMaxVelocity;
}

void Note::keyOff() {
  mVolumeEnvelope.KeyOff();
  mFilterEnvelope.KeyOff();
}

void Note::stop() {
  mVolumeEnvelope.init();
  mFilterEnvelope.init();
  // Read after init(), so getVolume() reports the reset level at once.
  mEnvelopeLevel = mVolumeEnvelope.getLevel();
  for (FmModulator& op : mFmOperators) op.reset();
}

void Note::setOffset(int frame) {
  // Clamped into [0, mBufferLength - 1]. With no buffers yet the length is 0: the upper clamp
  // gives -1, and the lower clamp lifts it back to 0.
  if (frame >= mBufferLength) frame = mBufferLength - 1;
  if (frame < 0) frame = 0;
  mFrameOffset = frame;
}

void Note::setUnisonVoices(double x) { mUnisonVoices = static_cast<uint16_t>(unisonVoiceCount(x)); }

void Note::setUnisonDetune(double d) {
  mUnisonDetune = d;
  computeTuneFactors();
}

void Note::setModFrequency1(double f) {
  // Each rate drives one oscillator's pair of LFOs: the ring/filter LFO at 2k and the tune LFO at
  // 2k + 1. Here k is 0.
  mLfos[0].setFrequency(f);
  mLfos[1].setFrequency(f);
}

void Note::setModFrequency2(double f) {
  mLfos[2].setFrequency(f);
  mLfos[3].setFrequency(f);
}

void Note::setModFrequency3(double f) {
  mLfos[4].setFrequency(f);
  mLfos[5].setFrequency(f);
}

void Note::setFmAmount(int index, double amount) {
  // index is 1-based: 1 to 5 pick operators 0 to 4, and anything else is ignored.
  if (index < 1 || index > kNumFmOperators) return;
  mFmOperators[index - 1].setAmount(amount);
}

bool Note::getNoteString(int note, std::string& name) {
  static const char* const kNames[12] = {"C%d",  "C#%d", "D%d",  "D#%d", "E%d",  "F%d",
                                         "F#%d", "G%d",  "G#%d", "A%d",  "A#%d", "B%d"};
  // Only notes 0 to 127 are named; outside that range the name is left unchanged.
  if (note < 0 || note > 127) return false;
  char text[8];
  // The octave is note / 12 with no offset, so note 60 gives "C5" and note 0 gives "C0".
  std::snprintf(text, sizeof(text), kNames[note % 12], note / 12);
  name = text;
  return true;
}

}  // namespace Quillvane
