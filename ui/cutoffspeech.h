// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

class Announcer;
class CutoffDialog;
class QLocale;

// What the cut-off window tells a screen reader beyond its controls: when a sweep or a fit
// ends, its read-offs and the curve in words through a notification; the curve's words as the
// plot's description; each e/m of the series table with its unit.
class CutoffSpeech : public QObject
{
  Q_OBJECT

public:
  // Listens to `dialog`'s ends of sweeps and fits; call once its children exist.
  explicit CutoffSpeech(CutoffDialog* dialog);

  // What was last announced; empty before anything was.
  QString lastSaid() const;

  // The curve Ia/I0 against x in words: where its plateau ends and where it falls to half and
  // to a quarter, in `unit` ("мТл", or "А" along the coil's current), and how many measured
  // points lie beside it. Empty without a curve or points.
  static QString curveWords(const QList<QPointF>& curve,
                            const QList<QPointF>& measured,
                            const QString& quantity,
                            const QString& unit,
                            const QLocale& locale);

private:
  void sweepEnded(bool completed);
  void fitEnded(bool completed);
  // The plot's description from what it shows now; returns it.
  QString describeCurve();
  void giveCellsTheirUnit();
  void speakSeriesUnit();
  // The texts of the labels named, those with a text, joined as sentences.
  QString labelTexts(std::initializer_list<const char*> names) const;

  CutoffDialog* m_dialog;
  Announcer* m_announcer;
};
