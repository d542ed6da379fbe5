// A whole set taken while a note sounds (a host's preset, a saved state
// restored, a program file loaded) is heard as the one sound or the other,
// never louder than both: every preset changed to several others at
// moments of its note from its first frames to 300 ms (and a few late in a
// long note), at 44.1 and 96 kHz in blocks of several sizes, and with a
// note struck after the set, over the 300 ms after the change peaks no
// higher than twice the louder of the two presets' own notes over those
// frames, and steps from one sample to the next no further than twice the
// larger of theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "instrument/Thudrokka.h"
#include "platform/standin/CFBase.h"
#include "presets/ThudrokkaFreePresets.h"
#include "tests/instrument/ChangeScan.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDirectory.h"
#include "tools/thudrokka/InstrumentHost.h"

namespace {

using changescan::Heard;
using changescan::heardIn;

constexpr int kNote = 48;
// Struck after the set.
constexpr int kSecondNote = 55;
constexpr int kVelocity = 127;
// The frame of the first slice the note is struck at.
constexpr int kStrike = 4;
constexpr double kWatchedSeconds = 0.3;
// The other presets each is changed to: near it in the bank and far.
constexpr int kTargetSteps[] = {1, 5, 13, 37, 64, 90, 111};
// How long after the note the set comes: its first frames, a millisecond,
// ten, a hundred and three hundred, when the note's oscillators have long
// run apart from where another preset's would be.
constexpr double kMomentSeconds[] = {0.0, 0.001, 0.01, 0.1, 0.3};

struct Setting {
  double rate;
  int block;
};
// Small blocks and large ones, of odd sizes too.
constexpr Setting kSettings[] = {{44100.0, 64}, {44100.0, 1000}, {96000.0, 1155}};

int framesOf(double seconds, double rate) { return static_cast<int>(seconds * rate); }

// The frame the set comes at: one past the strike at the least, so that
// the note has begun.
int changeFrame(double seconds, double rate) { return kStrike + 1 + framesOf(seconds, rate); }

// One road by which a whole set reaches a unit.
enum class Road { kPreset, kState, kProgram };

std::string describe(Road road) {
  switch (road) {
    case Road::kPreset: return "the host's preset";
    case Road::kState: return "a state restored";
    case Road::kProgram: return "a program loaded";
  }
  return "";
}

// What each road hands a unit for a preset: its saved state and its program
// file, taken once from a unit that chose it.
class SetsOfPresets {
 public:
  explicit SetsOfPresets(const testsupport::TempDirectory& folder) : mFolder(folder) {}
  SetsOfPresets(const SetsOfPresets&) = delete;
  SetsOfPresets& operator=(const SetsOfPresets&) = delete;
  ~SetsOfPresets() {
    for (auto& [preset, state] : mStates) CFRelease(state);
  }

  void bring(InstrumentHost& host, Road road, int preset) {
    switch (road) {
      case Road::kPreset: ASSERT_EQ(host.selectPreset(preset), noErr); break;
      case Road::kState: ASSERT_EQ(host.session().SetState(state(preset)), noErr); break;
      case Road::kProgram: ASSERT_TRUE(host.instrument()->LoadProgramAsQV(program(preset).c_str())); break;
    }
  }

 private:
  void take(int preset) {
    if (mStates.count(preset)) return;
    InstrumentHost source;
    ASSERT_EQ(source.open(44100.0, 512), noErr);
    ASSERT_EQ(source.selectPreset(preset), noErr);
    CFPropertyListRef saved = nullptr;
    ASSERT_EQ(source.session().GetState(&saved), noErr);
    mStates[preset] = saved;
    mPrograms[preset] = mFolder.path(std::to_string(preset) + ".txt");
    ASSERT_TRUE(source.instrument()->SaveProgramAsQV(mPrograms[preset].c_str()));
  }
  CFPropertyListRef state(int preset) {
    take(preset);
    return mStates[preset];
  }
  const std::string& program(int preset) {
    take(preset);
    return mPrograms[preset];
  }

  const testsupport::TempDirectory& mFolder;
  std::map<int, CFPropertyListRef> mStates;
  std::map<int, std::string> mPrograms;
};

// The preset's note over frames, both channels: left then right; the set
// brought by `bring` at frame `change`, if any, and another note struck at
// frame `second`, if any. Each on a unit of its own: a program loaded
// becomes the unit's preset.
template <class Bring>
std::vector<double> take(Setting setting, int preset, int frames, int change, Bring bring, int second = -1) {
  InstrumentHost host;
  EXPECT_EQ(host.open(setting.rate, setting.block), noErr);
  EXPECT_EQ(host.selectPreset(preset), noErr);
  std::vector<double> both(2 * static_cast<std::size_t>(frames));
  std::vector<float> left(static_cast<std::size_t>(setting.block)), right(left.size());
  for (int done = 0; done < frames;) {
    if (done == 0) {
      EXPECT_EQ(host.noteOn(kNote, kVelocity, kStrike), noErr);
    }
    if (done == change) bring(host);
    if (done == second) {
      EXPECT_EQ(host.noteOn(kSecondNote, kVelocity, 0), noErr);
    }
    int n = std::min(setting.block, frames - done);
    for (int at : {change, second}) {
      if (done < at) n = std::min(n, at - done);
    }
    EXPECT_EQ(host.render(n, left.data(), right.data()), noErr);
    std::copy(left.begin(), left.begin() + n, both.begin() + done);
    std::copy(right.begin(), right.begin() + n, both.begin() + frames + done);
    done += n;
  }
  return both;
}

std::vector<double> own(Setting setting, int preset, int frames, int second = -1) {
  return take(setting, preset, frames, -1, [](InstrumentHost&) {}, second);
}

// The set `to` brought by `how` `moment` seconds into a note of `from`,
// against the two presets' own notes over the frames watched after it.
void expectOneSoundOrTheOther(SetsOfPresets& sets, Setting setting, int from, int to, double moment, Road how,
                              const std::vector<double>& ownFrom, const std::vector<double>& ownTo) {
  const int change = changeFrame(moment, setting.rate);
  const int end = change + framesOf(kWatchedSeconds, setting.rate);
  const Heard heard =
      heardIn(take(setting, from, end, change, [&](InstrumentHost& host) { sets.bring(host, how, to); }), change, end);
  const Heard own = changescan::louderOf({heardIn(ownFrom, change, end), heardIn(ownTo, change, end)});
  std::ostringstream what;
  what << from << " -> " << to << " by " << describe(how) << ", " << change - kStrike << " frames into the note at "
       << setting.rate << " Hz in blocks of " << setting.block << ": ";
  EXPECT_LE(heard.peak, 2.0 * own.peak) << what.str() << "peaks at " << heard.peak << ", the notes at " << own.peak;
  EXPECT_LE(heard.step, 2.0 * own.step) << what.str() << "steps by " << heard.step << ", the notes by " << own.step;
}

// Frames of a note long enough for every moment up to `latest`.
int framesFor(double latest, Setting setting) {
  return changeFrame(latest, setting.rate) + framesOf(kWatchedSeconds, setting.rate);
}

class SetsOverNotes : public ::testing::TestWithParam<int> {};

TEST_P(SetsOverNotes, AreHeardAsTheOneSoundOrTheOther) {
  const int from = GetParam();
  testsupport::TempDirectory folder;
  SetsOfPresets sets(folder);
  int road = from;
  for (const Setting& setting : kSettings) {
    const int frames = framesFor(kMomentSeconds[std::size(kMomentSeconds) - 1], setting);
    const std::vector<double> ownFrom = own(setting, from, frames);
    for (int step : kTargetSteps) {
      const int to = (from + step) % Quillvane::kNumFactoryPresets;
      const std::vector<double> ownTo = own(setting, to, frames);
      for (double moment : kMomentSeconds) {
        expectOneSoundOrTheOther(sets, setting, from, to, moment, static_cast<Road>(road++ % 3), ownFrom, ownTo);
      }
    }
  }
}

// Late in a long note, into presets whose effects would meet it mid-way:
// a high-pass into a distortion whose curve swings near zero (preset 60),
// or a high-pass that has long followed the note's DC (preset 76).
TEST(SetsOverNotesLate, AreHeardAsTheOneSoundOrTheOther) {
  constexpr std::pair<int, int> kChanges[] = {{47, 60}, {124, 60}, {12, 76}, {75, 76}};
  testsupport::TempDirectory folder;
  SetsOfPresets sets(folder);
  int road = 0;
  for (const Setting& setting : {kSettings[1], kSettings[2]}) {
    const int frames = framesFor(1.5, setting);
    for (const auto& [from, to] : kChanges) {
      const std::vector<double> ownFrom = own(setting, from, frames);
      const std::vector<double> ownTo = own(setting, to, frames);
      for (double moment : {0.9, 1.5}) {
        expectOneSoundOrTheOther(sets, setting, from, to, moment, static_cast<Road>(road++ % 3), ownFrom, ownTo);
      }
    }
  }
}

// A note struck 10 ms after a change, held to the two presets' own two
// notes: after a change 10 ms into the first note, and after one 300 ms in.
TEST_P(SetsOverNotes, AndANoteStruckAfterThem) {
  const int from = GetParam();
  testsupport::TempDirectory folder;
  SetsOfPresets sets(folder);
  const Setting setting = kSettings[0];
  int road = from;
  for (double moment : {0.01, 0.3}) {
    const int change = changeFrame(moment, setting.rate);
    const int second = change + framesOf(0.01, setting.rate);
    const int end = change + framesOf(kWatchedSeconds, setting.rate);
    const std::vector<double> ownFrom = own(setting, from, end, second);
    for (int step : kTargetSteps) {
      const int to = (from + step) % Quillvane::kNumFactoryPresets;
      const Road how = static_cast<Road>(road++ % 3);
      const Heard heard = heardIn(
          take(setting, from, end, change, [&](InstrumentHost& host) { sets.bring(host, how, to); }, second), change,
          end);
      const std::vector<double> ownTo = own(setting, to, end, second);
      const Heard notes = changescan::louderOf({heardIn(ownFrom, change, end), heardIn(ownTo, change, end)});
      const std::string what = std::to_string(from) + " -> " + std::to_string(to) + " by " + describe(how) + ", " +
                               std::to_string(change - kStrike) + " frames into the note: ";
      EXPECT_LE(heard.peak, 2.0 * notes.peak) << what << "peaks at " << heard.peak << ", the notes at " << notes.peak;
      EXPECT_LE(heard.step, 2.0 * notes.step) << what << "steps by " << heard.step << ", the notes by " << notes.step;
    }
  }
}

// Under a sanitizer a sample, the presets that blasted first.
INSTANTIATE_TEST_SUITE_P(Presets, SetsOverNotes,
                         ::testing::ValuesIn(changescan::sample(changescan::everyPresetWith({107, 108, 9, 10}), 4)));

}  // namespace
