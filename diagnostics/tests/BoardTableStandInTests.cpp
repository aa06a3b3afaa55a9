// The board table against a stand-in service that reports the boards the simulator cannot be:
// the status sentences of each family, the controls and pictures each model and mode gets, the
// boards orientation starts for, the user's choice of a row, and a service that comes back.

#include <QHeaderView>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <atomic>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "BoardTableTestSupport.h"
#include "CBoardSettingsMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2.h"
#include "DiagWidgetTest.h"
#include "DiagnosticsPictures.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "ServiceProcess.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"
#include "ZBSDKMessageIds.h"

namespace board_table_stand_in_test {

using namespace board_table_test;

constexpr int kWaitMs = 20000;
constexpr int kNamespaceMs = 90000;

tagZBSDK_BOARD_SETTINGS Board(int number, int status, int model, bool projected = true)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = static_cast<ZB_BOARD_STATUS>(status);
    record.isProjected = projected;
    return record;
}

RecordingSdkServer::Reply IntAnswer(int request, std::function<int()> value)
{
    return [request, value](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        CVariableIntResponseMessage::Create(out, request + 1, blocking, 1, value());
    };
}

// The test commands sent so far: (board, command, value) each.
std::vector<std::vector<int>> TestCommands(RecordingSdkServer& server)
{
    std::vector<std::vector<int>> commands;
    for (const std::string& bytes : server.RawRequests())
        if (RequestIdOf(bytes) == ZBSDKMsg::BOARD_TEST)
            commands.push_back({ArgumentFromEnd(bytes, 3), ArgumentFromEnd(bytes, 2), ArgumentFromEnd(bytes, 1)});
    return commands;
}

// Marks every text of the board table's context, so a text shown unmarked missed translation.
class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return std::strcmp(context, "CZBSettingWidget") == 0 ? "[" + QString::fromUtf8(source) + "]" : QString();
    }
};

// A stand-in service (boards on USB while m_usb says so, port "ttyS7") and the workbench on a
// main window of the case's own X server, with the orientation program a stub.
class BoardTableStandInTest : public ::testing::Test {
protected:
    // translator: installed before the workbench is built, when given.
    void Start(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, QTranslator* translator = nullptr)
    {
        m_x = std::make_unique<zbtest::XvfbServer>();
        ASSERT_TRUE(m_x->Running()) << m_x->Error();
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbdiagnostics_tests");
        artwork::InitArtwork();
        InitDiagnosticsPictures();
        if (translator)
            ASSERT_TRUE(QCoreApplication::installTranslator(translator));
        zbtest::PrepareDriversFolder();
        m_orient = std::make_unique<OrientStub>(zbtest::SandboxPath("drivers") + "/bin");

        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        m_server->SetReply(ZBSDKMsg::GET_TRACE_FLAGS, IntAnswer(ZBSDKMsg::GET_TRACE_FLAGS, [] { return 1; }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_IS_USB,
                           IntAnswer(ZBSDKMsg::GET_BOARD_IS_USB, [this] { return m_usb.load() ? 1 : 0; }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME,
                           [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                               CStringResponseMessage::CreateW(
                                   out, ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME + 1, blocking, L"ttyS7");
                           });
        m_server->Start();
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(ShowWorkbench(*m_window, *m_workbench, QSize(980, 400)));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_workbench->isServiceConnected() && Rows(Strip()) == int(boards.size()); }, kWaitMs));
        m_list = std::make_unique<QSignalSpy>(m_workbench.get(), &CZBDiagWorkbench::boardListChanged);
        m_status = std::make_unique<QSignalSpy>(m_workbench.get(), &CZBDiagWorkbench::boardStatusChanged);
    }

    // A new list pushed by the service, once the workbench has told the table.
    void Push(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        const int before = m_list->count() + m_status->count();
        CSmartPointer<MessageIntf> pushed;
        CBoardSettingsMessage::Create(&pushed, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &boards);
        m_server->SendToClients(pushed);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_list->count() + m_status->count() > before; }, kWaitMs));
        zbtest::EventuallyHandlingEvents([] { return false; }, 100);
    }
    // The board again as a new row: it leaves the list and comes back.
    void Replace(const tagZBSDK_BOARD_SETTINGS& board)
    {
        ASSERT_NO_FATAL_FAILURE(Push({Board(board.boardNumber, ZB_BOARD_DISABLED, board.modelNumber)}));
        ASSERT_NO_FATAL_FAILURE(Push({board}));
    }

    QWidget& Strip() { return *m_workbench->settingWidget(); }
    void SaveWindow()
    {
        m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/board-table-stand-in.png"));
    }
    QPoint RowCentre(int row) { return Table(Strip())->visualRect(Table(Strip())->model()->index(row, 1)).center(); }

    void TearDown() override
    {
        m_list.reset();
        m_status.reset();
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
        m_application.reset();
        m_x.reset();
    }

    std::unique_ptr<zbtest::XvfbServer> m_x;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<OrientStub> m_orient;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    std::unique_ptr<QSignalSpy> m_list;
    std::unique_ptr<QSignalSpy> m_status;
    std::atomic<bool> m_usb{true};
};

TEST_F(BoardTableStandInTest, TheStripLaysOutItsGroupsLeftToRightAtTheirFixedSizes)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0, 130)}));
    QWidget& strip = Strip();
    QGroupBox* groups[3] = {};
    for (QGroupBox* group : strip.findChildren<QGroupBox*>()) {
        const QString title = group->title();
        groups[title == "Serial Ports" ? 0 : title == "Status" ? 1 : 2] = group;
        EXPECT_TRUE(title == "Serial Ports" || title == "Status" || title == "Mode") << title.toStdString();
    }
    QTableView* table = Table(strip);
    const QWidget* row[] = {table, groups[0], groups[1], groups[2], Orient(strip)};
    const QSize sizes[] = {{255, 80}, {110, 80}, {245, 80}, {245, 80}, {80, 80}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(row[i], nullptr);
        EXPECT_EQ(row[i]->size(), sizes[i]);
        if (i > 0)
            EXPECT_GT(row[i]->x(), row[i - 1]->x() + row[i - 1]->width() - 1) << "left to right";
    }
    EXPECT_LT(Connect(strip)->y(), Disconnect(strip)->y());
    EXPECT_EQ(Connect(strip)->parentWidget(), groups[0]);
    EXPECT_LT(Projected(strip)->y(), NonProjected(strip)->y());
    EXPECT_EQ(Projected(strip)->parentWidget(), groups[2]);
    EXPECT_TRUE(groups[1]->findChild<QLabel*>()->wordWrap());
    EXPECT_EQ(CutOff(strip), "") << "every text fits its fixed group";
    EXPECT_FALSE(Orient(strip)->autoDefault());
    EXPECT_FALSE(Orient(strip)->isDefault());

    auto* frame = qobject_cast<QFrame*>(&strip);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->frameShape(), QFrame::Panel);
    EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
    EXPECT_EQ(strip.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(strip.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(strip.minimumSize(), strip.sizeHint());

    EXPECT_EQ(table->model()->columnCount(), 3);
    EXPECT_EQ((std::vector<int>{table->columnWidth(0), table->columnWidth(1), table->columnWidth(2)}),
              (std::vector<int>{25, 200, 25}));
    EXPECT_FALSE(table->showGrid());
    EXPECT_FALSE(table->horizontalHeader()->isVisible());
    EXPECT_FALSE(table->verticalHeader()->isVisible());
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
    const QPalette palette = table->palette();
    EXPECT_EQ(palette.brush(QPalette::Inactive, QPalette::Highlight),
              palette.brush(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(palette.brush(QPalette::Inactive, QPalette::HighlightedText),
              palette.brush(QPalette::Active, QPalette::HighlightedText));
    strip.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/board-table-usb-board.png"));
}

TEST_F(BoardTableStandInTest, EveryTextTheUserSeesGoesThroughTranslation)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    MarkingTranslator translator;
    m_usb = false;
    ASSERT_NO_FATAL_FAILURE(Start({}, &translator));
    QWidget& strip = Strip();
    EXPECT_EQ(Sentence(strip), "[No ZENTA Boards are connected. ]");
    ASSERT_NO_FATAL_FAILURE(Push({Board(1, 11, 144)}));
    EXPECT_EQ(Sentence(strip), "[Please calibrate the ZENTA Board interactive display frame.]");
    for (const char* text : {"[Connect...]", "[Disconnect]", "[Veraze]"})
        EXPECT_NE(Find<QPushButton>(strip, text), nullptr);
    for (const char* text : {"[Projected (Mouse Mode)]", "[Non-Projected (Whiteboard Mode)]"})
        EXPECT_NE(Find<QRadioButton>(strip, text), nullptr);
    QStringList titles;
    for (QGroupBox* group : strip.findChildren<QGroupBox*>())
        titles << group->title();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"[Mode]", "[Serial Ports]", "[Status]"}));

    ASSERT_NO_FATAL_FAILURE(Push({Board(1, 0, 130)}));
    QRadioButton* nonProjected = Find<QRadioButton>(strip, "[Non-Projected (Whiteboard Mode)]");
    const Box box = Answer(QMessageBox::No, [&] { Click(nonProjected); });
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.title, "[ZBDiagnostics]");
    EXPECT_TRUE(box.text.startsWith("[Are you sure")) << box.text.toStdString();
    QCoreApplication::removeTranslator(&translator);
}

TEST_F(BoardTableStandInTest, BackToProjectedIsSentWithoutAWarningAndTheRowWaitsForTheService)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0, 130, false)}));
    ASSERT_TRUE(NonProjected(Strip())->isChecked());
    const Box box = Answer(QMessageBox::Yes, [&] { Click(Projected(Strip())); });
    EXPECT_FALSE(box.shown);
    EXPECT_TRUE(Projected(Strip())->isChecked());
    EXPECT_TRUE(m_workbench->ZBSDK2()->ZBSDKIsBoardProjected(1)) << "the client's board list took the write";
    EXPECT_TRUE(CellShows(Strip(), 0, 2, ":/imgs/NonProjected.png")) << "until the next refresh";

    // The service's list, as it would push it: the row follows.
    ASSERT_NO_FATAL_FAILURE(Push({Board(1, 0, 130, true)}));
    EXPECT_TRUE(CellShows(Strip(), 0, 2, ":/imgs/Projected.png"));
}

TEST_F(BoardTableStandInTest, EachStatusHasItsSentenceAndCalibrationOneFollowsTheFamily)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0, 130)}));
    const struct {
        int status;
        int model;
        const char* sentence;
    } cases[] = {
        {0, 130, kWorking},
        {2, 130, "The port for this device is in use by another application."},
        {5, 130, "No data is being received on this port."},
        {6, 130, "Analyzing incoming data to determine if it is a ZENTA Board interactive whiteboard."},
        {7, 130,
         "Data is being received, but communication to the interactive whiteboard is not working correctly. The LEDs "
         "will not function properly."},
        {9, 130, "ZENTA Board interactive whiteboard not connected to ZENTA USB Adapter."},
        {13, 130, "This ZENTA Board interactive whiteboard has limited functionality."},
        {11, 144, "Please calibrate the ZENTA Board interactive display frame."},
        {11, 153, "Please calibrate the interactive screen."},
        {11, 157, "Please calibrate the interactive screen."},
        {11, 165, "Please calibrate the interactive screen."},
        {11, 168, "Please calibrate the interactive screen."},
        {11, 155, "The ZENTA Board needs initial calibration."},
        {11, 130, "The ZENTA Board needs initial calibration."},
        {11, 160, "The ZENTA Board needs initial calibration."},
        {0, 144, kWorking},
        {7, 153,
         "Data is being received, but communication to the interactive whiteboard is not working correctly. The LEDs "
         "will not function properly."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " of model " + std::to_string(c.model));
        ASSERT_NO_FATAL_FAILURE(Push({Board(1, c.status, c.model)}));
        EXPECT_EQ(Sentence(Strip()), c.sentence);
        EXPECT_EQ(Rows(Strip()), 1);
        EXPECT_EQ(CutOff(Strip()), "") << "the whole sentence can be read";
        if (c.status == 7 && c.model == 130)
            Strip().grab().save(
                QString::fromStdString(zbtest::TestOutputFolder() + "/board-table-long-sentence.png"));
    }
}

TEST_F(BoardTableStandInTest, TheModelAndModeDecideTheControlsAndPicturesOfABoard)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0, 130)}));
    const struct {
        const char* name;
        tagZBSDK_BOARD_SETTINGS board;
        bool usb;
        const char* connection;
        const char* mode;
        Controls enabled;
        bool projectedChecked;
    } cases[] = {
        {"USB model 130, projected", Board(1, 0, 130), true, ":/imgs/Usb.png", ":/imgs/Projected.png",
         {true, false, true, true, true}, true},
        {"USB model 130, projected, not working", Board(1, 7, 130), true, ":/imgs/Usb.png",
         ":/imgs/ProjectedError.png", {true, false, true, true, true}, true},
        {"USB model 130, not projected", Board(1, 0, 130, false), true, ":/imgs/Usb.png", ":/imgs/NonProjected.png",
         {true, false, true, true, true}, false},
        {"USB model 146, not projected, not working", Board(1, 13, 146, false), true, ":/imgs/Usb.png",
         ":/imgs/NonProjectedError.png", {true, false, true, true, true}, false},
        {"serial model 152, not projected", Board(1, 0, 152, false), false, ":/imgs/SerialPort.png",
         ":/imgs/NonProjected.png", {true, true, true, true, true}, false},
        {"serial model 160, projected", Board(1, 0, 160), false, ":/imgs/SerialPort.png", ":/imgs/Projected.png",
         {true, true, false, false, true}, true},
        {"serial model 160, not projected: shown as projected", Board(1, 11, 160, false), false,
         ":/imgs/SerialPort.png", ":/imgs/NonProjected.png", {true, true, false, false, true}, true},
        {"USB model 166: no orientation", Board(1, 0, 166), true, ":/imgs/Usb.png", ":/imgs/Projected.png",
         {true, false, false, false, false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_usb = c.usb;
        ASSERT_NO_FATAL_FAILURE(Replace(c.board));
        ASSERT_EQ(Rows(Strip()), 1);
        EXPECT_EQ(CellText(Strip(), 0, 1), "ttyS7");
        EXPECT_TRUE(CellShows(Strip(), 0, 0, c.connection));
        EXPECT_TRUE(CellShows(Strip(), 0, 2, c.mode));
        EXPECT_EQ(Enabled(Strip()), c.enabled);
        EXPECT_EQ(Projected(Strip())->isChecked(), c.projectedChecked);
        EXPECT_EQ(NonProjected(Strip())->isChecked(), !c.projectedChecked);
    }

    // A status refresh changes the mode picture and keeps the row.
    ASSERT_NO_FATAL_FAILURE(Replace(Board(1, 0, 130)));
    const int lists = m_list->count();
    ASSERT_NO_FATAL_FAILURE(Push({Board(1, 7, 130)}));
    EXPECT_EQ(m_list->count(), lists);
    EXPECT_TRUE(CellShows(Strip(), 0, 2, ":/imgs/ProjectedError.png"));
    EXPECT_TRUE(CellShows(Strip(), 0, 0, ":/imgs/Usb.png"));

    // The six pictures differ, so each comparison above names one.
    const char* pictures[] = {":/imgs/Usb.png",          ":/imgs/SerialPort.png",  ":/imgs/Projected.png",
                              ":/imgs/ProjectedError.png", ":/imgs/NonProjected.png", ":/imgs/NonProjectedError.png"};
    for (const char* one : pictures)
        for (const char* other : pictures)
            if (one != other)
                EXPECT_NE(Picture(artwork::Drawing(one)), Picture(artwork::Drawing(other))) << one << " " << other;
    SaveWindow();
}

TEST_F(BoardTableStandInTest, OrientationStartsByModeAfterTheNormalModeCommandOfTheBoardsThatNeedIt)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0, 130)}));
    const struct {
        tagZBSDK_BOARD_SETTINGS board;
        bool normalModeCommand;
        const char* started;  // null: nothing
    } cases[] = {
        {Board(1, 0, 130), false, "0 1"},
        {Board(1, 0, 130, false), false, "8 1"},
        {Board(1, 0, 152), true, "0 1"},
        {Board(1, 0, 152, false), true, "8 1"},
        {Board(1, 0, 154), true, "0 1"},
        {Board(1, 0, 143, false), true, "8 1"},
        {Board(1, 11, 160), false, "0 1"},
        // The table's orientation does not exist on this platform: nothing starts, a line says so.
        {Board(1, 0, 68), false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.board.modelNumber) + (c.board.isProjected ? " projected" : " not projected"));
        ASSERT_NO_FATAL_FAILURE(Push({c.board}));
        m_server->ClearRequests();
        ASSERT_TRUE(Orient(Strip())->isEnabled());
        ::testing::internal::CaptureStderr();
        QTest::mouseClick(Orient(Strip()), Qt::LeftButton);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        if (c.started)
            EXPECT_EQ(m_orient->Starts(1), std::vector<std::string>{c.started});
        else
            EXPECT_NE(printed.find("cannot start the table orientation: not available on this platform\n"),
                      std::string::npos)
                << printed;
        const std::vector<std::vector<int>> expected =
            c.normalModeCommand ? std::vector<std::vector<int>>{{1, 38, 4}} : std::vector<std::vector<int>>{};
        if (c.normalModeCommand)
            EXPECT_TRUE(zbtest::Eventually([&] { return !TestCommands(*m_server).empty(); }, kWaitMs));
        else
            zbtest::EventuallyHandlingEvents([] { return false; }, 200);
        EXPECT_EQ(TestCommands(*m_server), expected);
    }
    EXPECT_FALSE(IsExecutableRunning(m_orient->Path().c_str()));
    EXPECT_TRUE(m_orient->Starts(0).empty()) << "the table's board started nothing";
}

TEST_F(BoardTableStandInTest, TheChosenRowIsTheActiveBoardAndSurvivesItsNeighbourLeaving)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    m_usb = false;
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0, 130), Board(2, 11, 160)}));
    QWidget* viewport = Table(Strip())->viewport();
    EXPECT_EQ(m_workbench->getActiveBoardNumber(), 1) << "the first row is chosen at first";
    EXPECT_EQ(Sentence(Strip()), kWorking);

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, RowCentre(1));
    EXPECT_EQ(m_workbench->getActiveBoardNumber(), 2);
    EXPECT_EQ(Sentence(Strip()), "The ZENTA Board needs initial calibration.");
    EXPECT_EQ(Enabled(Strip()), (Controls{true, true, false, false, true}));
    EXPECT_TRUE(Table(Strip())->selectionModel()->isRowSelected(1, QModelIndex()));

    // A double click on the chosen row does nothing more.
    m_server->ClearRequests();
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, RowCentre(1));
    zbtest::EventuallyHandlingEvents([] { return false; }, 200);
    EXPECT_EQ(m_workbench->getActiveBoardNumber(), 2);
    EXPECT_EQ(Sentence(Strip()), "The ZENTA Board needs initial calibration.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_orient->Starts(0).empty());

    // Back to the first row, whose board then leaves: the table reads only the records it has.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, RowCentre(0));
    ASSERT_EQ(m_workbench->getActiveBoardNumber(), 1);
    ASSERT_NO_FATAL_FAILURE(Push({Board(1, ZB_BOARD_DISABLED, 130), Board(2, 11, 160)}));
    ASSERT_EQ(Rows(Strip()), 1);
    EXPECT_EQ(m_workbench->getActiveBoardNumber(), 2);
    EXPECT_EQ(Sentence(Strip()), "The ZENTA Board needs initial calibration.");
}

TEST_F(BoardTableStandInTest, ConnectIsOfferedAgainWhenTheServiceComesBackWithoutBoards)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_EQ(Sentence(Strip()), kNoBoards);
    EXPECT_EQ(Enabled(Strip()), (Controls{true, false, false, false, false}));

    m_server->Stop();
    ASSERT_TRUE(zbtest::Eventually([&] { return !m_workbench->isServiceRunning(); }, kWaitMs));
    m_workbench->checkZBService();
    EXPECT_EQ(Sentence(Strip()), kServiceNotRunning);
    EXPECT_EQ(Enabled(Strip()), (Controls{false, false, false, false, false}));

    m_server->Start();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_workbench->isServiceConnected(); }, kWaitMs));
    EXPECT_EQ(Sentence(Strip()), kNoBoards);
    EXPECT_EQ(Enabled(Strip()), (Controls{true, false, false, false, false}));
}

}  // namespace board_table_stand_in_test
