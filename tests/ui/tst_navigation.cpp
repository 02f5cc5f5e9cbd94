// SPDX-License-Identifier: MIT
#include "scene/engine.h"
#include "ui/navigation.h"

#include <QKeyEvent>
#include <QTest>

#include <cmath>

namespace {

// The camera fields the navigation writes, by name, so rows can say which ones change.
float ViewState::*const fields[] = { &ViewState::rotX,       &ViewState::rotY,
                                     &ViewState::spinX,      &ViewState::spinY,
                                     &ViewState::offsetX,    &ViewState::offsetY,
                                     &ViewState::offsetZ,    &ViewState::xoyOffsetX,
                                     &ViewState::xoyOffsetY, &ViewState::xoyScale };
// Runs parallel to fields: index i in both arrays must mean the same member, because compareView
// pairs them by position. The spellings here are also the keys the Changes rows have to use.
const char* const fieldNames[] = { "rotX",    "rotY",    "spinX",      "spinY",      "offsetX",
                                   "offsetY", "offsetZ", "xoyOffsetX", "xoyOffsetY", "xoyScale" };

using Changes = QMap<QString, double>; // field -> expected value after the event(s)

// Checks every listed field, not just the ones a row names: a field missing from changes must
// still hold its value from before, so an unwanted side effect fails the row too. QFAIL returns
// from this helper only, so the first mismatch is the one reported and the calling test carries on
// with its next statement.
void compareView(const ViewState& before, const ViewState& after, const Changes& changes)
{
  for (size_t i = 0; i < std::size(fields); ++i) {
    const QString name = fieldNames[i];
    const float actual = after.*fields[i];
    const float expected = changes.contains(name) ? float(changes[name]) : before.*fields[i];
    // qFuzzyCompare is relative, so against an expected 0 it would accept nothing but 0; adding 1
    // to both sides gives small values a usable tolerance. The shift moves the strict spot to -1,
    // where the sum is 0. The spinX row that expects -1.0 still passes, since steps of 0.5 are
    // exact in a float.
    if (!qFuzzyCompare(1.0f + actual, 1.0f + expected))
      QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3")
                         .arg(name)
                         .arg(double(actual), 0, 'g', 9)
                         .arg(double(expected), 0, 'g', 9)));
  }
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name without the suffix, which then runs once per row. The
// two names must therefore stay in step.
class TestNavigation : public QObject
{
  Q_OBJECT

private slots:
  void mouseMove_data();
  void mouseMove();
  // Has no _data partner, so it runs once with its values written inline.
  void twoTermFieldsRoundAfterEachTerm();
  void keys_data();
  void keys();
  void escapeAsksToClose_data();
  void escapeAsksToClose();
  void virtualKeys_data();
  void virtualKeys();
  void altHeld_data();
  void altHeld();
};

void TestNavigation::mouseMove_data()
{
  QTest::addColumn<bool>("graphs");
  QTest::addColumn<Qt::MouseButtons>("buttons");
  QTest::addColumn<float>("scale"); // xoyScale before the move
  QTest::addColumn<int>("dX");
  QTest::addColumn<int>("dY");
  QTest::addColumn<Changes>("changes");

  // Typed as flag sets rather than bare enumerators, because a value streamed into a row must have
  // exactly the type its column was declared with.
  const Qt::MouseButtons none = Qt::NoButton;
  const Qt::MouseButtons left = Qt::LeftButton, mid = Qt::MiddleButton, right = Qt::RightButton;
  const Qt::MouseButtons all = left | mid | right;

  // Default camera: rotX -80, rotY 0, offsets (0, -1.7, -10), XoY offsets 0.
  QTest::newRow("3D no button") << false << none << 1.0f << 30 << 40 << Changes{};
  // Rotation moves 0.2 per pixel: dY -5 takes rotX from -80 to -81, and dX 10 takes rotY from 0 to
  // 2.
  QTest::newRow("3D left") << false << left << 1.0f << 10 << -5
                           << Changes{ { "rotX", -81.0 }, { "rotY", 2.0 } };
  // Panning moves 0.005 per pixel with the vertical axis flipped: dX 10 gives offsetX 0.05, and dY
  // -5 raises offsetY by 0.025, from -1.7 to -1.675.
  QTest::newRow("3D middle") << false << mid << 1.0f << 10 << -5
                             << Changes{ { "offsetX", 0.05 }, { "offsetY", -1.675 } };
  // Both axes feed offsetZ at 0.01 per pixel, dX added and dY subtracted: -10 + 0.10 + 0.05 =
  // -9.85.
  QTest::newRow("3D right, right and up")
    << false << right << 1.0f << 10 << -5 << Changes{ { "offsetZ", -9.85 } };
  // The opposite direction on both axes: -10 - 0.20 - 0.30 = -10.5.
  QTest::newRow("3D right, left and down")
    << false << right << 1.0f << -20 << 30 << Changes{ { "offsetZ", -10.5 } };
  // Held buttons act independently, so the expected values are the three single-button rows put
  // together.
  QTest::newRow("3D all buttons") << false << all << 1.0f << 10 << -5
                                  << Changes{ { "rotX", -81.0 },
                                              { "rotY", 2.0 },
                                              { "offsetX", 0.05 },
                                              { "offsetY", -1.675 },
                                              { "offsetZ", -9.85 } };
  QTest::newRow("graphs no button") << true << none << 1.0f << 30 << 40 << Changes{};
  // Here the pan is 0.002 per pixel, again with dY negated: 10 gives 0.02 and -5 gives 0.01.
  QTest::newRow("graphs left") << true << left << 1.0f << 10 << -5
                               << Changes{ { "xoyOffsetX", 0.02 }, { "xoyOffsetY", 0.01 } };
  QTest::newRow("graphs middle does nothing") << true << mid << 1.0f << 10 << -5 << Changes{};
  // The scale also takes 0.002 per pixel from each axis: 1 + 0.02 + 0.01 = 1.03.
  QTest::newRow("graphs right enlarges")
    << true << right << 1.0f << 10 << -5 << Changes{ { "xoyScale", 1.03 } };
  QTest::newRow("graphs right shrinks")
    << true << right << 1.0f << -100 << 50 << Changes{ { "xoyScale", 0.7 } };
  // Pins the boundary: -500 * 0.002 takes the scale from 1 to 0, and that result is accepted. Only
  // a term that would go below 0 is refused.
  QTest::newRow("graphs right reaches exactly 0")
    << true << right << 1.0f << -500 << 0 << Changes{ { "xoyScale", 0.0 } };
  // Each term is refused on its own: the dX term would go below 0, the dY term still counts.
  QTest::newRow("graphs right refuses the x term")
    << true << right << 0.1f << -100 << -20 << Changes{ { "xoyScale", 0.14 } };
  // The dX term is taken first, so the dY term starts from the enlarged scale.
  QTest::newRow("graphs right refuses the y term")
    << true << right << 0.1f << 20 << 100 << Changes{ { "xoyScale", 0.14 } };
  // Each term alone would subtract 0.2 from 0.1, so neither is applied and the scale stays where
  // it started.
  QTest::newRow("graphs right refuses both")
    << true << right << 0.1f << -100 << 100 << Changes{ { "xoyScale", 0.1 } };
  QTest::newRow("graphs all buttons")
    << true << all << 1.0f << 10 << -5
    << Changes{ { "xoyOffsetX", 0.02 }, { "xoyOffsetY", 0.01 }, { "xoyScale", 1.03 } };
}

void TestNavigation::mouseMove()
{
  QFETCH(bool, graphs);
  QFETCH(Qt::MouseButtons, buttons);
  QFETCH(float, scale);
  QFETCH(int, dX);
  QFETCH(int, dY);
  // The alias matters here: written out, the comma in QMap<QString, double> would split the
  // macro's arguments.
  QFETCH(Changes, changes);

  ViewState view;
  view.xoyScale = scale;
  // Copied after the scale is set, so a row's starting scale counts as the unchanged value.
  const ViewState before = view;
  NavigationInput input(view);
  // The press records the reference position. Without it, the move below would not be measured
  // from (100, 200) and the row's dX and dY would not be the distances applied.
  input.FormMouseDown(100, 200);
  QCOMPARE(input.lastMouseX, 100);
  QCOMPARE(input.lastMouseY, 200);

  input.FormMouseMove(graphs, buttons, 100 + dX, 200 + dY);
  compareView(before, view, changes);
  QCOMPARE(input.lastMouseX, 100 + dX);
  QCOMPARE(input.lastMouseY, 200 + dY);

  // Differences are taken from the last position seen: a move back to it changes nothing.
  const ViewState afterMove = view;
  input.FormMouseMove(graphs, buttons, 100 + dX, 200 + dY);
  compareView(afterMove, view, {});
}

void TestNavigation::twoTermFieldsRoundAfterEachTerm()
{
  // A right drag of (-30, -23) takes offsetZ from -10 to -10.3 and then to -10.07. Stored as a
  // float after each term, it ends one float below the single rounding of the whole sum.
  ViewState view;
  // No press comes first: the expected result relies on a new NavigationInput measuring its first
  // move from (0, 0), so the coordinates below are themselves the drag distances.
  NavigationInput input(view);
  input.FormMouseMove(false, Qt::RightButton, -30, -23);
  // The sum is done in double and rounded to float once, which is the result the stepwise
  // calculation must differ from.
  const float roundedOnce = float(-10.0 - 30 * 0.01 + 23 * 0.01);
  // Stepping towards -11 picks the neighbouring float just below. Near -10 neighbouring floats are
  // about 0.00000095 apart, far less than QCOMPARE's tolerance for floats.
  const float expected = std::nextafter(roundedOnce, -11.0f);
  // Exact: QCOMPARE on floats would forgive a difference of one float.
  QVERIFY2(view.offsetZ == expected, qPrintable(QString::number(double(view.offsetZ), 'g', 10)));
}

void TestNavigation::keys_data()
{
  // A script of key events: "+K" key-down of code K without Alt, "+Ka" with Alt, "-K" key-up.
  QTest::addColumn<QString>("script");
  QTest::addColumn<Changes>("changes");

  QTest::newRow("Up without Alt") << "+38 +38 +33" << Changes{};
  // Each key-down with Alt steps every held key by 0.5. The press of Alt itself finds no arrow
  // held and adds nothing, so three presses of Up give -1.5.
  QTest::newRow("Alt+Up repeats") << "+18a +38a +38a +38a" << Changes{ { "spinX", -1.5 } };
  QTest::newRow("Alt+Down") << "+18a +40a" << Changes{ { "spinX", 0.5 } };
  QTest::newRow("Alt+Right") << "+18a +39a" << Changes{ { "spinY", 0.5 } };
  QTest::newRow("Alt+Left") << "+18a +37a" << Changes{ { "spinY", -0.5 } };
  // Up stays held while Right repeats, so it steps on all three arrow events (-1.5), while Right
  // steps on its own two (1.0).
  QTest::newRow("Alt+Up+Right together")
    << "+18a +38a +39a +39a" << Changes{ { "spinX", -1.5 }, { "spinY", 1.0 } };
  // Page Up moves offsetZ by -0.02 per step, so two steps go from -10 to -10.04.
  QTest::newRow("Alt+Page Up") << "+18a +33a +33a" << Changes{ { "offsetZ", -10.04 } };
  QTest::newRow("Alt+Page Down") << "+18a +34a" << Changes{ { "offsetZ", -9.98 } };
  // Page Up is only marked as held while Alt is up; the press of Alt then triggers the single
  // step.
  QTest::newRow("Page Up held, then Alt") << "+33 +18a" << Changes{ { "offsetZ", -10.02 } };
  QTest::newRow("any key with Alt steps the held keys")
    << "+38 +65a +66a" << Changes{ { "spinX", -1.0 } };
  QTest::newRow("an unknown key with Alt steps too") << "+38 +-1a" << Changes{ { "spinX", -0.5 } };
  QTest::newRow("release of Up stops the spin") << "+18a +38a +38a -38" << Changes{};
  QTest::newRow("release of Alt stops the spin") << "+18a +38a -18" << Changes{};
  QTest::newRow("release of any key stops the spin") << "+18a +38a +38a -65" << Changes{};
  QTest::newRow("an unknown key's release stops the spin") << "+18a +38a -(-1)" << Changes{};
  // The release both zeroes spinX and drops Up from the held keys, so the later press of Right
  // steps spinY alone.
  QTest::newRow("released key no longer steps")
    << "+18a +38a -38 +39a" << Changes{ { "spinY", 0.5 } };
  QTest::newRow("spin starts again after a release of another key")
    << "+18a +38a -65 +38a" << Changes{ { "spinX", -0.5 } };
  // A focused parameter control hands its keys to the window's handlers a second time.
  QTest::newRow("double delivery of Alt+Page Up")
    << "+18a +18a +33a +33a" << Changes{ { "offsetZ", -10.04 } };
}

void TestNavigation::keys()
{
  QFETCH(QString, script);
  QFETCH(Changes, changes);

  ViewState view;
  const ViewState before = view;
  NavigationInput input(view);
  // Each step is taken by value because the parsing below cuts it down in place. For example,
  // "+38a" gives down and alt as true and leaves "38"; "-(-1)" is a key-up and leaves "-1".
  for (QString step : script.split(' ')) {
    const bool down = step.startsWith('+');
    const bool alt = step.endsWith('a');
    // The sign is cut only after it has been read into down, and only one character goes, so
    // "+-1a" keeps the minus that belongs to the code.
    step = step.mid(1);
    if (alt)
      step.chop(1);
    step.remove('(').remove(')');
    bool ok = false;
    const int vk = step.toInt(&ok);
    // toInt returns 0 on failure, so without this check a mistyped script would silently send key
    // 0.
    QVERIFY2(ok, qPrintable(step));
    // A true result is the request to close. No script presses Escape, so every key-down here must
    // return false.
    if (down)
      QVERIFY(!input.FormKeyDown(vk, alt));
    else
      input.FormKeyUp(vk);
  }
  compareView(before, view, changes);
}

void TestNavigation::escapeAsksToClose_data()
{
  QTest::addColumn<bool>("alt");
  QTest::newRow("plain") << false;
  QTest::newRow("with Alt") << true;
}

// FormKeyDown's return value is the request to close. Checking Up before and after Escape shows
// that the answer depends on the key being pressed and does not stick once Escape is released. Up
// is still held during the Escape press, which must not hide the request.
void TestNavigation::escapeAsksToClose()
{
  QFETCH(bool, alt);
  ViewState view;
  NavigationInput input(view);
  QVERIFY(!input.FormKeyDown(VirtualKey::Up, alt));
  QVERIFY(input.FormKeyDown(VirtualKey::Escape, alt));
  QCOMPARE(input.keyDown[VirtualKey::Escape], 1);
  input.FormKeyUp(VirtualKey::Escape);
  QCOMPARE(input.keyDown[VirtualKey::Escape], 0);
  QVERIFY(!input.FormKeyDown(VirtualKey::Up, alt));
}

// The expected numbers are the codes FormKeyDown and FormKeyUp work with, so the rows for Up, Page
// Up and the like must agree with the codes used in the key scripts.
void TestNavigation::virtualKeys_data()
{
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<int>("vk");

  const Qt::KeyboardModifiers none = Qt::NoModifier;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 27;
  QTest::newRow("Page Up") << int(Qt::Key_PageUp) << none << 33;
  QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << 34;
  QTest::newRow("Left") << int(Qt::Key_Left) << none << 37;
  QTest::newRow("Up") << int(Qt::Key_Up) << none << 38;
  QTest::newRow("Right") << int(Qt::Key_Right) << none << 39;
  QTest::newRow("Down") << int(Qt::Key_Down) << none << 40;
  // The keypad flag must not change an arrow's code, whereas the keypad digit row below expects
  // 103 where the plain digit 7 gives 55.
  QTest::newRow("keypad Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 38;
  QTest::newRow("Alt") << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::AltModifier) << 18;
  QTest::newRow("Shift") << int(Qt::Key_Shift) << none << 16;
  QTest::newRow("Control") << int(Qt::Key_Control) << none << 17;
  QTest::newRow("letter") << int(Qt::Key_Q) << none << int('Q');
  QTest::newRow("digit") << int(Qt::Key_7) << none << int('7');
  QTest::newRow("keypad digit") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                << 103;
  // Shifted symbols share their ASCII codes with the navigation keys; they must not pass for
  // them.
  QTest::newRow("! is not Page Up")
    << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << int('1');
  // Shares code 222 with the apostrophe row: both symbols map to one key, with or without Shift.
  QTest::newRow("\" is not Page Down")
    << int(Qt::Key_QuoteDbl) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 222;
  QTest::newRow("% is not Left") << int(Qt::Key_Percent) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << int('5');
  QTest::newRow("& is not Up") << int(Qt::Key_Ampersand) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << int('7');
  QTest::newRow("' is not Right") << int(Qt::Key_Apostrophe) << none << 222;
  QTest::newRow("( is not Down") << int(Qt::Key_ParenLeft)
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << int('9');
  // Keys without a code yield -1, the value the "unknown key" scripts feed to the key handlers.
  QTest::newRow("unknown") << int(Qt::Key_unknown) << none << -1;
  QTest::newRow("Cyrillic letter") << 0x0419 << none << -1;
}

void TestNavigation::virtualKeys()
{
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(int, vk);
  const QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCOMPARE(virtualKeyFor(&press), vk);
  // Press and release must give the same code; otherwise a release would clear a different key
  // from the one its press marked as held.
  const QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QCOMPARE(virtualKeyFor(&release), vk);
}

void TestNavigation::altHeld_data()
{
  QTest::addColumn<int>("type");
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<bool>("alt");

  QTest::newRow("Up") << int(QEvent::KeyPress) << int(Qt::Key_Up)
                      << Qt::KeyboardModifiers(Qt::NoModifier) << false;
  QTest::newRow("Alt+Up") << int(QEvent::KeyPress) << int(Qt::Key_Up)
                          << Qt::KeyboardModifiers(Qt::AltModifier) << true;
  // Other modifiers must not be mistaken for Alt.
  QTest::newRow("Ctrl+Shift+Up") << int(QEvent::KeyPress) << int(Qt::Key_Up)
                                 << (Qt::ControlModifier | Qt::ShiftModifier) << false;
  // X11 reports Alt's own press without the Alt modifier.
  QTest::newRow("Alt's own press")
    << int(QEvent::KeyPress) << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::NoModifier) << true;
}

void TestNavigation::altHeld()
{
  QFETCH(int, type);
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(bool, alt);
  const QKeyEvent event(QEvent::Type(type), key, modifiers);
  // The leading :: is needed because this slot has the same name as the free function under test
  // and would hide it inside the class.
  QCOMPARE(::altHeld(&event), alt);
}

// Supplies main() and runs the slots. The moc output is included after it because a Q_OBJECT class
// defined in a .cpp file needs its generated code in the same translation unit, after the class.
QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
