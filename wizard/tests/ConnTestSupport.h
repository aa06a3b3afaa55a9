#pragma once
// What the connection page tests share: the pages of the wizard by id, a user's clicks and typing
// through xdotool on the wizard's X server, the wizard's buttons as the user sees them, and a
// stub of the orientation program in the drivers folder of the service tests.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <unistd.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "LauncherTestSupport.h"
#include "LinkmedicQt.h"
#include "QtEventually.h"
#include "RunProgram.h"
#include "TestSandbox.h"
#include "WidgetChecks.h"

namespace conntest {

constexpr int kClickWaitMs = 30000;

template <class Page>
Page& PageOf(LinkmedicQt& wizard, int id)
{
    auto* page = qobject_cast<Page*>(wizard.page(id));
    EXPECT_NE(page, nullptr) << "page " << id;
    return *page;
}

// Whether the window is on screen and exposed within the time.
inline bool Exposed(QWidget& window)
{
    return QTest::qWaitForWindowExposed(&window, kClickWaitMs);
}

inline bool Xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    return zbtest::RunProgram(arguments, environ, kClickWaitMs) == 0;
}

// The page's labels and buttons whose text is cut off, once the layout has settled.
inline std::string CutOffTexts(QWidget& page)
{
    QApplication::processEvents();
    return zbtest::CutOffTexts(page, true).join(QStringLiteral("; ")).toStdString();
}

// A click of the first mouse button on the widget's centre; the events it causes handled.
inline bool Click(QWidget& widget)
{
    QApplication::processEvents();
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    if (!Xdotool({"mousemove", "--sync", std::to_string(centre.x()), std::to_string(centre.y()), "click", "1"}))
        return false;
    QApplication::processEvents();
    return true;
}

// Clicks into the widget, types the text and presses Return there.
inline bool TypeAndEnter(QWidget& widget, const std::string& text)
{
    if (!Click(widget))
        return false;
    if (!zbtest::EventuallyHandlingEvents([&] { return widget.hasFocus(); }, kClickWaitMs))
        return false;
    const bool typed = Xdotool({"key", "ctrl+a", "BackSpace"}) && Xdotool({"type", "--delay", "20", text}) &&
                       Xdotool({"key", "Return"});
    QApplication::processEvents();
    return typed;
}

// The wizard's buttons a user sees, with whether each is enabled: "Back", "Next+" ...
inline std::string VisibleButtons(const LinkmedicQt& wizard)
{
    const struct {
        QtWizard::WizardButton which;
        const char* name;
    } buttons[] = {{QtWizard::BackButton, "Back"},
                   {QtWizard::NextButton, "Next"},
                   {QtWizard::FinishButton, "Finish"},
                   {QtWizard::CancelButton, "Cancel"}};
    std::string shown;
    for (const auto& button : buttons) {
        QAbstractButton* widget = wizard.button(button.which);
        if (!widget || !widget->isVisible())
            continue;
        shown += std::string(shown.empty() ? "" : " ") + button.name + (widget->isEnabled() ? "+" : "-");
    }
    return shown;
}

// The launcher tests' reader of a start record.
struct StartRecords : launchertest::LauncherTest {
    using launchertest::LauncherTest::ReadCall;
};

// The orientation program's stub in the drivers folder of ServiceProgramTest::Prepare; its starts
// are recorded in a folder of the sandbox.
class VerazeStub {
public:
    VerazeStub() : m_log(zbtest::SandboxPath("veraze-log"))
    {
        ::mkdir(m_log.c_str(), 0700);
        setenv("STUB_LOG", m_log.c_str(), 1);
        const std::string path = zbtest::SandboxPath("drivers") + "/bin/Veraze";
        std::ofstream(path) << launchertest::kStub;
        ::chmod(path.c_str(), 0755);
    }
    // The arguments of every start recorded within the time (the program path left out).
    std::vector<std::vector<std::string>> Starts(size_t count)
    {
        EXPECT_TRUE(zbtest::Eventually([&] { return launchertest::DoneRecords(m_log).size() >= count; }, kClickWaitMs));
        std::vector<std::vector<std::string>> starts;
        for (const std::string& record : launchertest::DoneRecords(m_log)) {
            launchertest::Call call = StartRecords::ReadCall(record);
            starts.emplace_back(call.begin() + 1, call.end());
        }
        return starts;
    }

private:
    std::string m_log;
};

}  // namespace conntest
