#include "dsp/Cascade.h"

#include <algorithm>
#include <cmath>

#include "dsp/Constants.h"

namespace Dsp {

double Cascade::impulseResponseSize(const BiquadBase& s) {
  // The poles, roots of z^2 + a1 z + a2.
  const double disc = s.m_a1 * s.m_a1 - 4 * s.m_a2;
  double r1, r2;
  if (disc < 0) {
    r1 = r2 = std::sqrt(s.m_a2);
  } else {
    const double gap = std::sqrt(disc);
    r1 = std::fabs(-s.m_a1 + gap) / 2;
    r2 = std::fabs(-s.m_a1 - gap) / 2;
  }
  if (!(r1 < 1 && r2 < 1)) return std::numeric_limits<double>::infinity();
  const double coarse = (std::fabs(s.m_b0) + std::fabs(s.m_b1) + std::fabs(s.m_b2)) / ((1 - r1) * (1 - r2));
  // From its second term h1 on the response runs free under the poles: as
  // one decaying cosine, whose sizes sum to at most its amplitude over
  // 1 - r, or as two decaying powers. Far tighter for a section that rings;
  // where the poles nearly meet, the coarse bound is.
  const double h1 = s.m_b1 - s.m_a1 * s.m_b0;
  const double h2 = s.m_b2 - s.m_a1 * h1 - s.m_a2 * s.m_b0;
  double free;
  if (disc < 0) {
    const double r = r1;
    const double cosine = -s.m_a1 / (2 * r);
    const double sine = std::sqrt(-disc) / (2 * r);
    const double quadrature = (h2 / r - h1 * cosine) / sine;
    free = std::sqrt(h1 * h1 + quadrature * quadrature) / (1 - r);
  } else {
    const double gap = std::sqrt(disc);
    const double p1 = (-s.m_a1 + gap) / 2;
    const double p2 = (-s.m_a1 - gap) / 2;
    free = (std::fabs(h2 - p2 * h1) / (1 - r1) + std::fabs(p1 * h1 - h2) / (1 - r2)) / gap;
  }
  return std::min(coarse, std::fabs(s.m_b0) + free);
}

void Cascade::setCascadeStorage(const Storage& storage) {
  m_numStages = 0;
  m_maxStages = storage.maxStages;
  m_stageArray = storage.stageArray;
}

void Cascade::setLayout(const LayoutBase& proto) {
  m_numStages = std::min((proto.getNumPoles() + 1) / 2, m_maxStages);
  complex_t czn1;
  complex_t czn2;
  unitDelays(proto.getNormalW() / double2Pi, czn1, czn2);
  complex_t numerator = 1.0;
  complex_t denominator = 1.0;
  for (int i = 0; i < m_numStages; ++i) {
    Biquad& stage = m_stageArray[i];
    stage.setPoleZeroPair(proto[i]);
    complex_t n;
    complex_t d;
    stage.responseTerms(czn1, czn2, n, d);
    // Every later stage passes the normal frequency at unit gain, so the
    // signal between stages keeps its level whatever the design: stages
    // that moved the gain between them as their coefficients glide would
    // hand each other histories at the wrong scale.
    const double stageGain = i > 0 ? std::sqrt(std::norm(n) / std::norm(d)) : 0;
    if (stageGain > 0 && std::isfinite(stageGain)) {
      stage.applyScale(1 / stageGain);
      n /= stageGain;
    }
    numerator *= n;
    denominator *= d;
  }
  const double gain = m_numStages > 0 ? std::abs(numerator / denominator) : 1.0;
  applyScale(proto.getNormalGain() / gain);
}

complex_t Cascade::response(double normalizedFrequency) const {
  complex_t czn1;
  complex_t czn2;
  unitDelays(normalizedFrequency, czn1, czn2);
  complex_t numerator = 1.0;
  complex_t denominator = 1.0;
  for (int i = 0; i < m_numStages; ++i) {
    complex_t stageNumerator;
    complex_t stageDenominator;
    m_stageArray[i].responseTerms(czn1, czn2, stageNumerator, stageDenominator);
    numerator *= stageNumerator;
    denominator *= stageDenominator;
  }
  return numerator / denominator;
}

std::vector<PoleZeroPair> Cascade::getPoleZeros() const {
  std::vector<PoleZeroPair> vpz;
  vpz.reserve(m_numStages);
  for (int i = 0; i < m_numStages; ++i) vpz.push_back(BiquadPoleState(m_stageArray[i]));
  return vpz;
}

void Cascade::applyScale(double scale) {
  if (m_numStages > 0) m_stageArray[0].applyScale(scale);
}

}  // namespace Dsp
