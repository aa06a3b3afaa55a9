#pragma once
// The settings program's vocabulary: every text and picture by number, and the display texts of
// the command names. Texts are translated at each lookup in the context "CResourceManager".

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>

#include "Artwork.h"

class CAtlString;

class CResourceManager : public QObject {
    Q_OBJECT
public:
    // Empty for an id the table lacks.
    static QString LoadStringFromID(int id);
    // The text of the command name (compared whole and with case); empty for an unknown name.
    static QString LoadStringFromID(CAtlString commandName);
    // The compiled-in resource path of the picture; empty for an id the table lacks.
    static QString LoadImageFromID(int id);
};

// The text of `id` (CResourceManager::LoadStringFromID).
inline QString ResourceText(int id)
{
    return CResourceManager::LoadStringFromID(id);
}

// The picture of `id` at its own size (CResourceManager::LoadImageFromID through the suite's
// picture lookup, which prefers the desktop theme's icon for a standard action or state); a null
// picture for an unknown id.
inline QPixmap ResourcePixmap(int id)
{
    return artwork::Pixmap(CResourceManager::LoadImageFromID(id));
}

// The picture of `id` at its own size in pixels (pixel ratio 1), for painting into other pictures.
inline QPixmap ResourcePixelPixmap(int id)
{
    return artwork::Pixmap(CResourceManager::LoadImageFromID(id), 1.0);
}

// The picture of `id` as a scalable icon through the same lookup; a null icon for an unknown id.
inline QIcon ResourceIcon(int id)
{
    return artwork::Icon(CResourceManager::LoadImageFromID(id));
}

// What a page shows for a value the installation does not give (translated in the context
// "CResourceManager").
QString NotAvailableText();

// The text, or NotAvailableText() when it is empty.
inline QString OrNotAvailable(const QString& text)
{
    return text.isEmpty() ? NotAvailableText() : text;
}

// Registers the compiled-in pictures and names the icon theme (artwork::InitArtwork); called once
// by a program or test before it loads one.
void InitSettingsResources();
