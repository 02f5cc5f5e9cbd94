// SPDX-License-Identifier: MIT
#include "measure/handincheck.h"

#include "measure/analysis.h"
#include "measure/numbertext.h"
#include "model/controlgrid.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Checks a handed-in work file against the variant that the course key gives its student.
// HandInChecker::check() reads the file and, if that succeeds, checkContents() fills the result:
// identity, assignment, parameters, cells, e/m and, with a roster, whose variant the numbers fit.
// Findings gather in `problems`, and an empty list means a pass. The model's inductions are kept
// in the checker between files, so one checker should serve a whole batch. problemText() and
// reasonsText() word the findings.
struct HandInText
{
  Q_DECLARE_TR_FUNCTIONS(HandInCheck)
};

// The file's numbers are read in C, whatever language it was saved in: the work file keeps them
// in one portable spelling.
const QLocale& fileLocale()
{
  static const QLocale c = QLocale::c();
  return c;
}

// Equal means nearer than half a step, so rounding in the text does no harm: at a step of 0.1,
// "10.04" matches 10.0 and "10.06" does not. Text that is no number matches nothing.
bool sameValue(const QString& text, double value, double step)
{
  const auto number = textToFloat(text, fileLocale());
  return number && std::abs(*number - value) < step / 2;
}

struct Cell
{
  QString b;
  QString ua;
};

Cell cellOf(const TableCells& cells, int n, int k)
{
  return { cells.mainCells.text(MeasurementTable::bCell(n, k)),
           cells.mainCells.text(MeasurementTable::uaCell(n, k)) };
}

} // namespace

int HandInResult::cellsOff() const
{
  return static_cast<int>(
    std::count_if(cells.begin(), cells.end(), [](const CellCheck& c) { return c.isOff(); }));
}

// Cells start out as Empty, so a result whose contents were not checked gives 9 here; look at
// `checked` first.
int HandInResult::cellsEmpty() const
{
  return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const CellCheck& c) {
    return c.state == CellCheck::State::Empty;
  }));
}

QString HandInResult::offCellNames() const
{
  QStringList names;
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k)
      if (cells[variantCell(n, k)].isOff())
        names << QStringLiteral("%1.%2").arg(n).arg(k);
  return names.join(QStringLiteral(", "));
}

HandInChecker::HandInChecker(QString courseKey, std::optional<Roster> roster)
  : m_courseKey(std::move(courseKey))
  , m_roster(std::move(roster))
{
}

// The small margin matters for a reading exactly one step off: in binary 1.1 - 1.0 comes out
// slightly above 0.1 and would fail a bare comparison.
double HandInChecker::tolerance()
{
  // One step of the B control, with room for the rounding of the decimal texts.
  return grid::induction.shown(1) * (1 + 1e-6);
}

// Computes a variant's inductions on first use and then answers from the map. References into a
// std::map survive later insertions, so callers may hold one while other variants are added. The
// map is filled without a lock, so a checker is for one thread at a time.
const VariantInductions& HandInChecker::inductions(const Variant& v)
{
  const VariantKey key{ v.ra, v.rc, v.ua };
  auto found = m_inductions.find(key);
  if (found == m_inductions.end())
    found = m_inductions.emplace(key, variantCriticalInductions(v)).first;
  return found->second;
}

// Whether the measurements were taken on `v`: every filled cell at its Rc and Ua, with a Bкр
// within a step of the model's.
bool HandInChecker::measuredOn(const TableCells& cells, const Variant& v)
{
  const VariantInductions& bcr = inductions(v);
  int filled = 0;
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const Cell cell = cellOf(cells, n, k);
      // Cells without a Bкр say nothing about whose variant it is, so they are skipped and a
      // half-filled table can still be matched.
      if (cell.b.isEmpty())
        continue;
      ++filled;
      const auto b = textToFloat(cell.b, fileLocale());
      const auto& model = bcr[variantCell(n, k)];
      // One mismatch rules the variant out. The sign of B is dropped, and the model's tesla are
      // turned into mT to compare with the cell.
      if (!b || !model || !sameValue(cells.rcCells.text(n), rcMillimetres(v, n), 0.1) ||
          !sameValue(cell.ua, uaVolts(v, k), 0.01) ||
          std::abs(std::abs(*b) - *model * 1e3) > tolerance())
        return false;
    }
  // Without this an empty table would fit every variant on the roster.
  return filled > 0;
}

HandInResult HandInChecker::check(const QString& path)
{
  HandInResult result;
  result.path = path;
  QString error;
  const auto bytes = readWorkFileBytes(path, &error);
  auto state = bytes ? readWorkFile(*bytes, &error, fileLocale()) : std::nullopt;
  // Covers both a failed read and a failed parse, as `state` is empty in either case and `error`
  // is handed to both. `checked` stays false.
  if (!state) {
    result.unreadable = error;
    result.problems << HandInProblem{ HandInProblem::Kind::Unreadable, 0, {} };
    return result;
  }
  result.state = std::move(state);
  checkContents(result);
  return result;
}

// Needs `result.state` to be set. The order counts: the student determines the variant, the
// variant the differences and cells, and these decide whether the roster is searched. Problems are
// added in the order in which reasonsText() will list them.
void HandInChecker::checkContents(HandInResult& result)
{
  const WorkState& state = *result.state;
  const auto problem = [&result](HandInProblem::Kind kind, int count = 0, Student other = {}) {
    result.problems << HandInProblem{ kind, count, std::move(other) };
  };
  // The assignment names the student the variant was given to; a free work only its author.
  result.student = state.assignment ? state.assignment->student : state.student;
  if (m_roster)
    if (const RosterEntry* entry = findInRoster(*m_roster, result.student)) {
      result.inRoster = true;
      result.rosterId = entry->id;
    }
  // The variant is derived from the student, so without a name there is nothing to compare with.
  if (normalisedIdentity(result.student.name).isEmpty()) {
    problem(HandInProblem::Kind::NoName);
    return;
  }
  result.checked = true;
  if (state.assignment && !sameStudent(state.student, result.student))
    problem(HandInProblem::Kind::SignedByAnother);

  // Worked out anew from the key and used for all comparisons below; the variant stored in the
  // file serves only to tell whether the assignment was altered.
  result.variant = variantFor(m_courseKey, result.student);
  using Status = HandInResult::AssignmentStatus;
  if (!state.assignment) {
    result.assignment = Status::None;
  } else if (state.assignment->keyFingerprint != keyFingerprint(m_courseKey)) {
    result.assignment = Status::OtherKey;
    problem(HandInProblem::Kind::OtherKey);
  } else if (!(state.assignment->variant == result.variant)) {
    result.assignment = Status::Altered;
    problem(HandInProblem::Kind::AssignmentAltered);
  } else {
    result.assignment = Status::AsGiven;
  }

  const Variant& variant = result.variant;
  const TableCells& cells = state.cells;
  using Kind = ParameterDifference::Kind;
  const QString ra = cells.raCells.text(1);
  if (!sameValue(ra, raMillimetres(variant), 0.1))
    result.differences << ParameterDifference{ Kind::Ra, 0, 0, ra, raMillimetres(variant) };
  for (int n = 1; n <= 3; ++n) {
    const QString rc = cells.rcCells.text(n);
    if (!sameValue(rc, rcMillimetres(variant, n), 0.1))
      result.differences << ParameterDifference{ Kind::Rc, n, 0, rc, rcMillimetres(variant, n) };
  }
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const Cell cell = cellOf(cells, n, k);
      // A blank Ua is no difference here, since the cell counts as Empty further down; Ra and Rc
      // get no such exemption.
      if (!cell.ua.isEmpty() && !sameValue(cell.ua, uaVolts(variant, k), 0.01))
        result.differences << ParameterDifference{ Kind::Ua, n, k, cell.ua, uaVolts(variant, k) };
    }

  const VariantInductions& own = inductions(variant);
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const Cell cell = cellOf(cells, n, k);
      CellCheck& check = result.cells[variantCell(n, k)];
      const auto& model = own[variantCell(n, k)];
      if (model)
        check.modelMilliTesla = *model * 1e3;
      check.b = cell.b;
      const auto b = textToFloat(cell.b, fileLocale());
      // A Bкр without its Ua counts as empty too, because the point is incomplete.
      if (cell.b.isEmpty() || cell.ua.isEmpty()) {
        check.state = CellCheck::State::Empty;
      } else if (!b) {
        check.state = CellCheck::State::NotANumber;
      } else {
        // Bкр is the same at either direction of B.
        if (model)
          check.deviation = std::abs(*b) - *model * 1e3;
        // Where the model has no Bкр, any number is off. `model` is tested first because
        // `deviation` is set only when it exists.
        check.state = model && std::abs(*check.deviation) <= tolerance() ? CellCheck::State::Ok
                                                                         : CellCheck::State::Off;
      }
    }

  // The e/m comes from the program's own table analysis, run on a temporary table. It does not
  // depend on the variant and stays unset when the analysis gives no mean.
  MeasurementTable table;
  table.startUp();
  cells.applyTo(table);
  const TableAnalysis analysis = analyseTable(table, fileLocale());
  if (analysis.mean)
    result.chargeOverMass = HandInResult::ChargeOverMass{ analysis.mean->value,
                                                          analysis.mean->deviation,
                                                          analysis.mean->count };

  // Empty cells do not count against the student here, so an unfinished table on the right variant
  // starts no search.
  const bool ownVariant = result.differences.isEmpty() && result.cellsOff() == 0;
  if (m_roster && !ownVariant)
    for (const RosterEntry& other : *m_roster) {
      if (sameStudent(other.student, result.student))
        continue;
      const Variant theirs = variantFor(m_courseKey, other.student);
      // A roster student with the same variant is passed over, as a match would not tell the two
      // apart.
      if (theirs == variant || !measuredOn(cells, theirs))
        continue;
      result.matches = other.student;
      problem(HandInProblem::Kind::OthersVariant, 0, other.student);
      // The first match in roster order is enough, so at most one other student is named.
      break;
    }

  if (!result.differences.isEmpty())
    problem(HandInProblem::Kind::ParametersDiffer);
  if (const int off = result.cellsOff(); off > 0)
    problem(HandInProblem::Kind::CellsOff, off);
  if (const int empty = result.cellsEmpty(); empty > 0)
    problem(HandInProblem::Kind::CellsEmpty, empty);
}

QString problemText(const HandInProblem& problem)
{
  using Kind = HandInProblem::Kind;
  switch (problem.kind) {
    case Kind::Unreadable:
      return HandInText::tr("файл не читается как файл работы");
    case Kind::NoName:
      return HandInText::tr("в файле нет имени студента");
    case Kind::SignedByAnother:
      return HandInText::tr("работу подписал не тот студент, кому выдано задание");
    case Kind::OtherKey:
      return HandInText::tr("задание выдано под другим ключом курса");
    case Kind::AssignmentAltered:
      return HandInText::tr("задание в файле изменено");
    case Kind::OthersVariant:
      return HandInText::tr("измерения сделаны на варианте студента %1")
        .arg(studentText(problem.other));
    case Kind::ParametersDiffer:
      return HandInText::tr("параметры не совпадают с вариантом");
    case Kind::CellsOff:
      return HandInText::tr("%1 из 9 ячеек не сходятся с моделью").arg(problem.count);
    case Kind::CellsEmpty:
      return HandInText::tr("%1 из 9 ячеек пусты").arg(problem.count);
  }
  // Reached only by a value outside the enumeration, since each kind returns above.
  return {};
}

QString reasonsText(const HandInResult& result)
{
  QStringList reasons;
  for (const HandInProblem& problem : result.problems)
    reasons << problemText(problem);
  return reasons.join(QStringLiteral("; "));
}
