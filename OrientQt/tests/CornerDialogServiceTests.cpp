// The corner dialogs as a user meets them, against the real service with a board on the controller
// simulator: the non-projected corners stored as full-scale data, the corner ranges and their
// errors, the font that shrinks on a narrow screen; the strips along the left, right and bottom
// edge stored with their fifth dimension kept, the rectangles that are no strip refused, the
// first corner choosing the edge shown next. Results are read back with a client of their own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Artwork.h"
#include "ControllerSimulator.h"
#include "CornerTestSupport.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TargetDialogTestSupport.h"
#include "TestOutput.h"
#include "friendly.h"
#include "nonprojectedorientdlg.h"
#include "striporient.h"
#include "striporientdlg.h"

namespace corner_dialog_test {

using cornertest::StoredFullScale;
using cornertest::StoredStrip;
using orienttest::Within;

constexpr int kNamespaceMs = 150000;
constexpr int kWaitMs = 30000;
const QRect kScreen(0, 0, 1280, 1024);

class NonProjectedPeer : public CNonProjectedOrientDlg {
public:
    using CNonProjectedOrientDlg::CNonProjectedOrientDlg;
    int Step() const { return m_nCurrentPoint; }
    int FontSize() const { return m_nFontSize; }
    QPoint PicturePos(bool topLeft) const { return topLeft ? m_topLeftPicturePos : m_bottomRightPicturePos; }
    QPoint MessagePos(int line) const { return m_messagePos[line]; }
    QString Message(int line) const { return m_messages[line]; }
    const QPixmap& Picture(bool topLeft) const { return topLeft ? m_topLeftPicture : m_bottomRightPicture; }
    int Width(int line) const { return getMessageWidth(m_messages[line]); }
    int Height(int line) const { return getMessageHeight(m_messages[line]); }
    // Whether the first line fits beside its picture at that font size.
    bool FitsAt(int points) const
    {
        QFont font;
        font.setBold(true);
        font.setPointSize(points);
        const int need = 120 + m_topLeftPicture.width() / m_topLeftPicture.devicePixelRatio() +
                         QFontMetrics(font).boundingRect(m_messages[kTopLeftFirst]).width();
        return need <= m_screenRect.width();
    }
};

class StripPeer : public CStripOrientDlg {
public:
    using CStripOrientDlg::CStripOrientDlg;
    int Step() const { return m_nCurrentPoint; }
    int Edge() const { return m_nNextStrip; }
    int Board() const { return m_nBoardNumber; }
    QString Name() const { return m_stripName; }
    void SetCorners(QPoint first, QPoint other)
    {
        m_firstCorner = first;
        m_otherCorner = other;
    }
    QRect Rectangle() const { return QRect(m_stripTopLeft, m_stripBottomRight); }
    int MainFontSize() const { return m_nMainFontSize; }
    QRect PictureRect(int picture, QPoint at) const { return QRect(at, pictureSize(picture)); }
    QRect Left() const { return PictureRect(kPressALeft, m_leftPicturePos); }
    QRect Right() const { return PictureRect(kPressARight, m_rightPicturePos); }
    QRect Bottom() const { return PictureRect(kPressABottom, m_bottomPicturePos); }
    QPoint MessagePos(int message) const { return m_messagePos[message]; }
    const QPixmap& Picture(int picture) const { return m_pictures[picture]; }
    int MessageWidth(int message) const { return getMessageWidth(message); }
    int MessageHeight(int message) const { return getMessageHeight(message); }
    QRect MessageRect(int message) const { return messageRect(message); }
    bool Calculate() { return calculateStripRectangle(); }
    void Layout()
    {
        getTopPositionsX();
        getBottomPositionsX();
        getPositionsY();
    }
};

// While it lives, every error box that opens over `dialog` is noted by its title and closed as
// its OK button closes it.
class ErrorCloser {
public:
    explicit ErrorCloser(QWidget* dialog)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, dialog] {
            // Once it is on view, as a user could close it.
            for (FriendlyError* box : dialog->findChildren<FriendlyError*>())
                if (box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed()) {
                    m_titles.push_back(box->windowTitle().toStdString());
                    std::vector<std::string> lines{box->windowTitle().toStdString()};
                    for (const char* label : {"m_qlProblemTextLabel", "m_qlCauseTextLabel", "m_qlSolutionTextLabel",
                                              "m_qlOptionsTextLabel"})
                        if (QLabel* text = box->findChild<QLabel*>(QString::fromLatin1(label)))
                            lines.push_back(text->text().toStdString());
                    m_boxes.push_back(lines);
                    box->accept();
                }
        });
        m_timer.start(5);
    }
    std::vector<std::string> m_titles;
    // Each box's title and its four lines.
    std::vector<std::vector<std::string>> m_boxes;

private:
    QTimer m_timer;
};

class CornerDialogTest : public cornertest::CornerClientTest {
protected:
    // The service with Board1 on the simulator, not projected and open, and a widget application
    // on the same X server.
    void StartService(const std::optional<zbtest::XvfbScreens>& screens = std::nullopt)
    {
        ASSERT_NO_FATAL_FAILURE(StartServiceWithABoard(screens));
        OpenClient();
        ASSERT_TRUE(Within([&] { return m_core->ZBSDKGetBoardCount() >= 1; })) << Log();
    }

    template <class Dialog>
    void ShowAndWait(Dialog& dialog)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The capture has reached the service once a touch goes to the dialog, not to the pointer.
        QCoreApplication::processEvents();
    }

    // A touch on the simulated board; whether `done` held within the wait.
    template <class Dialog>
    bool TouchAndWait(Dialog&, int x, int y, const std::function<bool()>& done)
    {
        Board().Touch(0, x, y);
        return Within(done, kWaitMs);
    }

    // The dialog as painted, into the case's output folder; it shows more than one colour.
    static void SaveShot(QWidget& dialog, const char* name)
    {
        const QImage shot = dialog.grab().toImage();
        EXPECT_FALSE(zbtest::OneColour(shot)) << name;
        EXPECT_TRUE(shot.save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"))) << name;
    }

    void StoreStrip(const wchar_t* name, const std::vector<int>& values)
    {
        ASSERT_TRUE(cornertest::StoreStrip(name, values)) << Log();
    }
};

// The board's pointer id of a contact (its low byte is the board).
constexpr int kBoard1 = 0x101;
constexpr int kBoard2 = 0x102;

}  // namespace corner_dialog_test

using namespace corner_dialog_test;

TEST_F(CornerDialogTest, TwoCornersTouchedOnTheBoardAreStoredAsFullScaleDataAfterAWrongOneIsRefused)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const std::vector<int> before = StoredFullScale();
    NonProjectedPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0);
    ASSERT_NO_FATAL_FAILURE(ShowAndWait(dialog));
    ASSERT_NO_FATAL_FAILURE(SaveShot(dialog, "non-projected-top-left"));
    {
        ErrorCloser closer(&dialog);
        // The middle of the board is no top-left corner.
        ASSERT_TRUE(TouchAndWait(dialog, 2048, 0, [&] { return !closer.m_titles.empty(); })) << Log();
        EXPECT_EQ(closer.m_titles, (std::vector<std::string>{"Incorrect Calibration Point"}));
        EXPECT_EQ(dialog.Step(), 0);
    }
    ASSERT_TRUE(TouchAndWait(dialog, 10, 20, [&] { return dialog.Step() == 1; })) << Log();
    ASSERT_NO_FATAL_FAILURE(SaveShot(dialog, "non-projected-bottom-right"));
    ASSERT_TRUE(TouchAndWait(dialog, 4000, 3900, [&] { return !dialog.isVisible(); })) << Log();
    EXPECT_TRUE(Within([&] { return StoredFullScale() != before; }, kWaitMs)) << Log();
    EXPECT_EQ(StoredFullScale(), (std::vector<int>{20, 10, 3880, 3990}));
}

TEST_F(CornerDialogTest, EachCornerTakesItsRangeOnBothAxesAndAnotherBoardIsRefused)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const struct {
        QPoint first;
        QPoint second;  // given when the first is taken
        int pointer;
        const char* error;  // of the first touch, or of the second when the first is taken
    } cases[] = {
        {{2047, -2047}, {2049, 6143}, kBoard1, nullptr},
        {{-2047, 2047}, {6143, 2049}, kBoard1, nullptr},
        {{2048, 0}, {}, kBoard1, "Incorrect Calibration Point"},
        {{0, -2048}, {}, kBoard1, "Incorrect Calibration Point"},
        {{0, 0}, {2048, 4000}, kBoard1, "Incorrect Calibration Point"},
        {{0, 0}, {4000, 6144}, kBoard1, "Incorrect Calibration Point"},
        {{0, 0}, {}, kBoard2, "Incorrect ZENTA Board"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.x() << "," << c.first.y() << " then " << c.second.x() << ","
                                        << c.second.y());
        NonProjectedPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0);
        dialog.show();
        ErrorCloser closer(&dialog);
        dialog.OnXYNonProjectedUp(c.first.x(), c.first.y(), 0, c.pointer);
        const bool firstTaken = dialog.Step() == 1;
        if (firstTaken)
            dialog.OnXYNonProjectedUp(c.second.x(), c.second.y(), 0, c.pointer);
        if (c.error) {
            EXPECT_EQ(closer.m_titles, (std::vector<std::string>{c.error}));
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.Step(), firstTaken ? 1 : 0) << "the step stays";
        } else {
            EXPECT_TRUE(closer.m_titles.empty());
            EXPECT_FALSE(dialog.isVisible()) << "both corners taken";
        }
    }
    // The last full-scale data sent are those of the second accepted pair.
    EXPECT_TRUE(Within([&] { return StoredFullScale() == std::vector<int>{2047, -2047, 2049 - 2047, 6143 + 2047}; },
                       kWaitMs))
        << Log();
}

TEST_F(CornerDialogTest, BackKeysReturnToTheFirstCornerAndEscapeClosesWithoutSending)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const std::vector<int> before = StoredFullScale();
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_Delete, Qt::Key_PageUp}) {
        SCOPED_TRACE(key);
        NonProjectedPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0);
        dialog.show();
        QTest::keyClick(&dialog, key);
        EXPECT_EQ(dialog.Step(), 0) << "nothing before the first corner";
        dialog.OnXYNonProjectedUp(10, 20, 0, kBoard1);
        ASSERT_EQ(dialog.Step(), 1);
        QTest::keyClick(&dialog, key);
        EXPECT_EQ(dialog.Step(), 0);
        EXPECT_TRUE(dialog.isVisible());
    }
    NonProjectedPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0);
    dialog.show();
    dialog.OnXYNonProjectedUp(10, 20, 0, kBoard1);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(StoredFullScale(), before);
}

TEST_F(CornerDialogTest, ANarrowScreenShrinksTheFontTwoPointsATryAndNoFurtherThanSixTries)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    for (int width : {1280, 900, 700, 600, 200}) {
        SCOPED_TRACE(width);
        NonProjectedPeer dialog(1, 0, CO_PRECISION_4_POINTS, QRect(0, 0, width, 1024), nullptr, 0);
        dialog.getPositionsX();
        const int size = dialog.FontSize();
        EXPECT_EQ((20 - size) % 2, 0);
        EXPECT_GE(size, 8);
        if (size > 8)
            EXPECT_TRUE(dialog.FitsAt(size));
        if (size < 20)
            EXPECT_FALSE(dialog.FitsAt(size + 2)) << "a larger font would have fitted";
        dialog.getPositionsX();
        EXPECT_EQ(dialog.FontSize(), size) << "the size is kept and not lowered again";
    }
    NonProjectedPeer tiny(1, 0, CO_PRECISION_4_POINTS, QRect(0, 0, 200, 1024), nullptr, 0);
    tiny.getPositionsX();
    EXPECT_EQ(tiny.FontSize(), 8);
    // The places on a wide screen: pictures 5 margins in and 4 margins from the top and bottom.
    NonProjectedPeer wide(1, 0, CO_PRECISION_4_POINTS, QRect(0, 0, 1280, 1024), nullptr, 0);
    wide.getPositionsX();
    wide.getPositionsY();
    EXPECT_EQ(wide.FontSize(), 20);
    EXPECT_EQ(wide.PicturePos(true), QPoint(100, 80));
    EXPECT_EQ(wide.PicturePos(false), QPoint(1280 - 100 - 200, 1024 - 80 - 150));
    EXPECT_EQ(wide.MessagePos(0), QPoint(100 + 200 + 20, 110));
    EXPECT_EQ(wide.MessagePos(2).y(), 1024 - 80 - 150 + 30);
    EXPECT_EQ(wide.MessagePos(1), QPoint(320, 110 + wide.Height(0))) << "one text height lower";
    // The bottom-right lines end a margin left of their picture.
    EXPECT_EQ(wide.MessagePos(2).x(), 1280 - 100 - 200 - 20 - wide.Width(2));
    EXPECT_EQ(wide.MessagePos(3), QPoint(wide.MessagePos(2).x(), wide.MessagePos(2).y() + wide.Height(2)));
}

TEST_F(CornerDialogTest, StripsAlongTheLeftRightAndBottomEdgeAreStoredWithTheirFifthValue)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const struct {
        int type;
        const wchar_t* name;
        QPoint first;
        QPoint other;
        int edge;
        std::vector<int> stored;  // top, left, bottom, right, fifth
    } cases[] = {
        {0, L"PenTrayStrip", {300, 500}, {330, 2600}, StripPeer::kLeft, {500, 0, 2600, 330, 7}},
        {1, L"DisplayStrip", {3900, 500}, {3950, 2600}, StripPeer::kRight, {500, 3900, 2600, 4096, 5}},
        {2, L"CustomStrip", {1000, 3950}, {3000, 3980}, StripPeer::kBottom, {3950, 1000, 4096, 3000, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NO_FATAL_FAILURE(StoreStrip(c.name, {1, 2, 3, 4, c.stored[4]}));
        StripPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0, CStripOrient::stripName(c.type));
        EXPECT_EQ(dialog.Name(), QString::fromWCharArray(c.name));
        ASSERT_NO_FATAL_FAILURE(ShowAndWait(dialog));
        if (c.type == 0)
            ASSERT_NO_FATAL_FAILURE(SaveShot(dialog, "strip-first-corner"));
        ASSERT_TRUE(TouchAndWait(dialog, c.first.x(), c.first.y(), [&] { return dialog.Step() == 1; })) << Log();
        EXPECT_EQ(dialog.Edge(), c.edge);
        if (c.type == 0)
            ASSERT_NO_FATAL_FAILURE(SaveShot(dialog, "strip-other-corner"));
        ASSERT_TRUE(TouchAndWait(dialog, c.other.x(), c.other.y(), [&] { return !dialog.isVisible(); })) << Log();
        EXPECT_TRUE(Within([&] { return StoredStrip(c.name) == c.stored; }, kWaitMs)) << Log();
        EXPECT_EQ(StoredStrip(c.name), c.stored);
    }
}

TEST_F(CornerDialogTest, RectanglesThatAreNoStripAlongAnEdgeAreRefusedAndLeaveTheStripAsItWas)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const std::vector<int> kept{1, 2, 3, 4, 6};
    ASSERT_NO_FATAL_FAILURE(StoreStrip(L"PenTrayStrip", kept));
    const struct {
        const char* what;
        QPoint first;
        QPoint other;
    } cases[] = {
        {"199 long", {300, 500}, {330, 699}},
        {"201 wide", {300, 500}, {501, 2600}},
        {"edge at 2048", {2048, 500}, {2078, 2600}},
        {"drawn upwards", {300, 2600}, {330, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StripPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0, L"PenTrayStrip");
        ASSERT_NO_FATAL_FAILURE(ShowAndWait(dialog));
        ASSERT_TRUE(TouchAndWait(dialog, c.first.x(), c.first.y(), [&] { return dialog.Step() == 1; })) << Log();
        // The error box that opens runs its own loop; it is closed by the next release on the
        // board, as a user can close it.
        std::vector<std::string> titles;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (FriendlyError* box : dialog.findChildren<FriendlyError*>())
                if (box->isVisible() && titles.empty()) {
                    titles.push_back(box->windowTitle().toStdString());
                    Board().Touch(0, 100, 100);
                }
        });
        watcher.start(5);
        Board().Touch(0, c.other.x(), c.other.y());
        ASSERT_TRUE(Within([&] { return !dialog.isVisible(); }, kWaitMs)) << "the dialog closes after the error";
        EXPECT_EQ(titles, (std::vector<std::string>{"Bad Icon Strip Calibration"}));
    }
    EXPECT_EQ(StoredStrip(L"PenTrayStrip"), kept);
}

TEST_F(CornerDialogTest, AnotherBoardsSecondCornerIsRefusedAndTheFirstCornerChoosesTheEdge)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    {
        StripPeer dialog(5, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0, L"PenTrayStrip");
        dialog.show();
        ErrorCloser closer(&dialog);
        dialog.OnXYNonProjectedUp(300, 500, 0, kBoard1);
        EXPECT_EQ(dialog.Board(), 1) << "the first corner's board becomes the dialog's";
        dialog.OnXYNonProjectedUp(330, 2600, 0, kBoard2);
        EXPECT_EQ(closer.m_titles, (std::vector<std::string>{"Bad Orientation Point"}));
        EXPECT_EQ(dialog.Step(), 1);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Backspace);
        EXPECT_EQ(dialog.Step(), 0);
    }
    const struct {
        QPoint first;
        int edge;
    } cases[] = {
        {{300, 500}, StripPeer::kLeft},    {{0, 0}, StripPeer::kLeft},      {{1024, 3072}, StripPeer::kLeft},
        {{1025, 3071}, StripPeer::kBottom}, {{3072, 3072}, StripPeer::kBottom}, {{500, 4096}, StripPeer::kBottom},
        {{3072, 3071}, StripPeer::kRight}, {{4096, 0}, StripPeer::kRight},  {{2000, 2000}, StripPeer::kBottom},
        {{4097, 100}, StripPeer::kBottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.x() << "," << c.first.y());
        StripPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0, L"PenTrayStrip");
        dialog.OnXYNonProjectedUp(c.first.x(), c.first.y(), 0, kBoard1);
        EXPECT_EQ(dialog.Edge(), c.edge);
    }
    EXPECT_EQ(CStripOrient::stripName(3), CAtlString());
    EXPECT_EQ(CStripOrient::stripName(-1), CAtlString());
}

TEST_F(CornerDialogTest, AStripModeOfTypeThreeShowsItsDialogAndStoresNoStrip)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const wchar_t* const names[] = {L"PenTrayStrip", L"DisplayStrip", L"CustomStrip"};
    for (const wchar_t* name : names)
        ASSERT_NO_FATAL_FAILURE(StoreStrip(name, {1, 2, 3, 4, 9}));
    for (int type : {3, 0}) {
        SCOPED_TRACE(type);
        CStripOrient mode(1, 0, ORIENT_TYPE_STRIP, type, CO_PRECISION_4_POINTS);
        mode.show();
        QWidget* dialog = QApplication::activeWindow();
        ASSERT_TRUE(Within([&] { return (dialog = QApplication::activeWindow()) != nullptr; })) << "shown";
        EXPECT_EQ(dialog->geometry(), QApplication::desktop()->screenGeometry(0));
        EXPECT_TRUE(mode.proceedWithOrient());
        EXPECT_EQ(dialog->cursor().shape(), Qt::BlankCursor);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        const QImage firstCorner = dialog->grab().toImage();
        Board().Touch(0, 300, 500);
        // The second touch once the first has been taken: only the left edge's picture is left.
        ASSERT_TRUE(Within([&] { return dialog->grab().toImage() != firstCorner; }, kWaitMs)) << Log();
        Board().Touch(0, 330, 2600);
        ASSERT_TRUE(Within([&] { return !dialog->isVisible(); }, kWaitMs)) << Log();
    }
    EXPECT_TRUE(Within([&] { return StoredStrip(L"PenTrayStrip") == std::vector<int>{500, 0, 2600, 330, 9}; }, kWaitMs));
    EXPECT_EQ(StoredStrip(L"DisplayStrip"), (std::vector<int>{1, 2, 3, 4, 9}));
    EXPECT_EQ(StoredStrip(L"CustomStrip"), (std::vector<int>{1, 2, 3, 4, 9}));
}

TEST_F(CornerDialogTest, TheStripPicturesFlankTheirLineAndTheBottomOneStandsCentredUnderItsLine)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    StripPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0, L"PenTrayStrip");
    dialog.Layout();
    EXPECT_EQ(dialog.MainFontSize(), 14) << "the row fits a 1280 pixel screen";
    const QRect left = dialog.Left();
    const QRect right = dialog.Right();
    const QPoint line = dialog.MessagePos(StripPeer::kVerticalEdge);
    EXPECT_EQ(line.x(), left.right() + 1 + 20);
    EXPECT_EQ(right.x(), line.x() + dialog.MessageWidth(StripPeer::kVerticalEdge) + 20);
    EXPECT_LE(std::abs(left.x() - (1280 - right.right() - 1)), 1) << "the row is centred";
    EXPECT_EQ(left.y(), right.y());
    EXPECT_EQ(line.y(), left.y() + 20);
    EXPECT_EQ(dialog.MessagePos(StripPeer::kOtherCorner).y(), line.y());
    EXPECT_EQ(dialog.MessagePos(StripPeer::kEscape).y(),
              line.y() + static_cast<int>((left.height() - 20 - dialog.MessageHeight(StripPeer::kBottomEdge)) / 1.1));
    const int bottomLineY = dialog.MessagePos(StripPeer::kBottomEdge).y();
    EXPECT_EQ(bottomLineY, left.y() + left.height() + 143);
    EXPECT_EQ(dialog.Bottom().y(), bottomLineY + dialog.MessageHeight(StripPeer::kBottomEdge) + 10);
    // Two halvings, each truncated, and the centre of a pixel rectangle.
    EXPECT_LE(std::abs(dialog.Bottom().center().x() - 640), 2);
    EXPECT_LE(std::abs(dialog.MessagePos(StripPeer::kEscape).x() * 2 + dialog.MessageWidth(StripPeer::kEscape) - 1280), 1);
    // The free height is shared 1 to 0.4 above and below.
    const int total = left.height() + 143 + dialog.MessageHeight(StripPeer::kBottomEdge) + 10 + dialog.Bottom().height();
    EXPECT_EQ(left.y(), static_cast<int>((1024 - total) / 1.4));

    for (int width : {1000, 700, 300}) {
        SCOPED_TRACE(width);
        StripPeer narrow(1, 0, CO_PRECISION_4_POINTS, QRect(0, 0, width, 1024), nullptr, 0, L"PenTrayStrip");
        narrow.Layout();
        const int size = narrow.MainFontSize();
        EXPECT_EQ((14 - size) % 2, 0);
        EXPECT_GE(size, 8) << "three tries at the most";
        const bool fits = narrow.Left().width() + narrow.Right().width() +
                              narrow.MessageWidth(StripPeer::kVerticalEdge) + 40 <=
                          width;
        EXPECT_TRUE(fits || size == 8);
        EXPECT_LE(narrow.Right().right(), width - 1) << "the right picture stays on the screen";
        EXPECT_GE(narrow.Left().x(), 0);
        const QRect line = narrow.MessageRect(StripPeer::kVerticalEdge);
        if (!fits && line.left() + 20 < narrow.Right().x()) {
            EXPECT_LT(line.right(), narrow.Right().x()) << "the line wraps before the right picture";
            EXPECT_LT(line.bottom(), narrow.MessagePos(StripPeer::kEscape).y()) << "and stays above the escape line";
        }
        narrow.Layout();
        EXPECT_EQ(narrow.MainFontSize(), size);
    }
}

TEST_F(CornerDialogTest, APenTrayButtonStepsBackFromTheSecondCornerAndClosesAtTheFirst)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const auto button = static_cast<ZBSDK_BUTTON_ACTION>(1);
    NonProjectedPeer corners(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0);
    StripPeer strip(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0, L"PenTrayStrip");
    const struct {
        COrientDlg* dialog;
        std::function<int()> step;
        QPoint first;
    } cases[] = {
        {&corners, [&] { return corners.Step(); }, {10, 20}},
        {&strip, [&] { return strip.Step(); }, {300, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog->metaObject()->className());
        c.dialog->show();
        c.dialog->OnXYNonProjectedUp(c.first.x(), c.first.y(), 0, kBoard1);
        ASSERT_EQ(c.step(), 1);
        c.dialog->OnPenTrayButton(button, kBoard2);
        EXPECT_EQ(c.step(), 1) << "another board's button";
        c.dialog->OnPenTrayButton(button, kBoard1);
        EXPECT_EQ(c.step(), 0);
        EXPECT_TRUE(c.dialog->isVisible());
        c.dialog->OnPenTrayButton(button, kBoard1);
        EXPECT_FALSE(c.dialog->isVisible());
    }
}

// Separate screens: the dialog covers the screen whose place matches the board's last display and
// goes on that screen, numbered by it.
TEST_F(CornerDialogTest, OnSeparateScreensTheModeShowsItsDialogOnTheScreenOfTheLastDisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::XvfbScreens{{"1024x768", "800x600"}, false}));
    ASSERT_FALSE(QApplication::desktop()->isVirtualDesktop());
    CZBSDK2BoardSettings settings(m_core.get());
    // The second screen starts where the first one's width ends.
    settings.ZBSDKSetBoardDisplayRectangle(1, 0, 1024, 600, 1824);
    ASSERT_TRUE(Within([&] {
        int top = 0, left = 0, bottom = 0, right = 0;
        CZBSDK2 fresh(true);
        CZBSDK2BoardSettings read(&fresh);
        Within([&] { return fresh.ZBSDKGetBoardCount() >= 1; });
        read.ZBSDKGetBoardDisplayRectangle(1, &top, &left, &bottom, &right);
        return left == 1024;
    })) << Log();
    CStripOrient mode(1, 0, ORIENT_TYPE_STRIP, 0, CO_PRECISION_4_POINTS);
    mode.show();
    CStripOrientDlg* dialog = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* strip = qobject_cast<CStripOrientDlg*>(window))
            dialog = strip;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getScreenGeometry(), QRect(0, 0, 800, 600));
    ASSERT_TRUE(dialog->windowHandle());
    EXPECT_EQ(dialog->windowHandle()->screen(), QGuiApplication::screens().at(1));
    EXPECT_TRUE(mode.proceedWithOrient()) << "the mode knows its dialog";
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

// At twice the scale every corner picture keeps the size its drawing is made for, in the dialog's
// own units, and is drawn at twice as many pixels.
TEST_F(CornerDialogTest, AtTwiceTheScaleThePicturesKeepTheirDrawnSize)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    setenv("QT_SCALE_FACTOR", "2", 1);
    ASSERT_NO_FATAL_FAILURE(StartService());
    unsetenv("QT_SCALE_FACTOR");
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    const QRect screen(0, 0, 640, 512);
    NonProjectedPeer corners(1, 0, CO_PRECISION_4_POINTS, screen, nullptr, 0);
    StripPeer strip(1, 0, CO_PRECISION_4_POINTS, screen, nullptr, 0, L"PenTrayStrip");
    const struct {
        const char* name;
        const QPixmap& picture;
    } pictures[] = {
        {"Images/topleftcal.bmp", corners.Picture(true)},
        {"Images/bottomrightcal.bmp", corners.Picture(false)},
        {"Images/press_a_l.bmp", strip.Picture(StripPeer::kPressALeft)},
        {"Images/press_b_l.bmp", strip.Picture(StripPeer::kPressBLeft)},
        {"Images/press_a_r.bmp", strip.Picture(StripPeer::kPressARight)},
        {"Images/press_b_r.bmp", strip.Picture(StripPeer::kPressBRight)},
        {"Images/press_a_btm.bmp", strip.Picture(StripPeer::kPressABottom)},
        {"Images/press_b_btm.bmp", strip.Picture(StripPeer::kPressBBottom)},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const QSize drawn = artwork::NaturalSize(QString::fromLatin1(p.name));
        ASSERT_TRUE(drawn.isValid());
        EXPECT_EQ(p.picture.size(), drawn * 2);
        EXPECT_EQ(p.picture.devicePixelRatio(), 2.0);
    }
    // On screen: the middle of the top-left picture is its board's inner face, not the grey around.
    ASSERT_NO_FATAL_FAILURE(ShowAndWait(corners));
    const QImage shot = corners.grab().toImage();
    ASSERT_EQ(shot.size(), screen.size() * 2);
    const QPoint at = corners.PicturePos(true);
    const QSize size = artwork::NaturalSize(QStringLiteral("Images/topleftcal.bmp"));
    EXPECT_EQ(shot.pixelColor(2 * (at.x() + size.width() / 2), 2 * (at.y() + size.height() / 2)), QColor(0xde, 0xdd, 0xda));
}

// The limits themselves are strips: 200 long, 200 wide, an edge at 1024 or at 3072.
TEST_F(CornerDialogTest, AStripAtEachLimitIsTaken)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const struct {
        const char* what;
        QPoint first;
        QPoint other;
        QRect rectangle;  // top-left to bottom-right
    } cases[] = {
        {"200 long", {300, 500}, {330, 700}, QRect(QPoint(0, 500), QPoint(330, 700))},
        {"200 wide", {300, 500}, {500, 2600}, QRect(QPoint(0, 500), QPoint(500, 2600))},
        {"left edge at 1024", {1000, 500}, {1024, 2600}, QRect(QPoint(1000, 500), QPoint(4096, 2600))},
        {"right edge at 3072", {3072, 500}, {3100, 2600}, QRect(QPoint(3072, 500), QPoint(4096, 2600))},
        {"top edge at 1023", {500, 900}, {2600, 1023}, QRect(QPoint(500, 0), QPoint(2600, 1023))},
        {"bottom edge", {500, 3072}, {2600, 3100}, QRect(QPoint(500, 3072), QPoint(2600, 4096))},
        {"top edge", {500, 10}, {2600, 60}, QRect(QPoint(500, 0), QPoint(2600, 60))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StripPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0, L"PenTrayStrip");
        ErrorCloser closer(&dialog);
        dialog.SetCorners(c.first, c.other);
        EXPECT_TRUE(dialog.Calculate());
        EXPECT_TRUE(closer.m_titles.empty());
        EXPECT_EQ(dialog.Rectangle(), c.rectangle);
    }
}

// The strip pictures' light grey is masked out; the drawings themselves are kept.
TEST_F(CornerDialogTest, TheStripPicturesHaveTheirLightGreyMaskedOut)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    StripPeer dialog(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0, L"PenTrayStrip");
    for (int picture = 0; picture < StripPeer::kPictureCount; ++picture) {
        SCOPED_TRACE(picture);
        const QImage image = dialog.Picture(picture).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the grey corner is masked";
        EXPECT_FALSE(zbtest::OneColour(image));
        int shown = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0) {
                    ++shown;
                    EXPECT_NE(image.pixelColor(x, y).rgb(), QColor(Qt::lightGray).rgb());
                }
        EXPECT_GT(shown, image.width() * image.height() / 10) << "the drawing stays";
    }
}

// Each error box says, word for word, what went wrong, why, what to do and what is left.
TEST_F(CornerDialogTest, EachErrorBoxTellsItsFourLines)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    using Lines = std::vector<std::string>;
    NonProjectedPeer corners(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0);
    StripPeer strip(1, 0, CO_PRECISION_4_POINTS, kScreen, nullptr, 0, L"PenTrayStrip");
    const struct {
        QWidget* dialog;
        std::function<void()> show;
        Lines lines;
    } cases[] = {
        {&corners, [&] { corners.showBoardFriendlyError(); },
         {"Incorrect ZENTA Board", "The calibration point you entered does not seem to come from the correct board.",
          "Not applicable", "Please tap on the same ZENTA board as the first calibration point.",
          "To re-enter a valid calibration point, press OK.  To end this calibration session, press OK and then hit "
          "the ESC key."}},
        {&corners, [&] { corners.showPointFriendlyError(); },
         {"Incorrect Calibration Point",
          "The calibration point you entered does not seem to be at the correct location.", "Not applicable",
          "Please tap on the requested location on ZENTA board.",
          "To re-enter the required orientation points, press OK.  To cancel this orientation procedure, press OK "
          "and then press the ESC key."}},
        {&strip, [&] { strip.showBoardFriendlyError(); },
         {"Bad Orientation Point", "You have entered a point from another ZENTA Board.",
          "You may have accidentally brushed the Board or pressed on one point twice.",
          "You must re-enter one or more orientation points to ensure all orientation data is accurate.",
          "To re-enter the required orientation points, press OK.  To cancel this orientation procedure, press OK "
          "and then press the ESC key."}},
        {&strip, [&] { strip.showStripFriendlyError(); },
         {"Bad Icon Strip Calibration", "The calibration points you entered seem incorrect.",
          "The icon Strip must be located vertically on the left side of the overlay.",
          "Relocate the icon Strip on the left side of the overlay and re-try the calibration.",
          "To re-enter the required calibration points, press OK.  To cancel this calibration procedure, press OK "
          "and then press the ESC key."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        c.dialog->show();
        ErrorCloser closer(c.dialog);
        c.show();
        EXPECT_EQ(closer.m_boxes, std::vector<Lines>{c.lines});
        EXPECT_EQ(c.dialog->cursor().shape(), Qt::BlankCursor) << "the blank cursor again after the box";
        EXPECT_TRUE(c.dialog->findChildren<FriendlyError*>().isEmpty()) << "the box is deleted";
    }
}
