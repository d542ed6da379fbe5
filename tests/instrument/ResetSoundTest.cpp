// A reset lands every part of the sound on its settings, lets go of all it
// holds and starts again what runs free of the signal: after any sound, a
// preset's note is the one a sound made fresh plays, sample for sample. The
// scans of changes count on it, taking all their takes on one sound.
#include <gtest/gtest.h>

#include <vector>

#include "presets/ThudrokkaFreePresets.h"
#include "program/VstParameters.h"
#include "tests/instrument/ChangeScan.h"

namespace {

using namespace changescan;
using namespace Quillvane::Synth;

TEST(ResetSound, EveryPresetAfterAnotherPlaysAsOnAFreshSound) {
  const std::vector<int> knobs =
      parametersWhere([](const ParameterRoute& route) { return route.heard != ChangeHeard::kAtOnce; });
  Unit reused(44100.0, 512);
  int before = Quillvane::kNumFactoryPresets - 1;
  for (int preset : sample(everyPresetWith({}), 8)) {
    if (drawsNoise(preset)) continue;
    // The sound before: a note struck and every knob moved while it rings,
    // left with the knobs on their way.
    std::vector<Event> moves = {noteOn(0, 48, 127), noteOn(2205, 55, 90)};
    for (int p : knobs) moves.push_back(set(4410, p, 0.3));
    reused.take(before, {}, moves, 6615);
    const std::vector<Event> note = {noteOn(0, 48, 127), noteOff(11025, 48)};
    Unit fresh(44100.0, 512);
    EXPECT_EQ(reused.take(preset, {}, note, 22050), fresh.take(preset, {}, note, 22050))
        << "preset " << preset << " after preset " << before;
    before = preset;
  }
}

// Knobs set one by one while nothing sounds, before the first block: the
// filters' glides under the note that follows, and the output's glides,
// must go the same way on a sound reset as on one made fresh.
TEST(ResetSound, KnobsSetBeforeANotePlayAsOnAFreshSound) {
  struct Case {
    const char* name;
    int preset;
    Settings setup;
  };
  const Case cases[] = {
      {"filter on, fast glide", 0,
       {{BypassFX, 0}, {DryWet, 1}, {DistortionOnOff, 0}, {ModulationOnOff, 0}, {PitchOnOff, 0}, {EnvSustain, 1},
        {FilterOnOff, 1}, {FilterInputDrive, 0}, {FilterType, 1}, {FilterCutoff, 0.196634}}},
      {"filter on, slow glide", 0,
       {{BypassFX, 0}, {FilterOnOff, 1}, {FilterTransition, 0}, {FilterType, 1}, {FilterCutoff, 0.3},
        {FilterResonance, 0.5}}},
      {"filter on, medium glide, first bank", 0,
       {{BypassFX, 0}, {FilterOnOff, 1}, {FilterTransition, 0.5}, {FilterType, 0}, {FilterMode1, 0}, {FilterCutoff, 0.1}}},
      {"bass layer through the filter", 0,
       {{BypassFX, 0}, {FilterOnOff, 1}, {BassLayerAmount, 1}, {BassLayerToFilter, 1}, {FilterType, 1},
        {FilterCutoff, 0.2}}},
  };
  for (const Case& c : cases) {
    std::vector<Event> events = {noteOn(0, 40, 100)};
    for (const auto& [p, v] : c.setup) events.push_back(set(0, p, v));
    Unit unit(44100.0, 512);
    const std::vector<double> fresh = unit.take(c.preset, {}, events, 3000);
    EXPECT_EQ(unit.take(c.preset, {}, events, 3000), fresh) << c.name;
  }
}

}  // namespace
