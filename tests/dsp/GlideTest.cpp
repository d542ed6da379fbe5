// A glide carries a section's histories from change to change in the terms
// its carry works in, handing them back to the channels' own form at its
// stops: the same carry that a history meets in its own form, with the same
// guarantee. Where only the zeros move, what it gives out is exactly what
// the poles' state, built by the signal, makes of the numerator of the
// moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "dsp/Cascade.h"
#include "dsp/Glide.h"
#include "dsp/State.h"

namespace {

using Dsp::BiquadBase;

// One section, another at every sample, run as a design.
struct Walk {
  std::vector<BiquadBase> sections;
  int at = 0;

  int getNumStages() const { return 1; }
  const BiquadBase& operator[](int) const { return sections[at]; }
};

// Poles anywhere within the circle, near it and far, a ringing pair or two
// real ones, and zeros anywhere.
Walk randomWalk(unsigned seed, int length) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Walk walk;
  for (int i = 0; i < length; ++i) {
    const double radius = 1 - std::pow(10.0, -5 * unit(random));
    double a1, a2;
    if (unit(random) < 0.5) {
      const double angle = M_PI * unit(random);
      a1 = -2 * radius * std::cos(angle);
      a2 = radius * radius;
    } else {
      const double other = radius * (2 * unit(random) - 1);
      a1 = -(radius + other);
      a2 = radius * other;
    }
    BiquadBase s;
    s.setCoefficients(1, a1, a2, 2 * unit(random) - 1, 2 * unit(random) - 1, 2 * unit(random) - 1);
    walk.sections.push_back(s);
  }
  return walk;
}

// A channel, its tuning, and the glide over it, stopping where a filter's
// checks for silence would.
template <class Form>
struct Gliding {
  using Channel = Dsp::CascadeStages<1>::State<Form>;
  static constexpr int kStop = 64;

  Channel channel;
  Dsp::Tuning tuning;
  Dsp::Glide<Channel, 1, 1> glide;

  double run(const Walk& walk, double in, int sample) {
    const bool fed = in != 0;
    glide.retune(walk, &tuning, &channel, &fed);
    double* channels[1] = {&in};
    glide.process(walk, &channel, channels, 0);
    if ((sample + 1) % kStop == 0) {
      glide.writeBack(&tuning, &channel);
      glide.letGo();
    }
    return in;
  }
};

double source(int i) { return std::sin(0.3 * i) + (i % 7 == 0 ? 1 : 0); }

// Fed a signal under the walk's first section, the history fed nothing
// gives out no more energy, however the walk redraws the section, than it
// would have left alone.
template <class Form>
void expectNoEnergyGained(Walk walk, const char* name) {
  Gliding<Form> g;
  Dsp::Cascade::retune(&walk.sections[0], 1, &g.tuning, &g.channel, 1, nullptr);
  for (int i = 0; i < 64; ++i) {
    double x = source(i);
    Dsp::Cascade::processChain(&walk.sections[0], 1, 1, &x, g.channel);
  }
  auto alone = g.channel;
  double held = 0.0;
  for (int i = 0; i < 1 << 20; ++i) {
    double silence = 0.0;
    Dsp::Cascade::processChain(&walk.sections[0], 1, 1, &silence, alone);
    held += silence * silence;
  }
  double given = 0.0;
  for (walk.at = 0; walk.at < static_cast<int>(walk.sections.size()); ++walk.at) {
    const double out = g.run(walk, 0.0, walk.at);
    given += out * out;
  }
  EXPECT_LE(given, held * (1 + 1e-9)) << name;
}

TEST(Glide, AHistoryFedNothingGainsNoEnergyHoweverTheGlideMoves) {
  for (unsigned seed : {1u, 2u, 3u}) {
    expectNoEnergyGained<Dsp::DirectFormI>(randomWalk(seed, 4096), "direct form I");
    expectNoEnergyGained<Dsp::DirectFormII>(randomWalk(seed, 4096), "direct form II");
  }
}

// Under a signal, the glide gives what each history carried in its own form
// at every change gives, but for rounding. A history in direct form I holds
// no more of its poles' state than its free response shows, so carried at
// every change it parts from the glide where the zeros all but cancel a
// pole; the form whose history is the poles' state is compared.
template <class Form>
void expectSameAsOwnForm(Walk walk, const char* name) {
  Gliding<Form> g;
  Dsp::CascadeStages<1>::State<Form> own;
  Dsp::Tuning ownTuning;
  std::vector<double> glided, carried;
  for (walk.at = 0; walk.at < static_cast<int>(walk.sections.size()); ++walk.at) {
    const BiquadBase& section = walk.sections[walk.at];
    glided.push_back(g.run(walk, source(walk.at), walk.at));
    double x = source(walk.at);
    const bool fed = true;
    Dsp::Cascade::retune(&section, 1, &ownTuning, &own, 1, &fed);
    Dsp::Cascade::processChain(&section, 1, 1, &x, own);
    carried.push_back(x);
  }
  double largest = 0.0, apart = 0.0;
  for (size_t i = 0; i < carried.size(); ++i) {
    largest = std::max(largest, std::fabs(carried[i]));
    apart = std::max(apart, std::fabs(glided[i] - carried[i]));
  }
  EXPECT_LE(apart, 1e-9 * largest) << name;
}

TEST(Glide, GivesWhatTheHistoriesCarriedInTheirOwnFormGive) {
  for (unsigned seed : {4u, 5u, 6u}) {
    expectSameAsOwnForm<Dsp::DirectFormII>(randomWalk(seed, 4096), "direct form II");
  }
}

// Poles held still while the numerator moves at every sample: the output is
// the poles' own recursion, run on the signal, seen through the numerator
// of the moment, in either form, through a glide and a jump alike.
template <class Form>
void expectZerosMovedAtOnce(const char* name) {
  const double a1 = -1.6, a2 = 0.8;
  auto numerator = [](int n) { return std::array<double, 3>{1 + 0.01 * n, -0.5 + 0.003 * n, 0.2 - 0.002 * n}; };
  Walk walk;
  for (int n = 0; n < 600; ++n) {
    const auto b = numerator(n < 300 ? 0 : n - 299);
    BiquadBase s;
    s.setCoefficients(1, a1, a2, b[0], b[1], b[2]);
    walk.sections.push_back(s);
  }
  Gliding<Form> glided;
  Dsp::CascadeStages<1>::State<Form> jumped;
  Dsp::Tuning jumpedTuning;
  double w1 = 0.0, w2 = 0.0, apart = 0.0, largest = 0.0;
  for (walk.at = 0; walk.at < static_cast<int>(walk.sections.size()); ++walk.at) {
    const double in = source(walk.at);
    const double w = in - a1 * w1 - a2 * w2;
    const auto b = numerator(walk.at < 300 ? 0 : walk.at - 299);
    const double expected = b[0] * w + b[1] * w1 + b[2] * w2;
    // The jump goes straight to the numerator the glide reaches last.
    const auto last = numerator(static_cast<int>(walk.sections.size()) - 300);
    const double expectedJump = walk.at < 300 ? expected : last[0] * w + last[1] * w1 + last[2] * w2;
    w2 = w1;
    w1 = w;
    const double viaGlide = glided.run(walk, in, walk.at);
    const BiquadBase& section = walk.sections[walk.at < 300 ? 0 : walk.sections.size() - 1];
    double viaJump = in;
    const bool fed = true;
    Dsp::Cascade::retune(&section, 1, &jumpedTuning, &jumped, 1, &fed);
    Dsp::Cascade::processChain(&section, 1, 1, &viaJump, jumped);
    largest = std::max(largest, std::fabs(expected));
    apart = std::max({apart, std::fabs(viaGlide - expected), std::fabs(viaJump - expectedJump)});
  }
  EXPECT_LE(apart, 1e-9 * largest) << name;
}

TEST(Glide, AChangeOfTheZerosAloneIsHeardAtOnceAndNothingElse) {
  expectZerosMovedAtOnce<Dsp::DirectFormI>("direct form I");
  expectZerosMovedAtOnce<Dsp::DirectFormII>("direct form II");
}

}  // namespace
