// SPDX-License-Identifier: MIT
// What the cut-off window tells a screen reader: the read-offs when a sweep ends, the curve in
// words, the e/m cells with their unit, the plot axis's value. Orca's own hearing of these is the
// orca.windows tests'; here the rules, through QAccessible.
#include "ui/accessibility.h"
#include "ui/cutoffdialog.h"
#include "ui/cutoffspeech.h"

#include <QAccessible>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

template<typename T>
T* child(QObject& parent, const char* name)
{
  T* found = parent.findChild<T*>(QLatin1String(name));
  if (!found)
    qFatal("no %s", name);
  return found;
}

// The label the window speaks through.
QLabel* notification(QWidget& window)
{
  for (QLabel* label : window.findChildren<QLabel*>())
    if (QAccessible::queryAccessibleInterface(label)->role() == QAccessible::Notification)
      return label;
  return nullptr;
}

// Ia/I0 = 1 up to `plateau`, then straight down to 0 at `zero`, sampled every 0.1.
QList<QPointF> rampCurve(double plateau, double zero, double last)
{
  QList<QPointF> curve;
  for (int i = 0; i * 0.1 <= last + 1e-9; ++i) {
    const double x = i * 0.1;
    curve << QPointF(x, x <= plateau ? 1.0 : std::max(0.0, (zero - x) / (zero - plateau)));
  }
  return curve;
}

} // namespace

class CutoffSpeechTest : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void curveInWords_data();
  void curveInWords();
  void sweepEndTellsTheReadOffs();
  void axisValueIsSaid();

private:
  QTemporaryDir m_settingsDir;
};

void CutoffSpeechTest::initTestCase()
{
  installAccessibility();
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  QVERIFY(m_settingsDir.isValid());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
  QSettings().clear();
}

void CutoffSpeechTest::curveInWords_data()
{
  QTest::addColumn<QList<QPointF>>("curve");
  QTest::addColumn<int>("measured");
  QTest::addColumn<QString>("words");
  // From 1 at 1,0 to 0 at 2,0: 0,95 at 1,05, a half at 1,5, a quarter at 1,75.
  QTest::newRow("a whole fall")
    << rampCurve(1.0, 2.0, 3.0) << 0
    << "Ток держится на плато до B ≈ 1,05 мТл, спадает до половины при B ≈ 1,5 мТл, до четверти "
       "при B ≈ 1,75 мТл.";
  QTest::newRow("no fall") << rampCurve(5.0, 6.0, 3.0) << 0
                           << "Ток держится на плато до конца кривой, до половины не спадает.";
  QTest::newRow("with measured points")
    << rampCurve(1.0, 2.0, 3.0) << 12
    << "Ток держится на плато до B ≈ 1,05 мТл, спадает до половины при B ≈ 1,5 мТл, до четверти "
       "при B ≈ 1,75 мТл, измеренных точек: 12.";
  QTest::newRow("nothing") << QList<QPointF>{} << 0 << "";
}

void CutoffSpeechTest::curveInWords()
{
  QFETCH(QList<QPointF>, curve);
  QFETCH(int, measured);
  QFETCH(QString, words);
  const QList<QPointF> points(measured, QPointF(1, 1));
  QCOMPARE(CutoffSpeech::curveWords(curve, points, "B", "мТл", QLocale()), words);
}

void CutoffSpeechTest::sweepEndTellsTheReadOffs()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  QLabel* said = notification(dialog);
  QVERIFY(said);
  child<QSpinBox>(dialog, "C_CUTOFF_T")->setValue(2000);
  child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(100);
  child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(31);
  QSignalSpy ended(&dialog, &CutoffDialog::sweepEnded);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  QVERIFY(ended.wait(60'000));

  // Said once it ended: every read-off, in words a voice reads, then the curve.
  const QString text = said->text();
  QVERIFY2(said->isVisible(), qPrintable(text));
  QVERIFY2(text.startsWith("Расчёт закончен. Bкр: Наибольшая крутизна: "), qPrintable(text));
  for (const char* name : { "L_CUTOFF_STEEPEST",
                            "L_CUTOFF_TANGENT",
                            "L_CUTOFF_HALF",
                            "L_CUTOFF_QUARTER",
                            "L_CUTOFF_FORMULA" }) {
    auto* readOff = child<QLabel>(dialog, name);
    QVERIFY2(text.contains(readOff->text().replace("мТл", "миллитесла")), name);
    // Each a stop of the Tab order.
    QVERIFY2(readOff->focusPolicy() & Qt::TabFocus, name);
  }
  QVERIFY2(text.contains("Ток держится на плато до B примерно "), qPrintable(text));
  // The plot says the same of its curve.
  const QString described =
    QAccessible::queryAccessibleInterface(child<QChartView>(dialog, "C_CUTOFF_CHART"))
      ->text(QAccessible::Description);
  QVERIFY2(described.startsWith("Ток держится на плато до B примерно "), qPrintable(described));
  QVERIFY2(described.contains("спадает до половины при B примерно "), qPrintable(described));

  // Each e/m with its unit, the screen's number kept.
  auto* table = child<QTableWidget>(dialog, "C_CUTOFF_SERIES_TABLE");
  QVERIFY(table->rowCount() >= 1);
  QTableWidgetItem* cell = table->item(0, 1);
  QVERIFY(cell && !cell->text().isEmpty());
  QCOMPARE(cell->data(Qt::AccessibleTextRole).toString(),
           cell->text() + " умножить на 10 в степени 11, кулон на килограмм");
  QCOMPARE(QAccessible::queryAccessibleInterface(child<QLabel>(dialog, "L_CUTOFF_SERIES_UNIT"))
             ->text(QAccessible::Name),
           "e на m, 10 в степени 11 кулон на килограмм; идеальная лампа");
}

void CutoffSpeechTest::axisValueIsSaid()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  QLabel* said = notification(dialog);
  QVERIFY(said);
  auto* axis = child<QComboBox>(dialog, "C_CUTOFF_AXIS");
  QCOMPARE(QAccessible::queryAccessibleInterface(axis)->text(QAccessible::Description),
           axis->currentText());
  axis->setCurrentIndex(1);
  QCOMPARE(said->text(), "Ось графика: " + axis->itemText(1));
  QVERIFY(said->isVisible());
  QCOMPARE(QAccessible::queryAccessibleInterface(axis)->text(QAccessible::Description),
           axis->itemText(1));
}

QTEST_MAIN(CutoffSpeechTest)
#include "tst_cutoffspeech.moc"
