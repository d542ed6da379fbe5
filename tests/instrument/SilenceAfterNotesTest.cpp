// Once the last voice has finished and the effects' tails have died away,
// the instrument gives exact zeros, whatever its settings: a curve that
// takes the least input to full scale must never find anything to amplify.
// And where it finds that nothing sounds any more, nothing does.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/instrument/ParameterValues.h"
#include "tests/instrument/ThudrokkaProbe.h"

namespace {

using namespace Quillvane::Synth;

constexpr int kBlock = 512;
constexpr int kNote = 48;
// The slowest of these tails, a 10 Hz high-pass after the distortion, is
// over within 1.7 seconds.
constexpr double kTailSeconds = 2.5;
constexpr double kSilentSeconds = 1.0;

struct Setting {
  int preset;
  std::vector<std::pair<int, double>> parameters;
};

std::string describe(const Setting& s) {
  std::string text = "preset " + std::to_string(s.preset);
  for (const auto& [p, v] : s.parameters) text += std::string(", ") + Quillvane::parameterInfo(static_cast<eVstParameters>(p)).keyName + " " + std::to_string(v);
  return text;
}

class Session {
 public:
  Session(const Setting& s, double rate) {
    mPlug.prepare(rate, kBlock);
    mPlug.RestorePreset(s.preset);
    mPlug.takeHandOvers();
    for (const auto& [p, v] : s.parameters) mPlug.set(p, v);
  }

  void note(bool on) {
    IMidiMsg msg;
    if (on) {
      msg.MakeNoteOnMsg(kNote, 127, 0);
    } else {
      msg.MakeNoteOffMsg(kNote, 0);
    }
    mPlug.ProcessMidiMsg(&msg);
  }

  // One block; true when any sample of it is not exactly zero.
  bool block() {
    double* out[2] = {mLeft.data(), mRight.data()};
    mPlug.ProcessDoubleReplacing(nullptr, out, kBlock);
    for (int i = 0; i < kBlock; ++i) {
      if (mLeft[i] != 0.0 || mRight[i] != 0.0) return true;
    }
    return false;
  }

  bool playing() const { return mPlug.isAnyVoicePlaying(); }
  // A whole set that changes no value: what a part lets go of for it was
  // nothing the output would have had. (A preset restored again would
  // restart the units' bypass fades.)
  void wholeSetOfTheSameValues() {
    SetTheSameValuesAsAWholeSet(&mPlug);
    mPlug.takeHandOvers();
  }
  std::pair<std::vector<double>, std::vector<double>> output() const { return {mLeft, mRight}; }

 private:
  ThudrokkaProbe mPlug;
  std::vector<double> mLeft = std::vector<double>(kBlock);
  std::vector<double> mRight = std::vector<double>(kBlock);
};

// A quarter-second note, then blocks until no voice plays; after that the
// output must turn to exact zeros within the tail time and stay there.
void expectSilenceAfterTheNote(const Setting& setting, double rate = 44100.0) {
  auto blocks = [rate](double seconds) { return static_cast<int>(seconds * rate / kBlock); };
  Session session(setting, rate);
  session.note(true);
  for (int b = 0; b < blocks(0.25); ++b) session.block();
  session.note(false);
  for (int b = 0; session.playing(); ++b) {
    ASSERT_LT(b, blocks(30.0)) << describe(setting) << ": the voice never finishes";
    session.block();
  }
  int lastSound = -1;
  const int total = blocks(kTailSeconds + kSilentSeconds);
  for (int b = 0; b < total; ++b) {
    if (session.block()) lastSound = b;
  }
  EXPECT_LT(lastSound, blocks(kTailSeconds))
      << describe(setting) << " at " << rate << " Hz: sound " << (lastSound + 1) * kBlock / rate
      << " s after the last voice";
}

// A whole set lets go of what each part holds that its settings kept from
// the output, and of every stage none of whose sound reaches it: a whole set
// of the values already set, over and over through a note's tail, changes
// nothing of what comes out. Presets whose effects ring long after the voice, some
// whose filter unit keeps a low-pass's tail from the output by its mix or
// behind a curve that cuts what is small, and one whose phaser is frozen.
TEST(SilenceAfterNotes, WhatAWholeSetLetsGoOfWasNeverHeard) {
  const Setting settings[] = {{13, {}},  {18, {}},  {23, {}},  {25, {}},  {40, {}},  {53, {}},
                              {56, {}},  {76, {}},  {116, {}}, {118, {}}, {119, {}}, {122, {}},
                              {115, {{PhaserDepth, 0.0}}}};
  for (double rate : {44100.0, 96000.0}) {
    for (const Setting& setting : settings) {
      auto blocks = [rate](double seconds) { return static_cast<int>(seconds * rate / kBlock); };
      Session plain(setting, rate), chosen(setting, rate);
      for (Session* session : {&plain, &chosen}) session->note(true);
      int lastDifference = -1;
      for (int b = 0; b < blocks(3.0); ++b) {
        if (b == blocks(0.3)) {
          for (Session* session : {&plain, &chosen}) session->note(false);
        }
        if (b > blocks(0.3) && b % 4 == 0) chosen.wholeSetOfTheSameValues();
        plain.block();
        chosen.block();
        if (plain.output() != chosen.output()) lastDifference = b;
      }
      EXPECT_EQ(lastDifference, -1) << describe(setting) << " at " << rate << " Hz: differs in block "
                                    << lastDifference;
    }
  }
}

TEST(SilenceAfterNotes, PresetsWhoseTailsOnceFedTheirDistortion) {
  const Setting settings[] = {
      {23, {}},
      {25, {}},
      {40, {}},
      {25, {{SampleRate, 0.5}}},
      {40, {{SampleRate, 0.5}}},
      {23, {{FilterType, 0.0}}},
      {25, {{FilterType, 0.0}}},
      {35, {{FilterType, 0.0}}},
  };
  for (double rate : {44100.0, 96000.0}) {
    for (const Setting& s : settings) expectSilenceAfterTheNote(s, rate);
  }
}

// Every curve at full amount, read with and without interpolation, behind
// the sample-rate reduction at even and odd hold lengths and without it.
TEST(SilenceAfterNotes, EveryDistortionCurveBehindEveryRateReduction) {
  for (int type = 0; type < 35; ++type) {
    for (double interpolation : {0.0, 1.0}) {
      for (double reduction : {1.0, 0.5, 0.1}) {
        expectSilenceAfterTheNote({25,
                                   {{DistortionOnOff, 1.0},
                                    {Distortion, 1.0},
                                    {DistortionType, type / 34.0},
                                    {DistortionInterpMode, interpolation},
                                    {SampleRate, reduction}}});
      }
    }
  }
}

}  // namespace
