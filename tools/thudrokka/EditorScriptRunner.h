#pragma once

#include <functional>
#include <string>
#include <vector>

class EditorSession;
class InstrumentHost;
struct EditorScript;

// What a script that played to its end leaves to say.
struct EditorScriptOutcome {
  // The answers the script gave that nothing asked for.
  int unused = 0;
  // The lines of the actions after which the editor said that a program
  // was not loaded or not saved; the script plays on after them, as a
  // person would.
  std::vector<int> failedLines;
};

// Plays a script on the open editor of host's instrument. Mouse, wheel and
// key actions are events of the editor's window; param, note and preset are
// the host's own; menu and file queue the person's answer to the next
// menu or file panel, text the next text entry, typed once the field is open
// and no button is held. Each line of a message box that the editor shows
// goes to told as it is shown, since no one sees the box itself. False,
// with error set to "SCRIPT:LINE: what failed", at the first action that
// fails, a save panel that the person would not answer as the script says
// (see standin::CheckSaveAnswers) among them; what ran before it stays
// done.
bool runEditorScript(InstrumentHost& host, EditorSession& session, const EditorScript& script,
                     const std::function<void(const std::string&)>& told, std::string* error,
                     EditorScriptOutcome* outcome);
