#pragma once

#include <atomic>
#include <cstdint>

#include "instrument/NoteRing.h"
#include "instrument/WaitingReleases.h"

// The note events from the threads that call in to the render thread: the
// ring in the order sent and, when it is full, the releases that wait for
// room. Events of one key, and the stopping controls against every note,
// reach the render thread in the order sent; releases commute with one
// another, so only a note-on has to stay behind the releases sent before it.
// A release, the preview's included, is never dropped: a take hands on
// every release that waits when it begins and was sent before its end, as
// it would have with room in the ring, whatever the writers send meanwhile,
// unless fits runs out of room first.
//
// The writers (one at a time, under the plug-in mutex) send and discard; the
// render thread takes at the start of a block.
class MidiHandOver {
 public:
  // Writers. A note-on first moves the releases it may not overtake into
  // the ring, and is dropped when they do not all fit; a release that
  // finds no room waits; anything else is dropped.
  void send(const NoteEvent& event);
  // Drops everything sent so far and not taken yet: a reset.
  void discardAll();

  // Render thread. The ring's end: what is sent before it is what the next
  // take hands on.
  uint32_t end() const { return mRing.end(); }
  // deliver(event) for every event sent before position end, the waiting
  // releases among them in their places, while fits(preview) says there is
  // room for the next event; what does not fit stays for the next take.
  template <class Fits, class Deliver>
  void take(uint32_t end, Fits fits, Deliver deliver) {
    collectWaiting(end);
    for (;;) {
      const uint32_t first = mRing.begin();
      const bool ringLeft = static_cast<int32_t>(end - first) > 0;
      // A release sent when the ring ended at position goes before the
      // event there.
      for (; mNextCollected < mNumCollected; ++mNextCollected) {
        const WaitingReleases::Collected& release = mCollected[mNextCollected];
        if (ringLeft && static_cast<int32_t>(release.position - first) > 0) break;
        if (!fits(release.event.preview)) return;
        deliver(release.event);
      }
      if (!ringLeft) return;
      const NoteEvent event = mRing.peek(first);
      if (!fits(event.preview)) return;
      if (mRing.claim(first)) deliver(event);
    }
  }

 private:
  // Render thread. Drops the collected releases a discard has dropped
  // since; once every collected one is handed on, collects those waiting
  // that were sent before end.
  void collectWaiting(uint32_t end);

  NoteRing mRing;
  WaitingReleases mReleases;
  // The ring's end at the last discard: every release sent before it is
  // at or before it, every one that waits after it is past it.
  std::atomic<uint32_t> mDiscardedAt{0};

  // The render thread's: the releases it collected, in position order,
  // the next one to hand on, and the last discard it saw.
  WaitingReleases::Collected mCollected[WaitingReleases::kNumCells];
  int mNumCollected = 0;
  int mNextCollected = 0;
  uint32_t mDiscardSeen = 0;
};
