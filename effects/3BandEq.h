#pragma once

#include <memory>

#include "dsp/Filter.h"
#include "effects/FilterSettings.h"
#include "engine/AudioProcessingUnit.h"
#include "engine/OnePoleSmoother.h"

namespace Quillvane {

// Three-band tone control: Butterworth shelves for bass (400 Hz) and high
// (4400 Hz); the mid knob adds a band-passed copy of the input above its
// centre position and fades towards a band-stopped copy below it. Amounts run
// 0..1 with 0.5 neutral; shelf gains follow -24 + 48x dB.
class Equalizer : public AudioProcessingUnit {
 public:
  Equalizer();
  ~Equalizer() override;

  void setSampleRate(double sampleRate) override;
  // Grows the scratch buffers; they never shrink.
  void setBlockSize(int n);
  void reset();
  // A reset, and the designs count their samples from the first again:
  // as made.
  void restart();
  // The designs' glides end on their targets at once.
  void settle() override;
  // Leaves a block longer than the block size untouched.
  void process(double** channels, int n);
  // Whether anything it holds would still reach its output from silence
  // in, as it is set now: a history of a design it runs.
  bool holdsSound() const;
  // Lets go of the histories of the designs it does not run, of all once
  // the bypass has faded out.
  void emptyWhatItKeepsOut();
  // Bounds on what it could give out from now on, fed a signal within fed,
  // as it is set now and along the band's share glide: the shelves in
  // series and the band beside them, each by its weight in the mix, and
  // the dry signal while the bypass fades.
  SignalBound givesOut(const SignalBound& fed) const;

  void setBassAmount(double x);
  void setMidAmount(double x);
  void setHighAmount(double x);
  // Runs the mid as a band shelf in series with the two shelves instead.
  void setBandShelfMode(bool on);

  double getBassGainDb() const;
  // The mid's gain at the band's centre as the unit plays it; minus
  // infinity where the band-stop alone notches it out.
  double getMidGainDb() const;
  double getHighGainDb() const;

 private:
  static double gainDb(const Dsp::Filter& shelf, double amount);
  // Share of the band-passed or band-stopped input at a mid amount; 0 at
  // the centre position.
  static double bandMix(double mid) { return (2.0 * mid - 1.0) * (2.0 * mid - 1.0); }
  // The share the mid's band-passed or band-stopped copy glides to.
  double bandShareTarget() const;
  // Below the centre the band-stopped copy takes the shelved signal's place
  // by its share, rather than adding to it.
  bool bandReplacesShelved() const { return !mBandShelfMode && mMidAmount < 0.5; }
  // A mid design that changes starts from an emptied history. Holding
  // nothing, the unit gives the band no onset to ring against: a new share
  // is heard at once, decided on the frame of the change.
  void startBandShare(const Dsp::Filter* designBefore);
  // The mid's design as it is set: the band shelf in its mode, else the
  // band-pass above the centre and the band-stop below it; none at it.
  Dsp::Filter* midDesign() const;
  // Whether it runs the design, whose history then reaches the output.
  bool runs(const Dsp::Filter& design) const;
  void applyAll();
  // Writes the rate, the orders and the frequencies into every design's
  // working copy and applies them all.
  void placeDesigns();

  double mLowShelfFrequency = 400.0;
  std::unique_ptr<Dsp::Filter> mLowShelf;
  Dsp::Params mLowShelfParams;
  double mMidFrequency = 2400.0;
  double mMidBandwidth = 4000.0;
  std::unique_ptr<Dsp::Filter> mBandShelf;
  Dsp::Params mBandShelfParams;
  std::unique_ptr<Dsp::Filter> mBandPass;
  std::unique_ptr<Dsp::Filter> mBandStop;
  Dsp::Params mBandPassParams;
  Dsp::Params mBandStopParams;
  double mHighShelfFrequency = 4400.0;
  std::unique_ptr<Dsp::Filter> mHighShelf;
  Dsp::Params mHighShelfParams;
  bool mBandShelfMode = false;
  int mBlockSize = 128;
  double mBassAmount = 0.0;
  double mMidAmount = 0.0;
  double mHighAmount = 0.0;
  StereoScratch mShelved;
  StereoScratch mBand;
  // The band-passed or band-stopped copy's share of the mix. A design that
  // starts from an emptied history while the unit holds sound comes in from
  // 0: at once, its onset on a signal that carries DC would ring out over
  // the whole mix.
  OnePoleSmoother mBandShare;
};

}  // namespace Quillvane
