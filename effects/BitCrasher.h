#pragma once

namespace Quillvane {

// Reduces the signal to a fractional bit depth between 2.5 and 64 bits by
// truncating towards zero; no dither.
class BitCrasher {
 public:
  static constexpr double kStartBit = 2.5;
  static constexpr double kMaxBit = 64.0;

  // What its switch and its depth set: a section that fades between two
  // such runs under both.
  struct Setting {
    bool off;
    double quantization;
  };

  void setQuantization(double q);
  void setOff(bool off) { mOff = off; }
  double getQuantization() const { return mQuantization; }
  double getBits() const { return mBits; }
  Setting setting() const { return {mOff, mQuantization}; }
  static bool cutsAt(const Setting& s) { return !s.off && s.quantization < 1.0; }
  // Whether the two give the same out for every signal.
  static bool soundsAlike(const Setting& a, const Setting& b) {
    return cutsAt(a) ? cutsAt(b) && a.quantization == b.quantization : !cutsAt(b);
  }
  // Whether it truncates, and so gives 0 for anything below its step.
  bool cuts() const { return !mOff && mQuantization < 1.0; }
  // Below this size a sample gives 0 at quantization q; 0 where it does not
  // truncate.
  double cutLevelAt(double q) const { return cutLevelAt({mOff, q}); }
  double cutLevelAt(const Setting& s) const { return cutsAt(s) ? kShortOfAStep / scaleOf(s.quantization) : 0.0; }

  void process(double** channels, int n) { processAt({mOff, mQuantization}, mScale, channels, n); }
  // As it would under s, for a signal beside its own.
  void processAt(const Setting& s, double** channels, int n) const {
    if (cutsAt(s)) processAt(s, s.quantization == mQuantization ? mScale : scaleOf(s.quantization), channels, n);
  }

 private:
  // A step held a little short, so that no rounding of the scaled sample
  // reaches it.
  static constexpr double kShortOfAStep = 1.0 - 1e-9;

  static double scaleOf(double q);
  void processAt(const Setting& s, double scale, double** channels, int n) const;

  bool mOff = false;
  double mQuantization = 1.0;
  double mBits = kMaxBit;
  double mScale = 9223372036854775808.0;  // 2^63
};

}  // namespace Quillvane
