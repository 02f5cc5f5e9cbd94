// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces the file at `path` with `bytes`, all or nothing: the new content goes to a temporary
// file beside it, written unbuffered and checked, and is renamed over the old file only once it
// is complete. A failure leaves the old file byte for byte and returns why, in words for the user;
// success returns nothing. A device in the file's place (/dev/null, /dev/full) is written in place,
// since it cannot be replaced.
std::optional<QString> writeFileSafely(const QString& path, const QByteArray& bytes);

// `text` with its control characters escaped (\n, \t, \xNN), so that it stays on one line.
QString escapedControls(const QString& text);

// The user's text for an error line: quoted, control characters escaped (\n, \t, \xNN), so that
// a message stays on one line whatever was typed.
QString quotedForMessage(const QString& text);
