// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QCheckBox;

// The "Настройки" page: fog, the axes overlay, the induction indicator, the trajectory and the
// floor of the 3D view, and the sound of the cut-off. Fog lives in the GL context that is
// current (the 3D view's while this page is on screen); the next four are flags of the
// program-wide display record; the sound box is bound to the window's one sound switch.
class SettingsPage : public QWidget
{
  Q_OBJECT

public:
  explicit SettingsPage(QWidget* parent = nullptr);

  QCheckBox* C_FOG;
  QCheckBox* C_ARROWS;
  QCheckBox* C_ARROWB;
  QCheckBox* C_TRACK;
  QCheckBox* C_FLOOR;
  QCheckBox* C_SOUND;

private:
  QCheckBox* addBox(QWidget* frame,
                    const char* name,
                    const QString& caption,
                    int top,
                    int width,
                    bool ticked);

  void C_FOGClick();
  void C_ARROWSClick();
  void C_ARROWBClick();
  void C_TRACKClick();
  void C_FLOORClick();
};
