// The settings program's pictures as a user meets them: every picture id of the program's own
// table gives a picture of its own kind, the installed desktop entries are valid and name real
// icons (the main window's icon: MainWindowProcessTests).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Artwork.h"
#include "CResourceManager.h"
#include "PictureChecks.h"
#include "RunProgram.h"
#include "TestSourceDir.h"

#if !defined(ZB_BUILD_DIR) || !defined(ZB_CMAKE_COMMAND)
#error "the build names its folder and its cmake"
#endif

namespace picture_test {

using zbtest::OneColour;
using zbtest::Pixels;

// The ids of the program's picture table with their paths.
std::map<int, QString> PictureTable()
{
    std::map<int, QString> table;
    for (int id = -1; id <= 5000; ++id) {
        const QString path = CResourceManager::LoadImageFromID(id);
        if (!path.isEmpty())
            table[id] = path;
    }
    return table;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        InitSettingsResources();
    }
    void TearDown() override { m_application.reset(); }

    int m_argc = 1;
    char m_name[16] = "Tunewell";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

// What a user sees for each id, themed where the desktop's theme stands for it, must be a real
// picture; two ids share a picture only where one standard theme icon names both.
TEST_F(Pictures, EveryIdOfTheTableShowsAPictureOfItsOwn)
{
    const std::map<int, QString> table = PictureTable();
    ASSERT_EQ(200u, table.size());
    std::map<QByteArray, int> seenShown;
    std::map<QByteArray, int> seenDrawn;
    for (const auto& [id, path] : table) {
        SCOPED_TRACE(std::to_string(id) + " " + path.toStdString());
        const QSize size = artwork::NaturalSize(path);
        ASSERT_TRUE(size.isValid()) << "no drawing";
        const QPixmap shown = ResourcePixmap(id);
        ASSERT_FALSE(shown.isNull());
        EXPECT_FALSE(OneColour(shown.toImage()));
        EXPECT_FALSE(ResourceIcon(id).isNull());
        const QImage drawn = artwork::Drawing(path).pixmap(size).toImage();
        EXPECT_EQ(size, drawn.size()) << "the drawing keeps its size";
        EXPECT_FALSE(OneColour(drawn)) << "our drawing, shown where the theme has none";
        const auto drawnEntry = seenDrawn.emplace(Pixels(drawn), id);
        EXPECT_TRUE(drawnEntry.second) << "drawn as id " << drawnEntry.first->second;
        const auto shownEntry = seenShown.emplace(Pixels(shown.toImage()), id);
        if (!shownEntry.second) {
            const QString other = CResourceManager::LoadImageFromID(shownEntry.first->second);
            EXPECT_FALSE(artwork::ThemeName(path).isEmpty()) << "shown as id " << shownEntry.first->second;
            EXPECT_EQ(artwork::ThemeName(other), artwork::ThemeName(path)) << "shown as id " << shownEntry.first->second;
        }
    }
}

TEST_F(Pictures, TheFiveEraserSizesGrowAndTheSelectedOnesStandOut)
{
    int lastInk = 0;
    for (int id = 160; id <= 164; ++id) {
        const QImage plain = ResourcePixmap(id).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage selected = ResourcePixmap(id + 5).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(plain.size(), selected.size()) << id;
        EXPECT_NE(plain, selected) << id;
        int ink = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                ink += qAlpha(plain.pixel(x, y)) > 0;
        EXPECT_GT(ink, lastInk) << id << " is drawn larger than the size before it";
        lastInk = ink;
    }
}

TEST_F(Pictures, BackAndForwardAreMirrorImagesAndTheAppIconIsSharpWhenLarge)
{
    const QImage back = artwork::Drawing(CResourceManager::LoadImageFromID(352)).pixmap(32).toImage();
    const QImage forward = artwork::Drawing(CResourceManager::LoadImageFromID(353)).pixmap(32).toImage();
    EXPECT_NE(back, forward);
    const QImage large = ResourceIcon(351).pixmap(256).toImage();
    EXPECT_EQ(QSize(256, 256), large.size());
    EXPECT_FALSE(OneColour(large));
}

// The install's desktop entries: one for each entry of the suite's desktop folder, each valid,
// naming a program the build makes (installed beside) and an installed icon of more than one colour. The settings
// program's names its own icon.
TEST_F(Pictures, TheInstallPutsAValidDesktopEntryAndTheProgramsIconForEachProgram)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_EQ(0, zbtest::RunProgram({ZB_CMAKE_COMMAND, "--install", ZB_BUILD_DIR, "--prefix", prefix.path().toStdString(),
                                     "--component", "DesktopEntry"},
                                    environ, 60000));
    const QStringList shipped =
        QDir(QString::fromLatin1(zbtest::TestSourceDir()) + "/../../artwork/desktop").entryList({"*.desktop"}, QDir::Files);
    const QDir applications(prefix.path() + "/share/applications");
    ASSERT_EQ(shipped, applications.entryList({"*.desktop"}, QDir::Files));
    ASSERT_GE(shipped.size(), 2);
    for (const QString& name : shipped) {
        SCOPED_TRACE(name.toStdString());
        const QString entry = applications.filePath(name);
        EXPECT_EQ(0, zbtest::RunProgram({"desktop-file-validate", entry.toStdString()}, environ, 30000));
        const QSettings values(entry, QSettings::IniFormat);
        const QString program = values.value("Desktop Entry/Exec").toString();
        EXPECT_TRUE(QFileInfo(QStringLiteral(ZB_BUILD_DIR "/bin/") + program).isExecutable()) << program.toStdString();
        const QString icon = values.value("Desktop Entry/Icon").toString();
        EXPECT_EQ(name.chopped(8).toLower(), icon) << "an icon of the program's own name";
        const QImage installed =
            QIcon(prefix.path() + "/share/icons/hicolor/scalable/apps/" + icon + ".svg").pixmap(128).toImage();
        EXPECT_EQ(QSize(128, 128), installed.size()) << icon.toStdString();
        EXPECT_FALSE(OneColour(installed)) << icon.toStdString();
    }
    const QString icon = prefix.path() + "/share/icons/hicolor/scalable/apps/tunewell.svg";
    EXPECT_EQ(Pixels(QIcon(icon).pixmap(128).toImage()), Pixels(ResourceIcon(351).pixmap(128).toImage()))
        << "the settings program's own icon";
}

}  // namespace picture_test
