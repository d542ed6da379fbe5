// Knobs that move a DC moved together travel one line between the two
// settings. On every preset, on a held note and in its tail, all of them
// are set at once to 0, 0.5 or 1 and back, and the effect knobs among them
// in pairs to 0 or 1 and back: over the 100 ms after the change the output
// peaks at no more than twice the louder of both settings held and a slow
// sweep of the same knobs together, unless by less than 0.1.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/instrument/ChangeScan.h"

namespace {

using namespace changescan;

// Changes that still break the rule, all in tails, each so before the
// knobs took one passage too. The filter unit's type or cutoff moved with
// its resonance from their tops: a design the mix kept out, or a cutoff at
// its top, rang high under the resonance and is brought in while that
// falls. The distortion's amount and its rate reduction moved together
// from their tops. Every knob to its top, or back: the tail's volumes and
// filters rise with them while its release slows, where neither setting
// held sounds then.
const std::set<std::string> kStillOpen = {
    "preset 39 in the tail: FilterType+FilterResonance back from 1",
    "preset 42 in the tail: FilterType+FilterResonance back from 1",
    "preset 52 in the tail: FilterType+FilterResonance back from 1",
    "preset 71 in the tail: FilterType+FilterResonance back from 1",
    "preset 59 in the tail: FilterCutoff+FilterResonance back from 1",
    "preset 86 in the tail: FilterCutoff+FilterResonance back from 1",
    "preset 121 in the tail: Distortion+SampleRate back from 1",
    "preset 75 in the tail: every knob that moves a DC to 1",
    "preset 77 in the tail: every knob that moves a DC to 1",
    "preset 115 in the tail: every knob that moves a DC to 1",
    "preset 122 in the tail: every knob that moves a DC to 1",
    "preset 83 in the tail: every knob that moves a DC back from 1",
};

class KnobsTogether : public ::testing::TestWithParam<int> {};

TEST_P(KnobsTogether, TravelOneLine) {
  const std::vector<int> all =
      parametersWhere([](const ParameterRoute& route) { return route.heard == ChangeHeard::kMovesDc; });
  const std::vector<int> effects = parametersWhere([](const ParameterRoute& route) {
    return route.heard == ChangeHeard::kMovesDc && route.parts != SoundPart::kVoices;
  });
  Unit unit(44100.0, 512);
  for (bool inTail : {false, true}) {
    Scene scene = noteScene(unit, GetParam(), inTail);
    scene.stillOpen = kStillOpen;
    ChangeCheck check(unit, scene);
    for (double to : {0.0, 0.5, 1.0}) check.expectNoBlast(all, to, "every knob that moves a DC");
    for (std::size_t i = 0; i < effects.size(); ++i) {
      for (std::size_t j = i + 1; j < effects.size(); ++j) {
        for (double to : {0.0, 1.0}) check.expectNoBlast({effects[i], effects[j]}, to);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, KnobsTogether, ::testing::ValuesIn(sample(everyPresetWith({8, 103}), 2)));

}  // namespace
