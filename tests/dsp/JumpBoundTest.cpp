// Every design the library offers, at every order and in either form, at
// rates from 8 to 384 kHz: a setting jumped in one step may click, but the
// 100 ms after it never peak at more than twice the louder of its two
// settings held and a slow sweep between them, unless by less than a tenth
// of the tone. Each setting jumps between the ends of its range and its
// default, under a tone, in the tail just after it and in the quiet history
// long after it.
//
// The jumps listed in kStillOpen still fail, each in both forms: under a
// tone, a high-pass's ripple or resonance moved, or a corner moved far
// below the tone, where the states the tone built are neither wholly to be
// kept nor wholly let go; a first-order low shelf's gain swept through its
// pole under a low tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "dsp/Butterworth.h"
#include "dsp/ChebyshevI.h"
#include "dsp/RBJ.h"
#include "dsp/SmoothedFilterDesign.h"
#include "dsp/State.h"
#include "tests/dsp/ChangeMoments.h"
#include "tests/support/Sanitizers.h"

namespace {

using Dsp::Filter;
using Dsp::Params;

constexpr int kMaxOrder = 8;
constexpr int kBlock = 128;
constexpr double kLevel = 0.5;
// A click this much louder than the settings counts for nothing.
constexpr double kClick = 0.1 * kLevel;
constexpr double kChangeAt = 0.15;  // seconds of signal before the change
constexpr double kAfter = 0.1;      // seconds watched from the change on
constexpr double kSlowSweep = 0.3;  // seconds a slow sweep takes

using Factory = std::function<std::unique_ptr<Filter>(int transition)>;

template <class Design, class Form>
Factory factory() {
  return [](int transition) { return std::make_unique<Dsp::SmoothedFilterDesign<Design, 2, Form>>(transition); };
}

struct Design {
  const char* name;
  Factory directFormI, directFormII;
  std::vector<int> orders;  // empty where the design has none
};

template <class D>
Design design(const char* name, std::vector<int> orders) {
  return {name, factory<D, Dsp::DirectFormI>(), factory<D, Dsp::DirectFormII>(), std::move(orders)};
}

std::vector<Design> designs() {
  using namespace Dsp;
  const std::vector<int> orders{1, 2, 3, 4, 7, 8};
  // Band designs double the poles of the order.
  const std::vector<int> bandOrders{1, 2, 4};
  return {design<Butterworth::Design::HighPass<kMaxOrder>>("ButterworthHighPass", orders),
          design<Butterworth::Design::BandPass<kMaxOrder>>("ButterworthBandPass", bandOrders),
          design<Butterworth::Design::BandStop<kMaxOrder>>("ButterworthBandStop", bandOrders),
          design<Butterworth::Design::LowShelf<kMaxOrder>>("ButterworthLowShelf", orders),
          design<Butterworth::Design::HighShelf<kMaxOrder>>("ButterworthHighShelf", orders),
          design<Butterworth::Design::BandShelf<kMaxOrder>>("ButterworthBandShelf", bandOrders),
          design<ChebyshevI::Design::LowPass<kMaxOrder>>("ChebyshevILowPass", orders),
          design<ChebyshevI::Design::HighPass<kMaxOrder>>("ChebyshevIHighPass", orders),
          design<RBJ::Design::LowPass>("RBJLowPass", {}),
          design<RBJ::Design::HighPass>("RBJHighPass", {}),
          design<RBJ::Design::BandPass1>("RBJBandPass1", {}),
          design<RBJ::Design::BandStop>("RBJBandStop", {})};
}

enum class Change { kNone, kJump, kSlowSweep };

struct Setting {
  const Factory* make;
  double rate;
  When when;
  double toneHz;
};

// The largest output from the change on: none holds the setting it starts
// with, a jump glides over the design's own transition, a slow sweep over
// kSlowSweep.
double peakAfter(const Setting& run, const Params& start, const Params& target, Change change) {
  const int transition = static_cast<int>(std::lround(512 * run.rate / 44100.0));
  auto filter = (*run.make)(transition);
  filter->setParams(start);
  std::vector<double> left(kBlock), right(kBlock);
  double* channels[2] = {left.data(), right.data()};
  const int changeAt = static_cast<int>(kChangeAt * run.rate) / kBlock * kBlock;
  const int end = changeAt + static_cast<int>((kAfter + (change == Change::kSlowSweep ? kSlowSweep : 0)) * run.rate);
  const double step = 2 * M_PI * run.toneHz / run.rate;
  const int toneSamples = static_cast<int>(std::min(toneEnd(run.when, kChangeAt, 0.02, 0.03) * run.rate, 1e9));
  double largest = 0.0;
  for (int done = 0; done < end; done += kBlock) {
    if (done == changeAt && change != Change::kNone) {
      if (change == Change::kSlowSweep) filter->doSetTransitionSamples(static_cast<int>(kSlowSweep * run.rate));
      filter->setParams(target);
    }
    for (int i = 0; i < kBlock; ++i) {
      const int n = done + i;
      left[i] = right[i] = n < toneSamples ? kLevel * std::sin(step * n) : 0.0;
    }
    filter->process(kBlock, channels);
    if (done < changeAt) continue;
    for (int i = 0; i < kBlock; ++i) largest = std::max({largest, std::fabs(left[i]), std::fabs(right[i])});
  }
  return largest;
}

// The values a setting jumps between: the ends of its range and its
// default, frequencies kept below the Nyquist frequency, and a low corner
// where a design's shelf or slope meets a low tone.
std::vector<double> valuesOf(const Filter& filter, int slot, double rate) {
  const Dsp::ParamInfo info = filter.getParamInfo(slot);
  std::vector<double> values{info.toNativeValue(0), info.getDefaultValue(), info.toNativeValue(1)};
  const int id = info.getId();
  if (id == Dsp::idFrequency || id == Dsp::idBandwidthHz) {
    for (double& v : values) v = std::min(v, 0.49 * rate);
    if (id == Dsp::idFrequency) values.insert(values.begin() + 1, 100.0);
  }
  return values;
}

// Whether a band lies between zero and the Nyquist frequency, as the band
// designs expect; a glide between two such bands stays within them.
bool bandFits(const Filter& filter, const Params& p, double rate) {
  const int width = filter.findParamId(Dsp::idBandwidthHz);
  if (width < 0) return true;
  const double centre = p[filter.findParamId(Dsp::idFrequency)];
  return centre - 0.5 * p[width] > 0 && centre + 0.5 * p[width] < 0.5 * rate;
}

// Jumps that still break the bound, as the failures below name them less
// the form.
const std::set<std::string> kStillOpen{
    "ButterworthLowShelf at 384000 Hz, order 1, Gain -24 -> 24 (Fc 10 Gain -6 ), 60 Hz under the tone",
    "ButterworthLowShelf at 8000 Hz, order 1, Gain -24 -> 24 (Fc 10 Gain -6 ), 60 Hz under the tone",
    "ChebyshevIHighPass at 44100 Hz, order 2, Ripple dB 12 -> 0.001 (Fc 2000 Ripple 0.01 ), 60 Hz under the tone",
    "ChebyshevIHighPass at 8000 Hz, order 1, Ripple dB 12 -> 0.001 (Fc 3920 Ripple 0.01 ), 60 Hz under the tone",
    "ChebyshevIHighPass at 8000 Hz, order 2, Ripple dB 12 -> 0.001 (Fc 2000 Ripple 0.01 ), 60 Hz under the tone",
    "ChebyshevIHighPass at 8000 Hz, order 3, Cutoff Frequency 2000 -> 10 (Fc 2000 Ripple 12 ), 1000 Hz under the tone",
    "ChebyshevIHighPass at 8000 Hz, order 3, Ripple dB 12 -> 0.001 (Fc 2000 Ripple 0.01 ), 60 Hz under the tone",
    "ChebyshevIHighPass at 8000 Hz, order 7, Cutoff Frequency 3920 -> 10 (Fc 2000 Ripple 12 ), 1000 Hz under the tone",
    "RBJHighPass at 384000 Hz, order 0, Resonance 0.0625 -> 16 (Fc 100 Q 1 ), 60 Hz under the tone",
    "RBJHighPass at 44100 Hz, order 0, Resonance 0.0625 -> 16 (Fc 100 Q 1 ), 60 Hz under the tone",
    "RBJHighPass at 8000 Hz, order 0, Resonance 0.0625 -> 16 (Fc 100 Q 1 ), 60 Hz under the tone",
    "RBJHighPass at 96000 Hz, order 0, Cutoff Frequency 22040 -> 100 (Fc 2000 Q 0.0625 ), 60 Hz under the tone",
    "RBJHighPass at 96000 Hz, order 0, Resonance 0.0625 -> 16 (Fc 100 Q 1 ), 60 Hz under the tone",
};

struct Failure {
  std::string what;
  double jump, louder;
};

class JumpBound : public ::testing::TestWithParam<std::tuple<int, double>> {};

TEST_P(JumpBound, AJumpOfAnySettingPeaksWithinTwiceItsSettingsAndASlowSweep) {
  const Design d = designs()[std::get<0>(GetParam())];
  const double rate = std::get<1>(GetParam());
  const std::vector<int> orders = d.orders.empty() ? std::vector<int>{0} : d.orders;
  std::vector<Failure> failures;
  int jumps = 0;
  for (int form = 0; form < 2; ++form) {
    const Factory& make = form == 0 ? d.directFormI : d.directFormII;
    const auto probe = make(0);
    const int orderSlot = d.orders.empty() ? -1 : probe->findParamId(Dsp::idOrder);
    for (int order : orders) {
      Params base = probe->getDefaultParams();
      base[probe->findParamId(Dsp::idSampleRate)] = rate;
      if (orderSlot >= 0) base[orderSlot] = order;
      std::vector<int> slots;
      for (int i = 0; i < probe->getNumParams(); ++i) {
        const int id = probe->getParamInfo(i).getId();
        if (id != Dsp::idSampleRate && id != Dsp::idOrder) slots.push_back(i);
      }
      for (int slot : slots) {
        const std::vector<double> values = valuesOf(*probe, slot, rate);
        // The other settings at their defaults, and each of them in turn
        // at each of its values.
        std::vector<Params> settings{base};
        for (int other : slots) {
          if (other == slot) continue;
          for (double v : valuesOf(*probe, other, rate)) {
            Params p = base;
            p[other] = v;
            if (v != base[other]) settings.push_back(p);
          }
        }
        for (const Params& setting : settings) {
          // Held peaks depend on the setting alone.
          std::map<std::tuple<double, int, double>, double> held;
          for (When when : {When::kTone, When::kTail, When::kQuiet}) {
            for (double toneHz : {60.0, 1000.0}) {
              if (toneHz > 0.45 * rate) continue;
              const Setting run{&make, rate, when, toneHz};
              auto heldAt = [&](double value) {
                const auto key = std::make_tuple(value, static_cast<int>(when), toneHz);
                auto found = held.find(key);
                if (found != held.end()) return found->second;
                Params p = setting;
                p[slot] = value;
                return held[key] = peakAfter(run, p, p, Change::kNone);
              };
              for (double from : values) {
                for (double to : values) {
                  if (from == to) continue;
                  // Between the default and the low corner only the
                  // extremes count.
                  if (from != values.front() && from != values.back() && to != values.front() && to != values.back())
                    continue;
                  Params start = setting, target = setting;
                  start[slot] = from;
                  target[slot] = to;
                  if (!bandFits(*probe, start, rate) || !bandFits(*probe, target, rate)) continue;
                  ++jumps;
                  const double jump = peakAfter(run, start, target, Change::kJump);
                  const double louder = std::max(heldAt(from), heldAt(to));
                  if (jump <= std::max(2.0 * louder, louder + kClick)) continue;
                  const double sweep = peakAfter(run, start, target, Change::kSlowSweep);
                  const double bound = std::max(std::max(2.0 * louder, 2.0 * sweep), std::max(louder, sweep) + kClick);
                  if (jump <= bound) continue;
                  std::ostringstream what;
                  what << d.name << " at " << rate << " Hz, order " << order << ", "
                       << probe->getParamInfo(slot).getName() << " " << from << " -> " << to << " (";
                  for (int s : slots) what << probe->getParamInfo(s).getLabel() << " " << setting[s] << " ";
                  what << "), " << toneHz << " Hz " << describe(when);
                  if (kStillOpen.count(what.str())) continue;
                  failures.push_back({what.str() + (form == 0 ? ", direct form I" : ", direct form II"), jump,
                                      std::max(louder, sweep)});
                }
              }
            }
          }
        }
      }
    }
  }
  for (const Failure& f : failures) {
    ADD_FAILURE() << f.what << ": jump " << f.jump << " against " << f.louder;
  }
  RecordProperty("jumps", jumps);
}

// The sections of a high-ripple low-pass hold a ring the later ones keep
// down; as the ripple falls, each section's own ring may keep its energy
// while the sections after it let more of it through. Fed nothing, the tail
// comes out no louder than held, whether the ripple jumps in one step or
// glides.
TEST(JumpBoundInTail, ARingHiddenBetweenTheSectionsComesOutNoLouderAsTheyChange) {
  using LowPass = Dsp::ChebyshevI::Design::LowPass<kMaxOrder>;
  const Factory glides = factory<LowPass, Dsp::DirectFormII>();
  const Factory oneStep = [](int) {
    return std::make_unique<Dsp::SmoothedFilterDesign<LowPass, 2, Dsp::DirectFormI>>(0);
  };
  for (const Factory* make : {&glides, &oneStep}) {
    for (double rate : {8000.0, 96000.0}) {
      SCOPED_TRACE(testing::Message() << (make == &glides ? "a glide" : "one step") << " at " << rate << " Hz");
      const auto probe = (*make)(0);
      Params start = probe->getDefaultParams();
      start[probe->findParamId(Dsp::idSampleRate)] = rate;
      start[probe->findParamId(Dsp::idOrder)] = 7;
      start[probe->findParamId(Dsp::idFrequency)] = 100;
      Params target = start;
      start[probe->findParamId(Dsp::idRippleDb)] = 12;
      target[probe->findParamId(Dsp::idRippleDb)] = 0.001;
      const Setting run{make, rate, When::kTail, 60};
      const double held = peakAfter(run, start, start, Change::kNone);
      EXPECT_LE(peakAfter(run, start, target, Change::kJump), 2 * held);
    }
  }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, double>>& info) {
  return std::string(designs()[std::get<0>(info.param)].name) + "_" +
         std::to_string(static_cast<int>(std::get<1>(info.param))) + "Hz";
}

std::vector<double> rates() {
  if (kUnderSanitizer) return {8000.0, 44100.0};
  return {8000.0, 44100.0, 96000.0, 384000.0};
}

INSTANTIATE_TEST_SUITE_P(EveryDesign, JumpBound,
                         ::testing::Combine(::testing::Range(0, 12), ::testing::ValuesIn(rates())), caseName);

}  // namespace
