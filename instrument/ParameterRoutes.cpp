/*
 * Gives each synth parameter a route: how a change is heard, which parts of a sound it touches, an
 * optional function that pushes the value into live units, and an optional step that reduces a
 * switch or selector to the whole number its unit acts on. kRoutes holds one row per parameter,
 * checked at compile time to sit in parameter order, so a parameter indexes its row directly.
 * routeParameter writes the value into the record when there is one, then into whatever units the
 * targets hold. changeSize sorts a change into none, rounding or heard, by step where there is one
 * and by relative size otherwise.
 */
#include "instrument/ParameterRoutes.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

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
#include "engine/Tuning.h"
#include "engine/VoiceGroup.h"
#include "engine/WaveformProvider.h"
#include "instrument/EffectChain.h"
#include "instrument/OutputLimiter.h"
#include "instrument/OutputStage.h"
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
namespace Part = SoundPart;
// Short aliases, used only to keep the table rows on few lines.
constexpr ChangeHeard kGlides = ChangeHeard::kGlides;
constexpr ChangeHeard kAtOnce = ChangeHeard::kAtOnce;
constexpr ChangeHeard kFades = ChangeHeard::kFades;
constexpr ChangeHeard kMovesDc = ChangeHeard::kMovesDc;

// The setter on the unit, where there is one.
template <class Unit, class Owner, class Arg, class Value>
void on(Unit* unit, void (Owner::*setter)(Arg), Value value) {
  // A null unit is skipped, so no route checks its targets itself and a target set may hold any
  // subset of units.
  if (unit) (unit->*setter)(value);
}

// Oscillator 1 to 3 as 0 to 2.
template <int kOscillator>
void fineTune(const Targets& t, double v) {
  // Writes only the tuning's fine-tune value for that oscillator, through the law; unlike
  // GlobalTranspose, no voice update is called.
  if (t.tuning) t.tuning->fineTunes[kOscillator] = Note::fineTuneLaw(v);
}

template <int kOscillator>
void octave(const Targets& t, double v) {
  // Same shape as fineTune, storing the octave law's pitch factor for the oscillator.
  if (t.tuning) t.tuning->pitchFactors[kOscillator] = Note::octaveLaw(v);
}

// The setter on the targets' units of one kind, as far as they are there.
template <auto kUnits, auto kSetter>
void set(const Targets& t, double v) {
  // kUnits points at a Targets member, either one unit pointer or an array of them such as
  // filterUnits; kSetter is a member function taking the value.
  const auto& units = t.*kUnits;
  // Decided at compile time from the member's type, so one template serves both kinds of row.
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(units)>>) {
    // Every unit of the array gets the value, and null entries are skipped by on.
    for (auto* unit : units) on(unit, kSetter, v);
  } else {
    // A single unit, set only when present.
    on(units, kSetter, v);
  }
}

// On/off switches take off as exactly 0.
bool off(double v) { return v == 0.0; }
// Any nonzero value counts, not just 1.
bool loud(double v) { return v != 0.0; }

// The steps of switches and selectors, each as its unit reads it.
template <auto kLaw>
int step(double v) {
  // The law's result is truncated to int, so a bool law gives 0 or 1 and a selector law its index;
  // changeSize compares these numbers.
  return static_cast<int>(kLaw(v));
}
// Named steps shared by several rows.
constexpr auto kOffStep = step<off>;
constexpr auto kOscillatorOnStep = step<Note::oscillatorOn>;
constexpr auto kWaveformStep = step<Quillvane::WaveformProvider::getWaveformIndex>;
constexpr auto kInvertWaveformStep = step<Note::invertsWaveform>;
constexpr auto kInvertFilterEnvelopeStep = step<Note::invertsFilterEnvelope>;
// Held as constexpr function pointers so that step<> can take them as template arguments.
constexpr int (*kFilterMode1)(double) = &Quillvane::FilterUti::getFilterMode1;
constexpr int (*kFilterMode2)(double) = &Quillvane::FilterUti::getFilterMode2;

// A switch set to where it stands stays put: its unit's fade, restarted,
// would cross from the dry signal when nothing was switched.
template <class Unit>
void setBypass(Unit* unit, double v) {
  // Example: with the unit running and v = 0.7, off(v) is false and equals isBypassed(), so
  // setBypass is not called.
  if (unit && unit->isBypassed() != off(v)) unit->setBypass(off(v));
}

// Rows read parameter, how a change is heard, parts touched, function into the units, step. A null
// function leaves the value in the record only, for code that reads it from there; where step is
// null, changeSize compares by relative size.
constexpr ParameterRoute kRoutes[kNumParameters] = {
    {Osc1OnOff, kFades, Part::kVoices, nullptr, kOscillatorOnStep},
    {OscWaveform1, kFades, Part::kVoices, nullptr, kWaveformStep},
    {OscFreq1, kGlides, Part::kVoices, fineTune<0>},
    {OscVolume1, kMovesDc, Part::kVoices, nullptr},
    {OscSat1, kGlides, Part::kVoices, nullptr},
    {OscPan1, kMovesDc, Part::kVoices, nullptr},
    {OscPitch1, kGlides, Part::kVoices, octave<0>},
    {OscFilterType1, kGlides, Part::kVoices, nullptr},
    {OscFilterCutoff1, kGlides, Part::kVoices, nullptr},
    {OscFilterResonance1, kGlides, Part::kVoices, nullptr},
    {OscInvertWaveform1, kFades, Part::kVoices, nullptr, kInvertWaveformStep},
    {OscModFrequency1, kGlides, Part::kVoices, set<&Targets::voices, &VoiceGroup::setModFrequency1>},
    {OscRingModAmount1, kMovesDc, Part::kVoices, nullptr},
    {OscFreqModAmount1, kGlides, Part::kVoices, nullptr},
    {OscFiltModAmount1, kGlides, Part::kVoices, nullptr},
    {Osc2OnOff, kFades, Part::kVoices, nullptr, kOscillatorOnStep},
    {OscWaveform2, kFades, Part::kVoices, nullptr, kWaveformStep},
    {OscFreq2, kGlides, Part::kVoices, fineTune<1>},
    {OscVolume2, kMovesDc, Part::kVoices, nullptr},
    {OscSat2, kGlides, Part::kVoices, nullptr},
    {OscPan2, kMovesDc, Part::kVoices, nullptr},
    {OscPitch2, kGlides, Part::kVoices, octave<1>},
    {OscFilterType2, kGlides, Part::kVoices, nullptr},
    {OscFilterCutoff2, kGlides, Part::kVoices, nullptr},
    {OscFilterResonance2, kGlides, Part::kVoices, nullptr},
    {OscInvertWaveform2, kFades, Part::kVoices, nullptr, kInvertWaveformStep},
    {OscModFrequency2, kGlides, Part::kVoices, set<&Targets::voices, &VoiceGroup::setModFrequency2>},
    {OscRingModAmount2, kMovesDc, Part::kVoices, nullptr},
    {OscFreqModAmount2, kGlides, Part::kVoices, nullptr},
    {OscFiltModAmount2, kGlides, Part::kVoices, nullptr},
    {Osc3OnOff, kFades, Part::kVoices, nullptr, kOscillatorOnStep},
    {OscWaveform3, kFades, Part::kVoices, nullptr, kWaveformStep},
    {OscFreq3, kGlides, Part::kVoices, fineTune<2>},
    {OscVolume3, kMovesDc, Part::kVoices, nullptr},
    {OscSat3, kGlides, Part::kVoices, nullptr},
    {OscPan3, kMovesDc, Part::kVoices, nullptr},
    {OscPitch3, kGlides, Part::kVoices, octave<2>},
    {OscFilterType3, kGlides, Part::kVoices, nullptr},
    {OscFilterCutoff3, kGlides, Part::kVoices, nullptr},
    {OscFilterResonance3, kGlides, Part::kVoices, nullptr},
    {OscInvertWaveform3, kFades, Part::kVoices, nullptr, kInvertWaveformStep},
    {OscModFrequency3, kGlides, Part::kVoices, set<&Targets::voices, &VoiceGroup::setModFrequency3>},
    {OscRingModAmount3, kMovesDc, Part::kVoices, nullptr},
    {OscFreqModAmount3, kGlides, Part::kVoices, nullptr},
    {OscFiltModAmount3, kGlides, Part::kVoices, nullptr},
    {EnvAttack, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       // Each amplitude envelope setting goes both to the voice group and to the separate volume
       // envelope unit, each only when present.
       on(t.voices, &VoiceGroup::setAttack, v);
       on(t.volumeEnvelope, &ADSR::setAttack, v);
     }},
    {EnvDecay, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceGroup::setDecay, v);
       on(t.volumeEnvelope, &ADSR::setDecay, v);
     }},
    {EnvSustain, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceGroup::setSustain, v);
       on(t.volumeEnvelope, &ADSR::setSustain, v);
     }},
    {EnvRelease, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceGroup::setRelease, v);
       on(t.volumeEnvelope, &ADSR::setRelease, v);
     }},
    {EnvDuration, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceGroup::setDuration, v);
       on(t.volumeEnvelope, &ADSR::setDuration, v);
     }},
    {FilterAttack, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       // The filter envelope rows mirror the amplitude ones, feeding the voices' filter setters
       // and the filter envelope unit.
       on(t.voices, &VoiceGroup::setFilterAttack, v);
       on(t.filterEnvelope, &ADSR::setAttack, v);
     }},
    {FilterDecay, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceGroup::setFilterDecay, v);
       on(t.filterEnvelope, &ADSR::setDecay, v);
     }},
    {FilterSustain, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceGroup::setFilterSustain, v);
       on(t.filterEnvelope, &ADSR::setSustain, v);
     }},
    {FilterRelease, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceGroup::setFilterRelease, v);
       on(t.filterEnvelope, &ADSR::setRelease, v);
     }},
    {FilterDuration, kMovesDc, Part::kVoices,
     [](const Targets& t, double v) {
       on(t.voices, &VoiceGroup::setFilterDuration, v);
       on(t.filterEnvelope, &ADSR::setDuration, v);
     }},
    {Osc1InvertFilEnv, kFades, Part::kVoices, nullptr, kInvertFilterEnvelopeStep},
    {Osc2InvertFilEnv, kFades, Part::kVoices, nullptr, kInvertFilterEnvelopeStep},
    {Osc3InvertFilEnv, kFades, Part::kVoices, nullptr, kInvertFilterEnvelopeStep},
    {BassLayerAmount, kGlides, Part::kVoices, nullptr},
    {BassLayerSolo, kAtOnce, Part::kVoices, nullptr, step<OutputStage::solosBassLayer>},
    {BassLayerToFilter, kAtOnce, Part::kVoices, nullptr, step<EffectChain::filtersBassLayer>},
    {BassLayerClick, kGlides, Part::kVoices, nullptr},
    {GlobalTranspose, kGlides, Part::kVoices,
     [](const Targets& t, double v) {
       // The tuning is written first because the voices recompute their carrier frequency from it
       // on the next line; with no voice group only the tuning changes.
       if (t.tuning) t.tuning->globalTranspose = Note::octaveLaw(v);
       if (t.voices) t.voices->updateCarrierFreq();
     }},
    {KickTransposeMode, kAtOnce, Part::kVoices, nullptr, step<Note::transposesAsKick>},
    {PitchOnOff, kAtOnce, Part::kVoices,
     [](const Targets& t, double v) { on(t.pitchEnvelope, &PitchEnvelope::setBypass, off(v)); }, kOffStep},
    {PitchAmount, kMovesDc, Part::kVoices, set<&Targets::pitchEnvelope, &PitchEnvelope::setPitchAmount>},
    {PitchDuration, kMovesDc, Part::kVoices, set<&Targets::pitchEnvelope, &PitchEnvelope::setPitchDuration>},
    {PitchPower, kMovesDc, Part::kVoices, set<&Targets::pitchEnvelope, &PitchEnvelope::setPitchPower>},
    {PitchDown, kMovesDc, Part::kVoices, set<&Targets::pitchEnvelope, &PitchEnvelope::setPitchDown>},
    {UnisonVoices, kAtOnce, Part::kVoices, set<&Targets::voices, &VoiceGroup::setUnisonVoices>,
     step<Note::unisonVoiceCount>},
    {UnisonDetune, kGlides, Part::kVoices, set<&Targets::voices, &VoiceGroup::setUnisonDetune>},
    // Operator 3 of 1 to 5, the one at 1.0 times the carrier.
    {FmAmount, kGlides, Part::kVoices,
     [](const Targets& t, double v) {
       // Only the carrier operator's amount follows this parameter; the index comes from Note.
       if (t.voices) t.voices->setFmAmount(Note::kCarrierFmOperator, v);
     }},
    {BassAmount, kMovesDc, Part::kEqualizer, set<&Targets::equalizer, &Equalizer::setBassAmount>},
    {MidAmount, kGlides, Part::kEqualizer, set<&Targets::equalizer, &Equalizer::setMidAmount>},
    {HighAmount, kGlides, Part::kEqualizer, set<&Targets::equalizer, &Equalizer::setHighAmount>},
    {DumpExpand, kGlides, Part::kDumpExpands, set<&Targets::dumpExpands, &Quillvane::DumpExpand::setDumpExpand>},
    // The distortion's stages and the bit crusher switch together.
    {DistortionOnOff, kFades, Part::kRateReduction | Part::kBitCrusher | Part::kGate | Part::kCurve,
     [](const Targets& t, double v) {
       // One switch drives both units, which is why the row marks the rate reduction, crusher,
       // gate and curve parts all as touched.
       on(t.distortion, &Quillvane::Distortion::setOff, off(v));
       on(t.bitCrusher, &BitCrasher::setOff, off(v));
     },
     kOffStep},
    {Distortion, kMovesDc, Part::kCurve, set<&Targets::distortion, &Quillvane::Distortion::setAmount>},
    {DistortionType, kFades, Part::kCurve, set<&Targets::distortion, &Quillvane::Distortion::setType>,
     step<Quillvane::Distortion::getDistortionTypeSelection>},
    {DistortionLoudness, kFades, Part::kCurve,
     [](const Targets& t, double v) { on(t.distortion, &Quillvane::Distortion::setLoudness, loud(v)); }, step<loud>},
    {DistortionInterpMode, kFades, Part::kCurve, set<&Targets::distortion, &Quillvane::Distortion::setInterpolation>,
     step<Quillvane::Distortion::interpolationOf>},
    {Quantization, kGlides, Part::kBitCrusher, set<&Targets::bitCrusher, &BitCrasher::setQuantization>},
    {SampleRate, kMovesDc, Part::kRateReduction,
     set<&Targets::distortion, &Quillvane::Distortion::setSampleRateConversion>},
    {Gate, kGlides, Part::kGate, set<&Targets::distortion, &Quillvane::Distortion::setGate>},
    {FilterOnOff, kFades, Part::kFilterUnits,
     [](const Targets& t, double v) {
       // Each filter unit switches on its own, and only when its state differs.
       for (FilterUnit* unit : t.filterUnits) setBypass(unit, v);
     },
     kOffStep},
    {FilterInputDrive, kMovesDc, Part::kFilterUnits, set<&Targets::filterUnits, &FilterUnit::setInputDrive>},
    {FilterType, kMovesDc, Part::kFilterUnits, set<&Targets::filterUnits, &FilterUnit::setFilterMix>},
    {FilterCutoff, kMovesDc, Part::kFilterUnits, set<&Targets::filterUnits, &FilterUnit::setCutoff>},
    {FilterResonance, kMovesDc, Part::kFilterUnits, set<&Targets::filterUnits, &FilterUnit::setRezo>},
    {FilterMode1, kFades, Part::kFilterUnits, set<&Targets::filterUnits, &FilterUnit::setFilterMode1>,
     step<kFilterMode1>},
    {FilterMode2, kFades, Part::kFilterUnits, set<&Targets::filterUnits, &FilterUnit::setFilterMode2>,
     step<kFilterMode2>},
    {FilterTransition, kMovesDc, Part::kFilterUnits, set<&Targets::filterUnits, &FilterUnit::setFilterTransition>,
     step<FilterUnit::transitionOf>},
    {ModulationOnOff, kFades, Part::kRingModulator | Part::kPhaser,
     [](const Targets& t, double v) {
       // Ring modulator and phaser share one switch; each is left alone when it already stands
       // where the value puts it.
       setBypass(t.ringModulator, v);
       setBypass(t.phaser, v);
     },
     kOffStep},
    {RingModulationAmount, kGlides, Part::kRingModulator, set<&Targets::ringModulator, &RingModulator::setAmount>},
    {RingModulationFrequency, kGlides, Part::kRingModulator,
     set<&Targets::ringModulator, &RingModulator::setFrequency>},
    {RingModulationWaveForm, kFades, Part::kRingModulator, set<&Targets::ringModulator, &RingModulator::setWaveform>,
     step<RingModulator::waveformOf>},
    {PhaserDepth, kGlides, Part::kPhaser, set<&Targets::phaser, &Phaser::setDepth>},
    {PhaserFeedback, kGlides, Part::kPhaser, set<&Targets::phaser, &Phaser::setFeedback>},
    {PhaserRate, kGlides, Part::kPhaser, set<&Targets::phaser, &Phaser::setRate>},
    // The output stage reads these from the record.
    {BypassFX, kAtOnce, Part::kOutputStage, nullptr, step<EffectChain::bypassesAll>},
    {LimitOutput, kAtOnce, Part::kOutputStage, nullptr, step<OutputLimiter::limits>},
    {Pan, kGlides, Part::kOutputStage, nullptr},
    {Saturation, kGlides, Part::kOutputStage, nullptr},
    {DryWet, kGlides, Part::kOutputStage, nullptr},
    {Volume, kGlides, Part::kOutputStage, nullptr},
};

// parameterRoute and changeSize index kRoutes by the enum value, so entry i must describe
// parameter i.
constexpr bool inParameterOrder() {
  for (int i = 0; i < kNumParameters; ++i) {
    if (kRoutes[i].parameter != i) return false;
  }
  return true;
}
// A missing or reordered row fails the build instead of routing a value to the wrong parameter; a
// missing last row leaves parameter 0 in its place, which fails the check too.
static_assert(inParameterOrder(), "one route per parameter, in parameter order");

}  // namespace

// p indexes the table directly, so it must lie from 0 to kNumParameters - 1.
const ParameterRoute& parameterRoute(eVstParameters p) { return kRoutes[p]; }

ChangeSize changeSize(eVstParameters p, double from, double to) {
  // Exactly equal values are no change, switches included.
  if (from == to) return ChangeSize::kNothing;
  // For stepped parameters only a change of step counts: a switch going from 0.3 to 0.8 stays on
  // under off, both steps are 0, and nothing is heard.
  if (const auto step = kRoutes[p].step) return step(from) == step(to) ? ChangeSize::kNothing : ChangeSize::kHeard;
  // The tolerance scales with the larger magnitude: with both values near 4.0, a difference up to
  // 4 × kRoundingOfAValue counts as rounding. From 0 the difference equals the size, so any move
  // from 0 is heard unless kRoundingOfAValue is at least 1.
  const double size = std::max(std::fabs(from), std::fabs(to));
  return std::fabs(to - from) <= kRoundingOfAValue * size ? ChangeSize::kRounding : ChangeSize::kHeard;
}

void routeParameter(const ParameterTargets& targets, eVstParameters p, double value) {
  // The record is written first and whatever the route, so rows with no unit function still reach
  // code that reads the record.
  if (targets.record) (*targets.record)[p] = value;
  // Then the unit function, if the row has one; it skips missing units itself.
  if (kRoutes[p].toUnits) kRoutes[p].toUnits(targets, value);
}
