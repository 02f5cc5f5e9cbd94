// SPDX-License-Identifier: MIT
#include "measure/workfile.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char formatName[] = "magnetron-work";

struct WorkFile
{
  Q_DECLARE_TR_FUNCTIONS(WorkFile)
};

struct StoreKey
{
  const char* key;
  CellStore TableCells::*store;
  // Whether `cell` is a value cell of this store; headers come from the program, not the file.
  bool (*isValueCell)(int cell);
};

const StoreKey storeKeys[] = {
  { "main",
    &TableCells::mainCells,
    [](int cell) {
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

} // namespace

bool hasValues(const TableCells& cells)
{
  for (const StoreKey& key : storeKeys)
    for (const auto& [cell, text] : (cells.*key.store).cells())
      if (key.isValueCell(cell))
        return true;
  return false;
}

QByteArray workFileBytes(const WorkState& state)
{
  QJsonObject table;
  for (const StoreKey& key : storeKeys) {
    QJsonObject store;
    for (const auto& [cell, text] : (state.cells.*key.store).cells())
      if (key.isValueCell(cell))
        store.insert(QString::number(cell), text);
    table.insert(key.key, store);
  }
  QJsonObject positions;
  for (auto it = state.positions.begin(); it != state.positions.end(); ++it)
    positions.insert(it.key(), it.value());
  QJsonObject switches;
  for (auto it = state.switches.begin(); it != state.switches.end(); ++it)
    switches.insert(it.key(), it.value());

  QJsonObject root;
  root.insert("format", formatName);
  root.insert("version", workFormatVersion);
  root.insert("table", table);
  root.insert("positions", positions);
  root.insert("switches", switches);
  root.insert("chartBuilt", state.chartBuilt);
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<WorkState> readWorkFile(const QByteArray& bytes, QString* error)
{
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError) {
    *error =
      WorkFile::tr("файл повреждён (%1, позиция %2)").arg(parse.errorString()).arg(parse.offset);
    return std::nullopt;
  }
  const QJsonObject root = document.object();
  if (!document.isObject() || root.value("format").toString() != QLatin1String(formatName)) {
    *error = WorkFile::tr("это не файл работы");
    return std::nullopt;
  }
  const QJsonValue version = root.value("version");
  if (!version.isDouble() || version.toDouble() < 1 ||
      version.toDouble() != static_cast<int>(version.toDouble())) {
    *error = WorkFile::tr("файл повреждён (нет номера версии)");
    return std::nullopt;
  }
  if (version.toInt() > workFormatVersion) {
    *error =
      WorkFile::tr("файл записан более новой версией программы (формат %1, эта версия читает %2)")
        .arg(version.toInt())
        .arg(workFormatVersion);
    return std::nullopt;
  }

  WorkState state;
  const QJsonObject table = root.value("table").toObject();
  for (const StoreKey& key : storeKeys) {
    const QJsonObject store = table.value(key.key).toObject();
    for (auto it = store.begin(); it != store.end(); ++it) {
      bool ok = false;
      const int cell = it.key().toInt(&ok);
      if (!ok || !key.isValueCell(cell) || !it.value().isString()) {
        *error = WorkFile::tr("файл повреждён (ячейка %1 в «%2»)").arg(it.key(), key.key);
        return std::nullopt;
      }
      (state.cells.*key.store).setText(cell, it.value().toString());
    }
  }
  const QJsonObject positions = root.value("positions").toObject();
  for (auto it = positions.begin(); it != positions.end(); ++it) {
    if (!it.value().isDouble()) {
      *error = WorkFile::tr("файл повреждён (положение «%1»)").arg(it.key());
      return std::nullopt;
    }
    state.positions.insert(it.key(), it.value().toInt());
  }
  const QJsonObject switches = root.value("switches").toObject();
  for (auto it = switches.begin(); it != switches.end(); ++it) {
    if (!it.value().isBool()) {
      *error = WorkFile::tr("файл повреждён (переключатель «%1»)").arg(it.key());
      return std::nullopt;
    }
    state.switches.insert(it.key(), it.value().toBool());
  }
  state.chartBuilt = root.value("chartBuilt").toBool();
  return state;
}
