// SPDX-License-Identifier: MIT
#pragma once

// Ends the program with the given exit code once the main event loop runs (at once when it
// already does). A failure reported during start-up thus still ends the program.
void requestQuit(int exitCode);

bool quitRequested();
int requestedExitCode();

class QString;

// A view whose GL context cannot be set up: an error box without owner, titled "Error", then
// the program ends with a failure code (a failure must not end as success).
void reportGLFailure(const QString& message);
