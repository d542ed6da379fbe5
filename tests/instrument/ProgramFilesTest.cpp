/*
 * Tests saving and loading program files on a ThudrokkaProbe, along with the preset caption, the
 * ring-modulator sync button, the note display and user waveform loading. A program is written
 * with SaveProgramAsQV and read back twice: once by a standalone RirARorurProgram, whose values
 * are what each parameter should hold, and once by LoadProgramAsQV into a second probe. ValueTap
 * controls attached to the editor record every value a parameter's controls are sent. HostListener
 * collects the parameter IDs a host's event sink hears. Together they check both who is notified
 * and how often.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <string>

#include "platform/standin/AudioUnitUtilities.h"
#include "program/RirARorurProgram.h"
#include "tests/instrument/ThudrokkaProbe.h"
#include "tests/instrument/ValueTap.h"
#include "tests/support/Fifo.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/UserWaveformSnapshot.h"

namespace {

using testsupport::Fifo;
using testsupport::TempDirectory;

using namespace Quillvane::Synth;

// The parameter-change events a host's listeners hear while it lives.
class HostListener {
 public:
  // Registers hear with this object as its context. The destructor removes the same pair, so the
  // sink never calls into a dead listener. Copying is deleted because a copy's destructor would
  // remove a registration it never made.
  HostListener() { standin::AddAUEventSink(&HostListener::hear, this); }
  ~HostListener() { standin::RemoveAUEventSink(&HostListener::hear, this); }
  HostListener(const HostListener&) = delete;
  HostListener& operator=(const HostListener&) = delete;

  // A multiset, so two notifications for one parameter count twice; comparing it with a set of
  // expected IDs then catches duplicates.
  std::multiset<int> changed;

 private:
  // Static trampoline: self is the HostListener given at registration. Events other than parameter
  // value changes are ignored.
  static void hear(void* self, const AudioUnitEvent& event) {
    if (event.mEventType == kAudioUnitEvent_ParameterValueChange) {
      static_cast<HostListener*>(self)->changed.insert(static_cast<int>(event.mArgument.mParameter.mParameterID));
    }
  }
};

// Every parameter but those kept at a value drawn from [low, high).
void setRandomValues(ThudrokkaProbe& plug, unsigned seed, double low, double high, const std::set<int>& kept = {}) {
  // A fixed seed makes the drawn values the same on every run.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(low, high);
  for (int p = 0; p < kNumParameters; ++p) {
    // Parameters in kept keep whatever value they already had.
    if (!kept.count(p)) plug.set(p, unit(random));
  }
}

// Reads every one of plug.NParams() parameters in index order, so two calls can be compared with
// == to detect any change.
std::vector<double> parameterValues(const Thudrokka& plug) {
  std::vector<double> values;
  for (int p = 0; p < plug.NParams(); ++p) values.push_back(plug.GetParam(p)->Value());
  return values;
}

TEST(ProgramFiles, SaveAndLoadGiveEveryParameterTheFilesValue) {
  const TempDirectory dir;
  const std::string file = dir.path("out.qvp");
  ThudrokkaProbe source;
  setRandomValues(source, 3, 0.0, 1.0);
  // A normalized 0.5 is shaped into a Value of 0.0625, as checked below. The load must keep that
  // shaped value rather than shape it again.
  source.GetParam(Quantization)->SetNormalized(0.5);
  source.OnParamChange(Quantization);
  source.ModifyCurrentPreset("Test Kick");
  ASSERT_TRUE(source.SaveProgramAsQV(file.c_str()));

  Quillvane::RirARorurProgram written;
  ASSERT_TRUE(written.loadProgram(file.c_str()));
  EXPECT_STREQ(written.getProgramName(), "Test Kick");

  ThudrokkaProbe loaded;
  // Attached before the load, so it records every value the load sends to Quantization's controls.
  auto* quantization = new ValueTap(&loaded, Quantization);
  loaded.mEditor->AttachControl(quantization);
  ASSERT_TRUE(loaded.LoadProgramAsQV(file.c_str()));
  loaded.takeHandOvers();
  for (int p = 0; p < kNumParameters; ++p) {
    const double expected = written.getParameterValue(static_cast<eVstParameters>(p), true);
    EXPECT_NEAR(loaded.GetParam(p)->Value(), expected, 1e-12) << p;
    // Exact equality: the sound's record and the parameter must hold the same double, not merely
    // close ones.
    EXPECT_EQ(loaded.mSynthProgram[static_cast<eVstParameters>(p)], loaded.GetParam(p)->Value()) << p;
  }
  // The shaped quantisation survives the trip instead of being shaped again.
  EXPECT_NEAR(loaded.GetParam(Quantization)->Value(), 0.0625, 1e-12);
  EXPECT_NEAR(loaded.GetParam(Quantization)->GetNormalized(), 0.5, 1e-12);
  ASSERT_FALSE(quantization->values.empty());
  // Every value sent to the controls is the normalized 0.5. A value shaped twice would show up
  // here as something else.
  for (double v : quantization->values) EXPECT_NEAR(v, 0.5, 1e-12);

  // The current slot now holds the loaded sound under the loaded name.
  const std::vector<double> afterLoad = parameterValues(loaded);
  EXPECT_STREQ(loaded.GetPresetName(0), "Test Kick");
  // Switching away and back proves slot 0 stored the loaded values, not just the live parameters.
  ASSERT_TRUE(loaded.RestorePreset(1));
  ASSERT_TRUE(loaded.RestorePreset(0));
  EXPECT_EQ(parameterValues(loaded), afterLoad);
}

TEST(ProgramFiles, ALoadTellsTheHostOfEveryParameterItChanged) {
  const TempDirectory dir;
  const std::string file = dir.path("out.qvp");
  ThudrokkaProbe source;
  // OscVolume1, FilterDecay and Pan stay at their defaults. Drawing from [0.05, 0.95) keeps the
  // other values away from the ends of the range.
  setRandomValues(source, 5, 0.05, 0.95, {OscVolume1, FilterDecay, Pan});
  ASSERT_TRUE(source.SaveProgramAsQV(file.c_str()));
  Quillvane::RirARorurProgram written;
  ASSERT_TRUE(written.loadProgram(file.c_str()));

  ThudrokkaProbe loaded;
  std::multiset<int> expected;
  for (int p = 0; p < kNumParameters; ++p) {
    // The parameters a load should announce are those whose file value differs from the fresh
    // probe's.
    if (written.getParameterValue(static_cast<eVstParameters>(p), true) != loaded.GetParam(p)->Value()) {
      expected.insert(p);
    }
  }
  // More than 90 must differ, so the comparison below covers most of the parameters.
  ASSERT_GT(expected.size(), 90u);
  // Pan kept its default, so it must be absent from the announced set.
  ASSERT_EQ(expected.count(Pan), 0u);
  HostListener host;
  ASSERT_TRUE(loaded.LoadProgramAsQV(file.c_str()));
  EXPECT_EQ(host.changed, expected);
  host.changed.clear();
  // Loading the same file again changes nothing, so the host must hear nothing.
  ASSERT_TRUE(loaded.LoadProgramAsQV(file.c_str()));
  EXPECT_TRUE(host.changed.empty());
}

TEST(ProgramFiles, AMissingFileChangesNothing) {
  ThudrokkaProbe plug;
  plug.set(Volume, 0.9);
  // Tapped after Volume is set, so only notifications caused by the failed loads would appear.
  const std::vector<ValueTap*> taps = TapEveryParameter(plug.mEditor, &plug, kNumParameters);
  const std::vector<double> before = parameterValues(plug);
  // A copy of the record, taken so every record slot can be compared afterwards.
  const Quillvane::QVSynthProgram record = plug.mSynthProgram;
  const std::string name = plug.GetPresetName(0);
  EXPECT_FALSE(plug.LoadProgramAsQV("/nonexistent/folder/program.qvp"));
  EXPECT_FALSE(plug.LoadProgramAsQV(""));
  EXPECT_FALSE(plug.LoadProgramAsQV(nullptr));
  EXPECT_EQ(parameterValues(plug), before);
  for (int slot = 0; slot < Quillvane::kNumRecordSlots; ++slot)
    EXPECT_EQ(plug.mSynthProgram.slot(slot), record.slot(slot));
  EXPECT_EQ(plug.GetPresetName(0), name);
  for (const ValueTap* tap : taps) EXPECT_TRUE(tap->values.empty()) << tap->ParamIdx();
}

// A pipe that nothing writes would hold a reader that waits for a writer for
// ever; a device or a folder holds no program either.
TEST(ProgramFiles, WhatIsNotARegularFileIsRefusedAtOnceAndChangesNothing) {
  const TempDirectory dir;
  const Fifo fifo(dir.path("pipe.qvp"));
  ASSERT_TRUE(fifo.made());
  ThudrokkaProbe plug;
  plug.set(Volume, 0.9);
  const std::vector<ValueTap*> taps = TapEveryParameter(plug.mEditor, &plug, kNumParameters);
  const std::vector<double> before = parameterValues(plug);
  const std::string name = plug.GetPresetName(0);
  const struct {
    std::string path, cause;
  } cases[] = {
      {fifo.path(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir.path(), "Is a directory"},
  };
  for (const auto& c : cases) {
    bool loaded = true;
    std::string error;
    // Each load runs under returnsPromptly, so a reader blocked on the pipe waiting for a writer
    // fails the check instead of hanging the test.
    EXPECT_TRUE(fifo.returnsPromptly([&] { loaded = plug.LoadProgramAsQV(c.path.c_str(), &error); })) << c.path;
    EXPECT_FALSE(loaded) << c.path;
    // The message is "cannot read program file '<path>': " followed by the cause; a folder reports
    // "Is a directory".
    EXPECT_EQ(error, "cannot read program file '" + c.path + "': " + c.cause);
  }
  EXPECT_EQ(parameterValues(plug), before);
  EXPECT_EQ(plug.GetPresetName(0), name);
  for (const ValueTap* tap : taps) EXPECT_TRUE(tap->values.empty()) << tap->ParamIdx();

  // A selector of 1.0 picks a user slot, which CanLoadWaveform must accept before the refusals
  // below mean anything.
  plug.set(OscWaveform1, 1.0);
  ASSERT_TRUE(plug.CanLoadWaveform());
  for (const std::string& path : {fifo.path(), std::string("/dev/zero"), dir.path()}) {
    bool loaded = true;
    EXPECT_TRUE(fifo.returnsPromptly([&] { loaded = plug.LoadWaveform(path.c_str()); })) << path;
    EXPECT_FALSE(loaded) << path;
    // A refused waveform must not leave a load pending for the next block.
    EXPECT_FALSE(plug.mWaveformProvider.isLoadPending()) << path;
  }
}

TEST(ProgramFiles, MissingLinesTakeTheProgramsStartingValues) {
  const TempDirectory dir;
  const std::string file = dir.path("out.qvp");
  {
    std::ofstream out(file);
    // The first line is not a name line, one line gives a number and one names a selector step.
    // Every other parameter is missing.
    out << "no name here\nOsc1OnOff = 0.25;\nOscWaveform1 = Sawtooth;\n";
  }
  ThudrokkaProbe plug;
  // Every parameter starts at 0.123, so any parameter the load fails to reset is visible.
  for (int p = 0; p < kNumParameters; ++p) plug.set(p, 0.123);
  ASSERT_TRUE(plug.LoadProgramAsQV(file.c_str()));
  const Quillvane::RirARorurProgram fresh;
  EXPECT_EQ(plug.GetParam(Osc1OnOff)->Value(), 0.25);
  // The named step Sawtooth must land on the exact value 1/35.
  EXPECT_NEAR(plug.GetParam(OscWaveform1)->Value(), 1.0 / 35.0, 1e-12);
  // Every parameter from OscFreq1 onward is missing from the file and must take the starting value
  // of a freshly built program.
  for (int p = OscFreq1; p < kNumParameters; ++p) {
    EXPECT_NEAR(plug.GetParam(p)->Value(), fresh.getParameterValue(static_cast<eVstParameters>(p), true), 1e-12) << p;
  }
  // No name was read, so the slot takes the starting program's name.
  EXPECT_STREQ(plug.GetPresetName(0), "Basic Bassdrum");
}

TEST(ProgramFiles, SavingToAnUnwritablePlaceFails) {
  ThudrokkaProbe plug;
  EXPECT_FALSE(plug.SaveProgramAsQV("/nonexistent/folder/program.qvp"));
  EXPECT_FALSE(plug.SaveProgramAsQV(""));
  EXPECT_FALSE(plug.SaveProgramAsQV(nullptr));
}

TEST(PresetCaption, OneBasedNumberAndName) {
  ThudrokkaProbe plug;
  // The caption is a one-based number, at least two digits wide, then the name.
  EXPECT_EQ(plug.GetCurrentPresetString(), "01: #BASIC BASSDRUMS#");
  const struct {
    int index;
    const char* number;
  } cases[] = {{8, "09: "}, {99, "100: "}, {127, "128: "}};
  for (const auto& c : cases) {
    ASSERT_TRUE(plug.RestorePreset(c.index));
    EXPECT_EQ(plug.GetCurrentPresetString(), c.number + std::string(plug.GetPresetName(c.index)));
  }
  EXPECT_EQ(plug.GetCurrentPresetString(), "128: Basic Sine wave");
  plug.ModifyCurrentPreset(std::string(300, 'x').c_str());
  const std::string caption = plug.GetCurrentPresetString();
  // 300 characters of name are cut so the caption is 127 bytes in all.
  EXPECT_EQ(caption.size(), 127u);
  EXPECT_EQ(caption.substr(0, 8), "128: xxx");
  // The cut keeps whole characters: after "128: x", 60 of the 'é's fit.
  std::string accented = "x";
  for (int i = 0; i < 100; ++i) accented += "\xc3\xa9";
  plug.ModifyCurrentPreset(accented.c_str());
  // "128: " is 5 bytes and "x" is 1, leaving 121 bytes. That fits 60 two-byte 'é's (120 bytes),
  // since a 61st would be split. The caption is 126 bytes, which is 5 plus the first 121 bytes of
  // the name.
  EXPECT_EQ(plug.GetCurrentPresetString(), "128: " + accented.substr(0, 121));
}

TEST(SyncButton, TunesTheRingModulatorToTheLastNote) {
  ThudrokkaProbe plug;
  const std::vector<ValueTap*> taps = TapEveryParameter(plug.mEditor, &plug, kNumParameters);
  plug.set(RingModulationFrequency, 0.7);
  const struct {
    double frequency, multiplier, expected;
  } cases[] = {{0.0, 2.0, 0.0}, {100.0, 8.0, 0.2}, {440.0, 16.0, 1.0}, {100.0, 1.0, 0.025}};
  for (const auto& c : cases) {
    if (c.frequency > 0.0) plug.core().current().onNoteOn(c.frequency, "A4");
    // Cleared each round, so only this sync's notifications are counted.
    for (ValueTap* tap : taps) tap->values.clear();
    plug.OnSyncModFx(c.multiplier);
    plug.takeHandOvers();
    EXPECT_DOUBLE_EQ(plug.GetParam(RingModulationFrequency)->Value(), c.expected);
    EXPECT_DOUBLE_EQ(plug.mSynthProgram[RingModulationFrequency], c.expected);
    // The ring modulator itself is retuned, not only the parameter and the record.
    EXPECT_DOUBLE_EQ(plug.mRingModulator.getFrequency(), c.expected);
    // Only the ring frequency's controls hear of it, once.
    for (const ValueTap* tap : taps) {
      if (tap->ParamIdx() == RingModulationFrequency) {
        ASSERT_EQ(tap->values.size(), 1u);
        EXPECT_DOUBLE_EQ(tap->values[0], c.expected);
      } else {
        EXPECT_TRUE(tap->values.empty()) << tap->ParamIdx();
      }
    }
  }
}

TEST(SyncButton, TellsTheHostWhenTheFrequencyChanges) {
  ThudrokkaProbe plug;
  plug.core().current().onNoteOn(100.0, "A4");
  HostListener host;
  plug.OnSyncModFx(8.0);
  EXPECT_EQ(host.changed, std::multiset<int>{RingModulationFrequency});
  plug.OnSyncModFx(8.0);
  // The second identical sync changes nothing, so the host hears no second event.
  EXPECT_EQ(host.changed.size(), 1u);
}

TEST(NoteDisplay, KeepsTheTransposedFrequencyAndNameOfTheLastNote) {
  ThudrokkaProbe plug;
  // Empty until a note has been played.
  EXPECT_EQ(plug.GetNoteInfoString(), "");
  plug.set(GlobalTranspose, 1.0);
  plug.core().current().onNoteOn(65.4, "C2");
  // A transpose of 1.0 doubles the note: 65.4 Hz is reported as 130.8 Hz.
  EXPECT_DOUBLE_EQ(plug.getLastNoteFrequency(), 130.8);
  EXPECT_EQ(plug.GetNoteInfoString(), "130.8Hz [C2]");
  plug.set(GlobalTranspose, 0.5);

  // A note played through the queue reports itself the same way.
  plug.prepare(44100.0, 64);
  IMidiMsg on;
  on.MakeNoteOnMsg(70, 100, 3);
  // Key 70 is queued and only takes effect when the next block is rendered.
  plug.ProcessMidiMsg(&on);
  std::vector<double> left(64), right(64);
  double* out[2] = {left.data(), right.data()};
  plug.ProcessDoubleReplacing(nullptr, out, 64);
  EXPECT_DOUBLE_EQ(plug.getLastNoteFrequency(), plug.mVoiceManager.getNote(0).getNoteFrequency());
  // Only the part from '[' on is compared, so the frequency's formatting does not matter.
  EXPECT_EQ(plug.GetNoteInfoString().substr(plug.GetNoteInfoString().find('[')), "[A#5]");
}

TEST(WaveformLoad, OnlyIntoAUserSlotAndInstalledByTheNextBlock) {
  const TempDirectory dir;
  const std::string file = dir.path("out.raw");
  {
    std::vector<double> table(4096);
    // One period of a sine with a peak of 0.5, written as raw doubles.
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = 0.5 * std::sin(2.0 * M_PI * i / 4096.0);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size() * sizeof(double)));
  }
  ThudrokkaProbe plug;
  plug.prepare(44100.0, 64);
  // A selector of 0.57 is not a user slot and is refused, while 0.6 is.
  plug.set(OscWaveform1, 0.57);
  EXPECT_FALSE(plug.CanLoadWaveform());
  EXPECT_FALSE(plug.LoadWaveform(file.c_str()));
  plug.set(OscWaveform1, 0.6);
  EXPECT_TRUE(plug.CanLoadWaveform());

  // User slots are shared by the process; put them back afterwards.
  const UserWaveformSnapshot keep;
  const double selector = 1.0;
  plug.set(OscWaveform1, selector);
  ASSERT_TRUE(plug.LoadWaveform(file.c_str()));
  // The load is only staged; the next rendered block installs it.
  EXPECT_TRUE(plug.mWaveformProvider.isLoadPending());
  std::vector<double> left(64), right(64);
  double* out[2] = {left.data(), right.data()};
  plug.ProcessDoubleReplacing(nullptr, out, 64);
  EXPECT_FALSE(plug.mWaveformProvider.isLoadPending());
  // Index 1024 is the quarter period, where the file's sine peaks at 0.5. The installed table
  // holds 0.999 there.
  EXPECT_NEAR(plug.mWaveformProvider.getWaveform(selector)[1024], 0.999, 1e-9);
  // The editor's next tick redraws the curve from the new table.
  std::vector<double> curve(78);
  plug.mWaveformProvider.updateGUIData(selector, false, curve.data(), 78);
  // A curve built from the new table differs from the one shown until OnIdle copies it in.
  EXPECT_NE(std::vector<double>(plug.mOsc1WaveformCurve, plug.mOsc1WaveformCurve + 78), curve);
  plug.OnIdle();
  EXPECT_EQ(std::vector<double>(plug.mOsc1WaveformCurve, plug.mOsc1WaveformCurve + 78), curve);
}

}  // namespace
