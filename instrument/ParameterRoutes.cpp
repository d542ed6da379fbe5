#include "instrument/ParameterRoutes.h"

#include <atomic>

#include "effects/3BandEq.h"
#include "effects/BitCrasher.h"
#include "effects/Distortion.h"
#include "effects/DumpExpand.h"
#include "effects/FilterUnit.h"
#include "effects/Phaser.h"
#include "effects/RingModulator.h"
#include "engine/ADSR.h"
#include "engine/Note.h"
#include "engine/PitchEnvelope.h"
#include "engine/VoiceManager.h"
#include "program/QVSynthProgram.h"

using namespace Quillvane::Synth;
using Quillvane::ADSR;
using Quillvane::BitCrasher;
using Quillvane::Equalizer;
using Quillvane::FilterUnit;
using Quillvane::Note;
using Quillvane::Phaser;
using Quillvane::PitchEnvelope;
using Quillvane::RingModulator;

namespace {

using Targets = ParameterTargets;
constexpr ChangeHeard kGlides = ChangeHeard::kGlides;
constexpr ChangeHeard kAtOnce = ChangeHeard::kAtOnce;

// The setter on the unit, where there is one.
template <class Unit, class Owner, class Arg, class Value>
void on(Unit* unit, void (Owner::*setter)(Arg), Value value) {
  if (unit) (unit->*setter)(value);
}
// The main unit first, its bass-layer twin second.
template <class Unit, class Owner, class Arg, class Value>
void onBoth(Unit* const (&units)[2], void (Owner::*setter)(Arg), Value value) {
  for (Unit* unit : units) on(unit, setter, value);
}

void retune(const Targets& t, std::atomic<double>& factor, double value) {
  if (t.retunesNotes) factor.store(value, std::memory_order_relaxed);
}

// On/off switches take off as exactly 0.
bool off(double v) { return v == 0.0; }

constexpr ParameterRoute kRoutes[kNumParameters] = {
    {Osc1OnOff, kAtOnce, nullptr},
    {OscWaveform1, kAtOnce, nullptr},
    {OscFreq1, kGlides, [](const Targets& t, double v) { retune(t, Note::sFineTune1, Note::fineTuneLaw(v)); }},
    {OscVolume1, kGlides, nullptr},
    {OscSat1, kGlides, nullptr},
    {OscPan1, kGlides, nullptr},
    {OscPitch1, kGlides, [](const Targets& t, double v) { retune(t, Note::sPitchFactor1, Note::octaveLaw(v)); }},
    {OscFilterType1, kGlides, nullptr},
    {OscFilterCutoff1, kGlides, nullptr},
    {OscFilterResonance1, kGlides, nullptr},
    {OscInvertWaveform1, kAtOnce, nullptr},
    {OscModFrequency1, kGlides, [](const Targets& t, double v) { on(t.voices, &VoiceManager::setModFrequency1, v); }},
    {OscRingModAmount1, kGlides, nullptr},
    {OscFreqModAmount1, kGlides, nullptr},
    {OscFiltModAmount1, kGlides, nullptr},
    {Osc2OnOff, kAtOnce, nullptr},
    {OscWaveform2, kAtOnce, nullptr},
    {OscFreq2, kGlides, [](const Targets& t, double v) { retune(t, Note::sFineTune2, Note::fineTuneLaw(v)); }},
    {OscVolume2, kGlides, nullptr},
    {OscSat2, kGlides, nullptr},
    {OscPan2, kGlides, nullptr},
    {OscPitch2, kGlides, [](const Targets& t, double v) { retune(t, Note::sPitchFactor2, Note::octaveLaw(v)); }},
    {OscFilterType2, kGlides, nullptr},
    {OscFilterCutoff2, kGlides, nullptr},
    {OscFilterResonance2, kGlides, nullptr},
    {OscInvertWaveform2, kAtOnce, nullptr},
    {OscModFrequency2, kGlides, [](const Targets& t, double v) { on(t.voices, &VoiceManager::setModFrequency2, v); }},
    {OscRingModAmount2, kGlides, nullptr},
    {OscFreqModAmount2, kGlides, nullptr},
    {OscFiltModAmount2, kGlides, nullptr},
    {Osc3OnOff, kAtOnce, nullptr},
    {OscWaveform3, kAtOnce, nullptr},
    {OscFreq3, kGlides, [](const Targets& t, double v) { retune(t, Note::sFineTune3, Note::fineTuneLaw(v)); }},
    {OscVolume3, kGlides, nullptr},
    {OscSat3, kGlides, nullptr},
    {OscPan3, kGlides, nullptr},
    {OscPitch3, kGlides, [](const Targets& t, double v) { retune(t, Note::sPitchFactor3, Note::octaveLaw(v)); }},
    {OscFilterType3, kGlides, nullptr},
    {OscFilterCutoff3, kGlides, nullptr},
    {OscFilterResonance3, kGlides, nullptr},
    {OscInvertWaveform3, kAtOnce, nullptr},
    {OscModFrequency3, kGlides, [](const Targets& t, double v) { on(t.voices, &VoiceManager::setModFrequency3, v); }},
    {OscRingModAmount3, kGlides, nullptr},
    {OscFreqModAmount3, kGlides, nullptr},
    {OscFiltModAmount3, kGlides, nullptr},
    {EnvAttack, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setAttack, v);
       on(t.volumeEnvelope, &ADSR::setAttack, v);
     }},
    {EnvDecay, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setDecay, v);
       on(t.volumeEnvelope, &ADSR::setDecay, v);
     }},
    {EnvSustain, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setSustain, v);
       on(t.volumeEnvelope, &ADSR::setSustain, v);
     }},
    {EnvRelease, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setRelease, v);
       on(t.volumeEnvelope, &ADSR::setRelease, v);
     }},
    {EnvDuration, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setDuration, v);
       on(t.volumeEnvelope, &ADSR::setDuration, v);
     }},
    {FilterAttack, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setFilterAttack, v);
       on(t.filterEnvelope, &ADSR::setAttack, v);
     }},
    {FilterDecay, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setFilterDecay, v);
       on(t.filterEnvelope, &ADSR::setDecay, v);
     }},
    {FilterSustain, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setFilterSustain, v);
       on(t.filterEnvelope, &ADSR::setSustain, v);
     }},
    {FilterRelease, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setFilterRelease, v);
       on(t.filterEnvelope, &ADSR::setRelease, v);
     }},
    {FilterDuration, kGlides,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceManager::setFilterDuration, v);
       on(t.filterEnvelope, &ADSR::setDuration, v);
     }},
    {Osc1InvertFilEnv, kAtOnce, nullptr},
    {Osc2InvertFilEnv, kAtOnce, nullptr},
    {Osc3InvertFilEnv, kAtOnce, nullptr},
    {BassLayerAmount, kGlides, nullptr},
    {BassLayerSolo, kAtOnce, nullptr},
    {BassLayerToFilter, kAtOnce, nullptr},
    {BassLayerClick, kGlides, nullptr},
    {GlobalTranspose, kGlides,
     [](const Targets& t, double v) {
       retune(t, Note::sGlobalTranspose, Note::octaveLaw(v));
       if (t.voices) t.voices->updateCarrierFreq();
     }},
    {KickTransposeMode, kAtOnce, nullptr},
    {PitchOnOff, kAtOnce, [](const Targets& t, double v) { on(t.pitchEnvelope, &PitchEnvelope::setBypass, off(v)); }},
    {PitchAmount, kGlides, [](const Targets& t, double v) { on(t.pitchEnvelope, &PitchEnvelope::setPitchAmount, v); }},
    {PitchDuration, kGlides,
     [](const Targets& t, double v) { on(t.pitchEnvelope, &PitchEnvelope::setPitchDuration, v); }},
    {PitchPower, kGlides, [](const Targets& t, double v) { on(t.pitchEnvelope, &PitchEnvelope::setPitchPower, v); }},
    {PitchDown, kGlides, [](const Targets& t, double v) { on(t.pitchEnvelope, &PitchEnvelope::setPitchDown, v); }},
    {UnisonVoices, kAtOnce, [](const Targets& t, double v) { on(t.voices, &VoiceManager::setUnisonVoices, v); }},
    {UnisonDetune, kGlides, [](const Targets& t, double v) { on(t.voices, &VoiceManager::setUnisonDetune, v); }},
    // Operator 3 of 1 to 5, the one at 1.0 times the carrier.
    {FmAmount, kGlides,
     [](const Targets& t, double v) {
       if (t.voices) t.voices->setFmAmount(Note::kCarrierFmOperator, v);
     }},
    {BassAmount, kGlides, [](const Targets& t, double v) { on(t.equalizer, &Equalizer::setBassAmount, v); }},
    {MidAmount, kGlides, [](const Targets& t, double v) { on(t.equalizer, &Equalizer::setMidAmount, v); }},
    {HighAmount, kGlides, [](const Targets& t, double v) { on(t.equalizer, &Equalizer::setHighAmount, v); }},
    {DumpExpand, kGlides, [](const Targets& t, double v) { onBoth(t.dumpExpands, &Quillvane::DumpExpand::setDumpExpand, v); }},
    // Plain flags, no fade: the distortion's stages and the bit crusher
    // switch together.
    {DistortionOnOff, kAtOnce,
     [](const Targets& t, double v) {
       on(t.distortion, &Quillvane::Distortion::setOff, off(v));
       on(t.bitCrusher, &BitCrasher::setOff, off(v));
     }},
    {Distortion, kGlides, [](const Targets& t, double v) { on(t.distortion, &Quillvane::Distortion::setAmount, v); }},
    {DistortionType, kAtOnce, [](const Targets& t, double v) { on(t.distortion, &Quillvane::Distortion::setType, v); }},
    {DistortionLoudness, kAtOnce,
     [](const Targets& t, double v) { on(t.distortion, &Quillvane::Distortion::setLoudness, v != 0.0); }},
    {DistortionInterpMode, kAtOnce,
     [](const Targets& t, double v) { on(t.distortion, &Quillvane::Distortion::setInterpolation, v); }},
    {Quantization, kGlides, [](const Targets& t, double v) { on(t.bitCrusher, &BitCrasher::setQuantization, v); }},
    {SampleRate, kGlides,
     [](const Targets& t, double v) { on(t.distortion, &Quillvane::Distortion::setSampleRateConversion, v); }},
    {Gate, kGlides, [](const Targets& t, double v) { on(t.distortion, &Quillvane::Distortion::setGate, v); }},
    {FilterOnOff, kAtOnce, [](const Targets& t, double v) { onBoth(t.filterUnits, &FilterUnit::setBypass, off(v)); }},
    {FilterInputDrive, kGlides, [](const Targets& t, double v) { onBoth(t.filterUnits, &FilterUnit::setInputDrive, v); }},
    {FilterType, kGlides, [](const Targets& t, double v) { onBoth(t.filterUnits, &FilterUnit::setFilterMix, v); }},
    {FilterCutoff, kGlides, [](const Targets& t, double v) { onBoth(t.filterUnits, &FilterUnit::setCutoff, v); }},
    {FilterResonance, kGlides, [](const Targets& t, double v) { onBoth(t.filterUnits, &FilterUnit::setRezo, v); }},
    {FilterMode1, kGlides, [](const Targets& t, double v) { onBoth(t.filterUnits, &FilterUnit::setFilterMode1, v); }},
    {FilterMode2, kGlides, [](const Targets& t, double v) { onBoth(t.filterUnits, &FilterUnit::setFilterMode2, v); }},
    {FilterTransition, kGlides,
     [](const Targets& t, double v) { onBoth(t.filterUnits, &FilterUnit::setFilterTransition, v); }},
    {ModulationOnOff, kAtOnce,
     [](const Targets& t, double v) {
       on(t.ringModulator, &RingModulator::setBypass, off(v));
       on(t.phaser, &Phaser::setBypass, off(v));
     }},
    {RingModulationAmount, kGlides,
     [](const Targets& t, double v) { on(t.ringModulator, &RingModulator::setAmount, v); }},
    {RingModulationFrequency, kGlides,
     [](const Targets& t, double v) { on(t.ringModulator, &RingModulator::setFrequency, v); }},
    {RingModulationWaveForm, kAtOnce,
     [](const Targets& t, double v) { on(t.ringModulator, &RingModulator::setWaveform, v); }},
    {PhaserDepth, kGlides, [](const Targets& t, double v) { on(t.phaser, &Phaser::setDepth, v); }},
    {PhaserFeedback, kGlides, [](const Targets& t, double v) { on(t.phaser, &Phaser::setFeedback, v); }},
    {PhaserRate, kGlides, [](const Targets& t, double v) { on(t.phaser, &Phaser::setRate, v); }},
    // The output stage reads these from the record.
    {BypassFX, kAtOnce, nullptr},
    {LimitOutput, kAtOnce, nullptr},
    {Pan, kGlides, nullptr},
    {Saturation, kGlides, nullptr},
    {DryWet, kGlides, nullptr},
    {Volume, kGlides, nullptr},
};

constexpr bool inParameterOrder() {
  for (int i = 0; i < kNumParameters; ++i) {
    if (kRoutes[i].parameter != i) return false;
  }
  return true;
}
static_assert(inParameterOrder(), "one route per parameter, in parameter order");

}  // namespace

const ParameterRoute& parameterRoute(eVstParameters p) { return kRoutes[p]; }

void routeParameter(const ParameterTargets& targets, eVstParameters p, double value) {
  if (targets.record) (*targets.record)[p] = value;
  if (kRoutes[p].toUnits) kRoutes[p].toUnits(targets, value);
}
