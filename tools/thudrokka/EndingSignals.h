#pragma once

#include <sys/types.h>

// A command that a signal ends (every signal whose default action ends the
// process: interrupted, terminated, hung up, quit, a broken pipe, a timer, a
// user's signal, a limit passed, a fault, the real-time signals) leaves
// nothing but finished files: its workers are terminated and waited for,
// the unfinished files of its writers go, and the command then ends by that
// signal, as it would have. Signals that come meanwhile, copies of it too,
// wait until then and end nothing sooner. A signal that the command was
// started with ignored stays ignored, and one that has a handler already (a
// sanitizer's) keeps it.
void endCleanlyOnSignals();

// The worker processes that a signal ending the command ends too; false
// when there are too many to keep.
bool addWorker(pid_t worker);
void removeWorker(pid_t worker);
// In a new worker forked from parent: the workers of the parent are not its
// own, the terminate signal that the parent sends it always ends it
// cleanly, and it is sent that signal when the parent ends, however the
// parent ends, killed outright too.
void becomeWorker(pid_t parent);
// Tells a worker to end, and lets it go on if it was stopped, so that it
// can: a stopped worker would hold whoever waits for it for ever. Safe in a
// signal handler.
void endWorker(pid_t worker);
