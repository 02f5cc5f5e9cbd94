// SPDX-License-Identifier: MIT
#pragma once

#include "measure/roster.h"
#include "measure/variant.h"

#include <QCommandLineParser>
#include <QString>
#include <QTextStream>

#include <optional>

class OptionReader;

// What the teacher's commands (variant, key, check) share: the course key, the student, the
// variant's lines and the class roster.

void addCourseKeyOption(QCommandLineParser& parser);
// --course-key, not blank; a bad one is reported through `reader`.
std::optional<QString> readCourseKey(QCommandLineParser& parser, OptionReader& reader);

// A text option that must be given and not be blank.
std::optional<QString> readText(QCommandLineParser& parser,
                                OptionReader& reader,
                                const QString& name,
                                const QString& what);

// "6.0", "0.5,1.0,2.0", "4,6,9.5": mm to a tenth, volts in their shortest form.
QString raText(const Variant& variant);
QString rcText(const Variant& variant);
QString uaText(const Variant& variant);
QString millimetres(double mm);
QString volts(double v);
