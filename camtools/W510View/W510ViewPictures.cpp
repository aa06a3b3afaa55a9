#include "W510ViewPictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its function in the enclosing scope, so this stays at file scope.
static int W510ViewInitResources()
{
    Q_INIT_RESOURCE(W510View);
    return 0;
}

void InitW510ViewPictures()
{
    static const int done = W510ViewInitResources();
    (void)done;
}
