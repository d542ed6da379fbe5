#pragma once

#include <algorithm>
#include <cmath>

#include "dsp/Biquad.h"

namespace Dsp {

// What a section's history would still give out with no further input, its
// free response, set by two values that any form's history gives under the
// coefficients it ran with: s1, the next output, and s2, what the output
// after it adds to the recursion's own step from s1. So y[0] = s1,
// y[1] = s2 - a1 s1, then y[k] = -a1 y[k-1] - a2 y[k-2]: the history of the
// transposed direct form II.
struct FreeResponse {
  double s1 = 0;
  double s2 = 0;
};

// What a section's poles, the roots of its denominator
// 1 + a1 z^-1 + a2 z^-2, make of a free response; the terms are worked out
// once per section.
class Poles {
 public:
  Poles() : Poles(0, 0) {}
  explicit Poles(const BiquadBase& s) : Poles(s.m_a1, s.m_a2) {}

  bool decay() const { return m_decay; }

  // The sum of squares of the response times energyDivisor(): two
  // energies compare, each times the other's divisor, without a division.
  double energyTimesDivisor(const FreeResponse& r) const {
    return m_above * (r.s1 * r.s1 + r.s2 * r.s2) - 2 * m_a1 * r.s1 * r.s2;
  }
  double energyDivisor() const { return m_energyDivisor; }

  // The square of a bound on every value of the response that never grows
  // as it runs on: that of the state-variable filter whose low-pass output
  // it is, whose band-pass state is what the response holds besides its
  // next output, 2 s2 - (1 + a1 - a2) s1, or for real poles the sum
  // of its modes' sizes, which is tighter where a fast and a slow one lie
  // far apart.
  double peakSquared(const FreeResponse& r) const {
    const double swing = 2 * r.s2 - m_swingShare * r.s1;
    const double filter = r.s1 * r.s1 + swing * swing * m_inverseScale;
    if (m_gap == 0) return filter;
    // The modes of the poles (-a1 +- gap) / 2.
    const double y1 = r.s2 - m_a1 * r.s1;
    const double modes =
        (std::fabs(y1 + 0.5 * (m_a1 + m_gap) * r.s1) + std::fabs(y1 + 0.5 * (m_a1 - m_gap) * r.s1)) * m_inverseGap;
    return std::min(filter, modes * modes);
  }

 private:
  Poles(double a1, double a2) : m_a1(a1), m_above(1 + a2), m_swingShare(1 + a1 - a2) {
    const double below = 1 - a2;
    const double atZero = 1 + a1 + a2;
    const double atHalf = 1 - a1 + a2;
    // The denominator's terms at zero and half the sample rate are positive
    // exactly where the poles decay.
    m_decay = below > 0 && m_above > 0 && atZero > 0 && atHalf > 0;
    if (!m_decay) return;
    const double frequencyScale = atZero * atHalf;
    m_energyDivisor = below * frequencyScale;
    const double spread = a1 * a1 - 4 * a2;
    if (spread > 0) {
      m_gap = std::sqrt(spread);
      // One division for both inverses.
      const double inverse = 1 / (frequencyScale * m_gap);
      m_inverseScale = inverse * m_gap;
      m_inverseGap = inverse * frequencyScale;
    } else {
      m_inverseScale = 1 / frequencyScale;
    }
  }

  double m_a1;
  double m_above;
  double m_swingShare;
  bool m_decay;
  double m_inverseScale = 0;
  double m_energyDivisor = 0;
  // Between real poles, and its inverse; 0 for complex or coinciding ones.
  double m_gap = 0;
  double m_inverseGap = 0;
};

// The share of a free response's energy that may be kept as it is taken
// from one section's poles (before) to another's (after): no more energy
// than it had, and no higher a bound on its values either; weight, at most
// one, takes what it had down where what follows the section now lets more
// of it through.
inline double keptShare(const Poles& from, const FreeResponse& before, const Poles& to, const FreeResponse& after,
                        double weight = 1) {
  const double held = from.energyTimesDivisor(before) * to.energyDivisor() * weight;
  const double now = to.energyTimesDivisor(after) * from.energyDivisor();
  // Of the energy, the square of the scale.
  const double kept = now > held ? held / now : 1;
  const double peak = from.peakSquared(before) * weight;
  if (!(peak > 0)) return kept;
  const double peakNow = to.peakSquared(after);
  return peakNow * kept > peak ? peak / peakNow : kept;
}

// The square of a section's gain at the frequency its poles ring at, where
// it meets the free response of the poles of ring. Worked out from how far
// that frequency lies from nothing or from half the sample rate, whichever
// is nearer, so a section with zeros there keeps its small gain exactly.
inline double ringGainSquared(const BiquadBase& s, const BiquadBase& ring) {
  // One less the cosine of the ring's frequency, or one plus it; real
  // poles ring at either end.
  const double a1 = ring.m_a1;
  const double spread = 4 * ring.m_a2 - a1 * a1;
  double distance = 0;
  if (spread > 0) {
    const double root = 2 * std::sqrt(ring.m_a2);
    distance = spread / (root * (root + std::fabs(a1)));
  }
  // Nearer nothing, or half the sample rate.
  const double sign = a1 <= 0 ? 1 : -1;
  auto sizeSquared = [&](double p0, double p1, double p2) {
    const double atEnd = p0 + sign * p1 + p2;
    return atEnd * atEnd - 2 * distance * (sign * (p0 * p1 + p1 * p2) + 4 * p0 * p2) +
           4 * p0 * p2 * distance * distance;
  };
  const double den = sizeSquared(1, s.m_a1, s.m_a2);
  return den > 0 ? std::max(sizeSquared(s.m_b0, s.m_b1, s.m_b2), 0.0) / den : 1;
}

}  // namespace Dsp
