/*
 * Runs a fixed pool of voices: nextSample only counts owed frames, and each event or process call
 * renders them first, drawing noise from the provider. A free voice still holding output has it
 * rendered into held buffers before a new note takes it, and the next process for its master adds
 * them in.
 */
#include "engine/VoiceManager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/MasterSynth.h"
#include "engine/WaveformProvider.h"

using Quillvane::Note;

void VoiceManager::setMasterSynth(Quillvane::MasterSynth* master) {
  mMaster = master;
  forEachNote([this](int, Note& n) { handTo(n, mMaster); });
  // The noise stream restarts with each new master, from the provider's first draw.
  restartNoise();
}

void VoiceManager::handTo(Note& voice, Quillvane::MasterSynth* master) {
  if (voice.getMasterSynth() == master) return;
  voice.setMasterSynth(master);
  // Only a real change reaches takeVoice, so handing a voice to the master it already has does
  // nothing.
  if (master) master->takeVoice(voice);
}

void VoiceManager::setSampleRate(double rate) {
  forEachNote([rate](int, Note& n) { n.setSampleRate(rate); });
}

void VoiceManager::setBlockSize(int size) {
  forEachNote([size](int, Note& n) { n.setBlockSize(size); });
  // Buffers only grow, and new ones start zeroed, so any output held in the old ones is dropped.
  if (size <= mEndedNotesLength) return;
  mEndedNotesLength = size;
  for (auto& buffer : mEndedNotes) buffer.reset(new double[static_cast<std::size_t>(size)]());
  mEndedNotesHeld = false;
}

Note* VoiceManager::findFreeNote() {
  for (Note& note : mNotes) {
    if (!note.isPlaying()) return &note;
  }
  return nullptr;
}

bool VoiceManager::nextNoteTakesAnEndedVoice() {
  // Owed frames are rendered first, so the free voice and its frame state are those after them.
  renderPendingFrames();
  const Note* voice = findFreeNote();
  return voice && voice->hasFramesToProcess();
}

void VoiceManager::onNoteOn(int note, int velocity, int frameOffset) {
  renderPendingFrames();
  Note* voice = findFreeNote();
  // With every voice playing, the note is dropped.
  if (!voice) return;
  // This comes before handTo, which changes the voice's master, so the held output is marked with
  // the master it played for.
  if (voice->hasFramesToProcess()) finishEndedNote(*voice);
  handTo(*voice, mMaster);
  voice->setNote(note);
  voice->keyOn(velocity);
  voice->setOffset(frameOffset);
  if (mMaster) {
    std::string name;
    Note::getNoteString(note, name);
    mMaster->onNoteOn(voice->getNoteFrequency(), name);
  }
}

void VoiceManager::onNoteOff(int note, int) {
  renderPendingFrames();
  for (Note& voice : mNotes) {
    if (voice.isPlaying() && voice.getNote() == note) voice.keyOff();
  }
}

void VoiceManager::endAllVoices() {
  renderPendingFrames();
  for (Note& voice : mNotes) voice.stop();
}

bool VoiceManager::isAnyPlaying() const {
  return std::any_of(std::begin(mNotes), std::end(mNotes), [](const Note& n) { return n.isPlaying(); });
}

Quillvane::WaveformProvider* VoiceManager::provider() const {
  return mMaster ? mMaster->getWaveformProvider() : nullptr;
}

void VoiceManager::restartNoise() {
  if (provider()) mNoise = provider()->firstNoiseDraw();
}

double VoiceManager::nextSample() {
  ++mPendingFrames;
  return 0.0;
}

void VoiceManager::renderPendingFrames() {
  if (mPendingFrames == 0) return;
  // Without a provider no voice sounds.
  if (provider()) provider()->drawNoiseFrom(mNoise, [this] { synthesizePendingFrames(); });
  mPendingFrames = 0;
}

void VoiceManager::synthesizePendingFrames() {
  bool noise = false;
  for (const Note& voice : mNotes) {
    if (voice.isPlaying() && voice.drawsNoise()) noise = true;
  }
  // With noise, voices render frame by frame, in pool order within each frame; otherwise each
  // voice renders all owed frames in one call.
  if (noise) {
    // The noise is drawn in frame order.
    for (int i = 0; i < mPendingFrames; ++i) {
      for (Note& voice : mNotes) {
        if (voice.isPlaying()) voice.synthesize();
      }
    }
  } else {
    for (Note& voice : mNotes) {
      if (voice.isPlaying()) voice.synthesize(mPendingFrames);
    }
  }
}

void VoiceManager::finishEndedNote(Note& voice) {
  double* outputs[2] = {mEndedNotes[0].get(), mEndedNotes[1].get()};
  voice.process(outputs, mEndedNotes[2].get(), mEndedNotesLength);
  mEndedNotesMaster = voice.getMasterSynth();
  mEndedNotesHeld = true;
}

void VoiceManager::process(const Quillvane::MasterSynth* master, double** outputs, double* bassOutput, int frames) {
  renderPendingFrames();
  for (Note& voice : mNotes) {
    if (voice.getMasterSynth() == master) voice.process(outputs, bassOutput, frames);
  }
  // Held output joins only the process call for the master it was recorded with, and its buffers
  // are cleared at full length, so each is added once.
  if (!mEndedNotesHeld || mEndedNotesMaster != master) return;
  double* targets[3] = {outputs[0], outputs[1], bassOutput};
  const int n = std::min(frames, mEndedNotesLength);
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < n; ++i) targets[c][i] += mEndedNotes[c][i];
    std::fill_n(mEndedNotes[c].get(), mEndedNotesLength, 0.0);
  }
  mEndedNotesHeld = false;
}
