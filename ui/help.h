// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

enum class HelpViewer
{
  Desktop, // the desktop's viewer, falling back to the built-in one
  BuiltIn  // always the built-in viewer
};

// Opens the help in the interface language (assets/help/index.html, or index_en.html for
// English). The desktop's default viewer is tried first unless the built-in one is asked for,
// here or by MAGNETRON_HELP_BUILTIN=1 in the environment; where none can be started, or the help
// is missing, a plain built-in viewer window opens instead.
void showHelp(QWidget* parent, HelpViewer viewer = HelpViewer::Desktop);

// The same for a given index page; an empty or missing path shows a short message.
void showHelpFile(QWidget* parent,
                  const QString& indexPath,
                  HelpViewer viewer = HelpViewer::Desktop);
