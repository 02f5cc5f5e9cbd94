// SPDX-License-Identifier: MIT
#pragma once

// Installs the program's accessibility interfaces once per process: read-only value fields
// that a screen reader can read and select in but not write, and the help text as a document.
// Call before any window is shown.
void installAccessibility();
