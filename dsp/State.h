#pragma once

#include <algorithm>
#include <cmath>

#include "dsp/Biquad.h"
#include "dsp/FreeResponse.h"

namespace Dsp {

// Far below hearing, under the finest step of 24-bit audio. A filter fed
// exact silence whose history could no longer bring any section's output
// above this is set to zero, so a tail ends in exact zeros soon after it
// fades, instead of creeping on through ever smaller and at last subnormal
// numbers, which are slow to compute, and which a curve that takes the
// least input to full scale would keep loud all the while.
constexpr double kSilentOutput = 1e-8;

// With the recursion u[n] = -a1 u[n-1] - a2 u[n-2] run on without input from
// u[0] = u0 and u[-1] = um1, a bound on |b0 u[k] + b1 u[k-1] + b2 u[k-2]| at
// every k >= 1, from the state and the poles, so that it holds for slow and
// ringing modes however they cross zero; infinite where the poles do not
// decay.
double tailBound(double a1, double a2, double b0, double b1, double b2, double u0, double um1);

// The coefficients a section's histories last ran with, and their poles:
// the terms their values are in. When the section changes, each history is
// carried over to it (its form's Carry, through ResponseCarry) before it
// runs, so that it never gives out more than it would have.
class Tuning {
 public:
  const BiquadBase& section() const { return m_section; }
  const Poles& poles() const { return m_poles; }
  // Whether the section would change them.
  bool differs(const BiquadBase& s) const { return !s.sameFilterAs(m_section); }
  void set(const BiquadBase& s, const Poles& poles) {
    m_section = s;
    m_poles = poles;
  }

 private:
  BiquadBase m_section;
  Poles m_poles;
};

// Signal history of one section for one channel in direct form I, the
// section's last inputs and outputs. Carried over to new coefficients, it
// becomes the history nearest to it that gives the carried free response.
class DirectFormI {
 public:
  // Carries histories from the tuning's section to another, worked out
  // once for every channel.
  class Carry {
   public:
    Carry(const Tuning& from, const BiquadBase& to, const Poles& toPoles);
    void operator()(DirectFormI& history) const;

   private:
    const BiquadBase& m_from;
    ResponseCarry m_response;
    // The new section's free response is these rows times
    // (x1, x2, y1, y2), and the change of least length that gives another
    // lies in their span, weighted by the inverse of their products.
    double m_row1[4];
    double m_row2[4];
    double m_weights[3];
  };

  void reset() { m_x2 = m_y2 = m_x1 = m_y1 = 0; }
  bool isClear() const { return m_x1 == 0 && m_x2 == 0 && m_y1 == 0 && m_y2 == 0; }

  double process1(double in, const BiquadBase& s) {
    const double out = s.m_b0 * in + s.m_b1 * m_x1 + s.m_b2 * m_x2 - s.m_a1 * m_y1 - s.m_a2 * m_y2;
    m_x2 = m_x1;
    m_y2 = m_y1;
    m_x1 = in;
    m_y1 = out;
    return out;
  }

  // Whether no output without input could come back above the silence
  // level: past the next two, which still hold the last inputs, the outputs
  // are the recursion's alone.
  bool isSilent(const BiquadBase& s) const {
    const double y0 = s.m_b1 * m_x1 + s.m_b2 * m_x2 - s.m_a1 * m_y1 - s.m_a2 * m_y2;
    const double y1 = s.m_b2 * m_x1 - s.m_a1 * y0 - s.m_a2 * m_y1;
    const double later = tailBound(s.m_a1, s.m_a2, 1, 0, 0, y1, y0);
    return std::max({std::fabs(y0), std::fabs(y1), later}) < kSilentOutput;
  }

 private:
  double m_x2 = 0;
  double m_y2 = 0;
  double m_x1 = 0;
  double m_y1 = 0;
};

// Signal history of one section for one channel in direct form II, the
// recursion's last outputs. Carried over to new coefficients, it becomes
// the history that gives the carried free response.
class DirectFormII {
 public:
  // Carries histories from the tuning's section to another, worked out
  // once for every channel.
  class Carry {
   public:
    Carry(const Tuning& from, const BiquadBase& to, const Poles& toPoles);
    void operator()(DirectFormII& history) const;

   private:
    ResponseCarry m_response;
    // A section's free response is the symmetric [p q; q r] times
    // (v1, v2): the old section's, and the inverse of the new one's.
    double m_from[3];
    double m_inverse[3];
  };

  void reset() { m_v1 = m_v2 = 0; }
  bool isClear() const { return m_v1 == 0 && m_v2 == 0; }

  double process1(double in, const BiquadBase& s) {
    const double w = in - s.m_a1 * m_v1 - s.m_a2 * m_v2;
    const double out = s.m_b0 * w + s.m_b1 * m_v1 + s.m_b2 * m_v2;
    m_v2 = m_v1;
    m_v1 = w;
    return out;
  }

  // Whether no output without input could come back above the silence level.
  bool isSilent(const BiquadBase& s) const {
    return tailBound(s.m_a1, s.m_a2, s.m_b0, s.m_b1, s.m_b2, m_v1, m_v2) < kSilentOutput;
  }

 private:
  double m_v1 = 0;
  double m_v2 = 0;
};

}  // namespace Dsp
