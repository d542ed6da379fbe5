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
// arrives while all of them play is dropped. Everything here but the
// set-up (master, block size) runs on the render thread: the setters render
// owed frames, so the instrument hands changes from other threads over to it.
class VoiceManager {
 public:
  static constexpr int kNumVoices = 64;

  VoiceManager() = default;
  VoiceManager(const VoiceManager&) = delete;
  VoiceManager& operator=(const VoiceManager&) = delete;

  void setMasterSynth(Quillvane::MasterSynth* master);
  void setSampleRate(double rate);
  void setBlockSize(int n);

  Quillvane::Note* findFreeNote();
  // Whether the next note would take a voice whose note ended in the block
  // being rendered, which then has frames of it left to process.
  bool nextNoteTakesAnEndedVoice();
  void onNoteOn(int note, int velocity, int frameOffset);
  void onNoteOff(int note, int velocity);
  // Ends every voice at once, without its release: the voices have no
  // shorter fade.
  void endAllVoices();
  // The noise the voices draw starts again from the provider's first draw,
  // as on a fresh instrument.
  void restartNoise();

  // Settings have changed: each voice that holds no sound takes them where
  // it next runs, one that sounds glides to them and takes them at its next
  // note.
  void takeChanges();
  // Whether any voice may still give anything but silence.
  bool holdsSound() const;
  bool isAnyPlaying() const;

  // ---- A sound taken over, for a whole set of settings that comes while
  // it sounds: the voices draw on the noise where `from`'s stand, and each
  // voice of `from` that holds sound goes on here. Both managers must have
  // the same block size.
  void takeOver(const VoiceManager& from);
  // The voices draw on the noise where `other`'s stand.
  void drawNoiseAs(const VoiceManager& other) { mNoise = other.mNoise; }
  // Once the settings are in: each voice taken over is struck again with
  // them and replays its note unheard, block by block, until it stands
  // where the note does (Note::beginReplay).
  void replayTakenOver();
  // Frames to play on before every voice taken over has caught up with
  // its note; once they have, endReplays() lets them play on.
  int64_t framesToCatchUp() const;
  void endReplays();

  // Per frame: every playing voice renders its raw samples. Always 0.0.
  // The frames are owed and rendered voice by voice in runs at the next
  // note event, voice setting or block: the same samples as one by one, as
  // long as the record and the tuning statics do not change on the render
  // thread between two frames of a block (the block loop never does that).
  double nextSample();
  // Per block: every voice that sounded in it adds its finished frames into
  // the arrays; each voice that replays renders on, unheard.
  void process(double** outputs, double* bassOutput, int frames);

  int getUnisonVoices() const { return static_cast<int>(mNotes[0].getUnisonVoices()); }
  const Quillvane::Note& getNote(int index) const { return mNotes[index]; }

  void setModFrequency1(double f);
  void setModFrequency2(double f);
  void setModFrequency3(double f);
  void setAttack(double v);
  void setDecay(double v);
  void setSustain(double v);
  void setRelease(double v);
  void setDuration(double v);
  void setFilterAttack(double v);
  void setFilterDecay(double v);
  void setFilterSustain(double v);
  void setFilterRelease(double v);
  void setFilterDuration(double v);
  void setUnisonVoices(double x);
  void setUnisonDetune(double d);
  void setFmAmount(int index, double amount);
  void updateCarrierFreq();

  // Every setting passes here, so the frames owed so far are rendered with
  // the settings they were due under; also for a setting that reaches each
  // voice in its own way.
  template <class F>
  void forEachNote(F f) {
    renderPendingFrames();
    for (Quillvane::Note& note : mNotes) f(note);
  }

 private:
  Quillvane::WaveformProvider* provider() const;
  void renderPendingFrames();
  void synthesizePendingFrames();
  // A voice is free from the frame after its note ended, but that note's
  // frames of this block are finished here before the voice starts again.
  void finishEndedNote(Quillvane::Note& voice);

  Quillvane::Note mNotes[kNumVoices];
  // Which voices were taken over and wait for replayTakenOver().
  bool mTakenOver[kNumVoices] = {};
  Quillvane::MasterSynth* mMaster = nullptr;
  // The voices' noise, in frame order: two managers that play at once each
  // draw their own, whatever the blocks.
  Quillvane::SeededRandom mNoise;
  int mPendingFrames = 0;
  // Left, right and bass of the notes finished that way, added to the
  // block's at its end.
  std::unique_ptr<double[]> mEndedNotes[3];
  // Where a replay renders what is not heard: left, right and bass.
  std::unique_ptr<double[]> mReplayStorage;
  double* mReplayScratch[3] = {};
  int mEndedNotesLength = 0;
  bool mEndedNotesHeld = false;
};
