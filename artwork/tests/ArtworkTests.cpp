// The picture lookup: our drawings under their names, scalable and all told apart, the theme's
// icon for the standard names and our drawing wherever the theme has none.

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <thread>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Artwork.h"
#include "PictureChecks.h"
#include "QtTestApplication.h"
#include "TestSourceDir.h"

namespace artwork_test {

using zbtest::OneColour;

// Every drawing the resource list compiles in, by its picture name.
std::map<std::string, QString> Drawings()
{
    std::map<std::string, QString> drawings;
    QFile list(QString::fromUtf8(zbtest::TestSourceDir()) + QStringLiteral("/../artwork.qrc"));
    EXPECT_TRUE(list.open(QIODevice::ReadOnly)) << list.fileName().toStdString();
    const QRegularExpression alias(QStringLiteral("alias=\"([^\"]+)\""));
    for (auto it = alias.globalMatch(QString::fromUtf8(list.readAll())); it.hasNext();) {
        const QString name = it.next().captured(1);
        drawings[name.toStdString()] = QStringLiteral(":/") + name;
    }
    return drawings;
}

class Artwork : public ::testing::Test {
protected:
    void SetUp() override
    {
        QIcon::setThemeName(QString());
        artwork::InitArtwork();
    }
    void TearDown() override { QIcon::setThemeName(QString()); }

    QtTestApplication m_application{"offscreen", "zbartwork_tests"};
};

TEST_F(Artwork, EveryDrawingRendersAtItsSizeAndDiffersFromEveryOther)
{
    const std::map<std::string, QString> drawings = Drawings();
    ASSERT_GE(drawings.size(), 211u);
    std::map<QByteArray, std::string> seen;
    for (const auto& [name, path] : drawings) {
        SCOPED_TRACE(name);
        QSvgRenderer renderer(path);
        ASSERT_TRUE(renderer.isValid());
        const QSize size = artwork::NaturalSize(path);
        EXPECT_EQ(renderer.defaultSize(), size);
        const QImage image = artwork::Drawing(path).pixmap(size).toImage();
        ASSERT_EQ(size, image.size());
        EXPECT_FALSE(OneColour(image));
        const auto [other, added] = seen.emplace(zbtest::Pixels(image), name);
        EXPECT_TRUE(added) << "the same picture as " << other->second;
    }
}

TEST_F(Artwork, DrawingsAreSharpAtAnyScale)
{
    for (const char* name : {"Tunewell/AppIcon", "Erasers/Eraser1", "Pen/PentrayEraser"}) {
        const QSize size = artwork::NaturalSize(name) * 4;
        const QImage large = artwork::Drawing(name).pixmap(size).toImage();
        EXPECT_EQ(size, large.size()) << name;
        QSvgRenderer renderer(QStringLiteral(":/") + name);
        QImage direct(size, QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::transparent);
        QPainter painter(&direct);
        renderer.render(&painter);
        painter.end();
        EXPECT_EQ(direct, large.convertToFormat(QImage::Format_ARGB32_Premultiplied)) << name;
    }
}

// The program's window and its application carry the same icon, and its buttons show the same
// drawings: each is drawn once at a size.
TEST_F(Artwork, EveryAskOfADrawingSharesWhatItDrew)
{
    for (const char* name : {":/Tunewell/AppIcon", "Erasers/Eraser1", ":/Tunewell/LeftArrow"}) {
        SCOPED_TRACE(name);
        const QPixmap first = artwork::Drawing(name).pixmap(QSize(64, 64));
        EXPECT_EQ(first.cacheKey(), artwork::Drawing(name).pixmap(QSize(64, 64)).cacheKey());
        EXPECT_NE(first.cacheKey(), artwork::Drawing(name).pixmap(QSize(32, 32)).cacheKey());
    }
    EXPECT_EQ(artwork::Pixmap(":/Tunewell/AppIcon").cacheKey(), artwork::Pixmap(":/Tunewell/AppIcon").cacheKey());
}

// The same drawing made by the renderer itself, as the icon makes it in the normal mode.
QImage Rendered(const QString& path, const QSize& size)
{
    QSvgRenderer renderer(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// A program draws its window's icon ahead while it builds the window: the icon then gives the
// same pictures at those sizes, at the others, and in the other modes.
TEST_F(Artwork, ADrawingDrawnAheadGivesWhatItWouldHaveDrawn)
{
    const QString oblong = QStringLiteral(":/Pen/PentrayEraser");
    ASSERT_NE(artwork::NaturalSize(oblong).width(), artwork::NaturalSize(oblong).height());
    for (const QString& path : {QStringLiteral(":/Tunewell/AppIcon"), oblong}) {
        SCOPED_TRACE(path.toStdString());
        const QIcon before = artwork::Drawing(path);
        const QImage disabledBefore = before.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
        const QList<QSize> ahead{QSize(16, 16), QSize(64, 64), QSize(128, 40)};
        artwork::DrawAhead({{{path}, ahead}});
        artwork::DrawAhead({{{path}, {QSize(8, 8)}}});  // the first ask stands
        for (const QSize box : {QSize(16, 16), QSize(64, 64), QSize(128, 40), QSize(8, 8), QSize(48, 48)}) {
            SCOPED_TRACE(box.width());
            // The shared icon, which drew only the disabled 32 by 32 picture before.
            const QIcon icon = artwork::Drawing(path);
            const QSize fitted = before.actualSize(box);
            EXPECT_EQ(fitted, icon.actualSize(box));
            const QImage image = icon.pixmap(box).toImage();
            EXPECT_EQ(Rendered(path, fitted), image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        EXPECT_EQ(disabledBefore, artwork::Drawing(path).pixmap(QSize(32, 32), QIcon::Disabled).toImage());
    }
}

// A start asks a few pictures ahead at their natural size on one thread: the pictures and their
// natural sizes are those drawn without it.
TEST_F(Artwork, DrawingsAskedAheadAtTheirNaturalSizeGiveTheSamePixmapsAndSizes)
{
    const QStringList pictures{QStringLiteral(":/Settings/Wait"), QStringLiteral("Pen/DraviumButtons")};
    std::vector<QImage> expected;
    std::vector<QSize> natural;
    for (const QString& picture : pictures) {
        QSvgRenderer renderer(QStringLiteral(":/") + artwork::PictureName(picture));
        natural.push_back(renderer.defaultSize());
        expected.push_back(Rendered(QStringLiteral(":/") + artwork::PictureName(picture), renderer.defaultSize()));
    }
    artwork::DrawAhead({{pictures, {QSize()}}});
    for (int i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(pictures[i].toStdString());
        EXPECT_EQ(natural[i], artwork::NaturalSize(pictures[i]));
        const QImage image = artwork::Pixmap(pictures[i]).toImage();
        EXPECT_EQ(expected[i], image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// `count` drawings from the `first`th on: distinct slices for the tests of one process, where a
// picture asked ahead once is not drawn again.
QStringList SomeDrawings(int first, int count)
{
    QStringList all;
    for (const auto& drawing : Drawings())
        all << drawing.second;
    return all.mid(first, count);
}

int Threads()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// An application that ends while its drawings are still being drawn ahead waits for them: they
// paint with its fonts.
TEST(ArtworkEnd, AnApplicationEndingWhileDrawingsAreDrawnAheadWaitsForThem)
{
    const QStringList pictures = SomeDrawings(0, 30);
    ASSERT_EQ(30, pictures.size());
    const int before = Threads();
    {
        QtTestApplication application{"offscreen", "zbartwork_tests"};
        artwork::InitArtwork();
        artwork::DrawAhead({{pictures, {QSize(512, 512)}}});
    }
    EXPECT_EQ(before, Threads());
    // The pictures are whole after the application's end.
    QtTestApplication again{"offscreen", "zbartwork_tests"};
    const QSize fitted = artwork::Drawing(pictures.last()).actualSize(QSize(512, 512));
    const QImage drawn = artwork::Drawing(pictures.last()).pixmap(QSize(512, 512)).toImage();
    EXPECT_EQ(Rendered(pictures.last(), fitted), drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// A process that ends by std::exit waits for the drawings first, while its application lives.
TEST(ArtworkEnd, WaitingForTheDrawingsEndsTheirThreadsWhileTheApplicationLives)
{
    QtTestApplication application{"offscreen", "zbartwork_tests"};
    artwork::InitArtwork();
    const QStringList pictures = SomeDrawings(30, 30);
    ASSERT_EQ(30, pictures.size());
    const int before = Threads();
    artwork::DrawAhead({{pictures, {QSize(512, 512)}}});
    ASSERT_EQ(before + 1, Threads());
    artwork::WaitForDrawings();
    EXPECT_EQ(before, Threads());
}

// The readers loaded on a thread that has ended read pictures on the GUI thread, a bitmap found by
// its content and one of another format by its suffix.
TEST_F(Artwork, ImageReadersLoadedOnAnEndedThreadReadOnTheGuiThread)
{
    std::thread(artwork::LoadImageReaders).join();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage red(6, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString bitmap = folder.filePath(QStringLiteral("red"));
    const QString jpeg = folder.filePath(QStringLiteral("red.jpg"));
    ASSERT_TRUE(red.save(bitmap, "PNG"));
    ASSERT_TRUE(red.save(jpeg, "JPEG"));
    for (const QString& path : {bitmap, jpeg}) {
        SCOPED_TRACE(path.toStdString());
        QPixmap read;
        ASSERT_TRUE(read.load(path));
        EXPECT_EQ(read.size(), QSize(6, 4));
        const QColor middle = read.toImage().pixelColor(3, 2);
        EXPECT_GT(middle.red(), 200);
        EXPECT_LT(middle.green(), 60);
    }
}

// An unknown picture draws nothing ahead and stays unknown.
TEST_F(Artwork, DrawingAheadLeavesUnknownPicturesUnknown)
{
    for (const char* picture : {"", ":/", ":/Tunewell/Nothing"}) {
        SCOPED_TRACE(picture);
        artwork::DrawAhead({{{picture}, {QSize(16, 16)}}});
        EXPECT_TRUE(artwork::Drawing(picture).isNull());
    }
}

TEST_F(Artwork, NamesAndUnknownPictures)
{
    EXPECT_EQ(QStringLiteral("Tunewell/AppIcon"), artwork::PictureName(":/Tunewell/AppIcon"));
    EXPECT_EQ(QStringLiteral("Tunewell/AppIcon"), artwork::PictureName("Tunewell/AppIcon"));
    EXPECT_EQ(QStringLiteral("Tunewell/AppIcon"), artwork::PictureName(":Tunewell/AppIcon"));
    EXPECT_EQ(QSize(32, 32), artwork::NaturalSize(":/Tunewell/AppIcon"));
    EXPECT_EQ(QSize(60, 60), artwork::NaturalSize("Erasers/Eraser5Selected"));
    for (const char* unknown : {"", ":/", ":/Tunewell/Nothing", "Tunewell"}) {
        EXPECT_TRUE(artwork::Icon(unknown).isNull()) << unknown;
        EXPECT_TRUE(artwork::Pixmap(unknown).isNull()) << unknown;
        EXPECT_FALSE(artwork::NaturalSize(unknown).isValid()) << unknown;
    }
}

TEST_F(Artwork, EveryPictureNameAskedForIsRecordedKnownOrNot)
{
    artwork::Icon(":/Tunewell/AppIcon");
    artwork::Pixmap("Erasers/Eraser2");
    artwork::Drawing(":/Tunewell/NoSuchPicture");
    artwork::Icon("");
    const QStringList asked = artwork::AskedPictures();
    for (const char* name : {"Tunewell/AppIcon", "Erasers/Eraser2", "Tunewell/NoSuchPicture"})
        EXPECT_TRUE(asked.contains(name)) << name;
    EXPECT_FALSE(asked.contains(QString())) << "an empty name is no picture";
    EXPECT_FALSE(asked.contains(":/Tunewell/AppIcon")) << "names without the resource root";
}

TEST_F(Artwork, TheThemeNamedWhenTheDesktopNamesNone)
{
    EXPECT_EQ(QStringLiteral("Adwaita"), QIcon::themeName());
    QIcon::setThemeName(QStringLiteral("hicolor"));
    artwork::InitArtwork();
    EXPECT_EQ(QStringLiteral("Adwaita"), QIcon::themeName());
    QIcon::setThemeName(QStringLiteral("HighContrast"));
    artwork::InitArtwork();
    EXPECT_EQ(QStringLiteral("HighContrast"), QIcon::themeName()) << "the desktop's theme stands";
}

// Chosen at once and looked up on a thread of its own, the theme is the one InitArtwork chooses,
// and the pictures come from it as they would; a theme the desktop names stands.
TEST_F(Artwork, TheThemeChosenAheadIsTheOneChosenAtOnce)
{
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString fallback = QIcon::fallbackThemeName();
    const QStringList pictures = {":/Tunewell/LeftArrow", ":/Settings/Bad", ":/Tunewell/AppIcon"};
    QIcon::setThemeName(QString());
    artwork::InitArtworkAhead(pictures);
    EXPECT_EQ(artwork::ThemeName(":/Tunewell/LeftArrow"), artwork::Icon(":/Tunewell/LeftArrow").name());
    EXPECT_EQ(QStringLiteral("dialog-error"), artwork::Icon(":/Settings/Bad").name());
    EXPECT_EQ(QStringLiteral("Adwaita"), QIcon::themeName());
    EXPECT_EQ(searchPaths, QIcon::themeSearchPaths());
    EXPECT_EQ(fallback, QIcon::fallbackThemeName());
    QIcon::setThemeName(QStringLiteral("HighContrast"));
    artwork::InitArtworkAhead(pictures);
    EXPECT_EQ(QStringLiteral("HighContrast"), QIcon::themeName()) << "the desktop's theme stands";
}

// A theme of the test's own in a folder of its own, so that the lookup is seen apart from the
// machine's themes: a scalable icon, of two colours, for each name given.
class ThemeFolder {
public:
    explicit ThemeFolder(std::initializer_list<const char*> names)
    {
        const QString theme = m_folder.path() + QStringLiteral("/zb-test-theme");
        QDir().mkpath(theme + QStringLiteral("/scalable"));
        Write(theme + QStringLiteral("/index.theme"),
              "[Icon Theme]\nName=zb-test-theme\nDirectories=scalable\n\n"
              "[scalable]\nSize=32\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        for (const char* name : names)
            Write(theme + QStringLiteral("/scalable/") + QString::fromLatin1(name) + QStringLiteral(".svg"),
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\"><rect width=\"32\" "
                  "height=\"32\" fill=\"#ff00ff\"/><rect x=\"8\" y=\"8\" width=\"16\" height=\"16\" fill=\"#00ff00\"/></svg>");
        QIcon::setThemeSearchPaths({m_folder.path()});
        QIcon::setThemeName(QStringLiteral("zb-test-theme"));
    }
    ~ThemeFolder()
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_themeName);
    }

private:
    static void Write(const QString& path, const char* text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
    }

    const QStringList m_searchPaths = QIcon::themeSearchPaths();
    const QString m_themeName = QIcon::themeName();
    QTemporaryDir m_folder;
};

TEST_F(Artwork, StandardPicturesComeFromTheThemeAndOursStandWithoutIt)
{
    const struct {
        const char* picture;
        const char* themeName;
        bool inTheme;
    } cases[] = {{":/Tunewell/LeftArrow", "go-previous-symbolic", true},
                 {":/Tunewell/RightArrow", "go-next-symbolic", true},
                 {":/Tunewell/Help", "help-browser", true},
                 {":/Tunewell/Languages", "preferences-desktop-locale", true},
                 {":/Settings/Warning", "dialog-warning", true},
                 {":/Settings/Bad", "dialog-error", true},
                 {":/Icons/Print", "document-print", true},
                 {":/Mouse/CloseFolder", "folder", true},
                 {":/Tunewell/PenSettings", "input-tablet", false},
                 {":/Tunewell/AppIcon", "", false},
                 {":/Erasers/Eraser3", "", false},
                 {":/Hardware/usb", "", false}};
    const ThemeFolder theme{"go-previous-symbolic", "go-next-symbolic", "help-browser", "preferences-desktop-locale",
                            "dialog-warning", "dialog-error", "document-print", "folder", "tunewell"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(QString::fromLatin1(c.themeName), artwork::ThemeName(c.picture));
        const QImage themed = artwork::Pixmap(c.picture).toImage();
        EXPECT_FALSE(OneColour(themed));
        const QImage ours = artwork::Drawing(c.picture).pixmap(artwork::NaturalSize(c.picture)).toImage();
        EXPECT_EQ(!c.inTheme, themed == ours);
        EXPECT_EQ(c.inTheme ? QString::fromLatin1(c.themeName) : QString(), artwork::Icon(c.picture).name());
    }
    QIcon::setThemeName(QStringLiteral("zb-no-such-theme"));
    for (const auto& c : cases) {
        const QImage ours = artwork::Drawing(c.picture).pixmap(artwork::NaturalSize(c.picture)).toImage();
        EXPECT_EQ(ours, artwork::Pixmap(c.picture).toImage()) << c.picture;
    }
}

// The back and forward arrows ask for the symbolic pictures; a theme that has only the plain ones
// gives those, which match the desktop better than our drawing.
TEST_F(Artwork, ASymbolicPictureTheThemeLacksComesFromItsPlainName)
{
    const struct {
        std::initializer_list<const char*> theme;
        const char* left;
        const char* right;
    } cases[] = {{{"go-previous", "go-next"}, "go-previous", "go-next"},
                 {{"go-previous", "go-next", "go-previous-symbolic", "go-next-symbolic"}, "go-previous-symbolic",
                  "go-next-symbolic"},
                 {{"go", "help-browser"}, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE("the theme holds " + std::to_string(c.theme.size()) + " names, first " + *c.theme.begin());
        const ThemeFolder theme(c.theme);
        for (const auto& [picture, name] : {std::make_pair(":/Tunewell/LeftArrow", c.left),
                                            std::make_pair(":/Tunewell/RightArrow", c.right)}) {
            SCOPED_TRACE(picture);
            EXPECT_EQ(std::string(name), artwork::Icon(picture).name().toStdString());
            const QImage ours = artwork::Drawing(picture).pixmap(artwork::NaturalSize(picture)).toImage();
            EXPECT_EQ(!*name, artwork::Pixmap(picture).toImage() == ours);
        }
    }
}

TEST_F(Artwork, ADrawingsIconKeepsItsShapeInAnyBoxAndIsGreyedWhenDisabled)
{
    int oblong = 0;
    for (const auto& [name, path] : Drawings()) {
        const QSize natural = artwork::NaturalSize(path);
        if (natural.width() == natural.height())
            continue;
        SCOPED_TRACE(name);
        ++oblong;
        const QIcon icon = artwork::Drawing(path);
        for (const QSize box : {QSize(64, 64), QSize(17, 90), natural * 3}) {
            QSize fitted = natural;
            fitted.scale(box, Qt::KeepAspectRatio);
            EXPECT_EQ(fitted, icon.actualSize(box));
            const QImage normal = icon.pixmap(box).toImage();
            EXPECT_EQ(fitted, normal.size());
            const QImage disabled = icon.pixmap(box, QIcon::Disabled).toImage();
            EXPECT_EQ(fitted, disabled.size());
            EXPECT_NE(normal, disabled);
            EXPECT_EQ(normal, icon.pixmap(box).toImage()) << "the same each time";
        }
        // Painted into a rectangle, as a button paints it.
        QImage painted(natural, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        QPainter painter(&painted);
        icon.paint(&painter, QRect(QPoint(), natural));
        painter.end();
        EXPECT_EQ(icon.pixmap(natural).toImage().convertToFormat(painted.format()), painted);
    }
    EXPECT_GT(oblong, 0);
}

// The theme the lookup names where the desktop names none, as Debian's adwaita-icon-theme installs
// it, holds every standard name the lookup uses.
TEST_F(Artwork, EveryThemeNameIsInTheNamedTheme)
{
    ASSERT_EQ(QStringLiteral("Adwaita"), QIcon::themeName());
    for (const auto& [name, path] : Drawings()) {
        const QString themeName = artwork::ThemeName(path);
        if (!themeName.isEmpty())
            EXPECT_TRUE(QIcon::hasThemeIcon(themeName)) << name << " " << themeName.toStdString();
    }
}

}  // namespace artwork_test
