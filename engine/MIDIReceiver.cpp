/*
 * Filters incoming MIDI down to notes and the two note-stopping controls, and queues them by
 * frame. As advance() walks a block one frame at a time, it delivers each message once its frame
 * is reached, tracking held keys and emitting the noteOn, noteOff and controlChange signals.
 * flush() ends the block and restarts the frame count. A running count of queued all sound offs
 * lets nextSoundOffFrame() skip its scan when none wait.
 */
#include "engine/MIDIReceiver.h"

#include <climits>

namespace {

bool isControl(const IMidiMsg& msg, int controller) {
  return msg.StatusMsg() == IMidiMsg::kControlChange && msg.ControlChangeIdx() == controller;
}

bool stopsNotes(const IMidiMsg& msg) {
  return isControl(msg, IMidiMsg::kAllSoundOff) || isControl(msg, IMidiMsg::kAllNotesOff);
}

}  // namespace

bool MIDIReceiver::accepts(const IMidiMsg& msg) {
  // The stopping controls are control changes, so they must pass before the note-status test
  // rejects them.
  if (stopsNotes(msg)) return true;
  const IMidiMsg::EStatusMsg status = msg.StatusMsg();
  if (status != IMidiMsg::kNoteOn && status != IMidiMsg::kNoteOff) return false;
  // The data bytes are the sender's: a note past 127 would index beyond the key table.
  return msg.NoteNumber() >= 0 && msg.NoteNumber() < kNumKeys;
}

void MIDIReceiver::onMessageReceived(const IMidiMsg* msg) {
  if (!msg || !accepts(*msg) || !hasRoom()) return;
  mMidiQueue.Add(msg);
  // Counted only once the message is really in the queue. advance() and discardQueued() bring the
  // count back down, so it always matches the queue.
  if (isControl(*msg, IMidiMsg::kAllSoundOff)) ++mQueuedSoundOffs;
}

void MIDIReceiver::advance() {
  while (!mMidiQueue.Empty()) {
    // A copy: what the signals reach may queue more.
    const IMidiMsg msg = *mMidiQueue.Peek();
    // A message whose frame lies ahead waits. The queue is in frame order, so the first such
    // message ends the loop.
    if (msg.mOffset > mOffset) break;
    if (isControl(msg, IMidiMsg::kAllSoundOff)) --mQueuedSoundOffs;
    deliver(msg);
    mMidiQueue.Remove();
  }
  // The frame count moves on even when nothing was delivered, so later offsets keep matching
  // frames within the block.
  ++mOffset;
}

bool MIDIReceiver::noteOnDue() const {
  for (int i = 0; i < mMidiQueue.ToDo(); ++i) {
    const IMidiMsg* msg = mMidiQueue.Get(i);
    if (msg->mOffset > mOffset) return false;
    // A note-on with velocity 0 is a note-off, so it does not count as a note-on.
    if (msg->StatusMsg() == IMidiMsg::kNoteOn && msg->Velocity() > 0) return true;
  }
  return false;
}

int MIDIReceiver::nextSoundOffFrame() const {
  // The queue is in frame order: the first all sound off past the frame is
  // the earliest.
  for (int i = 0; mQueuedSoundOffs > 0 && i < mMidiQueue.ToDo(); ++i) {
    const IMidiMsg* msg = mMidiQueue.Get(i);
    // Only messages strictly past the current frame count, since one at the current frame goes out
    // with the next advance().
    if (msg->mOffset > mOffset && isControl(*msg, IMidiMsg::kAllSoundOff)) return msg->mOffset;
  }
  return INT_MAX;
}

void MIDIReceiver::deliver(const IMidiMsg& msg) {
  if (msg.StatusMsg() == IMidiMsg::kControlChange) {
    // Held keys are released before the signal, so listeners see every note-off first.
    releaseAllKeys();
    controlChange.emit(msg.ControlChangeIdx(), msg.mData2 / 127.0);
    return;
  }
  const int note = msg.NoteNumber();
  const int velocity = msg.Velocity();
  if (msg.StatusMsg() == IMidiMsg::kNoteOn && velocity > 0) {
    // A note-on for a key already held is dropped: each key gives one note-on until it is
    // released.
    if (!mKeyStatus[note]) {
      mKeyStatus[note] = true;
      ++mNumKeys;
      noteOn.emit(note, velocity, msg.mOffset);
    }
  } else {
    // Note-offs and zero-velocity note-ons both land here. releaseKey() ignores a key that is not
    // held, so duplicate note-offs emit nothing.
    releaseKey(note, velocity);
  }
}

void MIDIReceiver::releaseKey(int note, int velocity) {
  if (!mKeyStatus[note]) return;
  mKeyStatus[note] = false;
  --mNumKeys;
  noteOff.emit(note, velocity);
}

void MIDIReceiver::releaseAllKeys() {
  // Stops early once no key is held.
  for (int note = 0; note < kNumKeys && mNumKeys > 0; ++note) releaseKey(note, 0);
}

void MIDIReceiver::discardQueued() {
  mMidiQueue.Clear();
  mQueuedSoundOffs = 0;
}

void MIDIReceiver::flush(int frames) {
  mMidiQueue.Flush(frames);
  // The next block counts its frames from 0 again.
  mOffset = 0;
}
