#pragma once

// Where a change of a filter's settings comes in the tests that watch what
// it gives out: under a tone, in the tail just after it, or in the quiet
// history long after it.
enum class When { kTone, kTail, kQuiet };

// Seconds at which the tone ends for a change at changeAt seconds: never
// under the tone, tailGap before the change in the tail, at quietEnd in the
// quiet history.
inline double toneEnd(When when, double changeAt, double tailGap, double quietEnd) {
  switch (when) {
    case When::kTone:
      return 1e9;
    case When::kTail:
      return changeAt - tailGap;
    default:
      return quietEnd;
  }
}

inline const char* describe(When when) {
  switch (when) {
    case When::kTone:
      return "under the tone";
    case When::kTail:
      return "in the tail";
    default:
      return "in the quiet history";
  }
}
