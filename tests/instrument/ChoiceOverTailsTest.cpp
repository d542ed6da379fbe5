// A sound chosen while the last one still rings, however quietly: its first
// note is its own, since a voice that sounds nothing takes a whole set at
// once whatever the effects still hold; what the settings before kept from
// the output stays out of it for good; and chosen over a note, held or in
// its tail, it is heard as the one note or the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "instrument/Thudrokka.h"
#include "program/VstParameters.h"
#include "tests/instrument/HostTakes.h"
#include "tools/thudrokka/InstrumentHost.h"

namespace {

using namespace Quillvane::Synth;

constexpr int kBlock = 512;
constexpr int kNote = 48;

int framesOf(double seconds, double rate) { return static_cast<int>(std::lround(seconds * rate)); }

// ---- The first note after a choice.

constexpr double kFirstNoteSeconds = 0.01;
constexpr double kWindowSeconds = 0.002;

// The first 10 ms of note 48 at full velocity, left channel.
std::vector<float> firstMoments(InstrumentHost& host) {
  EXPECT_EQ(host.noteOn(kNote, 127, 0), noErr);
  const int frames = framesOf(kFirstNoteSeconds, host.sampleRate());
  return LeftChannel(RenderTake(host, frames), host.blockSize(), frames);
}

// The first note of a preset after another preset's note: that struck at
// 0 and released at 0.1 s, the preset chosen at 0.45 s over what still
// rings of its tail, its note struck at 0.75 s. What the tail still gives
// then, found by the same without the note, is taken away.
std::vector<float> firstNoteAfter(int from, int preset, double rate) {
  auto take = [&](bool note) {
    InstrumentHost host;
    EXPECT_EQ(host.open(rate, kBlock), noErr);
    EXPECT_EQ(host.selectPreset(from), noErr);
    EXPECT_EQ(host.noteOn(kNote, 127, 0), noErr);
    RenderTake(host, framesOf(0.1, rate));
    EXPECT_EQ(host.noteOff(kNote, 0), noErr);
    RenderTake(host, framesOf(0.35, rate));
    EXPECT_EQ(host.selectPreset(preset), noErr);
    RenderTake(host, framesOf(0.3, rate));
    if (note) return firstMoments(host);
    const int frames = framesOf(kFirstNoteSeconds, rate);
    return LeftChannel(RenderTake(host, frames), kBlock, frames);
  };
  std::vector<float> note = take(true);
  const std::vector<float> tail = take(false);
  for (std::size_t i = 0; i < note.size(); ++i) note[i] -= tail[i];
  return note;
}

double rms(const std::vector<float>& x, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// The largest level difference in dB over the 2 ms windows where either
// note sounds above -80 dBFS.
double largestWindowDifferenceDb(const std::vector<float>& a, const std::vector<float>& b, double rate) {
  const std::size_t window = static_cast<std::size_t>(framesOf(kWindowSeconds, rate));
  double largest = 0.0;
  for (std::size_t from = 0; from + window <= std::min(a.size(), b.size()); from += window) {
    const double ra = rms(a, from, window), rb = rms(b, from, window);
    if (std::max(ra, rb) < 1e-4) continue;
    largest = std::max(largest, std::fabs(20.0 * std::log10(std::max(ra, 1e-9) / std::max(rb, 1e-9))));
  }
  return largest;
}

// The presets whose first note is the same whenever a voice strikes it,
// found at 44.1 kHz. Others depend on what ran before: the phaser's and the
// ring's carriers and the sample-rate reduction's hold run free, a voice's
// FM operators keep their phases from note to note, and the noise tables
// are read from where the process's one noise generator stands.
std::vector<int> presetsThatRepeat() {
  std::vector<int> presets;
  for (int p = 0; p < Thudrokka::kNumPresets; ++p) {
    InstrumentHost host;
    EXPECT_EQ(host.open(44100.0, kBlock), noErr);
    EXPECT_EQ(host.selectPreset(p), noErr);
    const std::vector<float> first = firstMoments(host);
    EXPECT_EQ(host.noteOff(kNote, 0), noErr);
    RenderTake(host, framesOf(1.0, 44100.0));
    if (largestWindowDifferenceDb(first, firstMoments(host), 44100.0) < 0.5) presets.push_back(p);
  }
  EXPECT_GT(presets.size(), 90u);
  return presets;
}

// Each first note after another sound, held to the preset's first note on
// a fresh unit.
void expectFirstNotesOwn(double rate, const std::vector<int>& sources) {
  static const std::vector<int> targets = presetsThatRepeat();
  std::vector<std::string> off;
  for (int to : targets) {
    InstrumentHost host;
    ASSERT_EQ(host.open(rate, kBlock), noErr);
    ASSERT_EQ(host.selectPreset(to), noErr);
    const std::vector<float> own = firstMoments(host);
    for (int from : sources) {
      const double db = largestWindowDifferenceDb(firstNoteAfter(from, to, rate), own, rate);
      if (db > 3.0) off.push_back(std::to_string(from) + " -> " + std::to_string(to) + ": " + std::to_string(db) + " dB");
    }
  }
  std::string list;
  for (const std::string& o : off) list += "\n  " + o;
  EXPECT_TRUE(off.empty()) << off.size() << " first notes more than 3 dB off their own at " << rate << " Hz:" << list;
}

TEST(ChoiceOverTails, TheFirstNoteIsTheChosenSoundsOwn) { expectFirstNotesOwn(44100.0, {0, 13, 40}); }

// The source whose tails held most back.
TEST(ChoiceOverTails, TheFirstNoteIsTheChosenSoundsOwnAtAHighRate) { expectFirstNotesOwn(96000.0, {13}); }

// ---- A tail the settings kept out.

struct FrozenRing {
  int preset;
  double chosenAfter;  // seconds after the output fell to exact zeros
};

// The phaser set to no depth during the note freezes its chains, kept from
// the output; the same preset chosen once the output has fallen silent sets
// its depth again, over chains that must hold nothing.
TEST(ChoiceOverTails, ATailKeptOutStaysOut) {
  const FrozenRing cases[] = {{115, 0.0}, {115, 0.1}, {115, 0.3}, {100, 0.0}, {100, 0.1}, {100, 0.3}};
  for (double rate : {44100.0, 96000.0}) {
    for (const FrozenRing& c : cases) {
      const std::string what = "preset " + std::to_string(c.preset) + " chosen " + std::to_string(c.chosenAfter) +
                               " s after silence at " + std::to_string(static_cast<int>(rate)) + " Hz";
      InstrumentHost host;
      ASSERT_EQ(host.open(rate, kBlock), noErr);
      ASSERT_EQ(host.selectPreset(c.preset), noErr);
      ASSERT_GT(host.instrument()->GetParam(PhaserDepth)->Value(), 0.0) << what;
      ASSERT_EQ(host.noteOn(kNote, 127, 0), noErr);
      RenderTake(host, framesOf(0.1, rate));
      ASSERT_EQ(host.session().SetParameter(PhaserDepth, 0.0f), noErr);
      RenderTake(host, 4096);
      ASSERT_EQ(host.noteOff(kNote, 0), noErr);
      int rendered = 0;
      while (Peak(RenderTake(host, kBlock)) > 0.0f) {
        rendered += kBlock;
        ASSERT_LT(rendered, framesOf(30.0, rate)) << what << ": never silent";
      }
      RenderTake(host, framesOf(c.chosenAfter, rate));
      ASSERT_EQ(host.selectPreset(c.preset), noErr);
      EXPECT_EQ(Peak(RenderTake(host, framesOf(1.0, rate))), 0.0f) << what;
    }
  }
}

// ---- A choice over a ringing note, against the two presets' own notes.

struct Choice {
  int from;
  int to;
  double releasedAt;  // seconds
  double chosenAt;    // seconds
};

std::string describe(const Choice& c, double rate) {
  return std::to_string(c.from) + " -> " + std::to_string(c.to) + " chosen at " + std::to_string(c.chosenAt) +
         " s, released at " + std::to_string(c.releasedAt) + " s, " + std::to_string(static_cast<int>(rate)) + " Hz";
}

// Both channels, frame by frame, from the choice on, for `seconds`: note
// 48 of `from` struck at 0 and released at its time, the preset `to` chosen
// at its frame whatever the blocks, or not at all where `to` is -1.
std::vector<float> afterTheChoice(int from, int to, const Choice& c, double rate, double seconds) {
  InstrumentHost host;
  EXPECT_EQ(host.open(rate, kBlock), noErr);
  EXPECT_EQ(host.selectPreset(from), noErr);
  EXPECT_EQ(host.noteOn(kNote, 127, 0), noErr);
  const int release = framesOf(c.releasedAt, rate);
  const int chosen = framesOf(c.chosenAt, rate);
  const int total = chosen + framesOf(seconds, rate);
  std::vector<float> left(static_cast<std::size_t>(total)), right(left.size());
  for (int done = 0; done < total;) {
    int n = std::min(kBlock, total - done);
    for (int at : {release, chosen}) {
      if (done < at) n = std::min(n, at - done);
    }
    if (done == release) {
      EXPECT_EQ(host.noteOff(kNote, 0), noErr);
    }
    if (done == chosen && to >= 0) {
      EXPECT_EQ(host.selectPreset(to), noErr);
    }
    EXPECT_EQ(host.render(n, left.data() + done, right.data() + done), noErr);
    done += n;
  }
  std::vector<float> both(left.begin() + chosen, left.end());
  both.insert(both.end(), right.begin() + chosen, right.end());
  return both;
}

// The largest step from one frame to the next and the peak, channel by
// channel: a take of both channels, each frames long.
std::pair<float, float> stepAndPeak(const std::vector<float>& take) {
  const std::size_t frames = take.size() / 2;
  float step = 0.0f, peak = 0.0f;
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t i = c * frames; i < (c + 1) * frames; ++i) {
      if (i > c * frames) step = std::max(step, std::fabs(take[i] - take[i - 1]));
      peak = std::max(peak, std::fabs(take[i]));
    }
  }
  return {step, peak};
}

// Chosen while the note still sounds into the filter unit, held or in its
// tail, a whole set is heard as the one preset's note or the other's: over
// the 100 ms after it, it steps and peaks no more than twice the larger of
// theirs over those frames.
TEST(ChoiceOverTails, AChoiceStepsAndPeaksWithinTwiceTheTwoNotes) {
  const Choice choices[] = {
      {10, 40, 0.4, 0.35}, {10, 40, 1.0, 0.2},  {117, 25, 0.4, 0.35}, {117, 40, 0.4, 0.35},
      {13, 28, 0.4, 0.35}, {13, 28, 1.0, 0.35}, {13, 28, 0.4, 0.15}};
  for (double rate : {44100.0, 96000.0}) {
    for (const Choice& c : choices) {
      const auto [step, peak] = stepAndPeak(afterTheChoice(c.from, c.to, c, rate, 0.1));
      const auto [fromStep, fromPeak] = stepAndPeak(afterTheChoice(c.from, -1, c, rate, 0.1));
      const auto [toStep, toPeak] = stepAndPeak(afterTheChoice(c.to, -1, c, rate, 0.1));
      ASSERT_GT(std::max(fromPeak, toPeak), 0.0f) << describe(c, rate);
      EXPECT_LE(step, 2.0f * std::max(fromStep, toStep)) << describe(c, rate);
      EXPECT_LE(peak, 2.0f * std::max(fromPeak, toPeak)) << describe(c, rate);
    }
  }
}

}  // namespace
