/*
 * Renders one note of the instrument into a WAVE file, and reads the settings for it from the
 * command line. readNoteRenderSettings checks the options that noteRenderOptions lists and turns
 * the two durations into frame counts. openNoteFile opens the writer with the total frame count up
 * front. renderNoteInto then plays the note block by block into it, closes it, and passes the
 * clipped-sample count back. renderNoteToFile chains the two, and each step names its own failure
 * through fail.
 */
#include "tools/thudrokka/NoteRender.h"

#include <algorithm>
#include <cmath>

#include "instrument/WaveFileWriter.h"
#include "tools/thudrokka/InstrumentHost.h"
#include "tools/thudrokka/Subcommands.h"

namespace {
constexpr double kMaxSeconds = 600.0;
}  // namespace

// Each duration is rounded to whole frames on its own, e.g. length 1 at 44100 Hz gives 44100
// frames, and a tail of 0.00001 s gives 0.441, so 0 frames.
int64_t NoteRenderSettings::noteFrames() const { return std::llround(length * rate); }

int64_t NoteRenderSettings::totalFrames() const { return noteFrames() + std::llround(tail * rate); }

const std::vector<OptionSpec>& noteRenderOptions() {
  static const std::vector<OptionSpec> options = {
      {"--note", "K", "48",
       "MIDI note number, 0 to 127; note 69 sounds at 932.33 Hz, the instrument's own tuning (a preset in kick "
       "transpose mode sounds alike on every note)"},
      {"--velocity", "V", "127", "velocity, 1 to 127"},
      {"--length", "SECONDS", "1", "how long the note is held"},
      {"--tail", "SECONDS", "1", "how long to render after the release"},
      {"--rate", "HZ", "44100", "sample rate in whole hertz, 8000 to 384000"},
      {"--block", "FRAMES", "512", "frames per render call, 1 to 8192"},
      {"--bits", "24|32", "24", "24-bit integer or 32-bit float samples"},
  };
  return options;
}

bool readNoteRenderSettings(CommandLine& line, NoteRenderSettings* s, std::string* error) {
  // The WAVE header holds a whole number of frames per second: a rate it
  // cannot say would play off pitch.
  int rate = 0;
  if (!line.intValue("--note", 0, 127, &s->note) || !line.intValue("--velocity", 1, 127, &s->velocity) ||
      !line.doubleValue("--length", 0.0, kMaxSeconds, &s->length) ||
      !line.doubleValue("--tail", 0.0, kMaxSeconds, &s->tail) || !line.intValue("--rate", 8000, 384000, &rate) ||
      !line.intValue("--block", 1, 8192, &s->block) || !line.choiceValue("--bits", {24, 32}, &s->bits)) {
    *error = line.error();
    return false;
  }
  s->rate = rate;
  // Both durations may be 0, or may round to 0: length 0.00001 and tail 0 at 8000 Hz gives 0.08
  // frames, so none.
  if (s->totalFrames() == 0) {
    *error = "--length and --tail give no frames to render at this rate";
    return false;
  }
  return true;
}

bool renderNote(InstrumentHost& host, const NoteRenderSettings& settings, Quillvane::WaveFileWriter& file,
                std::string* error) {
  const int64_t noteFrames = settings.noteFrames();
  const int64_t total = settings.totalFrames();
  std::vector<float> left(static_cast<std::size_t>(settings.block));
  std::vector<float> right(left.size());
  std::vector<double> leftOut(left.size());
  std::vector<double> rightOut(left.size());
  bool released = false;
  // The note starts at offset 0 of the first block, before anything is rendered.
  if (host.noteOn(settings.note, settings.velocity, 0) != noErr) {
    *error = "the instrument refused the note";
    return false;
  }
  for (int64_t position = 0; position < total;) {
    // The last block holds only what is left: 88200 frames in blocks of 512 make 172 full blocks
    // and one of 136.
    const int n = static_cast<int>(std::min<int64_t>(settings.block, total - position));
    // The release falls in the block that crosses noteFrames, at its offset there: with noteFrames
    // 44100 and blocks of 512, the block at 44032 gets noteOff at offset 68. When noteFrames
    // equals total (no tail), no block crosses it and noteOff is never sent.
    if (!released && position + n > noteFrames) {
      host.noteOff(settings.note, static_cast<int>(noteFrames - position));
      released = true;
    }
    if (host.render(n, left.data(), right.data()) != noErr) {
      *error = "the instrument failed to render";
      return false;
    }
    // The instrument renders floats and the writer takes doubles; only the first n values of this
    // block are copied.
    std::copy(left.begin(), left.begin() + n, leftOut.begin());
    std::copy(right.begin(), right.begin() + n, rightOut.begin());
    // No message is set here; renderNoteInto then takes the writer's own error.
    if (!file.write(leftOut.data(), rightOut.data(), n)) return false;
    position += n;
  }
  return true;
}

int openNoteFile(const NoteRenderSettings& settings, const std::string& path, const char* command,
                 Quillvane::WaveFileWriter* file) {
  if (file->open(path.c_str(), static_cast<int>(settings.rate), settings.bits, settings.totalFrames())) return kExitOk;
  // The writer's own message wins, and the generic one stands in only when it gave none.
  return fail(command, file->error().empty() ? "cannot write '" + path + "'" : file->error(), kExitFailure);
}

int renderNoteInto(InstrumentHost& host, const NoteRenderSettings& settings, Quillvane::WaveFileWriter& file,
                   const std::string& shown, const char* command, int64_t* clipped) {
  std::string error;
  // close runs only after a full render, because the || stops at the first failure; a writer error
  // is reported before a rendering one.
  if (!renderNote(host, settings, file, &error) || !file.close()) {
    if (!file.error().empty()) return fail(command, file.error(), kExitFailure);
    return fail(command, (error.empty() ? "cannot write" : error) + " " + shown, kExitFailure);
  }
  *clipped = file.clippedSamples();
  return kExitOk;
}

int renderNoteToFile(InstrumentHost& host, const NoteRenderSettings& settings, const std::string& path,
                     const char* command, int64_t* clipped) {
  Quillvane::WaveFileWriter file;
  const int status = openNoteFile(settings, path, command, &file);
  return status == kExitOk ? renderNoteInto(host, settings, file, "'" + path + "'", command, clipped) : status;
}
