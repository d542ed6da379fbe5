// The one fade that every part whose output steps with a setting shares: its
// rule for a setting that comes while it runs, the frames it decides on, and
// the bound of what it mixes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/SettingFade.h"

namespace {

using Quillvane::FadeTurn;
using Quillvane::SettingFade;

constexpr double kRate = 1000.0;
constexpr double kSeconds = 0.1;  // 100 frames
constexpr int kFrames = 100;

SettingFade<int> fadeAt(int setting) {
  SettingFade<int> fade(kSeconds, setting);
  fade.setSampleRate(kRate);
  return fade;
}

TEST(SettingFade, ASettingIsFollowedByItsStep) {
  struct Case {
    const char* what;
    int framesIn;  // into a fade from 0 to 1; -1: none runs, 1 plays
    int now;
    FadeTurn turn;
    int playing, left;
    double weight;
  };
  const Case cases[] = {
      {"the same setting stays", -1, 1, FadeTurn::kStays, 1, 1, 1.0},
      {"another starts a fade", -1, 2, FadeTurn::kStarts, 2, 1, 0.0},
      {"the one playing stays in a fade", 30, 1, FadeTurn::kStays, 1, 0, 0.3},
      {"the one left turns it round where it stands", 30, 0, FadeTurn::kTurnsRound, 0, 1, 0.7},
      {"a third waits for it to end", 30, 2, FadeTurn::kWaits, 1, 0, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingFade<int> fade = fadeAt(c.framesIn < 0 ? 1 : 0);
    if (c.framesIn >= 0) {
      fade.follow(1);
      for (int i = 0; i < c.framesIn; ++i) fade.advance();
    }
    EXPECT_EQ(fade.follow(c.now), c.turn);
    EXPECT_EQ(fade.playing(), c.playing);
    if (fade.running()) {
      EXPECT_EQ(fade.left(), c.left);
    }
    EXPECT_NEAR(fade.weight(), c.weight, 1e-12);
  }
}

// Settings whose step heard is the same change nothing heard; the one taken
// is the one set.
TEST(SettingFade, ASettingOfTheSameStepIsTakenWithoutAFade) {
  SettingFade<int> fade = fadeAt(10);
  const auto sameTen = [](int a, int b) { return a / 10 == b / 10; };
  EXPECT_EQ(fade.follow(17, sameTen), FadeTurn::kStays);
  EXPECT_EQ(fade.playing(), 17);
  EXPECT_FALSE(fade.running());
}

TEST(SettingFade, LandingEndsAtOnceOnTheSettingGiven) {
  SettingFade<int> fade = fadeAt(0);
  fade.follow(1);
  fade.advance();
  fade.land(2);
  EXPECT_FALSE(fade.running());
  EXPECT_EQ(fade.playing(), 2);
  EXPECT_EQ(fade.runFrames(1000), 1000);
  EXPECT_EQ(fade.follow(2), FadeTurn::kStays);
}

// What a part gives under a setting at a frame: a tone on a DC that steps
// with the setting.
double signalOf(int setting, int frame) { return 0.3 * setting - 0.5 + 0.4 * std::sin(0.02 * (setting + 1) * frame); }

struct Event {
  int frame;
  int setting;
};

// A part's output under the fade, the settings changed at their frames, in
// host blocks of blockSize (0: random sizes) cut at each change, each block
// in runs as the fade asks. Each sample is checked against the two
// settings' own samples at its frame.
std::vector<double> render(const std::vector<Event>& events, int frames, int blockSize) {
  SettingFade<int> fade = fadeAt(0);
  std::vector<double> out;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> size(1, 300);
  int setting = 0;
  std::size_t next = 0;
  for (int at = 0; at < frames;) {
    while (next < events.size() && events[next].frame == at) setting = events[next++].setting;
    int n = std::min(blockSize > 0 ? blockSize : size(random), frames - at);
    if (next < events.size()) n = std::min(n, events[next].frame - at);
    for (int done = 0; done < n;) {
      fade.follow(setting);
      const int run = fade.runFrames(n - done);
      EXPECT_GE(run, 1);
      for (int i = 0; i < run; ++i) {
        const int frame = at + done + i;
        const double playing = signalOf(fade.playing(), frame);
        const double left = fade.running() ? signalOf(fade.left(), frame) : playing;
        const double y = fade.mix(playing, left);
        EXPECT_LE(std::fabs(y), std::max(std::fabs(playing), std::fabs(left)) + 1e-12) << frame;
        out.push_back(y);
        fade.advance();
      }
      done += run;
    }
    at += n;
  }
  return out;
}

// Settings that come at any moment, before, inside and at the end of fades,
// going back, on to a third and staying: the output is the same sample for
// sample at every block size, and no step of it is larger than the
// settings' own steps and a fade's.
TEST(SettingFade, RandomStreamsOfSettingsSoundTheSameAtEveryBlockSize) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> gap(0, 2 * kFrames), pick(0, 3);
    std::vector<Event> events;
    for (int frame = gap(random); frame < 3000; frame += 1 + gap(random)) events.push_back({frame, pick(random)});
    const std::vector<double> heard = render(events, 3200, 512);
    for (int blockSize : {1, 7, 64, 4096, 0}) EXPECT_EQ(render(events, 3200, blockSize), heard) << blockSize;
    for (std::size_t i = 1; i < heard.size(); ++i) {
      ASSERT_LT(std::fabs(heard[i] - heard[i - 1]), 0.1) << i;
    }
  }
}

}  // namespace
