#pragma once
// A target dialog and a mode as the orientation modes build them, opened up for the tests: the
// dialog places its grid and messages as a mode's dialog does, steps forward as one does after an
// accepted touch and records the contacts it is handed; the mode builds such dialogs (or none
// for the screens it is told to skip).

#include <QApplication>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QPaintEvent>
#include <QRegion>
#include <QTimerEvent>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Artwork.h"
#include "Eventually.h"
#include "QtEventually.h"
#include "RecordingSdkServer.h"
#include "XvfbFixture.h"
#include "cobase.h"
#include "codlgbase.h"

namespace orienttest {

class TestDialog : public CCODlgBase {
public:
    TestDialog(int board, int model, CO_PRECISION precision, QRect screen, int index)
        : CCODlgBase(board, model, precision, screen, nullptr, index)
    {
        loadMessages();
        getPointToDraw();
    }

    void setDevicePointRange(int x, int y) override
    {
        m_range = QPoint(x, y);
        m_points.setDevicePointRange(x, y);
    }

    void OnXYNonProjectedDown(int x, int y, int, int pointer) override
    {
        m_downThread = QThread::currentThread();
        m_down = QPoint(x, y);
        m_downPointer = pointer;
        m_downs.fetch_add(1);
    }

    void paintEvent(QPaintEvent* event) override
    {
        m_painted += event->region();
        CCODlgBase::paintEvent(event);
    }

    // A touch accepted: the next target.
    void Advance()
    {
        m_nCurrentPoint = m_points.MoveCurrentPoint(1);
        moveTargetNext();
    }

    QTimer* Timer(const char* name) const { return findChild<QTimer*>(QString::fromLatin1(name)); }
    // Delivers one tick of the timer as its event loop would.
    void Tick(const char* name)
    {
        QTimer* timer = Timer(name);
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    }

    // Ticks the moving cross to its target.
    void RunAnimation()
    {
        for (int i = 0; i < 1000 && Timer("animationTimer")->isActive(); ++i)
            Tick("animationTimer");
    }

    // The rectangle repainted while the cross moves from `cross` to `next`.
    QRect UpdateRegion(QPoint cross, QPoint next)
    {
        m_targetPosition = cross;
        m_nextTargetPosition = next;
        QRect region;
        calculateUpdateRegion(region);
        return region;
    }

    void SetMessagePart(int part, const QString& text) { m_messageParts[part] = text; }
    int CurrentPoint() const { return m_nCurrentPoint; }
    int CrossImage() const { return m_nCrossImage; }
    QPoint TargetPosition() const { return m_targetPosition; }
    QPoint NextTargetPosition() const { return m_nextTargetPosition; }
    QList<QPoint> Path() const { return m_animationPath; }
    QRect UpdateRect() const { return m_updateRect; }
    bool Flashing() const { return m_bFlashTarget; }
    bool Multiple() const { return m_bDrawMultipleScreen; }
    QString DisplayHint() const { return m_displayHint; }
    QString BackHint() const { return m_backHint; }
    CAtlString DisplayName() const { return m_displayName; }
    QRect PrimaryDisplay() const { return m_primaryDisplayRect; }
    QPoint Range() const { return m_range; }
    const QPixmap& Picture(int image) const { return m_images[image]; }
    const QPixmap& ArrowPicture(int arrow) const { return m_arrowImages[arrow]; }
    COrientPoints& Points() { return m_points; }
    void SetResizable(bool resizable) { m_bResizable = resizable; }

    QPoint m_range{-1, -1};
    QRegion m_painted;  // what the paint events covered
    QThread* m_downThread = nullptr;
    QPoint m_down;
    int m_downPointer = 0;
    std::atomic<int> m_downs{0};
};

class TestMode : public CCOBase {
public:
    TestMode(int board, int model, CO_PRECISION precision, std::set<int> skipped = {})
        : CCOBase(board, model, precision)
        , m_skipped(std::move(skipped))
    {
    }

    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override
    {
        m_parents.insert(parent);
        if (m_skipped.count(index))
            return nullptr;
        auto* dialog = new TestDialog(m_nBoardNumber, m_nModelNumber, m_precision, rect, index);
        dialog->SetResizable(m_resizable);
        return dialog;
    }

    int Type() const { return m_nType; }
    void SetType(int type) { m_nType = type; }
    int Rows() const { return m_nRows; }
    int Columns() const { return m_nColumns; }
    int CurrentScreen() const { return m_nCurrentScreen; }
    int DialogCount() const { return m_dialogs.size(); }
    QList<int> Keys() const { return m_dialogs.keys(); }
    TestDialog* Dialog(int index) const { return static_cast<TestDialog*>(m_dialogs.value(index, nullptr)); }
    unsigned MonitorCount() const { return m_monitorNames.GetCount(); }

    std::set<int> m_skipped;
    std::set<QWidget*> m_parents;
    // Dialogs made from now on are resizable windows.
    bool m_resizable = false;
};

// A widget application on the X server DISPLAY names.
inline std::unique_ptr<QApplication> XApplication()
{
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    static int argc = 1;
    static char name[] = "Veraze";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// Events handled until the condition holds (up to 20 s).
inline bool Within(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    return zbtest::EventuallyHandlingEvents(condition, timeoutMs);
}

// The orientation window's registrations and the contact captures among the requests a stand-in
// service received: "98" attach, "99" detach, "297 board flags priority" capture or release.
inline std::vector<std::string> OrientRequestsOf(RecordingSdkServer& server)
{
    constexpr int kAttachOrient = 98;
    constexpr int kDetachOrient = 99;
    constexpr int kCaptureContacts = 297;
    std::vector<std::string> lines;
    for (const std::string& bytes : server.RawRequests()) {
        const int id = RequestIdOf(bytes);
        if (id == kCaptureContacts)
            lines.push_back(std::to_string(id) + " " + std::to_string(ArgumentFromEnd(bytes, 3)) + " " +
                            std::to_string(ArgumentFromEnd(bytes, 2)) + " " + std::to_string(ArgumentFromEnd(bytes, 1)));
        else if (id == kAttachOrient || id == kDetachOrient)
            lines.push_back(std::to_string(id));
    }
    return lines;
}

// Those requests once `count` have come (or what came in 20 s); the server forgets them.
inline std::vector<std::string> TakeOrientRequests(RecordingSdkServer& server, size_t count)
{
    std::vector<std::string> lines;
    Within([&] {
        lines = OrientRequestsOf(server);
        return lines.size() >= count;
    });
    server.ClearRequests();
    return lines;
}

// A case on the suite's X server: a widget application with the pictures, and one client core that
// every dialog and mode of the case shares (each new core looks for the service anew).
class OrientXTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        m_app = XApplication();
        artwork::InitArtwork();
        m_core = std::make_unique<CZBSDK2>(false);
    }
    void TearDown() override
    {
        m_core.reset();
        m_app.reset();
    }

    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<CZBSDK2> m_core;
};

}  // namespace orienttest
