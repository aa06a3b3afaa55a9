#include "WizardPictures.h"

#include <QtGlobal>

// Outside every namespace, where the resource compiler puts its functions.
static bool RegisterWizardPictures()
{
    Q_INIT_RESOURCE(wizard);
    Q_INIT_RESOURCE(connection);
    Q_INIT_RESOURCE(guide1);
    Q_INIT_RESOURCE(guide2);
    Q_INIT_RESOURCE(live1);
    Q_INIT_RESOURCE(live2);
    return true;
}

void EnsureWizardPictures()
{
    static const bool registered = RegisterWizardPictures();
    (void)registered;
}
