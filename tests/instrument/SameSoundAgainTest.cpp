// A host that hands the instrument the sound it already plays changes
// nothing: choosing the preset already chosen, restoring the state it read
// before, loading again the program it loaded. Over two notes and their
// tails the output is the one without those calls, sample for sample,
// whatever frames they fall on. Nor does a value sent again while the move
// to it still glides, fades or ramps, alone or with the whole sound chosen
// again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "instrument/Thudrokka.h"
#include "platform/standin/CFBase.h"
#include "tests/instrument/HostTakes.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDirectory.h"
#include "tools/thudrokka/InstrumentHost.h"

namespace {

constexpr int kBlock = 512;

int framesOf(double seconds, double rate) { return static_cast<int>(std::lround(seconds * rate)); }

struct NoteEvent {
  double seconds;
  int note;
  bool on;
  int velocity = 127;
};

// Note 48 held half a second, note 55 a quarter of a second later, held a
// quarter of a second; both ring out to the end.
const NoteEvent kTwoNotes[] = {{0.0, 48, true}, {0.5, 48, false}, {0.75, 55, true, 100}, {1.0, 55, false}};
constexpr double kTwoNotesSeconds = 2.5;
constexpr double kFirstAgainSeconds = 0.1;
// Between two sound handed over again, at 44.1 kHz: three blocks, so that
// from the first one on they fall off the block grid, and off the steps of
// any count a part keeps of its own samples in a power of two.
constexpr int kAgainFrames = 1536;

// One of the host's ways of handing over a whole sound, set up once before
// the notes (prepare) and handed over again (again) as often as asked.
struct HostPath {
  const char* name;
  int everyFrames;  // at 44.1 kHz
  std::function<void(InstrumentHost& host, int preset, const testsupport::TempDirectory& dir)> prepare;
  std::function<void(InstrumentHost& host, int preset, const testsupport::TempDirectory& dir)> again;
};

// The state a path hands back, read before the notes of each take.
class KeptState {
 public:
  ~KeptState() { release(); }
  void readFrom(InstrumentHost& host) {
    release();
    EXPECT_EQ(host.session().GetState(&mState), noErr);
  }
  CFPropertyListRef state() const { return mState; }

 private:
  void release() {
    if (mState) CFRelease(mState);
    mState = nullptr;
  }

  CFPropertyListRef mState = nullptr;
};

std::string programPath(const testsupport::TempDirectory& dir) { return dir.path("sound.txt"); }

std::vector<HostPath> hostPaths(KeptState& kept) {
  return {
      {"the current-preset property", kAgainFrames, [](InstrumentHost&, int, const testsupport::TempDirectory&) {},
       [](InstrumentHost& host, int preset, const testsupport::TempDirectory&) {
         EXPECT_EQ(host.selectPreset(preset), noErr);
       }},
      {"the class-info state", kAgainFrames,
       [&kept](InstrumentHost& host, int, const testsupport::TempDirectory&) { kept.readFrom(host); },
       [&kept](InstrumentHost& host, int, const testsupport::TempDirectory&) {
         EXPECT_EQ(host.session().SetState(kept.state()), noErr);
       }},
      {"a program file", kAgainFrames,
       [](InstrumentHost& host, int, const testsupport::TempDirectory& dir) {
         EXPECT_TRUE(host.instrument()->SaveProgramAsQV(programPath(dir).c_str()));
         EXPECT_TRUE(host.instrument()->LoadProgramAsQV(programPath(dir).c_str()));
       },
       [](InstrumentHost& host, int, const testsupport::TempDirectory& dir) {
         EXPECT_TRUE(host.instrument()->LoadProgramAsQV(programPath(dir).c_str()));
       }},
  };
}

// Both channels of a take, frame by frame.
struct Take {
  std::vector<float> left, right;
};

float peakOf(const Take& take) { return std::max(Peak(take.left), Peak(take.right)); }

// The next frames, in slices of the host's block size.
Take render(InstrumentHost& host, int frames) {
  Take take;
  take.left.resize(static_cast<std::size_t>(frames));
  take.right.resize(take.left.size());
  for (int done = 0; done < frames; done += kBlock) {
    const int n = std::min(kBlock, frames - done);
    EXPECT_EQ(host.render(n, take.left.data() + done, take.right.data() + done), noErr);
  }
  return take;
}

// The notes on the preset, the path set up before them; with again, the
// path handed over again every so many frames from `from` seconds on, each
// time between two slices of the host's rendering, at its frame.
Take playNotes(const HostPath& path, int preset, double rate, const std::vector<NoteEvent>& notes, double seconds,
               bool again, double from) {
  const testsupport::TempDirectory dir;
  InstrumentHost host;
  EXPECT_EQ(host.open(rate, kBlock), noErr);
  EXPECT_EQ(host.selectPreset(preset), noErr);
  path.prepare(host, preset, dir);
  const int frames = framesOf(seconds, rate);
  const int every = framesOf(path.everyFrames / 44100.0, rate);
  int nextAgain = again ? framesOf(from, rate) : frames;
  Take take;
  take.left.resize(static_cast<std::size_t>(frames));
  take.right.resize(take.left.size());
  for (int done = 0; done < frames;) {
    if (done == nextAgain) {
      path.again(host, preset, dir);
      nextAgain += every;
    }
    const int n = std::min({kBlock, frames - done, nextAgain - done});
    for (const NoteEvent& e : notes) {
      const int at = framesOf(e.seconds, rate);
      if (at < done || at >= done + n) continue;
      EXPECT_EQ(e.on ? host.noteOn(e.note, e.velocity, at - done) : host.noteOff(e.note, at - done), noErr);
    }
    EXPECT_EQ(host.render(n, take.left.data() + done, take.right.data() + done), noErr);
    done += n;
  }
  return take;
}

// Empty when the takes agree to the bit, or within `within` of the peak;
// else where they first part.
std::string firstDifference(const Take& again, const Take& alone, double rate, float within = 0.0f) {
  if (again.left.size() != alone.left.size()) return "the takes differ in length";
  float largest = 0.0f;
  std::size_t first = alone.left.size();
  for (std::size_t i = 0; i < alone.left.size(); ++i) {
    const float d = std::max(std::fabs(again.left[i] - alone.left[i]), std::fabs(again.right[i] - alone.right[i]));
    if (d == 0.0f) continue;
    if (first == alone.left.size()) first = i;
    largest = std::max(largest, d);
  }
  if (first == alone.left.size() || largest <= within * peakOf(alone)) return "";
  return "first differs at " + std::to_string(first / rate) + " s (" + std::to_string(again.left[first]) +
         " against " + std::to_string(alone.left[first]) + " on the left), by up to " +
         std::to_string(20.0 * std::log10(largest / peakOf(alone))) + " dB of a peak of " +
         std::to_string(peakOf(alone));
}

void expectTheSameSound(int preset, double rate) {
  KeptState kept;
  const std::vector<NoteEvent> notes(std::begin(kTwoNotes), std::end(kTwoNotes));
  for (const HostPath& path : hostPaths(kept)) {
    const Take alone = playNotes(path, preset, rate, notes, kTwoNotesSeconds, false, 0.0);
    const Take again = playNotes(path, preset, rate, notes, kTwoNotesSeconds, true, kFirstAgainSeconds);
    EXPECT_EQ(firstDifference(again, alone, rate), "")
        << "preset " << preset << " handed over again through " << path.name << " every " << path.everyFrames
        << " frames at 44.1 kHz, at " << rate << " Hz";
  }
}

// Under a sanitizer, the one whose note the restarted fades drowned, one
// whose second note a level cut's judgement once cut into, one whose last
// tail ended elsewhere once its filters' checks for silence moved, and one
// whose second note met less of a tail the crusher had kept out.
std::vector<int> presets() {
  if (kUnderSanitizer) return {80, 33, 35, 53};
  std::vector<int> all;
  for (int p = 0; p < Thudrokka::kNumPresets; ++p) all.push_back(p);
  return all;
}

std::string presetName(const ::testing::TestParamInfo<int>& info) { return "Preset" + std::to_string(info.param); }

class SameSoundAgain : public ::testing::TestWithParam<int> {};

TEST_P(SameSoundAgain, ChangesNothing) { expectTheSameSound(GetParam(), 44100.0); }

INSTANTIATE_TEST_SUITE_P(EveryPreset, SameSoundAgain, ::testing::ValuesIn(presets()), presetName);

class SameSoundAgainAtAHighRate : public ::testing::TestWithParam<int> {};

TEST_P(SameSoundAgainAtAHighRate, ChangesNothing) { expectTheSameSound(GetParam(), 96000.0); }

INSTANTIATE_TEST_SUITE_P(EveryPreset, SameSoundAgainAtAHighRate, ::testing::ValuesIn(presets()), presetName);

// ---- Chosen again over a note.

constexpr int kOnce = 1 << 24;  // frames: never again

// The preset chosen once, 0.2 s into the note on.
HostPath choiceOf(int preset, int everyFrames) {
  return {"the current-preset property", everyFrames, [](InstrumentHost&, int, const testsupport::TempDirectory&) {},
          [preset](InstrumentHost& host, int, const testsupport::TempDirectory&) {
            EXPECT_EQ(host.selectPreset(preset), noErr);
          }};
}

// One choice of the preset already chosen, into a held note: where the
// switches' fades once restarted from the dry end, a click five times the
// note's level.
TEST(SameSoundAgainOverANote, OneChoiceIntoAHeldNote) {
  const std::vector<NoteEvent> held = {{0.0, 48, true}};
  for (double rate : {44100.0, 96000.0}) {
    const Take alone = playNotes(choiceOf(80, kOnce), 80, rate, held, 0.5, false, 0.0);
    const Take again = playNotes(choiceOf(80, kOnce), 80, rate, held, 0.5, true, 0.2);
    EXPECT_EQ(firstDifference(again, alone, rate), "") << "at " << rate << " Hz";
  }
}

struct ChoiceOverANote {
  int from;
  int to;
  bool released;  // 0.15 s after the note on
};

// Another preset chosen over a held note or its tail, then chosen again
// every two blocks while the values glide, the fades cross and the filter
// designs ramp to it: as the one choice alone. The filter unit's mix counts
// as arrived a few units in the last place short of its end, and a choice
// lets go of the design it has shut out: that far from the bit, no further.
TEST(SameSoundAgainOverANote, ChosenAgainWhileTheChoiceGlides) {
  constexpr float kRounding = 1e-6f;  // of the peak, -120 dB
  const ChoiceOverANote cases[] = {{13, 40, false}, {80, 104, false}, {117, 25, true}, {10, 40, true}, {100, 28, false}};
  for (double rate : {44100.0, 96000.0}) {
    for (const ChoiceOverANote& c : cases) {
      std::vector<NoteEvent> notes = {{0.0, 48, true}};
      if (c.released) notes.push_back({0.15, 48, false});
      const Take alone = playNotes(choiceOf(c.to, kOnce), c.from, rate, notes, 1.0, true, 0.2);
      const Take again = playNotes(choiceOf(c.to, 2 * kBlock), c.from, rate, notes, 1.0, true, 0.2);
      EXPECT_EQ(firstDifference(again, alone, rate, kRounding), "")
          << c.from << " -> " << c.to << (c.released ? " over the tail" : " over the held note") << " at " << rate
          << " Hz";
    }
  }
}

// ---- One value sent again while the move to it still glides or fades.

constexpr int kHeldNote = 48;

// A value away from v, and across the switches' exact 0; near enough that
// the glides of the knobs that move a DC take their time by the distance.
float movedFrom(double v) { return v == 1.0 ? 0.0f : static_cast<float>(v < 0.5 ? v + 0.25 : v - 0.25); }

// Each parameter moved on a held note, then sent again as a host's
// automation resends a value, half a block into the glide, fade or ramp
// the move started.
void expectNoRestart(int preset, double rate) {
  for (int p = 0; p < Quillvane::Synth::kNumParameters; ++p) {
    auto take = [&](bool again) {
      InstrumentHost host;
      EXPECT_EQ(host.open(rate, kBlock), noErr);
      EXPECT_EQ(host.selectPreset(preset), noErr);
      const float moved = movedFrom(host.instrument()->GetParam(p)->Value());
      EXPECT_EQ(host.noteOn(kHeldNote, 127, 0), noErr);
      RenderTake(host, framesOf(0.1, rate));
      EXPECT_EQ(host.session().SetParameter(p, moved), noErr);
      std::vector<float> left(kBlock / 2), right(kBlock / 2);
      EXPECT_EQ(host.render(kBlock / 2, left.data(), right.data()), noErr);
      if (again) {
        EXPECT_EQ(host.session().SetParameter(p, moved), noErr);
      }
      return render(host, framesOf(0.2, rate));
    };
    const Take alone = take(false);
    EXPECT_EQ(firstDifference(take(true), alone, rate), "")
        << "preset " << preset << ", parameter " << p << " sent again at " << rate << " Hz";
  }
}

struct Restart {
  int preset;
  double rate;
};

void PrintTo(const Restart& r, std::ostream* os) { *os << "preset " << r.preset << " at " << r.rate << " Hz"; }

class OneValueAgain : public ::testing::TestWithParam<Restart> {};

TEST_P(OneValueAgain, RestartsNothing) { expectNoRestart(GetParam().preset, GetParam().rate); }

// Through the filter unit, the ring modulator and the phaser, the
// distortion and its level cuts; one at a high rate, where the filter
// designs ramp for more blocks.
INSTANTIATE_TEST_SUITE_P(Presets, OneValueAgain,
                         ::testing::Values(Restart{0, 44100.0}, Restart{13, 44100.0}, Restart{40, 44100.0},
                                           Restart{80, 44100.0}, Restart{100, 44100.0}, Restart{115, 44100.0},
                                           Restart{80, 96000.0}),
                         [](const ::testing::TestParamInfo<Restart>& info) {
                           return "Preset" + std::to_string(info.param.preset) + "At" +
                                  std::to_string(static_cast<int>(info.param.rate)) + "Hz";
                         });

}  // namespace
