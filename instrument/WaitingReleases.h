#pragma once

#include <atomic>
#include <cstdint>

#include "instrument/NoteRing.h"

// The releases that found the note ring full, and the one place where a
// release waits: note-offs (a note-on at velocity 0 among them), the
// preview's release, all notes off and all sound off. A note-on that finds
// no room is dropped; a release never is. Each slot, a key, the preview
// (which plays one key) or one of the two controls, keeps the earliest and
// the latest by frame of the releases sent to it, each at its own frame:
// the earliest ends what is held then, the latest what is struck until
// then. A release between them ends its notes at the latest's frame.
//
// Each release keeps the ring's end when it was sent: the render thread
// hands it on after the events sent before it and before those sent after
// it. A note-on may not overtake the waiting releases of its key (the
// preview's those of the preview), nor a waiting control: it takes them out
// into the ring before itself, or is dropped. What the render thread has
// collected is its own and comes before any note-on sent after the collect,
// which goes into the ring at or past the end the render thread collected
// up to.
//
// Written by the threads that call in, one at a time (the plug-in mutex
// serialises them): post, takeOut, discardAll. Emptied by the render
// thread: collect. A reset drops those still waiting.
class WaitingReleases {
 public:
  static constexpr int kNumKeys = 128;
  // A slot per key, then the preview, all sound off and all notes off.
  static constexpr int kNumSlots = kNumKeys + 3;
  // Two per slot: the earliest, then the latest.
  static constexpr int kNumCells = 2 * kNumSlots;
  // The cells a note-on may not overtake: its key's and the controls'.
  static constexpr int kMaxCellsBeforeNoteOn = 6;

  // The slot of a release, -1 for any other event.
  static int slotOf(const NoteEvent& event);
  // The cells that hold releases a note-on must not overtake.
  static int cellsBefore(const NoteEvent& noteOn, int (&cells)[kMaxCellsBeforeNoteOn]);

  // ---- Writers.
  // Keeps a release sent when the ring's end was position; anything else
  // is ignored.
  void post(const NoteEvent& event, uint32_t position);
  // Whether any release waits.
  bool any() const { return mWaiting.load(std::memory_order_acquire) > 0; }
  bool holds(int cell) const { return mCells[cell].word.load(std::memory_order_acquire) != 0; }
  // Empties the cell; true and the release in event when it held one.
  bool takeOut(int cell, NoteEvent* event);
  void discardAll();

  // ---- Render thread.
  struct Collected {
    uint32_t position;  // the ring's end when it was sent
    NoteEvent event;
  };
  // Takes every release sent at or before ring position end, in position
  // order; their number.
  int collect(uint32_t end, Collected (&collected)[kNumCells]);

 private:
  // A release in one word, its top byte the count of the cell's fills: a
  // release the writers took out and replaced differs from the one the
  // render thread read even when the message is the same, so that the
  // position read with a word is that word's.
  struct Cell {
    std::atomic<uint64_t> word{0};
    // Written only while the word is 0.
    std::atomic<uint32_t> position{0};
    uint8_t fills = 0;  // the writers'
  };

  static int32_t frameOf(uint64_t word) { return static_cast<int32_t>(static_cast<uint32_t>(word)); }
  static uint8_t fillOf(uint64_t word) { return static_cast<uint8_t>(word >> 56); }
  static uint64_t withFill(uint64_t word, uint8_t fill) {
    return (word & ((uint64_t{1} << 56) - 1)) | uint64_t{fill} << 56;
  }
  static NoteEvent eventOf(uint64_t word, int cell);
  // Keeps word in the cell when the cell is empty, or when beats(arriving
  // frame, kept frame); returns the word it does not keep there, 0 when the
  // cell was empty.
  template <class Beats>
  uint64_t keep(int cell, uint64_t word, uint32_t position, Beats beats);

  Cell mCells[kNumCells];
  // The cells that are not empty.
  std::atomic<int> mWaiting{0};
};
