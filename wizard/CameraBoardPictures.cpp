#include "CameraBoardPictures.h"

#include <QtGlobal>

// Outside every namespace, where the resource compiler puts its function.
static bool RegisterCameraBoardPictures()
{
    Q_INIT_RESOURCE(live1);
    return true;
}

void EnsureCameraBoardPictures()
{
    static const bool registered = RegisterCameraBoardPictures();
    (void)registered;
}
