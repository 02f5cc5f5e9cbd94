// SPDX-License-Identifier: MIT
#include "scene/engine.h"
#include "ui/accessibility.h"
#include "ui/lightingpage.h"
#include "ui/settingspage.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSlider>
#include <QTest>

#include <GL/gl.h>

#include <array>

namespace {

using Group = LightingPage::Group;
using Vec4 = std::array<float, 4>;

// What the current GL context holds for a group; the position group has no GL call, so it
// reads light 0's position, which only the views set.
Vec4 glValue(Group group)
{
  // glGetLightfv and glGetFloatv each write four floats here, which is exactly the size of v.
  Vec4 v{};
  switch (group) {
    case LightingPage::Ambient:
      glGetLightfv(GL_LIGHT0, GL_AMBIENT, v.data());
      break;
    case LightingPage::Diffuse:
      glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v.data());
      break;
    case LightingPage::Specular:
      glGetLightfv(GL_LIGHT0, GL_SPECULAR, v.data());
      break;
    case LightingPage::Position:
      // GL keeps a light's position already multiplied by the modelview matrix of the moment it
      // was set, so what comes back is in eye coordinates. It equals the marker only because
      // markGL loads the identity first.
      glGetLightfv(GL_LIGHT0, GL_POSITION, v.data());
      break;
    default:
      glGetFloatv(GL_COLOR_CLEAR_VALUE, v.data());
      break;
  }
  return v;
}

// Returns a copy of the record rather than a pointer into it, so a caller can hold the value from
// before a bar moves and compare it afterwards.
Vec4 recordValue(Group group)
{
  const float* p = group == LightingPage::Ambient    ? lightSettings.ambient
                   : group == LightingPage::Diffuse  ? lightSettings.diffuse
                   : group == LightingPage::Specular ? lightSettings.specular
                   : group == LightingPage::Position ? lightSettings.position
                                                     : lightSettings.background;
  return { p[0], p[1], p[2], p[3] };
}

// Stands in for the form's "0" in the edits, so that an edit no handler wrote tells itself apart
// from one a handler set to 0.
const QString untouched = QStringLiteral("untouched");

// A colour none of the pages' positions produce, so a GL call shows as a change from it.
const Vec4 marker = { 0.123f, 0.456f, 0.789f, 0.5f };

// Overwrites each value that glValue can read. A later read that still gives the marker means no
// call was made for that group since; a different one means the page reached the GL.
void markGL()
{
  glLightfv(GL_LIGHT0, GL_AMBIENT, marker.data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, marker.data());
  glLightfv(GL_LIGHT0, GL_SPECULAR, marker.data());
  glMatrixMode(GL_MODELVIEW);
  // The modelview must be the identity before the position is set, otherwise the position would be
  // stored transformed and would not read back as the marker.
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, marker.data());
  // The marker's components lie between 0 and 1, so the clamping of a clear colour leaves them
  // unchanged.
  glClearColor(marker[0], marker[1], marker[2], marker[3]);
  // init() runs this before each test row, which gives checkBoxes a known start with fog off.
  glDisable(GL_FOG);
}

// Indexed by the integer value of Group, so the order here has to follow that enum, as does the
// order of captions in controls().
const char* const suffix[] = { "AMB", "DIF", "SPE", "POS", "CLE" };

// Builds the object name findChild looks up: group 1, component 2 gives "C_BAR_DIF_2". Components
// run from 0 to 2; the fourth value of a group has no bar.
QString barName(int group, int c)
{
  return QStringLiteral("C_BAR_%1_%2").arg(suffix[group]).arg(c);
}

QString editName(int group, int c)
{
  return QStringLiteral("C_EDIT_%1_%2").arg(suffix[group]).arg(c);
}

} // namespace

// The pages call the GL of whatever context is current, as the main window keeps the 3D view's
// current while they are on screen. Here a context on an offscreen surface stands in for it,
// and the test reads back what the pages handed to it.
class TestLightingSettings : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test calls initTestCase once before the tests, init before each test function and each of
  // its data rows, and cleanupTestCase once at the end.
  void initTestCase();
  void init();
  void cleanupTestCase();

  // Qt Test pairs a _data slot with its test by name, and runs the test once for each row the slot
  // adds.
  void startUpSetsBarsFromLightSettings_data();
  void startUpSetsBarsFromLightSettings();
  void startUpRunsNoHandlerForUnchangedBars();
  void barChange_data();
  void barChange();
  void eachBarWritesOnlyItsComponent();
  void controls();
  void editsShowTheirWholeText_data();
  void editsShowTheirWholeText();

  void barsSpeakTheShownValue_data();
  void barsSpeakTheShownValue();
  void checkBoxes_data();
  void checkBoxes();

private:
  // Members are destroyed in reverse order, so the surface declared first outlives the context
  // that was current on it.
  QOffscreenSurface m_surface;
  QOpenGLContext m_context;
};

void TestLightingSettings::initTestCase()
{
  installAccessibility();
  // Surface and context get the same format, because makeCurrent needs the two to be compatible.
  m_surface.setFormat(viewSurfaceFormat());
  m_surface.create();
  m_context.setFormat(viewSurfaceFormat());
  // A failed check in initTestCase makes Qt Test skip the tests, so none of them makes GL calls
  // without a current context.
  QVERIFY(m_context.create());
  QVERIFY(m_context.makeCurrent(&m_surface));
}

void TestLightingSettings::cleanupTestCase()
{
  m_context.doneCurrent();
}

// The light and display records, the default locale and the GL state are process-wide, so a row
// would otherwise start from what the previous one left, such as a Russian decimal comma.
void TestLightingSettings::init()
{
  resetSharedRecords();
  QLocale::setDefault(QLocale::c());
  markGL();
}

void TestLightingSettings::startUpSetsBarsFromLightSettings_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<int>("group");
  QTest::addColumn<QList<int>>("positions");
  QTest::addColumn<QStringList>("texts");

  const QLocale c = QLocale::c();
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  QTest::newRow("background") << c << int(LightingPage::Background) << QList<int>{ 100, 100, 100 }
                              << QStringList{ "1", "1", "1" };
  // x is at 0 already: no handler, the edit keeps the form's text.
  QTest::newRow("position") << c << int(LightingPage::Position) << QList<int>{ 0, 600, 300 }
                            << QStringList{ untouched, "6", "3" };
  // 0.3f is just above 0.3, so here truncation still gives 30.
  QTest::newRow("ambient") << c << int(LightingPage::Ambient) << QList<int>{ 30, 30, 30 }
                           << QStringList(3, "0.3");
  // 0.7f is just below 0.7: truncation gives 69.
  QTest::newRow("diffuse") << c << int(LightingPage::Diffuse) << QList<int>{ 69, 69, 69 }
                           << QStringList(3, "0.69");
  QTest::newRow("specular") << c << int(LightingPage::Specular) << QList<int>{ 100, 100, 100 }
                            << QStringList{ "1", "1", "1" };
  // The Russian rows expect the same positions as the C ones; only the decimal separator in the
  // text differs.
  QTest::newRow("ambient, Russian")
    << ru << int(LightingPage::Ambient) << QList<int>{ 30, 30, 30 } << QStringList(3, "0,3");
  QTest::newRow("diffuse, Russian")
    << ru << int(LightingPage::Diffuse) << QList<int>{ 69, 69, 69 } << QStringList(3, "0,69");
}

void TestLightingSettings::startUpSetsBarsFromLightSettings()
{
  QFETCH(QLocale, locale);
  QFETCH(int, group);
  QFETCH(QList<int>, positions);
  QFETCH(QStringList, texts);

  // Set before the page is built, so that its construction and its handlers both see the row's
  // locale.
  QLocale::setDefault(locale);
  LightingPage page;
  for (auto* edit : page.findChildren<QLineEdit*>())
    edit->setText(untouched);
  // A slider emits valueChanged only when its value really changes, so a bar whose new position
  // equals its old one leaves "untouched" in its edit.
  page.setFromLightSettings();

  const auto g = Group(group);
  // Read after the bars were set, so this is what their handlers wrote back: diffuse went in as
  // 0.7f and is now 0.69f, from position 69.
  const Vec4 stored = recordValue(g);
  for (int c = 0; c < 3; ++c) {
    QCOMPARE(page.findChild<QSlider*>(barName(group, c))->value(), positions[c]);
    QCOMPARE(page.findChild<QLineEdit*>(editName(group, c))->text(), texts[c]);
    QCOMPARE(stored[c], float(positions[c] * 0.01));
  }
  // The colour groups hand the record, as the bars left it, to the current context.
  if (g != LightingPage::Position)
    QCOMPARE(glValue(g), stored);
  else
    QCOMPARE(glValue(g), marker);
}

// Loads the record into the bars twice and marks the GL in between, so anything but the marker
// afterwards comes from the second pass.
void TestLightingSettings::startUpRunsNoHandlerForUnchangedBars()
{
  LightingPage page;
  page.setFromLightSettings();
  // Positions after the first pass, against which the second one is judged.
  int before[LightingPage::GroupCount][3];
  for (int g = 0; g < LightingPage::GroupCount; ++g)
    for (int c = 0; c < 3; ++c)
      before[g][c] = page.bar(Group(g), c)->value();

  // A second pass finds every bar where it is but diffuse's, which moves on to 68: 0.69f is
  // just below 0.69. Only diffuse reaches the GL again.
  markGL();
  page.setFromLightSettings();
  for (int g = 0; g < LightingPage::GroupCount; ++g) {
    const bool diffuse = g == LightingPage::Diffuse;
    for (int c = 0; c < 3; ++c)
      QCOMPARE(page.bar(Group(g), c)->value(), diffuse ? 68 : before[g][c]);
    if (g == LightingPage::Position)
      continue; // no GL call of its own
    if (diffuse)
      QCOMPARE(glValue(Group(g)), (Vec4{ 0.68f, 0.68f, 0.68f, lightSettings.diffuse[3] }));
    else
      QCOMPARE(glValue(Group(g)), marker);
  }
}

// The rows vary the group, the component, the decimal separator and the length of the text.
void TestLightingSettings::editsShowTheirWholeText_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<int>("group");
  QTest::addColumn<int>("component");
  QTest::addColumn<int>("position");
  const QLocale c = QLocale::c();
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  QTest::newRow("ambient 30") << c << int(LightingPage::Ambient) << 0 << 30;
  QTest::newRow("diffuse 69, Russian") << ru << int(LightingPage::Diffuse) << 1 << 69;
  QTest::newRow("specular 1") << c << int(LightingPage::Specular) << 2 << 1;
  QTest::newRow("position 123") << c << int(LightingPage::Position) << 2 << 123;
  // Position 9999 shows as "99.99", the longest text among these rows.
  QTest::newRow("position 9999") << c << int(LightingPage::Position) << 0 << 9999;
  QTest::newRow("background 100") << c << int(LightingPage::Background) << 1 << 100;
}

void TestLightingSettings::editsShowTheirWholeText()
{
  QFETCH(QLocale, locale);
  QFETCH(int, group);
  QFETCH(int, component);
  QFETCH(int, position);
  QLocale::setDefault(locale);

  // The main window's font.
  LightingPage page;
  QFont font(QStringLiteral("Tahoma"));
  // A size in pixels keeps the text the same height whatever the screen's resolution.
  font.setPixelSize(11);
  page.setFont(font);
  // The bars of a fresh page stand at 0, so each row's position is a change and its handler fills
  // the edit.
  page.bar(Group(group), component)->setValue(position);
  auto* edit = page.findChild<QLineEdit*>(editName(group, component));
  const QString text = edit->text();
  // chopped(1) below needs at least one character to remove.
  QVERIFY(!text.isEmpty());

  // The last character shows: without it the edit looks different.
  const QImage whole = edit->grab().toImage();
  edit->setText(text.chopped(1));
  // setText leaves the cursor at the end, which can scroll the field; moving it to 0 shows the
  // shortened text from its first character.
  edit->setCursorPosition(0);
  const QImage shortened = edit->grab().toImage();
  QVERIFY2(whole != shortened, qPrintable(text));
  // Keeps the text from being made to fit by shrinking the font below 7 pixels.
  QVERIFY(QFontInfo(edit->font()).pixelSize() >= 7);
}

// position is what the test asks for and expectedPosition what the bar must hold. They differ only
// in the clamped rows, where 150 becomes 100 and 20000 becomes 10000.
void TestLightingSettings::barChange_data()
{
  QTest::addColumn<int>("group");
  QTest::addColumn<int>("component");
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("expectedPosition");
  QTest::addColumn<QString>("text");

  QTest::newRow("ambient red 30") << int(LightingPage::Ambient) << 0 << 30 << 30 << "0.3";
  QTest::newRow("diffuse green 25") << int(LightingPage::Diffuse) << 1 << 25 << 25 << "0.25";
  QTest::newRow("specular blue 50") << int(LightingPage::Specular) << 2 << 50 << 50 << "0.5";
  QTest::newRow("background red 0") << int(LightingPage::Background) << 0 << 0 << 0 << "0";
  QTest::newRow("background blue clamped")
    << int(LightingPage::Background) << 2 << 150 << 100 << "1";
  QTest::newRow("position y 600") << int(LightingPage::Position) << 1 << 600 << 600 << "6";
  QTest::newRow("position z 123") << int(LightingPage::Position) << 2 << 123 << 123 << "1.23";
  QTest::newRow("position x clamped")
    << int(LightingPage::Position) << 0 << 20000 << 10000 << "100";
}

void TestLightingSettings::barChange()
{
  QFETCH(int, group);
  QFETCH(int, component);
  QFETCH(int, position);
  QFETCH(int, expectedPosition);
  QFETCH(QString, text);

  LightingPage page;
  page.setFromLightSettings();
  markGL();
  // Start from elsewhere, so the change below runs the handler whatever the row's position.
  auto* bar = page.findChild<QSlider*>(barName(group, component));
  // No row targets 7. Without this step "ambient red 30" would find its bar at 30 from loading the
  // record, and setValue would emit nothing.
  bar->setValue(7);
  // The move to 7 has already run the handler, so the GL is marked again to make the checks below
  // see just the next change.
  markGL();
  bar->setValue(position);

  const auto g = Group(group);
  QCOMPARE(bar->value(), expectedPosition);
  QCOMPARE(page.findChild<QLineEdit*>(editName(group, component))->text(), text);
  const Vec4 stored = recordValue(g);
  QCOMPARE(stored[component], float(expectedPosition * 0.01));
  if (g == LightingPage::Position) {
    QCOMPARE(glValue(g), marker); // no GL call: the views place the light at every frame
  } else {
    // The whole vector goes to the GL, the alpha without a control included.
    QCOMPARE(glValue(g), stored);
    QCOMPARE(stored[3], 1.0f);
  }
}

// Moves each bar in turn and compares the whole record and the text of all edits, so a handler
// wired to the wrong group or component shows up.
void TestLightingSettings::eachBarWritesOnlyItsComponent()
{
  LightingPage page;
  page.setFromLightSettings();
  for (int g = 0; g < LightingPage::GroupCount; ++g) {
    for (int c = 0; c < 3; ++c) {
      // Taken afresh for each bar, because those moved earlier stay at 42 and their values remain
      // in the record.
      std::array<Vec4, LightingPage::GroupCount> expected;
      for (int i = 0; i < LightingPage::GroupCount; ++i)
        expected[i] = recordValue(Group(i));
      // 42 matches none of the positions the record loads, so each setValue below is a real
      // change.
      expected[g][c] = float(42 * 0.01);
      QMap<QString, QString> texts;
      for (QLineEdit* e : page.findChildren<QLineEdit*>())
        texts[e->objectName()] = e->text();
      texts[editName(g, c)] = QStringLiteral("0.42");

      page.findChild<QSlider*>(barName(g, c))->setValue(42);

      for (int i = 0; i < LightingPage::GroupCount; ++i)
        QCOMPARE(recordValue(Group(i)), expected[i]);
      // The edits are matched by object name, so the order in which findChildren returns them does
      // not matter.
      for (QLineEdit* e : page.findChildren<QLineEdit*>())
        QCOMPARE(e->text(), texts[e->objectName()]);
    }
  }
}

// Checks a page as built, without loading the light settings, which is why the edits still show
// "0" at the end.
void TestLightingSettings::controls()
{
  const char* const hints[] = { "Изменение красной составляющей цвета",
                                "Изменение зеленой составляющей цвета",
                                "Изменение синей составляющей цвета" };
  const char* const positionHints[] = { "Изменение координаты x источника освещения",
                                        "Изменение координаты y источника освещения",
                                        "Изменение координаты z источника освещения" };
  const char* const captions[] = { "Общее освещение",
                                   "Рассеянное освещение",
                                   "Отраженное освещение",
                                   "Позиция источника освещения",
                                   "Цвет фона" };
  const char* const colours[] = { "красный", "зеленый", "синий" };
  const char* const axes[] = { "x", "y", "z" };

  LightingPage page;
  for (int g = 0; g < LightingPage::GroupCount; ++g) {
    for (int c = 0; c < 3; ++c) {
      auto* bar = page.findChild<QSlider*>(barName(g, c));
      auto* edit = page.findChild<QLineEdit*>(editName(g, c));
      // Guards the dereferences below, as findChild returns null for a name that does not exist.
      QVERIFY(bar && edit);
      // The tests reach the controls both by object name and through bar() and edit(); this holds
      // the two ways to the same widgets.
      QCOMPARE(bar, page.bar(Group(g), c));
      QCOMPARE(edit, page.edit(Group(g), c));
      QCOMPARE(bar->pageStep(), 10);
      // One step is 0.01, so a position coordinate reaches 100 and a colour component 1.
      QCOMPARE(bar->maximum(), g == LightingPage::Position ? 10000 : 100);
      QCOMPARE(bar->property("hint").toString(),
               QString::fromUtf8(g == LightingPage::Position ? positionHints[c] : hints[c]));
      // Gives, for example, "Общее освещение, красный" for a colour and "Позиция источника
      // освещения, x" for a coordinate.
      const QString name = QString::fromUtf8(captions[g]) + ", " +
                           QString::fromUtf8(g == LightingPage::Position ? axes[c] : colours[c]);
      QCOMPARE(bar->accessibleName(), name);
      QCOMPARE(edit->accessibleName(), name);
      QVERIFY(edit->isReadOnly());
      QVERIFY(!(edit->focusPolicy() & Qt::TabFocus));
      QCOMPARE(edit->text(), QStringLiteral("0"));
    }
  }
}

void TestLightingSettings::barsSpeakTheShownValue_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<int>("group");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("spoken");
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  QTest::newRow("ambient 30") << ru << int(LightingPage::Ambient) << 30 << "0,3";
  QTest::newRow("position 600") << ru << int(LightingPage::Position) << 600 << "6";
  QTest::newRow("position 123, English")
    << QLocale::c() << int(LightingPage::Position) << 123 << "1.23";
}

// A screen reader hears what the field shows, not the bar's position.
void TestLightingSettings::barsSpeakTheShownValue()
{
  QFETCH(QLocale, locale);
  QFETCH(int, group);
  QFETCH(int, position);
  QFETCH(QString, spoken);
  QLocale::setDefault(locale);

  LightingPage page;
  QSlider* bar = page.bar(Group(group), 1);
  bar->setValue(position);
  // Qt's accessibility cache owns the interface, so the test must not delete it.
  QAccessibleInterface* spoke = QAccessible::queryAccessibleInterface(bar);
  QVERIFY(spoke);
  QCOMPARE(spoke->text(QAccessible::Value), spoken);
  QCOMPARE(page.edit(Group(group), 1)->text(), spoken);
  QAccessibleValueInterface* value = spoke->valueInterface();
  QVERIFY(value);
  // The numeric value is in the shown units and does not depend on the locale: position 30 gives
  // 0.3 where the text says "0,3".
  QCOMPARE(value->currentValue().toDouble(), position * 0.01);
}

// name is the check box's object name, flag the key of its state in the map that checkBoxes
// builds; the two must be spelled as they are there.
void TestLightingSettings::checkBoxes_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("flag");

  QTest::newRow("fog") << "C_FOG"
                       << "fog";
  QTest::newRow("axes") << "C_ARROWS"
                        << "showAxes";
  QTest::newRow("induction indicator") << "C_ARROWB"
                                       << "showArrowB";
  QTest::newRow("trajectory") << "C_TRACK"
                              << "showTrack";
  QTest::newRow("floor") << "C_FLOOR"
                         << "showFloor";
}

void TestLightingSettings::checkBoxes()
{
  QFETCH(QString, name);
  QFETCH(QString, flag);

  // Fog lives in the GL context, the rest in the display record.
  const auto states = [] {
    // Each call reads the current state anew, so the maps taken before and after a click can be
    // compared.
    return QMap<QString, bool>{ { "fog", glIsEnabled(GL_FOG) == GL_TRUE },
                                { "showAxes", displayFlags.showAxes },
                                { "showArrowB", displayFlags.showArrowB },
                                { "showTrack", displayFlags.showTrack },
                                { "showFloor", displayFlags.showFloor } };
  };

  SettingsPage page;
  auto* box = page.findChild<QCheckBox*>(name);
  QVERIFY(box);
  // The marks at start agree with the record's defaults and with fog being off.
  const QMap<QString, bool> start = states();
  QCOMPARE(box->isChecked(), start[flag]);

  box->click();
  // Just one entry of the starting map is flipped, so comparing whole maps also shows that the
  // click left the other four states alone.
  QMap<QString, bool> expected = start;
  expected[flag] = !start[flag];
  QCOMPARE(box->isChecked(), expected[flag]);
  QCOMPARE(states(), expected);

  // A second click has to bring back the starting state, which tests both directions whichever way
  // the box was set at first.
  box->click();
  QCOMPARE(states(), start);
}

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestLightingSettings)
#include "tst_lightingsettings.moc"
