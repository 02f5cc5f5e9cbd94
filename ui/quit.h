// SPDX-License-Identifier: MIT
#pragma once

// Ends the program with the given exit code once the main event loop runs (at once when it
// already does). A failure reported during start-up thus still ends the program.
void
requestQuit(int exitCode);

bool
quitRequested();
int
requestedExitCode();
