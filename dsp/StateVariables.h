#pragma once

#include <cmath>

#include "dsp/Biquad.h"
#include "dsp/FreeResponse.h"

namespace Dsp {

// A section as a trapezoidal state-variable filter: two integrators whose
// state depends on the input and the poles alone, and an output that mixes
// the input, band-pass and low-pass. Moving the zeros only changes the mix,
// so a history under a running signal stays the one the new section would
// have built; and without input the integrators' energy never grows however
// frequency and damping move.
class StateVariableSection {
 public:
  StateVariableSection() = default;
  explicit StateVariableSection(const BiquadBase& s) { set(s); }

  // Takes the form of the section in place, where a copy would cost a
  // glide as much as working it out.
  void set(const BiquadBase& s);

  // Not where the poles do not decay.
  bool possible() const { return m_possible; }

 private:
  friend struct StateVariables;
  friend class StateCarry;

  bool m_possible = false;
  double m_g = 0;  // the integrators' gain, tan of half the corner
  double m_inverseG = 0;
  double m_damping = 0;  // twice the inverse of the poles' quality
  // What one sample adds to the band-pass and low-pass outputs from the
  // band-pass state, and from the input less the low-pass state.
  double m_fromBand = 0, m_fromInput = 0, m_lowFromInput = 0;
  double m_mixBand = 0, m_mixLow = 0;
  // What reaches the output from the input of the same sample.
  double m_through = 0;
};

// One channel's integrator states through a state-variable section.
struct StateVariables {
  double band = 0;
  double low = 0;

  bool isClear() const { return band == 0 && low == 0; }

  // What the states give is worked out before the input comes in, which
  // then reaches the output through the section's first coefficient alone.
  double process1(double in, const StateVariableSection& s) {
    double bandOut, lowOut;
    outputsWithoutInput(s, bandOut, lowOut);
    const double free = s.m_mixBand * bandOut + s.m_mixLow * lowOut;
    band = 2 * (bandOut + s.m_fromInput * in) - band;
    low = 2 * (lowOut + s.m_lowFromInput * in) - low;
    return free + s.m_through * in;
  }

  // What the states give out without input, as the section's free response.
  FreeResponse freeResponse(const StateVariableSection& s, const BiquadBase& section) const;
  // The states nearest to nothing that give the free response.
  static StateVariables fromFreeResponse(const FreeResponse& r, const StateVariableSection& s,
                                         const BiquadBase& section);

  // The same states as a direct form II history (v1, v2) under the section's
  // denominator, and back.
  static StateVariables fromRecursion(double v1, double v2, const StateVariableSection& s, const BiquadBase& section);
  void toRecursion(const StateVariableSection& s, const BiquadBase& section, double& v1, double& v2) const;

 private:
  // The band-pass and low-pass outputs of the next sample without input.
  void outputsWithoutInput(const StateVariableSection& s, double& bandOut, double& lowOut) const {
    bandOut = s.m_fromBand * band - s.m_fromInput * low;
    lowOut = low + s.m_fromInput * band - s.m_lowFromInput * low;
  }
  // The states that give these outputs without input.
  static StateVariables fromOutputs(double bandOut, double lowOut, const StateVariableSection& s);
};

// Whether a change from one section to another slows the poles, and
// whether it slows them and moves nothing else.
bool slowsPoles(const BiquadBase& from, const BiquadBase& to);
bool slowsPolesAlone(const BiquadBase& from, const BiquadBase& to);

// Takes state-variable states from one section to another: they stay as
// they stand, so the new section gives at once what it makes of the signal
// that built them, and fed nothing they never gain energy however the
// sections move. Some are held back. Where the damping grows, the band-pass
// state shrinks with it, so a ring held under light damping does not come
// out at the weight the heavier damping gives the band. Where the poles
// slow while sound comes in (slowing, judged by the caller), states that
// followed a signal faster than the slower poles can would hold it on as a
// slow offset: where the low-pass state lies nearer nothing than the
// section's input, or the poles fall by more than an octave at once, too
// far for states built above to hold below, they are let go by the root of
// the fall, which keeps the energy of a slow free response. And a channel
// fed nothing is capped:
// its free response is kept to no more energy and no higher a bound than it
// had under the old section.
class StateCarry {
 public:
  StateCarry(const BiquadBase& fromSection, const StateVariableSection& from, const BiquadBase& toSection,
             const StateVariableSection& to, bool slowing)
      : m_fromSection(fromSection), m_from(from), m_toSection(toSection), m_to(to) {
    // A glide of the corner alone moves the damping by rounding only, up
    // as often as down: that is no growth to meet, nor worth a division at
    // every sample.
    constexpr double kRounding = 1e-12;
    m_bandScale = to.m_damping > from.m_damping * (1 + kRounding) ? from.m_damping / to.m_damping : 1;
    // A ramp that slows the poles may still take a step that does not.
    m_slowing = slowing && to.m_g < from.m_g;
    if (m_slowing) {
      m_fallsAnOctave = 2 * to.m_g < from.m_g;
      m_letGo = std::sqrt(to.m_g * from.m_inverseG);
    }
  }

  const BiquadBase& fromSection() const { return m_fromSection; }
  const StateVariableSection& from() const { return m_from; }
  const BiquadBase& toSection() const { return m_toSection; }
  const StateVariableSection& to() const { return m_to; }

  // Carries one channel's states, fed where it takes in sound, lastInput
  // what the section took in last, null where that is not known; whether
  // they are still to be capped.
  bool carry(StateVariables& s, bool fed, const double* lastInput) const {
    s.band *= m_bandScale;
    if (!fed) return true;
    if (m_slowing && (m_fallsAnOctave || !lastInput || !(std::fabs(*lastInput - s.low) <= std::fabs(s.low)))) {
      s.band *= m_letGo;
      s.low *= m_letGo;
    }
    return false;
  }

  // Keeps the free response to what it could give under the old section,
  // with both sections' poles, weighed as keptShare weighs it.
  void cap(StateVariables& s, const Poles& fromPoles, const Poles& toPoles, double weight) const;

 private:
  const BiquadBase& m_fromSection;
  const StateVariableSection& m_from;
  const BiquadBase& m_toSection;
  const StateVariableSection& m_to;
  bool m_slowing;
  double m_bandScale;
  bool m_fallsAnOctave = false;
  // The root of the fall, by which states let go shrink.
  double m_letGo = 1;
};

inline void StateVariableSection::set(const BiquadBase& s) {
  const double atZero = 1 + s.m_a1 + s.m_a2;
  const double atHalf = 1 - s.m_a1 + s.m_a2;
  const double below = 1 - s.m_a2;
  // The denominator's terms at zero and half the sample rate are positive
  // exactly where the poles decay.
  m_possible = atZero > 0 && atHalf > 0 && below > 0 && 1 + s.m_a2 > 0;
  if (!m_possible) return;
  // One root and one division give g = atZero r, 1 / g = atHalf r and the
  // inverses of both terms; taken of the same product, neither waits for
  // the other, which a glide would feel at every sample.
  const double product = atZero * atHalf;
  const double r = std::sqrt(product) * (1 / product);
  m_g = atZero * r;
  m_inverseG = atHalf * r;
  m_damping = 2 * below * r;
  m_fromBand = 0.25 * atHalf;
  m_fromInput = m_g * m_fromBand;
  m_lowFromInput = 0.25 * atZero;
  const double mixInput = (s.m_b0 - s.m_b1 + s.m_b2) * atZero * r * r;
  m_mixLow = (s.m_b0 + s.m_b1 + s.m_b2) * atHalf * r * r - mixInput;
  m_mixBand = 2 * (s.m_b0 - s.m_b2 - mixInput * below) * r;
  m_through = s.m_b0;
}

inline bool slowsPoles(const BiquadBase& from, const BiquadBase& to) {
  // The ratio of the denominator's terms at zero and half the sample rate
  // is the square of the state-variable form's gain, which grows with the
  // poles' frequency; both terms are positive where the poles decay.
  const double slower = (1 + to.m_a1 + to.m_a2) * (1 - from.m_a1 + from.m_a2);
  const double faster = (1 + from.m_a1 + from.m_a2) * (1 - to.m_a1 + to.m_a2);
  return slower < faster;
}

inline bool slowsPolesAlone(const BiquadBase& from, const BiquadBase& to) {
  if (!slowsPoles(from, to)) return false;
  // The zeros stay where the numerators are one up to scale: their cross
  // products vanish.
  const double cross = std::fabs(from.m_b0 * to.m_b1 - from.m_b1 * to.m_b0) +
                       std::fabs(from.m_b1 * to.m_b2 - from.m_b2 * to.m_b1) +
                       std::fabs(from.m_b0 * to.m_b2 - from.m_b2 * to.m_b0);
  const double sizes = (std::fabs(from.m_b0) + std::fabs(from.m_b1) + std::fabs(from.m_b2)) *
                       (std::fabs(to.m_b0) + std::fabs(to.m_b1) + std::fabs(to.m_b2));
  return cross <= 1e-9 * sizes;
}

}  // namespace Dsp
