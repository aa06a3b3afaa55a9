#pragma once
// The command line of the suite's programs that read no options of their own (or only a few
// words): whether the user asks for the usage, and the arguments the program does not know.
// Threads: any thread; no state.

#include <QStringList>

// Whether any argument after the program's name is "--help" or "-h".
bool AsksForHelp(int argc, char** argv);

// The arguments after the program's name (arguments[0]) that are not among known, in order.
QStringList UnknownOptions(const QStringList& arguments, const QStringList& known = QStringList());

// One line on standard error for each of UnknownOptions: "<program>: unknown option '<argument>'
// (<program> --help lists the command line)".
void ReportUnknownOptions(const char* program, const QStringList& arguments,
                          const QStringList& known = QStringList());
