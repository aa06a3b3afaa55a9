// The orientation engine's choices in-process: the command line it reads, the board and type it
// chooses from a stand-in service's board list, the refusals, and the modes it asks a recording
// factory for, in order, with their arguments and the answers of the chains.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstring>
#include <deque>
#include <new>
#include <utility>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "CVariableIntResponseMessage.h"
#include "ClientServicePort.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "Eventually.h"
#include "MessageIntf.h"
#include "NetNamespace.h"
#include "QtMessageCheck.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"
#include "ZBSDKTypes.h"
#include "cooldengine.h"

namespace engine_choice_test {

constexpr int kWaitMs = 20000;

// The modes the engine asked for, and the answers its chains get, in order.
class RecordingModes : public CCOModeFactory {
public:
    explicit RecordingModes(std::deque<bool> answers = {}) : m_answers(std::move(answers)) {}

    CCOBase* createMode(const CCOModeRequest& request) override
    {
        built.push_back(request);
        if (request.table)
            tables.push_back(*request.table);
        return nullptr;
    }
    int processMode(CCOBase*) override
    {
        ++processed;
        return 0;
    }
    bool proceedWithOrient(CCOBase*) override
    {
        ++asked;
        if (m_answers.empty())
            return false;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::vector<CCOModeRequest> built;
    // The table records as each mode was handed them.
    std::vector<CCOTableData> tables;
    int processed = 0;
    int asked = 0;

private:
    std::deque<bool> m_answers;
};

tagZBSDK_BOARD_SETTINGS Board(int number, int model, bool projected = true, int status = ZB_BOARD_OPEN,
                              int precision = 0)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = ZB_BOARD_STATUS(status);
    record.isProjected = projected;
    record.orientPrecision = precision;
    return record;
}

// The application a run reads its command line from ("Veraze" and `arguments`), on no display.
class CommandLine {
public:
    explicit CommandLine(const std::vector<std::string>& arguments)
    {
        m_texts.push_back("Veraze");
        m_texts.insert(m_texts.end(), arguments.begin(), arguments.end());
        for (std::string& text : m_texts)
            m_argv.push_back(&text[0]);
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_texts.size());
        setenv("QT_QPA_PLATFORM", "minimal", 1);
        m_application = std::make_unique<QApplication>(m_argc, m_argv.data());
    }
    ~CommandLine()
    {
        m_application.reset();
        QCoreApplication::setApplicationName(QString());
    }

private:
    std::vector<std::string> m_texts;
    std::vector<char*> m_argv;
    int m_argc = 0;
    std::unique_ptr<QApplication> m_application;
};

// The texts of the refusal boxes a run showed, each closed with its OK button.
class RefusalBoxes {
public:
    RefusalBoxes()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts.push_back(box->text().toStdString());
            titles.push_back(box->windowTitle().toStdString());
            fixed.push_back(box->minimumSize() == box->maximumSize());
            const Qt::WindowFlags flags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
            plain.push_back(box->icon() == QMessageBox::Warning && box->standardButtons() == QMessageBox::Ok &&
                            !box->parent() && (box->windowFlags() & flags) == flags);
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(10);
    }

    std::vector<std::string> texts;
    std::vector<std::string> titles;
    std::vector<bool> fixed;
    // A warning with one OK button, no parent, a title and a system menu.
    std::vector<bool> plain;

private:
    QTimer m_timer;
};

const char kNoBoard[] =
    "To enable this feature, connect a ZENTA Board interactive whiteboard or a Dravium lectern to your computer.";
const char kNothingToOrient[] = "No connected ZENTA products need to be oriented.";

// One run of the engine against the stand-in service listing `boards`.
struct EngineRun {
    std::vector<CCOModeRequest> built;
    std::vector<CCOTableData> tables;
    int processed = 0;
    int asked = 0;
    std::vector<std::string> refusals;
    int type = 0;
    int board = 0;
};

// A stand-in service per run; every run has a client core of its own, which asks for the list anew.
class EngineChoiceTest : public ::testing::Test {
protected:
    // With `awaitList` false the run starts once the client is connected, before it has the list.
    EngineRun RunEngine(const std::vector<tagZBSDK_BOARD_SETTINGS>& boards, const std::vector<std::string>& arguments,
                        std::deque<bool> answers = {}, bool awaitList = true)
    {
        EngineRun run;
        CommandLine commandLine(arguments);
        RecordingSdkServer server;
        server.SetBoardList(std::list<tagZBSDK_BOARD_SETTINGS>(boards.begin(), boards.end()));
        if (!m_intSettings.empty())
            server.SetReply(ZBSDKMsg::GET_BOARD_INT_SETTING, [this](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                const int value = m_intSettings.front();
                if (m_intSettings.size() > 1)
                    m_intSettings.pop_front();
                CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_INT_SETTING + 1, blocking, 1, value);
            });
        server.Start();
        {
            CZBSDK2 probe;
            CZBSDK2Advanced advanced(nullptr);
            EXPECT_TRUE(zbtest::Eventually(
                [&] {
                    return advanced.ZBSDKIsConnected() &&
                           (!awaitList || probe.ZBSDKGetBoardCount() == static_cast<int>(boards.size()));
                },
                kWaitMs));
            RecordingModes modes(std::move(answers));
            RefusalBoxes boxes;
            {
                CCOOldEngine engine(0, nullptr, &modes);
                engine.engineProcessing();
                run.type = engine.orientationType();
                run.board = engine.boardNumber();
            }
            run.built = modes.built;
            run.tables = modes.tables;
            run.processed = modes.processed;
            run.asked = modes.asked;
            run.refusals = boxes.texts;
            for (size_t i = 0; i < boxes.titles.size(); ++i) {
                EXPECT_EQ("Veraze", boxes.titles[i]);
                EXPECT_TRUE(boxes.fixed[i]) << "the box keeps its size";
                EXPECT_TRUE(boxes.plain[i]);
            }
        }
        m_raw = server.RawRequests();
        server.Stop();
        return run;
    }

    // Whether the run asked the service for its board list.
    bool AskedForBoards() const
    {
        for (const std::string& bytes : m_raw)
            if (RequestIdOf(bytes) == ZBSDKMsg::GET_BOARD_LIST)
                return true;
        return false;
    }

    // The (setting, board) of each board int setting the run asked for.
    std::vector<std::pair<int, int>> IntSettingsAsked() const
    {
        std::vector<std::pair<int, int>> asked;
        for (const std::string& bytes : m_raw)
            if (RequestIdOf(bytes) == ZBSDKMsg::GET_BOARD_INT_SETTING)
                asked.emplace_back(ArgumentFromEnd(bytes, 2), ArgumentFromEnd(bytes, 1));
        return asked;
    }

    // The values the board int setting requests are answered with, the last one repeated.
    std::deque<int> m_intSettings;
    std::vector<std::string> m_raw;
};

RUN_CASES_INSIDE_NET_NAMESPACE(EngineChoiceTest);

// Whether every matrix and point of the records is zero.
bool ZeroRecords(const CCOTableData& table)
{
    for (const ProjMatrix_t& m : table.matrices)
        if (m.a0 != 0 || m.a1 != 0 || m.a2 != 0 || m.b0 != 0 || m.b1 != 0 || m.b2 != 0)
            return false;
    for (const OrientOrCalibPoint_t& point : table.points) {
        if (point.x != 0 || point.y != 0)
            return false;
        for (int camera = 0; camera < 20; ++camera)
            if (point.edge1[camera] != 0 || point.edge2[camera] != 0 || point.visible[camera] != 0)
                return false;
    }
    return true;
}

std::vector<CCOModeKind> Kinds(const EngineRun& run)
{
    std::vector<CCOModeKind> kinds;
    for (const CCOModeRequest& request : run.built)
        kinds.push_back(request.kind);
    return kinds;
}

}  // namespace engine_choice_test

using namespace engine_choice_test;
using K = CCOModeKind;

TEST_F(EngineChoiceTest, HelpInAnyCaseAsFirstArgumentPrintsTheUsageAndTouchesNoBoard)
{
    for (const char* option : {"--HELP", "-h", "--help", "-H"}) {
        SCOPED_TRACE(option);
        testing::internal::CaptureStdout();
        const EngineRun run = RunEngine({Board(1, 100)}, {option}, {}, false);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(CCOOldEngine::usageText().toStdString(), printed);
        EXPECT_TRUE(run.built.empty());
        EXPECT_TRUE(run.refusals.empty());
        EXPECT_FALSE(AskedForBoards());
    }
    // Later in the line it is no help option: board 1 is oriented.
    zbtest::ExpectQtWarnings notABoard({"Veraze: Using Board Number 0"});
    testing::internal::CaptureStdout();
    const EngineRun later = RunEngine({Board(1, 100)}, {"1", "--help"});
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(std::vector<K>{K::Orient}, Kinds(later));
}

TEST_F(EngineChoiceTest, TheUsageTextListsTheTypesWithTheirDescriptionsInColumnTwenty)
{
    const std::string usage = CCOOldEngine::usageText().toStdString();
    EXPECT_EQ(0u, usage.find("Veraze usage:\nVeraze [Type] [Board Number] [Option]\nAvailable Options\n"
                             "--help, -h         Show this help message\nAvailable Veraze Types\n"
                             "0                  Default orient\n1                  4 point orient\n"));
    for (const char* line : {"\n9                  Kavio camera enumeration\n", "\n10                 80 points orient\n",
                             "\n13                 Bellagon Calibration with 15 points\n",
                             "\n15                 Farpane 4 point calibration\n"})
        EXPECT_NE(std::string::npos, usage.find(line)) << line;
    EXPECT_EQ(usage.size() - std::string("21                 Table 617i calibration\n").size(),
              usage.find("21                 Table 617i calibration\n"));
    for (const char* absent : {"\n14 ", "\n16 ", "\n17 ", "\n18 ", "\n19 ", "\n20 ", "-Force", "-Rect"})
        EXPECT_EQ(std::string::npos, usage.find(absent)) << absent;
}

TEST_F(EngineChoiceTest, TheCommandLineGivesTypeBoardAndOptions)
{
    zbtest::ClientServicePort noService;
    const struct {
        std::vector<std::string> arguments;
        int type, board;
        bool orientAfter, force, resizable;
        int override;
        QRect rect;
    } cases[] = {
        {{}, 0, 0, true, false, false, 0, QRect()},
        {{"3", "1", "-Rect:0,0,1024,768"}, 3, 1, true, false, false, 0, QRect(QPoint(0, 0), QPoint(1023, 767))},
        {{"-Rect:10,20,110,220", "2"}, 0, 2, true, false, false, 0, QRect(QPoint(10, 20), QPoint(109, 219))},
        {{"7", "-NoOrientAfterCalibrate", "2"}, 7, 2, false, false, false, 0, QRect()},
        {{"7", "2"}, 7, 2, true, false, false, 0, QRect()},
        {{"13", "-HorizontalOverride2", "1", "-Resizable"}, 13, 1, true, false, true, 2, QRect()},
        {{"13", "x-HorizontalOverride:7", "3"}, 13, 3, true, false, false, 7, QRect()},
        {{"13", "-HorizontalOverrideX", "1"}, 13, 1, true, false, false, -1, QRect()},
        {{"13", "1", "-horizontaloverride2"}, 13, 1, true, false, false, 0, QRect()},
        {{"1", "2", "-Force"}, 1, 2, true, true, false, 0, QRect()},
        {{"1", "-Force"}, 1, 0, true, true, false, 0, QRect()},
        {{"-Force"}, 0, 0, true, false, false, 0, QRect()},
        {{"7", "2", "-Force"}, 7, 2, true, false, false, 0, QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "none" : c.arguments[0] + " " + std::to_string(c.arguments.size()));
        zbtest::ExpectQtWarnings notNumbers({"Veraze: Using Board Number 0", "Veraze: Using Veraze Type 0"});
        CommandLine commandLine(c.arguments);
        CCOOldEngine engine(0, nullptr, nullptr);
        engine.parseCommandLine();
        EXPECT_EQ(c.type, engine.orientationType());
        EXPECT_EQ(c.board, engine.boardNumber());
        EXPECT_EQ(c.orientAfter, engine.orientAfterCalibrate());
        EXPECT_EQ(c.force, engine.force());
        EXPECT_EQ(c.resizable, engine.resizable());
        EXPECT_EQ(c.override, engine.horizontalOverride());
        EXPECT_EQ(c.rect, engine.specifiedRect());
        EXPECT_EQ(c.rect.isNull(), engine.specifiedRect().isNull());
    }
}

TEST_F(EngineChoiceTest, ANumberThatIsNoneIsLoggedAndTakenAsZero)
{
    zbtest::ClientServicePort noService;
    zbtest::ExpectQtWarnings type({"Veraze: Using Veraze Type 0"});
    zbtest::ExpectQtWarnings board({"Veraze: Using Board Number 0"});
    CommandLine commandLine({"four", "one"});
    CCOOldEngine engine(0, nullptr, nullptr);
    engine.parseCommandLine();
    EXPECT_EQ(0, engine.orientationType());
    EXPECT_EQ(0, engine.boardNumber());
    EXPECT_EQ(1u, type.Seen());
    EXPECT_EQ(1u, board.Seen());
}

TEST_F(EngineChoiceTest, WithoutATypeTheBoardsModelChoosesItByTheRulesInOrder)
{
    const struct {
        const char* name;
        std::vector<tagZBSDK_BOARD_SETTINGS> boards;
        std::vector<std::string> arguments;
        int type;
        K kind;
        int model;  // the model the mode is built with
    } cases[] = {
        {"projected", {Board(1, 100)}, {}, 0, K::Orient, 100},
        {"not projected", {Board(1, 100, false)}, {}, 8, K::NonProjectedOrient, 100},
        {"two-camera board", {Board(1, 150, false)}, {}, 14, K::CorvexCalibration, 150},
        {"touch frame 159", {Board(1, 159, false)}, {}, 15, K::CalvenneCalibration, 159},
        {"touch frame 162", {Board(1, 162)}, {}, 15, K::CalvenneCalibration, 162},
        {"podium alone", {Board(1, 160)}, {}, 17, K::FPPodiumCalibration, 160},
        {"podium 161 alone, not projected", {Board(1, 161, false)}, {}, 17, K::FPPodiumCalibration, 161},
        {"podium among two", {Board(1, 160), Board(2, 100)}, {}, 0, K::Orient, 160},
        {"podium among two, not projected", {Board(1, 160, false), Board(2, 100)}, {}, 8, K::NonProjectedOrient, 160},
        {"podium among two, named", {Board(1, 100), Board(2, 160)}, {"0", "2"}, 17, K::FPPodiumCalibration, 160},
        {"podium with a closed one", {Board(1, 160), Board(2, 100, true, ZB_BOARD_CLOSED)}, {}, 17,
         K::FPPodiumCalibration, 160},
        {"projector", {Board(1, 167)}, {}, 18, K::TessalyOrient, 167},
        {"projector, type 0", {Board(1, 167)}, {"0"}, 18, K::TessalyOrient, 167},
        {"table", {Board(1, 169, false)}, {}, 21, K::TableOrientation, 169},
        {"first open board", {Board(1, 150, false, ZB_BOARD_CLOSED), Board(2, 167)}, {}, 18, K::TessalyOrient, 167},
        {"board above the count", {Board(1, 100, false)}, {"0", "5"}, 8, K::NonProjectedOrient, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EngineRun run = RunEngine(c.boards, c.arguments);
        EXPECT_EQ(c.type, run.type);
        ASSERT_EQ(1u, run.built.size());
        EXPECT_EQ(c.kind, run.built[0].kind);
        EXPECT_EQ(c.model, run.built[0].model);
        EXPECT_EQ(1, run.processed);
        EXPECT_TRUE(run.refusals.empty());
    }
}

TEST_F(EngineChoiceTest, ATypeGivenBuildsItsModeWithModelZero)
{
    const EngineRun run = RunEngine({Board(1, 167)}, {"18", "1"});
    ASSERT_EQ(1u, run.built.size());
    EXPECT_EQ(K::TessalyOrient, run.built[0].kind);
    EXPECT_EQ(0, run.built[0].model);
    EXPECT_EQ(1, run.built[0].board);
    EXPECT_EQ(ORIENT_TYPE_PROJECTOR_PEN, run.built[0].type);
    EXPECT_EQ(10, run.built[0].precision);
}

TEST_F(EngineChoiceTest, RefusalsShowTheirBoxAndBuildNothing)
{
    const struct {
        const char* name;
        std::vector<tagZBSDK_BOARD_SETTINGS> boards;
        std::vector<std::string> arguments;
        const char* refusal;  // null: the mode runs
    } cases[] = {
        {"no board", {}, {}, kNoBoard},
        {"no board, type given", {}, {"1", "1"}, kNoBoard},
        {"only a closed board", {Board(1, 100, true, ZB_BOARD_CLOSED)}, {}, kNoBoard},
        {"only a private board", {Board(1, 100, true, ZB_BOARD_OPEN_PRIVATE)}, {}, kNoBoard},
        {"a closed board named", {Board(1, 100, true, ZB_BOARD_CLOSED)}, {"1", "1"}, kNoBoard},
        {"model 166", {Board(1, 166)}, {"1", "1"}, kNothingToOrient},
        {"model 68", {Board(1, 68)}, {}, kNothingToOrient},
        {"model 166 with -Force alone", {Board(1, 166)}, {"-Force"}, kNothingToOrient},
        {"model 166, -Force and a board", {Board(1, 166)}, {"1", "1", "-Force"}, nullptr},
        {"model 166 beside an orientable one", {Board(1, 166), Board(2, 100)}, {"1", "1"}, nullptr},
        {"needs calibration", {Board(1, 100, true, ZB_BOARD_CALIBRATION_NEEDED)}, {}, nullptr},
        {"limited", {Board(1, 100, true, ZB_BOARD_LIMITED_FUNCTIONALITY)}, {}, nullptr},
    };
    zbtest::ExpectQtWarnings forceAsType({"Veraze: Using Veraze Type 0"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EngineRun run = RunEngine(c.boards, c.arguments);
        if (c.refusal) {
            EXPECT_EQ(std::vector<std::string>{c.refusal}, run.refusals);
            EXPECT_TRUE(run.built.empty());
        } else {
            EXPECT_TRUE(run.refusals.empty());
            EXPECT_EQ(1u, run.built.size());
        }
    }
}

TEST_F(EngineChoiceTest, EachTypeBuildsItsModesWithTheirArguments)
{
    // Board 1 stores precision 7 (12 points: grid 5).
    const std::vector<tagZBSDK_BOARD_SETTINGS> board{Board(1, 100, true, ZB_BOARD_OPEN, 7)};
    const QRect rect(QPoint(0, 0), QPoint(1023, 767));
    const struct {
        std::vector<std::string> arguments;
        K kind;
        int type, precision;
        bool specified;
        int stripType;
    } cases[] = {
        {{"0", "1", "-Rect:0,0,1024,768"}, K::Orient, ORIENT_TYPE_STANDARD, 5, true, 0},
        {{"1", "1", "-Rect:0,0,1024,768"}, K::Orient, ORIENT_TYPE_STANDARD, 1, true, 0},
        {{"2", "1", "-Rect:0,0,1024,768"}, K::Orient, ORIENT_TYPE_STANDARD, 4, true, 0},
        {{"3", "1", "-Rect:0,0,1024,768"}, K::Orient, ORIENT_TYPE_STANDARD, 7, true, 0},
        {{"4", "1"}, K::StripOrient, ORIENT_TYPE_STRIP, 1, false, 0},
        {{"5", "1"}, K::StripOrient, ORIENT_TYPE_STRIP, 1, false, 1},
        {{"6", "1"}, K::StripOrient, ORIENT_TYPE_STRIP, 1, false, 2},
        {{"8", "1"}, K::NonProjectedOrient, ORIENT_TYPE_NON_PROJECTED, 1, false, 0},
        {{"9", "1"}, K::KavioCameraEnumeration, CALIBRATION_TYPE_KAVIO, 0, false, 0},
        {{"10", "1", "-Rect:0,0,1024,768"}, K::Orient, ORIENT_TYPE_STANDARD, 8, false, 0},
        {{"11", "1", "-Rect:0,0,1024,768"}, K::Orient, ORIENT_TYPE_STANDARD, 5, false, 0},
        {{"14", "1"}, K::CorvexCalibration, CALIBRATION_TYPE_CORVEX, 5, false, 0},
        {{"15", "1"}, K::CalvenneCalibration, ORIENT_TYPE_STANDARD, 1, false, 0},
        {{"16", "1"}, K::VelkaOrient, 0, 0, false, 0},
        {{"18", "1"}, K::TessalyOrient, ORIENT_TYPE_PROJECTOR_PEN, 10, false, 0},
        {{"20", "1"}, K::TessalyAlignment, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        const EngineRun run = RunEngine(board, c.arguments);
        ASSERT_EQ(1u, run.built.size());
        const CCOModeRequest& built = run.built[0];
        EXPECT_EQ(c.kind, built.kind);
        EXPECT_EQ(1, built.board);
        // Type 0 reads the model for its automatic choice; the two-camera calibration has its own.
        EXPECT_EQ(c.kind == K::CorvexCalibration ? 150 : c.arguments[0] == "0" ? 100 : 0, built.model);
        EXPECT_EQ(c.type, built.type);
        EXPECT_EQ(c.precision, built.precision);
        EXPECT_EQ(c.specified, built.specifiedScreen.has_value());
        if (c.specified)
            EXPECT_EQ(rect, *built.specifiedScreen);
        EXPECT_EQ(c.stripType, built.stripType);
        EXPECT_EQ(1, run.processed);
        EXPECT_EQ(0, run.asked);
    }
}

TEST_F(EngineChoiceTest, TypesWithoutARowEndWithoutAMode)
{
    for (const char* type : {"12", "22", "30", "-1"}) {
        SCOPED_TRACE(type);
        const EngineRun run = RunEngine({Board(1, 100)}, {type, "1"});
        EXPECT_TRUE(run.built.empty());
        EXPECT_EQ(0, run.processed);
        EXPECT_TRUE(run.refusals.empty());
    }
}

TEST_F(EngineChoiceTest, ChainsAskTheFinishedModeAndBuildTheNext)
{
    const struct {
        const char* name;
        std::vector<tagZBSDK_BOARD_SETTINGS> boards;
        std::vector<std::string> arguments;
        std::deque<bool> answers;
        std::vector<K> kinds;
        int asked;
    } cases[] = {
        {"calibration, then orientation", {Board(1, 100)}, {"7", "1"}, {true}, {K::KavioCalibration, K::Orient}, 1},
        {"calibration declines", {Board(1, 100)}, {"7", "1"}, {false}, {K::KavioCalibration}, 1},
        {"no orientation asked", {Board(1, 100), Board(2, 100)}, {"7", "-NoOrientAfterCalibrate", "2"}, {true},
         {K::KavioCalibration}, 0},
        {"podium, then orientation", {Board(1, 160)}, {"17", "1"}, {true}, {K::FPPodiumCalibration, K::Orient}, 1},
        {"podium declines", {Board(1, 160)}, {"17", "1"}, {false}, {K::FPPodiumCalibration}, 1},
        {"boom, projector, alignment", {Board(1, 167)}, {"19", "1"}, {true, true},
         {K::TessalyBoomSetting, K::TessalyOrient, K::TessalyAlignment}, 2},
        {"projector declines", {Board(1, 167)}, {"19", "1"}, {true, false},
         {K::TessalyBoomSetting, K::TessalyOrient}, 2},
        {"boom declines, asked again", {Board(1, 167)}, {"19", "1"}, {false, true},
         {K::TessalyBoomSetting, K::TessalyAlignment}, 2},
        {"boom declines twice", {Board(1, 167)}, {"19", "1"}, {false, false}, {K::TessalyBoomSetting}, 2},
        {"table, then calibration", {Board(1, 169, false)}, {}, {true}, {K::TableOrientation, K::TableCalibration}, 1},
        {"table declines", {Board(1, 169, false)}, {"21", "1"}, {false}, {K::TableOrientation}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EngineRun run = RunEngine(c.boards, c.arguments, c.answers);
        EXPECT_EQ(c.kinds, Kinds(run));
        EXPECT_EQ(c.asked, run.asked);
        EXPECT_EQ(static_cast<int>(c.kinds.size()), run.processed);
    }
}

TEST_F(EngineChoiceTest, TheOrientationAfterACalibrationTakesTheBoardsGridAndNoRectangle)
{
    // Board 2, a large camera board storing precision 1 (9 points: grid 4).
    const EngineRun run = RunEngine({Board(1, 100), Board(2, 153, true, ZB_BOARD_OPEN, 1)},
                              {"7", "-NoOrientAfterCalibrate", "2", "-Rect:0,0,10,10"}, {true});
    ASSERT_EQ(1u, run.built.size());
    EXPECT_EQ(2, run.built[0].board);
    EXPECT_FALSE(run.built[0].orientAfterCalibrate);
    EXPECT_EQ(2, run.built[0].precision) << "6 points on a large camera board";

    const EngineRun chained = RunEngine({Board(1, 157, true, ZB_BOARD_OPEN, 1)}, {"7", "1", "-Rect:0,0,10,10"}, {true});
    ASSERT_EQ(2u, chained.built.size());
    EXPECT_TRUE(chained.built[0].orientAfterCalibrate);
    EXPECT_EQ(CALIBRATION_TYPE_KAVIO, chained.built[0].type);
    EXPECT_EQ(0, chained.built[0].model);
    EXPECT_EQ(ORIENT_TYPE_AFTER_CALIBRATION, chained.built[1].type);
    EXPECT_EQ(4, chained.built[1].precision);
    EXPECT_FALSE(chained.built[1].specifiedScreen.has_value());

    const EngineRun other = RunEngine({Board(1, 100)}, {"7", "1"});
    ASSERT_EQ(1u, other.built.size());
    EXPECT_EQ(1, other.built[0].precision) << "4 points elsewhere";
}

TEST_F(EngineChoiceTest, TheLargeWallAndCameraBarTakeTheirPanelAndFifteenPoints)
{
    const struct {
        const char* name;
        int model;
        std::vector<std::string> arguments;
        std::deque<int> panelSetting;
        std::vector<K> kinds;
        int override;
        bool resizable;
    } cases[] = {
        {"147 keeps the option's digit", 147, {"13", "-HorizontalOverride2", "1", "-Resizable"}, {},
         {K::LargeWallCalibration}, 2, true},
        {"148 keeps a non-digit", 148, {"13", "-HorizontalOverrideX", "1"}, {}, {K::LargeWallCalibration}, -1, false},
        {"149 reads its panel", 149, {"13", "-HorizontalOverride0", "1"}, {1}, {K::LargeWallCalibration}, 1, false},
        {"149 out-of-range panel", 149, {"13", "-HorizontalOverride0", "1"}, {5}, {K::LargeWallCalibration}, 0, false},
        {"149 out-of-range digit", 149, {"13", "-HorizontalOverride7", "1"}, {}, {K::LargeWallCalibration}, 0, false},
        {"149 keeps a digit in range", 149, {"13", "-HorizontalOverride2", "1"}, {}, {K::LargeWallCalibration}, 2,
         false},
        {"camera bar 144", 144, {"13", "1"}, {}, {K::BellagonCalibration}, 0, false},
        {"camera bar 155", 155, {"13", "1"}, {}, {K::BellagonCalibration}, 0, false},
        {"other model", 100, {"13", "1"}, {}, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_intSettings = c.panelSetting;
        const EngineRun run = RunEngine({Board(1, c.model)}, c.arguments);
        ASSERT_EQ(c.kinds, Kinds(run));
        if (!c.panelSetting.empty())
            EXPECT_EQ((std::vector<std::pair<int, int>>{{ZBSDK_BIS_PANEL_INDEX, 1}}), IntSettingsAsked());
        else
            EXPECT_TRUE(IntSettingsAsked().empty());
        if (c.kinds.empty())
            continue;
        const CCOModeRequest& built = run.built[0];
        EXPECT_EQ(c.model, built.model) << "read afresh";
        EXPECT_EQ(6, built.precision);
        EXPECT_EQ(c.kinds[0] == K::BellagonCalibration ? CALIBRATION_TYPE_BELLAGON : CALIBRATION_TYPE_LARGE_WALL,
                  built.type);
        if (c.kinds[0] == K::LargeWallCalibration) {
            EXPECT_EQ(c.override, built.horizontalOverride);
            EXPECT_EQ(c.resizable, built.resizable);
        }
    }
}

TEST_F(EngineChoiceTest, TheTableModesShareTheEnginesRecordsValueInitialised)
{
    const EngineRun run = RunEngine({Board(1, 169, false)}, {"21", "1"}, {true});
    ASSERT_EQ(2u, run.built.size());
    const CCOModeRequest& orientation = run.built[0];
    const CCOModeRequest& calibration = run.built[1];
    ASSERT_NE(nullptr, orientation.table);
    EXPECT_EQ(orientation.table, calibration.table) << "the same records for both";
    EXPECT_EQ(10000, orientation.tableProfile.size());
    EXPECT_EQ(10000, calibration.tableProfile.size());
    for (unsigned char byte : orientation.tableProfile)
        ASSERT_EQ(0, byte);
    ASSERT_EQ(2u, run.tables.size());
    EXPECT_TRUE(ZeroRecords(run.tables[0])) << "handed over value-initialised";
    EXPECT_EQ(std::string("\0\1\2\3", 4), std::string(run.tables[0].order, 4));
}

TEST_F(EngineChoiceTest, TheTableRecordsStartAtZeroWithTheCornerCamerasInOrder)
{
    // Default-initialised over bytes that are not zero, as on a used heap.
    alignas(CCOTableData) unsigned char storage[sizeof(CCOTableData)];
    std::memset(storage, 0xA5, sizeof storage);
    CCOTableData* table = new (storage) CCOTableData;
    EXPECT_TRUE(ZeroRecords(*table));
    EXPECT_EQ(0, table->order[0]);
    EXPECT_EQ(1, table->order[1]);
    EXPECT_EQ(2, table->order[2]);
    EXPECT_EQ(3, table->order[3]);
    table->~CCOTableData();
}

TEST_F(EngineChoiceTest, TheStoredPrecisionBecomesAGrid)
{
    const struct {
        int stored;
        std::deque<int> customPoints;
        int grid;
    } cases[] = {
        {0, {}, 1},  {1, {}, 4},   {2, {}, 7},   {3, {}, 1},   {4, {}, 1},  {5, {}, 8},  {6, {}, 3},
        {7, {}, 5},  {8, {}, 6},   {10, {}, 2},  {11, {}, 1},  {-1, {}, 1}, {9, {6}, 2}, {9, {15}, 6},
        {9, {4}, 1}, {9, {20}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        m_intSettings = c.customPoints;
        const EngineRun run = RunEngine({Board(1, 100, true, ZB_BOARD_OPEN, c.stored)}, {"0", "1"});
        ASSERT_EQ(1u, run.built.size());
        EXPECT_EQ(c.grid, run.built[0].precision);
        EXPECT_EQ(c.stored == 9 ? 1u : 0u, IntSettingsAsked().size());
        if (c.stored == 9)
            EXPECT_EQ(std::make_pair(int(ZBSDK_BIS_ORIENT_CUSTOM_POINTS), 1), IntSettingsAsked()[0]);
    }
}
