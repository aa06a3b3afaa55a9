// The orientation program on the desktop: the install puts a valid menu entry that starts Veraze
// and names its icon, and that icon is the drawing the program's windows carry.

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include "Artwork.h"
#include "PictureChecks.h"
#include "QtTestApplication.h"
#include "RunProgram.h"

#if !defined(ZB_BUILD_DIR) || !defined(ZB_CMAKE_COMMAND)
#error "the build names its folder and its cmake"
#endif

TEST(VerazeDesktopEntry, TheInstallPutsAValidEntryAndTheWindowsIcon)
{
    QtTestApplication application("minimal", "Veraze");
    artwork::InitArtwork();
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_EQ(0, zbtest::RunProgram({ZB_CMAKE_COMMAND, "--install", ZB_BUILD_DIR, "--prefix",
                                     prefix.path().toStdString(), "--component", "DesktopEntry"},
                                    environ, 60000));
    const QString entry = prefix.path() + "/share/applications/veraze.desktop";
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_EQ(0, zbtest::RunProgram({"desktop-file-validate", entry.toStdString()}, environ, 30000));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\nExec=Veraze\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nIcon=veraze\n")) << text.constData();

    const QImage installed = QIcon(prefix.path() + "/share/icons/hicolor/scalable/apps/veraze.svg").pixmap(128).toImage();
    EXPECT_EQ(QSize(128, 128), installed.size());
    EXPECT_FALSE(zbtest::OneColour(installed));
    const QImage window = artwork::Drawing(QStringLiteral("Tunewell/Veraze")).pixmap(128).toImage();
    EXPECT_EQ(zbtest::Pixels(window), zbtest::Pixels(installed)) << "the icon of the program's windows";
}
