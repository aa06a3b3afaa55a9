#include "TrayPictures.h"

#include <QtGlobal>

#include "Artwork.h"

// Outside any namespace: the resource's init function is global.
static void InitTrayResource()
{
    Q_INIT_RESOURCE(tray);
}

void InitTrayPictures()
{
    artwork::InitArtwork();
    InitTrayResource();
}
