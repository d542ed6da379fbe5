// A change made while nothing sounds is in place from the next note's first
// frame: there is nothing a glide, a fade or a passage could hide. Every
// parameter of every preset (a switch or a selector moved to another step,
// a knob to the far end), changed in silence on the note's own frame and
// 1, 10, 50 and 150 ms before it, plays the note's first 50 ms sample for
// sample as with the change made long before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/VstParameters.h"
#include "tests/instrument/ChangeScan.h"

namespace {

using namespace changescan;

constexpr int kNote = 48;

class ChangesInSilence : public ::testing::TestWithParam<int> {};

TEST_P(ChangesInSilence, AreInPlaceFromTheNextNote) {
  const int preset = GetParam();
  Unit unit(44100.0, 512);
  const int note = unit.frames(0.25);
  const int end = note + unit.frames(0.05);
  for (int p = 0; p < Quillvane::Synth::kNumParameters; ++p) {
    const double to = farValue(p, presetValue(preset, p));
    auto take = [&](int changedAt) {
      return unit.take(preset, {}, {set(changedAt, p, to), noteOn(note, kNote, 127)}, end);
    };
    const std::vector<double> longBefore = take(0);
    for (int ms : {0, 1, 10, 50, 150}) {
      const std::vector<double> changed = take(note - unit.frames(ms / 1000.0));
      int differs = -1;
      for (int c = 0; c < 2 && differs < 0; ++c) {
        for (int i = note; i < end && differs < 0; ++i) {
          const std::size_t at = static_cast<std::size_t>(c * end + i);
          if (changed[at] != longBefore[at]) differs = i;
        }
      }
      EXPECT_EQ(differs, -1) << "preset " << preset << ", "
                             << Quillvane::parameterInfo(static_cast<Quillvane::Synth::eVstParameters>(p)).keyName
                             << " to " << to << " " << ms << " ms before the note: it differs "
                             << (differs - note) << " frames into the note from the change made long before";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, ChangesInSilence, ::testing::ValuesIn(sample(everyPresetWith({36, 72, 0}), 2)));

}  // namespace
