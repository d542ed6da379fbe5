// A knob moved in one step may click, but never blasts. Each setting that
// moves continuously is jumped from a preset's value to 0 or to 1, and back,
// on a held note and in its tail: over the 100 ms from the jump the output
// peaks at no more than twice the louder of the two settings held and of a
// slow sweep between them, unless by less than 0.1. Every preset at 44.1 kHz,
// on note 48, and on notes 24 and 72 for the knobs that move a DC; at 96 kHz
// the presets whose glides once blasted. Switches and selectors have a
// scan of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/instrument/ChangeScan.h"

namespace {

using namespace changescan;
using namespace Quillvane::Synth;

constexpr int kNote = 48;

// Still breaking the rule: the pitch sweep's duration lengthened in the
// tail of a high note. The sweep is a function of the time since the note
// began, so a longer one takes the tail back into a sweep it had left.
const std::set<std::string> kStillOpen = {
    "preset 122, note 72 at 44100 Hz in the tail: PitchDuration back from 0",
};

struct Take {
  int preset;
  double rate;
  bool inTail;
  int note = kNote;
};

// The note struck 0.1 s in, for the first setting to settle; the jump
// 0.15 s into it, or 0.1 s after its release 0.1 s into it; 0.1 s watched.
Scene sceneOf(const Unit& unit, const Take& t) {
  Scene scene;
  scene.preset = t.preset;
  const int noteOn = unit.frames(0.1);
  scene.notes = {changescan::noteOn(noteOn, t.note, 127)};
  if (t.inTail) scene.notes.push_back(noteOff(noteOn + unit.frames(0.1), t.note));
  scene.change = noteOn + unit.frames(t.inTail ? 0.2 : 0.15);
  scene.watchedTo = scene.change + unit.frames(0.1);
  scene.sweepFrames = unit.frames(0.3);
  scene.watchedAfterSweep = unit.frames(0.1);
  scene.where = "preset " + std::to_string(t.preset) + ", note " + std::to_string(t.note) + " at " +
                std::to_string(static_cast<int>(t.rate)) + " Hz" + (t.inTail ? " in the tail" : " on the held note");
  scene.stillOpen = kStillOpen;
  return scene;
}

// Jumps each parameter from the preset's value to 0 and to 1, and back.
void expectNoBlast(const Take& take, const std::vector<int>& parameters) {
  Unit unit(take.rate, 512);
  ChangeCheck check(unit, sceneOf(unit, take));
  for (int p : parameters) {
    for (double end : {0.0, 1.0}) check.expectNoBlast({p}, end);
  }
}

std::vector<int> continuousSettings() {
  return parametersWhere([](const ParameterRoute& route) {
    return route.heard == ChangeHeard::kGlides || route.heard == ChangeHeard::kMovesDc;
  });
}

std::vector<int> dcKnobs() {
  return parametersWhere([](const ParameterRoute& route) { return route.heard == ChangeHeard::kMovesDc; });
}

// The ones whose jumps once blasted first, for the sanitizers' sample.
std::vector<int> everyPreset() { return everyPresetWith({114, 77, 53, 121, 91, 119}); }

// Every continuous setting of every preset at 44.1 kHz.
class EveryPresetJump : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(EveryPresetJump, NeverBlasts) {
  expectNoBlast({std::get<0>(GetParam()), 44100.0, std::get<1>(GetParam())}, continuousSettings());
}

INSTANTIATE_TEST_SUITE_P(Presets, EveryPresetJump,
                         ::testing::Combine(::testing::ValuesIn(sample(everyPreset(), 2)), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           return "Preset" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_InTheTail" : "_OnTheHeldNote");
                         });

// At 96 kHz, where the glides' lengths in samples and the filters' designs
// differ from 44.1 kHz.
void expectNoBlastAtAHighRate(int preset, const std::vector<int>& parameters) {
  for (bool inTail : {false, true}) expectNoBlast({preset, 96000.0, inTail}, parameters);
}

class KnobJumpAtAHighRate : public ::testing::TestWithParam<int> {};

// The presets whose dump/expand knob, turned to 0 in one step, once drove
// the output to its limit, or 6 to 14 dB past both settings.
class DumpExpandJump : public KnobJumpAtAHighRate {};

TEST_P(DumpExpandJump, NeverBlasts) { expectNoBlastAtAHighRate(GetParam(), {DumpExpand}); }

INSTANTIATE_TEST_SUITE_P(Presets, DumpExpandJump,
                         ::testing::ValuesIn(sample({122, 27, 30, 32, 33, 35, 36, 37, 45, 49, 50, 64,
                                                      68, 76, 79, 86, 95, 98, 109, 111, 115, 117, 124},
                                                     1)));

// The presets whose voice filters and envelopes once blasted, the loudest,
// the most resonant and the worst of the dump/expand ones, two that play
// through the phaser, and those whose filter envelope, release, oscillator
// filter glides and DC steps once blasted at 44.1 kHz: every continuous
// setting.
class EverySettingJump : public KnobJumpAtAHighRate {};

TEST_P(EverySettingJump, NeverBlasts) { expectNoBlastAtAHighRate(GetParam(), continuousSettings()); }

INSTANTIATE_TEST_SUITE_P(Presets, EverySettingJump,
                         ::testing::ValuesIn(sample({114, 72, 40, 118, 53, 95, 13, 115, 100, 77, 74, 75, 121, 119,
                                                      91},
                                                     1)));

// The loudest and most resonant of the other presets, every filter setting:
// the equaliser's, the dump/expand knob and the filter unit's.
class FilterSettingJump : public KnobJumpAtAHighRate {};

TEST_P(FilterSettingJump, NeverBlasts) {
  expectNoBlastAtAHighRate(GetParam(), {BassAmount, MidAmount, HighAmount, DumpExpand, FilterInputDrive, FilterType,
                                        FilterCutoff, FilterResonance, FilterMode1, FilterMode2, FilterTransition});
}

INSTANTIATE_TEST_SUITE_P(Presets, FilterSettingJump, ::testing::ValuesIn(sample({54, 51, 85, 78, 80}, 1)));

// Notes low and high, where the voices' filters and envelopes meet a knob
// in other places of their ranges: every knob that moves a DC.
class NoteJump : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(NoteJump, NeverBlasts) {
  for (bool inTail : {false, true}) {
    expectNoBlast({std::get<0>(GetParam()), 44100.0, inTail, std::get<1>(GetParam())}, dcKnobs());
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, NoteJump,
                         ::testing::Combine(::testing::ValuesIn(sample(everyPresetWith({74}), 2)),
                                            ::testing::Values(24, 72)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return "Preset" + std::to_string(std::get<0>(info.param)) + "_Note" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
