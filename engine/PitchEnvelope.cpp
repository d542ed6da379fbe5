/*
 * Fills pitch-factor arrays from note times, one array power call per piece, and turns the sweep
 * into display values.
 */
#include "engine/PitchEnvelope.h"

#include <algorithm>

namespace Quillvane {

void PitchEnvelope::getPitches(const Shape& shape, const double* t, double* out, int n) const {
  if (mBypass) {
    std::fill(out, out + n, 1.0);
    return;
  }
  constexpr int kPiece = 128;
  for (int start = 0; start < n; start += kPiece) {
    const int m = std::min(kPiece, n - start);
    double powers[kPiece];
    int falling = 0;
    for (int i = 0; i < m; ++i) {
      // Bases are packed in time order, and the second pass takes them back with f, as inFall
      // answers alike both times.
      if (inFall(shape, t[start + i])) powers[falling++] = fallBase(shape, t[start + i]);
    }
    VectorMath::pow(powers, fallExponent(shape), powers, falling);
    for (int i = 0, f = 0; i < m; ++i) {
      const double x = t[start + i];
      out[start + i] = (inFall(shape, x) ? fallPitch(shape, powers[f++]) : sweep(shape, x)) - bend(shape, x);
    }
  }
}

void PitchEnvelope::updateGUIData(double* out, int n) const {
  if (n < 1 || out == nullptr) return;
  if (mBypass) {
    std::fill(out, out + n, 0.0);
    return;
  }
  for (int i = 0; i < n; ++i) out[i] = (mRiseTime + kMaxPitchDuration) * (static_cast<double>(i) / n);
  getPitches(out, out, n);
  for (int i = 0; i < n; ++i) {
    double v = out[i] - 1.0;
    if (v < 0.0) v *= mScale;
    // A rise reads as amount times the curve, so a peak of 11 at scale 20 reads 0.5, while a dip
    // to 0.7 stays -0.3.
    out[i] = v / mScale;
  }
}

}  // namespace Quillvane
