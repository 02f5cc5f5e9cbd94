// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLineEdit;
class QSlider;

// The "Освещение" page: light 0's ambient, diffuse and specular colours, its position and the
// background colour, each component a track bar with a read-only value text. A bar writes its
// component of the program-wide light record and hands the colour to the current GL context,
// which is the 3D view's while this page is on screen.
class LightingPage : public QWidget
{
  Q_OBJECT

public:
  // In the order the groups stand on the page.
  enum Group
  {
    Ambient,
    Diffuse,
    Specular,
    Position,
    Background,
    GroupCount
  };

  explicit LightingPage(QWidget* parent = nullptr);

  // Window creation: each bar takes its light component times 100, truncated. A bar already
  // at that position keeps the text it has.
  void setFromLightSettings();

  // component 0, 1, 2: red (x), green (y), blue (z)
  QSlider* bar(Group group, int component) const { return m_bars[group][component]; }
  QLineEdit* edit(Group group, int component) const { return m_edits[group][component]; }

private:
  void barChanged(Group group, int component);

  QSlider* m_bars[GroupCount][3] = {};
  QLineEdit* m_edits[GroupCount][3] = {};
};
