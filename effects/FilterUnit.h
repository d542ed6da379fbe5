#pragma once

#include <memory>

#include "dsp/Filter.h"
#include "effects/DcFollow.h"
#include "effects/FilterSettings.h"
#include "effects/FilterUti.h"
#include "effects/SignalBound.h"
#include "engine/AudioProcessingUnit.h"
#include "engine/OnePoleSmoother.h"
#include "engine/SettingFade.h"

namespace Quillvane {

// The multimode filter at the head of the effect chain: a clipped input
// drive, then one RBJ design and one Chebyshev I design side by side, picked
// per block by the two mode selectors and crossfaded by a smoothed mix.
// Cutoff, resonance and transition changes reach all eight designs, so a mode
// switch needs no redesign; a design picked anew starts from silence and
// fades in as the one left fades out, since the designs let through
// different DC. A switch back while that fade runs turns it round where it
// stands; a switch to a third design waits for it to end, to the sample.
// Where the two designs' outputs cancel, the fade keeps the level: a gain
// between 1 and kMostFadeGain takes the mix to the power it would have had
// had they added as much as they cancel, never more than the square of the
// level between theirs; where they do not cancel it stays at 1. That gain is
// read over a millisecond, so that it follows a low note's cancelling within
// its period, and no sample of a channel is raised past what the designs
// give at that sample: the one left as it plays on, or both crossfaded at
// equal power. Its bypass fades as long, and turns round too.
class FilterUnit : public AudioProcessingUnit {
 public:
  FilterUnit();
  ~FilterUnit() override;

  // The designs take the cutoff that sounds at this rate as the setting does
  // at 44.1 kHz, and the glides and smoothers keep their times.
  void setSampleRate(double sampleRate) override;
  // Grows the scratch buffers; they never shrink.
  void setBlockSize(int n);
  void reset();
  // A reset, and the designs count their samples from the first again:
  // as made.
  void restart();
  // Every glide, the designs' and the smoothers', the mode fades and the
  // bypass fade end on their targets at once: for settings chosen while
  // nothing sounds.
  void settle() override;
  // Leaves a block longer than the block size untouched.
  void process(double** channels, int n);
  // Whether anything it holds would still reach its output from silence
  // in, as it is set now: a history of a design it runs and mixes in.
  bool holdsSound() const;
  // Bounds on what it could give out from now on, fed a signal within fed,
  // as it is set now: the designs' free responses and what they make of
  // the driven input, each it lets out weighed by at most 1 (a fading bank
  // gives no sample past the larger of its two designs'), and the dry
  // signal while the bypass fades.
  SignalBound givesOut(const SignalBound& fed) const;
  // Lets go of the histories that its settings keep from its output: of
  // the designs it does not run, of all once the bypass has faded out, and
  // unless it is fed, of one the mix shuts out. Fed, such a design runs on
  // the sound that comes in, as a move of the mix would bring it back in:
  // emptied, it would start on that sound from silence.
  void emptyWhatItKeepsOut(bool fed = false);

  void setCutoff(double x);
  void setRezo(double x);
  void setFilterMode1(double x) { mMode1 = x; }
  void setFilterMode2(double x) { mMode2 = x; }
  void setFilterMix(double x) { mMix = x; }
  void setInputDrive(double x) { mDrive = x; }
  void setFilterTransition(double x);
  // The transition a selector's value picks.
  static int transitionOf(double x) { return clampedSelectorIndex(x, 2); }

  // The most the level-keeping gain of a mode fade takes a bank's output up.
  static constexpr double kMostFadeGain = 16.0;

  double getCutoff() const { return mCutoff; }
  // The cutoff the setting gives, in Hz at 44.1 kHz; the designs at another
  // rate hold the frequency that sounds like it there.
  double getCutoffHz() const { return mCutoffHz; }
  double getRezo() const { return mRezo; }
  double getFilterTransition() const { return mTransition * 0.5; }
  const char* getFilterTransitionText() const;
  // Every design holds the same cutoff.
  Dsp::Filter* getActiveDSPFilter() { return design(kHP12); }
  Dsp::Filter* getSelectedDSPFilter1(double x);
  Dsp::Filter* getSelectedDSPFilter2(double x);

 private:
  enum Design { kRbjHP, kRbjLP, kRbjBP1, kRbjBS, kHP12, kLP12, kHP24, kLP24, kNumDesigns };

  Dsp::Filter* design(Design d) { return mDesigns[d].get(); }
  // The design each mode selector picks.
  static Design selection1(double x);
  static Design selection2(double x);
  // One side of the unit: the design its selector picked, and the one it
  // left while that fades out.
  struct Bank {
    explicit Bank(Design design, int blockSize) : output(blockSize), leaving(blockSize), fade(kDcFollowSeconds, design) {}
    StereoScratch output;
    StereoScratch leaving;
    SettingFade<Design> fade;
    // Whether the design playing is the one the fade started from silence;
    // the other plays on as it did before the fade.
    bool playingIsNew = true;
    // Followers of the power of the two designs' outputs and of their
    // product, while the fade runs.
    double powerPlaying = 0.0;
    double powerLeft = 0.0;
    double crossPower = 0.0;
  };
  // The bank's output for the driven input, from the design picked now.
  void runBank(Bank& bank, Design picked, double* const* input, int n);
  // Samples from..from + n of the block, through the designs as they stand.
  void runStretch(Bank& bank, double* const* input, int from, int n);
  // The design picked starts from silence.
  void startFromSilence(Design picked);
  // The bank plays the design picked at once: one it plays or fades out
  // goes on from where it stands, any other starts from silence.
  void settleBank(Bank& bank, Design picked);
  // Whether the bank plays the design or fades it out.
  static bool plays(const Bank& bank, Design d);
  // Whether the design runs, in either bank.
  bool runs(Design d) const;
  // Whether the design's history reaches the output as the unit is set now.
  bool letsOut(Design d) const;
  void applyCutoff();
  // Of the selected transition, at 44.1 kHz.
  int referenceTransitionSamples() const;

  int mBlockSize = 128;
  double mDrive = 0.0;
  double mCutoff = 1.0;
  double mCutoffHz = 0.0;
  double mRezo = 0.0;
  double mMode1 = 0.0;
  double mMode2 = 0.0;
  double mMix = 1.0;
  // Of the level followers of the mode fades.
  double mFollowPole = 0.0;
  OnePoleSmoother mMixSmoother;
  OnePoleSmoother mDriveSmoother;
  Bank mBank1;
  Bank mBank2;
  // The input before the drive, while the bypass fades.
  StereoScratch mDry{mBlockSize};
  std::unique_ptr<Dsp::Filter> mDesigns[kNumDesigns];
  int mTransition = 1;
};

}  // namespace Quillvane
