// A whole set chosen while notes sound is heard at once, on every note
// struck from its frame, whatever the age of the notes sounding, which
// play on as they began: the last of several choices is the one a note
// struck after them sounds, those it passed over are never heard, nothing
// fallen silent sounds again, and a knob turned after a choice reaches
// everything that sounds as fast as when no choice came.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "presets/ThudrokkaFreePresets.h"
#include "program/VstParameters.h"
#include "tests/instrument/ChangeScan.h"
#include "tests/support/Sanitizers.h"

namespace {

using namespace changescan;
using namespace Quillvane::Synth;

constexpr double kRate = 44100.0;
constexpr int kHeldKey = 48;
constexpr int kStruckKey = 55;
constexpr int kVelocity = 100;

// Frame i of a take's left channel, then its right.
double sampleOf(const std::vector<double>& take, int frames, int c, int i) {
  return take[static_cast<std::size_t>(c) * static_cast<std::size_t>(frames) + static_cast<std::size_t>(i)];
}

// The first frame before `end` where two takes of `frames` frames differ,
// `end` where none does.
int firstDifference(const std::vector<double>& a, const std::vector<double>& b, int frames, int end) {
  for (int i = 0; i < end; ++i) {
    for (int c = 0; c < 2; ++c) {
      if (sampleOf(a, frames, c, i) != sampleOf(b, frames, c, i)) return i;
    }
  }
  return end;
}

struct Choices {
  const char* what;
  int from;
  double heldSeconds;
  // Chosen one after the other, half a second apart, from heldSeconds on.
  std::vector<int> chosen;
};

// Pads, basses, leads, strings and kicks, held from half a second to a
// minute, with one choice or several in a row.
const Choices kChoices[] = {
    {"a pad held a minute", 97, 60.0, {99}},
    {"a lead held a minute, three presets in a row", 103, 60.0, {110, 115, 108}},
    {"a bass held ten seconds", 84, 10.0, {87}},
    {"a string held two seconds, two in a row", 90, 2.0, {92, 91}},
    {"a kick held half a second", 20, 0.5, {45}},
};

// The held note plays on as it began until the next key; that key sounds
// as the last set chosen sounds it, struck on a sound of its own made at
// the choice, from its first frame.
TEST(SetsOverHeldNotes, TheNextNoteIsTheLastChoicesOwnAndTheHeldOnePlaysOn) {
  Unit unit(kRate, 512);
  for (const Choices& c : kChoices) {
    const double held = kUnderSanitizer ? std::min(c.heldSeconds, 2.0) : c.heldSeconds;
    std::vector<Event> events = {noteOn(0, kHeldKey, kVelocity)};
    int lastChoice = 0;
    for (std::size_t k = 0; k < c.chosen.size(); ++k) {
      lastChoice = unit.frames(held + 0.5 * static_cast<double>(k));
      events.push_back(preset(lastChoice, c.chosen[k]));
    }
    const int strike = lastChoice + unit.frames(0.05);
    const int end = strike + unit.frames(0.3);
    events.push_back(noteOn(strike, kStruckKey, kVelocity));
    const std::vector<double> chosen = unit.take(c.from, {}, events, end);
    const std::vector<double> heldAlone = unit.take(c.from, {}, {noteOn(0, kHeldKey, kVelocity)}, end);
    const int lastPreset = c.chosen.back();
    const int ownFrames = end - lastChoice;
    const std::vector<double> own =
        unit.take(lastPreset, {}, {noteOn(strike - lastChoice, kStruckKey, kVelocity)}, ownFrames);

    EXPECT_EQ(firstDifference(chosen, heldAlone, end, strike), strike)
        << c.what << ": the held note changes before the next key";
    double largestGap = 0.0;
    int worst = strike;
    for (int i = strike; i < end; ++i) {
      for (int ch = 0; ch < 2; ++ch) {
        const double struck = sampleOf(chosen, end, ch, i) - sampleOf(heldAlone, end, ch, i);
        const double gap = std::fabs(struck - sampleOf(own, ownFrames, ch, i - lastChoice));
        if (gap > largestGap) {
          largestGap = gap;
          worst = i;
        }
      }
    }
    EXPECT_LE(largestGap, 1e-9) << c.what << ": the key struck after preset " << lastPreset
                                << " differs from its own note by " << largestGap << ", "
                                << static_cast<double>(worst - strike) / kRate << " s after the key";
  }
}

// A choice with no note struck after it changes nothing heard: every
// preset's note, chosen over on its held note, in its release and long
// after it fell silent, sounds sample for sample as without the choice.
class SetsOverAPreset : public ::testing::TestWithParam<int> {};

TEST_P(SetsOverAPreset, ChangeNothingOfTheNoteSounding) {
  const int from = GetParam();
  Unit unit(kRate, 512);
  const int release = unit.frames(1.0);
  const int end = unit.frames(3.0);
  const int moments[] = {unit.frames(0.3), release + unit.frames(0.02), unit.frames(2.5)};
  const std::vector<Event> note = {noteOn(0, kHeldKey, kVelocity), noteOff(release, kHeldKey)};
  const std::vector<double> alone = unit.take(from, {}, note, end);
  for (int step : {1, 37}) {
    const int to = (from + step) % Quillvane::kNumFactoryPresets;
    for (int moment : moments) {
      std::vector<Event> events = note;
      events.push_back(preset(moment, to));
      EXPECT_EQ(firstDifference(unit.take(from, {}, events, end), alone, end, end), end)
          << from << " -> " << to << " chosen " << static_cast<double>(moment) / kRate << " s into the note";
    }
  }
}

// The sound a choice leaves playing is let go of only once nothing of it
// can be heard: chosen over the held note and just after its release, it
// is gone within 64 seconds, and up to a second after that the take is
// sample for sample the note's own, its tail and its silence.
TEST_P(SetsOverAPreset, LetGoOfTheSoundBeforeOnlyOnceNothingOfItIsHeard) {
  const int from = GetParam();
  const int to = (from + 1) % Quillvane::kNumFactoryPresets;
  Unit unit(kRate, 512);
  const int release = unit.frames(1.0);
  const std::vector<Event> note = {noteOn(0, kHeldKey, kVelocity), noteOff(release, kHeldKey)};
  for (int moment : {unit.frames(0.3), release + unit.frames(0.02)}) {
    std::vector<Event> events = note;
    events.push_back(preset(moment, to));
    int letGo = unit.frames(2.0);
    unit.take(from, {}, events, letGo);
    while (unit.soundsPlaying() > 1 && letGo < unit.frames(64.0)) {
      letGo *= 2;
      unit.take(from, {}, events, letGo);
    }
    ASSERT_EQ(unit.soundsPlaying(), 1) << from << " -> " << to << ": the sound before still plays 64 s on";
    const int end = letGo + unit.frames(1.0);
    EXPECT_EQ(firstDifference(unit.take(from, {}, events, end), unit.take(from, {}, note, end), end, end), end)
        << from << " -> " << to << " chosen " << static_cast<double>(moment) / kRate << " s into the note";
  }
}

// Those whose voices draw no noise, which no two takes share.
std::vector<int> presetsWithoutNoise() {
  std::vector<int> presets = everyPresetWith({26, 95});
  presets.erase(std::remove_if(presets.begin(), presets.end(), drawsNoise), presets.end());
  return presets;
}

INSTANTIATE_TEST_SUITE_P(Presets, SetsOverAPreset, ::testing::ValuesIn(sample(presetsWithoutNoise(), 4)));

// What fell silent stays silent: a harmonica held ten seconds and released,
// a pad chosen 20 ms later. From where the note alone falls silent for
// good, nothing.
TEST(SetsOverHeldNotes, NothingFallenSilentSoundsAgain) {
  Unit unit(kRate, 512);
  const double held = kUnderSanitizer ? 2.0 : 10.0;
  const int release = unit.frames(held);
  const int end = release + unit.frames(4.0);
  const std::vector<Event> note = {noteOn(0, kHeldKey, kVelocity), noteOff(release, kHeldKey)};
  const std::vector<double> alone = unit.take(95, {}, note, end);
  std::vector<Event> events = note;
  events.push_back(preset(release + unit.frames(0.02), 97));
  const std::vector<double> chosen = unit.take(95, {}, events, end);
  auto loudestFrom = [end](const std::vector<double>& take, int from) {
    double loudest = 0.0;
    for (int i = from; i < end; ++i) {
      loudest = std::max({loudest, std::fabs(sampleOf(take, end, 0, i)), std::fabs(sampleOf(take, end, 1, i))});
    }
    return loudest;
  };
  int silentFrom = end;
  while (silentFrom > release && std::fabs(sampleOf(alone, end, 0, silentFrom - 1)) <= 1e-6 &&
         std::fabs(sampleOf(alone, end, 1, silentFrom - 1)) <= 1e-6) {
    --silentFrom;
  }
  ASSERT_LT(silentFrom, end - unit.frames(1.0)) << "the note alone still sounds a second before the end";
  EXPECT_LE(loudestFrom(chosen, silentFrom), 1e-6)
      << "the note alone is silent from " << static_cast<double>(silentFrom - release) / kRate
      << " s after its release, but sounds again after the choice";
}

struct KnobCase {
  const char* what;
  int from;
  int to;
  std::vector<Event> notes;
  // The choice and the knob, after which frame the output is watched.
  double choiceSeconds;
  double knobAfterChoice;
};

std::vector<Event> chord(int frame, int firstKey) {
  std::vector<Event> notes;
  for (int k = 0; k < 8; ++k) notes.push_back(noteOn(frame, firstKey + 3 * k, kVelocity));
  return notes;
}

// Sixteenths at 140 beats a minute of one key, each let go half-way.
std::vector<Event> sixteenths(const Unit& unit, double seconds) {
  std::vector<Event> notes;
  const double step = 60.0 / 140.0 / 4.0;
  for (double t = 0.0; t < seconds; t += step) {
    notes.push_back(noteOn(unit.frames(t), 36, kVelocity));
    notes.push_back(noteOff(unit.frames(t + step / 2.0), 36));
  }
  return notes;
}

// Frames from `from` until the output stays below `level` up to `end`.
int framesUntilBelow(const std::vector<double>& take, int frames, int from, int end, double level) {
  int last = from;
  for (int i = from; i < end; ++i) {
    if (std::fabs(sampleOf(take, frames, 0, i)) > level || std::fabs(sampleOf(take, frames, 1, i)) > level) last = i + 1;
  }
  return last - from;
}

// Volume turned right down after a choice: everything sounding, the notes
// held through it and those struck after it, is gone as soon as without
// the choice, and stays gone.
TEST(KnobAfterAChoice, ReachesEverythingThatSoundsAtOnce) {
  Unit unit(kRate, 512);
  const double minute = kUnderSanitizer ? 2.0 : 60.0;
  std::vector<Event> heldAndStruck = chord(0, 40);
  const std::vector<Event> struck = chord(unit.frames(2.01), 43);
  heldAndStruck.insert(heldAndStruck.end(), struck.begin(), struck.end());
  const KnobCase cases[] = {
      {"a chord held 2 s", 97, 103, chord(0, 40), 2.0, 0.05},
      {"a chord held 2 s, the knob with the choice", 84, 110, chord(0, 40), 2.0, 0.0},
      {"a chord held 2 s and one struck after the choice", 97, 90, heldAndStruck, 2.0, 0.05},
      {"sixteenth kicks", 45, 20, sixteenths(unit, 3.0), 1.5, 0.05},
      {"a lead held a minute", 103, 108, {noteOn(0, kHeldKey, kVelocity)}, minute, 0.05},
  };
  for (const KnobCase& c : cases) {
    const int choice = unit.frames(c.choiceSeconds);
    const int knob = choice + unit.frames(c.knobAfterChoice);
    const int end = knob + unit.frames(0.3);
    std::vector<Event> events = c.notes;
    events.push_back(set(knob, Volume, 0.0));
    const std::vector<double> without = unit.take(c.from, {}, events, end);
    events.push_back(preset(choice, c.to));
    const std::vector<double> with = unit.take(c.from, {}, events, end);
    const double level = 1e-4;
    const int expected = framesUntilBelow(without, end, knob, end, level);
    ASSERT_LT(expected, unit.frames(0.05)) << c.what << ": without a choice the knob takes this long";
    const int heard = framesUntilBelow(with, end, knob, end, level);
    EXPECT_LE(heard, expected + unit.frames(0.002))
        << c.what << ": " << c.from << " -> " << c.to << ", the volume down after "
        << static_cast<double>(heard) / kRate * 1000.0 << " ms, without the choice after "
        << static_cast<double>(expected) / kRate * 1000.0 << " ms";
  }
}

// More sounds than play at once: a note struck after each of a row of
// choices, all held, the choices 100 ms apart, where the oldest fades out
// to make room, and 10 ms apart, where a choice finds the oldest still
// fading and ends it. Neither louder nor steeper than the notes themselves,
// and the same in any blocks.
TEST(SetsOverHeldNotes, MoreSoundsThanPlayAtOnceMakeRoomAlikeInAnyBlocks) {
  Unit unit(kRate, 512);
  const int presets[] = {97, 98, 99, 100, 101, 103, 104, 105, 106, 107, 110, 111};
  for (double gapSeconds : {0.1, 0.01}) {
    std::vector<Event> events;
    const int gap = unit.frames(gapSeconds);
    for (std::size_t k = 0; k < std::size(presets); ++k) {
      const int at = gap * static_cast<int>(k);
      if (k > 0) events.push_back(preset(at, presets[k]));
      events.push_back(noteOn(at + 1, 40 + 2 * static_cast<int>(k), kVelocity));
    }
    const int end = gap * static_cast<int>(std::size(presets)) + unit.frames(0.5);
    const std::vector<double> take = unit.take(presets[0], {}, events, end);
    // Each note alone, on its own preset, as loud and as steep as it gets.
    double peaks = 0.0;
    double steepest = 0.0;
    for (std::size_t k = 0; k < std::size(presets); ++k) {
      const Heard own = unit.heard(presets[k], {}, {noteOn(1, 40 + 2 * static_cast<int>(k), kVelocity)}, 0, end);
      peaks += own.peak;
      steepest = std::max(steepest, own.step);
    }
    const Heard heard = heardIn(take, 0, end);
    EXPECT_LE(heard.peak, peaks) << "choices " << gapSeconds << " s apart";
    EXPECT_LE(heard.step, 2.0 * std::max(steepest, kOrdinaryStep)) << "choices " << gapSeconds << " s apart";
    for (const std::vector<int>& blocks : {std::vector<int>{1}, {7}, {64}, {4096}, {333, 17, 1024, 5}}) {
      EXPECT_EQ(firstDifference(unit.take(presets[0], {}, events, end, blocks), take, end, end), end)
          << "choices " << gapSeconds << " s apart, in blocks of " << blocks[0];
    }
  }
}

}  // namespace
