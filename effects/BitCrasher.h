#pragma once

namespace Quillvane {

// Reduces the signal to a fractional bit depth between 2.5 and 64 bits by
// truncating towards zero; no dither.
class BitCrasher {
 public:
  static constexpr double kStartBit = 2.5;
  static constexpr double kMaxBit = 64.0;

  void setQuantization(double q);
  void setOff(bool off) { mOff = off; }
  double getQuantization() const { return mQuantization; }
  double getBits() const { return mBits; }
  // Whether it truncates, and so gives 0 for anything below its step.
  bool cuts() const { return !mOff && mQuantization < 1.0; }
  // Below this size a sample gives 0 at quantization q; 0 where it does not
  // truncate.
  double cutLevelAt(double q) const { return mOff || q >= 1.0 ? 0.0 : kShortOfAStep / scaleOf(q); }

  void process(double** channels, int n) { processAt(mQuantization, mScale, channels, n); }
  // As it would at quantization q, for a signal beside its own.
  void processAt(double q, double** channels, int n) const { processAt(q, scaleOf(q), channels, n); }

 private:
  // A step held a little short, so that no rounding of the scaled sample
  // reaches it.
  static constexpr double kShortOfAStep = 1.0 - 1e-9;

  static double scaleOf(double q);
  void processAt(double q, double scale, double** channels, int n) const;

  bool mOff = false;
  double mQuantization = 1.0;
  double mBits = kMaxBit;
  double mScale = 9223372036854775808.0;  // 2^63
};

}  // namespace Quillvane
