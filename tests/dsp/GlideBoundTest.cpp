// Every design the effect units build glides from one end of a setting to
// the other without giving out more than its settings do. From the change
// on, through the glide and its ring-out, the output never peaks at more
// than twice the louder of the two settings held and of a slow sweep
// between them, unless by less than a tenth of the tone: under the tone, in
// the tail just after it and in the quiet history long after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dsp/Butterworth.h"
#include "dsp/ChebyshevI.h"
#include "dsp/RBJ.h"
#include "dsp/SmoothedFilterDesign.h"
#include "dsp/State.h"
#include "tests/dsp/ChangeMoments.h"

namespace {

using Dsp::Filter;
using Dsp::ParamID;
using Dsp::Params;

constexpr int kTransition = 512;  // samples at 44.1 kHz
constexpr int kBlock = 128;
constexpr double kLevel = 0.5;
// A click this much louder than the settings counts for nothing.
constexpr double kClick = 0.1 * kLevel;

template <class Design, class Form>
std::unique_ptr<Filter> make() {
  return std::make_unique<Dsp::SmoothedFilterDesign<Design, 2, Form>>(kTransition);
}

// A setting glides between two values with the design's other settings at
// fixed values.
struct Edge {
  ParamID moving;
  double low, high;
  std::vector<std::pair<ParamID, double>> at;
};

// The four edges of the rectangle two settings span.
std::vector<Edge> rectangle(ParamID a, double aLow, double aHigh, ParamID b, double bLow, double bHigh) {
  return {{a, aLow, aHigh, {{b, bLow}}},
          {a, aLow, aHigh, {{b, bHigh}}},
          {b, bLow, bHigh, {{a, aLow}}},
          {b, bLow, bHigh, {{a, aHigh}}}};
}

// A design as a unit builds it, and the glides of the settings the units
// move, out to the ends of their ranges.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<Filter>()> build;
  std::vector<std::pair<ParamID, double>> fixed;  // order and the like
  std::vector<Edge> edges;
};

std::vector<Kind> kinds(double rate) {
  using namespace Dsp;
  const double top = 0.49 * rate;
  const auto cutoffAndQ = rectangle(idFrequency, 10.0, top, idQ, 0.0625, 16.0);
  const auto centreAndWidth = rectangle(idFrequency, 10.0, top, idBandwidth, 0.0625, 16.0);
  const auto cutoffAndRipple = rectangle(idFrequency, 10.0, top, idRippleDb, 0.001, 12.0);
  // A band's edges kept within zero and the Nyquist frequency.
  const std::vector<Edge> band{{idFrequency, 150.0, 2400.0, {{idBandwidthHz, 200.0}}},
                               {idBandwidthHz, 200.0, 4000.0, {{idFrequency, 2400.0}}}};
  std::vector<Kind> k;
  // The filter unit's eight.
  k.push_back({"RBJ low-pass", make<RBJ::Design::LowPass, DirectFormII>, {}, cutoffAndQ});
  k.push_back({"RBJ high-pass", make<RBJ::Design::HighPass, DirectFormII>, {}, cutoffAndQ});
  k.push_back({"RBJ band-pass", make<RBJ::Design::BandPass1, DirectFormII>, {}, centreAndWidth});
  k.push_back({"RBJ band-stop", make<RBJ::Design::BandStop, DirectFormII>, {}, centreAndWidth});
  for (double order : {2.0, 4.0}) {
    k.push_back({"Chebyshev I low-pass",
                 make<ChebyshevI::Design::LowPass<4>, DirectFormII>,
                 {{idOrder, order}},
                 cutoffAndRipple});
    k.push_back({"Chebyshev I high-pass",
                 make<ChebyshevI::Design::HighPass<4>, DirectFormII>,
                 {{idOrder, order}},
                 cutoffAndRipple});
  }
  // Dump/expand's two, from the bottom of the sweep to its cap.
  k.push_back({"Chebyshev I low-pass, direct form I",
               make<ChebyshevI::Design::LowPass<2>, DirectFormI>,
               {{idOrder, 2}, {idRippleDb, 0.01}},
               {{idFrequency, 10.0, 21000.0, {}}}});
  k.push_back({"Chebyshev I high-pass, direct form I",
               make<ChebyshevI::Design::HighPass<2>, DirectFormI>,
               {{idOrder, 2}, {idRippleDb, 0.01}},
               {{idFrequency, 0.0045, 21000.0, {}}}});
  // The equaliser's five and the bass enhancer's two.
  k.push_back({"Butterworth low shelf",
               make<Butterworth::Design::LowShelf<2>, DirectFormI>,
               {{idOrder, 2}},
               rectangle(idFrequency, 400.0, 4400.0, idGain, -24.0, 24.0)});
  k.push_back({"Butterworth high shelf",
               make<Butterworth::Design::HighShelf<2>, DirectFormI>,
               {{idOrder, 2}},
               rectangle(idFrequency, 400.0, 4400.0, idGain, -24.0, 24.0)});
  k.push_back({"Butterworth band shelf",
               make<Butterworth::Design::BandShelf<2>, DirectFormI>,
               {{idOrder, 2}, {idFrequency, 2400.0}, {idBandwidthHz, 4000.0}},
               {{idGain, -24.0, 24.0, {}}}});
  k.push_back({"Butterworth band-pass", make<Butterworth::Design::BandPass<2>, DirectFormI>, {{idOrder, 2}}, band});
  k.push_back({"Butterworth band-stop", make<Butterworth::Design::BandStop<2>, DirectFormI>, {{idOrder, 2}}, band});
  k.push_back({"Butterworth high-pass",
               make<Butterworth::Design::HighPass<2>, DirectFormI>,
               {{idOrder, 2}},
               {{idFrequency, 10.0, top, {}}}});
  return k;
}

constexpr double kOnset = 0.25;     // seconds of tone before the change
constexpr double kAfter = 0.3;      // seconds watched from the change on
constexpr double kSlowSweep = 0.3;  // seconds a slow sweep takes

enum class Change { kNone, kJump, kSlowSweep };

// The largest output from the change on: none holds the setting it starts
// with, a jump glides over the design's transition, a slow sweep over
// kSlowSweep.
double peakAfter(const Kind& kind, const Params& start, const Params& target, double rate, double toneHz, When when,
                 Change change) {
  auto filter = kind.build();
  filter->setParams(start);
  filter->doSetTransitionSamples(static_cast<int>(std::lround(kTransition * rate / 44100.0)));
  std::vector<double> left(kBlock), right(kBlock);
  double* channels[2] = {left.data(), right.data()};
  const int changeAt = static_cast<int>(kOnset * rate) / kBlock * kBlock;
  const int end = changeAt + static_cast<int>((kAfter + (change == Change::kSlowSweep ? kSlowSweep : 0)) * rate);
  double largest = 0.0;
  for (int done = 0; done < end; done += kBlock) {
    if (done == changeAt && change != Change::kNone) {
      if (change == Change::kSlowSweep) filter->doSetTransitionSamples(static_cast<int>(kSlowSweep * rate));
      filter->setParams(target);
    }
    for (int i = 0; i < kBlock; ++i) {
      const double t = (done + i) / rate;
      left[i] = right[i] = t < toneEnd(when, kOnset, 0.05, 0.05) ? kLevel * std::sin(2 * M_PI * toneHz * t) : 0.0;
    }
    filter->process(kBlock, channels);
    if (done < changeAt) continue;
    for (int i = 0; i < kBlock; ++i) largest = std::max({largest, std::fabs(left[i]), std::fabs(right[i])});
  }
  return largest;
}

TEST(GlideBound, EveryDesignGlidesBetweenTheEndsOfItsSettingsWithinTheirLevels) {
  for (double rate : {44100.0, 96000.0}) {
    for (const Kind& kind : kinds(rate)) {
      const auto probe = kind.build();
      Params base = probe->getDefaultParams();
      base[probe->findParamId(Dsp::idSampleRate)] = rate;
      for (const auto& [id, value] : kind.fixed) base[probe->findParamId(id)] = value;
      for (const Edge& edge : kind.edges) {
        Params low = base;
        for (const auto& [id, value] : edge.at) low[probe->findParamId(id)] = value;
        Params high = low;
        const int slot = probe->findParamId(edge.moving);
        low[slot] = edge.low;
        high[slot] = edge.high;
        for (bool up : {true, false}) {
          const Params& from = up ? low : high;
          const Params& to = up ? high : low;
          for (When when : {When::kTone, When::kTail, When::kQuiet}) {
            for (double toneHz : {60.0, 1000.0}) {
              auto peak = [&](const Params& start, Change change) {
                return peakAfter(kind, start, to, rate, toneHz, when, change);
              };
              const double jump = peak(from, Change::kJump);
              const double heldFrom = peak(from, Change::kNone);
              const double heldTo = peak(to, Change::kNone);
              const double sweep = peak(from, Change::kSlowSweep);
              const double louder = std::max({heldFrom, heldTo, sweep});
              const double bound = std::max(2.0 * louder, louder + kClick);

              EXPECT_LE(jump, bound) << kind.name << " at " << rate << " Hz, parameter " << slot << " from "
                                     << from[slot] << " to " << to[slot] << " (" << from[1] << ", " << from[2] << ", "
                                     << from[3] << "), " << toneHz << " Hz " << describe(when) << ": held " << heldFrom
                                     << " and " << heldTo << ", swept " << sweep;
            }
          }
        }
      }
    }
  }
}

// A section's history fed nothing, its coefficients redrawn at every sample
// as a glide redesigns them, gives out no more energy than it would have
// given out left alone: each time the section changes, the history meets it
// carried over, and never with more than it held.
template <class StateType>
void expectNoEnergyGained(const std::vector<Dsp::BiquadBase>& walk, const char* name) {
  using Stages = Dsp::CascadeStages<1>;
  Stages::State<StateType> state;
  Dsp::Tuning tuning;
  double signal[64];
  for (int i = 0; i < 64; ++i) signal[i] = std::sin(0.3 * i) + (i % 7 == 0 ? 1 : 0);
  Dsp::Cascade::retune(&walk[0], 1, &tuning, &state, 1, nullptr);
  Dsp::Cascade::processChain(&walk[0], 1, 64, signal, state);
  // What the history would give out left alone.
  auto alone = state;
  double held = 0.0;
  for (int i = 0; i < 1 << 20; ++i) {
    double silence = 0.0;
    Dsp::Cascade::processChain(&walk[0], 1, 1, &silence, alone);
    held += silence * silence;
  }
  double given = 0.0;
  for (const Dsp::BiquadBase& section : walk) {
    double silence = 0.0;
    Dsp::Cascade::retune(&section, 1, &tuning, &state, 1, nullptr);
    Dsp::Cascade::processChain(&section, 1, 1, &silence, state);
    given += silence * silence;
  }
  EXPECT_LE(given, held * (1 + 1e-9)) << name;
}

TEST(GlideBound, AHistoryFedNothingGainsNoEnergyHoweverItsCoefficientsMove) {
  // Poles drawn anywhere within the circle, slow and fast, ringing and real,
  // zeros anywhere, a new section every sample.
  std::vector<Dsp::BiquadBase> walk;
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xffff) / 65536.0;
  };
  for (int i = 0; i < 4096; ++i) {
    const double radius = 1 - std::pow(10.0, -4 * next());
    const double angle = M_PI * next();
    Dsp::BiquadBase s;
    if (next() < 0.5) {
      s.setCoefficients(1, -2 * radius * std::cos(angle), radius * radius, next() - 0.5, 2 * next() - 1, next() - 0.5);
    } else {
      const double other = radius * (2 * next() - 1);
      s.setCoefficients(1, -(radius + other), radius * other, next() - 0.5, 2 * next() - 1, next() - 0.5);
    }
    walk.push_back(s);
  }
  expectNoEnergyGained<Dsp::DirectFormI>(walk, "direct form I");
  expectNoEnergyGained<Dsp::DirectFormII>(walk, "direct form II");
}

}  // namespace
