#pragma once

#include <string>

namespace Quillvane {

class QVSynthProgram;
class WaveformProvider;
class PitchEnvelope;
struct Tuning;
class Note;

// What the voices need of the sound they play for: its live program
// record, waveform provider, pitch envelope and tuning, its settings for a
// voice it takes, and a note display to tell about every note that starts.
// The voices keep the pointers they get here, so the four objects must live
// as long as the voices play for it.
class MasterSynth {
 public:
  virtual ~MasterSynth() = default;

  virtual QVSynthProgram* getSynthProgram() = 0;
  virtual WaveformProvider* getWaveformProvider() = 0;
  virtual PitchEnvelope* getPitchEnvelope() = 0;
  virtual const Tuning* getTuning() = 0;

  // A voice that last played for another master, or none, starts a note
  // for this one: it takes this master's settings first, as a silent voice
  // takes settings chosen meanwhile.
  virtual void takeVoice(Note& voice) = 0;

  // Called on the render thread for each note that found a free voice, with
  // the note frequency before the global transpose and the note name.
  virtual void onNoteOn(double frequency, std::string name) = 0;
};

}  // namespace Quillvane
