// A note struck while knobs that move a DC are on their way cuts nothing
// short. Every such knob of every preset is jumped from the preset's value
// to 0 or 1 and back, on a held note and in its tail, with a second note
// struck on the way: at velocity 1 on the jump's own frame, as automation
// drawn at a note's start, and at velocity 100 20 ms after it; under the
// held note, at velocity 100 on the jump's frame too, which starts with the
// settings set as a note struck later does while the held one goes on
// along the way; and a frame before the jump, within the step it comes in,
// which takes its pitch sweep as one struck with it. Over the 100 ms after
// the jump and after the note the output peaks at no more than twice the
// louder of both settings held and a slow sweep between them, with the
// same notes, unless by less than 0.1; where the note is struck a frame
// before, of both settings held alone.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "instrument/Passage.h"
#include "tests/instrument/ChangeScan.h"

namespace {

using namespace changescan;

constexpr int kNote = 48;
constexpr int kSecondNote = 60;

struct SecondNote {
  int velocity;
  double afterJump;  // seconds
};
constexpr SecondNote kSecondNotes[] = {{1, 0.0}, {100, 0.02}};
constexpr SecondNote kLoudOnTheJump = {100, 0.0};

// The second note on the way of a change made under the first.
Scene sceneOf(const Unit& unit, int preset, bool inTail, const SecondNote& second) {
  Scene scene = noteScene(unit, preset, inTail);
  const int secondNote = scene.change + unit.frames(second.afterJump);
  scene.notes.push_back(noteOn(secondNote, kSecondNote, second.velocity));
  scene.watchedTo = secondNote + unit.frames(0.1);
  scene.where += ", a note at velocity " + std::to_string(second.velocity) + " " +
                 std::to_string(static_cast<int>(second.afterJump * 1000)) + " ms after the jump";
  return scene;
}

// The loud note under the held one struck a frame before the jump: its
// sweep goes nowhere along the way, so both settings held alone are the
// reference.
Scene struckAFrameBefore(const Unit& unit, int preset) {
  Scene scene = sceneOf(unit, preset, false, kLoudOnTheJump);
  scene.notes.back().frame = scene.change - 1;
  scene.sweepFrames = 0;
  scene.where = noteScene(unit, preset, false).where + ", a note at velocity " +
                std::to_string(kLoudOnTheJump.velocity) + " a frame before the jump";
  return scene;
}

class NotesOnTheWay : public ::testing::TestWithParam<int> {};

TEST_P(NotesOnTheWay, NeverBlast) {
  const std::vector<int> knobs =
      parametersWhere([](const ParameterRoute& route) { return route.heard == ChangeHeard::kMovesDc; });
  Unit unit(44100.0, 512);
  auto expectNoBlast = [&](const Scene& scene) {
    ChangeCheck check(unit, scene);
    for (int p : knobs) {
      for (double to : {0.0, 1.0}) check.expectNoBlast({p}, to);
    }
  };
  for (bool inTail : {false, true}) {
    for (const SecondNote& second : kSecondNotes) expectNoBlast(sceneOf(unit, GetParam(), inTail, second));
  }
  expectNoBlast(sceneOf(unit, GetParam(), false, kLoudOnTheJump));
  expectNoBlast(struckAFrameBefore(unit, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Presets, NotesOnTheWay,
                         ::testing::ValuesIn(sample(everyPresetWith({72, 114, 94, 74, 75, 77, 91, 122}), 1)));

// Struck within the step of the passage a jump comes in, a note takes the
// change as one struck with it, but never loses in a sample what it has
// begun to sound: note 48 at velocity 127 struck from a frame to the last
// frame of the step before each knob that moves a DC jumps 0.15 s in,
// alone, over note 36 struck at the start and held, and in note 36's tail
// 50 ms after its release. Over the 50 ms from the jump it peaks and steps
// from one sample to the next within both settings held alone, or within
// what note 48 struck on the jump's frame sounds over note 36 on its way.
enum class Company { kAlone, kHeld, kTail };
constexpr Company kCompanies[] = {Company::kAlone, Company::kHeld, Company::kTail};

// Frames before the jump: one, a quarter, half and all but one of a step.
std::vector<int> leadsWithinAStep(const Unit& unit) {
  const int step = unit.frames(Passage::kStepSeconds);
  return {1, step / 4, step / 2, step - 1};
}

// Still breaking the rule for the sound's own laws, as much for notes
// struck a step or more before the jump as within it; at one rate, over
// any company and lead.
struct StillOpen {
  int preset;
  double rate;
  const char* change;
};
const StillOpen kStillOpen[] = {
    // The oscillator filters give 0 for an input of exactly 0, and the third
    // oscillator's waveform holds zeros: a sweep moved under the note reads
    // one where both settings held read none, and the note drops out for a
    // sample.
    {17, 44100.0, "PitchAmount back from 0"},
    // The filter unit's cutoff on its way down from the top, where the note
    // began almost unheard, gives a burst of steps either end lacks.
    {84, 44100.0, "FilterCutoff back from 1"},
    // The filter envelope's duration goes along, as a voice's envelopes
    // have run on the settings before; the preset's laws near 0 are
    // extreme.
    {72, 96000.0, "FilterDuration back from 0"},
};

Scene struckBefore(const Unit& unit, int preset, Company company, int lead) {
  constexpr int kOtherNote = 36;
  Scene scene;
  scene.preset = preset;
  scene.change = unit.frames(0.15);
  if (company != Company::kAlone) scene.notes.push_back(noteOn(0, kOtherNote, 127));
  if (company == Company::kTail) scene.notes.push_back(noteOff(unit.frames(0.1), kOtherNote));
  scene.notesStruckWithIt = scene.notes;
  scene.notes.push_back(noteOn(scene.change - lead, kNote, 127));
  scene.notesStruckWithIt.push_back(noteOn(scene.change, kNote, 127));
  scene.watchedTo = scene.change + unit.frames(0.05);
  scene.sweepFrames = 0;
  scene.watchedAfterSweep = 0;
  scene.judgesSteps = true;
  const char* const companies[] = {"alone", "over note 36 held", "in note 36's tail"};
  scene.where = "preset " + std::to_string(preset) + " at " + std::to_string(static_cast<int>(unit.rate())) +
                " Hz, note 48 struck " + std::to_string(lead) + " frames before the jump " +
                companies[static_cast<int>(company)];
  for (const StillOpen& open : kStillOpen) {
    if (open.preset == preset && open.rate == unit.rate()) scene.stillOpen.insert(scene.where + ": " + open.change);
  }
  return scene;
}

class NotesStruckJustBefore : public ::testing::TestWithParam<std::tuple<int, double>> {};

TEST_P(NotesStruckJustBefore, SoundWithinBothSettingsHeld) {
  const auto [preset, rate] = GetParam();
  const std::vector<int> knobs =
      parametersWhere([](const ParameterRoute& route) { return route.heard == ChangeHeard::kMovesDc; });
  Unit unit(rate, 512);
  for (Company company : kCompanies) {
    for (int lead : leadsWithinAStep(unit)) {
      ChangeCheck check(unit, struckBefore(unit, preset, company, lead));
      for (int p : knobs) {
        for (double to : {0.0, 1.0}) check.expectNoBlast({p}, to);
      }
    }
  }
}

std::string presetAtRate(const ::testing::TestParamInfo<std::tuple<int, double>>& info) {
  return "Preset" + std::to_string(std::get<0>(info.param)) + "_" +
         std::to_string(static_cast<int>(std::get<1>(info.param))) + "Hz";
}

// Those whose oscillators a struck note once lost in a sample first.
INSTANTIATE_TEST_SUITE_P(Presets, NotesStruckJustBefore,
                         ::testing::Combine(::testing::ValuesIn(sample(everyPresetWith({124, 12, 8, 9, 48, 123}), 1)),
                                            ::testing::Values(44100.0)),
                         presetAtRate);
INSTANTIATE_TEST_SUITE_P(AtAHighRate, NotesStruckJustBefore,
                         ::testing::Combine(::testing::ValuesIn(sample({124, 12, 72, 106, 125}, 1)),
                                            ::testing::Values(96000.0)),
                         presetAtRate);

// Where a note is struck on the way, the sound is the same whatever the
// host's block size: knobs moved after note 48 struck off the block grid,
// the note released and note 60 struck while they move.
class NotesOnTheWayInAnyBlocks : public ::testing::TestWithParam<int> {};

TEST_P(NotesOnTheWayInAnyBlocks, SoundAlike) {
  const int preset = GetParam();
  std::mt19937 random(static_cast<unsigned>(preset));
  std::vector<int> randomBlocks(512);
  for (int& b : randomBlocks) b = 1 + static_cast<int>(random() % 512);
  const std::vector<int> knobs =
      parametersWhere([](const ParameterRoute& route) { return route.heard == ChangeHeard::kMovesDc; });
  std::vector<Event> allKnobs;
  for (int p : knobs) allKnobs.push_back(set(8857, p, 0.3));
  const std::vector<Event> changes[] = {{set(8857, Quillvane::Synth::OscVolume3, 0.0)}, allKnobs};
  const int frames = 13500 + 22050;
  Unit unit(44100.0, 512);
  for (const std::vector<Event>& change : changes) {
    std::vector<Event> events = {noteOn(4423, kNote, 127), noteOff(13001, kNote), noteOn(13500, kSecondNote, 100)};
    events.insert(events.end(), change.begin(), change.end());
    const std::vector<double> in512 = unit.take(preset, {}, events, frames);
    for (const std::vector<int>& blocks : {std::vector<int>{1}, {17}, {4096}, randomBlocks}) {
      const std::vector<double> other = unit.take(preset, {}, events, frames, blocks);
      std::size_t differ = 0;
      while (differ < other.size() && other[differ] == in512[differ]) ++differ;
      EXPECT_EQ(differ, other.size()) << "preset " << preset << ", " << change.size() << " knobs moved, blocks of "
                                      << (blocks.size() == 1 ? std::to_string(blocks[0]) : "random size")
                                      << ": differs from blocks of 512 from sample " << differ % frames;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, NotesOnTheWayInAnyBlocks,
                         ::testing::ValuesIn(sample({124, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, 2)));

}  // namespace
