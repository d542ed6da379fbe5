#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "instrument/ParameterRoutes.h"

class SoundCore;
namespace Quillvane {
class WaveformProvider;
}

// What the scans of changes share: a preset played through changes of its
// settings and notes, and the rule a change is held to. A blast is a peak
// over twice (and 0.1 above) the larger of both settings held and a slow
// passage between them; where a scan judges steps too, a click is a step
// from one sample to the next over twice the largest of theirs and a step
// any sound may take.
namespace changescan {

struct Event {
  enum Kind { kNoteOn, kNoteOff, kSet, kPreset, kControl };
  int frame;
  Kind kind;
  int a;       // the key, the parameter, the preset, or the controller
  double b;    // the velocity, or the value
};

inline Event noteOn(int frame, int key, int velocity) { return {frame, Event::kNoteOn, key, double(velocity)}; }
inline Event noteOff(int frame, int key) { return {frame, Event::kNoteOff, key, 0.0}; }
inline Event set(int frame, int parameter, double value) { return {frame, Event::kSet, parameter, value}; }
// A control change a host sends as MIDI: all sound off or all notes off.
inline Event control(int frame, int controller) { return {frame, Event::kControl, controller, 0.0}; }
// A preset chosen: its values handed over as one whole set.
inline Event preset(int frame, int number) { return {frame, Event::kPreset, number, 0.0}; }

using Settings = std::vector<std::pair<int, double>>;

// Settings moved one after the other from `from` to `to` over frames, in
// steps a host's automation takes: a slow passage to compare a change with.
std::vector<Event> sweep(const Settings& from, const Settings& to, int start, int frames);

// What a take of both channels shows over frames [from, to): its largest
// sample, and its largest step from one sample to the next, the one into
// the first frame included.
struct Heard {
  double peak = 0.0;
  double step = 0.0;
};
Heard heardIn(const std::vector<double>& take, int from, int to);
// The larger peak and the larger step of each.
Heard louderOf(std::initializer_list<Heard> takes);

// Takes at one rate of the instrument's sound core, each from a reset, given
// the preset as a host's choice gives it, then the changes and notes a host
// hands over at their frames.
class Unit {
 public:
  Unit(double rate, int block);
  ~Unit();
  double rate() const { return mRate; }
  int frames(double seconds) const;

  // The preset with setup, chosen as one sound, then the events at their frames (in order) over
  // frames frames, in blocks of the sizes given in turn (the unit's block
  // size if none) that end at every setting's frame; both channels, left
  // then right.
  std::vector<double> take(int preset, const Settings& setup, std::vector<Event> events, int frames,
                           const std::vector<int>& blocks = {});
  // What such a take shows over [from, to).
  Heard heard(int preset, const Settings& setup, const std::vector<Event>& events, int from, int to);
  // How many sounds play where the last take ended.
  int soundsPlaying() const;

 private:
  double mRate;
  int mBlock;
  std::unique_ptr<Quillvane::WaveformProvider> mWaveforms;
  std::unique_ptr<SoundCore> mCore;
};

inline bool withinTwiceOf(double peak, double louder) { return peak <= 2.0 * louder || peak <= louder + 0.1; }
// A step between two samples that any sound may take: an onset's or a
// waveform's edge.
inline constexpr double kOrdinaryStep = 0.05;
inline bool stepsWithinTwiceOf(double step, double larger) { return step <= 2.0 * std::max(larger, kOrdinaryStep); }

// A reference rendered only when a change needs it: most changes stay
// within the preset's own level, and the references can only raise the bar.
template <class T>
class Lazy {
 public:
  explicit Lazy(std::function<T()> render) : mRender(std::move(render)) {}
  const T& operator()() {
    if (!mValue) mValue = mRender();
    return *mValue;
  }

 private:
  std::function<T()> mRender;
  std::optional<T> mValue;
};

// A preset heard through a change of some of its knobs: its notes, the
// frame of the change and the frames watched from it.
struct Scene {
  int preset;
  std::vector<Event> notes;
  int change;
  int watchedTo;
  // Frames a slow sweep of the knobs takes, and frames watched after it;
  // with none, both settings held alone are the reference.
  int sweepFrames;
  int watchedAfterSweep;
  // Whether a change's steps from one sample to the next are held to the
  // rule as well as its peak.
  bool judgesSteps = false;
  // Where not empty, the change heard with these notes in place of the
  // scene's is a reference too: a note struck just before it held to what
  // the note struck with it sounds over the others.
  std::vector<Event> notesStruckWithIt;
  std::string where;
  // Changes known to break the rule still, as the failures name them.
  std::set<std::string> stillOpen;
};

// A preset's note 48 at velocity 127 struck 0.1 s in; the change 0.15 s
// into it, or 0.1 s after its release 0.1 s into it; 0.1 s watched, against
// a sweep over 0.3 s.
Scene noteScene(const Unit& unit, int preset, bool inTail);

// Holds changes of a scene's knobs to the rule.
class ChangeCheck {
 public:
  ChangeCheck(Unit& unit, Scene scene);
  // The knobs moved together from the preset's values to `to` and back; a
  // knob already at `to` stays out, and with none left nothing is checked.
  // A failure names the knobs by their keys, or by the name given.
  void expectNoBlast(const std::vector<int>& knobs, double to, const std::string& name = "");

 private:
  Heard heard(const std::vector<Event>& notes, const Settings& setup, std::vector<Event> events, int to);
  // Whether a change keeps to the rule, against the louder of the references.
  bool keepsTo(const Heard& changed, const Heard& louder) const;

  Unit& mUnit;
  Scene mScene;
  Lazy<Heard> mHeld;
};

// The parameters whose row of the parameter table passes the test.
std::vector<int> parametersWhere(const std::function<bool(const ParameterRoute&)>& test);

// A value of p that is another setting than v: a switch or a selector
// half-way round, or where that selects the step v does, at the other end;
// a knob at the far end.
double farValue(int p, double v);

// A preset's own value of p.
double presetValue(int preset, int p);

// Whether the preset's voices draw noise: from the one generator of the
// process, so that no two takes of it sound alike.
bool drawsNoise(int preset);

// The presets in a scan's order, those that showed a fault first, so that
// a sanitizer's sample of the first few shows them.
std::vector<int> everyPresetWith(const std::vector<int>& first);
// The first few of a table under a sanitizer, all of it otherwise.
std::vector<int> sample(std::vector<int> all, std::size_t underSanitizer);

}  // namespace changescan
