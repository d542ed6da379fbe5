// A reset lands every part of the sound on its settings, lets go of all it
// holds and starts again what runs free of the signal: after any sound, a
// preset's note is the one a sound made fresh plays, sample for sample. The
// scans of changes count on it, taking all their takes on one sound.
#include <gtest/gtest.h>

#include <vector>

#include "presets/ThudrokkaFreePresets.h"
#include "tests/instrument/ChangeScan.h"

namespace {

using namespace changescan;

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

}  // namespace
