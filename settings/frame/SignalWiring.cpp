#include "SignalWiring.h"

#include <QMetaType>
#include <QObject>
#include <QtGlobal>

#include "WinDefs.h"

namespace zbsettings {

void RegisterSignalTypes()
{
    static const int uintType = qRegisterMetaType<UINT>("UINT");
    (void)uintType;
}

bool Wire(const QObject* sender, const char* signal, const QObject* receiver, const char* method)
{
    RegisterSignalTypes();
    if (QObject::connect(sender, signal, receiver, method, Qt::AutoConnection))
        return true;
    qWarning("settings: cannot connect %s of %s to %s of %s", signal ? signal : "(none)",
             sender ? sender->metaObject()->className() : "(none)", method ? method : "(none)",
             receiver ? receiver->metaObject()->className() : "(none)");
    return false;
}

}  // namespace zbsettings
