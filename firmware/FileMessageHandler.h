#pragma once
// The updater's Qt message handler: every message becomes one line of the log file, stamped with
// the time of day (" 9:05:03.007 ") and prefixed by its level ("Warning: ", "Critical: ",
// "Fatal: "; none for debug and info). Without a log path nothing is written anywhere. The file
// is opened for every line (appending, never through a symbolic link, created with mode 0666 less
// the umask); a line that cannot be written is dropped. A fatal message aborts the process.
//
// Threads: any; one process-wide mutex is held for the whole of each call.

#include <QString>
#include <QtGlobal>

// The log path for the handler; empty writes nothing.
void SetFileMessageHandlerPath(const QString& path);
void FileMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
// The line written for a message at the given time of day (without the file).
QByteArray FormatFileMessageLine(QtMsgType type, const QString& message, int hour, int minute,
                                 int second, int millisecond);
