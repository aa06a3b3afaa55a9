// The marker dialog's bubbles against a stand-in service that records the dialog's requests, for
// what the real service cannot be made to show: which board each kind asks the pop-ups question
// for and which board's display it goes to, the restore callout over the widget it is given and
// the others without a parent, the texts in the dialog's translation context, a bring-up request
// taking the callout back, and bubbles on view that stay when the service no longer answers.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BubblesProbe.h"
#include "CCalloutBubble.h"
#include "CCalloutInfo.h"
#include "CMarkerDlg.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "XvfbFixture.h"
#include "ZBSDKMessageIds.h"

namespace marker_bubbles_requests_tests {

using zbmarkertest::Bubbles;
using zbmarkertest::VisibleBubbles;

constexpr int kWaitMs = 20000;
constexpr int kGap = 25;
// The board the stand-in names as the service's current one.
constexpr int kServiceCurrentBoard = 2;

// A board of the stand-in's list with its display rectangle.
tagZBSDK_BOARD_SETTINGS Board(int number, const QRect& display)
{
    tagZBSDK_BOARD_SETTINGS board;
    board.boardNumber = number;
    board.displayRect[0] = display.top();
    board.displayRect[1] = display.left();
    board.displayRect[2] = display.top() + display.height();
    board.displayRect[3] = display.left() + display.width();
    return board;
}

const QRect kDisplays[] = {{0, 0, 1280, 1024}, {200, 100, 700, 600}};

// Where a bubble placed on a board's display ends: its bottom-right corner 25 pixels inside.
QPoint CornerOn(int board)
{
    const QRect& display = kDisplays[board - 1];
    return QPoint(display.x() + display.width() - kGap, display.y() + display.height() - kGap);
}

QPoint CornerOf(const CCalloutBubble& bubble)
{
    return bubble.geometry().bottomRight() + QPoint(1, 1);
}

// A question the dialog asked: the pop-ups one with its board, or the current-board one (-1).
using Question = std::pair<int, int>;

class BubbleRequestsTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList({Board(1, kDisplays[0]), Board(2, kDisplays[1])});
        Answer(ZBSDKMsg::GET_HARDWARE_POPUPS, 1);
        Answer(ZBSDKMsg::GET_CURRENT_BOARD, kServiceCurrentBoard);
        m_server->Start();
        m_app = std::make_unique<QtTestApplication>("xcb", "zbmarker_tests");
        m_dialog = std::make_unique<CMarkerDlg>();
        CZBSDK2 core(false);
        ASSERT_TRUE(zbtest::Eventually([&] { return core.ZBSDKGetBoardCount() == 2; }, kWaitMs));
        // Asking for XML tool changes ends the dialog's construction.
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return !m_server->Requests().empty() && m_server->Requests().back() == "27"; }, kWaitMs));
        m_server->ClearRequests();
    }

    void TearDown() override
    {
        m_dialog.reset();
        m_app.reset();
        m_server.reset();
    }

    void Answer(int request, int value)
    {
        m_server->SetReply(request, [=](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, request + 1, blocking, 1, value);
        });
    }

    // The pop-ups and current-board questions asked since the last call, in order.
    std::vector<Question> Questions()
    {
        std::vector<Question> questions;
        for (const std::string& request : m_server->RawRequests()) {
            const int id = RequestIdOf(request);
            if (id == ZBSDKMsg::GET_HARDWARE_POPUPS)
                questions.emplace_back(id, ArgumentFromEnd(request, 1));
            else if (id == ZBSDKMsg::GET_CURRENT_BOARD)
                questions.emplace_back(id, -1);
        }
        m_server->ClearRequests();
        return questions;
    }

    // The one bubble on view; null (and a failure) when there is not exactly one.
    static CCalloutBubble* Shown()
    {
        const std::vector<CCalloutBubble*> shown = VisibleBubbles();
        EXPECT_EQ(1u, shown.size());
        return shown.size() == 1 ? shown[0] : nullptr;
    }

    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QtTestApplication> m_app;
    std::unique_ptr<CMarkerDlg> m_dialog;
};

RUN_CASES_INSIDE_NET_NAMESPACE(BubbleRequestsTest);

// The pop-ups question goes for the event's board, but for the dialog's current board (0 at
// start, then the board of the last bring-up request) in a status event; a status event for board 0
// then asks the service's current board and goes to its display.
TEST_F(BubbleRequestsTest, EachKindAsksThePopupsOfItsBoardAndGoesToItsDisplay)
{
    constexpr int kPopups = ZBSDKMsg::GET_HARDWARE_POPUPS;
    constexpr int kCurrent = ZBSDKMsg::GET_CURRENT_BOARD;
    struct Case {
        const char* name;
        void (*send)(CMarkerDlg&);
        std::vector<Question> asked;
        int placedOn;
    };
    const Case cases[] = {
        {"RestoreCallout", [](CMarkerDlg& d) { d.OnShowCallout(2, nullptr, nullptr); }, {{kPopups, 2}}, 2},
        {"StatusOfBoard2", [](CMarkerDlg& d) { d.OnRightClickBubble(2, 0); }, {{kPopups, 0}}, 2},
        {"StatusOfBoard0", [](CMarkerDlg& d) { d.OnRightClickBubble(0, 2); }, {{kPopups, 0}, {kCurrent, -1}},
         kServiceCurrentBoard},
        {"PenTray", [](CMarkerDlg& d) { d.OnUpdateFulcraStatus(2, 1); }, {{kPopups, 2}}, 2},
        {"Battery", [](CMarkerDlg& d) { d.OnUpdateBatteryStatus(2, 1); }, {{kPopups, 2}}, 2},
        // The board of pointer 0x201 becomes the dialog's current board.
        {"StatusAfterBringUp",
         [](CMarkerDlg& d) {
             d.OnBringUpAcetateOnBoardOrTile(false, 0x201, 0);
             d.OnRightClickBubble(2, 0);
         },
         {{kPopups, 1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send(*m_dialog);
        EXPECT_EQ(c.asked, Questions());
        CCalloutBubble* bubble = Shown();
        ASSERT_NE(nullptr, bubble);
        EXPECT_EQ(CornerOn(c.placedOn), CornerOf(*bubble));
        bubble->hide();
    }
}

// The restore callout is a window over the widget it is given (the retired layer's screen); the
// other kinds have no parent.
TEST_F(BubbleRequestsTest, TheCalloutHasTheGivenParentTheOthersNone)
{
    QWidget screen;
    m_dialog->OnShowCallout(1, nullptr, &screen);
    QPointer<CCalloutBubble> callout = Shown();
    ASSERT_FALSE(callout.isNull());
    EXPECT_EQ(&screen, callout->parentWidget());
    callout->hide();
    m_dialog->OnRightClickBubble(1, 0);
    m_dialog->OnUpdateFulcraStatus(1, 2);
    m_dialog->OnUpdateBatteryStatus(1, 1);
    ASSERT_EQ(4u, Bubbles().size());
    for (CCalloutBubble* bubble : Bubbles())
        if (bubble != callout)
            EXPECT_EQ(nullptr, bubble->parentWidget()) << bubble->GetInfo()->m_text.toStdString();
    // The dialog lets its bubbles go before their parent does.
    m_dialog.reset();
    EXPECT_TRUE(callout.isNull());
}

// Marks every text of the marker dialog's translation context.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("CMarkerDlg"))
            return QString();
        return QStringLiteral("<") + QString::fromUtf8(source) + QStringLiteral(">");
    }
    bool isEmpty() const override { return false; }
};

// The callout's and the click announcements' texts are translated in the dialog's context; the
// pen tray's one space and the battery's "   Skyquill" are not.
TEST_F(BubbleRequestsTest, TheTextsAreTranslatedInTheDialogsContext)
{
    MarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    struct Case {
        void (*send)(CMarkerDlg&);
        const char* text;
    };
    const Case cases[] = {
        {[](CMarkerDlg& d) { d.OnShowCallout(1, nullptr, nullptr); }, "<Click here to restore writing>"},
        {[](CMarkerDlg& d) { d.OnRightClickBubble(1, 0); }, "<Your next screen press will be a right click.>"},
        {[](CMarkerDlg& d) { d.OnRightClickBubble(1, 2); }, "<Your next screen press will be a middle click.>"},
        {[](CMarkerDlg& d) { d.OnUpdateFulcraStatus(1, 1); }, " "},
        {[](CMarkerDlg& d) { d.OnUpdateBatteryStatus(1, 1); }, "   Skyquill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.send(*m_dialog);
        CCalloutBubble* bubble = Shown();
        ASSERT_NE(nullptr, bubble);
        EXPECT_EQ(QString::fromUtf8(c.text), bubble->GetInfo()->m_text);
        bubble->hide();
    }
    QCoreApplication::removeTranslator(&translator);
}

// Every bring-up request hides the restore callout and stops its timer; the bubble stays for the
// next callout, and the other kinds are left as they are.
TEST_F(BubbleRequestsTest, ABringUpRequestHidesTheCallout)
{
    m_dialog->OnUpdateBatteryStatus(1, 1);
    m_dialog->OnShowCallout(1, nullptr, nullptr);
    ASSERT_EQ(2u, VisibleBubbles().size());
    QPointer<CCalloutBubble> callout;
    for (CCalloutBubble* bubble : Bubbles())
        if (bubble->GetInfo()->m_text == QLatin1String("Click here to restore writing"))
            callout = bubble;
    ASSERT_FALSE(callout.isNull());
    m_dialog->OnBringUpAcetateOnBoardOrTile(false, 1, 0);
    ASSERT_FALSE(callout.isNull());
    EXPECT_FALSE(callout->isVisible());
    for (QTimer* timer : m_dialog->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(timer->isActive() && timer->interval() == 4000);
    const std::vector<CCalloutBubble*> left = VisibleBubbles();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(QString("   Skyquill"), left[0]->GetInfo()->m_text);
}

// When the service no longer answers the pop-ups question, nothing is shown and the bubbles on
// view are neither taken back nor replaced.
TEST_F(BubbleRequestsTest, WithoutAnAnswerTheBubblesOnViewStay)
{
    m_dialog->OnShowCallout(1, nullptr, nullptr);
    m_dialog->OnRightClickBubble(1, 0);
    m_dialog->OnUpdateFulcraStatus(1, 1);
    m_dialog->OnUpdateBatteryStatus(1, 1);
    std::vector<QPointer<CCalloutBubble>> shown;
    for (CCalloutBubble* bubble : VisibleBubbles())
        shown.emplace_back(bubble);
    ASSERT_EQ(4u, shown.size());

    m_server->Stop();
    CZBSDK2 core(false);
    CZBSDK2Advanced advanced(&core);
    ASSERT_TRUE(zbtest::Eventually([&] { return !advanced.ZBSDKIsConnected(); }, kWaitMs));
    m_dialog->OnShowCallout(1, nullptr, nullptr);
    m_dialog->OnRightClickBubble(1, 1);
    m_dialog->OnUpdateFulcraStatus(1, 0);
    m_dialog->OnUpdateBatteryStatus(1, 0);
    m_dialog->OnUpdateBatteryStatus(1, 1);
    EXPECT_EQ(4u, Bubbles().size());
    for (const QPointer<CCalloutBubble>& bubble : shown) {
        ASSERT_FALSE(bubble.isNull());
        EXPECT_TRUE(bubble->isVisible()) << bubble->GetInfo()->m_text.toStdString();
    }
}

}  // namespace marker_bubbles_requests_tests
