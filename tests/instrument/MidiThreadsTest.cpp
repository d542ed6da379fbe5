// A host thread sends bursts of notes larger than any queue, all sound off
// and resets while the render thread renders: the thread-sanitizing build
// runs this, and every note the host released has ended afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "engine/MIDIReceiver.h"
#include "instrument/NoteRing.h"
#include "tests/instrument/ThudrokkaProbe.h"
#include "tools/thudrokka/InstrumentHost.h"

namespace {

constexpr int kBlock = 256;
constexpr int kPad = 100;
constexpr int kRounds = 12;
// A key no test strikes: its releases only take room.
constexpr UInt8 kNeverStruck = 127;

float RenderPeak(InstrumentHost& host, int blocks) {
  std::vector<float> left(kBlock), right(kBlock);
  float peak = 0.0f;
  for (int b = 0; b < blocks; ++b) {
    EXPECT_EQ(host.render(kBlock, left.data(), right.data()), noErr);
    for (int i = 0; i < kBlock; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  }
  return peak;
}

// Each round strikes keys and fills the hand-over with releases of a key
// never struck while the render thread waits, then releases the keys while
// it renders, their releases meeting a full hand-over. The first rounds also
// stop everything or reset; the last ones leave it to the releases to end
// the notes.
TEST(MidiThreads, EveryReleasedNoteEndsAfterBurstsFromAnotherThread) {
  constexpr int kKeys = 70;
  constexpr int kFirstKey = 30;
  InstrumentHost host;
  ASSERT_EQ(host.open(44100.0, kBlock), noErr);
  ASSERT_EQ(host.selectPreset(kPad), noErr);
  std::atomic<bool> sending{true}, hold{false}, holding{false};
  std::atomic<int> rendered{0};
  std::thread render([&] {
    while (sending.load()) {
      holding.store(hold.load());
      if (holding.load()) {
        std::this_thread::yield();
        continue;
      }
      RenderPeak(host, 1);
      rendered.fetch_add(1);
    }
  });
  std::mt19937 random(42);
  standin::HostSession& session = host.session();
  for (int round = 0; round < kRounds; ++round) {
    hold.store(true);
    while (!holding.load()) std::this_thread::yield();
    for (int k = 0; k < kKeys; ++k) session.SendMIDI(0x90, static_cast<UInt8>(kFirstKey + k), 100, k);
    for (int i = 0; i < NoteRing::kSize; ++i) session.SendMIDI(0x80, kNeverStruck, 0, kKeys);
    hold.store(false);
    for (int k = 0; k < kKeys; ++k) session.SendMIDI(0x80, static_cast<UInt8>(kFirstKey + k), 0, kKeys + 1 + k);
    if (round < kRounds / 2) {
      switch (random() % 3) {
        case 0: session.SendMIDI(0xB0, 120, 0, static_cast<UInt32>(random() % kBlock)); break;
        case 1: AudioUnitReset(session.Unit(), kAudioUnitScope_Global, 0); break;
        default: break;
      }
    }
    const int before = rendered.load();
    while (rendered.load() == before) std::this_thread::yield();
  }
  sending.store(false);
  render.join();
  // The pad's release and its effects' tails are over within three seconds.
  RenderPeak(host, 3 * 44100 / kBlock);
  EXPECT_LT(RenderPeak(host, 44100 / 2 / kBlock), 1e-4f);
}

// The instrument, prepared as a host prepares it, rendering block after
// block on a thread of its own, as on a host's render thread, from start
// until it is destroyed; the test's thread plays the host's other thread.
class RenderingProbe {
 public:
  RenderingProbe() { mProbe.prepare(44100.0, kBlock); }
  ~RenderingProbe() {
    mRendering.store(false);
    if (mThread.joinable()) mThread.join();
  }
  // Its receiver's signals are connected before the start.
  MIDIReceiver& receiver() { return mProbe.mMidiReceiver; }
  void start() { mThread = std::thread([this] { run(); }); }
  // A message from the host's other thread, at frame.
  void send(UInt8 status, UInt8 key, UInt8 velocity, int frame = 0) {
    IMidiMsg msg(frame, status, key, velocity);
    mProbe.ProcessMidiMsg(&msg);
  }
  // The blocks begun so far: while it renders one, that block's number.
  int begun() const { return mBegun.load(); }
  // Returns once blocks begun after the call have ended: everything sent
  // before it has been taken.
  void waitForBlocks(int blocks) {
    const int until = mRendered.load() + blocks + 1;
    while (mRendered.load() < until) std::this_thread::yield();
  }
  // Returns once it has stopped between two blocks.
  void hold() {
    mHold.store(true);
    while (!mHolding.load()) std::this_thread::yield();
  }
  // Returns once the next block has begun.
  void resume() {
    const int before = begun();
    mHold.store(false);
    while (begun() == before) std::this_thread::yield();
  }

 private:
  void run() {
    std::vector<double> left(kBlock), right(kBlock);
    double* outputs[2] = {left.data(), right.data()};
    while (mRendering.load()) {
      mHolding.store(mHold.load());
      if (mHolding.load()) {
        std::this_thread::yield();
        continue;
      }
      mBegun.fetch_add(1);
      mProbe.ProcessDoubleReplacing(nullptr, outputs, kBlock);
      mRendered.fetch_add(1);
    }
  }

  ThudrokkaProbe mProbe;
  std::atomic<bool> mRendering{true}, mHold{false}, mHolding{false};
  std::atomic<int> mBegun{0}, mRendered{0};
  std::thread mThread;
};

// The receiver's signals of each key, counted on the render thread.
struct KeySignals {
  std::atomic<int> ons[MIDIReceiver::kNumKeys] = {};
  std::atomic<int> offs[MIDIReceiver::kNumKeys] = {};
  void onNoteOn(int note, int, int) { ons[note].fetch_add(1); }
  void onNoteOff(int note, int) { offs[note].fetch_add(1); }
};

// A host thread releases a key and strikes it again while floods keep the
// hand-over full and the render thread takes from it: the release, however
// long it waited for room, comes before the note sent after it, which
// therefore sounds and is not cut at once. The key is not held before each
// strike, so any note-off of it before its clean release is such a cut.
// Where the takes fall among the floods is the machine's: on a busy one the
// ring may be full again at every strike, and the note dropped. So every
// other strike holds the render thread until the release waits, and lets it
// take once before the note is sent, which then always finds room.
TEST(MidiThreads, AWaitingReleaseNeverOvertakesALaterNoteOfItsKey) {
  constexpr int kStrikes = 600;
  constexpr int kFloodBefore = 1500;
  constexpr int kFloodBetween = 300;
  RenderingProbe plug;
  KeySignals signals;
  plug.receiver().noteOn.connect(&signals, &KeySignals::onNoteOn);
  plug.receiver().noteOff.connect(&signals, &KeySignals::onNoteOff);
  plug.start();
  int cuts = 0, played = 0;
  for (int strike = 0; strike < kStrikes; ++strike) {
    const UInt8 key = static_cast<UInt8>(24 + strike % 96);
    const int onsBefore = signals.ons[key].load();
    const int offsBefore = signals.offs[key].load();
    const bool takenBetween = strike % 2 == 1;
    if (takenBetween) plug.hold();
    for (int i = 0; i < kFloodBefore; ++i) plug.send(0x80, kNeverStruck, 0);
    plug.send(0x80, key, 0);
    if (takenBetween) {
      plug.resume();
      plug.waitForBlocks(0);
    }
    for (int i = 0; i < kFloodBetween; ++i) plug.send(0x80, kNeverStruck, 0);
    plug.send(0x90, key, 100);
    plug.waitForBlocks(2);
    if (signals.offs[key].load() != offsBefore) ++cuts;
    if (signals.ons[key].load() != onsBefore) ++played;
    plug.send(0x80, key, 0);
    plug.waitForBlocks(2);
  }
  EXPECT_EQ(cuts, 0) << "of " << played << " notes that played";
  EXPECT_GT(played, 0);
}

// The block in which each release of the watched key, told apart by its
// velocity, reached the voices.
struct ReleaseBlocks {
  static constexpr int kKey = 60;
  const RenderingProbe& plug;
  std::atomic<int> releasedIn[128] = {};
  void onNoteOff(int note, int velocity) {
    if (note == kKey) releasedIn[velocity].store(plug.begun());
  }
};

// A host thread releases a held key while the hand-over is full, and
// strikes it again as soon as the next block has begun, at an earlier frame:
// the release, found waiting by that block, acts in it, as it would have
// with room, whatever the host sends while the block takes it; the strike
// comes in a later block, after it.
TEST(MidiThreads, AWaitingReleaseActsInTheFirstBlockBegunAfterIt) {
  constexpr int kReleases = 500;
  constexpr int kReleaseFrame = 200;
  constexpr int kStrikeFrame = 50;
  RenderingProbe plug;
  ReleaseBlocks blocks{plug};
  plug.receiver().noteOff.connect(&blocks, &ReleaseBlocks::onNoteOff);
  plug.start();
  int late = 0;
  for (int release = 0; release < kReleases; ++release) {
    const UInt8 tag = static_cast<UInt8>(1 + release % 120);
    plug.send(0x90, ReleaseBlocks::kKey, 100);
    plug.waitForBlocks(1);
    plug.hold();
    for (int i = 0; i < NoteRing::kSize; ++i) plug.send(0x80, kNeverStruck, 0);
    plug.send(0x80, ReleaseBlocks::kKey, tag, kReleaseFrame);
    const int before = plug.begun();
    plug.resume();
    plug.send(0x90, ReleaseBlocks::kKey, 100, kStrikeFrame);
    plug.waitForBlocks(1);
    if (blocks.releasedIn[tag].exchange(0) != before + 1) ++late;
  }
  EXPECT_EQ(late, 0) << "of " << kReleases << " releases";
}

}  // namespace
