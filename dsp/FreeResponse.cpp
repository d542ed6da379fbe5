#include "dsp/FreeResponse.h"

#include <algorithm>

namespace Dsp {

Poles::Poles(double a1, double a2) : m_a1(a1), m_swingShare(1 + a1 - a2) {
  const double atZero = 1 + a1 + a2;
  const double atHalf = 1 - a1 + a2;
  // The denominator's terms at zero and half the sample rate are positive
  // exactly where the poles decay.
  m_decay = 1 - a2 > 0 && 1 + a2 > 0 && atZero > 0 && atHalf > 0;
  if (!m_decay) return;
  m_frequencyScale = atZero * atHalf;
  // One division for the weights.
  const double below = 1 - a2;
  const double above = 1 + a2;
  const double inverse = 1 / (below * above * m_frequencyScale);
  m_inverseScale = inverse * below * above;
  m_firstWeight = inverse * m_frequencyScale;
  m_restWeight = inverse * above * above;
  m_restShare = a1 * inverse * below * m_frequencyScale;
  const double spread = a1 * a1 - 4 * a2;
  if (spread > 0) {
    m_gap = std::sqrt(spread);
    m_inverseGap = 1 / m_gap;
  }
}

double Poles::peakSquared(const FreeResponse& r) const {
  const double w = swing(r);
  const double filter = r.s1 * r.s1 + w * w * m_inverseScale;
  if (m_gap == 0) return filter;
  // The modes of the poles (-a1 +- gap) / 2.
  const double y1 = r.s2 - m_a1 * r.s1;
  const double modes =
      (std::fabs(y1 + 0.5 * (m_a1 + m_gap) * r.s1) + std::fabs(y1 + 0.5 * (m_a1 - m_gap) * r.s1)) * m_inverseGap;
  return std::min(filter, modes * modes);
}

ResponseCarry::ResponseCarry(const Poles& from, const Poles& to, bool toFirstOrder)
    : m_from(from), m_to(to), m_toFirstOrder(toFirstOrder), m_possible(from.decay() && to.decay()) {
  if (m_possible) m_frequencyRatio = to.frequencyRatio(from);
}

void ResponseCarry::apply(FreeResponse& r) const {
  if (r.s1 == 0 && r.s2 == 0) return;
  // The state-variable filter's bound is kept, so only a real-pole bound,
  // which may be tighter, can be passed.
  const double peak = m_from.areReal() ? m_from.peakSquared(r) : 0;
  const double energy = m_from.energy(r);
  r.s2 = m_toFirstOrder ? 0 : m_to.fromSwing(r.s1, m_from.swing(r) * m_frequencyRatio);
  double kept = 1;
  const double energyNow = m_to.energy(r);
  if (energyNow > energy) kept = energy / energyNow;
  if (peak > 0) {
    const double peakNow = m_to.peakSquared(r);
    if (peakNow * kept > peak) kept = peak / peakNow;
  }
  if (kept < 1) {
    const double scale = std::sqrt(kept);
    r.s1 *= scale;
    r.s2 *= scale;
  }
}

}  // namespace Dsp
