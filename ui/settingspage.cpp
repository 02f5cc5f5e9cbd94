// SPDX-License-Identifier: MIT
#include "ui/settingspage.h"

#include "scene/engine.h"

#include <QCheckBox>
#include <QFrame>

#include <algorithm>

SettingsPage::SettingsPage(QWidget* parent)
  : QWidget(parent)
{
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setGeometry(8, 7, 265, 400);
  frame->setAccessibleName(tr("Настройки"));

  // The marks at start agree with the display record's defaults and with fog being off.
  C_FOG = addBox(frame, "C_FOG", tr("Туман"), 16, 97, false);
  C_ARROWS = addBox(frame, "C_ARROWS", tr("Оси координат"), 48, 97, false);
  C_ARROWB = addBox(frame, "C_ARROWB", tr("Индикатор магнитной индукции"), 80, 217, true);
  C_TRACK = addBox(frame, "C_TRACK", tr("Траектория"), 112, 97, true);
  C_FLOOR = addBox(frame, "C_FLOOR", tr("Плоскость"), 144, 97, true);
  C_SOUND = addBox(frame, "C_SOUND", tr("Звук"), 176, 97, false);

  // Green is the colour of the induction throughout the window.
  QPalette palette = C_ARROWB->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
  C_ARROWB->setPalette(palette);

  // Toggled, not clicked: an accessibility toggle changes the mark without a click.
  connect(C_FOG, &QCheckBox::toggled, this, &SettingsPage::C_FOGClick);
  connect(C_ARROWS, &QCheckBox::toggled, this, &SettingsPage::C_ARROWSClick);
  connect(C_ARROWB, &QCheckBox::toggled, this, &SettingsPage::C_ARROWBClick);
  connect(C_TRACK, &QCheckBox::toggled, this, &SettingsPage::C_TRACKClick);
  connect(C_FLOOR, &QCheckBox::toggled, this, &SettingsPage::C_FLOORClick);
}

QCheckBox* SettingsPage::addBox(QWidget* frame,
                                const char* name,
                                const QString& caption,
                                int top,
                                int width,
                                bool ticked)
{
  auto* box = new QCheckBox(caption, frame);
  box->setObjectName(name);
  box->setAccessibleName(caption);
  box->setChecked(ticked);
  // A font wider than the design's must not clip the caption.
  const QSize hint = box->sizeHint();
  box->setGeometry(16, top, std::max(width, hint.width()), std::max(17, hint.height()));
  return box;
}

void SettingsPage::C_FOGClick()
{
  setFog(C_FOG->isChecked());
}

void SettingsPage::C_ARROWSClick()
{
  displayFlags.showAxes = C_ARROWS->isChecked();
}

void SettingsPage::C_ARROWBClick()
{
  displayFlags.showArrowB = C_ARROWB->isChecked();
}

void SettingsPage::C_TRACKClick()
{
  displayFlags.showTrack = C_TRACK->isChecked();
}

void SettingsPage::C_FLOORClick()
{
  displayFlags.showFloor = C_FLOOR->isChecked();
}
