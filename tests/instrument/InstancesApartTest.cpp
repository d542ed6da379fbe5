// Each instance is an instrument of its own: whatever another instance in
// the process is set to, plays or goes through, an instance's note is the
// one it plays alone, sample for sample.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/standin/CFBase.h"
#include "program/VstParameters.h"
#include "tests/instrument/ChangeScan.h"
#include "tests/instrument/InstanceTakes.h"

namespace {

using namespace instances;
using namespace Quillvane::Synth;

class BesideEveryPreset : public ::testing::TestWithParam<int> {};

// A host's scan of the plug-in, or a preset browser's instance: opened,
// given a preset and closed, never rendered.
TEST_P(BesideEveryPreset, AnInstanceOpenedAndClosedUnrendered) {
  const Take alone = noteAlone();
  Instance a(kPreset);
  { const Instance b(GetParam(), false); }
  EXPECT_TRUE(sameTake(playNote(a), alone));
}

// A single-threaded host: a block of one track, then a block of the other.
TEST_P(BesideEveryPreset, AnInstancePlayingInTurn) {
  const Take alone = noteAlone();
  Instance a(kPreset);
  Instance b(GetParam());
  const Take note = playNote(a, [&](int block) {
    if (block == 0) b.noteOn(kKey + 7, kVelocity);
    b.render();
  });
  EXPECT_TRUE(sameTake(note, alone));
}

// Under a sanitizer a few, first those beside which notes were once heard
// retuned.
INSTANTIATE_TEST_SUITE_P(Presets, BesideEveryPreset,
                         ::testing::ValuesIn(changescan::sample(changescan::everyPresetWith({75, 0, 10}), 8)),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Preset" + std::to_string(info.param);
                         });

// The knobs that tune another instance's notes, turned while it renders in
// turn: before A's note, or on every block while it sounds.
TEST(InstancesApart, AnotherInstancesTuningKnobs) {
  const Take alone = noteAlone();
  for (int knob : kTuningKnobs) {
    for (bool whileItSounds : {false, true}) {
      Instance a(kPreset);
      Instance b(kPreset);
      if (!whileItSounds) {
        b.set(knob, 0.9);
        b.render();
      }
      const Take note = playNote(a, [&](int block) {
        if (block == 0) b.noteOn(kKey, kVelocity);
        if (whileItSounds) b.set(knob, 0.1 + 0.8 * block / kNoteBlocks);
        b.render();
      });
      EXPECT_TRUE(sameTake(note, alone)) << Quillvane::parameterInfo(static_cast<eVstParameters>(knob)).keyName
                                         << (whileItSounds ? " while A's note sounds" : " before A's note");
    }
  }
}

void reset(Instance& unit) {
  EXPECT_EQ(AudioUnitReset(unit.host().session().Unit(), kAudioUnitScope_Global, 0), noErr);
}

// What another instance goes through, before A's note or while it sounds:
// A's note is the one it plays alone, whatever A does itself meanwhile.
TEST(InstancesApart, WhateverAnotherInstanceGoesThrough) {
  struct Case {
    const char* name;
    int preset;
    // Closed before A's note without ever rendering; else B renders in turn
    // while A's note sounds, and plays a note of its own.
    bool closedUnrendered;
    std::function<void(Instance& b)> before;
    // Before B's block.
    std::function<void(Instance& b, int block)> during;
    bool aResetsBeforeItsNote = false;
  };
  const Case cases[] = {
      {"opened and closed unrendered, then A reset", 75, true, {}, {}, true},
      {"opened on A's own preset and closed unrendered", kPreset, true, {}, {}},
      {"reset while A's note sounds", 75, false, {},
       [](Instance& b, int block) {
         if (block == 20) reset(b);
       }},
      {"given another rate", 75, false,
       [](Instance& b) { EXPECT_EQ(b.host().session().SetSampleRate(48000.0), noErr); }, {}},
      {"bypassed", 75, false,
       [](Instance& b) {
         const UInt32 bypass = 1;
         EXPECT_EQ(AudioUnitSetProperty(b.host().session().Unit(), kAudioUnitProperty_BypassEffect,
                                        kAudioUnitScope_Global, 0, &bypass, sizeof(bypass)),
                   noErr);
       },
       {}},
      {"choosing presets while A's note sounds", 0, false, {},
       [](Instance& b, int block) { EXPECT_EQ(b.host().selectPreset((block * 37) % 128), noErr); }},
  };
  const Take alone = noteAlone();
  for (const Case& c : cases) {
    Instance a(kPreset);
    auto b = std::make_unique<Instance>(c.preset, !c.closedUnrendered);
    if (c.closedUnrendered) b.reset();
    if (b && c.before) c.before(*b);
    if (c.aResetsBeforeItsNote) reset(a);
    const Take note = playNote(a, [&](int block) {
      if (!b) return;
      if (block == 0) b->noteOn(kKey, kVelocity);
      if (c.during) c.during(*b, block);
      b->render();
    });
    EXPECT_TRUE(sameTake(note, alone)) << "B " << c.name;
  }
}

// A project saved and opened again while the first instance plays on: a
// fresh instance given the saved state plays as the one saved did, and the
// one saved from, set to another preset since, plays as it does alone.
TEST(InstancesApart, AnInstanceGivenAnothersStatePlaysAsThatOneDid) {
  const Take alone = noteAlone();
  const Take aloneOnTheOther = noteAlone(75);
  Instance a(kPreset);
  CFPropertyListRef state = nullptr;
  ASSERT_EQ(a.host().session().GetState(&state), noErr);
  EXPECT_EQ(a.host().selectPreset(75), noErr);
  Instance b(0);
  EXPECT_EQ(b.host().session().SetState(state), noErr);
  CFRelease(state);
  const Take note = playNote(a, [&](int block) {
    if (block == 0) b.noteOn(kKey, kVelocity);
    b.render();
  });
  EXPECT_TRUE(sameTake(note, aloneOnTheOther)) << "the instance saved from";
  const Take restored = b.take().from(b.take().left.size() - std::size_t{kNoteBlocks} * kBlock);
  EXPECT_TRUE(sameTake(restored, alone)) << "the instance restored";
}

}  // namespace
