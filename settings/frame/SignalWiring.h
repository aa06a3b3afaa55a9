#pragma once
// Connections of the settings program's pages and widgets: by signature text (SIGNAL and SLOT),
// with the automatic connection type, and checked.

class QObject;

namespace zbsettings {

// Makes the type name "UINT" of the signals' arguments known to Qt's meta types (for queued
// connections and signal spies). Wire does it before its first connection.
void RegisterSignalTypes();

// Connects `signal` of `sender` to `method` of `receiver`; false, and a line in the log naming
// both, when either does not exist or their arguments do not fit.
bool Wire(const QObject* sender, const char* signal, const QObject* receiver, const char* method);

}  // namespace zbsettings
