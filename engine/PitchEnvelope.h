#pragma once

#include "engine/VectorMath.h"

namespace Quillvane {

// The pitch sweep of every note: a linear rise to a peak factor, a
// power-curve fall back to 1 and an optional linear bend downwards. It
// keeps no per-note state; each query carries the time since note start.
// Its shape comes from four knobs, which a voice can also hold apart from
// the shape set here while a change moves it (see Note).
class PitchEnvelope {
 public:
  static constexpr double kMaxPitchAmount = 20.0;
  static constexpr double kMaxPitchDuration = 2.0;
  static constexpr double kMinPitchPower = 0.002;
  static constexpr double kDefaultPitchDuration = 0.1;

  // The four knobs as the sweep takes them.
  struct Shape {
    double amount = 0.0;
    double fallTime = kDefaultPitchDuration;  // seconds
    double power = kMinPitchPower;
    double pitchDown = 0.0;
  };
  // Of the knobs' settings: the fall lasts twice the duration setting, so
  // a 0..1 control spans 0..2 s, and the power is at least kMinPitchPower.
  static double fallTimeOf(double duration) { return 2.0 * duration; }
  static double powerOf(double power) { return power > kMinPitchPower ? power : kMinPitchPower; }
  static Shape shapeOf(double amount, double duration, double power, double down) {
    return {amount, fallTimeOf(duration), powerOf(power), down};
  }

  PitchEnvelope() = default;
  virtual ~PitchEnvelope() = default;

  // Pitch factor t seconds after the note started; every voice asks at
  // every sample, so it is inline.
  double getPitch(double t) const {
    if (mBypass) return 1.0;
    return sweep(mShape, t) - bend(mShape, t);
  }
  // out[i] = getPitch(t[i]) for i = 0 .. n-1, the powers of the fall taken
  // an array at a time; out may be t itself. The second takes the shape
  // given in place of the one set.
  void getPitches(const double* t, double* out, int n) const { getPitches(mShape, t, out, n); }
  void getPitches(const Shape& shape, const double* t, double* out, int n) const;
  void updateGUIData(double* out, int n) const;

  void setPitchAmount(double a) { mShape.amount = a; }
  double getPitchAmount() const { return mShape.amount; }
  void setPitchDuration(double d) { mShape.fallTime = fallTimeOf(d); }
  double getPitchDuration() const { return mShape.fallTime * 0.5; }
  double getPitchDurationSec() const { return mShape.fallTime; }
  void setPitchPower(double p) { mShape.power = powerOf(p); }
  double getPitchPower() const { return mShape.power; }
  void setPitchDown(double d) { mShape.pitchDown = d; }
  double getPitchDown() const { return mShape.pitchDown; }
  void setBypass(bool b) { mBypass = b; }
  bool getBypass() const { return mBypass; }
  void setSampleRate(double r) { mSampleRate = r; }
  double getSampleRate() const { return mSampleRate; }

 private:
  bool inFall(const Shape& s, double t) const { return !(t < mRiseTime) && t < mRiseTime + s.fallTime; }
  double fallBase(const Shape& s, double t) const { return 1.0 - (t - mRiseTime) / s.fallTime; }
  double fallExponent(const Shape& s) const { return s.power * mPowerMultiplier; }
  double fallPitch(const Shape& s, double power) const { return s.amount * mScale * power + 1.0; }
  double sweep(const Shape& s, double t) const {
    if (t < mRiseTime) return t / mRiseTime * (s.amount * mScale) + 1.0;
    if (t < mRiseTime + s.fallTime) return fallPitch(s, VectorMath::pow(fallBase(s, t), fallExponent(s)));
    return 1.0;
  }
  double bend(const Shape& s, double t) const {
    const double span = mRiseTime + s.fallTime;
    return t < span ? s.pitchDown * t / span : s.pitchDown;
  }

  double mSampleRate = 44100.0;
  bool mBypass = false;
  double mRiseTime = 0.007;
  Shape mShape;
  double mScale = kMaxPitchAmount;
  double mPowerMultiplier = 20.0;
};

}  // namespace Quillvane
