// The podium calibration against the real service with a podium on the controller simulator: the
// controller's status turning calibration mode on, strokes drawn and their cells counted, the
// retry query once ten cells were entered twice, a new pass or the end by the controller's
// answer, the keys of the ink, the grid and the help picture, a board outside the family, and the
// engine following a finished calibration with the orientation (Escape: without it).

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AskedPictureChecks.h"
#include "BezelPodiumAnswers.h"
#include "ControllerSimulator.h"
#include "FPPodiumCalibration.h"
#include "FPPodiumCalibrationDlg.h"
#include "NetNamespace.h"
#include "OrientDelay.h"
#include "OrientServiceFixture.h"
#include "TestOutput.h"
#include "coenginemodes.h"
#include "cooldengine.h"
// Last: it brings X11's macros.
#include "XBellCounter.h"

namespace {

using orienttest::Within;
using zbtest::CPodiumAnswers;

constexpr int kNamespaceMs = 110000;
constexpr int kServiceWaitMs = 30000;
const QRgb kInk = qRgb(68, 107, 164);

class OpenPodium : public CFPPodiumCalibration {
public:
    using CFPPodiumCalibration::CFPPodiumCalibration;
    CFPPodiumCalibrationDlg* Dialog() const
    {
        return qobject_cast<CFPPodiumCalibrationDlg*>(m_dialogs.value(0, nullptr));
    }
};

class OpenPodiumDlg : public CFPPodiumCalibrationDlg {
public:
    static OpenPodiumDlg* Of(CFPPodiumCalibrationDlg* d) { return static_cast<OpenPodiumDlg*>(d); }
    int Strokes() const { return m_strokes.size(); }
    std::vector<int> Hits() const { return std::vector<int>(m_cellHits.begin(), m_cellHits.end()); }
    int StrokeWidth() const { return m_nStrokeWidth; }
    bool Grid() const { return m_bGridShown; }
    bool Help() const { return m_bHelpShown && m_pCurrentPicture == &m_helpPicture; }
    bool Proceed() const { return m_bProceedWithOrient; }
    int Board() const { return m_nBoardNumber; }
    bool Down() const { return m_bContactDown; }
    QTimer* HelpTimer() const { return m_helpTimer; }
};

// The centre of a cell of the 4 x 3 grid, in device units.
std::pair<int, int> Cell(int cell)
{
    return {511 + 1023 * (cell % 4), 682 + 1365 * (cell / 4)};
}

std::vector<std::pair<int, int>> Cells(std::initializer_list<int> cells)
{
    std::vector<std::pair<int, int>> points;
    for (int cell : cells)
        points.push_back(Cell(cell));
    return points;
}

std::vector<int> HitsOf(std::initializer_list<std::pair<int, int>> cellsAndHits)
{
    std::vector<int> hits(12, 0);
    for (const auto& c : cellsAndHits)
        hits[c.first] = c.second;
    return hits;
}

int Pixels(const QImage& image, const std::function<bool(QRgb)>& match)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += match(image.pixel(x, y)) ? 1 : 0;
    return count;
}

bool Ink(QRgb pixel)
{
    return pixel == kInk;
}

// The grid's red, also where it is blended into its neighbours.
bool Reddish(QRgb pixel)
{
    return qRed(pixel) - qGreen(pixel) > 60 && qRed(pixel) - qBlue(pixel) > 60;
}

// Raw commands of `command` with that payload heard by the controller.
size_t Heard(zbtest::CControllerSimulator& board, uint8_t command, const std::vector<uint8_t>& payload)
{
    return board.Log().Count([&](const zbtest::LoggedFrame& f) { return f.IsFrom(command) && f.payload == payload; });
}

const std::vector<uint8_t> kModeOn = {0x01, 0x01, 0x00};
const std::vector<uint8_t> kModeOff = {0x03, 0x01, 0x00};

class PodiumWithService : public orienttest::OrientClientTest {
protected:
    // Board 1 on a controller of that profile and model; the application with those arguments.
    void StartService(const zbtest::Protocol2Profile& profile, int model, std::vector<std::string> arguments = {})
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(std::nullopt));
        EnterBoard(Simulator(profile));
        m_answers.Install(Board());
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        static std::vector<std::string> texts;
        static std::vector<char*> argv;
        static int argc = 0;
        texts = {"Veraze"};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        argv.clear();
        for (std::string& text : texts)
            argv.push_back(&text[0]);
        argv.push_back(nullptr);
        argc = static_cast<int>(texts.size());
        m_app = std::make_unique<QApplication>(argc, argv.data());
        artwork::InitArtwork();
        m_core = std::make_unique<CZBSDK2>(false);
        ASSERT_NO_FATAL_FAILURE(WaitForModel(model));
    }

    void Show(int model)
    {
        m_mode = std::make_unique<OpenPodium>(1, model);
        m_mode->show();
        m_dialog = m_mode->Dialog();
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }

    // As StartService and Show, with the bells counted on the X server.
    void StartAndShowCountingBells(const zbtest::Protocol2Profile& profile, int model)
    {
        ASSERT_NO_FATAL_FAILURE(StartService(profile, model));
        m_bells = std::make_unique<orienttest::XBellCounter>();
        ASSERT_TRUE(m_bells->Ready());
        ASSERT_NO_FATAL_FAILURE(Show(model));
    }

    // The podium's status in calibration, answered with calibration mode on.
    void EnterCalibration()
    {
        const size_t before = Heard(Board(), 0x0F, kModeOn);
        Board().SendFrame(0x0E, {0x40, 0x00});
        ASSERT_TRUE(Within([&] { return Heard(Board(), 0x0F, kModeOn) == before + 1; })) << Log();
    }

    // A stroke over the cells' centres, waited for until the dialog has taken its release.
    void StrokeOver(std::initializer_list<int> cells)
    {
        const int strokes = Open()->Strokes();
        Board().Stroke(0, Cells(cells));
        ASSERT_TRUE(Within([&] { return Open()->Strokes() == strokes + 1 && !Open()->Down(); })) << Log();
    }

    OpenPodiumDlg* Open() const { return OpenPodiumDlg::Of(m_dialog); }

    void Screenshot(const std::string& name)
    {
        QCoreApplication::processEvents();
        ASSERT_TRUE(m_dialog->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name)));
    }

    void TearDown() override
    {
        m_mode.reset();
        m_bells.reset();
        OrientClientTest::TearDown();
    }

    CPodiumAnswers m_answers;
    std::unique_ptr<orienttest::XBellCounter> m_bells;
    std::unique_ptr<OpenPodium> m_mode;
    CFPPodiumCalibrationDlg* m_dialog = nullptr;
};

// Nine cells entered twice ask nothing; the tenth asks model 160's question, and the answer that
// no pass is needed closes the dialog with the orientation to follow.
TEST_F(PodiumWithService, TenCellsEnteredTwiceAskForAnotherPassNineDoNot)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::QuickPodiumProfile(160), 160));
    ASSERT_NO_FATAL_FAILURE(Show(160));
    ASSERT_NO_FATAL_FAILURE(EnterCalibration());
    ASSERT_NO_FATAL_FAILURE(StrokeOver({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_NO_FATAL_FAILURE(StrokeOver({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Open()->Hits(), std::vector<int>({2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0}));
    EXPECT_TRUE(m_dialog->isVisible());
    // Cell 9, then 8 again, then 9 again.
    ASSERT_NO_FATAL_FAILURE(StrokeOver({9, 8, 9}));
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Log();
    EXPECT_EQ(m_answers.Queries(), std::vector<int>{0x6E}) << "one query, after the tenth cell";
    EXPECT_EQ(Heard(Board(), 0xB3, {0x6E, 0x00, 0x81}), 1u);
    EXPECT_TRUE(Open()->Proceed());
    ASSERT_TRUE(Within([&] { return Heard(Board(), 0x0F, kModeOff) == 1; })) << Log();
}

// Model 161 asks with its own device type; the answer 1 begins a new pass: the strokes and counts
// go, the help picture shows for 5 s and the background comes back by itself.
TEST_F(PodiumWithService, ARetryAnswerOfOneBeginsANewPassWithTheHelpPicture)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::QuickPodiumProfile(161), 161));
    ASSERT_NO_FATAL_FAILURE(Show(161));
    ASSERT_NO_FATAL_FAILURE(EnterCalibration());
    const QImage before = m_dialog->grab().toImage();
    m_answers.AnswerNext({1});
    ASSERT_NO_FATAL_FAILURE(StrokeOver({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The second stroke completes the coverage; the answer clears it.
    Board().Stroke(0, Cells({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_TRUE(Within([&] { return Open()->Help(); })) << Log();
    EXPECT_EQ(m_answers.Queries(), std::vector<int>{0x70});
    EXPECT_EQ(Open()->Strokes(), 0);
    EXPECT_EQ(Open()->Hits(), std::vector<int>(12, 0));
    EXPECT_TRUE(m_dialog->isVisible());
    ASSERT_TRUE(Open()->HelpTimer()->isActive());
    EXPECT_EQ(Open()->HelpTimer()->interval(), 5000);
    EXPECT_TRUE(Open()->HelpTimer()->isSingleShot());
    ASSERT_NO_FATAL_FAILURE(Screenshot("podium-help.png"));
    const QImage help = m_dialog->grab().toImage();
    EXPECT_NE(help, before);
    QTimerEvent tick(Open()->HelpTimer()->timerId());
    QCoreApplication::sendEvent(Open()->HelpTimer(), &tick);
    EXPECT_FALSE(Open()->Help());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialog->grab().toImage(), before) << "no strokes, the background again";
    EXPECT_EQ(zbtest::UndrawnAskedPictures(), QStringList());
}

// Back and forth inside one cell counts it once; leaving and coming back counts again, and the
// last cell carries over to the next stroke. Positions outside the device range have no cell;
// moves and releases without a contact down start no stroke.
TEST_F(PodiumWithService, ACellCountsEachEntryFromAnotherCell)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::QuickPodiumProfile(160), 160));
    ASSERT_NO_FATAL_FAILURE(Show(160));
    const auto [x5, y5] = Cell(5);
    std::vector<std::pair<int, int>> inside;
    for (int i = 0; i < 20; ++i)
        inside.emplace_back(x5 - 400 + 40 * i, y5 + (i % 2 ? 500 : -500));
    Board().Stroke(0, inside);
    ASSERT_TRUE(Within([&] { return Open()->Strokes() == 1 && Open()->Hits() == HitsOf({{5, 1}}); })) << Log();
    ASSERT_NO_FATAL_FAILURE(StrokeOver({5, 6, 5, 6}));
    EXPECT_EQ(Open()->Hits(), HitsOf({{5, 2}, {6, 2}})) << "the stroke began in the last cell";

    const struct {
        int x, y;
        std::vector<int> hits;
    } positions[] = {
        {-5, 100, HitsOf({{5, 2}, {6, 2}})},
        {100, -1, HitsOf({{5, 2}, {6, 2}})},
        {4096, 100, HitsOf({{5, 2}, {6, 2}})},
        {100, 5000, HitsOf({{5, 2}, {6, 2}})},
        {4092, 100, HitsOf({{4, 1}, {5, 2}, {6, 2}})},
        {4095, 4095, HitsOf({{4, 1}, {5, 2}, {6, 2}})},
        {0, 0, HitsOf({{0, 1}, {4, 1}, {5, 2}, {6, 2}})},
    };
    for (const auto& p : positions) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        m_dialog->UpdateQuadrants(p.x, p.y);
        EXPECT_EQ(Open()->Hits(), p.hits);
    }
    m_dialog->OnXYNonProjectedMove(100, 100, 0, 1);
    m_dialog->OnXYNonProjectedUp(100, 100, 0, 1);
    EXPECT_EQ(Open()->Strokes(), 2);
    EXPECT_EQ(Open()->Hits(), HitsOf({{0, 1}, {4, 1}, {5, 2}, {6, 2}}));
}

// I steps the ink 40, 4, 0 and back to 40: the second press hides it, the third shows it at 40
// again. G shows the grid; H the help picture and back; the space bar does nothing once there are
// strokes; Escape closes with no orientation to follow.
TEST_F(PodiumWithService, TheKeysStepTheInkShowTheGridAndEscapeCancels)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::QuickPodiumProfile(160), 160));
    ASSERT_NO_FATAL_FAILURE(Show(160));
    ASSERT_NO_FATAL_FAILURE(StrokeOver({0, 5, 10, 7, 2}));
    ASSERT_NO_FATAL_FAILURE(StrokeOver({8, 9, 6, 3}));
    QCoreApplication::processEvents();
    const int ink = Pixels(m_dialog->grab().toImage(), Ink);
    EXPECT_GT(ink, 4000);
    const int widths[] = {4, 0, 40};
    for (int width : widths) {
        SCOPED_TRACE(width);
        QTest::keyClick(m_dialog, Qt::Key_I);
        EXPECT_EQ(Open()->StrokeWidth(), width);
        QCoreApplication::processEvents();
        const int shown = Pixels(m_dialog->grab().toImage(), Ink);
        if (width == 0)
            EXPECT_EQ(shown, 0);
        else if (width == 4)
            EXPECT_LT(shown, ink / 4);
        else
            EXPECT_EQ(shown, ink);
    }
    const int red = Pixels(m_dialog->grab().toImage(), Reddish);
    QTest::keyClick(m_dialog, Qt::Key_G);
    EXPECT_TRUE(Open()->Grid());
    QCoreApplication::processEvents();
    EXPECT_GT(Pixels(m_dialog->grab().toImage(), Reddish), red + 2000);
    ASSERT_NO_FATAL_FAILURE(Screenshot("podium-strokes-and-grid.png"));
    QTest::keyClick(m_dialog, Qt::Key_H);
    EXPECT_TRUE(Open()->Help());
    QTest::keyClick(m_dialog, Qt::Key_H);
    EXPECT_FALSE(Open()->Help());
    QTest::keyClick(m_dialog, Qt::Key_G);
    EXPECT_FALSE(Open()->Grid());
    QTest::keyClick(m_dialog, Qt::Key_Space);
    EXPECT_TRUE(m_dialog->isVisible());
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(m_dialog->proceedWithOrient());
    ASSERT_TRUE(Within([&] { return Heard(Board(), 0x0F, kModeOff) == 1; })) << Log();
    EXPECT_TRUE(m_answers.Queries().empty());
}

// The tray's buttons of the board cancel at the first (and only) target: 1 to 18 at once, 19
// after half a second on one display; other boards' buttons and other actions change nothing.
TEST_F(PodiumWithService, TrayButtonsOfTheBoardCancel)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::QuickPodiumProfile(160), 160));
    const struct {
        int action;
        int pointer;
        bool closes;
        std::vector<unsigned long> waits;
    } cases[] = {
        {1, 1, true, {}},         {18, 0x0301, true, {}},  {19, 1, true, {500}},
        {1, 2, false, {}},        {20, 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " from " + std::to_string(c.pointer));
        ASSERT_NO_FATAL_FAILURE(Show(160));
        OrientDelay::RecordedWaits waits;
        m_dialog->OnPenTrayButton(ZBSDK_BUTTON_ACTION(c.action), c.pointer);
        EXPECT_EQ(m_dialog->isVisible(), !c.closes);
        EXPECT_EQ(m_dialog->proceedWithOrient(), !c.closes);
        EXPECT_EQ(waits.Waits(), c.waits);
        m_dialog->close();
    }
}

// A board outside the family: no report reaches the dialog, no stroke starts, every release
// beeps; Escape still cancels.
TEST_F(PodiumWithService, ABoardOutsideTheFamilyIsNotListenedTo)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartAndShowCountingBells(zbtest::QuickStandardProtocol2Profile(0x01), 143));
    EXPECT_EQ(Open()->Board(), 0);
    Board().SendFrame(0x0E, {0x00, 0x00});
    for (int i = 1; i <= 2; ++i) {
        Board().Stroke(0, Cells({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        ASSERT_TRUE(Within([&] { return m_bells->Count() == i; })) << Log();
    }
    EXPECT_EQ(Open()->Strokes(), 0);
    EXPECT_TRUE(m_dialog->isVisible()) << "the report of board 1 did not close it";
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(m_dialog->proceedWithOrient());
    EXPECT_EQ(Heard(Board(), 0x0F, kModeOn), 0u);
}

// Contacts of another board start and extend no stroke and their release beeps; reports of other
// boards, of other kinds and retry answers without their tag change nothing; any answer but 1 ends
// the calibration.
TEST_F(PodiumWithService, OtherBoardsAndOtherReportsAreIgnored)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartAndShowCountingBells(zbtest::QuickPodiumProfile(160), 160));
    ASSERT_NO_FATAL_FAILURE(StrokeOver({0, 1}));
    const std::vector<int> hits = Open()->Hits();
    // Board 2 in the pointer id.
    m_dialog->OnXYNonProjectedDown(3000, 3000, 0, 2);
    m_dialog->OnXYNonProjectedMove(1000, 3000, 0, 2);
    m_dialog->OnXYNonProjectedUp(1000, 3000, 0, 2);
    ASSERT_TRUE(Within([&] { return m_bells->Count() == 1; }));
    EXPECT_EQ(Open()->Strokes(), 1);
    EXPECT_EQ(Open()->Hits(), hits);

    const struct {
        const char* name;
        int board;
        int kind;
        std::vector<unsigned char> bytes;
        bool closes;
    } reports[] = {
        {"another board's status", 2, 0x0E, {0x00, 0x00}, false},
        {"another kind", 1, 0x0F, {0x00, 0x00}, false},
        {"another board's answer", 2, 0xB3, {0x6E, 0x00, 0x81, 0x00}, false},
        {"an answer without the tag", 1, 0xB3, {0x6E, 0x00, 0x80, 0x00}, false},
        {"an answer of 2", 1, 0xB3, {0x6E, 0x00, 0x81, 0x02}, true},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        if (!m_dialog->isVisible())
            ASSERT_NO_FATAL_FAILURE(Show(160));
        std::vector<unsigned char> bytes = r.bytes;
        m_dialog->OnRawDataFromController(r.board, r.kind, bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(m_dialog->isVisible(), !r.closes);
        EXPECT_FALSE(Open()->Help());
        EXPECT_TRUE(m_dialog->proceedWithOrient());
    }
    EXPECT_EQ(Heard(Board(), 0x0F, kModeOn), 0u);
}

// The ink is a plain pen of the stroke width: its ends are square, reaching half the width past
// the last point in both directions.
TEST_F(PodiumWithService, TheInkEndsSquare)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::QuickPodiumProfile(160), 160));
    ASSERT_NO_FATAL_FAILURE(Show(160));
    ASSERT_EQ(m_dialog->size(), QSize(1280, 1024));
    m_dialog->OnContactDown(1000, 2000, 1);
    m_dialog->OnContactMove(3000, 2000, 1);
    m_dialog->OnContactUp(3000, 2000, 1);
    QCoreApplication::processEvents();
    const QImage shown = m_dialog->grab().toImage();
    const auto pixel = [&](int x, int y) { return shown.pixel(x * 1280 / 4095, y * 1024 / 4095); };
    EXPECT_TRUE(Ink(pixel(2000, 2000))) << "the stroke";
    // 16 units past the end and beside the line: inside a square end, outside a round one.
    EXPECT_TRUE(Ink(pixel(3016, 2016)));
    EXPECT_TRUE(Ink(pixel(984, 1984)));
    EXPECT_FALSE(Ink(pixel(3040, 2000))) << "no further than half the width";
}

// A podium dialog that records the areas it is asked to paint.
class PaintRecordingPodiumDlg : public CFPPodiumCalibrationDlg {
public:
    using CFPPodiumCalibrationDlg::CFPPodiumCalibrationDlg;
    std::vector<QRect> painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted.push_back(event->region().boundingRect());
        CFPPodiumCalibrationDlg::paintEvent(event);
    }
};

class PaintRecordingPodium : public CFPPodiumCalibration {
public:
    using CFPPodiumCalibration::CFPPodiumCalibration;
    PaintRecordingPodiumDlg* Dialog() const
    {
        return static_cast<PaintRecordingPodiumDlg*>(m_dialogs.value(0, nullptr));
    }
    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override
    {
        return new PaintRecordingPodiumDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, index);
    }
};

// A move repaints only its segment, scaled to the dialog and grown by twice the ink's scaled width;
// a release repaints the whole dialog.
TEST_F(PodiumWithService, AMoveRepaintsItsSegmentOnly)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::QuickPodiumProfile(160), 160));
    PaintRecordingPodium mode(1, 160);
    mode.show();
    ASSERT_TRUE(mode.Dialog());
    PaintRecordingPodiumDlg& dialog = *mode.Dialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Qt repaints a widget whole when it takes the focus, which comes with the window's
    // activation some time after its exposure: the segments are looked at once it has come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(Within([&] { return dialog.hasFocus(); }));
    ASSERT_EQ(dialog.size(), QSize(1280, 1024));
    dialog.OnContactDown(2000, 1500, 1);
    QCoreApplication::processEvents();
    const struct {
        int x, y;
        QRect area;  // scale 1280 / 4095 and 1024 / 4095, grown by 25
    } moves[] = {
        // Backwards: the segment's rectangle runs from 999 to 2000 once normalized.
        {1000, 1000, QRect(287, 224, 363, 175)},
        {3000, 3000, QRect(287, 225, 675, 550)},
        {3000, 3000, QRect(912, 725, 50, 50)},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.x) + "," + std::to_string(m.y));
        dialog.painted.clear();
        dialog.OnContactMove(m.x, m.y, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.painted, std::vector<QRect>{m.area});
    }
    dialog.painted.clear();
    dialog.OnContactUp(3000, 3000, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.painted, std::vector<QRect>{dialog.rect()});
    dialog.close();
}

// The engine runs the podium calibration it is asked for with type 17 and the modes after it
// are recorded, not run; `play` is the user, inside the calibration's event loop.
class PodiumThenRecord : public CCOModeFactory {
public:
    explicit PodiumThenRecord(std::function<void(CFPPodiumCalibrationDlg*)> play) : m_play(std::move(play)) {}

    CCOBase* createMode(const CCOModeRequest& request) override
    {
        kinds.push_back(request.kind);
        return request.kind == CCOModeKind::FPPodiumCalibration ? CCOModeFactory::createMode(request) : nullptr;
    }
    int processMode(CCOBase* mode) override
    {
        if (!mode)
            return 0;
        QTimer::singleShot(0, [this] {
            CFPPodiumCalibrationDlg* dialog = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* podium = qobject_cast<CFPPodiumCalibrationDlg*>(widget))
                    dialog = podium;
            if (!dialog)
                return;
            m_play(dialog);
            // A failed step must not leave the loop running.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the calibration did not close";
                dialog->close();
            }
        });
        return CCOModeFactory::processMode(mode);
    }

    std::vector<CCOModeKind> kinds;

private:
    std::function<void(CFPPodiumCalibrationDlg*)> m_play;
};

TEST_F(PodiumWithService, TheOrientationFollowsTheControllersEndButNotEscape)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(zbtest::QuickPodiumProfile(160), 160, {"17", "1"}));
    const struct {
        const char* name;
        bool escape;
        std::vector<CCOModeKind> kinds;
    } cases[] = {
        {"the podium's status ends the calibration", false,
         {CCOModeKind::FPPodiumCalibration, CCOModeKind::Orient}},
        {"Escape", true, {CCOModeKind::FPPodiumCalibration}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PodiumThenRecord modes([&](CFPPodiumCalibrationDlg* dialog) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            m_dialog = dialog;
            ASSERT_NO_FATAL_FAILURE(EnterCalibration());
            if (c.escape) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            Board().SendFrame(0x0E, {0x00, 0x00});
            ASSERT_TRUE(Within([&] { return !dialog->isVisible(); })) << Log();
        });
        CCOOldEngine engine(0, nullptr, &modes);
        engine.engineProcessing();
        EXPECT_EQ(modes.kinds, c.kinds);
    }
}

}  // namespace
