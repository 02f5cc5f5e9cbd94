// SPDX-License-Identifier: MIT
#pragma once

#include "measure/roster.h"
#include "measure/variant.h"
#include "measure/workfile.h"

#include <QList>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <tuple>

// The check of one handed-in work file against the course key: whose work it is, whether its
// assignment is the one the key gives, whether the table's Ra, Rc and Ua are the variant's, each
// Bкр against the model's, the e/m of the table and, with a roster, whose variant the numbers
// are when they are not the student's own. The console tool's `check` and the teacher's desk
// both read hand-ins through it and only word its results.

// A cell's Bкр against the model: within one step of the B control, or not.
struct CellCheck
{
  enum class State
  {
    Empty,
    NotANumber,
    Ok,
    Off,
  };
  State state = State::Empty;
  QString b;                             // as the student wrote it
  std::optional<double> modelMilliTesla; // nothing where the electron reaches the anode up to 10 mT
  std::optional<double> deviation;       // |B| − model, mT, where both are numbers

  // Not the model's Bкр: off, or not a number at all.
  bool isOff() const { return state == State::Off || state == State::NotANumber; }
};

// A value of the table that is not the variant's; `given` as written, `expected` in mm or V.
struct ParameterDifference
{
  enum class Kind
  {
    Ra,
    Rc,
    Ua,
  };
  Kind kind = Kind::Ra;
  int series = 0;      // Rc, Ua
  int measurement = 0; // Ua
  QString given;
  double expected = 0.0;
};

// Why a hand-in fails; words for it come from problemText().
struct HandInProblem
{
  enum class Kind
  {
    Unreadable,
    NoName,
    SignedByAnother,
    OtherKey,
    AssignmentAltered,
    OthersVariant,
    ParametersDiffer,
    CellsOff,
    CellsEmpty,
  };
  Kind kind = Kind::Unreadable;
  int count = 0; // CellsOff, CellsEmpty
  Student other; // OthersVariant
};

struct HandInResult
{
  QString path;
  // Why the file could not be read as a work file, in the interface language; the rest of the
  // result is then empty.
  std::optional<QString> unreadable;
  std::optional<WorkState> state; // its numbers in the C locale
  // Whether the contents were checked: a readable file with a student's name.
  bool checked = false;
  // The student the variant was given to, else the work's author.
  Student student;
  QString rosterId; // the roster's id for the student, if it has one
  bool inRoster = false;
  enum class AssignmentStatus
  {
    None,
    OtherKey,
    Altered,
    AsGiven,
  };
  AssignmentStatus assignment = AssignmentStatus::None;
  Variant variant; // the student's own under the key
  QList<ParameterDifference> differences;
  std::array<CellCheck, 9> cells{}; // series first, as variantCell() counts
  struct ChargeOverMass
  {
    double value = 0.0;     // C/kg
    double deviation = 0.0; // relative to the reference
    int series = 0;
  };
  std::optional<ChargeOverMass> chargeOverMass;
  std::optional<Student> matches; // the roster's student whose variant the numbers are
  QList<HandInProblem> problems;

  bool passed() const { return problems.isEmpty(); }
  // Cells whose Bкр is not the model's (not a number among them), and empty ones.
  int cellsOff() const;
  int cellsEmpty() const;
  // "1.2, 3.3": the cells off, series.measurement.
  QString offCellNames() const;
};

class HandInChecker
{
public:
  explicit HandInChecker(QString courseKey, std::optional<Roster> roster = std::nullopt);

  HandInResult check(const QString& path);

  const QString& courseKey() const { return m_courseKey; }
  const std::optional<Roster>& roster() const { return m_roster; }

  // Bкр above one step of the B control from the model's, mT, is off.
  static double tolerance();

private:
  using VariantKey = std::tuple<int, std::array<int, 3>, std::array<int, 3>>;
  // Bкр of each variant met, found once: a class shares no variants, but each file is matched
  // against every variant of the roster.
  const VariantInductions& inductions(const Variant& v);
  void checkContents(HandInResult& result);
  bool measuredOn(const TableCells& cells, const Variant& v);

  QString m_courseKey;
  std::optional<Roster> m_roster;
  std::map<VariantKey, VariantInductions> m_inductions;
};

// One reason in the interface language: "1 из 9 ячеек не сходятся с моделью".
QString problemText(const HandInProblem& problem);
// Every reason of a result, "; " between.
QString reasonsText(const HandInResult& result);
