#include "dsp/StateVariables.h"

#include <cmath>

#include "dsp/State.h"

namespace Dsp {

FreeResponse StateVariables::freeResponse(const StateVariableSection& s, const BiquadBase& section) const {
  double bandOut, lowOut;
  outputsWithoutInput(s, bandOut, lowOut);
  const double y0 = s.m_mixBand * bandOut + s.m_mixLow * lowOut;
  const StateVariables next{2 * bandOut - band, 2 * lowOut - low};
  next.outputsWithoutInput(s, bandOut, lowOut);
  const double y1 = s.m_mixBand * bandOut + s.m_mixLow * lowOut;
  return {y0, y1 + section.m_a1 * y0};
}

StateVariables StateVariables::fromFreeResponse(const FreeResponse& r, const StateVariableSection& s,
                                                const BiquadBase& section) {
  // The response is linear in the states: the columns for each alone.
  const FreeResponse ofBand = StateVariables{1, 0}.freeResponse(s, section);
  const FreeResponse ofLow = StateVariables{0, 1}.freeResponse(s, section);
  // Of least length, the states are the map's transpose times the inverse
  // of its product with its transpose.
  double inverse[3];
  invertSymmetric(ofBand.s1 * ofBand.s1 + ofLow.s1 * ofLow.s1, ofBand.s1 * ofBand.s2 + ofLow.s1 * ofLow.s2,
                  ofBand.s2 * ofBand.s2 + ofLow.s2 * ofLow.s2, inverse);
  const double w1 = inverse[0] * r.s1 + inverse[1] * r.s2;
  const double w2 = inverse[1] * r.s1 + inverse[2] * r.s2;
  return {ofBand.s1 * w1 + ofBand.s2 * w2, ofLow.s1 * w1 + ofLow.s2 * w2};
}

StateVariables StateVariables::fromOutputs(double bandOut, double lowOut, const StateVariableSection& s) {
  // The outputs without input are [fromBand -fromInput; fromInput 1 - lowFromInput]
  // times the states, whose determinant is fromBand.
  const double inverse = 1 / s.m_fromBand;
  return {((1 - s.m_lowFromInput) * bandOut + s.m_fromInput * lowOut) * inverse,
          (s.m_fromBand * lowOut - s.m_fromInput * bandOut) * inverse};
}

StateVariables StateVariables::fromRecursion(double v1, double v2, const StateVariableSection& s,
                                             const BiquadBase& section) {
  const double a1 = section.m_a1;
  const double a2 = section.m_a2;
  // Band-pass is g (1 - z^-2) and low-pass g^2 (1 + z^-1)^2 over the
  // denominator, whose own output is the recursion's.
  const double next = -a1 * v1 - a2 * v2;
  return fromOutputs(s.m_fromInput * (next - v2), s.m_lowFromInput * (next + 2 * v1 + v2), s);
}

void StateVariables::toRecursion(const StateVariableSection& s, const BiquadBase& section, double& v1,
                                 double& v2) const {
  const double a1 = section.m_a1;
  const double a2 = section.m_a2;
  double bandOut, lowOut;
  outputsWithoutInput(s, bandOut, lowOut);
  // band / fromInput = -a1 v1 - (1 + a2) v2, low / lowFromInput =
  // (2 - a1) v1 + (1 - a2) v2, whose determinant is 2 (1 - a1 + a2).
  const double band = bandOut / s.m_fromInput;
  const double low = lowOut / s.m_lowFromInput;
  const double inverse = 1 / (2 * (1 - a1 + a2));
  v1 = ((1 - a2) * band + (1 + a2) * low) * inverse;
  v2 = (-a1 * low - (2 - a1) * band) * inverse;
}

void StateCarry::cap(StateVariables& s, const Poles& fromPoles, const Poles& toPoles, double weight) const {
  if (s.isClear() || !fromPoles.decay() || !toPoles.decay()) return;
  const FreeResponse before = s.freeResponse(m_from, m_fromSection);
  const FreeResponse after = s.freeResponse(m_to, m_toSection);
  const double kept = keptShare(fromPoles, before, toPoles, after, weight);
  if (!(kept < 1)) return;
  const double scale = std::sqrt(kept);
  s.band *= scale;
  s.low *= scale;
}

}  // namespace Dsp
