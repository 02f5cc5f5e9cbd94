// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Who does the work and hands it in.
struct Student
{
  QString name;
  QString group;
  friend bool operator==(const Student&, const Student&) = default;
};
