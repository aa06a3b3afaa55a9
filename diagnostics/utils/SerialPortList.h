#pragma once
// The machine's serial ports as the device layer's enumerator reports them, shared by the
// diagnostics program's serial-port dialog and the connection wizard's serial-port page. Each of
// them keeps its own list, empties it and fills it with AppendSerialPorts.
// Threads: any thread; the list being filled is the calling thread's own for the call.

#include <QStringList>

class IZBConnection;
class IZBEnumerator;

// Appends the device path of every serial port the enumerator reports ("/dev/ttyS<n>"), in the
// order reported; what the list held stays. Nothing without an enumerator. The number appended.
int AppendSerialPorts(IZBEnumerator* enumerator, QStringList& list);

// The enumeration callback: appends the connection's device path to the list being filled by
// AppendSerialPorts on this thread, deletes the connection (the callback owns it) and returns true
// so that the enumeration goes on.
bool findAllSerialPortsEnumProcedure(IZBConnection* connection);
