#include "Artwork.h"

#include "DrawingIconEngine.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QSvgRenderer>

#include <cstring>

#include "StartBeside.h"

// Outside every namespace, where the resource compiler puts its function.
static void RegisterDrawings()
{
    Q_INIT_RESOURCE(artwork);
    Q_INIT_RESOURCE(alignment);
}

namespace {

struct ThemeEntry {
    const char* picture;
    const char* themeName;
};

// Pictures of standard actions, places and states; every other picture is a product of ours.
const ThemeEntry kThemeNames[] = {
    {"Icons/Calculator", "accessories-calculator"},
    {"Icons/Help", "help-browser"},
    {"Icons/Keyboard", "input-keyboard"},
    {"Icons/Mouse", "input-mouse"},
    {"Icons/NextPage", "go-next"},
    {"Icons/PreviousPage", "go-previous"},
    {"Icons/Print", "document-print"},
    {"Icons/Recorder", "media-record"},
    {"Icons/Undo", "edit-undo"},
    {"Icons/Weblink", "web-browser"},
    {"Mouse/CloseFolder", "folder"},
    {"Mouse/OpenFolder", "folder-open"},
    {"Pen/KeyboardIcon", "input-keyboard"},
    {"Settings/Bad", "dialog-error"},
    {"Settings/Question", "dialog-question"},
    {"Settings/Warning", "dialog-warning"},
    {"Support/CheckForUpdates", "system-software-update"},
    {"Support/Update", "system-software-update"},
    {"Tunewell/Help", "help-browser"},
    {"Tunewell/Languages", "preferences-desktop-locale"},
    {"Tunewell/LeftArrow", "go-previous-symbolic"},
    {"Tunewell/PenSettings", "input-tablet"},
    {"Tunewell/RightArrow", "go-next-symbolic"},
    {"imgs/clear.png", "edit-clear-all"},
    {"imgs/copy.png", "edit-copy"},
    {"imgs/printer.png", "document-print"},
    {"resources/bold.png", "format-text-bold"},
    {"resources/italic.png", "format-text-italic"},
    {"resources/underline.png", "format-text-underline"},
};

// The drawing's resource path; empty when there is no drawing of that name.
QString ResourcePath(const QString& picture)
{
    const QString path = QStringLiteral(":/") + artwork::PictureName(picture);
    return QFileInfo(path).isFile() ? path : QString();
}

// Whether a resource holds one of our drawings rather than a bitmap a program compiles in beside
// them; drawings may stand under a bitmap's name, so the content decides, not the suffix.
bool IsDrawing(const QString& path)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(path);
    if (found != known.constEnd())
        return *found;
    QFile file(path);
    const bool drawing = file.open(QIODevice::ReadOnly) && file.peek(512).contains("<svg");
    known.insert(path, drawing);
    return drawing;
}

// The size of a drawing, or of a bitmap compiled in beside the drawings.
QSize DrawnSize(const QString& path)
{
    if (!IsDrawing(path))
        return QImageReader(path).size();
    const QSize ahead = DrawingIconEngine::NaturalSizeAhead(path);
    return ahead.isValid() ? ahead : QSvgRenderer(path).defaultSize();
}

// InitArtworkAhead's thread, joined at the latest when the program ends.
BesideThread& ThemeLookUp()
{
    static BesideThread lookUp;
    return lookUp;
}

// Every ask of the icon theme comes after InitArtworkAhead's thread is done.
void WaitForThemeLookUp()
{
    ThemeLookUp().Join();
}

// Adds the desktop's icon folders to the theme search paths and names the theme (InitArtwork); true
// when it named the theme itself, the desktop naming none.
bool ChooseTheme()
{
    // Platforms without a desktop theme (offscreen, minimal) search only the resources.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList desktopFolders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString& folder : desktopFolders)
        if (!searchPaths.contains(folder))
            searchPaths << folder;
    QIcon::setThemeSearchPaths(searchPaths);
    const QString desktopTheme = QIcon::themeName();
    if (!desktopTheme.isEmpty() && desktopTheme != QLatin1String("hicolor"))
        return false;
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    return true;
}

// The first of the names the current theme holds; empty when it holds none.
QString FirstThemeIcon(const QStringList& names)
{
    for (const QString& name : names)
        if (QIcon::hasThemeIcon(name))
            return name;
    return QString();
}

// What InitArtwork and InitArtworkAhead do first: true when the theme was named here.
bool RegisterAndChooseTheme()
{
    WaitForThemeLookUp();
    RegisterDrawings();
    return ChooseTheme();
}

}  // namespace

namespace artwork {

void InitArtwork()
{
    RegisterAndChooseTheme();
}

QString PictureName(const QString& picture)
{
    if (picture.startsWith(QLatin1String(":/")))
        return picture.mid(2);
    // Qt finds ":Folder/Name" in the resource root too.
    return picture.startsWith(QLatin1Char(':')) ? picture.mid(1) : picture;
}

QString ThemeName(const QString& picture)
{
    const QByteArray name = PictureName(picture).toLatin1();
    for (const ThemeEntry& entry : kThemeNames)
        if (name == entry.picture)
            return QString::fromLatin1(entry.themeName);
    return QString();
}

namespace {

QSet<QString>& Asked()
{
    static QSet<QString> asked;
    return asked;
}

// One icon per drawing while the application lives, so that the windows and buttons showing the
// same drawing share what it rendered at each size; a fresh one without an application.
QIcon SharedDrawing(const QString& path)
{
    static QHash<QString, QIcon> icons;
    static QPointer<QObject> owner;
    if (!QCoreApplication::instance())
        return QIcon(new DrawingIconEngine(path));
    if (!owner) {
        icons.clear();
        owner = new QObject(QCoreApplication::instance());
        QObject::connect(owner.data(), &QObject::destroyed, [] { icons.clear(); });
    }
    auto found = icons.find(path);
    if (found == icons.end())
        found = icons.insert(path, QIcon(new DrawingIconEngine(path)));
    return *found;
}

// The names to ask the theme for, in turn: a symbolic name, then its plain one, which a theme
// without symbolic pictures may have alone.
QStringList ThemeNames(const QString& themeName)
{
    const QLatin1String symbolic("-symbolic");
    if (themeName.endsWith(symbolic))
        return {themeName, themeName.chopped(symbolic.size())};
    return themeName.isEmpty() ? QStringList() : QStringList{themeName};
}

}  // namespace

QIcon Drawing(const QString& picture)
{
    const QString name = PictureName(picture);
    if (!name.isEmpty())
        Asked().insert(name);
    const QString path = ResourcePath(picture);
    if (path.isEmpty())
        return QIcon();
    return IsDrawing(path) ? SharedDrawing(path) : QIcon(path);
}

void LoadImageReaders()
{
    // A picture of one pixel: the readers are asked in turn whether it is theirs.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    QBuffer data;
    data.open(QIODevice::ReadWrite);
    pixel.save(&data, "PNG");
    data.seek(0);
    QImageReader(&data).read();
}

void DrawAhead(const QList<DrawingsAhead>& drawings)
{
    QList<QPair<QString, QList<QSize>>> paths;
    for (const DrawingsAhead& drawing : drawings)
        for (const QString& picture : drawing.pictures) {
            const QString path = ResourcePath(picture);
            if (!path.isEmpty() && IsDrawing(path))
                paths.append({path, drawing.sizes});
        }
    DrawingIconEngine::DrawAhead(paths, qApp ? qApp->devicePixelRatio() : 1.0);
}

void WaitForDrawings()
{
    DrawingIconEngine::WaitForDrawings();
}

void InitArtworkAhead(const QStringList& pictures)
{
    // The theme is chosen here: the loader's first ask reads the platform theme's hints, which a
    // platform theme may take from a toolkit of its own that is bound to this thread.
    // Looked up ahead only where the look-up stays in the toolkit's own loader: with a theme named
    // here a desktop's icon engine is not asked, and with the fallback theme named here neither are
    // its hints.
    if (!RegisterAndChooseTheme())
        return;
    QIcon::setFallbackThemeName(QIcon::fallbackThemeName());
    QList<QStringList> names;
    for (const QString& picture : pictures)
        names << ThemeNames(ThemeName(picture));
    // What Icon() will ask of the theme.
    ThemeLookUp() = BesideThread([names] {
        for (const QStringList& picture : names)
            FirstThemeIcon(picture);
    });
}

QIcon Icon(const QString& picture)
{
    const QIcon drawing = Drawing(picture);
    const QStringList themeNames = ThemeNames(ThemeName(picture));
    if (drawing.isNull() || themeNames.isEmpty())
        return drawing;
    WaitForThemeLookUp();
    const QString themeName = FirstThemeIcon(themeNames);
    return themeName.isEmpty() ? drawing : QIcon::fromTheme(themeName, drawing);
}

QStringList AskedPictures()
{
    QStringList asked = Asked().values();
    asked.sort();
    return asked;
}

QSize NaturalSize(const QString& picture)
{
    // The drawings never change while the program runs: each is read once.
    static QHash<QString, QSize> sizes;
    const auto known = sizes.constFind(picture);
    if (known != sizes.constEnd())
        return *known;
    const QString path = ResourcePath(picture);
    const QSize size = path.isEmpty() ? QSize() : DrawnSize(path);
    sizes.insert(picture, size);
    return size;
}

QPixmap Pixmap(const QString& picture)
{
    return Pixmap(picture, qApp ? qApp->devicePixelRatio() : 1.0);
}

QPixmap Pixmap(const QString& picture, qreal ratio)
{
    const QSize size = NaturalSize(picture);
    if (!size.isValid())
        return QPixmap();
    QPixmap pixmap = Icon(picture).pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace artwork
