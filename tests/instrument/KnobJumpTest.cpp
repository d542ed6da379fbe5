// A knob moved in one step may click, but never blasts. Each setting that
// moves continuously is jumped from a preset's value to 0 or to 1, and back,
// on a held note and in its tail, at 44.1 and 96 kHz: over the 100 ms from
// the jump the output peaks at no more than twice the louder of the two
// settings held and of a slow sweep between them, unless by less than 0.1.
// On/off switches and selectors (an oscillator's, a unit's or the effects'
// on/off, the waveforms, the distortion's type, loudness and interpolation,
// the ring's waveform, the unison voices, the inversions, the bass layer's
// solo and routing, the kick mode, the limiter) change the sound at once by
// design and are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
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

// Jumps in a tail whose excess is a thump of DC. The note carries a DC
// offset (a distortion curve's, or its oscillators' low-passed pulses') that
// dump/expand's 10 Hz high-pass removes: held at either setting the
// high-pass has removed it, and a slow sweep moves it slowly enough for the
// high-pass to follow. A jump that moves it at once (the curve switched off,
// or the note cut dead by a release shortened past its end) lets the whole
// step of DC through, dying away over some 16 ms: the high-pass's answer to
// any quick change of DC, a note's own start and end among them, and no
// glide's fault. Presets whose sound rides on a large DC (57, 59, 91, 92,
// 119) thump so at most of their level and filter settings and are left out.
struct DcThump {
  int preset;
  int parameter;
};
constexpr DcThump kDcThumps[] = {{40, Distortion}, {53, EnvRelease}, {53, EnvDuration}, {95, EnvRelease}};

bool thumpsDc(const Take& take, int p) {
  return take.inTail && std::any_of(std::begin(kDcThumps), std::end(kDcThumps),
                                    [&](const DcThump& t) { return t.preset == take.preset && t.parameter == p; });
}

// Jumps each parameter from the preset's value to 0 and to 1, and back.
void expectNoBlast(const Take& take, const std::vector<int>& parameters) {
  const std::string where = "preset " + std::to_string(take.preset) + " at " + std::to_string(take.rate) + " Hz" +
                            (take.inTail ? " in the tail" : " on the held note");
  ThudrokkaProbe preset;
  preset.RestorePreset(take.preset);
  auto presetValue = [&](int p) { return preset.GetParam(p)->Value(); };
  // The preset as it is, whichever parameter is held at its own value.
  const int any = parameters.front();
  const double held = peakAfter(take, any, presetValue(any), presetValue(any), Change::kNone);
  for (int p : parameters) {
    if (thumpsDc(take, p)) continue;
    const double value = presetValue(p);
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

// The preset at both rates, on the held note and in the tail.
void expectNoBlastIn(int preset, const std::vector<int>& parameters) {
  for (double rate : {44100.0, 96000.0}) {
    for (bool inTail : {false, true}) expectNoBlast({preset, rate, inTail}, parameters);
  }
}

class KnobJump : public ::testing::TestWithParam<int> {};

// The presets whose dump/expand knob, turned to 0 in one step, once drove
// the output to its limit, or 6 to 14 dB past both settings.
class DumpExpandJump : public KnobJump {};

TEST_P(DumpExpandJump, NeverBlasts) { expectNoBlastIn(GetParam(), {DumpExpand}); }

// Under a sanitizer one preset of each table shows the fault.
std::vector<int> presets(std::vector<int> all) { return kUnderSanitizer ? std::vector<int>{all.front()} : all; }

INSTANTIATE_TEST_SUITE_P(Presets, DumpExpandJump,
                         ::testing::ValuesIn(presets({122, 27, 30, 32, 33, 35, 36,  37,  45,  49,  50, 64,
                                                      68,  76, 79, 86, 95, 98, 109, 111, 115, 117, 124})));

// One unit's continuous settings, heard only while its switch is on.
struct SettingGroup {
  std::string name;
  int onOff;  // kAlwaysOn for settings that no switch silences
  std::vector<int> settings;
};
constexpr int kAlwaysOn = -1;

// Oscillator k's (0 to 2): each oscillator's parameters lie in an equal run.
static_assert(OscFiltModAmount3 - OscFiltModAmount2 == Osc2OnOff - Osc1OnOff, "oscillator runs must be equal");
SettingGroup oscillator(int k) {
  const int offset = k * (Osc2OnOff - Osc1OnOff);
  SettingGroup group{"Oscillator" + std::to_string(k + 1), Osc1OnOff + offset, {}};
  for (int p : {OscFreq1, OscVolume1, OscSat1, OscPan1, OscPitch1, OscFilterType1, OscFilterCutoff1,
                OscFilterResonance1, OscModFrequency1, OscRingModAmount1, OscFreqModAmount1, OscFiltModAmount1}) {
    group.settings.push_back(p + offset);
  }
  return group;
}

const SettingGroup kSettingGroups[] = {
    oscillator(0),
    oscillator(1),
    oscillator(2),
    {"Envelopes",
     kAlwaysOn,
     {EnvAttack, EnvDecay, EnvSustain, EnvRelease, EnvDuration, FilterAttack, FilterDecay, FilterSustain,
      FilterRelease, FilterDuration}},
    {"Voice",
     kAlwaysOn,
     {BassLayerAmount, BassLayerClick, GlobalTranspose, PitchAmount, PitchDuration, PitchPower, PitchDown,
      UnisonDetune, FmAmount}},
    {"Distortion", DistortionOnOff, {Distortion, Quantization, SampleRate, Gate}},
    {"FilterUnit",
     FilterOnOff,
     {FilterInputDrive, FilterType, FilterCutoff, FilterResonance, FilterMode1, FilterMode2, FilterTransition}},
    {"Modulation",
     ModulationOnOff,
     {RingModulationAmount, RingModulationFrequency, PhaserDepth, PhaserFeedback, PhaserRate}},
    {"EqualiserAndOutput", kAlwaysOn, {BassAmount, MidAmount, HighAmount, DumpExpand, Pan, Saturation, DryWet, Volume}},
};

// Every continuous setting of the presets below, one unit at a time.
class EverySettingJump : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EverySettingJump, NeverBlasts) {
  const int preset = std::get<0>(GetParam());
  const SettingGroup& group = kSettingGroups[std::get<1>(GetParam())];
  ThudrokkaProbe plug;
  plug.RestorePreset(preset);
  if (group.onOff != kAlwaysOn && plug.GetParam(group.onOff)->Value() == 0.0) {
    GTEST_SKIP() << "switched off in preset " << preset;
  }
  expectNoBlastIn(preset, group.settings);
}

// The presets whose voice filter and envelopes once blasted first, then the
// loudest, the most resonant and the worst of the dump/expand ones, and two
// that play through the phaser.
INSTANTIATE_TEST_SUITE_P(
    Presets, EverySettingJump,
    ::testing::Combine(::testing::ValuesIn(presets({72, 40, 118, 53, 95, 13, 115, 100})),
                       ::testing::Range(0, static_cast<int>(std::size(kSettingGroups)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
      return "Preset" + std::to_string(std::get<0>(info.param)) + "_" + kSettingGroups[std::get<1>(info.param)].name;
    });

// The loudest and most resonant of the other presets, every filter setting.
class FilterSettingJump : public KnobJump {};

TEST_P(FilterSettingJump, NeverBlasts) { expectNoBlastIn(GetParam(), kFilterSettings); }

INSTANTIATE_TEST_SUITE_P(Presets, FilterSettingJump, ::testing::ValuesIn(presets({54, 51, 85, 78, 80})));

}  // namespace
