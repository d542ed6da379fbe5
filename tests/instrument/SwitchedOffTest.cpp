// A unit switched off is not heard, whatever its settings did while its
// switch faded: the modulation section switched off while the ring
// modulator or the phaser does nothing, and a setting that lets it work
// raised later with a note struck on the same frame, sounds as the note
// without that setting raised.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "program/VstParameters.h"
#include "tests/instrument/HostScenario.h"

namespace {

using namespace Quillvane::Synth;

struct IdleUnit {
  const char* name;
  std::vector<std::pair<int, double>> setup;
  int raised;  // the parameter that lets the unit work again
  double to;
};

TEST(SwitchedOff, AUnitThatDidNothingAsItsSwitchFadedIsNotHeardOnceItWorks) {
  const std::vector<std::pair<int, double>> modulation = {{ModulationOnOff, 1.0}, {BypassFX, 0.0}};
  auto with = [&](std::vector<std::pair<int, double>> more) {
    more.insert(more.begin(), modulation.begin(), modulation.end());
    return more;
  };
  const IdleUnit cases[] = {
      {"the ring modulator at no amount", with({{RingModulationAmount, 0.0}, {RingModulationFrequency, 0.1}}),
       RingModulationAmount, 0.8},
      {"the ring modulator at no frequency", with({{RingModulationAmount, 0.8}, {RingModulationFrequency, 0.0}}),
       RingModulationFrequency, 0.1},
      {"the phaser at no depth", with({{PhaserDepth, 0.0}, {PhaserFeedback, 0.9}}), PhaserDepth, 1.0},
  };
  for (double rate : {44100.0, 96000.0}) {
    const int64_t off = static_cast<int64_t>(0.1 * rate);
    const int64_t struck = static_cast<int64_t>(0.6 * rate);
    const int64_t end = struck + static_cast<int64_t>(0.1 * rate);
    for (const IdleUnit& c : cases) {
      const std::vector<scenario::Event> plain = {scenario::set(off, ModulationOnOff, 0.0),
                                                  scenario::noteOn(struck, 48, 127)};
      std::vector<scenario::Event> raised = plain;
      raised.push_back(scenario::set(struck, c.raised, c.to));
      const scenario::Take alone = scenario::play(rate, {}, 0, c.setup, plain, end);
      const scenario::Take later = scenario::play(rate, {}, 0, c.setup, raised, end);
      ASSERT_GT(alone.peak(struck, end), 0.0) << c.name;
      EXPECT_EQ(later.largestDifference(alone, 0, end), 0.0) << c.name << " at " << rate << " Hz";
    }
  }
}

}  // namespace
