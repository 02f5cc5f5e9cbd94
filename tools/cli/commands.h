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

// The teacher's: a student's variant, the class's answer key and the check of handed-in work.
void addVariantOptions(QCommandLineParser& parser);
int runVariant(QCommandLineParser& parser, QTextStream& out, QTextStream& err);

void addKeyOptions(QCommandLineParser& parser);
int runKey(QCommandLineParser& parser, QTextStream& out, QTextStream& err);

void addCheckOptions(QCommandLineParser& parser);
int runCheck(QCommandLineParser& parser, QTextStream& out, QTextStream& err);

void addFitOptions(QCommandLineParser& parser);
int runFit(QCommandLineParser& parser, QTextStream& out, QTextStream& err);
