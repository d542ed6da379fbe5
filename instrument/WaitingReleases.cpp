#include "instrument/WaitingReleases.h"

#include <initializer_list>

namespace {

constexpr int kPreviewSlot = WaitingReleases::kNumKeys;
constexpr int kSoundOffSlot = WaitingReleases::kNumKeys + 1;
constexpr int kNotesOffSlot = WaitingReleases::kNumKeys + 2;

int earliestCell(int slot) { return 2 * slot; }
int latestCell(int slot) { return 2 * slot + 1; }

bool isControl(const IMidiMsg& msg, int controller) {
  return msg.StatusMsg() == IMidiMsg::kControlChange && msg.ControlChangeIdx() == controller;
}

}  // namespace

int WaitingReleases::slotOf(const NoteEvent& event) {
  const IMidiMsg& msg = event.msg;
  if (isControl(msg, IMidiMsg::kAllSoundOff)) return kSoundOffSlot;
  if (isControl(msg, IMidiMsg::kAllNotesOff)) return kNotesOffSlot;
  const IMidiMsg::EStatusMsg status = msg.StatusMsg();
  const bool release = status == IMidiMsg::kNoteOff || (status == IMidiMsg::kNoteOn && msg.Velocity() == 0);
  if (!release || msg.NoteNumber() < 0 || msg.NoteNumber() >= kNumKeys) return -1;
  return event.preview ? kPreviewSlot : msg.NoteNumber();
}

int WaitingReleases::cellsBefore(const NoteEvent& noteOn, int (&cells)[kMaxCellsBeforeNoteOn]) {
  int n = 0;
  const int key = noteOn.msg.NoteNumber();
  const int own = noteOn.preview ? kPreviewSlot : (key >= 0 && key < kNumKeys ? key : -1);
  for (int slot : {own, kSoundOffSlot, kNotesOffSlot}) {
    if (slot < 0) continue;
    cells[n++] = earliestCell(slot);
    cells[n++] = latestCell(slot);
  }
  return n;
}

void WaitingReleases::post(const NoteEvent& event, uint32_t position) {
  const int slot = slotOf(event);
  if (slot < 0) return;
  const uint64_t displaced = keep(earliestCell(slot), packMessage(event.msg), position,
                                  [](int32_t arriving, int32_t kept) { return arriving < kept; });
  if (displaced != 0) {
    keep(latestCell(slot), displaced, position, [](int32_t arriving, int32_t kept) { return arriving >= kept; });
  }
}

// A release that replaces another in its cell takes that one's position:
// no note-on of the slot went into the ring since, or it would have taken
// the cell out or found it emptied by the render thread.
template <class Beats>
uint64_t WaitingReleases::keep(int index, uint64_t word, uint32_t position, Beats beats) {
  Cell& cell = mCells[index];
  uint64_t kept = cell.word.load(std::memory_order_acquire);
  for (;;) {
    if (kept == 0) {
      // Only the writers fill a cell: it stays empty until the store.
      ++cell.fills;
      cell.position.store(position, std::memory_order_relaxed);
      cell.word.store(withFill(word, cell.fills), std::memory_order_release);
      mWaiting.fetch_add(1, std::memory_order_release);
      return 0;
    }
    if (!beats(frameOf(word), frameOf(kept))) return word;
    if (cell.word.compare_exchange_weak(kept, withFill(word, fillOf(kept)), std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
      return kept;
    }
  }
}

bool WaitingReleases::takeOut(int cell, NoteEvent* event) {
  const uint64_t word = mCells[cell].word.exchange(0, std::memory_order_acq_rel);
  if (word == 0) return false;
  mWaiting.fetch_sub(1, std::memory_order_relaxed);
  *event = eventOf(word, cell);
  return true;
}

void WaitingReleases::discardAll() {
  NoteEvent dropped;
  for (int cell = 0; cell < kNumCells; ++cell) takeOut(cell, &dropped);
}

int WaitingReleases::collect(uint32_t end, Collected (&collected)[kNumCells]) {
  if (!any()) return 0;
  int n = 0;
  for (int index = 0; index < kNumCells; ++index) {
    Cell& cell = mCells[index];
    uint64_t word = cell.word.load(std::memory_order_acquire);
    while (word != 0) {
      // The position of the word read: a refill since would have changed
      // the word's fill, and the exchange below would fail.
      const uint32_t position = cell.position.load(std::memory_order_relaxed);
      if (static_cast<int32_t>(position - end) > 0) break;
      if (!cell.word.compare_exchange_weak(word, 0, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
      mWaiting.fetch_sub(1, std::memory_order_relaxed);
      // In position order; usually there are none or a few.
      int i = n++;
      for (; i > 0 && static_cast<int32_t>(collected[i - 1].position - position) > 0; --i) {
        collected[i] = collected[i - 1];
      }
      collected[i] = {position, eventOf(word, index)};
      break;
    }
  }
  return n;
}

NoteEvent WaitingReleases::eventOf(uint64_t word, int cell) {
  return {unpackMessage(word), cell / 2 == kPreviewSlot};
}
