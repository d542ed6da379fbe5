#pragma once

#include <algorithm>
#include <cmath>

#include "dsp/Biquad.h"
#include "dsp/FreeResponse.h"
#include "dsp/StateVariables.h"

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

// The inverse of the symmetric [p q; q r], or where it is singular the
// matrix that gives the solution of least length that comes nearest.
void invertSymmetric(double p, double q, double r, double* inverse);

// The coefficients a section's histories last ran with, and their poles:
// the terms their values are in. When the section changes, each history is
// carried over to it (StateCarry) before it runs.
class Tuning {
 public:
  const BiquadBase& section() const { return m_section; }
  // Worked out when first asked for: a glide sets a tuning at every sample.
  const Poles& poles() const {
    if (!m_polesKnown) {
      m_poles = Poles(m_section);
      m_polesKnown = true;
    }
    return m_poles;
  }
  // Whether the section would change them.
  bool differs(const BiquadBase& s) const { return !s.sameFilterAs(m_section); }
  void set(const BiquadBase& s) {
    m_section = s;
    m_polesKnown = false;
  }

 private:
  BiquadBase m_section;
  mutable Poles m_poles;
  mutable bool m_polesKnown = true;
};

// The weight a free response of section i is capped with as the sections
// change from the tunings to the new ones: each section's own cap leaves
// what the sections after it make of its ring free to grow, which a ring
// hidden between the sections of a cascade would let out as it changes.
template <class Sections>
double followingWeight(int i, int count, const Tuning* tunings, const Sections& sections) {
  double before = 1, after = 1;
  for (int j = i + 1; j < count; ++j) {
    before *= ringGainSquared(tunings[j].section(), tunings[i].section());
    after *= ringGainSquared(sections[j], sections[i]);
  }
  return after > before ? before / after : 1;
}

// Carries a history in its own form from one section to another as the
// states of the sections' state-variable forms (StateCarry); fed where its
// channel takes in sound, weight as a cap takes it.
template <class History>
void carryStates(History& history, const StateCarry& carry, bool fed, const Poles& fromPoles, const Poles& toPoles,
                 double weight) {
  if (history.isClear()) return;
  StateVariables states = history.stateVariables(carry.fromSection(), carry.from());
  // A history in its own form does not tell what its section took in.
  if (carry.carry(states, fed, nullptr)) carry.cap(states, fromPoles, toPoles, weight);
  history.takeStateVariables(states, carry.toSection(), carry.to());
}

// Signal history of one section for one channel in direct form I, the
// section's last inputs and outputs.
class DirectFormI {
 public:
  void reset() { m_x2 = m_y2 = m_x1 = m_y1 = 0; }
  bool isClear() const { return m_x1 == 0 && m_x2 == 0 && m_y1 == 0 && m_y2 == 0; }

  double process1(double in, const BiquadBase& s) {
    const double out = s.m_b0 * in + s.m_b1 * m_x1 + s.m_b2 * m_x2 - s.m_a1 * m_y1 - s.m_a2 * m_y2;
    heard(in, out);
    return out;
  }
  // A sample run through the section in another form: the last inputs and
  // outputs are the section's own all the same.
  void heard(double in, double out) {
    m_x2 = m_x1;
    m_y2 = m_y1;
    m_x1 = in;
    m_y1 = out;
  }

  // What the history gives out without input under a section's
  // coefficients.
  FreeResponse freeResponse(const BiquadBase& s) const {
    return {s.m_b1 * m_x1 + s.m_b2 * m_x2 - s.m_a1 * m_y1 - s.m_a2 * m_y2, s.m_b2 * m_x1 - s.m_a2 * m_y1};
  }
  // Becomes the history nearest to it that gives the response under s.
  void takeFreeResponse(const FreeResponse& response, const BiquadBase& s);

  // The state-variable form's states that give its free response under s,
  // and back: a history holds no more of the poles' state than its free
  // response tells.
  StateVariables stateVariables(const BiquadBase& s, const StateVariableSection& form) const {
    return StateVariables::fromFreeResponse(freeResponse(s), form, s);
  }
  void takeStateVariables(const StateVariables& states, const BiquadBase& s, const StateVariableSection& form) {
    takeFreeResponse(states.freeResponse(form, s), s);
  }

  // Whether no output without input could come back above the silence
  // level: past the next two, which still hold the last inputs, the outputs
  // are the recursion's alone.
  bool isSilent(const BiquadBase& s) const {
    const double y0 = freeResponse(s).s1;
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
// recursion's last outputs.
class DirectFormII {
 public:
  void reset() { m_v1 = m_v2 = 0; }
  bool isClear() const { return m_v1 == 0 && m_v2 == 0; }

  double process1(double in, const BiquadBase& s) {
    const double w = in - s.m_a1 * m_v1 - s.m_a2 * m_v2;
    const double out = s.m_b0 * w + s.m_b1 * m_v1 + s.m_b2 * m_v2;
    m_v2 = m_v1;
    m_v1 = w;
    return out;
  }
  // A sample run through the section in another form: the recursion's
  // states come back whole with that form's (takeStateVariables).
  void heard(double, double) {}

  // What the history gives out without input under a section's
  // coefficients.
  FreeResponse freeResponse(const BiquadBase& s) const;

  // The same state of the poles in the state-variable form of s, and back.
  StateVariables stateVariables(const BiquadBase& s, const StateVariableSection& form) const {
    return StateVariables::fromRecursion(m_v1, m_v2, form, s);
  }
  void takeStateVariables(const StateVariables& states, const BiquadBase& s, const StateVariableSection& form) {
    states.toRecursion(form, s, m_v1, m_v2);
  }

  // Whether no output without input could come back above the silence level.
  bool isSilent(const BiquadBase& s) const {
    return tailBound(s.m_a1, s.m_a2, s.m_b0, s.m_b1, s.m_b2, m_v1, m_v2) < kSilentOutput;
  }

 private:
  // A section's free response is the symmetric [p q; q r] times
  // (v1, v2), p and q the numerator's terms less b0 times the
  // denominator's.
  static void responseMatrix(const BiquadBase& s, double* m);

  double m_v1 = 0;
  double m_v2 = 0;
};

}  // namespace Dsp
