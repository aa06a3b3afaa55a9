#pragma once
// The suite's pictures: our own drawings, compiled in under the names the programs give them
// (":/Folder/Name"), and the one lookup every program with a window uses (also for the bitmaps a
// library compiles in itself, such as ":/resources/bold.png"). Where the desktop's icon
// theme has a standard name for a picture (back, forward, help, a warning ...), the lookup answers
// the theme's icon and keeps our drawing as its fallback. GUI thread only.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace artwork {

// Registers the drawings, adds the desktop's icon folders to the theme search paths where the
// platform left them out, and names the "Adwaita" theme when the desktop names none (no name or
// only the "hicolor" fallback). Call once after the application object exists; again is harmless.
void InitArtwork();

// The picture's name without the resource root: ":/Tunewell/AppIcon", ":Tunewell/AppIcon" and
// "Tunewell/AppIcon" give "Tunewell/AppIcon".
QString PictureName(const QString& picture);

// The freedesktop icon name that stands for the picture; empty when the theme has none for it.
QString ThemeName(const QString& picture);

// Our drawing of the picture as a scalable icon, the theme left aside; null for an unknown picture.
// While the application lives, every ask of a drawing gives the same icon, which renders each size
// once.
QIcon Drawing(const QString& picture);

// Pictures to draw ahead at the same sizes; an invalid size stands for a drawing's natural size at
// the application's pixel ratio (what Pixmap(picture) draws).
struct DrawingsAhead {
    QStringList pictures;
    QList<QSize> sizes;
};

// Draws our drawings of those pictures on one thread of its own, in turn, for a program to call
// while it builds a window: Drawing(picture) then takes those pictures instead of drawing them, the
// same pixels, waiting only for that picture's, and NaturalSize(picture) takes the size from there.
// Nothing for an unknown picture, a bitmap or a picture asked for before.
void DrawAhead(const QList<DrawingsAhead>& drawings);

// Waits until every picture asked for by DrawAhead is drawn. The application does so as it ends; a
// process that ends without that (std::exit) calls it first, while the application still lives.
void WaitForDrawings();

// Loads the toolkit's image readers: its first read of a picture whose format it has to find
// (any file of the desktop's icon theme) loads every reader it has, which a program can have done
// on a thread of its own while it shows its first window. Any thread, once the application exists.
void LoadImageReaders();

// InitArtwork for a program that builds its first window meanwhile: registers the drawings and
// chooses the theme at once and, where it named the theme itself (the desktop naming none), looks
// the pictures up in it on a thread of its own (the theme's first look-up reads its index and checks
// its caches); it names the fallback theme then too, so that the thread asks nothing of the
// desktop's own theme plug-in. The toolkit's icon theme is not thread-safe: until the thread is
// done only the functions here may ask the theme, and each of them waits for the thread first. The
// program must not ask the theme itself (QIcon::fromTheme, QIcon::hasThemeIcon, QIcon::themeName,
// a style's standard icons) before its first Icon() of a picture with a theme name, and must make
// that call (or InitArtwork's) before the application object goes. After the application object
// exists (called again, it first waits for the earlier look-up); GUI thread.
void InitArtworkAhead(const QStringList& pictures);

// The picture as an icon: the theme's icon of ThemeName(picture) when the current theme holds it,
// else, for a symbolic name, the theme's icon of the plain name, else Drawing(picture). Null for an
// empty or unknown picture.
QIcon Icon(const QString& picture);

// Every picture name asked of Drawing, Icon or Pixmap so far, known or not, empty names left
// out: what a program's checks go through to find the pictures its windows use.
QStringList AskedPictures();

// The size the drawing is made for; invalid for an unknown picture.
QSize NaturalSize(const QString& picture);

// Icon(picture) at NaturalSize(picture) for the application's pixel ratio; null for an unknown
// picture.
QPixmap Pixmap(const QString& picture);

// The same for the pixel ratio `ratio`: at 1, a picture of NaturalSize(picture) pixels, for
// painting into other pictures (previews, print sheets) that count in pixels.
QPixmap Pixmap(const QString& picture, qreal ratio);

}  // namespace artwork
