// The standard orientation against the real service with a board on the controller simulator
// playing the user: touches enter the grid in order, a finished orientation is stored as the
// board's points, display rectangle and name (read back through a fresh client and the store),
// wrong touches are refused as the user is told, and closing early stores nothing. A tiled board
// on three outputs is oriented output by output with one skipped.

#include <gtest/gtest.h>

#include <QDesktopWidget>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Artwork.h"
#include "ControllerSimulator.h"
#include "NetNamespace.h"
#include "OrientServiceFixture.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TargetDialogTestSupport.h"
#include "TestOutput.h"
#include "OrientDelay.h"
#include "friendly.h"
#include "orient.h"
#include "orientdlg.h"

namespace {

using orienttest::Within;

constexpr int kNamespaceMs = 110000;
constexpr int kServiceWaitMs = 30000;

// The mode opened up: its pending and finished dialogs.
class OpenOrient : public COrient {
public:
    using COrient::COrient;
    COrientDlg* Pending(int index) const { return qobject_cast<COrientDlg*>(m_dialogs.value(index, nullptr)); }
    COrientDlg* Finished(int index) const
    {
        return qobject_cast<COrientDlg*>(m_finishedDialogs.value(index, nullptr));
    }
    // Moves a pending dialog, shown as it is, to the finished ones.
    void Finish(int index) { m_finishedDialogs.insert(index, m_dialogs.take(index)); }
    int PendingCount() const { return m_dialogs.size(); }
    int FinishedCount() const { return m_finishedDialogs.size(); }
    int CurrentScreen() const { return m_nCurrentScreen; }
};

// The dialog opened up: its place in the grid and its message lines.
class OpenDialog : public COrientDlg {
public:
    static int Current(COrientDlg* dialog) { return static_cast<OpenDialog*>(dialog)->m_nCurrentPoint; }
    static QString Error(COrientDlg* dialog) { return static_cast<OpenDialog*>(dialog)->m_errorLine; }
    static QString BackHint(COrientDlg* dialog) { return static_cast<OpenDialog*>(dialog)->m_backHint; }
    static QString FirstPart(COrientDlg* dialog) { return static_cast<OpenDialog*>(dialog)->m_messageParts[0]; }
    static QStringList TiledLines(COrientDlg* dialog)
    {
        auto* open = static_cast<OpenDialog*>(dialog);
        return {open->m_tiledModeMessage, open->m_tiledModeOutputMessage};
    }
    static QPoint Cross(COrientDlg* dialog) { return static_cast<OpenDialog*>(dialog)->m_targetPosition; }
    static QPoint Target(COrientDlg* dialog, int index)
    {
        int x = -1;
        int y = -1;
        static_cast<OpenDialog*>(dialog)->m_points.GetPointToDraw(index, x, y);
        return QPoint(x, y);
    }
};

class StandardOrientWithService : public orienttest::OrientClientTest {
protected:
    // Board 1 on a protocol-2 controller of model 143.
    void StartService(const std::optional<zbtest::XvfbScreens>& screens)
    {
        StartService(screens, true, 143, [] { return Simulator(zbtest::QuickStandardProtocol2Profile(0x01)); });
    }

    // Board 1 on a legacy controller that names itself as `model`.
    void StartLegacyService(int model)
    {
        zbtest::LegacyProfile profile;
        profile.baud = 0;
        profile.statusIntervalMs = 50;
        profile.diagnostics[0x02] = static_cast<uint16_t>(model << 8 | 0x05);
        StartService(std::nullopt, false, model, [&] { return Simulator(profile); });
    }

    void StartService(const std::optional<zbtest::XvfbScreens>& screens, bool protocol2, int model,
                      const std::function<std::unique_ptr<zbtest::CControllerSimulator>()>& simulator)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(screens));
        EnterBoard(simulator(), protocol2);
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        OpenClient();
        ASSERT_NO_FATAL_FAILURE(WaitForModel(model));
    }

    // A touch of the simulated board, waited for until the dialog has taken it.
    void TouchAndWait(COrientDlg* dialog, int x, int y, const std::function<bool()>& taken)
    {
        Board().Touch(0, x, y);
        ASSERT_TRUE(Within(taken)) << "touch at " << x << "," << y << "\n" << Log();
    }

    void ExpectAContactCloses(int model);

    // A touch on the target of that index, waited for until the dialog is at the next one.
    void EnterTarget(COrientDlg* dialog, int index);

    void Screenshot(QWidget* widget, const std::string& name)
    {
        QCoreApplication::processEvents();
        ASSERT_TRUE(widget->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name)));
    }
};

// The 2 x 2 grid's targets in entry order (down the left column, then the right), in board units.
const QPoint kGrid4[] = {{600, 600}, {600, 3400}, {3400, 600}, {3400, 3400}};

FriendlyError* OpenError(COrientDlg* dialog)
{
    FriendlyError* error = dialog->findChild<FriendlyError*>();
    return error && error->isVisible() ? error : nullptr;
}

// A standard mode on the board, shown, its one dialog exposed.
struct ShownMode {
    explicit ShownMode(int board = 1, int model = 143, CO_PRECISION precision = CO_PRECISION_4_POINTS)
        : mode(board, model, ORIENT_TYPE_STANDARD, precision)
    {
        mode.show();
        dialog = mode.Pending(0);
    }
    OpenOrient mode;
    COrientDlg* dialog = nullptr;
};

// Pure blue pixels of the picture from row `fromY` down.
int BluePixels(const QImage& image, int fromY)
{
    int count = 0;
    for (int y = fromY; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
    return count;
}

void StandardOrientWithService::EnterTarget(COrientDlg* dialog, int index)
{
    const QPoint p = kGrid4[index];
    TouchAndWait(dialog, p.x(), p.y(), [&] { return OpenDialog::Current(dialog) == index + 1; });
}

bool StoredPoints()
{
    return shelltest::ReadServiceValue("Board1", "OrientPointsWidth");
}

// A value of board 1's stored settings; empty when there is none.
std::string Stored(const std::string& key)
{
    std::string value;
    shelltest::ReadServiceValue("Board1", key, &value);
    return value;
}

TEST_F(StandardOrientWithService, FourTouchesStoreTheGridWithItsDisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt));
    {
        // A name from before, which the orientation replaces.
        CZBSDK2BoardSettings settings(m_core.get());
        settings.ZBSDKSetBoardDisplayNameW(1, L"elsewhere");
        ASSERT_TRUE(Within([&] {
            CZBSDKStringT<wchar_t> name;
            settings.ZBSDKGetBoardDisplayNameW(1, name);
            return QString::fromWCharArray(static_cast<const wchar_t*>(name)) == "elsewhere";
        })) << Log();
    }
    ShownMode shown;
    COrientDlg* dialog = shown.dialog;
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_NO_FATAL_FAILURE(Screenshot(dialog, "standard.png"));
    EXPECT_EQ(OpenDialog::FirstPart(dialog), "Press center of target and release.");
    EXPECT_EQ(OpenDialog::TiledLines(dialog), QStringList({"", ""}));
    EXPECT_EQ(BluePixels(dialog->grab().toImage(), 0), 0);
    ASSERT_NO_FATAL_FAILURE(EnterTarget(dialog, 0));
    // The cross moves on to the next target; a pen put down meanwhile finds it there at once.
    QTimer* animation = dialog->findChild<QTimer*>(QStringLiteral("animationTimer"));
    ASSERT_TRUE(animation->isActive());
    EXPECT_NE(OpenDialog::Cross(dialog), OpenDialog::Target(dialog, 1));
    dialog->OnContactDown(kGrid4[0].x(), kGrid4[0].y(), 1);
    EXPECT_FALSE(animation->isActive());
    EXPECT_EQ(OpenDialog::Cross(dialog), OpenDialog::Target(dialog, 1));
    // The same place again is taken for a second press of the first target and ignored: were it
    // entered, the next touch would stand out of order.
    Board().Touch(0, kGrid4[0].x(), kGrid4[0].y());
    for (int i = 1; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(EnterTarget(dialog, i));
    EXPECT_FALSE(OpenError(dialog));
    ASSERT_NO_FATAL_FAILURE(
        TouchAndWait(dialog, kGrid4[3].x(), kGrid4[3].y(), [&] { return !dialog->isVisible(); }));
    ASSERT_TRUE(Within([] { return StoredPoints(); })) << Log();

    EXPECT_EQ(Stored("OrientPointsWidth"), "2");
    EXPECT_EQ(Stored("OrientPointsHeight"), "2");
    std::string value;
    for (int k = 0; k < 4; ++k)
        for (const char* field : {"X", "Y"}) {
            SCOPED_TRACE(std::to_string(k) + field);
            ASSERT_TRUE(shelltest::ReadServiceValue("Board1", "Point" + std::to_string(k) + field, &value));
            EXPECT_GE(std::stoi(value), 0);
            EXPECT_LT(std::stoi(value), 4096);
        }
    // Targets in order: the left column above the right, each from top to bottom.
    auto target = [&](int k, const char* field) {
        shelltest::ReadServiceValue("Board1", "Point" + std::to_string(k) + field, &value);
        return std::stoi(value);
    };
    EXPECT_LT(target(0, "Y"), target(1, "Y"));
    EXPECT_LT(target(0, "X"), target(2, "X"));

    CZBSDK2 fresh(false);
    CZBSDK2BoardSettings settings(&fresh);
    int top = -1, left = -1, bottom = -1, right = -1;
    CZBSDKStringT<wchar_t> name;
    const auto shownName = [&] { return QString::fromWCharArray(static_cast<const wchar_t*>(name)); };
    // The rectangle and the name are two requests: the rectangle stored does not mean the name is.
    Within([&] {
        settings.ZBSDKGetBoardDisplayRectangle(1, &top, &left, &bottom, &right);
        settings.ZBSDKGetBoardDisplayNameW(1, name);
        return right == 1280 && shownName() == "0";
    });
    EXPECT_EQ(QRect(left, top, right - left, bottom - top), QRect(0, 0, 1280, 1024)) << Log();
    EXPECT_EQ(shownName(), "0") << Log();
}

// The mode was started for another board than the one whose pen enters the first target: the
// orientation goes to the pen's board. One column of two rows is stored as such.
TEST_F(StandardOrientWithService, TheFirstTouchChoosesTheBoardAndOneColumnIsStoredAsOne)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt));
    ShownMode shown(2, 143, CO_PRECISION_2_POINTS);
    COrientDlg* dialog = shown.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // A single column's first touch lies between the board's left and right parts.
    ASSERT_NO_FATAL_FAILURE(TouchAndWait(dialog, 2000, 600, [&] { return OpenDialog::Current(dialog) == 1; }));
    ASSERT_NO_FATAL_FAILURE(TouchAndWait(dialog, 2000, 3400, [&] { return !dialog->isVisible(); }));
    ASSERT_TRUE(Within([] { return StoredPoints(); })) << Log();
    EXPECT_EQ(Stored("OrientPointsWidth"), "1");
    EXPECT_EQ(Stored("OrientPointsHeight"), "2");
}

TEST_F(StandardOrientWithService, WrongTouchesAreRefusedAsTheUserIsTold)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt));
    ShownMode shown;
    COrientDlg* dialog = shown.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_NO_FATAL_FAILURE(EnterTarget(dialog, 0));
    ASSERT_NO_FATAL_FAILURE(EnterTarget(dialog, 1));
    // Back up the left column instead of on to the right one.
    ASSERT_NO_FATAL_FAILURE(TouchAndWait(dialog, kGrid4[0].x(), kGrid4[0].y() + 1200,
                                         [&] { return OpenError(dialog) != nullptr; }));
    FriendlyError* error = OpenError(dialog);
    EXPECT_EQ(error->windowTitle(), "Bad Orientation Point");
    const struct {
        const char* label;
        const char* text;
    } texts[] = {
        {"m_qlProblemTextLabel", "The ZENTA Board has detected an inaccurate position."},
        {"m_qlCauseTextLabel", "You may have accidentally brushed the Board or pressed on one point twice."},
        {"m_qlSolutionTextLabel",
         "You must re-enter one or more orientation points to ensure all orientation data is accurate."},
        {"m_qlOptionsTextLabel", "To re-enter the required orientation points, press OK.  To cancel this "
                                 "orientation procedure, press OK and then press the ESC key."},
    };
    for (const auto& t : texts) {
        const QLabel* label = error->findChild<QLabel*>(t.label);
        ASSERT_TRUE(label) << t.label;
        EXPECT_EQ(label->text(), t.text);
    }
    EXPECT_EQ(error->windowModality(), Qt::WindowModal);
    EXPECT_LE((error->frameGeometry().center() - QRect(0, 0, 1280, 1024).center()).manhattanLength(), 2);
    EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(OpenDialog::Current(dialog), 2);
    ASSERT_NO_FATAL_FAILURE(Screenshot(error, "bad-point.png"));
    // A release answers the error dialog; the previous target is entered again too.
    ASSERT_NO_FATAL_FAILURE(TouchAndWait(dialog, 2000, 2000, [&] { return OpenError(dialog) == nullptr; }));
    EXPECT_EQ(OpenDialog::Current(dialog), 1);
    EXPECT_EQ(dialog->cursor().shape(), Qt::BlankCursor);
    ASSERT_NO_FATAL_FAILURE(EnterTarget(dialog, 1));

    // A contact of another board (board 2 in the pointer id) after the first target.
    dialog->OnContactDown(kGrid4[2].x(), kGrid4[2].y(), 2);
    EXPECT_EQ(dialog->OnContactUp(kGrid4[2].x(), kGrid4[2].y(), 2), 0);
    EXPECT_EQ(OpenDialog::Error(dialog), "You have entered a point from another ZENTA Board.");
    EXPECT_EQ(OpenDialog::Current(dialog), 2);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_NO_FATAL_FAILURE(Screenshot(dialog, "other-board.png"));
    // The next accepted touch clears the error; the way back is still shown.
    const QString back = "To go back, press the Veraze or Right-Click button.";
    EXPECT_EQ(OpenDialog::BackHint(dialog), back);
    ASSERT_NO_FATAL_FAILURE(EnterTarget(dialog, 2));
    EXPECT_EQ(OpenDialog::Error(dialog), "");
    EXPECT_EQ(OpenDialog::BackHint(dialog), back);
    EXPECT_FALSE(StoredPoints());
}

TEST_F(StandardOrientWithService, ClosingAtTheFirstTargetStoresNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt));
    const struct {
        const char* name;
        std::function<void(COrientDlg*)> close;
        std::vector<unsigned long> waits;
    } cases[] = {
        {"Escape", [](COrientDlg* d) { QTest::keyClick(d, Qt::Key_Escape); }, {}},
        {"tray button", [](COrientDlg* d) { d->OnPenTrayButton(ZBSDK_BA_PRINT, 1); }, {}},
        {"display button, one display", [](COrientDlg* d) { d->OnPenTrayButton(ZBSDK_BUTTON_ACTION(19), 1); },
         {500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrientDelay::RecordedWaits waits;
        ShownMode shown;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.dialog));
        // Another board's button counts for nothing.
        shown.dialog->OnPenTrayButton(ZBSDK_BA_PRINT, 2);
        EXPECT_TRUE(shown.dialog->isVisible());
        c.close(shown.dialog);
        EXPECT_FALSE(shown.dialog->isVisible());
        EXPECT_EQ(waits.Waits(), c.waits);
    }
    // The pen after the dialogs closed reaches no orientation.
    Board().Touch(0, 600, 600);
    QTest::qWait(200);
    EXPECT_FALSE(StoredPoints());
}

TEST_F(StandardOrientWithService, ATiledBoardIsOrientedOutputByOutput)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    // Three outputs on one desktop; this server joins them at the origin, so that only the union
    // of all three is 1280 x 1024.
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::XvfbScreens{{"1280x768", "1024x768", "800x1024"}, true}));
    {
        CZBSDK2BoardSettings settings(m_core.get());
        settings.ZBSDKSetBoardIsTiledModeOn(1, true);
        ASSERT_TRUE(Within([&] { return settings.ZBSDKGetBoardIsTiledModeOn(1); })) << Log();
    }
    OpenOrient mode(1, 143, ORIENT_TYPE_STANDARD, CO_PRECISION_4_POINTS);
    mode.setSpecifiedScreen(QRect(0, 0, 1280, 768));
    mode.show();
    ASSERT_EQ(mode.PendingCount(), 3);
    EXPECT_EQ(mode.CurrentScreen(), 0);
    auto enterGrid = [&](COrientDlg* dialog) {
        for (int i = 0; i < 4; ++i) {
            const QPoint p = kGrid4[i];
            ASSERT_NO_FATAL_FAILURE(TouchAndWait(dialog, p.x(), p.y(), [&] {
                return i == 3 ? !dialog->isVisible() : OpenDialog::Current(dialog) == i + 1;
            }));
        }
    };
    COrientDlg* first = mode.Pending(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    ASSERT_NO_FATAL_FAILURE(Screenshot(first, "tiled.png"));
    EXPECT_EQ(OpenDialog::TiledLines(first), QStringList({"Tiled mode", "Video output 0"}));
    // Only the tiled-mode lines are blue: they stand below the instructions.
    const QImage shot = first->grab().toImage();
    EXPECT_GT(BluePixels(shot, first->height() / 2), 20);
    {
        // The pair is centred between the display hint's line and the bottom row of targets
        // (y 692 on this 768 pixels high output).
        QFont base;
        base.setStyleHint(QFont::SansSerif);
        base.setPixelSize(20);
        const int hintY = (76 + 692) / 2 + QFontMetrics(base).height();
        int top = shot.height();
        int bottom = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == qRgb(0, 0, 255)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_LE(std::abs((top + bottom) / 2 - (hintY + 692) / 2), 3) << top << " to " << bottom;
    }
    ASSERT_NO_FATAL_FAILURE(enterGrid(first));
    EXPECT_EQ(mode.FinishedCount(), 1);
    ASSERT_EQ(mode.CurrentScreen(), 1);
    COrientDlg* second = mode.Pending(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    EXPECT_EQ(OpenDialog::TiledLines(second), QStringList({"Tiled mode", "Video output 1"}));
    QTest::keyClick(second, Qt::Key_Space);
    ASSERT_EQ(mode.CurrentScreen(), 2);
    COrientDlg* third = mode.Pending(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(third));
    ASSERT_NO_FATAL_FAILURE(EnterTarget(third, 0));
    // Past the first target Space skips nothing.
    QTest::keyClick(third, Qt::Key_Space);
    EXPECT_EQ(mode.CurrentScreen(), 2);
    EXPECT_EQ(OpenDialog::Current(third), 1);
    EXPECT_TRUE(third->isVisible());
    // Pressed again after a step back, the first target starts the output over.
    QTest::keyClick(third, Qt::Key_Left);
    ASSERT_EQ(OpenDialog::Current(third), 0);
    ASSERT_NO_FATAL_FAILURE(enterGrid(third));
    EXPECT_EQ(mode.PendingCount(), 0);
    EXPECT_EQ(mode.FinishedCount(), 3);

    // The records as the dialogs kept them: the skipped output's is empty.
    EXPECT_EQ(mode.Finished(0)->getDisplayInfo().m_horizontalCount, 2);
    EXPECT_EQ(mode.Finished(1)->getDisplayInfo().m_boardNumber, 0);
    EXPECT_EQ(mode.Finished(1)->getDisplayInfo().m_horizontalCount, 0);
    EXPECT_EQ(mode.Finished(2)->getDisplayInfo().m_displayNumber, 2);

    CZBSDK2 fresh(false);
    CZBSDK2BoardSettings settings(&fresh);
    int count = 0;
    ASSERT_TRUE(Within([&] {
        settings.ZBSDKGetBoardTiledModeTileCount(1, count);
        return count == 3;
    })) << Log();
    const QRect tiles[] = {{0, 0, 1280, 768}, {}, {0, 0, 800, 1024}};
    for (int tile : {0, 1, 2}) {
        SCOPED_TRACE(tile);
        int top = -1, left = -1, bottom = -1, right = -1;
        ASSERT_TRUE(Within([&] {
            settings.ZBSDKGetBoardTiledModeTileRect(1, tile, top, left, bottom, right);
            return QRect(left, top, right - left, bottom - top) == tiles[tile];
        })) << Log();
    }
    int top = -1, left = -1, bottom = -1, right = -1;
    settings.ZBSDKGetBoardDisplayRectangle(1, &top, &left, &bottom, &right);
    EXPECT_EQ(QRect(left, top, right - left, bottom - top), QRect(0, 0, 1280, 1024));
}

TEST_F(StandardOrientWithService, AResizableBoardsDialogIsInsetAndRestartsWhenResized)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt));
    CZBSDK2BoardSettings settings(m_core.get());
    settings.ZBSDKSetBoardIntSetting(ZBSDK_BIS_RESIZABLE_ORIENT, 1, 1);
    ASSERT_TRUE(Within([&] { return settings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_RESIZABLE_ORIENT, 1) == 1; }))
        << Log();
    ShownMode shown;
    COrientDlg* dialog = shown.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_TRUE(dialog->IsResizable());
    EXPECT_EQ(dialog->geometry(), QRect(3, 3, 1274, 1018));
    // A frame of its own without title-bar buttons, above the other windows.
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(flags & button);
    }
    ASSERT_NO_FATAL_FAILURE(Screenshot(dialog, "resizable.png"));
    // The arrows along the edges stand there only while the first target is awaited.
    const QRect upArrow(dialog->width() / 4 - 10, 0, 20, 24);
    const QImage withArrow = dialog->grab(upArrow).toImage();
    ASSERT_NO_FATAL_FAILURE(EnterTarget(dialog, 0));
    EXPECT_NE(dialog->grab(upArrow).toImage(), withArrow);
    dialog->resize(800, 600);
    ASSERT_TRUE(Within([&] { return dialog->getScreenGeometry().size() == QSize(800, 600); }));
    EXPECT_EQ(OpenDialog::Current(dialog), 0);
    // The grid starts again: the first target is entered anew.
    ASSERT_NO_FATAL_FAILURE(EnterTarget(dialog, 0));
}

TEST_F(StandardOrientWithService, AHeldPenOfABoardWithoutCamerasEntersItsPointWhateverItsMoves)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt));
    ShownMode shown;
    COrientDlg* dialog = shown.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Moves of 100 units up to the release: only a camera board's moves judge the stroke.
    Board().Stroke(0, {{600, 600}, {700, 700}, {600, 600}, {700, 700}});
    ASSERT_TRUE(Within([&] { return OpenDialog::Current(dialog) == 1; })) << Log();
}

// The screen the board was last oriented on, for separate screens side by side in the sum of their
// widths: 0 to 1280, 1280 to 2304, 2304 to 3328.
TEST_F(StandardOrientWithService, TheLastOrientedScreenIsFoundByItsLeftEdge)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::XvfbScreens{{"1280x1024", "1024x768", "800x600"}, false}));
    const struct {
        int left;
        int index;
        QRect screen;
    } cases[] = {
        {0, 0, {0, 0, 1280, 1024}},
        {1280, 1, {0, 0, 1024, 768}},
        {2304, 2, {0, 0, 800, 600}},
        // Inside a screen is no match in a layout of separate screens: screen 0.
        {1500, 0, {0, 0, 1280, 1024}},
    };
    CZBSDK2BoardSettings settings(m_core.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        settings.ZBSDKSetBoardDisplayRectangle(1, 0, c.left, 600, c.left + 800);
        OpenOrient mode(1, 143, ORIENT_TYPE_STANDARD, CO_PRECISION_4_POINTS);
        ASSERT_TRUE(Within([&] { return mode.getLastOrientedScreen().left() == c.left; })) << Log();
        int index = -1;
        EXPECT_EQ(mode.verifyLastOrientedScreen(index), c.screen);
        EXPECT_EQ(index, c.index);
    }
}

TEST_F(StandardOrientWithService, TrayButtonsPastTheFirstTargetStepBack)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt));
    ShownMode shown;
    COrientDlg* dialog = shown.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const struct {
        int action;
        int board;
        bool back;
    } cases[] = {{1, 1, true}, {18, 1, true}, {19, 1, true}, {0, 1, false}, {20, 1, false}, {1, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " of board " + std::to_string(c.board));
        if (OpenDialog::Current(dialog) == 0)
            ASSERT_NO_FATAL_FAILURE(EnterTarget(dialog, 0));
        dialog->OnPenTrayButton(ZBSDK_BUTTON_ACTION(c.action), c.board);
        EXPECT_EQ(OpenDialog::Current(dialog), c.back ? 0 : 1);
        EXPECT_TRUE(dialog->isVisible());
    }
}

// A board of the models that end an orientation: its first contact closes the dialog.
void StandardOrientWithService::ExpectAContactCloses(int model)
{
    ASSERT_NO_FATAL_FAILURE(StartLegacyService(model));
    ShownMode shown(1, model);
    COrientDlg* dialog = shown.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    Board().Touch(0, kGrid4[0].x(), kGrid4[0].y());
    ASSERT_TRUE(Within([&] { return !dialog->isVisible(); })) << Log();
    EXPECT_EQ(OpenDialog::Current(dialog), 0);
    EXPECT_FALSE(StoredPoints());
}

TEST_F(StandardOrientWithService, AContactOfModel64ClosesTheDialog)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ExpectAContactCloses(64);
}

TEST_F(StandardOrientWithService, AContactOfModel70ClosesTheDialog)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ExpectAContactCloses(70);
}

// A camera board's pen counts only once it has settled: a stroke held still is entered, one that
// jumps 25 units or more just before lifting enters nothing.
TEST_F(StandardOrientWithService, ACameraBoardsPenMustSettleBeforeItLifts)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartLegacyService(139));
    ASSERT_TRUE(CZBSDK2Advanced(m_core.get()).ZBSDKIsBoardKavio(1));
    ShownMode shown(1, 139);
    COrientDlg* dialog = shown.dialog;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    Board().Stroke(0, {{600, 600}, {605, 605}, {600, 605}, {605, 600}, {600, 600}});
    ASSERT_TRUE(Within([&] { return OpenDialog::Current(dialog) == 1; })) << Log();
    // Down the column to the second target, wobbling away at the end.
    Board().Stroke(0, {{600, 3400}, {605, 3405}, {600, 3400}, {605, 3405}, {640, 3440}});
    // Then the top of the right column: out of order while the second target is still awaited
    // (the error dialog), in order had the wobbling stroke been entered.
    Board().Stroke(0, {{3400, 600}, {3405, 605}, {3400, 600}, {3405, 605}, {3400, 600}});
    ASSERT_TRUE(Within([&] { return OpenError(dialog) || OpenDialog::Current(dialog) > 2; }))
        << "at target " << OpenDialog::Current(dialog) << "\n" << Log();
    EXPECT_TRUE(OpenError(dialog));
    EXPECT_EQ(OpenDialog::Current(dialog), 1);
}

// Polls for the message box of a nested loop and hands it to `answer`.
void AnswerMessageBox(const std::function<void(QMessageBox*)>& answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            poll->stop();
            poll->deleteLater();
            answer(box);
            return;
        }
    });
    poll->start(20);
}

TEST_F(StandardOrientWithService, TheTiledModeNoticeIsABoxWhoseCancelClosesTheFinishedOutputs)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt));
    const struct {
        const char* name;
        Qt::Key key;
        bool ok;
    } cases[] = {{"Enter", Qt::Key_Return, true}, {"Escape", Qt::Key_Escape, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownMode shown;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.dialog));
        shown.mode.Finish(0);
        bool answered = false;
        AnswerMessageBox([&](QMessageBox* box) {
            answered = true;
            EXPECT_EQ(box->windowTitle(), "Veraze");
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box->text(), COrient::tiledModeStartNotice());
            ASSERT_EQ(box->buttons().size(), 2);
            EXPECT_EQ(box->defaultButton()->text(), "OK");
            EXPECT_EQ(box->escapeButton()->text(), "Cancel");
            EXPECT_EQ(box->windowModality(), Qt::WindowModal);
            EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_TRUE(box->windowFlags() & Qt::X11BypassWindowManagerHint);
            if (!QTest::qWaitForWindowExposed(box))
                ADD_FAILURE() << "the notice was not shown";
            ASSERT_NO_FATAL_FAILURE(Screenshot(box, std::string("tiled-notice-") + c.name + ".png"));
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(shown.mode.showTiledModeStartMessageBox(), c.ok);
        EXPECT_TRUE(answered);
        EXPECT_EQ(shown.dialog->isVisible(), c.ok);
    }
}

TEST(TiledModeNotice, ParagraphsAndTheApostrophe)
{
    const QStringList paragraphs = COrient::tiledModeStartNotice().split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 4);
    EXPECT_EQ(paragraphs[0], "This ZENTA product is in Tiled Video Output Mode. ");
    EXPECT_EQ(paragraphs[1], "The orientation process enumerates all video outputs detected on your system.");
    EXPECT_EQ(paragraphs[2], QString::fromUtf8("TIP: Press SPACEBAR if you don\u2019t see the Veraze window or if you want "
                                               "to move it to the next video output."));
    EXPECT_EQ(paragraphs[3], "Press OK to start the orientation.");
}

}  // namespace
