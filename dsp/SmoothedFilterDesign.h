#pragma once

#include <algorithm>
#include <limits>

#include "dsp/FilterDesign.h"
#include "dsp/Glide.h"

namespace Dsp {

// A filter whose parameter changes glide: a second design object follows
// the parameters linearly from where they stood to the new values over a
// number of samples, redesigned at every sample, and each channel's history
// is carried over to every new design (Glide). The first parameter set
// applies at once.
template <class DesignClass, int Channels, class StateType>
class SmoothedFilterDesign : public FilterDesign<DesignClass, Channels, StateType> {
 public:
  explicit SmoothedFilterDesign(int transitionSamples)
      : m_transitionSamples(std::max(transitionSamples, 0)) {}

  void process(int numSamples, float* const* arrayOfChannels) override {
    processBlock(numSamples, arrayOfChannels);
  }

  void process(int numSamples, double* const* arrayOfChannels) override {
    processBlock(numSamples, arrayOfChannels);
  }

  // Restarts the ramp with the new length from wherever it stands; a
  // negative length counts as 0, which ends any ramp at once.
  void doSetTransitionSamples(int transitionSamples) override {
    m_transitionSamples = std::max(transitionSamples, 0);
    if (this->isDesigned()) restartRamp();
  }

  void reset() override {
    FilterDesign<DesignClass, Channels, StateType>::reset();
    m_glide.letGo();
  }

  void settle() override {
    m_remainingSamples = 0;
    m_transitionParams = this->getParams();
  }

  // A glide keeps a free response from gaining energy only once a check
  // has found its channel fed nothing, and what it makes of what it is fed
  // has no bound known.
  double freeResponseSize() const override {
    if (m_remainingSamples > 0 && this->holdsSignal()) return std::numeric_limits<double>::infinity();
    return FilterDesign<DesignClass, Channels, StateType>::freeResponseSize();
  }
  double gainBound() const override {
    return m_remainingSamples > 0 ? std::numeric_limits<double>::infinity()
                                  : FilterDesign<DesignClass, Channels, StateType>::gainBound();
  }

  int getTransitionSamples() const { return m_transitionSamples; }
  int getRemainingSamples() const { return m_remainingSamples; }
  const Params& getTransitionParams() const { return m_transitionParams; }

 protected:
  void doSetParams(const Params& parameters) override {
    const bool ramps = this->isDesigned();
    if (!ramps) {
      m_remainingSamples = 0;
      m_transitionParams = parameters;
    }
    FilterDesignBase<DesignClass>::doSetParams(parameters);
    if (ramps) restartRamp();
  }

 private:
  // With nothing left to ramp the transition values must equal the target,
  // so a later ramp never starts from stale values.
  void restartRamp() {
    m_remainingSamples = m_transitionSamples;
    if (m_remainingSamples == 0) m_transitionParams = this->getParams();
    m_glide.judge(this->m_design, this->m_tuning);
  }

  template <class Sample>
  void processBlock(int numSamples, Sample* const* arrayOfChannels) {
    if (!this->isDesigned()) return;
    // A ramp cut short leaves the histories to the channels.
    if (m_remainingSamples == 0) m_glide.letGo();
    for (int first = 0; first < numSamples;) {
      const int count = std::min(numSamples - first, this->samplesToCheck());
      const int rampSamples = std::min(m_remainingSamples, count);
      ramp(first, first + rampSamples, arrayOfChannels);
      // The glide keeps its histories over the edges of blocks, which the
      // output must not hear, and lets go where the ramp ends. Through the
      // checks for silence, whose places the blocks do not move, it goes on
      // from the histories written back, ended where a channel rang out.
      if (m_remainingSamples == 0) m_glide.letGo();
      this->processSteady(first + rampSamples, first + count, arrayOfChannels);
      this->advanceToCheck(count, m_remainingSamples > 0 ? m_transitionDesign : this->m_design);
      m_glide.followSilenced(this->m_state);
      first += count;
    }
  }

  // Runs samples first .. end - 1 of every channel through the ramp, the
  // transition design redesigned at every sample, hearing each as it comes.
  template <class Sample>
  void ramp(int first, int end, Sample* const* arrayOfChannels) {
    if (first >= end) return;
    for (int n = first; n < end;) {
      const int heardUntil = this->listenUpToNextSound(n, end, arrayOfChannels);
      for (; n < heardUntil; ++n) {
        stepTransition();
        m_glide.retune(m_transitionDesign, this->m_tuning, this->m_state, this->takesInSound());
        m_glide.process(m_transitionDesign, this->m_state, arrayOfChannels, n);
      }
    }
    m_glide.writeBack(this->m_tuning, this->m_state);
  }

  // Every step is taken anew from the values reached, so each is equal and
  // none depends on where a block began.
  void stepTransition() {
    const int numParams = DesignClass::getNumParams();
    const Params& target = this->getParams();
    const double t = 1. / m_remainingSamples;
    for (int i = 0; i < numParams; ++i) {
      m_transitionParams[i] += (target[i] - m_transitionParams[i]) * t;
    }
    m_transitionDesign.setParams(m_transitionParams);
    if (--m_remainingSamples == 0) m_transitionParams = target;
  }

  Params m_transitionParams;
  DesignClass m_transitionDesign;
  Glide<typename DesignClass::template State<StateType>, Channels, DesignClass::kMaxStages> m_glide;
  int m_transitionSamples;
  int m_remainingSamples = 0;
};

}  // namespace Dsp
