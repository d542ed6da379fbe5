#include "instrument/MidiHandOver.h"

namespace {

bool isNoteOn(const IMidiMsg& msg) { return msg.StatusMsg() == IMidiMsg::kNoteOn && msg.Velocity() > 0; }

}  // namespace

void MidiHandOver::send(const NoteEvent& event) {
  if (isNoteOn(event.msg) && mReleases.any()) {
    int cells[WaitingReleases::kMaxCellsBeforeNoteOn];
    const int n = WaitingReleases::cellsBefore(event, cells);
    for (int i = 0; i < n; ++i) {
      if (!mReleases.holds(cells[i])) continue;
      if (!mRing.hasRoom()) return;
      NoteEvent release;
      if (mReleases.takeOut(cells[i], &release)) mRing.push(release);
    }
  }
  if (mRing.push(event)) return;
  mReleases.post(event, mRing.end());
}

// Published once the releases are dropped: a take that sees it collects
// none from before it.
void MidiHandOver::discardAll() {
  const uint32_t end = mRing.end();
  mRing.discard();
  mReleases.discardAll();
  mDiscardedAt.store(end, std::memory_order_release);
}

// A release waits only while the ring is full, so one sent after a discard
// waits past the ring's end at it, and one at or before it was sent before.
void MidiHandOver::collectWaiting(uint32_t end) {
  const uint32_t discardedAt = mDiscardedAt.load(std::memory_order_acquire);
  if (discardedAt != mDiscardSeen) {
    mDiscardSeen = discardedAt;
    while (mNextCollected < mNumCollected &&
           static_cast<int32_t>(mCollected[mNextCollected].position - discardedAt) <= 0) {
      ++mNextCollected;
    }
  }
  if (mNextCollected < mNumCollected) return;
  mNumCollected = mReleases.collect(end, mCollected);
  mNextCollected = 0;
}
