#include "KeyboardResources.h"

#include <QtGlobal>

// Outside every namespace, where the resource compiler puts its function.
void InitKeyboardResources()
{
    Q_INIT_RESOURCE(keyboard);
}
