/*
 * Applies voice settings and queries to the group's voices through forEachNote or anyVoice, which
 * pass only the voices contains() admits, so a group bound to a master reaches whichever voices
 * play for it at the moment of the call.
 */
#include "engine/VoiceGroup.h"

using Quillvane::Note;

void VoiceGroup::takeChanges() {
  forEachNote([](int, Note& n) {
    // The choice is made per voice when this is called, so a voice that falls silent afterwards
    // still waits for its next note.
    if (n.holdsSound()) {
      n.settleAtNextNote();
    } else {
      n.settleAtNextRun();
    }
  });
}

bool VoiceGroup::holdsSound() const {
  return anyVoice([](const Note& voice) { return voice.holdsSound(); });
}

bool VoiceGroup::isAnyPlaying() const {
  return anyVoice([](const Note& voice) { return voice.isPlaying(); });
}

void VoiceGroup::letGo() {
  forEachNote([](int, Note& n) {
    // A free voice keeps what it runs on from note to note.
    if (n.isPlaying()) n.stop();
    // For a master group no voice matches mMaster after this, so later calls on the group reach
    // none of them until a voice is handed to that master again.
    n.setMasterSynth(nullptr);
  });
}

void VoiceGroup::setModFrequency1(double f) {
  forEachNote([f](int, Note& n) { n.setModFrequency1(f); });
}
void VoiceGroup::setModFrequency2(double f) {
  forEachNote([f](int, Note& n) { n.setModFrequency2(f); });
}
void VoiceGroup::setModFrequency3(double f) {
  forEachNote([f](int, Note& n) { n.setModFrequency3(f); });
}

// Each envelope setter reaches every voice of the group, playing or free, so free voices hold the
// value too.
void VoiceGroup::setAttack(double v) {
  forEachNote([v](int, Note& n) { n.getVolumeEnvelope().setAttack(v); });
}
void VoiceGroup::setDecay(double v) {
  forEachNote([v](int, Note& n) { n.getVolumeEnvelope().setDecay(v); });
}
void VoiceGroup::setSustain(double v) {
  forEachNote([v](int, Note& n) { n.getVolumeEnvelope().setSustain(v); });
}
void VoiceGroup::setRelease(double v) {
  forEachNote([v](int, Note& n) { n.getVolumeEnvelope().setRelease(v); });
}
void VoiceGroup::setDuration(double v) {
  forEachNote([v](int, Note& n) { n.getVolumeEnvelope().setDuration(v); });
}

void VoiceGroup::setFilterAttack(double v) {
  forEachNote([v](int, Note& n) { n.getFilterEnvelope().setAttack(v); });
}
void VoiceGroup::setFilterDecay(double v) {
  forEachNote([v](int, Note& n) { n.getFilterEnvelope().setDecay(v); });
}
void VoiceGroup::setFilterSustain(double v) {
  forEachNote([v](int, Note& n) { n.getFilterEnvelope().setSustain(v); });
}
void VoiceGroup::setFilterRelease(double v) {
  forEachNote([v](int, Note& n) { n.getFilterEnvelope().setRelease(v); });
}
void VoiceGroup::setFilterDuration(double v) {
  forEachNote([v](int, Note& n) { n.getFilterEnvelope().setDuration(v); });
}

void VoiceGroup::setUnisonVoices(double x) {
  forEachNote([x](int, Note& n) { n.setUnisonVoices(x); });
}
void VoiceGroup::setUnisonDetune(double d) {
  forEachNote([d](int, Note& n) { n.setUnisonDetune(d); });
}
// index picks, in each voice, which FM amount changes, and the group adds nothing to it.
void VoiceGroup::setFmAmount(int index, double amount) {
  forEachNote([index, amount](int, Note& n) { n.setFmAmount(index, amount); });
}
void VoiceGroup::updateCarrierFreq() {
  forEachNote([](int, Note& n) { n.updateCarrierFreq(); });
}
