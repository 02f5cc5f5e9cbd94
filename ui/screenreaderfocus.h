// SPDX-License-Identifier: MIT
#pragma once

class QAbstractItemView;
class QLineEdit;

// What Orca 43 says when the Tab key brings the focus to a line edit or a table of a Qt 6.4
// program, made to be what it says everywhere else.

// Orca says nothing of a line edit that Tab reaches: Qt selects the edit's text first, and Orca,
// told of the selection before the focus, takes the edit for one it has already spoken of. The
// edit then takes the focus without selecting, and is spoken.
void speakOnTab(QLineEdit* edit);

// Orca reads a table's name and size when it takes the focus, but not its current cell, which it
// reads only when the current cell changes in a focused table: the current cell (the first when
// there is none) is made current again once the table has the focus.
void speakCurrentCellOnFocus(QAbstractItemView* view);
