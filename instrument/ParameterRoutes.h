#pragma once

#include "program/VstParameters.h"

class VoiceGroup;
namespace Quillvane {
class ADSR;
class BitCrasher;
class Distortion;
class DumpExpand;
class Equalizer;
class FilterUnit;
class Phaser;
class PitchEnvelope;
class QVSynthProgram;
class RingModulator;
struct Tuning;
}  // namespace Quillvane

// Where each parameter's value goes and how a change of it is heard, once
// for every parameter. The sound, the editor's copies of the units and the
// tests all route values through this one table, each with the units it has.

// What a value reaches: the record slot that holds it and the units that
// keep their own copy. Whoever routes leaves out what it does not have.
struct ParameterTargets {
  Quillvane::QVSynthProgram* record = nullptr;
  // The voices' tuning: only the sound has one.
  Quillvane::Tuning* tuning = nullptr;
  VoiceGroup* voices = nullptr;
  // The editor's envelopes, drawn from the same values as the voices'.
  Quillvane::ADSR* volumeEnvelope = nullptr;
  Quillvane::ADSR* filterEnvelope = nullptr;
  Quillvane::PitchEnvelope* pitchEnvelope = nullptr;
  Quillvane::Equalizer* equalizer = nullptr;
  // The main unit first, its bass-layer twin second.
  Quillvane::DumpExpand* dumpExpands[2] = {};
  Quillvane::Distortion* distortion = nullptr;
  Quillvane::BitCrasher* bitCrusher = nullptr;
  Quillvane::FilterUnit* filterUnits[2] = {};
  Quillvane::RingModulator* ringModulator = nullptr;
  Quillvane::Phaser* phaser = nullptr;
};

// How the output answers a change of the parameter.
enum class ChangeHeard {
  // A knob: what it drives glides, or follows it sample by sample.
  kGlides,
  // A switch or a selector: the sound changes at once, by design.
  kAtOnce,
  // A switch or a selector that moves the DC a tail can ride on: the output
  // under the setting before fades into the output under the new one over
  // at least the time dump/expand's high-pass follows a DC in. A change
  // back inside the fade turns it round; any other waits for it to end.
  kFades,
  // A knob that moves the DC a tail can ride on (an oscillator's pulses,
  // an asymmetric curve, a held sample) by scaling or shaping it, at once
  // in what it drives: a voice's level, its envelopes and pitch sweep, what
  // the filter unit, the curve and the bass shelf make of it. Where that
  // DC sounds the sound core moves the knob no faster than dump/expand's
  // high-pass follows, so no step of it comes through as a thump. (The
  // units that change their output by steps, the level cuts and the filter
  // unit's choice of design, fade between the two outputs themselves.)
  kMovesDc,
};

// The parts of the sound that hear a value, as a set of bits: where none of
// them holds sound, a whole set's value can be taken at once.
using SoundParts = unsigned;
namespace SoundPart {
enum : SoundParts {
  kVoices = 1u << 0,  // the voices and what they read: the record, the tuning, the pitch envelope
  kFilterUnits = 1u << 1,
  kRingModulator = 1u << 2,
  kPhaser = 1u << 3,
  kRateReduction = 1u << 4,
  kBitCrusher = 1u << 5,
  kGate = 1u << 6,
  kCurve = 1u << 7,
  kEqualizer = 1u << 8,
  kDumpExpands = 1u << 9,
  kOutputStage = 1u << 10,
};
}  // namespace SoundPart

struct ParameterRoute {
  Quillvane::Synth::eVstParameters parameter;
  ChangeHeard heard;
  SoundParts parts;
  // The units' setters; null where the record slot is the only destination.
  void (*toUnits)(const ParameterTargets& targets, double value);
  // For a switch or a selector, the step a value selects, as what it
  // reaches reads it; null for a knob.
  int (*step)(double value) = nullptr;
};

const ParameterRoute& parameterRoute(Quillvane::Synth::eVstParameters p);

// How close two values of a knob are, for their size, when one is the
// other read back: a program file keeps six significant digits of a value,
// a host's float seven. So close, they are one setting.
inline constexpr double kRoundingOfAValue = 5e-6;

// What a new value changes of what the parameter makes heard: a switch or a
// selector changes it only by selecting another step, a knob only by moving
// further than kRoundingOfAValue of its size.
enum class ChangeSize { kNothing, kRounding, kHeard };
ChangeSize changeSize(Quillvane::Synth::eVstParameters p, double from, double to);

// Stores the value in the record slot and hands it to the units that keep
// their own copy, as far as targets has them.
void routeParameter(const ParameterTargets& targets, Quillvane::Synth::eVstParameters p, double value);
