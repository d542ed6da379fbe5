/*
 * Tests block rendering: sample-accurate note timing for any block size, allocation-free resets,
 * silence before the first reset, equivalence of one long render to consecutive blocks, exact
 * bypass, and the order of the effect chain. firstHeardFrame drives an InstrumentHost slice by
 * slice and returns the frame where a note first sounds. Timing tests measure against the delay
 * found with one 4096-frame block. The chain-order test rebuilds one block by calling each effect
 * unit of an identical twin in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/instrument/InstrumentFixture.h"
#include "tests/instrument/ThudrokkaProbe.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace Quillvane::Synth;

// Frame at which a note-on sent for frame `at` is first heard, the host
// sending it in the slice that holds that frame (or, with early, all in the
// first slice with a larger offset).
int firstHeardFrame(int block, int at, bool early) {
  InstrumentHost host;
  EXPECT_EQ(host.open(44100.0, block), noErr);
  // With the effects bypassed, only the voices' own delay is measured.
  host.session().SetParameter(BypassFX, 1.0f);
  // 2048 frames after the note leave room for it to be heard.
  const int frames = at + 2048;
  std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
  for (int start = 0; start < frames; start += block) {
    const int n = std::min(block, frames - start);
    // The offset is relative to the slice. With early, the note is sent in the first slice with an
    // offset of at, which may lie beyond that slice.
    if (early ? start == 0 : (at >= start && at < start + n)) host.noteOn(60, 127, at - start);
    EXPECT_EQ(host.render(n, left.data() + start, right.data() + start), noErr);
  }
  return firstSound(left);
}

TEST(MidiTiming, NotesStartAtTheirFrameWhateverTheBlockSize) {
  // The reference delay: a note at frame 0 inside a single 4096-frame block.
  const int delay = firstHeardFrame(4096, 0, false);
  ASSERT_GE(delay, 0);
  for (int block : {1, 7, 64, 512}) {
    for (int at : {0, 1, block - 1, block, 2 * block + 3, 1000}) {
      if (at < 0) continue;
      EXPECT_EQ(firstHeardFrame(block, at, false), at + delay) << "block " << block << " frame " << at;
    }
  }
}

TEST(MidiTiming, AnOffsetBeyondTheBlockCarriesIntoTheNextOnes) {
  const int delay = firstHeardFrame(4096, 0, false);
  // An offset of 10 in 8-frame blocks must carry into the second block.
  EXPECT_EQ(firstHeardFrame(8, 10, true), 10 + delay);
  EXPECT_EQ(firstHeardFrame(7, 100, true), 100 + delay);
}

// A host resets the unit on every bypass switch, while it renders: the
// buffers the render thread uses stay where they are unless the block size
// changed, which a host does only while it does not render.
TEST(RenderBlock, ResetReallocatesOnlyForANewBlockSize) {
  ThudrokkaProbe plug;
  plug.prepare(44100.0, 256);
  // The voice buffer's address, kept to prove that Reset did not replace it.
  const double* voices = plug.mVoiceBuffers[0];
  {
    testsupport::AllocationCounter allocations;
    plug.Reset();
    plug.SetSampleRate(48000.0);
    plug.Reset();
    plug.takeHandOvers();
    // Neither a reset nor a new sample rate may allocate while the block size stays the same.
    EXPECT_EQ(allocations.count(), 0u);
  }
  EXPECT_EQ(plug.mVoiceBuffers[0], voices);
  // The distortion's converted rate follows the new sample rate without a reallocation.
  EXPECT_EQ(plug.mDistortion.getConvertedSampleRate(), 48000);
  plug.SetBlockSize(512);
  testsupport::AllocationCounter allocations;
  plug.Reset();
  // A new block size does allocate, and the render after it must run on the new buffers.
  EXPECT_GT(allocations.count(), 0u);
  std::vector<double> left(512), right(512);
  double* out[2] = {left.data(), right.data()};
  plug.ProcessDoubleReplacing(nullptr, out, 512);
}

TEST(RenderBlock, SilentBeforeTheFirstReset) {
  ThudrokkaProbe plug;
  IMidiMsg on;
  on.MakeNoteOnMsg(60, 127, 0);
  plug.ProcessMidiMsg(&on);
  // The outputs start at 7.0, so zeros prove the render wrote silence.
  std::vector<double> left(300, 7.0), right(300, 7.0);
  double* out[2] = {left.data(), right.data()};
  plug.ProcessDoubleReplacing(nullptr, out, 300);
  EXPECT_EQ(left, std::vector<double>(300, 0.0));
  EXPECT_EQ(right, std::vector<double>(300, 0.0));
  // No prepare ran, so the queued note never started.
  EXPECT_FALSE(plug.mVoiceManager.getNote(0).isPlaying());
}

TEST(RenderBlock, ALongerRenderRunsAsConsecutiveBlocks) {
  ThudrokkaProbe whole, pieces;
  for (ThudrokkaProbe* plug : {&whole, &pieces}) {
    plug->prepare(44100.0, 64);
    plug->set(BypassFX, 1.0);
    IMidiMsg on, off;
    // The note starts at frame 100 and ends at frame 250, both inside the 600 frames.
    on.MakeNoteOnMsg(50, 100, 100);
    off.MakeNoteOffMsg(50, 250);
    plug->ProcessMidiMsg(&on);
    plug->ProcessMidiMsg(&off);
  }
  std::vector<double> left(600), right(600), left2(600), right2(600);
  double* out[2] = {left.data(), right.data()};
  whole.ProcessDoubleReplacing(nullptr, out, 600);
  for (int start = 0; start < 600; start += 64) {
    double* piece[2] = {left2.data() + start, right2.data() + start};
    pieces.ProcessDoubleReplacing(nullptr, piece, std::min(64, 600 - start));
  }
  EXPECT_EQ(left, left2);
  EXPECT_EQ(right, right2);
  // Sound begins at 100 frames plus the same delay a note at frame 0 shows.
  EXPECT_EQ(firstSound(std::vector<float>(left.begin(), left.end())), 100 + firstHeardFrame(4096, 0, false));
  // The note-off at frame 250 has moved voice 0 into release.
  EXPECT_EQ(whole.mVoiceManager.getNote(0).getState(), Quillvane::kAdsrRelease);
}

TEST(RenderBlock, OnlyExactlyOneBypassesTheEffectChain) {
  // 0.999 is treated like 0: only exactly 1.0 bypasses the chain.
  for (double bypass : {1.0, 0.999, 0.0}) {
    ThudrokkaProbe plug;
    plug.prepare(44100.0, 128);
    plug.set(RingModulationAmount, 0.5);
    plug.set(RingModulationFrequency, 0.3);
    plug.set(BypassFX, bypass);
    // Sound for the carrier to run on: in silence it waits.
    plug.holdANote();
    std::vector<double> left(128), right(128);
    double* out[2] = {left.data(), right.data()};
    const double phase = plug.mRingModulator.getPhase();
    plug.ProcessDoubleReplacing(nullptr, out, 128);
    // The carrier's phase stands still only when the chain is bypassed.
    EXPECT_EQ(plug.mRingModulator.getPhase() == phase, bypass == 1.0) << bypass;
  }
}

// Sets an instrument up so that every unit of the chain changes the sound
// and the output stage passes the processed signal through.
void colourEverything(ThudrokkaProbe& plug) {
  const struct {
    int p;
    double v;
  } settings[] = {{FilterCutoff, 0.6},
                  {FilterResonance, 0.5},
                  {FilterType, 0.5},
                  {RingModulationAmount, 0.4},
                  {RingModulationFrequency, 0.05},
                  {PhaserDepth, 0.8},
                  {PhaserRate, 0.5},
                  {SampleRate, 0.7},
                  {Quantization, 0.05},
                  {Gate, 0.05},
                  {Distortion, 0.7},
                  {DistortionType, 0.3},
                  {BassAmount, 0.8},
                  {HighAmount, 0.2},
                  {DumpExpand, 0.7},
                  {Volume, 1.0},
                  {DryWet, 1.0}};
  for (const auto& s : settings) plug.set(s.p, s.v);
}

TEST(RenderBlock, TheEffectChainRunsInItsOrder) {
  constexpr int kBlock = 512;
  ThudrokkaProbe plug, twin;
  for (ThudrokkaProbe* p : {&plug, &twin}) {
    p->prepare(44100.0, kBlock);
    colourEverything(*p);
  }
  std::vector<double> left(kBlock), right(kBlock);
  double* out[2] = {left.data(), right.data()};
  // The same history in both: silence until every output smoother has
  // reached its setting, then a note on its way up.
  IMidiMsg on;
  on.MakeNoteOnMsg(45, 127, 0);
  // 80 silent blocks let the output smoothers settle, then the note starts and 10 more blocks
  // follow.
  for (int b = 0; b < 90; ++b) {
    if (b == 80) {
      plug.ProcessMidiMsg(&on);
      twin.ProcessMidiMsg(&on);
    }
    plug.ProcessDoubleReplacing(nullptr, out, kBlock);
    twin.ProcessDoubleReplacing(nullptr, out, kBlock);
  }
  // plug renders one block more than twin. Twin's units are left in the state they were in before
  // this block.
  plug.ProcessDoubleReplacing(nullptr, out, kBlock);

  // plug's voice buffers still hold this block's voice signal from before the effects.
  std::vector<double> expected[2] = {std::vector<double>(plug.mVoiceBuffers[0], plug.mVoiceBuffers[0] + kBlock),
                                     std::vector<double>(plug.mVoiceBuffers[1], plug.mVoiceBuffers[1] + kBlock)};
  double* io[2] = {expected[0].data(), expected[1].data()};
  // Runs twin's units in the chain's order on that signal; any other order would not match plug's
  // output within 1e-9.
  twin.mFilterUnit.process(io, kBlock);
  twin.mRingModulator.modulate(io, kBlock);
  twin.mPhaser.process(io, kBlock);
  twin.mDistortion.applySampleRateConversion(io, kBlock);
  twin.mBitCrasher.process(io, kBlock);
  twin.mDistortion.applyGate(io, kBlock);
  twin.mDistortion.distort(io, kBlock);
  twin.mEqualizer.process(io, kBlock);
  twin.mDumpExpand.process(io, kBlock);
  double loudest = 0.0;
  for (int i = 0; i < kBlock; ++i) {
    EXPECT_NEAR(left[i], expected[0][i], 1e-9) << i;
    EXPECT_NEAR(right[i], expected[1][i], 1e-9) << i;
    loudest = std::max(loudest, std::fabs(left[i]));
  }
  // The block must be loud enough for the comparison to mean something.
  EXPECT_GT(loudest, 0.01);
}

}  // namespace
