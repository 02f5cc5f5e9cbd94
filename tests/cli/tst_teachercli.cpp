// SPDX-License-Identifier: MIT
// The teacher's commands: a student's variant, the class's answer key and the check of handed-in
// work files.
#include "tests/common/clirun.h"

#include "measure/numbertext.h"
#include "measure/variant.h"
#include "measure/workfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Variants are derived from this key together with a student's name and group, so the literals
// below hang on it: the 4.8 mm, the Rc and Ua lists in variantLines(), the "ra_mm": 4.8 replaced
// in check_data(), and the counts of different variants in the key tests. Changing the text means
// working those out again.
const QString courseKey = QStringLiteral("осень 2026");
// The name and group are input to the variant, not mere labels. ivanov and smirnova must get
// different variants, since several cases hand in the measurements of one under the name of the
// other and expect a failure.
const Student ivanov{ "Иванов Иван", "ФФ-101" };
const Student smirnova{ "Смирнова Алёна", "ФФ-102" };

// A failed QVERIFY or QCOMPARE here marks the running test as failed but returns from this helper
// alone, so the caller goes on. The file is closed when the function returns, so a command run
// next reads the full contents.
void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray readAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A work measured as the model says on `variant`, its cells written in `locale` as the
// program's edits show them; `change` may alter it before it is saved.
QByteArray measuredWork(const Student& student,
                        const Variant& variant,
                        const QLocale& locale,
                        bool withAssignment = true,
                        const std::function<void(WorkState&)>& change = {})
{
  WorkState state;
  state.student = student;
  // The student is stored twice, as the signature and inside the assignment, so that a case can
  // change one and leave the other. Only the key's fingerprint goes into the state. Without this
  // block the work is a free one, with no assignment to compare.
  if (withAssignment)
    state.assignment = Assignment{ student, keyFingerprint(courseKey), variant };
  state.cells.raCells.setText(1, valueText(raMillimetres(variant), locale));
  // There is one induction for each pair of Rc and Ua, and it may be absent. The loop dereferences
  // it unchecked, so `variant` must have a critical induction in all nine cells.
  const VariantInductions bcr = variantCriticalInductions(variant);
  for (int n = 1; n <= 3; ++n) {
    state.cells.rcCells.setText(n, valueText(rcMillimetres(variant, n), locale));
    for (int k = 1; k <= 3; ++k) {
      // Teslas become millitesla on a 0.01 mT grid: 0.0051234 T times 1e5 is 512.34, rounded to
      // 512, and divided by 100 gives 5.12 mT. Rounding before the division is what puts the value
      // on the grid.
      state.cells.mainCells.setText(
        MeasurementTable::bCell(n, k),
        valueText(std::round(*bcr[variantCell(n, k)] * 1e5) / 100, locale));
      state.cells.mainCells.setText(MeasurementTable::uaCell(n, k),
                                    valueText(uaVolts(variant, k), locale));
    }
  }
  // The change comes last, on the finished state, so it overrides what was filled in above and
  // nothing recomputes the cells after it. Altering the assignment here therefore leaves the
  // measurements as they were. The default empty function tests false and is skipped.
  if (change)
    change(state);
  return workFileBytes(state, locale);
}

// Empty parts are dropped, so first() and last() are lines with text even though the output ends
// with a newline and has blank lines between reports.
QStringList lines(const QString& text)
{
  return text.split('\n', Qt::SkipEmptyParts);
}

// Whether a line holds Russian words besides the names it quotes.
bool hasRussianBesides(QString line, const QStringList& names)
{
  // The line is a copy, so the quoted names can be cut out of it before the search. What is left
  // must have no character of the Cyrillic block, U+0400 to U+04FF. Callers pass the file's path
  // as well, because a temporary folder may have Cyrillic in its name.
  for (const QString& name : names)
    line.remove(name);
  return line.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

// A summary file's rows as a spreadsheet reads them: ";" between fields, quoted fields with
// doubled quotes inside, CR LF between rows, after the byte-order mark.
QList<QStringList> summaryRows(const QByteArray& bytes)
{
  QList<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  // Skips the three bytes of the byte-order mark without looking at them; bytes without the mark
  // would lose the start of their first field.
  const QString text = QString::fromUtf8(bytes.mid(3));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (quoted) {
      // The doubled quote has to be tested before the closing one, or a quote inside a field would
      // end it. For "a""b" the second quote sees a third after it, adds one quote and steps over
      // the pair, giving a"b. At the end of the text mid() returns an empty string, so looking
      // ahead is harmless.
      if (ch == '"' && text.mid(i + 1, 1) == QStringLiteral("\""))
        field += text[++i];
      else if (ch == '"')
        quoted = false;
      else
        field += ch;
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ';') {
      // std::exchange hands over the finished field and leaves an empty one for the next, so two
      // separators in a row give an empty field.
      row << std::exchange(field, {});
    } else if (ch == '\r' && text.mid(i + 1, 1) == QStringLiteral("\n")) {
      // Only the pair CR LF ends a row; a lone CR or LF outside quotes falls through to the
      // field's text. The index steps over the LF here.
      ++i;
      row << std::exchange(field, {});
      rows << std::exchange(row, {});
    } else {
      field += ch;
    }
  }
  // A row is stored when its CR LF is met, so a last row without one is not returned. The row
  // counts checked by the callers thus also check that the file ends its last row.
  return rows;
}

} // namespace

// Runs the command-line tool through runTool() and checks its exit code, standard output and error
// output. In these cases 0 means done or passed, 1 a failed check or an output that could not be
// written, and 2 unreadable work. The cases share m_dir, whose files outlive the case that wrote
// them, so names are kept apart unless a case means to overwrite. The tool follows the default
// QLocale set in this process, which is how the language cases steer it.
class TestTeacherCli : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { QVERIFY(m_dir.isValid()); }
  // The key's numbers follow the system's language; most cases read them in C.
  void init() { QLocale::setDefault(QLocale::c()); }

  void variantLines();
  void badArguments_data();
  void badArguments();
  void startingWorkFile();
  void keyAgreesWithBcrit();
  void keyTellsSharedVariants();
  void keyUsesTheLanguagesDecimalPoint();
  void check_data();
  void check();
  void checkNamesWhoseVariant();
  void checkSeveralFiles();
  void rosterWithIds();
  void summary();
  void summaryUsesTheLanguagesDecimalPoint();
  void summaryCannotBeWritten();

private:
  // Builds a name only and creates nothing, so cases can also use it for files and folders that
  // must not exist.
  QString path(const QString& name) const { return m_dir.filePath(name); }
  // Returns the path of the file it has written, ready to be passed to --roster.
  QString roster(const QString& name, const QByteArray& text)
  {
    writeFile(path(name), text);
    return path(name);
  }

  // Removes the folder with its files when the test object is destroyed.
  QTemporaryDir m_dir;
};

void TestTeacherCli::variantLines()
{
  const CliResult r = runTool(
    { "variant", "--course-key", courseKey, "--student", ivanov.name, "--group", ivanov.group });
  QCOMPARE(r.code, 0);
  // These numbers are written out, whereas most other cases get theirs from variantFor() and would
  // follow a change in the derivation unnoticed. Here such a change fails, as it should: it would
  // give students other variants than those already handed out.
  QCOMPARE(r.out,
           QString("ra_mm: 4.8\nrc_mm: 0.2,2.0,2.7\nua_V: 4,6.5,8.5\nkey_fingerprint: %1\n")
             .arg(keyFingerprint(courseKey)));
  QVERIFY(r.err.isEmpty());
  // The same student spelt otherwise.
  QCOMPARE(
    runTool(
      { "variant", "--course-key", courseKey, "--student", " иванов  ИВАН", "--group", "фф-101" })
      .out,
    r.out);
}

void TestTeacherCli::badArguments_data()
{
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("named");
  const QString missing = m_dir.filePath("nobody.csv");
  const QString badLine = roster("bad.csv", "Иванов Иван;ФФ-101\nПетров;ФФ;42;лишнее\n");
  // The bytes C0 and C1 cannot occur in valid UTF-8, so no reading of this line as UTF-8 succeeds.
  const QString latin1 = roster("latin1.csv", "Ivanov;\xc0\xc1\n");
  // A header and a blank line make a readable roster, but neither counts as a student.
  const QString empty = roster("empty.csv", "name;group\n\n");
  QTest::addRow("variant without key")
    << QStringList{ "variant", "--student", "A", "--group", "G" } << "--course-key";
  QTest::addRow("variant blank name")
    << QStringList{ "variant", "--course-key", "k", "--student", "  ", "--group", "G" }
    << "--student";
  QTest::addRow("variant without group")
    << QStringList{ "variant", "--course-key", "k", "--student", "A" } << "--group";
  QTest::addRow("key without roster") << QStringList{ "key", "--course-key", "k" } << "--roster";
  QTest::addRow("missing roster") << QStringList{ "key", "--course-key", "k", "--roster", missing }
                                  << "nobody.csv";
  QTest::addRow("roster line of four fields")
    << QStringList{ "key", "--course-key", "k", "--roster", badLine } << "line 2";
  QTest::addRow("roster not UTF-8")
    << QStringList{ "key", "--course-key", "k", "--roster", latin1 } << "UTF-8";
  QTest::addRow("roster without students")
    << QStringList{ "key", "--course-key", "k", "--roster", empty } << "no students";
  QTest::addRow("check without files")
    << QStringList{ "check", "--course-key", "k" } << "work files";
  // The work file named here is not created, yet the complaint must be about the missing key. The
  // next row likewise expects the roster's error and not the file's.
  QTest::addRow("check without key") << QStringList{ "check", "a.magnetron" } << "--course-key";
  QTest::addRow("check with a bad roster")
    << QStringList{ "check", "--course-key", "k", "--roster", badLine, "a.magnetron" } << "line 2";
  QTest::addRow("variant takes no files")
    << QStringList{ "variant", "--course-key", "k", "--student", "A", "--group", "G", "x" }
    << "unexpected argument";
}

void TestTeacherCli::badArguments()
{
  QFETCH(QStringList, args);
  QFETCH(QString, named);
  verifyRejected(runTool(args), named);
}

void TestTeacherCli::startingWorkFile()
{
  const QString file = path("start.magnetron");
  const CliResult r = runTool({ "variant",
                                "--course-key",
                                courseKey,
                                "--student",
                                ivanov.name,
                                "--group",
                                ivanov.group,
                                "--work-file",
                                file });
  QCOMPARE(r.code, 0);
  const QByteArray bytes = readAll(file);
  // The student gets this file, so it may carry the key's fingerprint but not the key's own text.
  QVERIFY(!bytes.contains(courseKey.toUtf8()));
  QString error;
  const auto state = readWorkFile(bytes, &error, QLocale::c());
  QVERIFY2(state, qPrintable(error));
  QCOMPARE(state->student, ivanov);
  // The expected value is wrapped in an optional so that a file without an assignment fails the
  // comparison too. The lines below may then dereference the assignment.
  QCOMPARE(state->assignment, std::optional(assignmentFor(courseKey, ivanov)));
  QVERIFY(!hasValues(state->cells));
  // Opened in the program, it sets the controls to Ra and the first Rc.
  QCOMPARE(state->positions.value("C_BARRA"), state->assignment->variant.ra);
  QCOMPARE(state->positions.value("C_BARRK"), state->assignment->variant.rc[0]);

  // A place that cannot take the file: said, and the exit code is not 0.
  const CliResult failed = runTool({ "variant",
                                     "--course-key",
                                     courseKey,
                                     "--student",
                                     ivanov.name,
                                     "--group",
                                     ivanov.group,
                                     "--work-file",
                                     path("no/such/folder/w.magnetron") });
  // The arguments were fine and the writing failed, hence 1 and not the 2 of bad input.
  QCOMPARE(failed.code, 1);
  QVERIFY(failed.err.contains("w.magnetron"));
  QCOMPARE(failed.err.count('\n'), 1);
}

void TestTeacherCli::keyAgreesWithBcrit()
{
  // One roster mixes what exports may hold: a byte-order mark, a header, CR LF ends, a blank line,
  // a quoted name, a comma instead of a semicolon, and a name that is a spreadsheet formula. Only
  // three of its lines are students.
  const QString file = roster("class.csv",
                              "\xEF\xBB\xBFname;group\r\n"
                              "Иванов Иван;ФФ-101\r\n"
                              "\r\n"
                              "\"Смирнова Алёна\",ФФ-102\r\n"
                              "=HYPERLINK(\"http://x\");ФФ-102\r\n");
  const CliResult r = runTool({ "key", "--course-key", courseKey, "--roster", file });
  QCOMPARE(r.code, 0);
  const QStringList rows = r.out.split("\r\n", Qt::SkipEmptyParts);
  // A header, then nine rows for each of the three students: three series of Rc by three
  // measurements of Ua, 28 rows in all.
  QCOMPARE(rows.size(), 1 + 3 * 9);
  QCOMPARE(rows.first(), QString("name;group;series;measurement;ra_mm;rc_mm;ua_V;bcrit_mT"));
  // A name a spreadsheet would run stays text.
  QVERIFY2(rows.last().startsWith("\"'=HYPERLINK(\"\"http://x\"\")\";ФФ-102;3;3;"),
           qPrintable(rows.last()));
  // Rows 1 to 18 are the first two students. The third is left out because its name is printed
  // quoted and with an apostrophe in front, so the printed field would not give variantFor() the
  // name in the roster.
  for (const QString& row : rows.mid(1, 18)) {
    const QStringList f = row.split(';');
    QCOMPARE(f.size(), 8);
    const Variant v = variantFor(courseKey, { f[0], f[1] });
    const int n = f[2].toInt();
    const int k = f[3].toInt();
    QCOMPARE(f[4], QString::number(raMillimetres(v), 'f', 1));
    QCOMPARE(f[5], QString::number(rcMillimetres(v, n), 'f', 1));
    // The same Bкр the bcrit command gives for the cell's Ra, Rc and Ua.
    const CliResult bcrit = runTool({ "bcrit", "--ra", f[4], "--rc", f[5], "--ua", f[6] });
    QCOMPARE(bcrit.code, 0);
    QCOMPARE(lines(bcrit.out).first(), "model_mT: " + f[7]);
    QVERIFY(k >= 1 && k <= 3);
  }
  // The count goes to the error output, which keeps the standard output a plain table that can be
  // redirected to a file.
  QCOMPARE(r.err, QString("magnetron-cli key: 3 students, 3 different variants\n"));

  // To a file: with the byte-order mark spreadsheets look for, the same rows.
  const CliResult toFile =
    runTool({ "key", "--course-key", courseKey, "--roster", file, "--output", path("key.csv") });
  QCOMPARE(toFile.code, 0);
  QVERIFY(toFile.out.isEmpty());
  QCOMPARE(readAll(path("key.csv")), "\xEF\xBB\xBF" + r.out.toUtf8());
}

void TestTeacherCli::keyUsesTheLanguagesDecimalPoint()
{
  const QString file = roster("one.csv", "Иванов Иван;ФФ-101\n");
  // This run must come before the default locale changes, since it supplies the rows with decimal
  // points to compare with.
  const QStringList inC =
    runTool({ "key", "--course-key", courseKey, "--roster", file }).out.split("\r\n");
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const CliResult inRussian = runTool({ "key", "--course-key", courseKey, "--roster", file });
  QCOMPARE(inRussian.code, 0);
  const QStringList rows = inRussian.out.split("\r\n");
  QCOMPARE(rows.size(), inC.size());
  QCOMPARE(rows.first(), inC.first());
  // Starts after the header and stops before the last part, which is the empty text behind the
  // final CR LF. Empty parts are kept in this split.
  for (int i = 1; i < rows.size() - 1; ++i) {
    const QStringList f = rows[i].split(';');
    QCOMPARE(f.size(), 8);
    // Ra, Rc and Bкр have decimals; Ua may be whole.
    for (int column : { 4, 5, 7 })
      QVERIFY2(f[column].contains(',') && !f[column].contains('.'), qPrintable(rows[i]));
    // Fields are separated by semicolons and the student's name has no comma, so the only commas
    // are decimal ones and turning them into points must give the C row exactly.
    QCOMPARE(QString(rows[i]).replace(',', '.'), inC[i]);
  }
}

void TestTeacherCli::keyTellsSharedVariants()
{
  // The same student twice, spelt two ways, shares a variant; a class of thirty does not.
  const QString twice = roster("twice.csv", "Семёнов Пётр;ФФ-101\nсеменов  петр;фф-101\n");
  const CliResult r = runTool({ "key", "--course-key", courseKey, "--roster", twice });
  QCOMPARE(r.code, 0);
  // The names appear as the roster spells them, though letter case, extra spaces and ё against е
  // make no difference to the variant. A shared variant is reported, not treated as an error: the
  // exit code stays 0.
  QCOMPARE(r.err,
           QString("magnetron-cli key: one variant for Семёнов Пётр (ФФ-101), семенов  петр "
                   "(фф-101)\nmagnetron-cli key: 2 students, 1 different variants\n"));

  const QStringList surnames = { "Иванов", "Петров",   "Сидоров", "Смирнов",  "Кузнецов",
                                 "Попов",  "Васильев", "Соколов", "Михайлов", "Новиков" };
  const QStringList names = { "Иван", "Пётр", "Олег" };
  QByteArray list;
  for (const QString& surname : surnames)
    for (const QString& name : names)
      list += (surname + ' ' + name + ";ФФ-101\n").toUtf8();
  const CliResult spread =
    runTool({ "key", "--course-key", courseKey, "--roster", roster("thirty.csv", list) });
  // Ten surnames by three names make 30 students. Comparing the whole error output also shows that
  // no line about a shared variant was printed.
  QCOMPARE(spread.err, QString("magnetron-cli key: 30 students, 30 different variants\n"));
}

void TestTeacherCli::check_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("code");
  // check() compares these with the beginnings of lines, so an entry may stop in the middle of a
  // long reason.
  QTest::addColumn<QStringList>("expected"); // lines the output holds
  const Variant own = variantFor(courseKey, ivanov);
  // The locales are named outright because the default one is not reset before a _data function
  // runs.
  const QLocale ru(QLocale::Russian);
  const QLocale c = QLocale::c();
  const int firstB = MeasurementTable::bCell(1, 2);

  QTest::addRow("correct, saved in Russian")
    << measuredWork(ivanov, own, ru) << 0 << QStringList{ "parameters: match", "verdict: pass" };
  QTest::addRow("correct, saved in C")
    << measuredWork(ivanov, own, c) << 0 << QStringList{ "verdict: pass" };
  QTest::addRow("correct free work")
    << measuredWork(ivanov, own, ru, false) << 0
    << QStringList{ "assignment: none in the file", "verdict: pass" };
  // The first format kept the cells as typed, with a decimal comma.
  QByteArray first = measuredWork(ivanov, own, c, false);
  // The text must match the writer's spacing exactly, as replace() changes nothing when it finds
  // no match. The work is built without an assignment, so the replacement of Rc values below
  // cannot put commas into an assignment's numbers.
  first.replace("\"version\": 2", "\"version\": 1");
  for (int n = 1; n <= 3; ++n)
    first.replace(QString(valueText(rcMillimetres(own, n), c)).toUtf8(),
                  valueText(rcMillimetres(own, n), ru).toUtf8());
  QTest::addRow("correct, first format") << first << 0 << QStringList{ "verdict: pass" };
  // One step is 0.01 mT, the grid the cells are rounded to. The next row moves the same cell by
  // 0.15 mT, which counts as off.
  QTest::addRow("one step off is within") << measuredWork(ivanov, own, ru, true, [&](WorkState& s) {
    const auto b = textToFloat(s.cells.mainCells.text(firstB), ru);
    QVERIFY(b);
    s.cells.mainCells.setText(firstB, valueText(*b + 0.01, ru));
  }) << 0 << QStringList{ "verdict: pass" };
  QTest::addRow("one wrong cell") << measuredWork(ivanov, own, ru, true, [&](WorkState& s) {
    const auto b = textToFloat(s.cells.mainCells.text(firstB), ru);
    QVERIFY(b);
    s.cells.mainCells.setText(firstB, valueText(*b + 0.15, ru));
  }) << 1 << QStringList{ "parameters: match", "verdict: fail (1 of 9 cells off)" };
  QTest::addRow("a cell left empty") << measuredWork(ivanov, own, ru, true, [&](WorkState& s) {
    s.cells.mainCells.setText(MeasurementTable::uaCell(3, 3), {});
  }) << 1 << QStringList{ "cell 3.3: empty", "verdict: fail (1 of 9 cells empty)" };
  QTest::addRow("another student's variant")
    << measuredWork(ivanov, variantFor(courseKey, smirnova), ru, false) << 1
    << QStringList{ "matches: not known without --roster" };
  // Both the variant and the fingerprint have to come from the other key, because measuredWork()
  // always stores the fingerprint of courseKey. The work then agrees with itself and is wrong only
  // for this course.
  QTest::addRow("assigned under another key")
    << measuredWork(
         ivanov,
         variantFor("весна 2026", ivanov),
         ru,
         true,
         [](WorkState& s) { s.assignment->keyFingerprint = keyFingerprint("весна 2026"); })
    << 1 << QStringList{ "verdict: fail (assigned under another course key; parameters differ" };
  // The fingerprint stays right and the cells keep the proper Ua, so only the assignment's own
  // parameters disagree with what the key gives.
  QTest::addRow("assignment altered")
    << measuredWork(ivanov, own, ru, true, [](WorkState& s) { s.assignment->variant.ua[2] += 50; })
    << 1 << QStringList{ "verdict: fail (the assignment in the file was altered)" };
  QTest::addRow("signed by another")
    << measuredWork(ivanov, own, ru, true, [](WorkState& s) { s.student = smirnova; }) << 1
    << QStringList{ "note: the work is signed Смирнова Алёна (ФФ-102)",
                    "verdict: fail (signed by another student than the assignment's)" };
  QTest::addRow("no name") << measuredWork({}, own, ru, false) << 1
                           << QStringList{ "verdict: fail (no student name in the file)" };
  QTest::addRow("not JSON") << QByteArray("\x89PNG\r\n") << 2
                            << QStringList{ "verdict: fail (not a readable work file)" };
  // 4.8 is Ivanov's Ra under courseKey. 4.85 is still valid JSON, so the reader has to refuse the
  // value itself and name the field.
  QByteArray badAssignment = measuredWork(ivanov, own, c);
  badAssignment.replace("\"ra_mm\": 4.8", "\"ra_mm\": 4.85");
  QTest::addRow("damaged assignment")
    << badAssignment << 2
    << QStringList{ "error: the file is damaged (field \"assignment.ra_mm\")",
                    "verdict: fail (not a readable work file)" };
}

void TestTeacherCli::check()
{
  QFETCH(QByteArray, bytes);
  QFETCH(int, code);
  QFETCH(QStringList, expected);
  const QString file = path("handed-in.magnetron");
  // The same path serves all rows; opening it for writing truncates what the row before left
  // there.
  writeFile(file, bytes);
  const CliResult r = runTool({ "check", "--course-key", courseKey, file });
  QCOMPARE(r.code, code);
  const QStringList out = lines(r.out);
  QCOMPARE(out.first(), "file: " + file);
  QVERIFY2(out.last().startsWith("verdict: "), qPrintable(r.out));
  for (const QString& line : expected)
    QVERIFY2(
      std::any_of(out.begin(), out.end(), [&](const QString& l) { return l.startsWith(line); }),
      qPrintable(line + "\n---\n" + r.out));
  // One language a line: the reasons are English as the rest, whatever the file's language.
  for (const QString& line : out)
    QVERIFY2(
      !hasRussianBesides(line, { file, ivanov.name, ivanov.group, smirnova.name, smirnova.group }),
      qPrintable(line));
  // A readable file gets a line per cell and the e/m of its table.
  if (code != 2 && !expected.contains("verdict: fail (no student name in the file)")) {
    // Three series by three measurements give nine cell lines, printed for failed works too.
    // Unreadable files and the work without a name are exempt from this check.
    QCOMPARE(out.filter(QRegularExpression("^cell [1-3]\\.[1-3]: ")).size(), 9);
    QCOMPARE(out.filter(QRegularExpression("^em_C_per_kg: ")).size(), 1);
  }
}

void TestTeacherCli::checkNamesWhoseVariant()
{
  const QString list = roster("pair.csv", "Иванов Иван;ФФ-101\nСмирнова Алёна;ФФ-102\n");
  const QString copied = path("copied.magnetron");
  // Smirnova's measurements handed in under Ivanov's name.
  writeFile(
    copied,
    measuredWork(ivanov, variantFor(courseKey, smirnova), QLocale(QLocale::Russian), false));
  const CliResult r = runTool({ "check", "--course-key", courseKey, "--roster", list, copied });
  QCOMPARE(r.code, 1);
  // The newlines on both sides make this match a whole line, not a part of another one.
  QVERIFY2(r.out.contains("\nmatches: the variant of Смирнова Алёна (ФФ-102)\n"),
           qPrintable(r.out));
  QVERIFY(lines(r.out).last().startsWith(
    "verdict: fail (the measurements are those of Смирнова Алёна (ФФ-102)'s variant;"));

  // Her own work passes, and someone missing from the roster is told.
  const QString hers = path("hers.magnetron");
  writeFile(hers, measuredWork(smirnova, variantFor(courseKey, smirnova), QLocale::c()));
  const CliResult own = runTool({ "check", "--course-key", courseKey, "--roster", list, hers });
  QCOMPARE(own.code, 0);
  QVERIFY(!own.out.contains("matches:"));
  const Student stranger{ "Петров Олег", "ФФ-103" };
  // Overwrites her file with the stranger's. A variant can be derived for any name, so being
  // absent from the roster shows up only as a note.
  writeFile(hers, measuredWork(stranger, variantFor(courseKey, stranger), QLocale::c()));
  QVERIFY(runTool({ "check", "--course-key", courseKey, "--roster", list, hers })
            .out.contains("\nnote: not in the roster\n"));
}

void TestTeacherCli::checkSeveralFiles()
{
  const QString good = path("good.magnetron");
  const QString wrong = path("wrong.magnetron");
  writeFile(good, measuredWork(ivanov, variantFor(courseKey, ivanov), QLocale::c()));
  writeFile(wrong, measuredWork(smirnova, variantFor(courseKey, ivanov), QLocale::c(), false));
  CliResult r = runTool({ "check", "--course-key", courseKey, good, wrong });
  QCOMPARE(r.code, 1);
  QCOMPARE(r.out.count("\nverdict: "), 2);
  QVERIFY(r.out.contains("verdict: pass\n\nfile: " + wrong + "\n"));
  // A file that is not there is bad input, and the others are still checked.
  r = runTool({ "check", "--course-key", courseKey, path("missing.magnetron"), good });
  // The worst file decides the exit code: one missing file gives 2 although the other passes, just
  // as one failed work above gives 1.
  QCOMPARE(r.code, 2);
  QVERIFY(r.out.contains("error: there is no such file\n"));
  QVERIFY(r.out.endsWith("verdict: pass\n"));
  QCOMPARE(runTool({ "check", "--course-key", courseKey, good, good }).code, 0);
}

void TestTeacherCli::rosterWithIds()
{
  // The gradebook's id as a third field, with or without a header: key and check take it.
  const QString plain = roster("plain.csv", "Иванов Иван;ФФ-101\nСмирнова Алёна;ФФ-102\n");
  // One student has an id and the other an empty third field, so both forms must be accepted.
  const QString withIds = roster("ids.csv",
                                 "name;group;id\r\nИванов Иван;ФФ-101;ivanov@uni.example\r\n"
                                 "Смирнова Алёна;ФФ-102;\r\n");
  const CliResult key = runTool({ "key", "--course-key", courseKey, "--roster", withIds });
  QCOMPARE(key.code, 0);
  // Equal output means the id neither enters the variant nor appears in the key.
  QCOMPARE(key.out, runTool({ "key", "--course-key", courseKey, "--roster", plain }).out);
  const QString hers = path("hers-id.magnetron");
  writeFile(hers, measuredWork(smirnova, variantFor(courseKey, smirnova), QLocale::c()));
  QCOMPARE(runTool({ "check", "--course-key", courseKey, "--roster", withIds, hers }).code, 0);
}

void TestTeacherCli::summary()
{
  const Variant own = variantFor(courseKey, ivanov);
  const Student petrov{ "Петров Олег", "ФФ-101" };
  const Student formula{ "=HYPERLINK(\"http://x\")", "ФФ-102" };
  const QString list = roster("summary.csv",
                              "Иванов Иван;ФФ-101;1001\nСмирнова Алёна;ФФ-102;smirnova@uni\n"
                              "Петров Олег;ФФ-101;1003\n");
  const QString good = path("s-good.magnetron");
  const QString wrong = path("s-wrong.magnetron");
  const QString copied = path("s-copied.magnetron");
  const QString missing = path("s-missing.magnetron");
  const QString named = path("s-formula.magnetron");
  writeFile(good, measuredWork(smirnova, variantFor(courseKey, smirnova), QLocale::c()));
  writeFile(wrong, measuredWork(ivanov, own, QLocale(QLocale::Russian), true, [](WorkState& s) {
              const int cell = MeasurementTable::bCell(2, 3);
              const auto b = textToFloat(s.cells.mainCells.text(cell), QLocale(QLocale::Russian));
              QVERIFY(b);
              s.cells.mainCells.setText(cell, valueText(*b + 0.5, QLocale(QLocale::Russian)));
            }));
  // Smirnova's numbers under Petrov's name.
  writeFile(copied, measuredWork(petrov, variantFor(courseKey, smirnova), QLocale::c(), false));
  writeFile(named, measuredWork(formula, variantFor(courseKey, formula), QLocale::c()));
  const QString file = path("summary-out.csv");
  // The rows of the summary follow the order of these arguments: after the header, row 1 is good,
  // 2 wrong, 3 copied, 4 missing and 5 named.
  const CliResult r = runTool({ "check",
                                "--course-key",
                                courseKey,
                                "--roster",
                                list,
                                "--summary",
                                file,
                                good,
                                wrong,
                                copied,
                                missing,
                                named });
  // The missing file outranks the failed works, yet all five files get a verdict.
  QCOMPARE(r.code, 2);
  QCOMPARE(r.out.count("\nverdict: "), 5);
  const QByteArray bytes = readAll(file);
  QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
  const QList<QStringList> rows = summaryRows(bytes);
  QCOMPARE(rows.size(), 6);
  QCOMPARE(rows.size(), 6);
  QCOMPARE(rows[0].join(';'),
           QString("name;group;id;file;verdict;cells_off;cells_empty;em_C_per_kg;"
                   "em_deviation_percent;reason"));
  for (const QStringList& row : rows)
    QCOMPARE(row.size(), 10);
  QCOMPARE(rows[1].mid(0, 7),
           (QStringList{ smirnova.name, smirnova.group, "smirnova@uni", good, "pass", "0", "0" }));
  // The e/m of measurements the model gives, near the reference.
  bool isNumber = false;
  // The conversion stands left of && and so sets isNumber before it is read. A text that is no
  // number converts to 0, which the deviation check below would take as good without that flag.
  QVERIFY2(std::abs(rows[1][7].toDouble(&isNumber) / 1.75882e11 - 1) < 0.02 && isNumber,
           qPrintable(rows[1][7]));
  QVERIFY2(std::abs(rows[1][8].toDouble(&isNumber)) < 2 && isNumber, qPrintable(rows[1][8]));
  QVERIFY(rows[1][9].isEmpty());
  QCOMPARE(rows[2].mid(0, 7),
           (QStringList{ ivanov.name, ivanov.group, "1001", wrong, "fail", "1", "0" }));
  // The summary's reason is the part that the report puts in brackets after "verdict: fail".
  QCOMPARE(rows[2][9], QString("1 of 9 cells off"));
  QCOMPARE(rows[3].mid(0, 5), (QStringList{ petrov.name, petrov.group, "1003", copied, "fail" }));
  QVERIFY2(rows[3][9].startsWith("the measurements are those of Смирнова Алёна (ФФ-102)'s variant"),
           qPrintable(rows[3][9]));
  // Unreadable: the reason says why, and nothing is made up for the rest.
  QCOMPARE(rows[4],
           (QStringList{ "",
                         "",
                         "",
                         missing,
                         "fail",
                         "",
                         "",
                         "",
                         "",
                         "not a readable work file (there is no such file)" }));
  // A name a spreadsheet would run stays a text; not in the roster, it has no id.
  QCOMPARE(rows[5].mid(0, 3), (QStringList{ "'=HYPERLINK(\"http://x\")", "ФФ-102", "" }));
  // The apostrophe is added on output only; the work is still checked against the variant of the
  // name as signed.
  QCOMPARE(rows[5][4], QString("pass"));
}

void TestTeacherCli::summaryUsesTheLanguagesDecimalPoint()
{
  const QString good = path("dp-good.magnetron");
  writeFile(good, measuredWork(ivanov, variantFor(courseKey, ivanov), QLocale::c()));
  const QString inC = path("dp-c.csv");
  const QString inRussian = path("dp-ru.csv");
  QCOMPARE(runTool({ "check", "--course-key", courseKey, "--summary", inC, good }).code, 0);
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  QCOMPARE(runTool({ "check", "--course-key", courseKey, "--summary", inRussian, good }).code, 0);
  // Row 0 is the header and row 1 the single work.
  const QStringList c = summaryRows(readAll(inC)).value(1);
  const QStringList ru = summaryRows(readAll(inRussian)).value(1);
  QCOMPARE(ru.size(), 10);
  // Columns 7 and 8, the e/m and its deviation in percent, are the ones with decimals.
  for (int column : { 7, 8 }) {
    QVERIFY2(ru[column].contains(',') && !ru[column].contains('.'), qPrintable(ru[column]));
    QCOMPARE(QString(ru[column]).replace(',', '.'), c[column]);
  }
}

void TestTeacherCli::summaryCannotBeWritten()
{
  const QString good = path("w-good.magnetron");
  writeFile(good, measuredWork(ivanov, variantFor(courseKey, ivanov), QLocale::c()));
  const QString kept = roster("kept.csv", "old contents\n");
  // A folder in the file's place: the report still goes out, the failure is one line naming it.
  const CliResult r = runTool(
    { "check", "--course-key", courseKey, "--summary", path("no/such/folder/s.csv"), good });
  // The work itself passes, so the 1 comes from the summary that could not be written.
  QCOMPARE(r.code, 1);
  QVERIFY(r.out.endsWith("verdict: pass\n"));
  QCOMPARE(r.err.count('\n'), 1);
  QVERIFY2(r.err.contains("s.csv"), qPrintable(r.err));
  QCOMPARE(readAll(kept), QByteArray("old contents\n"));
  // A blank path is refused as a bad argument, unlike the path above that looks usable and fails
  // only when written.
  verifyRejected(runTool({ "check", "--course-key", courseKey, "--summary", " ", good }),
                 "--summary");
}

// Sets up a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestTeacherCli)
#include "tst_teachercli.moc"
