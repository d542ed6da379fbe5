// Each life event of the host (a reset, a change of rate, bypass on and
// off, all sound off) that comes while a knob is on its way to a setting or
// a fade runs lands every part on the settings in force before it lets go
// of what it holds: the next note is the one a fresh unit given the same
// state plays, sample for sample. So does a change
// of any kind handed over just before the event, with no block between
// them, after a note, with nothing played or with nothing rendered at all,
// a second change made while the first one's fade runs, a preset chosen
// over a note, and more presets chosen over notes than sounds play at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "instrument/ParameterRoutes.h"
#include "instrument/Thudrokka.h"
#include "platform/standin/CFBase.h"
#include "program/VstParameters.h"
#include "tests/instrument/ChangeScan.h"
#include "tests/support/Sanitizers.h"
#include "tools/thudrokka/InstrumentHost.h"

namespace {

using namespace Quillvane::Synth;

constexpr double kRate = 44100.0;
constexpr int kBlock = 512;
constexpr int kNote = 40;
constexpr int kVelocity = 110;

enum class LifeEvent { kReset, kRate, kBypass, kAllSoundOff };

const char* nameOf(LifeEvent e) {
  switch (e) {
    case LifeEvent::kReset: return "a reset";
    case LifeEvent::kRate: return "a change of rate";
    case LifeEvent::kBypass: return "bypass on and off";
    case LifeEvent::kAllSoundOff: return "all sound off";
  }
  return "";
}

struct Sound {
  int preset;
  std::vector<std::pair<int, double>> setup;
};

// Distortion, filter and mod fx on, the ring modulator and phaser heard,
// through the effects.
const Sound kSounds[] = {{5,
                          {{DistortionOnOff, 1.0},
                           {FilterOnOff, 1.0},
                           {ModulationOnOff, 1.0},
                           {RingModulationAmount, 0.4},
                           {RingModulationFrequency, 0.3},
                           {PhaserDepth, 0.5},
                           {BypassFX, 0.0}}},
                         {114, {}}};

void render(InstrumentHost& host, int frames, std::vector<float>* kept = nullptr) {
  std::vector<float> left(kBlock), right(kBlock);
  for (int done = 0; done < frames; done += kBlock) {
    const int n = std::min(kBlock, frames - done);
    ASSERT_EQ(host.render(n, left.data(), right.data()), noErr);
    if (kept) {
      kept->insert(kept->end(), left.begin(), left.begin() + n);
      kept->insert(kept->end(), right.begin(), right.begin() + n);
    }
  }
}

// The next note, half a second of it at the rate.
std::vector<float> nextNote(InstrumentHost& host, double rate) {
  std::vector<float> note;
  EXPECT_EQ(host.noteOn(kNote, kVelocity, 0), noErr);
  render(host, static_cast<int>(0.5 * rate), &note);
  return note;
}

void open(InstrumentHost& host, double rate, const Sound& sound) {
  ASSERT_EQ(host.open(rate, kBlock), noErr);
  ASSERT_EQ(host.selectPreset(sound.preset), noErr);
  for (const auto& [p, v] : sound.setup) ASSERT_EQ(host.session().SetParameter(p, float(v)), noErr);
}

void live(InstrumentHost& host, LifeEvent event) {
  standin::HostSession& session = host.session();
  switch (event) {
    case LifeEvent::kReset: ASSERT_EQ(AudioUnitReset(session.Unit(), kAudioUnitScope_Global, 0), noErr); break;
    case LifeEvent::kRate: ASSERT_EQ(session.SetSampleRate(48000.0), noErr); break;
    case LifeEvent::kBypass:
      // A block passed through while bypassed.
      for (UInt32 bypass : {1u, 0u}) {
        ASSERT_EQ(AudioUnitSetProperty(session.Unit(), kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0,
                                       &bypass, sizeof(bypass)),
                  noErr);
        if (bypass) render(host, kBlock);
      }
      break;
    case LifeEvent::kAllSoundOff: ASSERT_EQ(session.SendMIDI(0xB0, 120, 0, 0), noErr); break;
  }
}

// A knob moved near its far end, a switch or selector to another step.
float movedFrom(int p, float value) {
  if (parameterRoute(static_cast<eVstParameters>(p)).step) return static_cast<float>(changescan::farValue(p, value));
  return value < 0.5f ? 0.93f : 0.07f;
}

// What comes before the change.
enum class Before { kANote, kSilence, kNothing };

const char* nameOf(Before before) {
  switch (before) {
    case Before::kANote: return "";
    case Before::kSilence: return " with nothing played";
    case Before::kNothing: return " with nothing rendered";
  }
  return "";
}

// The event, then the next note, against a fresh unit given the state the
// unit had before the event.
void expectTheNextNoteOfItsState(InstrumentHost& host, const Sound& sound, LifeEvent event, const std::string& what) {
  CFPropertyListRef state = nullptr;
  ASSERT_EQ(host.session().GetState(&state), noErr);
  live(host, event);
  const double rate = event == LifeEvent::kRate ? 48000.0 : kRate;
  const std::vector<float> after = nextNote(host, rate);

  InstrumentHost fresh;
  open(fresh, rate, sound);
  ASSERT_EQ(fresh.session().SetState(state), noErr);
  CFRelease(state);
  const std::vector<float> own = nextNote(fresh, rate);

  ASSERT_EQ(after.size(), own.size());
  float peak = 0.0f, largest = 0.0f;
  for (std::size_t i = 0; i < own.size(); ++i) {
    peak = std::max(peak, std::fabs(own[i]));
    largest = std::max(largest, std::fabs(after[i] - own[i]));
  }
  EXPECT_LE(largest, 1e-5f * peak) << what << ": the next note differs by " << largest << " against its peak of "
                                   << peak;
}

// A note held for 0.12 s (or a silent block, or nothing), the parameter
// moved (and, with `again`, moved on again 256 frames later, while a fade
// of the first move runs), frames later the event, then the next note;
// against a fresh unit given the state the first had then.
void expectTheSettingsOwnNote(const Sound& sound, int p, LifeEvent event, int frames, Before before = Before::kANote,
                              bool again = false) {
  InstrumentHost host;
  open(host, kRate, sound);
  ASSERT_EQ(AudioUnitReset(host.session().Unit(), kAudioUnitScope_Global, 0), noErr);
  float value = 0.0f;
  ASSERT_EQ(host.session().GetParameter(p, &value), noErr);
  if (before == Before::kANote) {
    ASSERT_EQ(host.noteOn(kNote, kVelocity, 0), noErr);
    render(host, static_cast<int>(0.12 * kRate));
    ASSERT_EQ(host.noteOff(kNote, 0), noErr);
  } else if (before == Before::kSilence) {
    render(host, kBlock);
  }
  ASSERT_EQ(host.session().SetParameter(p, movedFrom(p, value)), noErr);
  if (again) {
    render(host, 256);
    ASSERT_EQ(host.session().SetParameter(p, movedFrom(p, movedFrom(p, value))), noErr);
  }
  render(host, frames);
  const std::string what = "preset " + std::to_string(sound.preset) + ", " +
                           Quillvane::parameterInfo(static_cast<eVstParameters>(p)).keyName + " moved " +
                           (again ? " and again" : "") + " " + std::to_string(frames) + " frames before " +
                           nameOf(event) + nameOf(before);
  expectTheNextNoteOfItsState(host, sound, event, what);
}

class LifeEvents : public ::testing::TestWithParam<std::tuple<int, LifeEvent>> {};

// Every knob whose change takes time: those on a passage and those whose
// units fade or glide between the settings; under a sanitizer every fourth.
TEST_P(LifeEvents, LandEveryKnobOnItsWayBeforeTheNextNote) {
  const auto [sound, event] = GetParam();
  int knob = 0;
  for (int p = 0; p < kNumParameters; ++p) {
    if (parameterRoute(static_cast<eVstParameters>(p)).heard == ChangeHeard::kAtOnce) continue;
    if (kUnderSanitizer && knob++ % 4 != 0) continue;
    expectTheSettingsOwnNote(kSounds[sound], p, event, 768);
  }
}

// Every parameter, handed over with the event before the next block.
TEST_P(LifeEvents, LandEveryChangeHandedOverJustBeforeThem) {
  const auto [sound, event] = GetParam();
  int changed = 0;
  for (int p = 0; p < kNumParameters; ++p) {
    if (kUnderSanitizer && changed++ % 4 != 0) continue;
    for (Before before : {Before::kANote, Before::kSilence, Before::kNothing}) {
      expectTheSettingsOwnNote(kSounds[sound], p, event, 0, before);
    }
  }
}

// Every switch and selector that fades, moved again while its fade runs.
TEST_P(LifeEvents, LandASecondChangeInsideAFade) {
  const auto [sound, event] = GetParam();
  for (int p = 0; p < kNumParameters; ++p) {
    if (parameterRoute(static_cast<eVstParameters>(p)).heard != ChangeHeard::kFades) continue;
    expectTheSettingsOwnNote(kSounds[sound], p, event, 0, Before::kANote, true);
  }
}

// A preset chosen over a held note, the event coming at once or while the
// note plays on beside the chosen sound, and with another preset chosen
// meanwhile, whose sound the next note is.
TEST_P(LifeEvents, LandAPresetChosenOverANote) {
  const auto [soundIndex, event] = GetParam();
  const Sound& sound = kSounds[soundIndex];
  for (int frames : {0, 256, 3000, 6000}) {
    for (bool another : {false, true}) {
      InstrumentHost host;
      open(host, kRate, sound);
      ASSERT_EQ(host.noteOn(kNote, kVelocity, 0), noErr);
      render(host, static_cast<int>(0.05 * kRate));
      ASSERT_EQ(host.selectPreset(120), noErr);
      render(host, frames);
      if (another) {
        ASSERT_EQ(host.selectPreset(17), noErr);
        render(host, 256);
      }
      expectTheNextNoteOfItsState(host, sound, event,
                                  "preset " + std::to_string(sound.preset) + " then 120" + (another ? " and 17" : "") +
                                      " over a note, " + std::to_string(frames) + " frames before " + nameOf(event));
    }
  }
}

// More presets chosen, each over a note struck before it, than sounds play
// at once: the event comes while the oldest fades out to make room.
TEST_P(LifeEvents, LandWhileTheOldestSoundFadesOut) {
  const auto [soundIndex, event] = GetParam();
  const Sound& sound = kSounds[soundIndex];
  InstrumentHost host;
  open(host, kRate, sound);
  const int chosen[] = {97, 98, 99, 100, 101, 103, 104};
  for (std::size_t k = 0; k < std::size(chosen); ++k) {
    ASSERT_EQ(host.noteOn(kNote + static_cast<int>(k), kVelocity, 0), noErr);
    render(host, 256);
    ASSERT_EQ(host.selectPreset(chosen[k]), noErr);
  }
  render(host, 256);
  ASSERT_EQ(host.instrument()->soundCore().soundsPlaying(), SoundCore::kMaxSounds)
      << "every place plays: the oldest fades out";
  expectTheNextNoteOfItsState(host, sound, event,
                              "preset " + std::to_string(sound.preset) + " and seven more over notes, " + nameOf(event));
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, LifeEvent>>& info) {
  static const char* const kEvents[] = {"Reset", "RateChange", "BypassOnAndOff", "AllSoundOff"};
  return "Preset" + std::to_string(kSounds[std::get<0>(info.param)].preset) + "_" +
         kEvents[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(SoundsAndEvents, LifeEvents,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(LifeEvent::kReset, LifeEvent::kRate, LifeEvent::kBypass,
                                                              LifeEvent::kAllSoundOff)),
                         caseName);

// The units' own smoothers: a knob moved a little or a long while before a
// reset reaches the next note as set.
TEST(LifeEventsAfterAWhile, LandTheUnitsSmoothersWhereverTheyStand) {
  for (int p : {FilterInputDrive, Distortion}) {
    for (int frames : {256, 768, 2048, 8192}) expectTheSettingsOwnNote(kSounds[0], p, LifeEvent::kReset, frames);
  }
}

}  // namespace
