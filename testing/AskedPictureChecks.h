#pragma once
// The check that every picture a program's windows asked the picture lookup for is a drawing, as
// the windows show it. For tests linked with the artwork library; GUI thread only.

#include <QPixmap>
#include <QString>
#include <QStringList>

#include "Artwork.h"
#include "PictureChecks.h"

namespace zbtest {

// The pictures asked for so far that are missing, empty or of one colour, each with its fault.
inline QStringList UndrawnAskedPictures()
{
    QStringList faults;
    for (const QString& picture : artwork::AskedPictures()) {
        const QSize size = artwork::NaturalSize(picture);
        const QPixmap shown = size.isValid() ? artwork::Pixmap(picture) : QPixmap();
        if (!size.isValid())
            faults << picture + ": missing";
        else if (size.isEmpty() || shown.isNull())
            faults << picture + ": empty";
        else if (OneColour(shown.toImage()))
            faults << picture + ": of one colour";
    }
    return faults;
}

}  // namespace zbtest
