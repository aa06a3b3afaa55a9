#pragma once
// Hosts on the test's X server: an application on xcb per case, a root view that records what
// the host hands it, hosts that count the drag events Qt delivers, the real pointer moved by
// xdotool (one step at a time, each step waiting on a condition, so a step may run inside Qt's
// nested drag loop), an application that answers the suite's pictures, and screenshots of markup
// shown in a host.

#include "Artwork.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingController.h"
#include "RunProgram.h"
#include "TestOutput.h"
#include "TimedSteps.h"
#include "XvfbFixture.h"
#include "ZmlObjectModel.h"
#include "ZmlQtWidget.h"
#include "ZmlViewTestSupport.h"
#include "ZmlWindowModel.h"
#include "ZmlWindowView.h"

#include "SDImage.h"
#include "SDSolidBrush.h"
#include "SDGraphicsContext.h"

#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace zml_host_test {

constexpr int kWaitMs = 15000;

// A root view that paints itself opaque and records the host's calls, in order.
class HostRecordingView : public ZmlWidgetView {
public:
    struct Mouse {
        std::string kind;
        float x, y;
        ZML_MOUSE_BUTTON button;
    };

    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override
    {
        renders.push_back(update ? *update : RectF());
        SDSolidBrush brush(Color(0xFF3060A0u));
        context->FillRectangle(&brush, RectF(0, 0, GetWidth(), GetHeight()));
    }
    void OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& e) override { Record("down", e); }
    void OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& e) override { Record("up", e); }
    void OnMouseMove(const boost::shared_ptr<ZmlMouseEvent>& e) override { Record("move", e); }
    void OnDragEnter(float, float, const boost::shared_ptr<ZmlObjectModel>& model) override
    {
        calls.push_back("enter");
        entered = model;
    }
    void OnDragMove(float, float, const boost::shared_ptr<ZmlObjectModel>&) override { calls.push_back("move"); }
    void OnDragLeave() override { calls.push_back("leave"); }
    void OnDrop(const boost::shared_ptr<ZmlDndDropEvent>& event) override
    {
        calls.push_back("drop");
        dropped = event->DropSourcePtr();
    }
    void OnDndFinish(const boost::shared_ptr<ZmlEvent>&) override { calls.push_back("finish"); }

    std::vector<RectF> renders;
    std::vector<Mouse> mice;
    std::vector<std::string> calls;
    boost::shared_ptr<ZmlObjectModel> entered, dropped;

private:
    void Record(const char* kind, const boost::shared_ptr<ZmlMouseEvent>& e)
    {
        mice.push_back({kind, e->GetX(), e->GetY(), e->GetButtonHeld()});
    }
};

// A host that counts the drag events Qt gives it and keeps the data of the last drop.
class CountingHost : public ZmlQtWidget {
public:
    int enters = 0, moves = 0, drops = 0;
    QString droppedText;
    QByteArray droppedMarkup;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        ++enters;
        ZmlQtWidget::dragEnterEvent(e);
    }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        ++moves;
        ZmlQtWidget::dragMoveEvent(e);
    }
    void dropEvent(QDropEvent* e) override
    {
        ++drops;
        droppedText = e->mimeData()->text();
        droppedMarkup = e->mimeData()->data(DRAG_FORMAT);
        ZmlQtWidget::dropEvent(e);
    }
};

// A recording application whose image resources are the suite's pictures ("Icons/Pen" ...),
// as the toolbar program answers its own; empty for a name the suite has no picture for.
class PictureController : public RecordingController {
public:
    boost::shared_ptr<SDImage> GetImageResource(const CAtlString& name) override
    {
        const QPixmap picture = artwork::Pixmap(QString::fromStdString(CAtlStringA(name).GetString()), 1.0);
        return picture.isNull() ? boost::shared_ptr<SDImage>() : boost::make_shared<SDImage>(picture);
    }
};

// Whether the area of the picture holds a single colour (a placeholder, or nothing drawn).
inline bool IsOneColour(const QImage& picture, const QRect& area)
{
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (picture.pixel(x, y) != picture.pixel(inside.topLeft()))
                return false;
    return true;
}

// One pointer action (xdotool's words) and what must hold before the next one runs.
struct PointerStep {
    std::vector<std::string> xdotool;
    std::function<bool()> doneWhen;
};

// Runs the steps from a timer of the GUI thread, so they also run inside a nested event loop;
// true when every step ran and its condition held within the time. A step that waits too long
// releases the buttons (ending a drag it started) and fails the run.
inline bool RunPointerSteps(const std::vector<PointerStep>& steps, int timeoutMs = kWaitMs)
{
    std::vector<zbtest::TimedStep> timed;
    for (const PointerStep& step : steps)
        timed.push_back({[command = step.xdotool]() mutable {
                             command.insert(command.begin(), "xdotool");
                             return zbtest::RunProgram(command, environ, kWaitMs) == 0;
                         },
                         step.doneWhen});
    return zbtest::RunTimedSteps(timed, timeoutMs, [] {
        zbtest::RunProgram({"xdotool", "mouseup", "1", "mouseup", "2", "mouseup", "3"}, environ, kWaitMs);
    });
}

// A point of the screen, for xdotool.
inline std::vector<std::string> MoveTo(QPoint global)
{
    return {"mousemove", std::to_string(global.x()), std::to_string(global.y())};
}

// A case on its own X server with an xcb application.
class HostTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "markup_tests");
        artwork::InitArtwork();
        controller = boost::make_shared<PictureController>();
    }
    void TearDown() override { m_application.reset(); }

    // A recording root of the size, initialised with the host as parent and hosted by it.
    boost::shared_ptr<HostRecordingView> HostRoot(ZmlQtWidget& host, float width, float height)
    {
        auto root = boost::make_shared<HostRecordingView>();
        root->Initialize(zml_view_test::WidgetModel(L"root", 0, 0, width, height), controller, &host);
        host.Initialize(root);
        return root;
    }
    // Shows the widget at the place and waits until it is on the screen and painted.
    static void ShowAt(QWidget& widget, const QRect& geometry)
    {
        widget.setGeometry(geometry);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, kWaitMs));
        QCoreApplication::processEvents();
    }

    boost::shared_ptr<RecordingController> controller;

private:
    std::unique_ptr<QtTestApplication> m_application;
};

// A window model from markup text; empty when the text makes no window.
inline boost::shared_ptr<ZmlWindowModel> WindowFromMarkup(const char* markup)
{
    return boost::dynamic_pointer_cast<ZmlWindowModel>(ZmlObjectModel::CreateZmlObject(CAtlStringA(markup)));
}

// A window's view tree in its own host, sized to the window model.
struct HostedWindow {
    std::unique_ptr<ZmlQtWidget> host;
    boost::shared_ptr<ZmlWindowModel> model;
    boost::shared_ptr<ZmlWindowView> view;
};

inline HostedWindow HostWindow(const boost::shared_ptr<ZmlWindowModel>& model,
                               const boost::shared_ptr<ZmlController>& controller,
                               std::unique_ptr<ZmlQtWidget> host = std::make_unique<ZmlQtWidget>())
{
    HostedWindow hosted{std::move(host), model, boost::make_shared<ZmlWindowView>()};
    hosted.view->Initialize(model, controller, hosted.host.get());
    hosted.host->Initialize(hosted.view);
    return hosted;
}

// Saves what the window shows as "<name>.png" in the case's output folder; the path, or empty
// when nothing could be saved.
inline std::string SaveScreenshot(QWidget& window, const std::string& name)
{
    const QPixmap shot = window.windowHandle() && window.windowHandle()->screen()
                             ? window.windowHandle()->screen()->grabWindow(window.winId())
                             : QPixmap();
    const std::string path = zbtest::TestOutputFolder() + "/" + name + ".png";
    return !shot.isNull() && shot.save(QString::fromStdString(path)) ? path : std::string();
}

// Shows a window element of markup in a host at (x, y), the window model's size, and saves a
// screenshot of it as "<name>.png"; the path, or empty when the markup makes no window or the
// picture could not be saved.
inline std::string ShowMarkupAndSaveScreenshot(const char* markup, const std::string& name,
                                               const boost::shared_ptr<ZmlController>& controller, int x = 40,
                                               int y = 40)
{
    const boost::shared_ptr<ZmlWindowModel> model = WindowFromMarkup(markup);
    if (!model)
        return std::string();
    HostedWindow hosted = HostWindow(model, controller);
    hosted.host->setGeometry(x, y, int(model->GetWidth()), int(model->GetHeight()));
    hosted.host->show();
    if (!QTest::qWaitForWindowExposed(hosted.host.get(), kWaitMs))
        return std::string();
    QCoreApplication::processEvents();
    return SaveScreenshot(*hosted.host, name);
}

}  // namespace zml_host_test
