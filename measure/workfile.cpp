// SPDX-License-Identifier: MIT
#include "measure/workfile.h"

#include "measure/numbertext.h"
#include "model/controlgrid.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// Turns a WorkState into JSON bytes and back, and loads a file's bytes under a size limit. Writer
// and reader walk the same storeKeys list, so they agree on which cell numbers belong in a file. A
// load goes through readWorkFileBytes() and then readWorkFile(); the first failure ends either one
// with a reason in the caller's string, which must not be null, and no half-read state comes back.
// Numbers in cells are in the portable spelling in the file and in the locale's spelling in
// memory.
constexpr char formatName[] = "magnetron-work";

// Lends the free functions here a tr(); its name is the context translations are looked up under,
// so renaming it loses them.
struct WorkFile
{
  Q_DECLARE_TR_FUNCTIONS(WorkFile)
};

struct StoreKey
{
  // The store's name inside "table" in the file, also used in the reasons for a refusal.
  const char* key;
  // A pointer to member lets one loop read a store from a const state and another fill it in a new
  // one.
  CellStore TableCells::*store;
  // Whether `cell` is a value cell of this store; headers come from the program, not the file.
  bool (*isValueCell)(int cell);
};

const StoreKey storeKeys[] = {
  { "main",
    &TableCells::mainCells,
    [](int cell) {
      // Cells are numbered seven to a column: 9 is column 1, row 2. Row 0 (cell 7) and column 0
      // (cells 0 to 6) are not value cells.
      const int column = cell / 7;
      const int row = cell % 7;
      return cell >= 0 && column >= 1 && column <= MeasurementTable::measurementCount && row >= 1 &&
             row <= 2 * MeasurementTable::seriesCount;
    } },
  { "rc",
    &TableCells::rcCells,
    [](int cell) { return cell >= 1 && cell <= MeasurementTable::seriesCount; } },
  { "ra", &TableCells::raCells, [](int cell) { return cell == 1; } },
};

// A text the student could have typed: no control characters (a NUL among them), not endless.
bool isPlainText(const QString& text, qsizetype longest)
{
  // Length goes first, so the scan below never runs over a huge text. It counts UTF-16 units, not
  // letters.
  if (text.size() > longest)
    return false;
  // Tabs and line feeds are control characters too, so an accepted text stays on one line. An
  // empty text passes.
  for (const QChar ch : text)
    if (ch.category() == QChar::Other_Control || ch.category() == QChar::Separator_Line ||
        ch.category() == QChar::Separator_Paragraph)
      return false;
  return true;
}

// Applied when reading only; workFileBytes() does not shorten or refuse a longer text.
constexpr qsizetype longestCell = 64;
constexpr qsizetype longestName = 200;

// A cell of a first-format file: a number typed in the reader's locale stays as it is; one typed
// with the other decimal separator is turned into the reader's; anything else stays as typed.
QString firstFormatCell(const QString& text, const QLocale& locale)
{
  // The reader's locale is tried first, so a text that is a number in it is never reinterpreted by
  // the loop below.
  if (textToFloat(text, locale))
    return text;
  // These two locales stand for the point and the comma. For a reader who uses a comma, "1.49"
  // matches the C locale and becomes "1,49".
  for (const QLocale& written : { QLocale::c(), QLocale(QLocale::Russian) })
    if (const auto portable = portableNumberText(text, written))
      return localNumberText(*portable, locale).value_or(text);
  return text;
}

// The reason for a field of the wrong type or value, naming it.
QString badField(const QString& field)
{
  return WorkFile::tr("файл повреждён (поле «%1»)").arg(field);
}

// A JSON number that is a whole number an int holds.
std::optional<int> wholeNumber(const QJsonValue& value)
{
  // JSON has one number type, held here as a double, so 3.0 counts as 3 while 3.5 and the string
  // "3" do not.
  if (!value.isDouble())
    return std::nullopt;
  const double number = value.toDouble();
  // The range is tested before the cast, since converting a double that an int cannot hold is
  // undefined behaviour.
  if (!std::isfinite(number) || number != std::floor(number) || number < -2147483648.0 ||
      number > 2147483647.0)
    return std::nullopt;
  return static_cast<int>(number);
}

// Stores shown units, not positions: Rc positions 15, 20, 30 become 1.5, 2, 3 mm. gridPositions()
// is the way back.
QJsonArray shownValues(const std::array<int, 3>& positions, const grid::Axis& axis)
{
  QJsonArray values;
  for (int position : positions)
    values.append(axis.shown(position));
  return values;
}

QJsonObject assignmentJson(const Assignment& assignment)
{
  QJsonObject json;
  json.insert("name", assignment.student.name);
  json.insert("group", assignment.student.group);
  json.insert("keyFingerprint", assignment.keyFingerprint);
  json.insert("ra_mm", grid::anodeRadius.shown(assignment.variant.ra));
  json.insert("rc_mm", shownValues(assignment.variant.rc, grid::cathodeRadius));
  json.insert("ua_V", shownValues(assignment.variant.ua, grid::anodeVoltage));
  return json;
}

// A value in the shown unit that is one of the axis' positions.
std::optional<int> gridPosition(const QJsonValue& value, const grid::Axis& axis)
{
  if (!value.isDouble())
    return std::nullopt;
  // 4.5 mm times 10 is position 45, while 4.55 mm gives 45.5 and is refused. The tolerance and
  // lround() absorb binary rounding: 0.29 V times 100 falls just below 29 and must still give 29.
  const double scaled = value.toDouble() * axis.perShown;
  if (!std::isfinite(scaled) || std::abs(scaled - std::round(scaled)) > 1e-6 || scaled < axis.min ||
      scaled > axis.max)
    return std::nullopt;
  return static_cast<int>(std::lround(scaled));
}

std::optional<std::array<int, 3>> gridPositions(const QJsonValue& value, const grid::Axis& axis)
{
  // toArray() gives an empty array for any other type, so taking the size is harmless before the
  // type is known.
  const QJsonArray values = value.toArray();
  if (!value.isArray() || values.size() != 3)
    return std::nullopt;
  std::array<int, 3> positions{};
  for (int i = 0; i < 3; ++i) {
    const auto position = gridPosition(values.at(i), axis);
    if (!position)
      return std::nullopt;
    positions[i] = *position;
  }
  return positions;
}

// The assignment a file holds, or the name of its first bad field.
std::variant<Assignment, QString> readAssignment(const QJsonObject& json)
{
  // Applies the same rules as isPossibleVariant(), but field by field, so that the refusal can
  // name the one at fault.
  Assignment assignment;
  for (const auto& [key, text] : { std::pair{ "name", &assignment.student.name },
                                   std::pair{ "group", &assignment.student.group },
                                   std::pair{ "keyFingerprint", &assignment.keyFingerprint } }) {
    // A missing key gives an Undefined value, which is not a string, so all three texts must be
    // present, unlike those of "student".
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isString() || !isPlainText(value.toString(), longestName))
      return QLatin1String(key);
    *text = value.toString();
  }
  // Only the name has to be more than blanks; an empty group is accepted.
  if (assignment.student.name.trimmed().isEmpty())
    return QStringLiteral("name");
  if (!isKeyFingerprint(assignment.keyFingerprint))
    return QStringLiteral("keyFingerprint");
  const auto ra = gridPosition(json.value("ra_mm"), grid::anodeRadius);
  if (!ra)
    return QStringLiteral("ra_mm");
  const auto rc = gridPositions(json.value("rc_mm"), grid::cathodeRadius);
  const auto ua = gridPositions(json.value("ua_V"), grid::anodeVoltage);
  if (!rc)
    return QStringLiteral("rc_mm");
  if (!ua)
    return QStringLiteral("ua_V");
  // Compares all three pairs because equal values need not be neighbours: 15, 20, 15 counts as
  // twice.
  const auto twice = [](const std::array<int, 3>& p) {
    return p[0] == p[1] || p[1] == p[2] || p[0] == p[2];
  };
  // The axis maximum only fits the largest Ra, so Rc is held against this Ra: with Ra at 40, the
  // largest Rc allowed is 39.
  if (twice(*rc) || *std::max_element(rc->begin(), rc->end()) > grid::largestCathodeBelow(*ra))
    return QStringLiteral("rc_mm");
  if (twice(*ua))
    return QStringLiteral("ua_V");
  assignment.variant = { *ra, *rc, *ua };
  return assignment;
}

} // namespace

bool hasValues(const TableCells& cells)
{
  // An entry in a value cell counts whatever its text, number or not; entries in header cells do
  // not.
  for (const StoreKey& key : storeKeys)
    for (const auto& [cell, text] : (cells.*key.store).cells())
      if (key.isValueCell(cell))
        return true;
  return false;
}

bool holdsWork(const WorkState& state)
{
  return hasValues(state.cells) || state.assignment.has_value();
}

QByteArray workFileBytes(const WorkState& state, const QLocale& locale)
{
  QJsonObject table;
  for (const StoreKey& key : storeKeys) {
    QJsonObject store;
    // JSON keys are strings, so the cell number is written in decimal and parsed back with
    // toInt(). Text that has no portable number form goes out unchanged.
    for (const auto& [cell, text] : (state.cells.*key.store).cells())
      if (key.isValueCell(cell))
        store.insert(QString::number(cell), portableNumberText(text, locale).value_or(text));
    // Inserted even when empty, so a written file has all the stores.
    table.insert(key.key, store);
  }
  QJsonObject positions;
  for (auto it = state.positions.begin(); it != state.positions.end(); ++it)
    positions.insert(it.key(), it.value());
  QJsonObject switches;
  for (auto it = state.switches.begin(); it != state.switches.end(); ++it)
    switches.insert(it.key(), it.value());
  QJsonObject student;
  student.insert("name", state.student.name);
  student.insert("group", state.student.group);

  // QJsonObject keeps its members sorted by key, so the order of these inserts does not show in
  // the file.
  QJsonObject root;
  root.insert("format", formatName);
  root.insert("version", state.assignment ? workFormatVersion : freeWorkFormatVersion);
  root.insert("student", student);
  if (state.assignment)
    root.insert("assignment", assignmentJson(*state.assignment));
  root.insert("table", table);
  root.insert("positions", positions);
  root.insert("switches", switches);
  root.insert("chartBuilt", state.chartBuilt);
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<WorkState> readWorkFile(const QByteArray& bytes,
                                      QString* error,
                                      const QLocale& locale)
{
  // Returning std::nullopt lets each check set the reason and leave in one statement. On success
  // the error string is left untouched.
  const auto refuse = [error](const QString& reason) {
    *error = reason;
    return std::nullopt;
  };
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError)
    return refuse(
      WorkFile::tr("файл повреждён (%1, позиция %2)").arg(parse.errorString()).arg(parse.offset));
  // For an array document object() is empty, and toString() is empty for a missing or non-string
  // format, so one condition covers them all.
  const QJsonObject root = document.object();
  if (!document.isObject() || root.value("format").toString() != QLatin1String(formatName))
    return refuse(WorkFile::tr("это не файл работы"));
  // The version is the one number that may not be missing: absent, 0, 2.5 or "2" all end here.
  const auto version = wholeNumber(root.value("version"));
  if (!version || *version < 1)
    return refuse(WorkFile::tr("файл повреждён (нет номера версии)"));
  // Tested before other fields are touched, so a newer file is reported as newer and not as
  // damaged.
  if (*version > workFormatVersion)
    return refuse(
      WorkFile::tr("файл записан более новой версией программы (формат %1, эта версия читает %2)")
        .arg(*version)
        .arg(workFormatVersion));

  // Every field that is there must be of its type; one that is missing is empty.
  const auto objectAt = [&root](const char* key) -> std::optional<QJsonObject> {
    // Undefined means the key is absent; an explicit null is a value of the wrong type and is
    // refused. The empty object for an absent key makes the loops below do nothing.
    const QJsonValue value = root.value(QLatin1String(key));
    if (value.isUndefined())
      return QJsonObject();
    if (!value.isObject())
      return std::nullopt;
    return value.toObject();
  };

  WorkState state;
  const auto table = objectAt("table");
  if (!table)
    return refuse(badField(QStringLiteral("table")));
  // Walks the known stores, so an unknown name inside "table" is ignored, whereas an unknown cell
  // within a known store is refused.
  for (const StoreKey& key : storeKeys) {
    const QString field = QStringLiteral("table.") + QLatin1String(key.key);
    const QJsonValue storeValue = table->value(QLatin1String(key.key));
    if (!storeValue.isUndefined() && !storeValue.isObject())
      return refuse(badField(field));
    const QJsonObject store = storeValue.toObject();
    for (auto it = store.begin(); it != store.end(); ++it) {
      bool ok = false;
      const int cell = it.key().toInt(&ok);
      // One bad cell refuses the whole file, so a student never gets a table with values silently
      // left out.
      if (!ok || !key.isValueCell(cell) || !it.value().isString() ||
          !isPlainText(it.value().toString(), longestCell))
        return refuse(WorkFile::tr("файл повреждён (ячейка %1 в «%2»)").arg(it.key(), key.key));
      const QString stored = it.value().toString();
      // Only version 1 needs the separator guessed; later versions hold the portable spelling, and
      // text that is not a number falls through as stored.
      const QString text = *version == 1 ? firstFormatCell(stored, locale)
                                         : localNumberText(stored, locale).value_or(stored);
      (state.cells.*key.store).setText(cell, text);
    }
  }

  const auto positions = objectAt("positions");
  if (!positions)
    return refuse(badField(QStringLiteral("positions")));
  for (auto it = positions->begin(); it != positions->end(); ++it) {
    // Only checked to be an int: neither the control's name nor its range is known here, so
    // whoever applies the state must deal with both.
    const auto position = wholeNumber(it.value());
    if (!position)
      return refuse(WorkFile::tr("файл повреждён (положение «%1»)").arg(it.key()));
    state.positions.insert(it.key(), *position);
  }
  const auto switches = objectAt("switches");
  if (!switches)
    return refuse(badField(QStringLiteral("switches")));
  for (auto it = switches->begin(); it != switches->end(); ++it) {
    // toBool() would turn 1 or "true" into false without a word, hence the type check first.
    if (!it.value().isBool())
      return refuse(WorkFile::tr("файл повреждён (переключатель «%1»)").arg(it.key()));
    state.switches.insert(it.key(), it.value().toBool());
  }
  const QJsonValue chartBuilt = root.value("chartBuilt");
  if (!chartBuilt.isUndefined() && !chartBuilt.isBool())
    return refuse(badField(QStringLiteral("chartBuilt")));
  // A missing value is Undefined, for which toBool() gives false, the same as the default.
  state.chartBuilt = chartBuilt.toBool();

  const auto student = objectAt("student");
  if (!student)
    return refuse(badField(QStringLiteral("student")));
  for (const auto& [key, text] :
       { std::pair{ "name", &state.student.name }, std::pair{ "group", &state.student.group } }) {
    const QJsonValue value = student->value(QLatin1String(key));
    // A missing name or group just stays empty here; the work need not be signed.
    if (value.isUndefined())
      continue;
    if (!value.isString() || !isPlainText(value.toString(), longestName))
      return refuse(badField(QStringLiteral("student.") + QLatin1String(key)));
    *text = value.toString();
  }

  const QJsonValue assignment = root.value("assignment");
  if (!assignment.isUndefined()) {
    // The version is not consulted: an assignment is read wherever the key is present.
    if (!assignment.isObject())
      return refuse(badField(QStringLiteral("assignment")));
    auto read = readAssignment(assignment.toObject());
    // The QString alternative carries the name of the bad field; get_if() gives null when an
    // Assignment was read.
    if (const auto* field = std::get_if<QString>(&read))
      return refuse(badField(QStringLiteral("assignment.") + *field));
    state.assignment = std::get<Assignment>(std::move(read));
  }
  return state;
}

std::optional<QByteArray> readWorkFileBytes(const QString& path, QString* error)
{
  // QFileInfo looks through symbolic links: a link to a regular file passes, and one that points
  // nowhere counts as missing.
  const QFileInfo info(path);
  if (!info.exists()) {
    *error = WorkFile::tr("файла нет");
    return std::nullopt;
  }
  // Checked before opening: opening a pipe would wait for a writer.
  if (!info.isFile()) {
    *error = WorkFile::tr("это не обычный файл");
    return std::nullopt;
  }
  // A file of exactly the limit, 4194304 bytes, is still accepted.
  if (info.size() > workFileSizeLimit) {
    *error = WorkFile::tr("файл слишком велик для файла работы (%1 байт)").arg(info.size());
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = file.errorString();
    return std::nullopt;
  }
  // It may have grown since it was looked at.
  QByteArray bytes = file.read(workFileSizeLimit + 1);
  // After a failed read the array can be empty just as for an empty file, so only error() tells
  // the two apart.
  if (file.error() != QFileDevice::NoError) {
    *error = file.errorString();
    return std::nullopt;
  }
  // The read asked for one byte beyond the limit, so 4194305 bytes here prove the file too large
  // without loading the rest.
  if (bytes.size() > workFileSizeLimit) {
    *error = WorkFile::tr("файл слишком велик для файла работы");
    return std::nullopt;
  }
  // An empty file succeeds here with no bytes; readWorkFile() then refuses it as invalid JSON.
  return bytes;
}
