#include "FileMessageHandler.h"

void SetFileMessageHandlerPath(const QString&) {}
void FileMessageHandler(QtMsgType, const QMessageLogContext&, const QString&) {}
QByteArray FormatFileMessageLine(QtMsgType, const QString&, int, int, int, int) { return {}; }
