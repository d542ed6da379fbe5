#pragma once

#include "effects/SignalBound.h"

// One stage of the effect chain with the life of the unit behind it. The
// sound core holds every stage behind this one interface, so that preparing,
// emptying, settling and asking for held sound are each one loop over the
// chain, and no stage can be left out of one of them.
//
// setBlockSize runs where the host resets the instrument, while it does not
// render, and may allocate. Everything else runs on the render thread.
class EffectStage {
 public:
  virtual ~EffectStage() = default;

  // Room for blocks of up to frames frames.
  virtual void setBlockSize(int frames) = 0;
  // Glides and fades keep their times at the new rate.
  virtual void setSampleRate(double sampleRate) = 0;
  // Lets go of everything it holds: silence out until sound comes in.
  virtual void empty() = 0;
  // Starts again as made: lets go of everything it holds, and what runs
  // free of the signal (a carrier, a hold's count) starts from its
  // beginning, as a host's life events ask.
  virtual void restart() = 0;
  // Lets go of what it holds that its present settings keep from its
  // output; what it lets out stays. fed: whether sound arrives at it now.
  virtual void emptyWhatItKeepsOut(bool fed) = 0;
  // Every glide ends on its target now.
  virtual void settle() = 0;
  // Whether anything it holds would reach its output from silence in, as
  // it is set now.
  virtual bool holdsSound() const = 0;
  // Bounds, as it is set now and through the glides and fades that still
  // run, by which the chain finds what can reach the output: on what it
  // could give out from now on, fed a signal within fed, what it still
  // holds and what it makes of that, nothing where it holds nothing it lets
  // out and is fed nothing; and the size of a sample below which whatever
  // it is fed gives exact zeros, 0 where it cuts nothing. Each stage states
  // its own: where no finite bound is known it says unbounded.
  virtual Quillvane::SignalBound givesOut(const Quillvane::SignalBound& fed) const = 0;
  virtual double cutLevel() const = 0;
  virtual void run(double** channels, int frames) = 0;
};
