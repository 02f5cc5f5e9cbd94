// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

class Experiment;
class QLineEdit;
class QSlider;
class UpDown;

// The "Параметры" page: Rc, Ra, Ua, B and the electron count, each a track bar (the master),
// an up-down and a read-only value text. The track bars write the model.
class ParameterPage : public QWidget
{
  Q_OBJECT

public:
  ParameterPage(Experiment& experiment, QWidget* parent = nullptr);

  // Called after Ra changed, so the XoY projection can follow the new anode radius.
  void setRaChangedCallback(std::function<void()> callback) { m_raChanged = std::move(callback); }

  // Window creation: the track bars take the model's values, which runs every change handler.
  void setFromExperiment();

  // Start disables and Stop enables the up-downs and track bars, in this order.
  void setControlsEnabled(bool enabled);

  int electronCount() const;

  QString raText() const;
  QString rcText() const;
  QString bText() const;
  QString uaText() const;

  QSlider* C_BARRK;
  QSlider* C_BARRA;
  QSlider* C_BARUA;
  QSlider* C_BARB;
  QSlider* C_BARE;
  UpDown* C_SPINRK;
  UpDown* C_SPINRA;
  UpDown* C_SPINUA;
  UpDown* C_SPINB;
  UpDown* C_SPINE;
  QLineEdit* C_EDITRK;
  QLineEdit* C_EDITRA;
  QLineEdit* C_EDITUA;
  QLineEdit* C_EDITB;
  QLineEdit* C_EDITE;

private:
  struct Row
  {
    QSlider* bar;
    UpDown* spin;
    QLineEdit* edit;
  };
  Row addRow(QWidget* frame,
             const QString& name,
             const QString& caption,
             const QString& hint,
             int top,
             int editTop,
             int barTop,
             bool green,
             double shownStep);
  void addUnit(QWidget* frame,
               const QString& text,
               const QString& spoken,
               int x,
               int y,
               bool green);

  void C_BARRKChange();
  void C_BARRAChange();
  void C_BARUAChange();
  void C_BARBChange();
  void C_BAREChange();

  Experiment& m_experiment;
  std::function<void()> m_raChanged;
};
