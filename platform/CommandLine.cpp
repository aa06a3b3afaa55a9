#include "CommandLine.h"

#include <cstdio>
#include <cstring>

bool AsksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

QStringList UnknownOptions(const QStringList& arguments, const QStringList& known)
{
    QStringList unknown;
    for (int i = 1; i < arguments.size(); ++i)
        if (!known.contains(arguments.at(i)))
            unknown.append(arguments.at(i));
    return unknown;
}

void ReportUnknownOptions(const char* program, const QStringList& arguments, const QStringList& known)
{
    for (const QString& option : UnknownOptions(arguments, known))
        std::fprintf(stderr, "%s: unknown option '%s' (%s --help lists the command line)\n", program,
                     option.toLocal8Bit().constData(), program);
}
