// SPDX-License-Identifier: MIT
#pragma once

#include "tools/cli/dispatcher.h"

#include <QStringList>
#include <QTest>
#include <QTextStream>

// The console tool run in-process, as the tests of its commands need it.
struct CliResult
{
  int code;
  QString out;
  QString err;
};

inline CliResult runTool(const QStringList& args)
{
  QString out;
  QString err;
  QTextStream outStream(&out);
  QTextStream errStream(&err);
  const int code = runCli(QStringList{ "magnetron-cli" } + args, outStream, errStream);
  outStream.flush();
  errStream.flush();
  return { code, out, err };
}

// A rejected argument: exit code 2, nothing on stdout, one line on stderr that names it.
inline void verifyRejected(const CliResult& r, const QString& named)
{
  QCOMPARE(r.code, 2);
  QVERIFY(r.out.isEmpty());
  QCOMPARE(r.err.count('\n'), 1);
  QVERIFY2(r.err.contains(named), qPrintable(r.err));
}
