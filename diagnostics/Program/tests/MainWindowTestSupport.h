#pragma once
// What the main window's tests share: the window's stored geometry, the log file as the view
// should show it, an answerer of the window's message boxes, and two fixtures: the window on a
// private X server of a chosen screen size without a service, and the window against the real
// service (its log in the sandbox), inside the test's own namespaces.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPoint>
#include <QSize>
#include <QTextStream>
#include <QTimer>
#include <QVariant>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Artwork.h"
#include "CZBDiagTiming.h"
#include "CZBDiagnosticsQt.h"
#include "ClientServicePort.h"
#include "DiagnosticsPictures.h"
#include "Eventually.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "ServiceProcess.h"
#include "SettingsStore.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"
#include "WidgetChecks.h"
#include "XvfbFixture.h"

namespace diagmainwindowtest {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;

// The program's own settings, as the window keeps them.
inline std::unique_ptr<SettingsStore> ProgramSettings()
{
    return CreateQSettingsObject(1, QStringLiteral("korvix"), QStringLiteral("ZENTA Board Drivers"));
}

inline void StoreGeometry(QPoint position, QSize size)
{
    ProgramSettings()->setValue(QStringLiteral("ZBDiagnostics/Settings/Position"), position);
    ProgramSettings()->setValue(QStringLiteral("ZBDiagnostics/Settings/Size"), size);
}

// No saved value of the program's.
inline void ProgramSettingsCleared()
{
    ProgramSettings()->remove(QStringLiteral("ZBDiagnostics"));
}

inline QVariant StoredValue(const char* valueName)
{
    return ProgramSettings()->value(QStringLiteral("ZBDiagnostics/Settings") + QLatin1String(valueName));
}

// The bytes of the file from `offset` on as the log view shows them: lines without their
// carriage returns, UTF-8 without its byte-order mark, white space trimmed at both ends.
inline QString ShownText(const std::string& bytes, size_t offset = 0)
{
    QByteArray text = QByteArray::fromStdString(offset < bytes.size() ? bytes.substr(offset) : std::string());
    text.replace("\r\n", "\n");
    QTextStream stream(text);
    stream.setCodec("UTF-8");
    return stream.readAll().trimmed();
}

inline void AppendToFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// Runs `open`, which runs a dialog of type T modally, and calls `act` once with that dialog while
// it runs; `act` ends it. Whether `act` ran.
template <class T>
bool WhileModal(const std::function<void()>& open, const std::function<void(T&)>& act)
{
    bool ran = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (ran || !dialog || !dialog->isVisible())
            return;
        ran = true;
        act(*dialog);
    });
    timer.start(20);
    open();
    return ran;
}

// Answers every message box that the window runs modally with `answer`, noting each one.
class BoxAnswerer {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
    };

    explicit BoxAnswerer(QMessageBox::StandardButton answer, std::string screenshot = std::string())
        : m_answer(answer), m_screenshot(std::move(screenshot))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(20);
    }
    const std::vector<Box>& Boxes() const { return m_boxes; }

private:
    void Answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_boxes.push_back({box->windowTitle(), box->text(), box->standardButtons(), box->icon()});
        if (!m_screenshot.empty())
            box->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + m_screenshot + ".png"));
        if (QAbstractButton* button = box->button(m_answer))
            button->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton m_answer;
    std::string m_screenshot;
    QTimer m_timer;
    std::vector<Box> m_boxes;
};

// The window on the suite's X server, its SDK client told of a port that refuses it: the
// program as it runs without a service. Timer periods a tenth of the program's.
class DiagWindowTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbdiagprogram_tests");
        artwork::InitArtwork();
        InitDiagnosticsPictures();
        m_noService = std::make_unique<zbtest::ClientServicePort>();
    }
    void TearDown() override
    {
        m_window.reset();
        m_noService.reset();
        m_application.reset();
    }
    CZBDiagnosticsQt& MakeWindow()
    {
        m_window = std::make_unique<CZBDiagnosticsQt>();
        return *m_window;
    }

    CZBDiagTiming::TestTiming m_timing;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<zbtest::ClientServicePort> m_noService;
    std::unique_ptr<CZBDiagnosticsQt> m_window;
};

// The window against the real service, on the service's X server. Call StartService (or
// OpenDisplay first, for a service that starts later) inside the test's namespaces.
class DiagServiceWindowTest : public zbtest::ServiceProgramTest {
protected:
    // The service with its trace flags, up and discoverable, and the test's display.
    void StartService(int traceFlags = 0x1)
    {
        if (!m_x)
            ASSERT_NO_FATAL_FAILURE(OpenDisplay());
        shelltest::WriteServiceInt("Machine", "TraceFlags", traceFlags);
        shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service, ++m_starts));
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0u) << Log();
    }
    // The X server, the drivers folder that receives the log, and the test's Qt application.
    void OpenDisplay()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbdiagprogram_tests");
        artwork::InitArtwork();
        InitDiagnosticsPictures();
    }
    CZBDiagnosticsQt& MakeWindow()
    {
        m_window = std::make_unique<CZBDiagnosticsQt>();
        return *m_window;
    }
    std::string LogBytes() const { return shelltest::ReadFile(m_logPath); }

    void TearDown() override
    {
        m_window.reset();
        m_application.reset();
        m_service.reset();
    }

    CZBDiagTiming::TestTiming m_timing;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CZBDiagnosticsQt> m_window;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    size_t m_starts = 0;
};

}  // namespace diagmainwindowtest
