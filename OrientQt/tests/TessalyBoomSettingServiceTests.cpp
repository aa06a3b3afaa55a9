// The boom setting against the real service with the simulated projector on a 1920 x 1080 screen:
// the reading entered with the keys goes to the projector as its board size on Return or Right,
// Escape sends nothing and stops the run, Left and a touch change nothing, the label's font fills
// its cell, the projector's answers are taken or ignored, and the projector's run of the command
// line follows the boom setting only when it goes on.

#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "Artwork.h"
#include "AskedPictureChecks.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "ControllerSimulator.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "OrientServiceFixture.h"
#include "ProjectorAnswers.h"
#include "TargetDialogTestSupport.h"
#include "TessalyBoomSetting.h"
#include "TessalyBoomSettingDlg.h"
#include "TestOutput.h"
#include "coenginemodes.h"
#include "cooldengine.h"

namespace {

using orienttest::Within;
using K = CCOModeKind;

constexpr int kNamespaceMs = 110000;
constexpr int kServiceWaitMs = 30000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr uint8_t kBoardSize = 0x0C;
// A command of the projector's that the test sends after the dialog's, to know the line carried
// all the dialog sent.
constexpr uint8_t kMarker = 0x0D;

const char kLabelText[] = "Enter the two-digit measurement on the side of the boom ";

// The dialog, with what the service delivered to it.
class ProbeDlg : public CTessalyBoomSettingDlg {
public:
    using CTessalyBoomSettingDlg::CTessalyBoomSettingDlg;

    void OnRawDataFromController(int board, int command, unsigned char* bytes, int length) override
    {
        replies.push_back(command);
        CTessalyBoomSettingDlg::OnRawDataFromController(board, command, bytes, length);
    }
    void OnXYNonProjectedUp(int x, int y, int z, int pointer) override
    {
        ++releases;
        CTessalyBoomSettingDlg::OnXYNonProjectedUp(x, y, z, pointer);
    }

    QSpinBox* Entry() const { return m_pReadingEntry; }
    QLabel* Label() const { return m_pLabel; }
    void FireFocusTimer()
    {
        ASSERT_TRUE(m_pFocusTimer->isActive());
        QTimerEvent event(m_pFocusTimer->timerId());
        QCoreApplication::sendEvent(m_pFocusTimer, &event);
    }

    std::vector<int> replies;
    int releases = 0;
};

class ProbeMode : public CTessalyBoomSetting {
public:
    using CTessalyBoomSetting::CTessalyBoomSetting;
    CCODlgBase* createCODialog(QRect rect, int display, QWidget* parent) override
    {
        return new ProbeDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, display);
    }
    ProbeDlg* Dialog() const { return static_cast<ProbeDlg*>(m_dialogs.value(0, nullptr)); }
    CO_PRECISION Precision() const { return m_precision; }
};

// The application of a run "Veraze 19 1".
std::unique_ptr<QApplication> ChainApplication()
{
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    static int argc = 3;
    static char name[] = "Veraze", type[] = "19", board[] = "1";
    static char* argv[] = {name, type, board, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// The modes a run asked for; the boom setting is built and run, the others are only recorded and
// go on.
class ChainModes : public CCOModeFactory {
public:
    CCOBase* createMode(const CCOModeRequest& request) override
    {
        built.push_back(request);
        return request.kind == K::TessalyBoomSetting ? CCOModeFactory::createMode(request) : nullptr;
    }
    bool proceedWithOrient(CCOBase* mode) override { return mode ? mode->proceedWithOrient() : true; }

    std::vector<CCOModeRequest> built;
};

class TessalyBoomSettingWithService : public orienttest::OrientClientTest {
protected:
    // With `chain` the application is that of a run of the command line's type 19.
    void StartService(bool chain = false)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(zbtest::XvfbScreens{{"1920x1080"}, true}));
        EnterBoard(Simulator(zbtest::QuickProjectorProfile()));
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        if (chain) {
            setenv("DISPLAY", m_x->Display().c_str(), 1);
            m_app = ChainApplication();
            artwork::InitArtwork();
            m_core = std::make_unique<CZBSDK2>(false);
        } else {
            OpenClient();
        }
        ASSERT_NO_FATAL_FAILURE(WaitForModel(167));
    }

    // A mode shown with its dialog in front; with `focus` the entry's focus timer has fired.
    void ShowMode(bool focus = true)
    {
        m_mode = std::make_unique<ProbeMode>(1, 167);
        m_mode->show();
        m_dialog = m_mode->Dialog();
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
        if (focus) {
            ASSERT_NO_FATAL_FAILURE(m_dialog->FireFocusTimer());
            ASSERT_TRUE(Within([&] { return m_dialog->Entry()->hasFocus(); }));
        }
    }

    // The payloads of the board-size commands that carried a value, in the order the projector
    // heard them.
    std::vector<int> BoomReadings()
    {
        std::vector<int> readings;
        for (const zbtest::LoggedFrame& frame : Board().Log().Entries())
            if (frame.IsFrom(kBoardSize) && frame.payload.size() == 1)
                readings.push_back(frame.payload[0]);
        return readings;
    }

    // Sends the marker through the service and waits until the projector heard it: whatever the
    // dialog sent before has arrived by then.
    void AwaitLineDrained()
    {
        const auto markers = [&] {
            return Board().Log().Count([](const zbtest::LoggedFrame& f) { return f.IsFrom(kMarker); });
        };
        const size_t before = markers();
        unsigned char marker[] = {kMarker};
        CZBSDK2Test(m_core.get()).ZBSDKSendRawDataToController(1, 0, marker, sizeof marker);
        ASSERT_TRUE(Within([&] { return markers() > before; })) << Log();
    }

    void TearDown() override
    {
        m_mode.reset();
        OrientClientTest::TearDown();
    }

    std::unique_ptr<ProbeMode> m_mode;
    ProbeDlg* m_dialog = nullptr;
};

}  // namespace

// The reading as the user enters it in the focused entry; Return and Right each send it as
// reading + 67 and close with the go-ahead.
TEST_F(TessalyBoomSettingWithService, ReturnOrRightSendsTheReadingAsTheBoardSizeAndGoesOn)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const struct {
        const char* name;
        std::vector<Qt::Key> typed;
        Qt::Key end;
        int sent;
    } cases[] = {
        {"0 as shown, Return", {}, Qt::Key_Return, 0x43},
        {"33 typed, Right", {Qt::Key_3, Qt::Key_3}, Qt::Key_Right, 0x64},
        {"21 typed, Return", {Qt::Key_2, Qt::Key_1}, Qt::Key_Return, 0x58},
        {"2 typed, corrected to 3", {Qt::Key_2, Qt::Key_Backspace, Qt::Key_3}, Qt::Key_Return, 0x46},
        {"stepped up twice, Right", {Qt::Key_Up, Qt::Key_Up}, Qt::Key_Right, 0x45},
        {"33 typed, stepped up, Return", {Qt::Key_3, Qt::Key_3, Qt::Key_Up}, Qt::Key_Return, 0x64},
    };
    std::vector<int> sent;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ShowMode());
        for (Qt::Key key : c.typed)
            QTest::keyClick(m_dialog, key);
        QTest::keyClick(m_dialog, c.end);
        EXPECT_FALSE(m_dialog->isVisible());
        sent.push_back(c.sent);
        ASSERT_TRUE(Within([&] { return BoomReadings().size() == sent.size(); })) << Log();
        EXPECT_EQ(BoomReadings(), sent);
        EXPECT_TRUE(m_dialog->proceedWithOrient());
        EXPECT_TRUE(m_mode->proceedWithOrient());
        EXPECT_EQ(CO_PRECISION_25_POINTS, m_mode->Precision());
        m_mode.reset();
    }
}

TEST_F(TessalyBoomSettingWithService, EscapeSendsNothingAndStopsTheRun)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    QTest::keyClick(m_dialog, Qt::Key_3);
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(m_dialog->proceedWithOrient());
    EXPECT_FALSE(m_mode->proceedWithOrient());
    ASSERT_NO_FATAL_FAILURE(AwaitLineDrained());
    EXPECT_TRUE(BoomReadings().empty());
}

TEST_F(TessalyBoomSettingWithService, LeftAndATouchOfTheBoardDoNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    QTest::keyClick(m_dialog, Qt::Key_Up);
    QTest::keyClick(m_dialog, Qt::Key_Left);
    Board().Touch(0, 8000, 8000);
    ASSERT_TRUE(Within([&] { return m_dialog->releases == 1; })) << Log();
    ASSERT_NO_FATAL_FAILURE(AwaitLineDrained());
    EXPECT_TRUE(BoomReadings().empty());
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(m_dialog->proceedWithOrient());
    EXPECT_EQ(m_dialog->Entry()->value(), 1);
    EXPECT_TRUE(m_dialog->Entry()->hasFocus());
}

// The label and the entry share the "Times" size that fills the label's cell, 6/16 of the width;
// the cells are the screen's halves and sixteenths.
TEST_F(TessalyBoomSettingWithService, TheLabelTakesTheLargestTimesSizeThatFitsItsCell)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode(false));
    const QLabel* label = m_dialog->Label();
    const QSpinBox* entry = m_dialog->Entry();
    EXPECT_EQ(label->text(), kLabelText);
    // The label's text is also the sixth of the texts the dialog keeps for the projector's screens.
    const QStringList texts = CTessalyBoomSettingDlg::translatableTexts();
    ASSERT_EQ(texts.size(), 66);
    EXPECT_EQ(texts.at(5) + " ", kLabelText);
    const QFont font = label->font();
    EXPECT_EQ(font.family(), "Times");
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    const auto width = [](int size) {
        return QFontMetrics(QFont(QStringLiteral("Times"), size)).horizontalAdvance(QString::fromLatin1(kLabelText));
    };
    EXPECT_LE(width(font.pointSize()), 720);
    EXPECT_GT(width(font.pointSize() + 1), 720);
    EXPECT_EQ(entry->font(), font);
    QString narrow = QStringLiteral("wide");
    EXPECT_EQ(m_dialog->findFont(narrow, 1).pointSize(), 9) << "even 10 points is too wide";

    EXPECT_EQ(label->x(), kWidth / 2 + kWidth / 16);
    EXPECT_EQ(entry->x(), kWidth / 2 + kWidth / 16 + 6 * kWidth / 16);
    for (const QWidget* widget : {static_cast<const QWidget*>(label), static_cast<const QWidget*>(entry)}) {
        EXPECT_GE(widget->y(), kHeight / 2);
        EXPECT_LE(widget->geometry().bottom(), kHeight / 2 + kHeight / 16);
    }
    EXPECT_GE(label->width(), label->sizeHint().width()) << "the label's text is whole";
    EXPECT_EQ(entry->minimum(), 0);
    EXPECT_EQ(entry->maximum(), 33);
    EXPECT_EQ(entry->singleStep(), 1);

    const QTimer* focus = m_dialog->findChild<QTimer*>(QStringLiteral("focusTimer"));
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus->isActive());
    EXPECT_TRUE(focus->isSingleShot());
    EXPECT_EQ(focus->interval(), 500);
    EXPECT_FALSE(entry->hasFocus());
    ASSERT_NO_FATAL_FAILURE(m_dialog->FireFocusTimer());
    EXPECT_TRUE(Within([&] { return entry->hasFocus(); }));

    const QImage shot = m_dialog->grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString(zbtest::TestOutputFolder() + "/boom-setting.png")));
    EXPECT_FALSE(zbtest::OneColour(shot));
    EXPECT_TRUE(artwork::AskedPictures().contains(QStringLiteral("Images/tessaly_boom_reading_bkgnd.png")));
    const QStringList faults = zbtest::UndrawnAskedPictures();
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The projector's answer to the board-size command is taken and changes nothing, answers to
// other commands are ignored, and an empty answer (which the service keeps to itself) is not read.
TEST_F(TessalyBoomSettingWithService, TheProjectorsAnswersChangeNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    // The dialog asks for no reports itself; the test's client asks for it.
    CZBSDK2Diag diag(m_core.get());
    for (int id : {0x0C, 0x0F})
        diag.ZBSDKRequestRawData(1, id, true);
    // The requests are not answered and the projector's frames come by another road: a blocking
    // call behind them on the same connection returns once the service has taken them, so the
    // frames below are forwarded.
    CZBSDK2Advanced(m_core.get()).ZBSDKGetMouseState();
    QTest::keyClick(m_dialog, Qt::Key_Up);
    Board().SendFrame(0x0C, {0x58});
    Board().SendFrame(0x0F, {0x00});
    ASSERT_TRUE(Within([&] { return m_dialog->replies.size() == 2; })) << Log();
    EXPECT_EQ(m_dialog->replies, (std::vector<int>{0x0C, 0x0F}));
    m_dialog->OnRawDataFromController(1, 0x0C, nullptr, 0);
    ASSERT_NO_FATAL_FAILURE(AwaitLineDrained());
    EXPECT_TRUE(BoomReadings().empty());
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(m_dialog->proceedWithOrient());
    EXPECT_EQ(m_dialog->Entry()->value(), 1);
}

// "Veraze 19 1": the boom setting runs first; Return brings the projector's pen orientation on
// its spiral and then the alignment, Escape ends the run.
TEST_F(TessalyBoomSettingWithService, TheProjectorsRunGoesOnOnlyAfterTheBoomReading)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(true));
    const struct {
        Qt::Key key;
        std::vector<K> kinds;
        std::vector<int> sent;
    } cases[] = {
        {Qt::Key_Escape, {K::TessalyBoomSetting}, {}},
        {Qt::Key_Return, {K::TessalyBoomSetting, K::TessalyOrient, K::TessalyAlignment}, {0x43}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The key for the boom dialog once it is in front, from within the mode's event loop.
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<CTessalyBoomSettingDlg*>(widget);
                if (dialog && dialog->windowHandle() && dialog->windowHandle()->isExposed()) {
                    press.stop();
                    QTest::keyClick(dialog, c.key);
                    return;
                }
            }
        });
        press.start(20);
        ChainModes modes;
        {
            CCOOldEngine engine(0, nullptr, &modes);
            engine.engineProcessing();
        }
        std::vector<K> kinds;
        for (const CCOModeRequest& request : modes.built) {
            kinds.push_back(request.kind);
            EXPECT_EQ(request.board, 1);
            EXPECT_EQ(request.model, 0);
        }
        EXPECT_EQ(kinds, c.kinds);
        if (kinds.size() > 1) {
            EXPECT_EQ(modes.built[1].type, ORIENT_TYPE_PROJECTOR_PEN);
            EXPECT_EQ(modes.built[1].precision, CO_PRECISION_36_POINTS_SPIRAL);
        }
        ASSERT_NO_FATAL_FAILURE(AwaitLineDrained());
        EXPECT_EQ(BoomReadings(), c.sent);
    }
}
