// SPDX-License-Identifier: MIT
#pragma once

#include "measure/student.h"

#include <QString>

#include <optional>
#include <vector>

// The class list a teacher keeps: one student a line, "name;group" or "name,group", and a third
// field when the gradebook knows the student by something else (an e-mail, a login, a record
// number): "name;group;id". UTF-8, with or without the byte-order mark a spreadsheet writes;
// blank lines are skipped, and so is a first line "name;group" or "name;group;id".
struct RosterEntry
{
  Student student;
  QString id; // empty when the list has none for the student
  friend bool operator==(const RosterEntry&, const RosterEntry&) = default;
};
using Roster = std::vector<RosterEntry>;

// The list at `path`, or nothing with the reason in the interface language on one line, naming
// the file and the line that is not a student.
std::optional<Roster> readRoster(const QString& path, QString* error);

// "Иванов Иван (ФФ-101)"; the name alone without a group.
QString studentText(const Student& student);

// Whether two spellings name the same student, as the variants count it.
bool sameStudent(const Student& a, const Student& b);

// The roster's entry for `student`, if the list has one.
const RosterEntry* findInRoster(const Roster& roster, const Student& student);
