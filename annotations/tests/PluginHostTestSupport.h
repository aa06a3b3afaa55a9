#pragma once
// A plug-in host window on the suite's Xvfb with the test plug-in installed at the home candidate,
// for a movie in a folder of the sandbox. The host is process-wide: each case runs alone in a
// process of its own (RUN_CASES_IN_PROCESSES_OF_THEIR_OWN).

#include "CNSPluginHostCtrl.h"
#include "CaseProcesses.h"
#include "FlashPluginLocations.h"
#include "NSPluginHostWnd.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "TestFlashPlugin.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zbtest {

// Writes a file, folders made as needed.
inline void WritePluginTestFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(content.size(), file.write(content));
}

class PluginHostWindowTest : public XvfbTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(XvfbTest::SetUp());
        static QtTestApplication* application = new QtTestApplication("xcb", "annotations_tests");
        (void)application;
        const QString root = QString::fromStdString(SandboxPath("system-root"));
        QDir().mkpath(root);
        FlashPluginLocations::SetSystemRoot(root);
        ASSERT_TRUE(InstallTestFlashPlugin());
        m_record = TestFlashPluginRecord();
        ASSERT_TRUE(m_record);
        m_folder = QString::fromStdString(SandboxPath("movie"));
        m_movie = m_folder + "/movie.swf";
        WritePluginTestFile(m_movie, m_movieBytes);
    }

    void TearDown() override { m_window.reset(); }

    // The host window for the movie (the first one also loads the plug-in).
    NSPluginHostWnd& MakeWindow()
    {
        m_window = std::make_unique<NSPluginHostWnd>(QRect(0, 0, 100, 50), m_folder, m_movie);
        return *m_window;
    }

    // A host window with a running plug-in instance.
    NSPluginHostWnd& StartInstance()
    {
        NSPluginHostWnd& window = MakeWindow();
        EXPECT_EQ(NPERR_NO_ERROR, window.CreatePluginInstance(QRect(0, 0, 100, 50)));
        return window;
    }

    // Whether the plug-in was notified for `notifyData` within a few seconds.
    bool NotifiedWithin(void* notifyData, int count = 1)
    {
        return EventuallyHandlingEvents([&] { return Notifications(notifyData) >= count; }, 5000);
    }

    int Notifications(void* notifyData) const
    {
        int count = 0;
        for (const PluginUrlNotify& notify : m_record->notifications)
            count += notify.notifyData == notifyData;
        return count;
    }

    FlashPluginRecord* m_record = nullptr;
    QString m_folder;
    QString m_movie;
    const QByteArray m_movieBytes = QByteArray("FWS\x08movie-bytes", 15);
    std::unique_ptr<NSPluginHostWnd> m_window;
};

}  // namespace zbtest
