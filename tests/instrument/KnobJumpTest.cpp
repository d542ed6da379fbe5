// A knob moved in one step may click, but never blasts. Each setting of the
// units that build filter designs, the filter unit, the equaliser and the
// dump/expand, is jumped from a preset's value to 0 or to 1, and back, on a
// held note and in its tail, at 44.1 and 96 kHz: over the 100 ms from the
// jump the output peaks at no more than twice the louder of the two
// settings held and of a slow sweep between them, unless by less than 0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/instrument/ThudrokkaProbe.h"
#include "tests/support/Sanitizers.h"

namespace {

using namespace Quillvane::Synth;

constexpr int kBlock = 512;
constexpr int kNote = 48;
constexpr double kPreRoll = 0.1;     // seconds of silence for the first setting to settle
constexpr double kNoteLength = 0.1;  // of a note whose tail is heard
constexpr double kIntoNote = 0.15;   // seconds from the note on to the jump
constexpr double kIntoTail = 0.2;
constexpr double kWatched = 0.1;  // seconds from the jump on
constexpr double kSweep = 0.3;    // seconds a slow sweep takes
constexpr int kSweepStep = 64;    // frames between a sweep's steps

// The equaliser's, the dump/expand knob and the filter unit's.
const std::vector<int> kFilterSettings = {BassAmount,       MidAmount,   HighAmount,      DumpExpand,
                                          FilterInputDrive, FilterType,  FilterCutoff,    FilterResonance,
                                          FilterMode1,      FilterMode2, FilterTransition};

enum class Change { kNone, kJump, kSweep };

struct Take {
  int preset;
  double rate;
  bool inTail;
};

int frames(const Take& t, double seconds) { return static_cast<int>(std::lround(seconds * t.rate)); }

// The largest output from the jump on, over the watched time (a sweep's
// steps and the watched time after them), parameter p at `from` until then.
double peakAfter(const Take& take, int p, double from, double to, Change change) {
  ThudrokkaProbe plug;
  plug.prepare(take.rate, kBlock);
  plug.RestorePreset(take.preset);
  plug.takeHandOvers();
  plug.set(p, from);
  const int noteOn = frames(take, kPreRoll);
  const int noteOff = take.inTail ? noteOn + frames(take, kNoteLength) : -1;
  const int jump = noteOn + frames(take, take.inTail ? kIntoTail : kIntoNote);
  const int sweepEnd = change == Change::kSweep ? jump + frames(take, kSweep) : jump;
  const int end = sweepEnd + frames(take, kWatched);
  std::vector<double> left(kBlock), right(kBlock);
  double* out[2] = {left.data(), right.data()};
  double largest = 0.0;
  for (int done = 0; done < end;) {
    int n = std::min(kBlock, end - done);
    for (int at : {noteOn, noteOff, jump}) {
      if (done < at && done + n > at) n = at - done;
    }
    IMidiMsg msg;
    if (done == noteOn) {
      msg.MakeNoteOnMsg(kNote, 127, 0);
      plug.ProcessMidiMsg(&msg);
    }
    if (done == noteOff) {
      msg.MakeNoteOffMsg(kNote, 0);
      plug.ProcessMidiMsg(&msg);
    }
    if (change == Change::kJump && done == jump) plug.set(p, to);
    if (change == Change::kSweep && done >= jump && done < sweepEnd) {
      n = std::min(n, kSweepStep);
      plug.set(p, from + (to - from) * std::min(1.0, static_cast<double>(done - jump + n) / (sweepEnd - jump)));
    }
    plug.ProcessDoubleReplacing(nullptr, out, n);
    for (int i = 0; i < n; ++i) {
      if (done + i >= jump) largest = std::max({largest, std::fabs(left[i]), std::fabs(right[i])});
    }
    done += n;
  }
  return largest;
}

// Jumps each parameter from the preset's value to 0 and to 1, and back.
void expectNoBlast(const Take& take, const std::vector<int>& parameters) {
  const std::string where = "preset " + std::to_string(take.preset) + " at " + std::to_string(take.rate) + " Hz" +
                            (take.inTail ? " in the tail" : " on the held note");
  for (int p : parameters) {
    ThudrokkaProbe preset;
    preset.RestorePreset(take.preset);
    const double value = preset.GetParam(p)->Value();
    const double held = peakAfter(take, p, value, value, Change::kNone);
    for (double end : {0.0, 1.0}) {
      if (end == value) continue;
      const double heldAtEnd = peakAfter(take, p, end, end, Change::kNone);
      for (bool back : {false, true}) {
        const double from = back ? end : value;
        const double to = back ? value : end;
        const double jump = peakAfter(take, p, from, to, Change::kJump);
        const double louder = std::max({held, heldAtEnd, peakAfter(take, p, from, to, Change::kSweep)});
        EXPECT_TRUE(jump <= 2.0 * louder || jump <= louder + 0.1)
            << where << ": " << Quillvane::parameterInfo(static_cast<eVstParameters>(p)).keyName << " " << from
            << " -> " << to << " peaks at " << jump << ", held and swept at most " << louder;
      }
    }
  }
}

// Each preset at both rates, on the held note and in the tail.
class KnobJump : public ::testing::TestWithParam<int> {
 protected:
  void expectNoBlastIn(const std::vector<int>& parameters) {
    for (double rate : {44100.0, 96000.0}) {
      for (bool inTail : {false, true}) expectNoBlast({GetParam(), rate, inTail}, parameters);
    }
  }
};

// The presets whose dump/expand knob, turned to 0 in one step, once drove
// the output to its limit, or 6 to 14 dB past both settings.
class DumpExpandJump : public KnobJump {};

TEST_P(DumpExpandJump, NeverBlasts) { expectNoBlastIn({DumpExpand}); }

// Under a sanitizer one preset of each table shows the fault.
std::vector<int> presets(std::vector<int> all) { return kUnderSanitizer ? std::vector<int>{all.front()} : all; }

INSTANTIATE_TEST_SUITE_P(Presets, DumpExpandJump,
                         ::testing::ValuesIn(presets({122, 27, 30, 32, 33, 35, 36,  37,  45,  49,  50, 64,
                                                      68,  76, 79, 86, 95, 98, 109, 111, 115, 117, 124})));

// The loudest presets, the most resonant ones, and the worst of those above,
// every filter setting.
class FilterSettingJump : public KnobJump {};

TEST_P(FilterSettingJump, NeverBlasts) { expectNoBlastIn(kFilterSettings); }

INSTANTIATE_TEST_SUITE_P(Presets, FilterSettingJump,
                         ::testing::ValuesIn(presets({40, 118, 72, 53, 54, 51, 85, 78, 80})));

}  // namespace
