#include "SerialPortList.h"

#include "CZBDiagUtils.h"
#include "IZBConnection.h"
#include "IZBEnumerator.h"

namespace {

// The list AppendSerialPorts fills on this thread; null outside it.
thread_local QStringList* t_filling = nullptr;

}  // namespace

bool findAllSerialPortsEnumProcedure(IZBConnection* connection)
{
    if (!connection)
        return true;
    if (t_filling) {
        CAtlString path = connection->GetDevicePath();
        t_filling->append(CZBDiagUtils::convertAtlString2QString(path));
    }
    delete connection;
    return true;
}

int AppendSerialPorts(IZBEnumerator* enumerator, QStringList& list)
{
    if (!enumerator)
        return 0;
    const int before = list.size();
    QStringList* const outer = t_filling;
    t_filling = &list;
    enumerator->FindAllSerialPorts(&findAllSerialPortsEnumProcedure);
    t_filling = outer;
    return list.size() - before;
}
