#pragma once

#include <cstdint>
#include <vector>

class InstrumentHost;

// A host's session as a list of calls at absolute frames, played through the
// Audio Unit calls in slices of a block size: a slice ends where a call other
// than MIDI falls, MIDI goes with its offset into the slice it falls in.
namespace scenario {

struct Event {
  enum Kind {
    kNoteOn,      // a: key, b: velocity
    kNoteOff,     // a: key
    kSet,         // a: parameter, b: value
    kPreset,      // a: preset number
    kReset,       //
    kRate,        // b: the new sample rate
    kBypass,      // a: 1 bypasses, 0 ends it
    kAllSoundOff  //
  };
  int64_t frame;
  Kind kind;
  int a = 0;
  double b = 0.0;
};

inline Event noteOn(int64_t frame, int key, int velocity) { return {frame, Event::kNoteOn, key, double(velocity)}; }
inline Event noteOff(int64_t frame, int key) { return {frame, Event::kNoteOff, key, 0.0}; }
inline Event set(int64_t frame, int parameter, double value) { return {frame, Event::kSet, parameter, value}; }
inline Event preset(int64_t frame, int number) { return {frame, Event::kPreset, number, 0.0}; }

// How long each slice may be: every block the same, or drawn from a seed.
struct Slices {
  int block = 512;
  // Non-zero: each slice from 1 to block frames, drawn from this seed.
  uint32_t randomSeed = 0;
};

// Both channels of a take.
struct Take {
  std::vector<double> left, right;
  double peak(int64_t from, int64_t to) const;
  // The largest difference from another take over [from, to).
  double largestDifference(const Take& other, int64_t from, int64_t to) const;
  // Root mean square of both channels over [from, to).
  double rms(int64_t from, int64_t to) const;
};

// Opens the instrument at rate with the largest slice slices.block (or 4096,
// whichever is larger), selects the preset, applies setup (parameter, value)
// pairs, then plays events (in frame order) over frames frames.
Take play(double rate, const Slices& slices, int presetNumber, const std::vector<std::pair<int, double>>& setup,
          std::vector<Event> events, int64_t frames);

}  // namespace scenario
