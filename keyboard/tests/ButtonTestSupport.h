#pragma once
// What the button tests share: a controller that records every hook a button calls, a case on
// its own X server with an xcb application and the keyboard's pictures, the real pointer moved by
// xdotool, and screenshots of a widget as test artefacts. GUI thread only.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>
#include <QPoint>
#include <QByteArray>
#include <QString>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include "BaseController.h"
#include "ClientServicePort.h"
#include "KeyboardResources.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "TestOutput.h"
#include "XvfbFixture.h"

extern char** environ;

namespace buttontest {

// One hook call: which hook, the button or view it names (null when none), and its argument
// where it has one (the flag of SetIsKeyboardModifierUsed, the count of UpdateMenuItems, the
// mouse state, the bubble's x) and the global pointer position of a slide.
struct HookCall {
    std::string hook;
    const void* subject = nullptr;
    int value = 0;
    QPoint globalPos;
};

// Records the hooks in the order they come. With m_callBase set each hook also runs the base
// controller's own handler after it is recorded.
class RecordingController : public CBaseController {
public:
    void OnMouseStateChange(ZBSDK_MOUSE_STATE state) override
    {
        Record("OnMouseStateChange", nullptr, static_cast<int>(state));
        if (m_callBase)
            CBaseController::OnMouseStateChange(state);
    }
    void OnButtonClick(CButtonBase* button) override
    {
        Record("OnButtonClick", button);
        if (m_callBase)
            CBaseController::OnButtonClick(button);
    }
    void OnCommandButton(CCommandButton* button) override
    {
        Record("OnCommandButton", button);
        if (m_callBase)
            CBaseController::OnCommandButton(button);
    }
    void OnAnnotToolClick(CToolView* view) override
    {
        Record("OnAnnotToolClick", view);
        if (m_callBase)
            CBaseController::OnAnnotToolClick(view);
    }
    void OnAnnotToolDblClick(CToolView* view) override
    {
        Record("OnAnnotToolDblClick", view);
        if (m_callBase)
            CBaseController::OnAnnotToolDblClick(view);
    }
    void OnPointerToolClick(CToolView* view) override
    {
        Record("OnPointerToolClick", view);
        if (m_callBase)
            CBaseController::OnPointerToolClick(view);
    }
    void OnStateToolClick(CToolView* view) override
    {
        Record("OnStateToolClick", view);
        if (m_callBase)
            CBaseController::OnStateToolClick(view);
    }
    void OnCollapseView() override
    {
        Record("OnCollapseView");
        if (m_callBase)
            CBaseController::OnCollapseView();
    }
    void OnLockSkyquillButtonClick() override
    {
        Record("OnLockSkyquillButtonClick");
        if (m_callBase)
            CBaseController::OnLockSkyquillButtonClick();
    }
    void KeyButtonUp(CKeyButton* button) override
    {
        Record("KeyButtonUp", button);
        if (m_callBase)
            CBaseController::KeyButtonUp(button);
    }
    void OnKeyButtonFocusIn() override
    {
        Record("OnKeyButtonFocusIn");
        if (m_callBase)
            CBaseController::OnKeyButtonFocusIn();
    }
    void SetIsKeyboardModifierUsed(bool used) override
    {
        Record("SetIsKeyboardModifierUsed", nullptr, used ? 1 : 0);
        if (m_callBase)
            CBaseController::SetIsKeyboardModifierUsed(used);
    }
    void OnHoldKeyButtonChange(QMouseEvent* event, CKeyButton* button) override
    {
        HookCall call{"OnHoldKeyButtonChange", button, 0, event ? event->globalPos() : QPoint()};
        m_calls.push_back(call);
        if (m_callBase)
            CBaseController::OnHoldKeyButtonChange(event, button);
    }
    void CloseWindow() override
    {
        Record("CloseWindow");
        if (m_callBase)
            CBaseController::CloseWindow();
    }
    void UpdateMenuItems(CAtlArray<QAction*, CElementTraits<QAction*>>* items) override
    {
        Record("UpdateMenuItems", items, items ? static_cast<int>(items->GetCount()) : -1);
        if (m_callBase)
            CBaseController::UpdateMenuItems(items);
    }
    void OnRightClickBubble(int x, int y) override
    {
        HookCall call{"OnRightClickBubble", nullptr, x, QPoint(x, y)};
        m_calls.push_back(call);
        if (m_callBase)
            CBaseController::OnRightClickBubble(x, y);
    }
    void OnCustomDlgOpen(QWidget* dialog) override
    {
        Record("OnCustomDlgOpen", dialog);
        if (m_callBase)
            CBaseController::OnCustomDlgOpen(dialog);
    }
    void OnCustomDlgClose(QWidget* dialog) override
    {
        Record("OnCustomDlgClose", dialog);
        if (m_callBase)
            CBaseController::OnCustomDlgClose(dialog);
    }
    void OnRotateOrientation() override
    {
        Record("OnRotateOrientation");
        if (m_callBase)
            CBaseController::OnRotateOrientation();
    }
    void StartApplication(unsigned int command) override
    {
        Record("StartApplication", nullptr, static_cast<int>(command));
        if (m_callBase)
            CBaseController::StartApplication(command);
    }

    // How many calls of the hook were recorded.
    int Count(const std::string& hook) const
    {
        int count = 0;
        for (const HookCall& call : m_calls)
            count += call.hook == hook ? 1 : 0;
        return count;
    }
    // The last call of the hook, null when there was none.
    const HookCall* Last(const std::string& hook) const
    {
        for (auto at = m_calls.rbegin(); at != m_calls.rend(); ++at)
            if (at->hook == hook)
                return &*at;
        return nullptr;
    }
    // The hooks' names in order.
    std::vector<std::string> Hooks() const
    {
        std::vector<std::string> names;
        for (const HookCall& call : m_calls)
            names.push_back(call.hook);
        return names;
    }
    void Clear() { m_calls.clear(); }

    std::vector<HookCall> m_calls;
    bool m_callBase = false;

private:
    void Record(const char* hook, const void* subject = nullptr, int value = 0)
    {
        m_calls.push_back(HookCall{hook, subject, value, QPoint()});
    }
};

// How long a step waits for what it caused; generous, for loaded machines.
constexpr int kButtonWaitMs = 10000;

// Shows the widget as a top-level window at the screen position and waits until it is exposed.
inline ::testing::AssertionResult ShowWidgetAt(QWidget& widget, QPoint at)
{
    widget.move(at);
    widget.show();
    widget.raise();
    widget.activateWindow();
    if (!zbtest::EventuallyHandlingEvents(
            [&] { return widget.isVisible() && widget.windowHandle() && widget.windowHandle()->isExposed(); },
            kButtonWaitMs))
        return ::testing::AssertionFailure() << "the widget was not shown";
    return ::testing::AssertionSuccess();
}

// Marks every text of one translation context, so that a test sees which context a text used.
class MarkingTranslator : public QTranslator {
public:
    explicit MarkingTranslator(const char* context) : m_context(context) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return m_context == context ? QStringLiteral("[%1]").arg(QString::fromUtf8(source)) : QString();
    }

private:
    QByteArray m_context;
};

// A case on its own X server, with an xcb application and the keyboard's pictures, and no service
// reachable.
class ButtonXvfbTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_port = std::make_unique<zbtest::ClientServicePort>();
        m_application = std::make_unique<QtTestApplication>("xcb", "keyglass_tests");
        InitKeyboardResources();
    }
    void TearDown() override
    {
        m_application.reset();
        m_port.reset();
    }

    static ::testing::AssertionResult ShowAt(QWidget& widget, QPoint at) { return ShowWidgetAt(widget, at); }

    std::unique_ptr<zbtest::ClientServicePort> m_port;
    std::unique_ptr<QtTestApplication> m_application;
};

// Runs xdotool with the arguments on the test's display; true when it succeeded.
inline bool Xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    return zbtest::RunProgram(arguments, environ, kButtonWaitMs) == 0;
}

// Moves the real pointer to the global point and returns once the server has it there. A pointer
// already there is left alone: "mousemove --sync" would wait for a move that never comes.
inline bool MovePointer(QPoint global)
{
    if (QCursor::pos() == global)
        return true;
    return Xdotool({"mousemove", "--sync", std::to_string(global.x()), std::to_string(global.y())});
}

// A real click at the global point. No synced move: it would wait for ever when the pointer is
// already there, and the server takes the move before the click anyway.
inline bool ClickAt(QPoint global, int mouseButton = 1)
{
    return Xdotool({"mousemove", std::to_string(global.x()), std::to_string(global.y()), "click",
                    std::to_string(mouseButton)});
}

// Saves the widget's picture as "<name>.png" in the case's output folder; true when saved.
inline bool SaveScreenshot(QWidget& widget, const std::string& name)
{
    const std::string path = zbtest::TestOutputFolder() + "/" + name + ".png";
    return widget.grab().save(QString::fromStdString(path), "PNG");
}

}  // namespace buttontest
