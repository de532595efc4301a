// Ctrl-C, for the whole run of velto: the first one is noted
// (Interrupted()) and said on standard error at once, and velto ends with
// status 130 once the call in progress returns (a series after the reading
// in progress, its file whole; an instrument that stopped answering holds
// the call until the call's own time-out has passed). A second Ctrl-C ends
// velto at once.
#pragma once

namespace velto::cli {

// Installs the handler (main, once, before any subcommand runs).
void CatchInterrupts();
// True once Ctrl-C came.
bool Interrupted();

}  // namespace velto::cli
