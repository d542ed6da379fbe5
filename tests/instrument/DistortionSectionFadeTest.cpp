// The distortion section's switches, selectors and level cuts fade in slowly
// enough for dump/expand's high-pass to follow the DC they move, so a tail
// that rides on that DC carries no thump; a second change starts from what
// is heard; the output is the same whatever blocks the host renders in; and
// a life event lands the section on its settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "presets/ThudrokkaFreePresets.h"
#include "program/VstParameters.h"
#include "tests/instrument/ChangeScan.h"

namespace {

using namespace changescan;
using namespace Quillvane::Synth;

constexpr double kRate = 44100.0;

// The first frame at which two takes of frames frames differ, -1 if none.
int firstDifference(const std::vector<double>& a, const std::vector<double>& b, int frames) {
  if (a.size() != b.size()) return 0;
  const auto differs = std::mismatch(a.begin(), a.end(), b.begin());
  return differs.first == a.end() ? -1 : static_cast<int>((differs.first - a.begin()) % frames);
}

// A low note held through the gate alone, straight to the output: the gate
// let open and set again while it sounds steps the DC the note rides on.
Settings gatedLowNote(double gate) {
  return {{BypassFX, 0.0},     {DryWet, 1.0},          {ModulationOnOff, 0.0}, {PitchOnOff, 0.0},
          {EnvSustain, 1.0},   {DistortionOnOff, 1.0}, {Distortion, 0.0},      {DistortionType, 0.0},
          {Quantization, 1.0}, {FilterOnOff, 0.0},     {Gate, gate}};
}

TEST(DistortionSectionFade, ASecondChangeStartsFromWhatIsHeard) {
  struct Case {
    double secondsIn;
    double second;  // the gate's value the second change sets
  };
  const Case cases[] = {{0.01, 0.3}, {0.03, 0.3}, {0.06, 0.3}, {0.01, 0.15}, {0.03, 0.15}, {0.06, 0.15}};
  Unit unit(kRate, 512);
  const int first = unit.frames(1.0);
  const int frames = first + unit.frames(0.6);
  const std::vector<Event> note = {noteOn(0, 36, 100)};
  std::map<double, double> held;
  auto heldStep = [&](double gate) {
    if (!held.count(gate)) {
      held[gate] = heardIn(unit.take(0, gatedLowNote(gate), note, frames), first, frames).step;
    }
    return held[gate];
  };
  for (const Case& c : cases) {
    std::vector<Event> events = note;
    events.push_back(set(first, Gate, 0.0));
    events.push_back(set(first + unit.frames(c.secondsIn), Gate, c.second));
    const double step = heardIn(unit.take(0, gatedLowNote(0.3), events, frames), first, frames).step;
    const double louder = std::max({heldStep(0.3), heldStep(0.0), heldStep(c.second)});
    EXPECT_LE(step, 2.0 * louder) << "the gate closed, then set to " << c.second << " " << c.secondsIn
                                  << " s later: a step of " << step << " where the settings held step " << louder;
  }
}

// A preset whose curve gives its tail a DC near full scale: the note struck
// 0.1 s in and released 0.1 s later, the switch moved 0.1 s into the tail
// and watched through its fade.
TEST(DistortionSectionFade, SwitchesInATailCarryNoThump) {
  struct Case {
    int parameter;
    double to;
  };
  const Case cases[] = {{DistortionOnOff, 0.0}, {DistortionType, 0.0}, {DistortionType, 1.0},
                        {DistortionLoudness, 1.0}};
  constexpr int kPreset = 40;
  Unit unit(kRate, 512);
  const int change = unit.frames(0.3);
  const int watchedTo = change + unit.frames(0.25);
  const std::vector<Event> notes = {noteOn(unit.frames(0.1), 48, 127), noteOff(unit.frames(0.2), 48)};
  const double own = unit.heard(kPreset, {}, notes, change, watchedTo).peak;
  for (const Case& c : cases) {
    const double value = Quillvane::thudrokkaFreePresets()[kPreset].values[static_cast<std::size_t>(c.parameter)];
    const double moved = unit.heard(kPreset, {{c.parameter, c.to}}, notes, change, watchedTo).peak;
    for (bool back : {false, true}) {
      std::vector<Event> events = notes;
      events.push_back(set(change, c.parameter, back ? value : c.to));
      const Settings from = back ? Settings{{c.parameter, c.to}} : Settings{};
      const double jumped = unit.heard(kPreset, from, events, change, watchedTo).peak;
      EXPECT_TRUE(withinTwiceOf(jumped, std::max(own, moved)))
          << Quillvane::parameterInfo(static_cast<eVstParameters>(c.parameter)).keyName << (back ? " back from " : " to ")
          << c.to << " in the tail peaks at " << jumped << ", held at " << own << " and " << moved;
    }
  }
}

// A held note through the hold, the crusher, the gate and the curve: the
// section switched off and straight back, which turns the fade round; a
// second type, and the gate moved while that fades in, which waits for it;
// and the gate set back, which turns the fade from the wait round. Fades
// end, turn round and start inside the blocks, once the fade of the setup
// has ended.
const Settings kWholeSection = {{EnvSustain, 1.0}, {SampleRate, 0.97}, {Quantization, 0.6}, {Gate, 0.1}};

std::vector<Event> switchedAbout(const Unit& unit) {
  const int at = unit.frames(0.3);
  return {noteOn(0, 48, 127),
          set(at, DistortionOnOff, 0.0),
          set(at + unit.frames(0.01), DistortionOnOff, 1.0),
          set(at + unit.frames(0.03), DistortionType, 0.0),
          set(at + unit.frames(0.06), Gate, 0.3),
          set(at + unit.frames(0.3), Gate, 0.1)};
}

TEST(DistortionSectionFade, SoundsTheSameWhateverTheBlocks) {
  constexpr int kPreset = 40;
  Unit unit(kRate, 512);
  const int frames = unit.frames(0.9);
  const std::vector<double> inBlocksOf512 = unit.take(kPreset, kWholeSection, switchedAbout(unit), frames, {512});
  const std::vector<std::vector<int>> blocks = {{1}, {17}, {4096}, {300, 7, 1, 999, 64, 33, 2048}};
  for (const std::vector<int>& sizes : blocks) {
    const std::vector<double> take = unit.take(kPreset, kWholeSection, switchedAbout(unit), frames, sizes);
    EXPECT_EQ(firstDifference(take, inBlocksOf512, frames), -1)
        << "the first frame that differs in blocks of " << sizes.front() << (sizes.size() > 1 ? " and others" : "")
        << " from blocks of 512";
  }
}

// A reset while a fade runs and a change waits for it: the next take is the
// one a sound made fresh plays, sample for sample.
TEST(DistortionSectionFade, AResetLandsTheSectionOnItsSettings) {
  constexpr int kPreset = 40;
  Unit reused(kRate, 512);
  Unit fresh(kRate, 512);
  // While the second type fades in and the gate's move waits.
  reused.take(kPreset, kWholeSection, switchedAbout(reused), reused.frames(0.38));
  const std::vector<Event> note = {noteOn(0, 48, 127), noteOff(reused.frames(0.1), 48)};
  const int frames = reused.frames(0.4);
  EXPECT_EQ(firstDifference(reused.take(kPreset, kWholeSection, note, frames),
                            fresh.take(kPreset, kWholeSection, note, frames), frames),
            -1)
      << "the first frame that differs from a fresh sound's";
}

}  // namespace
