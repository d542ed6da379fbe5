/*
 * Runs one sound: it owns the record, tuning, pitch envelope, effect chain and output stage, and
 * mTargets points at them for routing. Changes either go through routeParameter at once or, for
 * DC-moving knobs that reach a sounding part, through the Passage. Starting empty settles every
 * unit on the record and clears what it holds. mix renders voices, the main effect path, the
 * output stage and the limiter in that order.
 */
#include "instrument/Sound.h"

#include <cstring>

#include "engine/Note.h"
#include "instrument/OutputLimiter.h"
#include "program/VstParameters.h"

using namespace Quillvane::Synth;

namespace {

// Inverse of the voices' note names: "C%d" to "B%d" with the number divided
// by 12 as the octave; -1 for anything else.
int noteNumberFromName(const std::string& name) {
  static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  // kSemitones is indexed from 'A' and counts up from C. For "C#4", C gives 0, '#' makes it 1, and
  // 4 octaves add 48, giving 49.
  int note = kSemitones[name[0] - 'A'];
  std::size_t pos = 1;
  if (name[pos] == '#') {
    ++note;
    ++pos;
  }
  if (pos >= name.size()) return -1;
  int octave = 0;
  for (; pos < name.size(); ++pos) {
    // Stopping once the octave passes 10 bounds the digits; "G10" gives 127 and "G#10" gives 128,
    // which fails the range check.
    if (name[pos] < '0' || name[pos] > '9' || octave > 10) return -1;
    octave = octave * 10 + (name[pos] - '0');
  }
  note += 12 * octave;
  return note <= 127 ? note : -1;
}

}  // namespace

ParameterTargets Sound::soundTargets() {
  // The envelopes stay null: only the editor has copies of them. The pointers address this sound's
  // own members, which is one reason it cannot be copied.
  ParameterTargets t;
  t.record = &mSynthProgram;
  t.tuning = &mTuning;
  t.voices = &mVoices;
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

Sound::Sound(VoiceManager& voicePool, Quillvane::WaveformProvider& waveforms, LastNote& lastNote)
    : mVoicePool(voicePool),
      mVoices(voicePool, this),
      mWaveformProvider(waveforms),
      mLastNote(lastNote),
      mTargets(soundTargets()) {
  mSynthProgram.init();
  mSynthProgram.initPro();
  // Every unit now holds the record's values, the base from which later changes are measured.
  routeRecord();
}

void Sound::routeRecord() {
  for (int p = 0; p < kNumParameters; ++p) {
    routeParameter(mTargets, static_cast<eVstParameters>(p), mSynthProgram[static_cast<eVstParameters>(p)]);
  }
}

void Sound::setSampleRate(double sampleRate) {
  mOutputStage.setSampleRate(sampleRate);
  mPitchEnvelope.setSampleRate(sampleRate);
  mEffects.setSampleRate(sampleRate);
  mPassage.setSampleRate(sampleRate);
}

void Sound::endAllSound() {
  // Every part lands on the settings before it lets go of what it holds,
  // so the next note meets them as a unit given them fresh would.
  mPassage.land();
  // Landing first means startEmpty settles units on the passage's targets rather than on midway
  // values.
  startEmpty();
}

void Sound::end() {
  mPassage.land();
  mVoices.letGo();
  startEmpty();
}

void Sound::takeVoice(Quillvane::Note& voice) {
  VoiceGroup alone(mVoicePool, voice);
  ParameterTargets targets;
  // Only the voice parameters are routed, and only to this one voice; the other target pointers
  // stay null and are left out.
  targets.voices = &alone;
  for (int p = 0; p < kNumParameters; ++p) {
    const auto parameter = static_cast<eVstParameters>(p);
    if (parameterRoute(parameter).parts & SoundPart::kVoices) routeParameter(targets, parameter, mSynthProgram[parameter]);
  }
  voice.settleAtNextRun();
}

void Sound::startEmpty() {
  mVoices.takeChanges();
  // ~SoundParts{0} sets every part bit, so every stage settles.
  mEffects.settle(EffectChain::Stages().set(), ~SoundParts{0});
  mOutputStage.settle(mSynthProgram);
  mOutputStage.restart();
  mEffects.restart();
}

void Sound::keepValueOfTheSameStep(eVstParameters p, double value) {
  // A passage still heads for the step it set out to.
  if (mPassage.moves(p)) {
    // Only the record slot changes, so the passage's stepped value stays in the units until the
    // passage lands.
    mSynthProgram[p] = value;
  } else {
    routeParameter(mTargets, p, value);
  }
}

void Sound::onNoteOn(double frequency, std::string noteName) {
  // Relaxed stores suffice: the editor reads each field on its own.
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
  const bool voicesSound = mVoices.holdsSound();
  SoundParts parts = mEffects.partsThatSound(voicesSound);
  if (voicesSound) parts |= SoundPart::kVoices;
  // The output stage counts as sounding whenever anything before it does.
  if (parts != 0) parts |= SoundPart::kOutputStage;
  return parts;
}

void Sound::mix(MixBuffers& buffers, double** outputs, int frames) {
  buffers.zero(frames);
  mVoicePool.process(this, buffers.voices(), buffers.bass(), frames);
  // Outputs start as the dry voice mix; the effects and the output stage work on it in place.
  std::memcpy(outputs[0], buffers.voices()[0], sizeof(double) * static_cast<std::size_t>(frames));
  std::memcpy(outputs[1], buffers.voices()[1], sizeof(double) * static_cast<std::size_t>(frames));
  if (EffectChain::runs(EffectChain::kMainPath, mSynthProgram)) mEffects.run(EffectChain::kMainPath, outputs, frames);
  applyOutputStage(buffers, outputs, frames);
  OutputLimiter::limit(mSynthProgram, outputs, frames);
}

void Sound::applyOutputStage(MixBuffers& buffers, double** outputs, int frames) {
  mOutputStage.saturate(mSynthProgram, outputs, frames);
  double* bass = buffers.bass();
  if (EffectChain::runs(EffectChain::kBassPath, mSynthProgram)) {
    // The bass is mono; a copy in bass2 makes a stereo pair for the bass path's effects.
    std::memcpy(buffers.bass2(), bass, sizeof(double) * static_cast<std::size_t>(frames));
    double* bassPair[2] = {bass, buffers.bass2()};
    mEffects.run(EffectChain::kBassPath, bassPair, frames);
  }
  mOutputStage.mix(mSynthProgram, outputs, buffers.voices(), bass, frames);
}
