#pragma once

#include <cmath>

#include "effects/SignalBound.h"
#include "engine/AudioProcessingUnit.h"
#include "engine/OnePoleSmoother.h"

namespace Quillvane {

struct QVSample {
  double left;
  double right;
};

// Six first-order all-pass sections per channel, their break frequency swept
// by a sine LFO, fed back into their input and added to the dry signal. The
// sweep moves only on frames that sound through it.
class Phaser : public AudioProcessingUnit {
 public:
  static constexpr double kMaxPhaserRate = 10.0;
  static constexpr double kDefPhaserRate = 2.0;
  static constexpr double kDefPhaserFeedback = 0.5;
  static constexpr int kNumStages = 6;

  Phaser();

  // The sweep range and the LFO keep their frequencies in Hz across a change,
  // and the depth's glide its time.
  void setSampleRate(double rate) override;
  void setRate(double x);
  void setFeedback(double x) { mFeedback = kFeedbackScale * x; }
  void setDepth(double x) { mDepth = x; }
  void setRange(double minHz, double maxHz);
  // The depth's glide and the bypass fade end on their targets at once.
  void settle() override;

  double getPhaseIncrement() const { return mPhaseIncrement; }
  double getSweepMinimum() const { return mSweepMin; }
  double getSweepMaximum() const { return mSweepMax; }

  // Empties the all-pass chains, so that nothing rings on; the sweep goes on.
  void reset();
  // Lets go of what its chains hold, and sweeps again from the start.
  void restart();
  // Whether anything it holds would still reach its output from silence
  // in, as it is set now: the chains' ringing, while it has depth.
  bool holdsSound() const;
  // Bounds on what it could give out from now on, fed a signal within fed,
  // as it is set now and along the depth's glide and the bypass fade: the
  // dry signal, and the chains' output by the depth, which the loop never
  // lets outgrow what they hold and what comes in as a whole while the
  // sweep moves slower than the feedback loses. Unbounded where it does not.
  SignalBound givesOut(const SignalBound& fed) const;
  // Empties the chains while they stand frozen and kept from the output:
  // at no depth, or once the bypass has faded out.
  void emptyWhatItKeepsOut();
  QVSample process(QVSample in);
  void process(double** channels, int n);
  void process(float** channels, int n);

 private:
  static constexpr double kFeedbackScale = 0.999;

  struct AllPassChain {
    double state[kNumStages] = {};
    double lastOutput = 0.0;
    double run(double in, double feedback, double coefficient);
    bool isClear() const;
    // The chain's energy, its states' and its last output's, each weighed
    // as the next sample weighs it: that output by weight, 1 - a^2 of the
    // coefficient a it runs with.
    double energy(double weight) const;
  };

  template <typename Sample>
  void processBlock(Sample** channels, int n);
  // The block leaves the signal alone and the chains stand still.
  bool keepsChainsOut() const;
  void updateSweep();
  // The break frequency, a fraction of the Nyquist frequency, at an LFO phase.
  double sweepAt(double phase) const { return mSweepMin + (mSweepMax - mSweepMin) * (std::sin(phase) + 1.0) / 2.0; }
  // The least share of 1 - a^2, a the all-pass coefficient, that the sweep
  // keeps from one sample to the next; 0 where the sweep leaves 0..Nyquist.
  double sweepKeeps() const;

  AllPassChain mLeft;
  AllPassChain mRight;
  double mMinHz = 440.0;
  double mMaxHz = 1600.0;
  double mSweepMin = 0.0;
  double mSweepMax = 0.0;
  double mFeedback = kDefPhaserFeedback;
  double mPhase = 0.0;
  double mRate = kDefPhaserRate / kMaxPhaserRate;
  double mPhaseIncrement = 0.0;
  double mDepth = 0.0;
  OnePoleSmoother mSmoothedDepth;
};

}  // namespace Quillvane
