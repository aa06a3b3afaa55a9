// The workbench's board-dependent menus against a stand-in service that serves the models the
// simulator cannot be: which panel each family is offered, the Tools entries each port and model
// allows (and Advanced Board Settings back after a model-159 board), everything withdrawn without
// a present board or a service, the show/hide commands of the panels with the camera-board
// warning, the capability questions and the ASIC-camera flag, and the two hidden shortcuts.

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CBoardSettingsMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableData.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CZBCorvexWidget.h"
#include "CZBDiagActions.h"
#include "CZBDiagWorkbench.h"
#include "CZBKaviobarWidget.h"
#include "CZBBeamoraWidget.h"
#include "CZBBellagonWidget.h"
#include "CZBPellionWidget.h"
#include "CZBQuintrelWidget.h"
#include "CZBRT920barWidget.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSeries600Widget.h"
#include "DiagWidgetTest.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

namespace menu_state_test {

constexpr int kWaitMs = 20000;
constexpr int kNamespaceMs = 60000;

tagZBSDK_BOARD_SETTINGS Board(int number, int model, int status = 0)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = static_cast<ZB_BOARD_STATUS>(status);
    return record;
}

// The panels of the View menu in grid order, with the table entry last.
enum Entry { Quintrel, Kavio, RT920, Series600, Corvex, Bellagon, Pellion, Beamora, Table, EntryCount };
using Mask = unsigned;
constexpr Mask Bit(Entry entry)
{
    return 1u << entry;
}
constexpr Mask kEightPanels = (1u << Table) - 1;

// A stand-in service with the given boards, answering the questions of the workbench and its
// records (USB as m_usb says, camera system type m_systemType), and a workbench on a shown main
// window with its menus, tool bar and panels.
class MenuStateTest : public DiagWidgetTest {
protected:
    void TearDown() override
    {
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
    }

    void Start(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        m_server->SetReply(ZBSDKMsg::GET_TRACE_FLAGS, IntReply(ZBSDKMsg::GET_TRACE_FLAGS, [] { return 0; }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_IS_USB,
                           IntReply(ZBSDKMsg::GET_BOARD_IS_USB, [this] { return m_usb.load() ? 1 : 0; }));
        m_server->SetReply(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, IntReply(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, [] { return 0; }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME,
                           [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                               CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME + 1, blocking,
                                                               L"ttyS3");
                           });
        m_server->SetReply(ZBSDKMsg::GET_KAVIO_SYSTEM_TYPE, [this](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            const CVariableData answer(1, CVariableData::DATA_TYPE_INT32, m_systemType.load());
            CVariableDataResponseMessage::Create(out, ZBSDKMsg::GET_KAVIO_SYSTEM_TYPE + 1, blocking, &answer);
        });
        m_server->Start();
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(ShowWorkbench(*m_window, *m_workbench, QSize(900, 600)));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_workbench->isServiceConnected() && m_workbench->boardCount() == int(boards.size()); },
            kWaitMs));
        m_actions = m_workbench->diagActions();
    }

    // What the board table does when the user chooses a board.
    void Choose(int board)
    {
        m_workbench->setActiveBoardNumber(board);
        m_workbench->updateMenuBar();
    }

    QAction* EntryAction(Entry entry) const
    {
        QAction* (CZBDiagActions::*const accessors[EntryCount])() const = {
            &CZBDiagActions::quintrelAction, &CZBDiagActions::KaviobarAction,  &CZBDiagActions::RT920barAction,
            &CZBDiagActions::series600Action, &CZBDiagActions::corvexAction,   &CZBDiagActions::bellagonAction,
            &CZBDiagActions::pellionAction,   &CZBDiagActions::beamoraAction,  &CZBDiagActions::tableAction};
        return (m_actions->*accessors[entry])();
    }
    QWidget* Panel(Entry entry) const
    {
        QWidget* const panels[Table] = {m_workbench->quintrelWidget(),  m_workbench->kaviobarWidget(),
                                        m_workbench->rt920barWidget(),  m_workbench->series600Widget(),
                                        m_workbench->corvexWidget(),    m_workbench->bellagonWidget(),
                                        m_workbench->pellionWidget(),   m_workbench->beamoraWidget()};
        return entry < Table ? panels[entry] : nullptr;
    }
    // The entries enabled now, among those of `among`.
    Mask Enabled(Mask among) const
    {
        Mask enabled = 0;
        for (int entry = 0; entry < EntryCount; ++entry)
            if ((among & Bit(Entry(entry))) && EntryAction(Entry(entry))->isEnabled())
                enabled |= Bit(Entry(entry));
        return enabled;
    }
    // The (board, capability) questions sent since the last ClearRequests.
    std::vector<std::pair<int, int>> CapabilitiesAsked()
    {
        std::vector<std::pair<int, int>> asked;
        for (const std::string& bytes : m_server->RawRequests())
            if (RequestIdOf(bytes) == ZBSDKMsg::GET_BOARD_CAPABILITIES)
                asked.emplace_back(ArgumentFromEnd(bytes, 2), ArgumentFromEnd(bytes, 1));
        return asked;
    }
    // The questions once `count` have come, and whatever else came meanwhile.
    std::vector<std::pair<int, int>> CapabilitiesAskedOnce(size_t count)
    {
        zbtest::EventuallyHandlingEvents([&] { return CapabilitiesAsked().size() >= count; }, kWaitMs);
        zbtest::EventuallyHandlingEvents([] { return false; }, 100);
        return CapabilitiesAsked();
    }
    // A capability answer of the service, once the sink has passed it on.
    void Answer(int board, int capability, int value)
    {
        auto* sink = qobject_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp());
        ASSERT_NE(sink, nullptr);
        int received = 0;
        const QMetaObject::Connection counting =
            QObject::connect(sink, &CZBSDK2AllHandlerImp::BoardCapabilitiesReceived, [&] { ++received; });
        CSmartPointer<MessageIntf> event;
        CVariableIntMessage::Create(&event, ZBSDKMsg::BOARD_CAPABILITIES, 3, board, capability, value);
        m_server->SendToClients(event);
        const bool passed = zbtest::EventuallyHandlingEvents([&] { return received == 1; }, kWaitMs);
        QObject::disconnect(counting);
        ASSERT_TRUE(passed);
    }
    // Runs `answer` on the next message box that comes up modal, from the event loop.
    void AnswerNextBox(std::function<void(QMessageBox&)> answer)
    {
        auto* poll = new QTimer(m_window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
            answer(*box);
        });
        poll->start(20);
    }

    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    CZBDiagActions* m_actions = nullptr;
    std::atomic<bool> m_usb{false};
    std::atomic<int> m_systemType{3};
};

TEST_F(MenuStateTest, TheViewAndToolsMenusAndTheToolBarHoldTheirEntriesInOrder)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 100)}));
    // Null stands for a separator.
    const auto entries = [](const QList<QAction*>& actions) {
        QList<QAction*> shown;
        for (QAction* action : actions)
            shown.append(action->isSeparator() ? nullptr : action);
        return shown;
    };
    QMenu* view = m_workbench->viewMenu();
    QMenu* tools = m_workbench->toolsMenu();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(view->title(), "&View");
    EXPECT_EQ(tools->title(), "Tools");
    EXPECT_EQ(entries(view->actions()),
              (QList<QAction*>{m_actions->toolbarAction(), m_actions->statusbarAction(), m_actions->quintrelAction(),
                               m_actions->KaviobarAction(), m_actions->RT920barAction(), m_actions->series600Action(),
                               m_actions->corvexAction(), m_actions->bellagonAction(), m_actions->pellionAction(),
                               m_actions->beamoraAction()}));
    EXPECT_EQ(entries(tools->actions()),
              (QList<QAction*>{m_actions->advancedBoardSettingsAction(), nullptr, m_actions->traceAction(),
                               m_actions->sendCommandAction(), m_actions->PnPEnumAction(),
                               m_actions->switchSettingTestAction(), nullptr, m_actions->optionsAction()}));
    QToolBar* bar = m_workbench->diagToolBar();
    EXPECT_EQ(bar->windowTitle(), "ToolBar");
    EXPECT_EQ(entries(bar->actions()),
              (QList<QAction*>{m_actions->toolbarCopyAction(), m_actions->toolbarPrintAction(),
                               m_actions->toolbarStartStopAction(), m_actions->toolbarClearLogAction(),
                               m_actions->toolbarTraceAction(), m_actions->toolbarReportAction(),
                               m_actions->toolbarEraserAction(), m_actions->toolbarBlackPenAction(),
                               m_actions->toolbarBluePenAction(), m_actions->toolbarRedPenAction(),
                               m_actions->toolbarGreenPenAction()}));
    EXPECT_TRUE(m_actions->toolbarAction()->isChecked());
}

TEST_F(MenuStateTest, EachFamilyIsOfferedItsOwnPanelAndTheToolsItsPortAndModelAllow)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    struct Case {
        int model;
        bool usb;
        Mask offered;
        bool asksProximity;  // capabilities 2 and 3 asked besides 0
        bool switchTest;
        bool traceAndSend;
        int systemType;  // after the choice
    };
    constexpr Mask Q = Bit(Quintrel);
    const Case cases[] = {
        {139, true, Q | Bit(Kavio), false, true, true, 3},
        {142, false, Q | Bit(RT920), false, false, true, 3},
        {143, true, Q | Bit(Series600), false, false, true, 3},
        {152, false, Q | Bit(Series600), false, false, true, 3},
        {154, true, Q | Bit(Series600), false, false, true, 3},
        {150, false, Q | Bit(Corvex), false, false, true, 3},
        {144, true, Q | Bit(Bellagon), false, false, true, 3},
        {155, false, Q | Bit(Bellagon), false, false, true, 3},
        {153, true, Q | Bit(Pellion), true, false, true, 3},
        {157, false, Q | Bit(Pellion), true, false, true, 3},
        {168, true, Q | Bit(Pellion), true, false, true, 3},
        {165, false, Q | Bit(Pellion), true, false, true, 3},
        {167, true, Q | Bit(Beamora), false, false, true, 3},
        {169, false, Q | Bit(Table), false, false, true, 3},
        {159, false, 0, false, false, false, 3},
        {100, false, Q, false, false, true, 3},
        {20, true, Q, false, true, true, 3},
    };
    std::list<tagZBSDK_BOARD_SETTINGS> boards;
    int number = 0;
    for (const Case& c : cases)
        boards.push_back(Board(++number, c.model));
    ASSERT_NO_FATAL_FAILURE(Start(boards));
    EXPECT_EQ(m_workbench->getCameraSysType(), 3) << "the board table's first refresh chose board 1, a camera board";

    number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model));
        ++number;
        m_usb = c.usb;
        m_systemType = 3;
        m_server->ClearRequests();
        Choose(number);
        EXPECT_EQ(Enabled(kEightPanels), c.offered & kEightPanels);
        if (c.offered & Bit(Table))
            EXPECT_TRUE(m_actions->tableAction()->isEnabled());
        EXPECT_EQ(m_workbench->quintrelWidget()->currentBoardNumber(), number);
        EXPECT_TRUE(m_actions->toolbarTraceAction()->isEnabled());
        EXPECT_EQ(m_actions->traceAction()->isEnabled(), c.traceAndSend);
        EXPECT_EQ(m_actions->sendCommandAction()->isEnabled(), c.traceAndSend);
        EXPECT_EQ(m_actions->advancedBoardSettingsAction()->isEnabled(), c.model != 159);
        EXPECT_EQ(m_actions->PnPEnumAction()->isEnabled(), !c.usb);
        EXPECT_EQ(m_actions->portSettingsAction()->isEnabled(), !c.usb);
        EXPECT_EQ(m_actions->switchSettingTestAction()->isEnabled(), c.switchTest);
        EXPECT_EQ(m_workbench->getCameraSysType(), c.systemType);
        std::vector<std::pair<int, int>> expected{{number, 0}};
        if (c.asksProximity)
            expected.insert(expected.end(), {{number, 2}, {number, 3}});
        EXPECT_EQ(CapabilitiesAskedOnce(expected.size()), expected);
        for (int entry = 0; entry < EntryCount; ++entry)
            EXPECT_FALSE(EntryAction(Entry(entry))->isChecked());
        if (c.model == 139)
            m_systemType = 2;  // the next camera board's answer; another family keeps the last one
    }
    SaveScreenshot(*m_window, "menu-states-after-choices");
}

TEST_F(MenuStateTest, TheCameraSystemTypeIsAskedForEveryCameraBoardAndKeptOtherwise)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 139), Board(2, 157), Board(3, 139)}));
    struct Step {
        int board;
        int answer;
        int type;
    };
    const Step steps[] = {{1, 3, 3}, {2, 2, 3}, {3, 2, 2}, {1, 0, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.board);
        m_systemType = step.answer;
        Choose(step.board);
        EXPECT_EQ(m_workbench->getCameraSysType(), step.type);
    }
    m_workbench->setCameraSysType(4);
    EXPECT_EQ(m_workbench->getCameraSysType(), 4);
}

TEST_F(MenuStateTest, AdvancedBoardSettingsComesBackAfterAModel159Board)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 159), Board(2, 157), Board(3, 20)}));
    struct Step {
        int board;
        bool advanced;
    };
    for (const Step& step : {Step{1, false}, Step{2, true}, Step{1, false}, Step{3, true}}) {
        SCOPED_TRACE(step.board);
        Choose(step.board);
        EXPECT_EQ(m_actions->advancedBoardSettingsAction()->isEnabled(), step.advanced);
        EXPECT_EQ(m_actions->traceAction()->isEnabled(), step.advanced);
        EXPECT_EQ(m_actions->sendCommandAction()->isEnabled(), step.advanced);
    }
    // The Tools menu the user opens shows it so.
    QMenu* tools = m_workbench->toolsMenu();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->title(), "Tools");
    EXPECT_TRUE(tools->actions().contains(m_actions->advancedBoardSettingsAction()));
}

TEST_F(MenuStateTest, WithoutAPresentBoardOrAServiceEveryPanelAndToolIsWithdrawn)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 157, ZB_BOARD_CLOSED)}));
    const auto everythingWithdrawn = [&] {
        EXPECT_EQ(Enabled(kEightPanels), 0u);
        EXPECT_FALSE(m_actions->toolbarTraceAction()->isEnabled());
        for (QAction* tool : {m_actions->traceAction(), m_actions->sendCommandAction(), m_actions->PnPEnumAction(),
                              m_actions->switchSettingTestAction()})
            EXPECT_FALSE(tool->isEnabled()) << tool->text().toStdString();
        for (int entry = 0; entry < Table; ++entry) {
            EXPECT_FALSE(EntryAction(Entry(entry))->isChecked());
            EXPECT_FALSE(Panel(Entry(entry))->isVisible());
        }
    };
    {
        SCOPED_TRACE("no present board");
        Choose(1);
        everythingWithdrawn();
    }

    // The board turns present: its panel is offered and the user opens it.
    CSmartPointer<MessageIntf> pushed;
    const std::list<tagZBSDK_BOARD_SETTINGS> present{Board(1, 157)};
    CBoardSettingsMessage::Create(&pushed, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &present);
    m_server->SendToClients(pushed);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_workbench->presentBoardCount() == 1; }, kWaitMs));
    Choose(1);
    ASSERT_EQ(Enabled(kEightPanels), Bit(Quintrel) | Bit(Pellion));
    m_actions->pellionAction()->trigger();
    ASSERT_TRUE(m_workbench->pellionWidget()->isVisible());

    // The service goes: the watch notices, and the next update withdraws and closes it all.
    m_server->Stop();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !m_workbench->isServiceRunning(); }, kWaitMs));
    m_workbench->checkZBService();
    ASSERT_FALSE(m_workbench->isServiceConnected());
    {
        SCOPED_TRACE("no service");
        m_workbench->updateMenuBar();
        everythingWithdrawn();
    }
}

TEST_F(MenuStateTest, ChoosingATwoCameraBoardClosesTheOpen350SeriesPanel)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 152), Board(2, 150)}));
    Choose(1);
    QAction* series600 = m_actions->series600Action();
    ASSERT_TRUE(series600->isEnabled());
    series600->trigger();
    ASSERT_TRUE(series600->isChecked());
    ASSERT_TRUE(m_workbench->series600Widget()->isVisible());
    SaveScreenshot(*m_window, "menu-states-350-series-open");

    Choose(2);
    EXPECT_EQ(Enabled(kEightPanels), Bit(Quintrel) | Bit(Corvex));
    EXPECT_FALSE(m_workbench->series600Widget()->isVisible());
    EXPECT_FALSE(series600->isChecked());
    EXPECT_FALSE(series600->isEnabled());
    SaveScreenshot(*m_window, "menu-states-two-camera-board");
}

TEST_F(MenuStateTest, EachPanelFollowsItsEntryAndAsksWhatItNeeds)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 100)}));
    Choose(1);
    m_workbench->enableAllDialogs();
    struct Case {
        Entry entry;
        std::vector<int> asked;  // capabilities of board 1 asked on showing
        bool processedData;      // processed data switched on while shown
    };
    const Case cases[] = {
        {Quintrel, {}, true},  {RT920, {}, false},   {Series600, {0}, false}, {Corvex, {}, false},
        {Bellagon, {}, false}, {Pellion, {2, 3}, false}, {Beamora, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EntryAction(c.entry)->text().toStdString());
        m_workbench->clearProcessedData();
        zbtest::EventuallyHandlingEvents([] { return false; }, 100);
        m_server->ClearRequests();
        // The user opens the View menu and picks the entry.
        QAction* action = EntryAction(c.entry);
        m_workbench->viewMenu()->popup(m_window->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_workbench->viewMenu()->isVisible(); }, kWaitMs));
        m_workbench->viewMenu()->setActiveAction(action);
        QTest::keyClick(m_workbench->viewMenu(), Qt::Key_Return);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Panel(c.entry)->isVisible(); }, kWaitMs));
        EXPECT_TRUE(action->isChecked());
        std::vector<std::pair<int, int>> expected;
        for (int capability : c.asked)
            expected.emplace_back(1, capability);
        EXPECT_EQ(CapabilitiesAskedOnce(expected.size()), expected);
        EXPECT_EQ(m_workbench->isProcessedData(), c.processedData);

        action->trigger();
        EXPECT_FALSE(action->isChecked());
        EXPECT_FALSE(Panel(c.entry)->isVisible());
        EXPECT_EQ(m_workbench->isProcessedData(), c.processedData) << "hiding leaves processed data as it is";
    }
}

TEST_F(MenuStateTest, TheKavioBarShowsOnlyAfterItsWarningWhateverTheAnswer)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 139)}));
    Choose(1);
    QAction* kavio = m_actions->KaviobarAction();
    ASSERT_TRUE(kavio->isEnabled());
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        bool asked = false;
        AnswerNextBox([&](QMessageBox& box) {
            asked = true;
            EXPECT_FALSE(m_workbench->kaviobarWidget()->isVisible()) << "the panel waits for the answer";
            EXPECT_EQ(box.parentWidget(), nullptr);
            EXPECT_EQ(box.icon(), QMessageBox::Warning);
            EXPECT_EQ(box.windowTitle(), "WARNING");
            EXPECT_EQ(box.text(), "Use of the Kavio diagnostic tools could render your system inoperable.");
            EXPECT_EQ(box.informativeText(),
                      "Please contact ZENTA Technical Support before you attempt to use the Kavio diagnostic tools.");
            EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
            if (key == Qt::Key_Return)
                SaveScreenshot(box, "menu-states-kavio-warning");
            QTest::keyClick(&box, Qt::Key(key));
        });
        kavio->trigger();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(kavio->isChecked());
        EXPECT_TRUE(m_workbench->kaviobarWidget()->isVisible());

        kavio->trigger();
        EXPECT_FALSE(m_workbench->kaviobarWidget()->isVisible()) << "hiding asks nothing";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(MenuStateTest, TheDangerousButtonsShortcutEnablesOnlyTheShownPanelsButtons)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 139), Board(2, 150)}));
    QPushButton* systemType = m_workbench->kaviobarWidget()->systemTypeBtn();
    QPushButton* enumeration = m_workbench->kaviobarWidget()->enumerationBtn();
    QPushButton* exposure = m_workbench->corvexWidget()->CorvexExposureBtn();
    systemType->setEnabled(false);
    ASSERT_FALSE(enumeration->isEnabled());
    ASSERT_FALSE(exposure->isEnabled());

    // Nothing shown: nothing enabled.
    m_workbench->enableDangerousBtn();
    EXPECT_FALSE(systemType->isEnabled());
    EXPECT_FALSE(enumeration->isEnabled());
    EXPECT_FALSE(exposure->isEnabled());

    // The camera-board bar shown: its two buttons only.
    Choose(1);
    AnswerNextBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    m_actions->KaviobarAction()->trigger();
    ASSERT_TRUE(m_workbench->kaviobarWidget()->isVisible());
    m_workbench->enableDangerousBtn();
    EXPECT_TRUE(systemType->isEnabled());
    EXPECT_TRUE(enumeration->isEnabled());
    EXPECT_FALSE(exposure->isEnabled());

    // The two-camera panel shown: its exposure button.
    Choose(2);
    m_actions->corvexAction()->trigger();
    ASSERT_TRUE(m_workbench->corvexWidget()->isVisible());
    m_workbench->enableDangerousBtn();
    EXPECT_TRUE(exposure->isEnabled());
    SaveScreenshot(*m_window, "menu-states-exposure-enabled");
}

TEST_F(MenuStateTest, TheAllDialogsShortcutOffersEveryPanelUntilTheNextUpdate)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 100)}));
    m_usb = true;
    Choose(1);
    ASSERT_EQ(Enabled(kEightPanels), Bit(Quintrel));
    ASSERT_FALSE(m_actions->portSettingsAction()->isEnabled());

    m_workbench->enableAllDialogs();
    EXPECT_EQ(Enabled(kEightPanels), kEightPanels);
    EXPECT_TRUE(m_actions->portSettingsAction()->isEnabled());
    SaveScreenshot(*m_window, "menu-states-all-dialogs");

    m_workbench->updateMenuBar();
    EXPECT_EQ(Enabled(kEightPanels), Bit(Quintrel));
    EXPECT_FALSE(m_actions->portSettingsAction()->isEnabled());

    // The keys on the main window do the same.
    QApplication::setActiveWindow(m_window.get());
    QTest::keyClick(m_window.get(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Enabled(kEightPanels), kEightPanels);
    EXPECT_TRUE(m_actions->portSettingsAction()->isEnabled());
}

TEST_F(MenuStateTest, TheASICCameraFlagFollowsTheActiveBoardsCapabilityTwo)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 157), Board(2, 165)}));
    EXPECT_FALSE(m_workbench->isASICCamera()) << "false at start";
    Choose(1);
    struct Step {
        const char* name;
        int board, capability, value;
        bool flag;
    };
    const Step steps[] = {
        {"answered 1", 1, 2, 1, true},
        {"another board's answer", 2, 2, 0, true},
        {"another capability", 1, 3, 0, true},
        {"answered 0", 1, 2, 0, false},
        {"answered 1 again", 1, 2, 1, true},
        {"answered 2", 1, 2, 2, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(Answer(step.board, step.capability, step.value));
        EXPECT_EQ(m_workbench->isASICCamera(), step.flag);
    }
    // The large camera-board panel, shown, asks again and takes the new answer.
    m_server->ClearRequests();
    m_actions->pellionAction()->trigger();
    EXPECT_EQ(CapabilitiesAskedOnce(2), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}}));
    ASSERT_NO_FATAL_FAILURE(Answer(1, 2, 1));
    EXPECT_TRUE(m_workbench->isASICCamera());
    ASSERT_NO_FATAL_FAILURE(Answer(1, 3, 1));
    EXPECT_TRUE(m_workbench->pellionWidget()->proximityTestBtn()->isEnabled());
}

}  // namespace menu_state_test
