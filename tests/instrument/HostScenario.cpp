/*
 * Plays a timed list of events through an InstrumentHost and records the stereo output as a Take.
 * It also measures takes over a frame window: peak, largest difference and RMS. play sorts the
 * events by frame, opens the host, selects the preset and applies the setup pairs. Then it renders
 * slice by slice. Events due at or before the current frame go at offset 0. A non-MIDI event cuts
 * the slice short so it lands between renders, and MIDI inside the slice carries its offset.
 */
#include "tests/instrument/HostScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/thudrokka/InstrumentHost.h"

namespace scenario {

// Clamps [from, to) to the left channel's length and assumes right is as long; an empty or
// out-of-range window gives 0.
double Take::peak(int64_t from, int64_t to) const {
  double largest = 0.0;
  for (int64_t i = std::max<int64_t>(from, 0); i < std::min<int64_t>(to, left.size()); ++i) {
    largest = std::max({largest, std::fabs(left[i]), std::fabs(right[i])});
  }
  return largest;
}

// Only frames both takes have are compared, so a shorter take limits the window instead of being
// read past its end.
double Take::largestDifference(const Take& other, int64_t from, int64_t to) const {
  double largest = 0.0;
  const int64_t end = std::min<int64_t>({to, static_cast<int64_t>(left.size()), static_cast<int64_t>(other.left.size())});
  for (int64_t i = std::max<int64_t>(from, 0); i < end; ++i) {
    largest = std::max({largest, std::fabs(left[i] - other.left[i]), std::fabs(right[i] - other.right[i])});
  }
  return largest;
}

// Averages over 2n samples because both channels count; left 1,1 and right 0,0 give sqrt(2/4) ≈
// 0.707.
double Take::rms(int64_t from, int64_t to) const {
  double sum = 0.0;
  int64_t n = 0;
  for (int64_t i = std::max<int64_t>(from, 0); i < std::min<int64_t>(to, left.size()); ++i, ++n) {
    sum += left[i] * left[i] + right[i] * right[i];
  }
  return n > 0 ? std::sqrt(sum / (2.0 * static_cast<double>(n))) : 0.0;
}

namespace {

// Status bytes with the channel nibble 0; controller 120 is the standard MIDI all-sound-off
// controller.
constexpr UInt8 kNoteOnStatus = 0x90;
constexpr UInt8 kNoteOffStatus = 0x80;
constexpr UInt8 kControlChangeStatus = 0xB0;
constexpr UInt8 kAllSoundOffController = 120;

// Only these kinds may fall inside a slice with an offset; every other kind ends the slice before
// it.
bool isMidi(Event::Kind kind) {
  return kind == Event::kNoteOn || kind == Event::kNoteOff || kind == Event::kAllSoundOff;
}

// Each failed call is recorded with EXPECT and play goes on; offset matters only to the three MIDI
// kinds, and a note-off is sent with velocity 0.
void call(InstrumentHost& host, const Event& e, int offset) {
  standin::HostSession& session = host.session();
  switch (e.kind) {
    case Event::kNoteOn:
      EXPECT_EQ(session.SendMIDI(kNoteOnStatus, UInt8(e.a), UInt8(e.b), UInt32(offset)), noErr);
      break;
    case Event::kNoteOff: EXPECT_EQ(session.SendMIDI(kNoteOffStatus, UInt8(e.a), 0, UInt32(offset)), noErr); break;
    case Event::kAllSoundOff:
      EXPECT_EQ(session.SendMIDI(kControlChangeStatus, kAllSoundOffController, 0, UInt32(offset)), noErr);
      break;
    case Event::kSet: EXPECT_EQ(session.SetParameter(UInt32(e.a), float(e.b)), noErr); break;
    case Event::kPreset: EXPECT_EQ(host.selectPreset(e.a), noErr); break;
    case Event::kReset: EXPECT_EQ(AudioUnitReset(session.Unit(), kAudioUnitScope_Global, 0), noErr); break;
    case Event::kRate: EXPECT_EQ(session.SetSampleRate(e.b), noErr); break;
    case Event::kBypass: {
      const UInt32 bypass = UInt32(e.a);
      EXPECT_EQ(AudioUnitSetProperty(session.Unit(), kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0,
                                     &bypass, sizeof(bypass)),
                noErr);
      break;
    }
  }
}

}  // namespace

Take play(double rate, const Slices& slices, int presetNumber, const std::vector<std::pair<int, double>>& setup,
          std::vector<Event> events, int64_t frames) {
  // Stable, so events sharing a frame keep the caller's order, such as a preset before a note-on
  // at the same frame.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  InstrumentHost host;
  Take take;
  EXPECT_EQ(host.open(rate, std::max(slices.block, 4096)), noErr);
  EXPECT_EQ(host.selectPreset(presetNumber), noErr);
  for (const auto& [parameter, value] : setup) {
    EXPECT_EQ(host.session().SetParameter(UInt32(parameter), float(value)), noErr);
  }
  // A seed of 0 keeps every slice at slices.block, so the generator is never drawn.
  std::mt19937 random(slices.randomSeed);
  take.left.resize(static_cast<std::size_t>(frames));
  take.right.resize(take.left.size());
  std::vector<float> left(static_cast<std::size_t>(host.blockSize())), right(left.size());
  std::size_t next = 0;
  for (int64_t done = 0; done < frames;) {
    while (next < events.size() && events[next].frame <= done) call(host, events[next++], 0);
    // With block 512, random() % 512 gives 0 to 511, so n runs from 1 to 512.
    int64_t n = slices.randomSeed != 0 ? 1 + static_cast<int64_t>(random() % uint32_t(slices.block)) : slices.block;
    n = std::min(n, frames - done);
    // Every event left has frame > done, so cutting n to just before the first non-MIDI one still
    // leaves n ≥ 1.
    for (std::size_t i = next; i < events.size() && events[i].frame < done + n; ++i) {
      if (!isMidi(events[i].kind)) {
        n = events[i].frame - done;
        break;
      }
    }
    // Each offset is relative to the slice start: done 1024 and frame 1324 give offset 300.
    for (; next < events.size() && events[next].frame < done + n; ++next) {
      call(host, events[next], static_cast<int>(events[next].frame - done));
    }
    // Renders into scratch buffers sized from the host, then copies n frames into the take at
    // done.
    EXPECT_EQ(host.render(static_cast<int>(n), left.data(), right.data()), noErr);
    std::copy(left.begin(), left.begin() + n, take.left.begin() + done);
    std::copy(right.begin(), right.begin() + n, take.right.begin() + done);
    done += n;
  }
  return take;
}

}  // namespace scenario
