#pragma once

namespace Quillvane {

// How an instrument's voices are tuned. Each instrument has its own: its
// parameters set it and its voices read it, both on its render thread.
struct Tuning {
  static constexpr int kNumOscillators = 3;

  // Factor of every note's carrier.
  double globalTranspose = 1.0;
  // Factors of each oscillator's frequency over the carrier: its octave
  // setting and its fine tune.
  double pitchFactors[kNumOscillators] = {1.0, 1.0, 1.0};
  double fineTunes[kNumOscillators] = {1.0, 1.0, 1.0};
  // Seconds from a note's start over which its unison detune and its FM
  // come in; 0 brings them in at once. No parameter sets them.
  double unisonFadeIn = 0.0;
  double fmFadeIn = 0.0;
};

}  // namespace Quillvane
