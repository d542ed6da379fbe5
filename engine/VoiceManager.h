#pragma once

#include <cstdint>
#include <memory>

#include "engine/Note.h"
#include "engine/SeededRandom.h"

namespace Quillvane {
class MasterSynth;
class WaveformProvider;
}

// The instrument's polyphony: 64 voices that are never stolen. A note that
// arrives while all of them play is dropped. Each voice plays for one
// master, whose record, tuning and pitch envelope it reads: the master new
// notes are struck for takes each voice it starts a note on, and the voices
// it leaves play on for theirs. Everything here but the set-up (master,
// block size) runs on the render thread: settings render owed frames, so
// the instrument hands changes from other threads over to it.
class VoiceManager {
 public:
  static constexpr int kNumVoices = 64;

  VoiceManager() = default;
  VoiceManager(const VoiceManager&) = delete;
  VoiceManager& operator=(const VoiceManager&) = delete;

  // Every voice plays for master, and so does every note struck from here;
  // each that played for another is handed to it.
  void setMasterSynth(Quillvane::MasterSynth* master);
  // Notes struck from here on play for master; the voices sounding play on
  // for their own.
  void strikeNotesFor(Quillvane::MasterSynth* master) { mMaster = master; }
  void setSampleRate(double rate);
  void setBlockSize(int n);

  Quillvane::Note* findFreeNote();
  // Whether the next note would take a voice whose note ended in the block
  // being rendered, which then has frames of it left to process.
  bool nextNoteTakesAnEndedVoice();
  // A voice that last played for another master is handed to this one
  // (MasterSynth::takeVoice) before its note starts.
  void onNoteOn(int note, int velocity, int frameOffset);
  // Releases the key's voices, whichever master each plays for.
  void onNoteOff(int note, int velocity);
  // Ends every voice at once, without its release: the voices have no
  // shorter fade.
  void endAllVoices();
  // The noise the voices draw starts again from the provider's first draw,
  // as on a fresh instrument.
  void restartNoise();
  bool isAnyPlaying() const;

  // Per frame: every playing voice renders its raw samples. Always 0.0.
  // The frames are owed and rendered voice by voice in runs at the next
  // note event, voice setting or block: the same samples as one by one, as
  // long as the records and the tunings do not change on the render thread
  // between two frames of a block (the block loop never does that).
  double nextSample();
  // Per block: every voice that plays for master and sounded in it adds its
  // finished frames into the arrays.
  void process(const Quillvane::MasterSynth* master, double** outputs, double* bassOutput, int frames);

  int getUnisonVoices() const { return static_cast<int>(mNotes[0].getUnisonVoices()); }
  const Quillvane::Note& getNote(int index) const { return mNotes[index]; }
  int indexOf(const Quillvane::Note& voice) const { return static_cast<int>(&voice - mNotes); }

  // Every voice with its index. Every setting passes here, so the frames
  // owed so far are rendered with the settings they were due under.
  template <class F>
  void forEachNote(F f) {
    renderPendingFrames();
    for (int i = 0; i < kNumVoices; ++i) f(i, mNotes[i]);
  }

 private:
  Quillvane::WaveformProvider* provider() const;
  // The voice plays for master from here on, with its settings
  // (MasterSynth::takeVoice) where it played for another.
  static void handTo(Quillvane::Note& voice, Quillvane::MasterSynth* master);
  void renderPendingFrames();
  void synthesizePendingFrames();
  // A voice is free from the frame after its note ended, but that note's
  // frames of this block are finished here before the voice starts again.
  void finishEndedNote(Quillvane::Note& voice);

  Quillvane::Note mNotes[kNumVoices];
  Quillvane::MasterSynth* mMaster = nullptr;
  // The voices' noise, in frame order, whatever the blocks.
  Quillvane::SeededRandom mNoise;
  int mPendingFrames = 0;
  // Left, right and bass of the notes finished that way, added to their
  // master's block at its end. They are one master's: the sound core ends
  // a block before a note that would take a voice ended in it, so only a
  // caller that drives the voices alone finishes any, and it has one.
  std::unique_ptr<double[]> mEndedNotes[3];
  const Quillvane::MasterSynth* mEndedNotesMaster = nullptr;
  int mEndedNotesLength = 0;
  bool mEndedNotesHeld = false;
};
