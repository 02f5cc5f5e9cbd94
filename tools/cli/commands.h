// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineParser>
#include <QTextStream>

// Each console command: its options and its run, one file each; dispatcher.cpp holds the table
// of commands.
// A run returns the exit code: 0 done, 2 bad arguments, 3 nothing found.

void addTraceOptions(QCommandLineParser& parser);
int runTrace(QCommandLineParser& parser, QTextStream& out, QTextStream& err);

void addBcritOptions(QCommandLineParser& parser);
int runBcrit(QCommandLineParser& parser, QTextStream& out, QTextStream& err);

void addCutoffOptions(QCommandLineParser& parser);
int runCutoff(QCommandLineParser& parser, QTextStream& out, QTextStream& err);

void addTableOptions(QCommandLineParser& parser);
int runTable(QCommandLineParser& parser, QTextStream& out, QTextStream& err);

void addFitOptions(QCommandLineParser& parser);
int runFit(QCommandLineParser& parser, QTextStream& out, QTextStream& err);
