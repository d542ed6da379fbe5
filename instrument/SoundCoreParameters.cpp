// What a parameter's value does on the render thread: the record slot it
// is stored in, and the voices' and units' own copies.
#include "engine/Note.h"
#include "instrument/SoundCore.h"
#include "program/VstParameters.h"

using Quillvane::Note;
using namespace Quillvane::Synth;

namespace {

// The split rests on the enum's order: every parameter whose index is at most FmAmount's counts as
// a synth parameter and every later one as an effect parameter, so a synth parameter placed after
// FmAmount in the enum would reach applyFxParameter instead.
constexpr int kLastSynthParam = FmAmount;

}  // namespace

// Dispatches one value by its index; both paths store it in the record before they pass it on.
void SoundCore::applyParameter(int paramIdx, double v) {
  const eVstParameters p = static_cast<eVstParameters>(paramIdx);
  if (paramIdx <= kLastSynthParam) {
    applySynthParameter(p, v);
  } else {
    applyFxParameter(p, v);
  }
}

// The value goes into the record slot first, then to whichever live copy holds it: Note's statics,
// the voice manager or the pitch envelope.
void SoundCore::applySynthParameter(eVstParameters p, double v) {
  mSynthProgram[p] = v;
  VoiceManager& voices = mVoiceManager;
  switch (p) {
    // Tuning and pitch factors live in Note's static atomics, so every Note shares them rather
    // than each voice keeping its own; a relaxed store only makes sure a reader gets a whole
    // value, with no ordering against other writes.
    case OscFreq1: Note::sFineTune1.store(Note::fineTuneLaw(v), std::memory_order_relaxed); break;
    case OscFreq2: Note::sFineTune2.store(Note::fineTuneLaw(v), std::memory_order_relaxed); break;
    case OscFreq3: Note::sFineTune3.store(Note::fineTuneLaw(v), std::memory_order_relaxed); break;
    case OscPitch1: Note::sPitchFactor1.store(Note::octaveLaw(v), std::memory_order_relaxed); break;
    case OscPitch2: Note::sPitchFactor2.store(Note::octaveLaw(v), std::memory_order_relaxed); break;
    case OscPitch3: Note::sPitchFactor3.store(Note::octaveLaw(v), std::memory_order_relaxed); break;
    case OscModFrequency1: voices.setModFrequency1(v); break;
    case OscModFrequency2: voices.setModFrequency2(v); break;
    case OscModFrequency3: voices.setModFrequency3(v); break;
    case EnvAttack: voices.setAttack(v); break;
    case EnvDecay: voices.setDecay(v); break;
    case EnvSustain: voices.setSustain(v); break;
    case EnvRelease: voices.setRelease(v); break;
    case EnvDuration: voices.setDuration(v); break;
    case FilterAttack: voices.setFilterAttack(v); break;
    case FilterDecay: voices.setFilterDecay(v); break;
    case FilterSustain: voices.setFilterSustain(v); break;
    case FilterRelease: voices.setFilterRelease(v); break;
    case FilterDuration: voices.setFilterDuration(v); break;
    // The transpose factor is stored before updateCarrierFreq is called, so the voices are told to
    // update after the new factor is in place.
    case GlobalTranspose:
      Note::sGlobalTranspose.store(Note::octaveLaw(v), std::memory_order_relaxed);
      voices.updateCarrierFreq();
      break;
    // Only exactly 0.0 bypasses the envelope; any other value, such as 1.0 or 0.5, turns it on.
    // The on/off parameters of the effects follow the same rule.
    case PitchOnOff: mPitchEnvelope.setBypass(v == 0.0); break;
    case PitchAmount: mPitchEnvelope.setPitchAmount(v); break;
    case PitchDuration: mPitchEnvelope.setPitchDuration(v); break;
    case PitchPower: mPitchEnvelope.setPitchPower(v); break;
    case PitchDown: mPitchEnvelope.setPitchDown(v); break;
    case UnisonVoices: voices.setUnisonVoices(v); break;
    case UnisonDetune: voices.setUnisonDetune(v); break;
    // The amount reaches only the operator named by Note::kCarrierFmOperator.
    case FmAmount: voices.setFmAmount(Note::kCarrierFmOperator, v); break;
    default: break;  // read by the voices from the record
  }
}

// Several cases set a unit and its bass twin (dumpExpand and bassDumpExpand, filterUnit and
// bassFilterUnit) to the same value, so the two chains share those settings.
void SoundCore::applyFxParameter(eVstParameters p, double v) {
  mSynthProgram[p] = v;
  switch (p) {
    case BassAmount: mEffects.equalizer().setBassAmount(v); break;
    case MidAmount: mEffects.equalizer().setMidAmount(v); break;
    case HighAmount: mEffects.equalizer().setHighAmount(v); break;
    case DumpExpand:
      mEffects.dumpExpand().setDumpExpand(v);
      mEffects.bassDumpExpand().setDumpExpand(v);
      break;
    // One switch turns off the distortion and the bit crusher together; neither can be switched on
    // its own here.
    case DistortionOnOff:
      mEffects.distortion().setOff(v == 0.0);
      mEffects.bitCrusher().setOff(v == 0.0);
      break;
    case Distortion: mEffects.distortion().setAmount(v); break;
    case DistortionType: mEffects.distortion().setType(v); break;
    // Any nonzero value turns loudness on, for example 0.3 as well as 1.0.
    case DistortionLoudness: mEffects.distortion().setLoudness(v != 0.0); break;
    case DistortionInterpMode: mEffects.distortion().setInterpolation(v); break;
    case Quantization: mEffects.bitCrusher().setQuantization(v); break;
    // This SampleRate parameter sets the distortion's sample-rate conversion, not the rate the
    // engine renders at.
    case SampleRate: mEffects.distortion().setSampleRateConversion(v); break;
    case Gate: mEffects.distortion().setGate(v); break;
    case FilterOnOff:
      mEffects.filterUnit().setBypass(v == 0.0);
      mEffects.bassFilterUnit().setBypass(v == 0.0);
      break;
    case FilterInputDrive:
      mEffects.filterUnit().setInputDrive(v);
      mEffects.bassFilterUnit().setInputDrive(v);
      break;
    case FilterType:
      mEffects.filterUnit().setFilterMix(v);
      mEffects.bassFilterUnit().setFilterMix(v);
      break;
    case FilterCutoff:
      mEffects.filterUnit().setCutoff(v);
      mEffects.bassFilterUnit().setCutoff(v);
      break;
    case FilterResonance:
      mEffects.filterUnit().setRezo(v);
      mEffects.bassFilterUnit().setRezo(v);
      break;
    case FilterMode1:
      mEffects.filterUnit().setFilterMode1(v);
      mEffects.bassFilterUnit().setFilterMode1(v);
      break;
    case FilterMode2:
      mEffects.filterUnit().setFilterMode2(v);
      mEffects.bassFilterUnit().setFilterMode2(v);
      break;
    case FilterTransition:
      mEffects.filterUnit().setFilterTransition(v);
      mEffects.bassFilterUnit().setFilterTransition(v);
      break;
    // The ring modulator and the phaser share one switch, so both are bypassed or both are active.
    case ModulationOnOff:
      mEffects.ringModulator().setBypass(v == 0.0);
      mEffects.phaser().setBypass(v == 0.0);
      break;
    case RingModulationAmount: mEffects.ringModulator().setAmount(v); break;
    case RingModulationFrequency: mEffects.ringModulator().setFrequency(v); break;
    case RingModulationWaveForm: mEffects.ringModulator().setWaveform(v); break;
    case PhaserDepth: mEffects.phaser().setDepth(v); break;
    case PhaserFeedback: mEffects.phaser().setFeedback(v); break;
    case PhaserRate: mEffects.phaser().setRate(v); break;
    default: break;  // read by the output stage from the record
  }
}
