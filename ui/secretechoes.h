// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QAccessibleEvent;

// Qt tells a screen reader the very letters typed into a password field (its text-inserted
// events carry them), and Orca echoes them aloud. The same event with each letter shown as the
// field shows it, the mask character; nothing for an event that is not of such a field.
std::unique_ptr<QAccessibleEvent> withSecretMasked(QAccessibleEvent* event);

// Every accessibility event goes to the screen reader masked so. Once per process.
void maskSecretEchoes();
