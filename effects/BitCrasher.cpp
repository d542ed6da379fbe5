/*
 * Turns a quantization in 0..1 into a bit depth and a power-of-two scale, then truncates the
 * samples of both channels to steps of one over that scale.
 */
#include "effects/BitCrasher.h"

#include <cmath>
#include <cstdint>

namespace Quillvane {

namespace {
constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63
}

// At q = 0 the scale is 2^1.5, about 2.83: a sample of 0.5 scales to 1.41, truncates to 1 and
// comes back as 0.354.
double BitCrasher::scaleOf(double q) {
  return q == 1.0 ? kInt64Limit : std::pow(2.0, kStartBit + q * (kMaxBit - kStartBit) - 1.0);
}

void BitCrasher::setQuantization(double q) {
  mQuantization = q;
  mBits = q == 1.0 ? kMaxBit : kStartBit + q * (kMaxBit - kStartBit);
  mScale = scaleOf(q);
}

void BitCrasher::processAt(const Setting& s, double scale, double** channels, int n) const {
  if (!cutsAt(s)) return;
  for (int c = 0; c < 2; ++c) {
    double* samples = channels[c];
    for (int i = 0; i < n; ++i) {
      const double scaled = samples[i] * scale;
      // A sample whose scaled value has no 64-bit integer stays as it is.
      if (!(scaled > -kInt64Limit && scaled < kInt64Limit)) continue;
      samples[i] = static_cast<double>(static_cast<int64_t>(scaled)) / scale;
    }
  }
}

}  // namespace Quillvane
