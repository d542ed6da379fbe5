/*
 * Plays a parsed editor script one action at a time on the instrument host and editor session.
 * Mouse and key actions become session events; param, note and preset become host calls followed
 * by a zero-period tick; menu, file and text only queue answers for later. After each action, the
 * message boxes recorded since the last look are taken: each line goes to told. A box saying that
 * a program was not loaded or saved marks the action's line as failed while the script plays on,
 * but a save-panel refusal stops the script there. Texts are typed only once a field is open and
 * no button is held.
 */
#include "tools/thudrokka/EditorScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "instrument/Thudrokka.h"
#include "instrument/ThudrokkaPresetControls.h"
#include "platform/standin/UserScript.h"
#include "tools/thudrokka/ControlDump.h"
#include "tools/thudrokka/EditorScript.h"
#include "tools/thudrokka/EditorSession.h"
#include "tools/thudrokka/InstrumentHost.h"
#include "tools/thudrokka/PresetChoice.h"

namespace {

MouseKeys keysOf(const EditorAction& a) {
  MouseKeys keys;
  keys.right = a.right;
  keys.shift = a.shift;
  keys.control = a.control;
  keys.option = a.option;
  return keys;
}

// One action; false, with error set, when it fails.
bool run(InstrumentHost& host, EditorSession& session, const EditorAction& a, std::deque<std::string>* texts,
         std::string* error) {
  switch (a.kind) {
    case EditorAction::kDown:
      session.mouseDown(a.x, a.y, keysOf(a));
      return true;
    case EditorAction::kDoubleClick:
      // A double click always uses the left button with no held keys, and a click count of 2.
      session.mouseDown(a.x, a.y, MouseKeys(), 2);
      return true;
    case EditorAction::kDrag:
      session.mouseDrag(a.x, a.y);
      return true;
    case EditorAction::kUp:
      session.mouseUp(a.x, a.y);
      return true;
    case EditorAction::kWheel:
      session.wheel(a.x, a.y, a.number, keysOf(a));
      return true;
    case EditorAction::kKey:
      session.key(a.keyCode, a.text, a.shift);
      return true;
    case EditorAction::kParam:
      // Only an accepted value ticks the session; a refusal stops the script, naming the parameter
      // index.
      if (host.session().SetParameter(static_cast<AudioUnitParameterID>(a.number),
                                      static_cast<AudioUnitParameterValue>(a.value)) == noErr) {
        session.tick(0);
        return true;
      }
      *error = "the instrument refused parameter " + std::to_string(a.number);
      return false;
    case EditorAction::kNote:
      // Seconds become frames at the host's rate: 0.5 s at 44100 Hz gives llround(22050.0) = 22050
      // frames.
      if (host.playNote(a.number, a.velocity, std::llround(a.value * host.sampleRate())) == noErr) {
        session.tick(0);
        return true;
      }
      *error = "the instrument refused note " + std::to_string(a.number);
      return false;
    case EditorAction::kPreset:
      if (!choosePreset(host, a.number, error)) return false;
      session.tick(0);
      return true;
    case EditorAction::kMenu:
      // The answer is queued, not used now; it is taken by whichever menu opens next.
      standin::AnswerMenuPositions({a.number});
      return true;
    case EditorAction::kText:
      texts->push_back(a.text);
      return true;
    case EditorAction::kFile:
      standin::AnswerFilePanel(a.text);
      return true;
    case EditorAction::kTick:
      session.tick(a.number);
      return true;
    case EditorAction::kShot:
      return session.writeShot(a.text, error);
    case EditorAction::kDump:
      return writeControlDump(a.text, *host.instrument(), error);
  }
  // Reached only by a kind the switch does not list, which counts as success.
  return true;
}

bool saysAProgramFailed(const standin::PromptRecord& alert) {
  return alert.title == IQvFileSelector::kNotLoadedHeader || alert.title == IQvFileSelector::kNotSavedHeader;
}

// Each line of the message boxes shown since the prompt seen last; why a
// save panel among them was not answered, if one was not, in refusal.
// True when a box said that a program was not loaded or not saved.
bool takePrompts(std::size_t* seen, const std::function<void(const std::string&)>& told, std::string* refusal) {
  const std::vector<standin::PromptRecord>& prompts = standin::Prompts();
  bool failed = false;
  for (; *seen < prompts.size(); ++*seen) {
    // Any prompt kind, not just alerts, may carry a refusal; only the first one since the last
    // look is kept.
    if (refusal->empty()) *refusal = prompts[*seen].refusal;
    if (prompts[*seen].kind != standin::PromptRecord::kAlert) continue;
    failed = failed || saysAProgramFailed(prompts[*seen]);
    const std::string& message = prompts[*seen].message;
    // Using <= makes a trailing newline yield a final empty line: "a\nb" tells "a" then "b", while
    // "a\n" tells "a" then "".
    for (std::size_t start = 0; start <= message.size();) {
      const std::size_t end = std::min(message.find('\n', start), message.size());
      told(message.substr(start, end - start));
      start = end + 1;
    }
  }
  return failed;
}

}  // namespace

bool runEditorScript(InstrumentHost& host, EditorSession& session, const EditorScript& script,
                     const std::function<void(const std::string&)>& told, std::string* error,
                     EditorScriptOutcome* outcome) {
  *outcome = EditorScriptOutcome();
  // Counts taken before the first action, so earlier prompts and answers are neither told nor
  // counted as unused.
  const int pendingBefore = standin::PendingAnswers();
  std::size_t promptsSeen = standin::Prompts().size();
  std::deque<std::string> texts;
  for (const EditorAction& action : script.actions) {
    std::string failure, refusal;
    bool ran = run(host, session, action, &texts, &failure);
    // A not-loaded or not-saved box records the line even when the action itself ran.
    if (takePrompts(&promptsSeen, told, &refusal)) outcome->failedLines.push_back(action.line);
    // A refused save panel turns an action that ran into a failure.
    if (ran && !refusal.empty()) {
      ran = false;
      failure = refusal;
    }
    if (!ran) {
      *error = script.name + ":" + std::to_string(action.line) + ": " + failure;
      return false;
    }
    // A person types once the field is there and the mouse is let go.
    if (!texts.empty() && !session.buttonHeld() && session.textFieldOpen()) {
      // At most one queued text is typed per action; the rest wait for later actions.
      session.enterText(texts.front());
      texts.pop_front();
    }
  }
  // Example: one untyped text, with 3 answers pending now against 1 before, gives 1 + 3 - 1 = 3
  // unused.
  outcome->unused = static_cast<int>(texts.size()) + standin::PendingAnswers() - pendingBefore;
  return true;
}
