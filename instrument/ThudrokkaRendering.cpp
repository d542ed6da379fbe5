// The plug-in's side of rendering, and how changes reach the sound core.
//
// Only the render thread (ProcessDoubleReplacing and OnBypassedRender, and
// RenderPresets, which renders itself) touches the sound core. Every other
// call, from a host thread or the editor's main thread, holds the plug-in
// mutex, changes only the parameters, the display copies and the editor, and
// hands the rest over; at the start of its next block the render thread
// applies a pending reset, then the latest value of every parameter changed
// since (a preset, state or program whole or not at all), then the notes
// sent since, which keep their frame offsets. A reset drops the notes sent
// before it at once, on the thread that asks for it. The editor's read-outs
// therefore read the parameters and the editor's own display copies of the
// envelopes and units, never the units that sound; the note read-out and the
// meters read what the render thread leaves in atomics. Reset allocates only
// when the block size changes, which a host does only while it does not
// render.
#include <cstring>

#include "instrument/Thudrokka.h"

using Quillvane::ConstantsD;

namespace {

constexpr int kPreviewNote = 48;
constexpr int kPreviewVelocity = 127;
constexpr int kPreviewOffset = 50;
// One block start hands the receiver a full ring and every waiting release:
// none of them waits a block for room in an empty receiver.
static_assert(MIDIReceiver::kQueueSize >= NoteRing::kSize + WaitingReleases::kNumCells,
              "the receiver takes what one block start hands over");

void zero(double* buffer, int n) { std::memset(buffer, 0, sizeof(double) * static_cast<std::size_t>(n)); }

}  // namespace

void Thudrokka::Reset() {
  WDL_MutexLock lock(&mMutex);
  if (GetBlockSize() != mPreparedBlockSize) {
    mSoundCore.setBlockSize(GetBlockSize());
    mPreparedBlockSize = GetBlockSize();
  }
  mDisplayUnits.setSampleRate(GetSampleRate());
  mResetSampleRate.store(GetSampleRate(), std::memory_order_relaxed);
  // The notes sent so far went out before the reset: a host that resets
  // sends no note-off for them. Dropped here, not at the next block, so
  // that what comes after has the room even if no block comes for a while.
  mMidiHandOver.discardAll();
  mResetRequests.fetch_add(1, std::memory_order_release);
  mReady.store(true, std::memory_order_release);
}

bool Thudrokka::IsSampleRateSupported(double sampleRate) const {
  return sampleRate >= ConstantsD::kMinSampleRate && sampleRate <= ConstantsD::kMaxSampleRate;
}

void Thudrokka::OnActivate(bool active) {
  WDL_MutexLock lock(&mMutex);
  // A host need not reset the unit before it renders.
  if (active && !mReady.load(std::memory_order_acquire)) Reset();
}

void Thudrokka::ProcessMidiMsg(IMidiMsg* msg) {
  if (!msg || !MIDIReceiver::accepts(*msg)) return;
  WDL_MutexLock lock(&mMutex);
  mMidiHandOver.send({*msg, false});
}

void Thudrokka::PlayNote(bool on) {
  WDL_MutexLock lock(&mMutex);
  if (!mReady.load(std::memory_order_acquire)) return;
  IMidiMsg msg;
  if (on) {
    msg.MakeNoteOnMsg(kPreviewNote, kPreviewVelocity, kPreviewOffset);
  } else {
    msg.MakeNoteOffMsg(kPreviewNote, 0);
  }
  mMidiHandOver.send({msg, true});
}

void Thudrokka::applyHandOvers(NoteFate fate) {
  // The notes' end before the reset count: every note this block takes
  // came before any reset it does not apply yet.
  const uint32_t notesEnd = mMidiHandOver.end();
  const uint32_t resets = mResetRequests.load(std::memory_order_acquire);
  if (resets != mResetsApplied) {
    mResetsApplied = resets;
    mSoundCore.discardQueuedNotes();
    mSoundCore.reset(mResetSampleRate.load(std::memory_order_relaxed));
  }
  mParameterHandOver.take([this](const auto& changes) { mSoundCore.applyChanges(changes); });
  if (fate == NoteFate::kDrop) {
    mMidiHandOver.take(notesEnd, [](bool) { return true; }, [](const NoteEvent&) {});
    return;
  }
  // What the receiver has no room for waits in the hand-over, in order.
  mMidiHandOver.take(
      notesEnd, [this](bool preview) { return preview || mSoundCore.hasRoomForNote(); },
      [this](const NoteEvent& event) {
        if (event.preview) {
          mSoundCore.playPreview(event.msg);
        } else {
          mSoundCore.queueNote(event.msg);
        }
      });
}

void Thudrokka::OnBypassedRender() { applyHandOvers(NoteFate::kDrop); }

void Thudrokka::ProcessDoubleReplacing(double**, double** outputs, int nFrames) {
  if (nFrames < 0) return;
  applyHandOvers();
  if (!mReady.load(std::memory_order_acquire)) {
    zero(outputs[0], nFrames);
    zero(outputs[1], nFrames);
    return;
  }
  // The user tables are the process's: any instance may have loaded one.
  if (mWaveformProvider.updateLoadedWaveform()) {
    // This one did: the editor redraws the oscillator curves at its next
    // tick, from the parameters as a change of them would, and from these
    // curves of the tables as they are now.
    makeUserWaveformCurves(mUserCurvesHandOver.Back());
    mUserCurvesHandOver.Publish();
  }
  mSoundCore.render(outputs, nFrames);
}
