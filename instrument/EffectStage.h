#pragma once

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
  // Lets go of what it holds that its present settings keep from its
  // output; what it lets out stays.
  virtual void emptyWhatItKeepsOut() = 0;
  // Every glide ends on its target now.
  virtual void settle() = 0;
  // Whether anything it holds would reach its output from silence in, as
  // it is set now.
  virtual bool holdsSound() const = 0;
  // Whether it keeps from its output whatever it is fed now: only a stage
  // that cuts by level can, by what it let through.
  virtual bool keepsOutWhatItIsFed() const = 0;
  virtual void run(double** channels, int frames) = 0;
};
