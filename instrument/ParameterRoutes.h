#pragma once

#include "program/VstParameters.h"

class VoiceManager;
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
}  // namespace Quillvane

// Where each parameter's value goes and how a change of it is heard, once
// for every parameter. The sound, the editor's copies of the units and the
// tests all route values through this one table, each with the units it has.

// What a value reaches: the record slot that holds it and the units that
// keep their own copy. Whoever routes leaves out what it does not have.
struct ParameterTargets {
  Quillvane::QVSynthProgram* record = nullptr;
  // The notes' process-wide tuning factors: only the sound retunes them.
  bool retunesNotes = false;
  VoiceManager* voices = nullptr;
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
  // A knob that moves the DC a tail can ride on (an asymmetric curve, a
  // held sample, a gate): it moves no faster than dump/expand's high-pass
  // follows, so no step of that DC comes through as a thump.
  kMovesDc,
};

struct ParameterRoute {
  Quillvane::Synth::eVstParameters parameter;
  ChangeHeard heard;
  // The units' setters; null where the record slot is the only destination.
  void (*toUnits)(const ParameterTargets& targets, double value);
};

const ParameterRoute& parameterRoute(Quillvane::Synth::eVstParameters p);

// Stores the value in the record slot and hands it to the units that keep
// their own copy, as far as targets has them.
void routeParameter(const ParameterTargets& targets, Quillvane::Synth::eVstParameters p, double value);
