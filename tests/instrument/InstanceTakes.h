#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "program/VstParameters.h"
#include "tools/thudrokka/InstrumentHost.h"

// Instances of the instrument side by side in one process, as a host that
// holds several tracks of it has them: each opened through the component
// entry and rendered block by block, so that another can act between its
// blocks, or on a thread of its own.
namespace instances {

constexpr double kRate = 44100.0;
constexpr int kBlock = 512;

// Both channels of what an instance rendered.
struct Take {
  std::vector<float> left, right;
  // Its frames from frame on.
  Take from(std::size_t frame) const;
};

// Sample for sample the same; else where the takes part first and by how
// much at most.
::testing::AssertionResult sameTake(const Take& actual, const Take& alone);

class Instance {
 public:
  // Opened at kRate for blocks of kBlock and given the preset; with
  // rendering, one block rendered, as a track's instance renders before
  // anything is played on it.
  explicit Instance(int preset, bool rendering = true);

  InstrumentHost& host() { return mHost; }
  void set(int parameter, double value);
  // At the next block's first frame.
  void noteOn(int key, int velocity);
  void noteOff(int key);
  // One block, added to the take.
  void render();
  const Take& take() const { return mTake; }

 private:
  InstrumentHost mHost;
  Take mTake;
};

// A's note: key 45 at velocity 110 on preset 40, held over about a second
// of blocks, the note-on at the first.
constexpr int kPreset = 40;
constexpr int kKey = 45;
constexpr int kVelocity = 110;
constexpr int kNoteBlocks = 87;
// The knobs that tune an instance's notes.
constexpr int kTuningKnobs[] = {Quillvane::Synth::OscFreq1,  Quillvane::Synth::OscFreq2,  Quillvane::Synth::OscFreq3,
                                Quillvane::Synth::OscPitch1, Quillvane::Synth::OscPitch2, Quillvane::Synth::OscPitch3,
                                Quillvane::Synth::GlobalTranspose};

// The note played on a, from its next block: between(b) runs before each
// block b of it. Returns the note's blocks alone.
Take playNote(Instance& a, const std::function<void(int block)>& between = {});
// The note of an instance on the preset in a process where no other is
// open, as the instance opened above plays it.
Take noteAlone(int preset = kPreset);

}  // namespace instances
