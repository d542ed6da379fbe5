#pragma once

#include "engine/Note.h"
#include "engine/VoiceManager.h"

namespace Quillvane {
class MasterSynth;
}

// The voices of the pool that play for one master, or one voice alone:
// what a sound's voice settings reach. Render thread only, as the pool.
class VoiceGroup {
 public:
  // The voices that play for master, whichever they are at each call.
  VoiceGroup(VoiceManager& pool, const Quillvane::MasterSynth* master) : mPool(pool), mMaster(master) {}
  // The one voice, whoever it plays for.
  VoiceGroup(VoiceManager& pool, const Quillvane::Note& voice) : mPool(pool), mVoice(pool.indexOf(voice)) {}
  VoiceGroup(const VoiceGroup&) = delete;
  VoiceGroup& operator=(const VoiceGroup&) = delete;

  // Each voice of the group with its index in the pool, the frames owed
  // so far rendered first.
  template <class F>
  void forEachNote(F f) {
    mPool.forEachNote([&](int index, Quillvane::Note& voice) {
      if (contains(index, voice)) f(index, voice);
    });
  }

  // Settings have changed: each voice that holds no sound takes them where
  // it next runs, one that sounds glides to them and takes them at its next
  // note.
  void takeChanges();
  // Whether any voice may still give anything but silence.
  bool holdsSound() const;
  bool isAnyPlaying() const;
  // Every voice still playing ends at once, and every voice plays for no
  // master from here on.
  void letGo();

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

 private:
  template <class Test>
  bool anyVoice(Test test) const {
    for (int i = 0; i < VoiceManager::kNumVoices; ++i) {
      const Quillvane::Note& voice = mPool.getNote(i);
      if (contains(i, voice) && test(voice)) return true;
    }
    return false;
  }
  bool contains(int index, const Quillvane::Note& voice) const {
    return mVoice >= 0 ? index == mVoice : voice.getMasterSynth() == mMaster;
  }

  VoiceManager& mPool;
  const Quillvane::MasterSynth* mMaster = nullptr;
  // The one voice's index, or -1 for the master's voices.
  int mVoice = -1;
};
