// A value that is the setting already in place is heard as nothing and kept
// as the setting, however it arrives: every parameter of a preset sent back
// as a host reads it (as a float), every selector given its exact step (as
// the editor steps it and a program file names it), the preset saved to a
// program file and loaded again. Each comes 23 ms into a held note, at 44.1
// and 96 kHz. The note is the untouched one, sample for sample; what the
// host reads, the state saves and the sound takes are one value; and the
// saved state reopened in a fresh unit, or the session after its next
// reset, plays the untouched note again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "instrument/ParameterRoutes.h"
#include "instrument/Thudrokka.h"
#include "platform/standin/CFBase.h"
#include "platform/standin/CFData.h"
#include "platform/standin/CFDictionary.h"
#include "platform/standin/CFString.h"
#include "program/RirARorurProgram.h"
#include "program/VstParameters.h"
#include "tests/instrument/ChangeScan.h"
#include "tests/support/TempDirectory.h"
#include "tools/thudrokka/InstrumentHost.h"

namespace {

using Quillvane::Synth::eVstParameters;
using Quillvane::Synth::kNumParameters;

constexpr int kBlock = 512;
constexpr int kNote = 48;

// Both channels, frame by frame.
void render(InstrumentHost& host, int frames, std::vector<float>& kept) {
  std::vector<float> left(kBlock), right(kBlock);
  for (int done = 0; done < frames; done += kBlock) {
    const int n = std::min(kBlock, frames - done);
    ASSERT_EQ(host.render(n, left.data(), right.data()), noErr);
    for (int i = 0; i < n; ++i) {
      kept.push_back(left[static_cast<std::size_t>(i)]);
      kept.push_back(right[static_cast<std::size_t>(i)]);
    }
  }
}

// Where b first differs from a, both frame by frame, or nothing where it
// does not.
std::string firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return "a take of another length";
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  return i == a.size() ? "" : "frame " + std::to_string(i / 2);
}

// One road by which the setting in place comes back to the unit.
struct Road {
  std::string name;
  std::function<void(InstrumentHost&, const std::string& programFile)> sendBack;
};

void asTheHostReadsIt(InstrumentHost& host, const std::string&) {
  standin::HostSession& session = host.session();
  for (int p = 0; p < kNumParameters; ++p) {
    float v = 0.0f;
    ASSERT_EQ(session.GetParameter(p, &v), noErr);
    ASSERT_EQ(session.SetParameter(p, v), noErr);
  }
}

// The program file names a selector's step: it comes back as the exact
// value of that step, which the editor steps through too.
void everySelectorAtItsExactStep(InstrumentHost& host, const std::string& programFile) {
  Thudrokka* plug = host.instrument();
  Quillvane::RirARorurProgram program;
  ASSERT_TRUE(program.loadProgram(programFile.c_str()));
  for (int p = 0; p < kNumParameters; ++p) {
    const auto step = parameterRoute(static_cast<eVstParameters>(p)).step;
    const double exact = program.getParameterValue(static_cast<eVstParameters>(p), true);
    if (step && step(exact) == step(plug->GetParam(p)->Value())) {
      plug->SetParameterFromGUI(p, plug->GetParam(p)->GetNormalized(exact));
    }
  }
}

void loadedAgain(InstrumentHost& host, const std::string& programFile) {
  ASSERT_TRUE(host.instrument()->LoadProgramAsQV(programFile.c_str()));
}

const Road kRoads[] = {{"every parameter sent back as a host reads it", asTheHostReadsIt},
                       {"every selector given its exact step", everySelectorAtItsExactStep},
                       {"the program saved and loaded again", loadedAgain}};

// What the host reads and the state saves is what the sound takes.
void expectOneValue(InstrumentHost& host, const std::vector<double>& stateValues, const std::string& where) {
  const Thudrokka* plug = host.instrument();
  for (int p = 0; p < kNumParameters; ++p) {
    const double held = plug->GetParam(p)->Value();
    float read = 0.0f;
    ASSERT_EQ(host.session().GetParameter(p, &read), noErr);
    EXPECT_EQ(plug->soundCore().record()[static_cast<eVstParameters>(p)], held) << where << ", parameter " << p;
    EXPECT_EQ(read, static_cast<float>(held)) << where << ", parameter " << p;
    EXPECT_EQ(stateValues[static_cast<std::size_t>(p)], held) << where << ", parameter " << p;
  }
}

// The parameter values a saved state holds.
std::vector<double> stateValues(CFPropertyListRef state) {
  CFStringRef key = CFStringCreateWithCString(nullptr, "data", kCFStringEncodingUTF8);
  const auto data = static_cast<CFDataRef>(CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), key));
  CFRelease(key);
  std::vector<double> values(kNumParameters);
  EXPECT_TRUE(data && CFDataGetLength(data) >= static_cast<CFIndex>(values.size() * sizeof(double)));
  if (data) std::memcpy(values.data(), CFDataGetBytePtr(data), values.size() * sizeof(double));
  return values;
}

class SameSetting : public ::testing::TestWithParam<int> {};

TEST_P(SameSetting, IsHeardAsNothingAndKeptAsTheSetting) {
  const int preset = GetParam();
  const testsupport::TempDirectory dir;
  const std::string programFile = dir.path("again.qvp");
  for (double rate : {44100.0, 96000.0}) {
    const int frames = static_cast<int>(0.4 * rate);
    const int again = static_cast<int>(0.023 * rate);
    auto open = [&](InstrumentHost& host) {
      ASSERT_EQ(host.open(rate, kBlock), noErr);
      ASSERT_EQ(host.selectPreset(preset), noErr);
    };
    InstrumentHost untouchedHost;
    open(untouchedHost);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(untouchedHost.instrument()->SaveProgramAsQV(programFile.c_str()));
    std::vector<float> untouched;
    ASSERT_EQ(untouchedHost.noteOn(kNote, 127, 0), noErr);
    render(untouchedHost, frames, untouched);

    for (const Road& road : kRoads) {
      const std::string where = "preset " + std::to_string(preset) + " at " + std::to_string(int(rate)) + " Hz, " +
                                road.name;
      InstrumentHost session;
      open(session);
      if (::testing::Test::HasFatalFailure()) return;
      std::vector<float> take;
      ASSERT_EQ(session.noteOn(kNote, 127, 0), noErr);
      render(session, again, take);
      road.sendBack(session, programFile);
      render(session, frames - again, take);
      EXPECT_EQ(firstDifference(untouched, take), "") << where << ": the note differs";

      CFPropertyListRef state = nullptr;
      ASSERT_EQ(session.session().GetState(&state), noErr);
      expectOneValue(session, stateValues(state), where);

      InstrumentHost reopened;
      ASSERT_EQ(reopened.open(rate, kBlock), noErr);
      ASSERT_EQ(reopened.session().SetState(state), noErr);
      CFRelease(state);
      std::vector<float> reopenedNote;
      ASSERT_EQ(reopened.noteOn(kNote, 127, 0), noErr);
      render(reopened, frames, reopenedNote);
      EXPECT_EQ(firstDifference(untouched, reopenedNote), "") << where << ", the saved state reopened";

      ASSERT_EQ(AudioUnitReset(session.session().Unit(), kAudioUnitScope_Global, 0), noErr);
      std::vector<float> afterReset;
      ASSERT_EQ(session.noteOn(kNote, 127, 0), noErr);
      render(session, frames, afterReset);
      EXPECT_EQ(firstDifference(untouched, afterReset), "") << where << ", the session after its next reset";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, SameSetting,
                         ::testing::ValuesIn(changescan::sample(changescan::everyPresetWith({73, 75, 70, 77, 58}), 2)));

}  // namespace
