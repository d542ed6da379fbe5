#pragma once

#include <cmath>

#include "dsp/Biquad.h"

namespace Dsp {

// What a section's history would still give out with no further input, its
// free response, set by two values that any form's history gives under the
// coefficients it ran with: s1, the next output, and s2, what the output
// after it adds to the recursion's own step from s1 (the history of the
// transposed direct form II). So y[0] = s1, y[1] = s2 - a1 s1, then
// y[k] = -a1 y[k-1] - a2 y[k-2].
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
  bool areReal() const { return m_gap > 0; }

  // The sum of squares of the response.
  double energy(const FreeResponse& r) const {
    const double rest = r.s2 - m_restShare * r.s1;
    return r.s1 * r.s1 * m_firstWeight + rest * rest * m_restWeight;
  }

  // What the response holds besides its next output, taken as the
  // band-pass state of the state-variable filter whose low-pass output it
  // is; over the root of the poles' frequency scale it counts a slow
  // response's step as much as a fast one's swing.
  double swing(const FreeResponse& r) const { return 2 * r.s2 - m_swingShare * r.s1; }
  // The root of this frequency scale over that of other.
  double frequencyRatio(const Poles& other) const { return std::sqrt(m_frequencyScale * other.m_inverseScale); }
  // s2 for the next output s1 and a swing at the frequency scale of these
  // poles.
  double fromSwing(double s1, double swing) const { return 0.5 * (swing + m_swingShare * s1); }

  // The square of a bound on every value of the response that never grows
  // as it runs on: the state-variable filter's, or for real poles the sum
  // of its modes' sizes, which is tighter where a fast and a slow one lie
  // far apart.
  double peakSquared(const FreeResponse& r) const;

 private:
  Poles(double a1, double a2);

  double m_a1;
  double m_swingShare;
  bool m_decay;
  double m_frequencyScale = 0;
  double m_inverseScale = 0;
  double m_firstWeight = 0;
  double m_restWeight = 0;
  double m_restShare = 0;
  // Between real poles, and its inverse; 0 for complex or coinciding ones.
  double m_gap = 0;
  double m_inverseGap = 0;
};

// Takes free responses from one section's poles to another's. The
// state-variable filter's state, low-pass and band-pass, cannot grow
// without input however its frequency and damping move: kept, a response's
// next output stays and the rest takes the new poles' frequency scale. Yet
// it never rings louder than it could have under the old poles, nor, taken
// from fast poles to slow ones, as loud for longer. A history carried so
// whenever its coefficients change gives out no more than it held, however
// they move from sample to sample, and shows no more than it would have
// shown.
class ResponseCarry {
 public:
  // toFirstOrder where the new section has a single pole.
  ResponseCarry(const Poles& from, const Poles& to, bool toFirstOrder);

  // Not where either's poles do not decay.
  bool possible() const { return m_possible; }
  void apply(FreeResponse& r) const;

 private:
  const Poles& m_from;
  const Poles& m_to;
  bool m_toFirstOrder;
  bool m_possible;
  double m_frequencyRatio = 0;
};

}  // namespace Dsp
