// The corner-touch orientation against the real service with a bezel-touch board on the
// controller simulator: steady touches held for a hundred samples beep and are taken, shorter or
// wandering ones are refused, boards without the dual-touch capability refuse every corner, four
// corners go to the controller in one packet and Escape sends none. Bells are counted on the X
// server.

#include <gtest/gtest.h>

#include <QRegion>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "AskedPictureChecks.h"
#include "ControllerSimulator.h"
#include "BezelPodiumAnswers.h"
#include "NetNamespace.h"
#include "OrientDelay.h"
#include "OrientServiceFixture.h"
#include "TestOutput.h"
#include "VelkaOrient.h"
#include "VelkaOrientDlg.h"
#include "friendly.h"
// Last: it brings X11's macros.
#include "XBellCounter.h"

namespace {

using orienttest::Within;

constexpr int kNamespaceMs = 110000;
constexpr int kServiceWaitMs = 30000;

const char kHoldSteady[] = "Please hold the contact steady for several seconds.";
const char kNotSupported[] = "The ZENTA Board does not support this type of calibration.";

// The corners in entry order (top left, bottom left, top right, bottom right), in device units.
const QPoint kCorners[] = {{600, 600}, {600, 3400}, {3400, 600}, {3400, 3400}};

class OpenVelka : public CVelkaOrient {
public:
    using CVelkaOrient::CVelkaOrient;
    CVelkaOrientDlg* Dialog() const { return qobject_cast<CVelkaOrientDlg*>(m_dialogs.value(0, nullptr)); }
};

class OpenVelkaDlg : public CVelkaOrientDlg {
public:
    static OpenVelkaDlg* Of(CVelkaOrientDlg* d) { return static_cast<OpenVelkaDlg*>(d); }
    int Current() const { return m_nCurrentPoint; }
    bool DualTouch() const { return m_bDualTouch; }
    QString Line(int part) const { return m_messageParts[part]; }
    QString BackHint() const { return m_backHint; }
    void SetArrowKeyBack(bool on) { m_bArrowKeyBack = on; }
    QSize PictureSize(int corner) const { return m_cornerPictures[corner].size() / m_cornerPictures[corner].devicePixelRatio(); }
};

// Where the picture of that corner stands on a dialog of that size: a sixth of the width in from
// the left or right edge, 5 pixels from the top or bottom edge.
QRect PictureArea(int corner, QSize dialog, QSize picture)
{
    const bool left = corner == 0 || corner == 1;
    const bool top = corner == 0 || corner == 2;
    const int x = left ? dialog.width() / 6 : dialog.width() - picture.width() - dialog.width() / 6;
    const int y = top ? 5 : dialog.height() - picture.height() - 5;
    return QRect(QPoint(x, y), picture);
}

// The pixels in which the two images differ outside `allowed`, and the smallest rectangle holding
// every pixel in which they differ.
struct Difference {
    Difference(const QImage& a, const QImage& b, const QRegion& allowed)
    {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    box |= QRect(x, y, 1, 1);
                    outside += allowed.contains(QPoint(x, y)) ? 0 : 1;
                }
    }
    QRect box;
    int outside = 0;
};

FriendlyError* OpenError(QWidget* dialog)
{
    FriendlyError* error = dialog->findChild<FriendlyError*>();
    return error && error->isVisible() ? error : nullptr;
}

class VelkaOrientWithService : public orienttest::OrientClientTest {
protected:
    // Board 1 on that controller, the mode shown and, for a dual-touch board of model 154, its raw
    // reporting turned on.
    void StartAndShow(const zbtest::Protocol2Profile& profile, int model)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(std::nullopt));
        EnterBoard(Simulator(profile));
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        OpenClient();
        ASSERT_NO_FATAL_FAILURE(WaitForModel(model));
        m_bells = std::make_unique<orienttest::XBellCounter>();
        ASSERT_TRUE(m_bells->Ready());
        m_mode = std::make_unique<OpenVelka>(1, model);
        m_mode->show();
        m_dialog = m_mode->Dialog();
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }

    void StartDualTouch()
    {
        ASSERT_NO_FATAL_FAILURE(StartAndShow(zbtest::QuickBezelTouchProfile(true), 154));
        ASSERT_TRUE(Within([&] { return Open()->DualTouch() && ReportingCommands(0x08) == 1; })) << Log();
    }

    OpenVelkaDlg* Open() const { return OpenVelkaDlg::Of(m_dialog); }

    // Device-control commands 02 [08, value] heard by the controller.
    size_t ReportingCommands(uint8_t value)
    {
        const std::vector<uint8_t> payload = {0x08, value};
        return Board().Log().Count([&](const zbtest::LoggedFrame& f) { return f.IsFrom(0x02) && f.payload == payload; });
    }

    std::vector<zbtest::LoggedFrame> CornerPackets()
    {
        std::vector<zbtest::LoggedFrame> packets;
        for (const zbtest::LoggedFrame& f : Board().Log().Entries())
            if (f.IsFrom(0xA3))
                packets.push_back(f);
        return packets;
    }

    // A touch down at `at` and `moves` samples beside it (x one unit off every other sample).
    void HoldAt(QPoint at, int moves)
    {
        Board().Down(0, at.x(), at.y());
        for (int i = 0; i < moves; ++i)
            Board().Move(0, at.x() + (i % 2), at.y());
    }

    // Down and `moves` samples, the bells waited for, then the release.
    void Corner(QPoint at, int moves, int bellsBeforeRelease)
    {
        HoldAt(at, moves);
        ASSERT_TRUE(Within([&] { return m_bells->Count() >= bellsBeforeRelease; })) << Log();
        Board().Up(0);
    }

    // A steady corner taken: the hundredth sample's bell, the acceptance's bell, the next corner.
    void EnterCorner(int index)
    {
        const int bells = m_bells->Count();
        ASSERT_NO_FATAL_FAILURE(Corner(kCorners[index], 99, bells + 1));
        if (index < 3)
            ASSERT_TRUE(Within([&] { return Open()->Current() == index + 1; })) << index << "\n" << Log();
        else
            ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Log();
        EXPECT_EQ(m_bells->Count(), bells + (index < 3 ? 2 : 1)) << index;
    }

    void TearDown() override
    {
        m_mode.reset();
        m_bells.reset();
        OrientClientTest::TearDown();
    }

    std::unique_ptr<orienttest::XBellCounter> m_bells;
    std::unique_ptr<OpenVelka> m_mode;
    CVelkaOrientDlg* m_dialog = nullptr;
};

TEST_F(VelkaOrientWithService, FourSteadyCornersGoToTheControllerInOnePacket)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartDualTouch());
    EXPECT_EQ(Open()->Line(2),
              "Press in the location shown by the picture.  Your finger should be touching the bezel.");
    std::vector<QImage> shots;
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        QCoreApplication::processEvents();
        shots.push_back(m_dialog->grab().toImage());
        ASSERT_TRUE(shots.back().save(
            QString::fromStdString(zbtest::TestOutputFolder() + "/velka-corner" + std::to_string(corner) + ".png")));
        ASSERT_NO_FATAL_FAILURE(EnterCorner(corner));
    }
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible() && ReportingCommands(0x00) == 1; })) << Log();
    const std::vector<zbtest::LoggedFrame> packets = CornerPackets();
    ASSERT_EQ(packets.size(), 1u) << Log();
    EXPECT_EQ(packets[0].payload, (std::vector<uint8_t>{0x61, 0x00, 0x02, 0x58, 0x0D, 0x48, 0x02, 0x58, 0x0D, 0x48}));
    // Reporting goes off after the packet.
    const std::vector<zbtest::LoggedFrame> entries = Board().Log().Entries();
    size_t packetAt = 0, offAt = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].IsFrom(0xA3))
            packetAt = i;
        if (entries[i].IsFrom(0x02) && entries[i].payload == std::vector<uint8_t>{0x08, 0x00})
            offAt = i;
    }
    EXPECT_LT(packetAt, offAt);
    // Each corner has a picture of its own, in its own place, and nothing else changes but the
    // first corner's prompt (between the top and bottom pictures) giving way to the go-back line.
    for (int corner = 1; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        const QRect before = PictureArea(corner - 1, m_dialog->size(), Open()->PictureSize(corner - 1));
        const QRect now = PictureArea(corner, m_dialog->size(), Open()->PictureSize(corner));
        QRegion allowed = QRegion(before) + QRegion(now);
        if (corner == 1)
            allowed += QRect(0, before.bottom() + 1, m_dialog->width(), now.top() - before.bottom() - 1);
        const Difference changed(shots[corner - 1], shots[corner], allowed);
        EXPECT_EQ(changed.outside, 0);
        EXPECT_TRUE(changed.box.intersects(before) && changed.box.intersects(now));
    }
    EXPECT_EQ(zbtest::UndrawnAskedPictures(), QStringList());
}

// Releases after fewer than a hundred steady samples, counting from where a wander restarted
// them, are refused with one bell; the corner stays current.
TEST_F(VelkaOrientWithService, OnlyAHundredSteadySamplesMakeACorner)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartDualTouch());
    const struct {
        const char* name;
        int before;     // steady samples after the down
        QPoint wander;  // the offset of the sample after them
        int after;      // samples at the wandered place, the wander itself included
        bool taken;
    } cases[] = {
        {"99 samples with the release", 98, {0, 0}, 0, false},
        {"a wander of 25 in y restarts", 60, {0, 25}, 99, false},
        {"a wander of -25 in x restarts", 60, {-25, 0}, 100, true},
        {"24 in both stays steady", 60, {24, 24}, 39, true},
    };
    int current = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int bells = m_bells->Count();
        const QPoint at = kCorners[current];
        HoldAt(at, c.before);
        const QPoint wandered = at + c.wander;
        for (int i = 0; i < c.after; ++i)
            Board().Move(0, wandered.x(), wandered.y());
        if (c.taken)
            ASSERT_TRUE(Within([&] { return m_bells->Count() == bells + 1; })) << "the hundredth sample";
        Board().Up(0);
        if (c.taken) {
            ++current;
            ASSERT_TRUE(Within([&] { return Open()->Current() == current; })) << Log();
            EXPECT_EQ(m_bells->Count(), bells + 2);
            EXPECT_EQ(Open()->Line(1), "");
        } else {
            ASSERT_TRUE(Within([&] { return Open()->Line(1) == kHoldSteady; })) << Log();
            EXPECT_EQ(Open()->BackHint(), kHoldSteady);
            EXPECT_EQ(m_bells->Count(), bells + 1);
            EXPECT_EQ(Open()->Current(), current);
            // The next case starts from the prompt again.
            m_dialog->loadMessages();
        }
    }
}

// A board of model 154 that reports the capability as 0 refuses every corner with two bells half
// a second apart; its reporting is never turned on.
TEST_F(VelkaOrientWithService, WithoutTheDualTouchCapabilityEveryCornerIsRefused)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartAndShow(zbtest::QuickBezelTouchProfile(false), 154));
    // Nor does the capability of another board or another capability turn it on.
    m_dialog->OnBoardCapabilities(2, ZBSDK_BC_DUAL_TOUCH, 1);
    m_dialog->OnBoardCapabilities(1, ZBSDK_BC_25_POINT_CALIBRATION, 1);
    OrientDelay::RecordedWaits waits;
    for (int corner = 0; corner < 2; ++corner) {
        const int bells = m_bells->Count();
        HoldAt(kCorners[0], 30);
        Board().Up(0);
        ASSERT_TRUE(Within([&] { return Open()->Line(1) == kNotSupported; })) << Log();
        EXPECT_EQ(m_bells->Count(), bells + 2);
        EXPECT_EQ(Open()->Current(), 0);
        m_dialog->loadMessages();
    }
    EXPECT_EQ(waits.Waits(), (std::vector<unsigned long>{500, 500}));
    EXPECT_FALSE(Open()->DualTouch());
    EXPECT_EQ(ReportingCommands(0x08), 0u);
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(ReportingCommands(0x00), 0u) << "reporting was never on";
}

// So does a board of another model, which is never asked for the capability; a steady touch
// still beeps at its hundredth sample.
TEST_F(VelkaOrientWithService, ABoardOfAnotherModelRefusesEveryCorner)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartAndShow(zbtest::QuickStandardProtocol2Profile(0x01), 143));
    OrientDelay::RecordedWaits waits;
    const int bells = m_bells->Count();
    HoldAt(kCorners[0], 120);
    Board().Up(0);
    ASSERT_TRUE(Within([&] { return Open()->Line(1) == kNotSupported; })) << Log();
    EXPECT_EQ(m_bells->Count(), bells + 3) << "the hundredth sample, then the refusal's two";
    EXPECT_EQ(waits.Waits(), std::vector<unsigned long>{500});
    EXPECT_EQ(ReportingCommands(0x08), 0u);
}

TEST_F(VelkaOrientWithService, EscapeClosesWithoutThePacket)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartDualTouch());
    ASSERT_NO_FATAL_FAILURE(EnterCorner(0));
    ASSERT_NO_FATAL_FAILURE(EnterCorner(1));
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    ASSERT_TRUE(Within([&] { return ReportingCommands(0x00) == 1; })) << Log();
    EXPECT_TRUE(CornerPackets().empty());
}

// The tray's buttons of the board go back one corner after the first and close at the first,
// without the packet.
TEST_F(VelkaOrientWithService, TrayButtonsGoBackAndCloseAtTheFirstCorner)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartDualTouch());
    ASSERT_NO_FATAL_FAILURE(EnterCorner(0));
    ASSERT_NO_FATAL_FAILURE(EnterCorner(1));
    const struct {
        int action;
        int pointer;
        int current;  // afterwards
    } cases[] = {{19, 1, 1}, {1, 2, 1}, {20, 1, 1}, {5, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        m_dialog->OnPenTrayButton(ZBSDK_BUTTON_ACTION(c.action), c.pointer);
        EXPECT_EQ(Open()->Current(), c.current);
        EXPECT_TRUE(m_dialog->isVisible());
    }
    m_dialog->OnPenTrayButton(ZBSDK_BUTTON_ACTION(1), 1);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_TRUE(CornerPackets().empty());
}

// A corner out of line with the one before opens the error dialog; the next release answers it
// and the orientation goes back one corner.
TEST_F(VelkaOrientWithService, ACornerOutOfLineOpensTheErrorAndTheNextReleaseStepsBack)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartDualTouch());
    ASSERT_NO_FATAL_FAILURE(EnterCorner(0));
    // Above the first corner in the same column.
    ASSERT_NO_FATAL_FAILURE(Corner(QPoint(600, 300), 99, m_bells->Count() + 1));
    ASSERT_TRUE(Within([&] { return OpenError(m_dialog) != nullptr; })) << Log();
    FriendlyError* error = OpenError(m_dialog);
    EXPECT_EQ(error->windowTitle(), "Bad Orientation Point");
    EXPECT_EQ(error->size(), QSize(490, 420));
    EXPECT_EQ(error->geometry().center(), m_dialog->geometry().center());
    EXPECT_EQ(m_dialog->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Open()->Current(), 1);
    Board().Touch(0, 2000, 2000);
    ASSERT_TRUE(Within([&] { return !OpenError(m_dialog) && Open()->Current() == 0; })) << Log();
    EXPECT_EQ(m_dialog->cursor().shape(), Qt::BlankCursor);
    EXPECT_TRUE(CornerPackets().empty());

    // Closed without OK: the corner stays, the arrow too, and the next release only forgets the box.
    ASSERT_NO_FATAL_FAILURE(EnterCorner(0));
    ASSERT_NO_FATAL_FAILURE(Corner(QPoint(600, 300), 99, m_bells->Count() + 1));
    ASSERT_TRUE(Within([&] { return OpenError(m_dialog) != nullptr; })) << Log();
    OpenError(m_dialog)->reject();
    EXPECT_EQ(Open()->Current(), 1);
    EXPECT_EQ(m_dialog->cursor().shape(), Qt::ArrowCursor);
    const int bells = m_bells->Count();
    ASSERT_NO_FATAL_FAILURE(Corner(kCorners[1], 99, bells + 1));
    ASSERT_TRUE(Within([&] { return m_dialog->findChild<FriendlyError*>() == nullptr; })) << Log();
    EXPECT_EQ(Open()->Current(), 1) << "the release was not taken as the corner";
    EXPECT_EQ(m_bells->Count(), bells + 1);
    ASSERT_NO_FATAL_FAILURE(EnterCorner(1));
}

// A first corner from another board beeps twice and names it; a later corner from another board
// than the first corner's gives the same text without the bells. The corner stays current.
TEST_F(VelkaOrientWithService, ACornerFromAnotherBoardIsRefused)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartDualTouch());
    const char otherBoard[] = "You have entered a point from another ZENTA Board.";
    // A steady touch of board 2 (its number in the pointer id): the hundredth sample's bell, then
    // the release's answer.
    const auto steadyOfBoard2 = [&](QPoint at) {
        m_dialog->OnContactDown(at.x(), at.y(), 2);
        for (int i = 0; i < 99; ++i)
            m_dialog->OnContactMove(at.x(), at.y(), 2);
        return m_dialog->OnContactUp(at.x(), at.y(), 2);
    };
    OrientDelay::RecordedWaits waits;
    int bells = m_bells->Count();
    EXPECT_EQ(steadyOfBoard2(kCorners[0]), 0);
    ASSERT_TRUE(Within([&] { return m_bells->Count() >= bells + 3; }));
    EXPECT_EQ(m_bells->Count(), bells + 3) << "the hundredth sample, then two";
    EXPECT_EQ(waits.Waits(), std::vector<unsigned long>{500});
    EXPECT_EQ(Open()->Line(1), otherBoard);
    EXPECT_EQ(Open()->BackHint(), otherBoard);
    EXPECT_EQ(Open()->Current(), 0);

    ASSERT_NO_FATAL_FAILURE(EnterCorner(0));
    bells = m_bells->Count();
    EXPECT_EQ(steadyOfBoard2(kCorners[1]), 0);
    ASSERT_TRUE(Within([&] { return m_bells->Count() >= bells + 1; }));
    EXPECT_EQ(m_bells->Count(), bells + 1) << "only the hundredth sample's";
    EXPECT_EQ(waits.Waits(), std::vector<unsigned long>{500});
    EXPECT_EQ(Open()->Line(1), otherBoard);
    EXPECT_EQ(Open()->Current(), 1);
    ASSERT_NO_FATAL_FAILURE(EnterCorner(1));
    EXPECT_EQ(Open()->Line(1), "");
}

// The keys that go back step back one corner; other keys leave the corner. The go-back line names
// the arrow key where the flag says so.
TEST_F(VelkaOrientWithService, KeysGoBackOneCornerAndTheGoBackLineFollowsTheFlag)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartDualTouch());
    const struct {
        Qt::Key key;
        int current;  // after the key at the second corner
    } keys[] = {{Qt::Key_Backspace, 0}, {Qt::Key_Left, 0}, {Qt::Key_Home, 0}, {Qt::Key_Delete, 0},
                {Qt::Key_PageUp, 0},    {Qt::Key_Up, 0},   {Qt::Key_Space, 1}, {Qt::Key_A, 1}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        if (Open()->Current() == 0)
            ASSERT_NO_FATAL_FAILURE(EnterCorner(0));
        QTest::keyClick(m_dialog, k.key);
        EXPECT_EQ(Open()->Current(), k.current);
        EXPECT_TRUE(m_dialog->isVisible());
    }
    const struct {
        bool arrow;
        const char* line;
    } hints[] = {{true, "To go back, press the left arrow key."},
                 {false, "To go back, press the Veraze or Right-Click button."}};
    for (const auto& h : hints) {
        Open()->SetArrowKeyBack(h.arrow);
        m_dialog->showErrorMessage(QStringLiteral("gone"));
        m_dialog->loadMessages();
        EXPECT_EQ(Open()->BackHint(), h.line);
        EXPECT_EQ(Open()->Line(1), "");
        EXPECT_EQ(Open()->Line(2),
                  "Press in the location shown by the picture.  Your finger should be touching the bezel.");
    }
}

}  // namespace
