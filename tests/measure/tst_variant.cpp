// SPDX-License-Identifier: MIT
// Class variants: the same for the same student under the same key, different across a class,
// and every one a sound experiment.
#include "measure/variant.h"
#include "model/controlgrid.h"
#include "model/criticalfield.h"

#include <QSet>
#include <QTest>

#include <cmath>
#include <set>
#include <tuple>

// Checks the individual tasks that variantFor derives from a course key and a student: fixed
// results for known input, tolerance for spelling, physical soundness on the model, and variety
// across a class. The later tests follow a variant into an assignment with its key fingerprint and
// into the table cells given to the student. Declaring the metatype lets a Variant be a column of
// test data.
Q_DECLARE_METATYPE(Variant)

namespace {

// A class of made-up students: every pairing of these names, two groups.
std::vector<Student> madeUpStudents(int count)
{
  const QStringList surnames = { "Иванов",  "Петров",   "Сидоров", "Смирнов",  "Кузнецов",
                                 "Попов",   "Васильев", "Соколов", "Михайлов", "Новиков",
                                 "Фёдоров", "Морозов",  "Волков",  "Алексеев", "Лебедев" };
  const QStringList names = { "Иван", "Пётр", "Сергей", "Олег", "Артём", "Павел", "Никита" };
  std::vector<Student> students;
  // The index is split like a number with mixed digits: i % 15 picks the surname, i / 15 the first
  // name and i / 105 the group. So 16 gives Петров Пётр in ФФ-101, and 105 starts again with
  // Иванов Иван in ФФ-102. No student is repeated.
  for (int i = 0; static_cast<int>(students.size()) < count; ++i)
    students.push_back(
      { surnames[i % surnames.size()] + ' ' + names[(i / surnames.size()) % names.size()],
        QStringLiteral("ФФ-10%1").arg(1 + i / (surnames.size() * names.size())) });
  return students;
}

auto key(const Variant& v)
{
  // A tuple has an ordering, which std::set needs. Two variants share a key only if Ra, all Rc and
  // all Ua agree.
  return std::tuple(v.ra, v.rc, v.ua);
}

} // namespace

class TestVariant : public QObject
{
  Q_OBJECT

private slots:
  void variantsAreStable_data();
  void variantsAreStable();
  void spellingsOfOneStudent_data();
  void spellingsOfOneStudent();
  void everyVariantIsASoundExperiment();
  void aClassGetsDifferentVariants();
  void fingerprintTellsKeysApart();
  void tableMarksTheVariant();
};

// Pinned: a variant handed out must come out the same in every later version and on every
// platform, or the check would fail students who measured well.
void TestVariant::variantsAreStable_data()
{
  QTest::addColumn<QString>("courseKey");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("group");
  QTest::addColumn<Variant>("expected");
  // Values are control positions: 48 is Ra 4.8 mm, 2, 20 and 27 are Rc 0.2, 2.0 and 2.7 mm, and
  // 400, 650 and 850 are Ua 4, 6.5 and 8.5 V.
  QTest::addRow("Иванов") << "осень 2026"
                          << "Иванов Иван"
                          << "ФФ-101" << Variant{ 48, { 2, 20, 27 }, { 400, 650, 850 } };
  QTest::addRow("Смирнова") << "осень 2026"
                            << "Смирнова Алёна"
                            << "ФФ-102" << Variant{ 78, { 16, 26, 38 }, { 200, 300, 400 } };
  QTest::addRow("another key") << "физика-2027"
                               << "Егоров Павел"
                               << "ФФ-101" << Variant{ 72, { 5, 21, 43 }, { 250, 750, 950 } };
  QTest::addRow("Latin") << "Key with Latin letters"
                         << "John Smith"
                         << "PH-1" << Variant{ 63, { 6, 19, 27 }, { 250, 400, 550 } };
}

void TestVariant::variantsAreStable()
{
  QFETCH(QString, courseKey);
  QFETCH(QString, name);
  QFETCH(QString, group);
  QFETCH(Variant, expected);
  const Variant v = variantFor(courseKey, { name, group });
  // The fields are compared one by one so that a failure shows which of them has changed.
  QCOMPARE(v.ra, expected.ra);
  QCOMPARE(v.rc, expected.rc);
  QCOMPARE(v.ua, expected.ua);
}

void TestVariant::spellingsOfOneStudent_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("group");
  QTest::addColumn<QString>("courseKey");
  QTest::addColumn<bool>("same");
  QTest::addRow("as given") << "Семёнов Пётр"
                            << "ФФ-101"
                            << "осень 2026" << true;
  QTest::addRow("case and blanks") << "  семёнов   ПЁТР "
                                   << "фф-101 "
                                   << "осень 2026" << true;
  QTest::addRow("е for ё") << "Семенов Петр"
                           << "ФФ-101"
                           << "осень 2026" << true;
  // Here ё is written as е followed by the combining mark U+0308. It looks the same but has other
  // code points, so it matches only if the spelling is normalised first.
  QTest::addRow("ё decomposed") << QString::fromUtf8("Семе\u0308нов Пе\u0308тр") << "ФФ-101"
                                << "осень 2026" << true;
  QTest::addRow("key with blanks around") << "Семёнов Пётр"
                                          << "ФФ-101"
                                          << " осень 2026 " << true;
  QTest::addRow("other group") << "Семёнов Пётр"
                               << "ФФ-102"
                               << "осень 2026" << false;
  // Joined with a blank, name and group give the same text as the reference. The result must still
  // differ, so the border between the two has to count.
  QTest::addRow("name and group split elsewhere") << "Семёнов"
                                                  << "Пётр ФФ-101"
                                                  << "осень 2026" << false;
  // Case is ignored in the name and the group but not in the course key.
  QTest::addRow("key in other case") << "Семёнов Пётр"
                                     << "ФФ-101"
                                     << "Осень 2026" << false;
}

void TestVariant::spellingsOfOneStudent()
{
  QFETCH(QString, name);
  QFETCH(QString, group);
  QFETCH(QString, courseKey);
  QFETCH(bool, same);
  const Variant reference = variantFor("осень 2026", { "Семёнов Пётр", "ФФ-101" });
  QCOMPARE(variantFor(courseKey, { name, group }) == reference, same);
}

// Each series' Bкр well inside the range of B, on the model itself; slopes apart; the voltages
// spread; everything on the controls' grid.
void TestVariant::everyVariantIsASoundExperiment()
{
  for (const Student& student : madeUpStudents(60)) {
    const Variant v = variantFor("проверка", student);
    // QVERIFY2 takes its message as a C string, so the name is kept as bytes for the whole pass
    // and a failure tells which student it was.
    const QByteArray who = student.name.toUtf8();
    QVERIFY2(isPossibleVariant(v), who);
    QVERIFY2(v.ra >= 40 && v.ra <= 90, who);
    for (int i = 0; i + 1 < 3; ++i) {
      QVERIFY2(v.rc[i] < v.rc[i + 1] && v.ua[i] < v.ua[i + 1], who);
      // Neighbouring voltages differ by at least a quarter: after 750 the next must be 937.5 or
      // more, so 950 passes.
      QVERIFY2(v.ua[i + 1] >= 1.25 * v.ua[i], who);
    }
    for (int i = 0; i < 3; ++i)
      QVERIFY2(v.ua[i] % 50 == 0 && v.ua[i] >= 100, who);
    const VariantInductions bcr = variantCriticalInductions(v);
    for (int n = 1; n <= 3; ++n) {
      for (int k = 1; k <= 3; ++k) {
        const auto& b = bcr[variantCell(n, k)];
        // The optional is tested before it is read. The limits are in tesla: 0.9 mT below, and
        // above 85 % of the highest control position converted to SI.
        QVERIFY2(b && *b >= 0.9e-3 && *b <= 0.85 * grid::induction.toSI(grid::induction.max), who);
      }
      // The slope Ua/Bкр² of a series, from its largest voltage; the next Rc gives one at least
      // 15 % steeper (within the grid's rounding).
      if (n < 3) {
        const double slope = uaVolts(v, 3) / std::pow(*bcr[variantCell(n, 3)], 2);
        const double next = uaVolts(v, 3) / std::pow(*bcr[variantCell(n + 1, 3)], 2);
        // The slope falls as Rc grows, so series n is the steeper of the pair. By e/m = 8·Ra²·k /
        // (Ra² − Rc²)² it goes with (Ra² − Rc²)²: for Ra 48, Rc 20 against 27 gives 1904² / 1575²,
        // about 1.46.
        QVERIFY2(slope > 1.12 * next, who);
      }
    }
  }
}

void TestVariant::aClassGetsDifferentVariants()
{
  std::set<decltype(key(Variant{}))> variants;
  for (const Student& student : madeUpStudents(30))
    variants.insert(key(variantFor("осень 2026", student)));
  // The key and the names are fixed, so this result does not vary from run to run. A single shared
  // variant among the 30 would fail it.
  QCOMPARE(variants.size(), size_t(30));

  // A large stream: the same names shared among many groups. Collisions are rare, not impossible.
  std::set<decltype(key(Variant{}))> many;
  const std::vector<Student> students = madeUpStudents(1000);
  for (const Student& student : students)
    many.insert(key(variantFor("осень 2026", student)));
  // At most five of the 1000 students may end up with a variant that someone else already has.
  QVERIFY2(many.size() >= students.size() - 5, qPrintable(QString::number(many.size())));
}

void TestVariant::fingerprintTellsKeysApart()
{
  const QString fingerprint = keyFingerprint("осень 2026");
  QVERIFY(isKeyFingerprint(fingerprint));
  // Blanks and tabs around the key do not count, just as they do not for variantFor.
  QCOMPARE(keyFingerprint(" осень 2026\t"), fingerprint);
  QVERIFY(keyFingerprint("осень 2027") != fingerprint);
  QVERIFY(keyFingerprint("Осень 2026") != fingerprint);
  QVERIFY(!isKeyFingerprint("осень 2026"));
  // The form is strict: upper-case letters are refused, and so is a lower-case string of only
  // seven characters.
  QVERIFY(!isKeyFingerprint("0A1B2C3D"));
  QVERIFY(!isKeyFingerprint("0a1b2c3"));
  const Assignment a = assignmentFor("осень 2026", { "Иванов Иван", "ФФ-101" });
  QCOMPARE(a.keyFingerprint, fingerprint);
  // The variant is worked out again from the student stored in the assignment, so this also checks
  // that the student was kept correctly.
  QCOMPARE(a.variant, variantFor("осень 2026", a.student));
}

void TestVariant::tableMarksTheVariant()
{
  // This variant is written by hand, with values whose texts show the formatting: 81 must become
  // "8,1", and 900 must become "9" without trailing zeros.
  const Variant v{ 81, { 3, 27, 35 }, { 200, 350, 900 } };
  const TableCells cells = assignedCells(v, QLocale(QLocale::Russian));
  QCOMPARE(cells.raCells.text(1), QString("8,1"));
  QCOMPARE(cells.rcCells.text(2), QString("2,7"));
  for (int n = 1; n <= 3; ++n) {
    QCOMPARE(cells.mainCells.text(MeasurementTable::uaCell(n, 2)), QString("3,5"));
    QCOMPARE(cells.mainCells.text(MeasurementTable::uaCell(n, 3)), QString("9"));
    // Ua is the same in every series and is filled in beforehand, while the B cells stay empty for
    // the student's own measurements.
    QVERIFY(cells.mainCells.text(MeasurementTable::bCell(n, 1)).isEmpty());
  }
  QCOMPARE(assignedCells(v, QLocale::c()).rcCells.text(1), QString("0.3"));
}

// No widgets or windows are used, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestVariant)
#include "tst_variant.moc"
