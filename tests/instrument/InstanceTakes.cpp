/*
 * Runs instances of the instrument and records what each renders, block by block. Instance appends
 * each rendered block to its take. playNote holds kKey for kNoteBlocks blocks, calling between
 * before each block, and returns only those blocks. noteAlone gives the reference note, and
 * sameTake compares sample for sample.
 */
#include "tests/instrument/InstanceTakes.h"

#include <algorithm>
#include <cmath>

namespace instances {

::testing::AssertionResult sameTake(const Take& actual, const Take& alone) {
  // Lengths are checked first because the loop indexes actual by alone's length.
  if (actual.left.size() != alone.left.size()) {
    return ::testing::AssertionFailure() << actual.left.size() << " frames against " << alone.left.size();
  }
  // first stays -1 while the takes match; alone's peak gives the size of the difference a scale in
  // the message.
  long first = -1;
  double largest = 0.0, peak = 0.0;
  for (std::size_t i = 0; i < alone.left.size(); ++i) {
    const double difference =
        std::max(std::fabs(actual.left[i] - alone.left[i]), std::fabs(actual.right[i] - alone.right[i]));
    if (difference != 0.0 && first < 0) first = static_cast<long>(i);
    largest = std::max(largest, difference);
    peak = std::max({peak, double(std::fabs(alone.left[i])), double(std::fabs(alone.right[i]))});
  }
  if (first < 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "differs from frame " << first << " on, by up to " << largest
                                       << " of a peak " << peak;
}

// frame must not exceed the take's length.
Take Take::from(std::size_t frame) const {
  const auto first = static_cast<std::ptrdiff_t>(frame);
  return {{left.begin() + first, left.end()}, {right.begin() + first, right.end()}};
}

Instance::Instance(int preset, bool rendering) {
  EXPECT_EQ(mHost.open(kRate, kBlock), noErr);
  EXPECT_EQ(mHost.selectPreset(preset), noErr);
  // Renders one block, then empties the take, so every take starts at the first block after
  // construction.
  if (rendering) {
    render();
    mTake = {};
  }
}

void Instance::set(int parameter, double value) {
  EXPECT_EQ(mHost.session().SetParameter(UInt32(parameter), float(value)), noErr);
}

void Instance::noteOn(int key, int velocity) { EXPECT_EQ(mHost.noteOn(key, velocity, 0), noErr); }

void Instance::noteOff(int key) { EXPECT_EQ(mHost.noteOff(key, 0), noErr); }

// Grows both channels by kBlock and renders straight into the new tail.
void Instance::render() {
  const std::size_t done = mTake.left.size();
  mTake.left.resize(done + kBlock);
  mTake.right.resize(done + kBlock);
  EXPECT_EQ(mHost.render(kBlock, mTake.left.data() + done, mTake.right.data() + done), noErr);
}

// start marks where the note begins, so blocks rendered earlier are left out. Because between runs
// before the note-on at block 0, another instance acts first. The note-off is sent after the last
// block, so its release is not in the take.
Take playNote(Instance& a, const std::function<void(int block)>& between) {
  const std::size_t start = a.take().left.size();
  for (int b = 0; b < kNoteBlocks; ++b) {
    if (between) between(b);
    if (b == 0) a.noteOn(kKey, kVelocity);
    a.render();
  }
  a.noteOff(kKey);
  return a.take().from(start);
}

Take noteAlone(int preset) {
  Instance alone(preset);
  return playNote(alone);
}

}  // namespace instances
