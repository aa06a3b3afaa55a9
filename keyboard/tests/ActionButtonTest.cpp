// The buttons that act when clicked, on a private X server with real clicks: a command button
// starting its program or command, the help button opening its topic, a menu button's items and
// where its menu opens, and a mouse-state button's faces.

#include <QWindow>

#include "ButtonTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandButton.h"
#include "CommandToolModel.h"
#include "HelpButton.h"
#include "LauncherTestSupport.h"
#include "MenuButton.h"
#include "MenuItemModel.h"
#include "MenuToolModel.h"
#include "PictureChecks.h"
#include "StateButton.h"
#include "StateToolModel.h"

namespace actionbuttontest {

using buttontest::ClickAt;
using buttontest::kButtonWaitMs;
using buttontest::MarkingTranslator;
using buttontest::RecordingController;
using launchertest::Call;

bool ClickOn(QWidget& widget, int mouseButton = 1)
{
    return ClickAt(widget.mapToGlobal(widget.rect().center()), mouseButton);
}

bool Pump(const std::function<bool()>& done)
{
    return zbtest::EventuallyHandlingEvents(done, kButtonWaitMs);
}

// The pixels of an icon at a size, or of nothing for a picture that is missing.
QByteArray IconPixels(const QIcon& icon, int size = 40)
{
    return zbtest::Pixels(icon.pixmap(size, size).toImage());
}

QByteArray ResourcePixels(const QString& name, int size = 40)
{
    return QFile::exists(name) ? IconPixels(QIcon(name), size) : IconPixels(QIcon(), size);
}

// A top-level window holding the button at its top-left corner.
struct ButtonWindow {
    explicit ButtonWindow(CButtonBase* made) : button(made)
    {
        button->setParent(&window);
        button->move(0, 0);
        window.resize(button->size());
    }
    QWidget window;
    CButtonBase* button;
};

// A menu tool of the string ids, size 48.
std::unique_ptr<CMenuToolModel> MenuOf(std::initializer_list<int> ids)
{
    auto* items = new CAtlArray<CMenuItemModel*>();
    for (int id : ids)
        items->Add(new CMenuItemModel(id));
    return std::make_unique<CMenuToolModel>(48, true, items);
}

// The starts of programs, with the keyboard's pictures on an X server of its own.
class ActionLauncherTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OnXvfb<launchertest::LauncherTest>::SetUp());
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "keyglass_tests");
        InitKeyboardResources();
        m_controller = std::make_unique<RecordingController>();
        m_controller->m_callBase = true;
    }
    void TearDown() override
    {
        m_controller.reset();
        m_application.reset();
        LauncherTest::TearDown();
    }

    static ::testing::AssertionResult ShowAt(QWidget& widget, QPoint at) { return buttontest::ShowWidgetAt(widget, at); }

    zbtest::ClientServicePort m_port;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<RecordingController> m_controller;
};

class ActionButtonTest : public buttontest::ButtonXvfbTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ButtonXvfbTest::SetUp());
        m_controller = std::make_unique<RecordingController>();
    }
    void TearDown() override
    {
        m_controller.reset();
        ButtonXvfbTest::TearDown();
    }

    std::unique_ptr<RecordingController> m_controller;
};

TEST_F(ActionLauncherTest, ProgramToolShowsItsFileNameAndStartsItsPath)
{
    const std::string program = Stub("apps/my tool box");
    const QString picture = QString::fromStdString(m_root + "/apps/tool.png");
    QImage drawn(32, 32, QImage::Format_ARGB32);
    drawn.fill(Qt::darkCyan);
    for (int i = 0; i < 32; ++i)
        drawn.setPixelColor(i, i, Qt::yellow);
    ASSERT_TRUE(drawn.save(picture));
    CCommandToolModel model(48, 199, CAtlString(), CAtlString(program.c_str()), CAtlString(picture));

    ButtonWindow shown(new CCommandButton(&model, m_controller.get()));
    auto& button = static_cast<CCommandButton&>(*shown.button);
    EXPECT_TRUE(button.IsProgram());
    EXPECT_EQ(button.m_toolTipText, "my tool box");
    EXPECT_EQ(button.size(), QSize(48, 48));
    EXPECT_EQ(button.iconSize(), QSize(40, 40));
    EXPECT_EQ(IconPixels(button.icon()), IconPixels(QIcon(picture))) << "the face is the model's picture file";
    EXPECT_FALSE(zbtest::OneColour(button.icon().pixmap(40, 40).toImage()));
    ASSERT_TRUE(ShowAt(shown.window, QPoint(300, 300)));
    EXPECT_TRUE(buttontest::SaveScreenshot(shown.window, "program-button"));

    ASSERT_TRUE(ClickOn(button));
    ASSERT_TRUE(Pump([&] { return m_controller->Count("OnCommandButton") == 1; }));
    EXPECT_EQ(Calls(1), std::vector<Call>{{program}});
    ASSERT_EQ(m_controller->Count("OnCommandButton"), 1);
    EXPECT_EQ(m_controller->Last("OnCommandButton")->subject, &button);
}

TEST_F(ActionLauncherTest, CommandToolTakesItsTextAndRunsTheCommandTable)
{
    const std::string capture = Stub("drivers/bin/Screen Capture");
    m_controller->AddString(100, L"Capture an area");
    CCommandToolModel model(32, 100, CAtlString());
    ButtonWindow shown(new CCommandButton(&model, m_controller.get()));
    auto& button = static_cast<CCommandButton&>(*shown.button);
    EXPECT_FALSE(button.IsProgram());
    EXPECT_TRUE(button.GetProgramPath().isEmpty());
    EXPECT_EQ(button.GetCommandID(), 100);
    EXPECT_EQ(button.m_toolTipText, "Capture an area");
    EXPECT_EQ(button.iconSize(), QSize(26, 26));
    EXPECT_EQ(IconPixels(button.icon(), 26), ResourcePixels(":100", 26));
    ASSERT_TRUE(ShowAt(shown.window, QPoint(300, 300)));

    ASSERT_TRUE(ClickOn(button));
    ASSERT_TRUE(Pump([&] { return m_controller->Count("OnCommandButton") == 1; }));
    EXPECT_EQ(Calls(1), (std::vector<Call>{{capture, "-area"}}));
}

TEST_F(ActionLauncherTest, ProgramToolWithoutItsPictureHasAnEmptyFaceAndNoControllerStartsNothing)
{
    const std::string program = Stub("apps/tool");
    CCommandToolModel model(48, 199, CAtlString(), CAtlString(program.c_str()),
                            CAtlString((m_root + "/apps/absent.png").c_str()));
    ButtonWindow shown(new CCommandButton(&model, nullptr));
    EXPECT_TRUE(shown.button->icon().pixmap(40, 40).isNull());
    ASSERT_TRUE(ShowAt(shown.window, QPoint(300, 300)));
    bool clicked = false;
    QObject::connect(shown.button, &QAbstractButton::clicked, [&] { clicked = true; });
    ASSERT_TRUE(ClickOn(*shown.button));
    ASSERT_TRUE(Pump([&] { return clicked; }));
    EXPECT_TRUE(Calls(0).empty());
    m_controller->OnCommandButton(nullptr);
    EXPECT_TRUE(Calls(0).empty());
}

TEST_F(ActionLauncherTest, HelpOpensTheTopicOfTheControllersProgram)
{
    Stub("path/xdg-open");
    const std::string start = "/linux/help/quillon/11_0_0/index.htm";
    const struct {
        int applicationId;
        bool withController;
        std::string ending;
    } cases[] = {
        {200, true, start + "#KBZENTAKeyboard.htm"},
        {205, true, start + "#FTHoverdeck.htm"},
        {-1, true, start},
        {205, false, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.applicationId);
        m_controller->m_applicationId = c.applicationId;
        ButtonWindow shown(new CHelpButton(nullptr, c.withController ? m_controller.get() : nullptr));
        ASSERT_TRUE(ShowAt(shown.window, QPoint(300, 300)));
        ASSERT_TRUE(ClickOn(*shown.button));
        ASSERT_TRUE(Pump([&] { return !Records().empty(); })) << "the address opener was started";
        const std::vector<Call> calls = Calls(1);
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_EQ(calls[0].size(), 2u) << "the address is the opener's one argument";
        const std::string& address = calls[0][1];
        EXPECT_EQ(address.substr(0, 7), "http://");
        ASSERT_GE(address.size(), c.ending.size()) << address;
        EXPECT_EQ(address.substr(address.size() - c.ending.size()), c.ending);
    }
}

TEST_F(ActionButtonTest, HelpButtonSizesWithAndWithoutModel)
{
    CHelpButton settings(nullptr, m_controller.get());
    EXPECT_EQ(settings.size(), QSize(28, 28));
    EXPECT_EQ(settings.minimumSize(), QSize(28, 28));
    EXPECT_EQ(settings.maximumSize(), QSize(28, 28));
    EXPECT_EQ(settings.iconSize(), QSize(26, 26));
    EXPECT_EQ(settings.GetStringID(), 512);
    EXPECT_EQ(settings.m_toolTipText, "Help");
    EXPECT_EQ(settings.GetBaseController(), m_controller.get());
    EXPECT_EQ(IconPixels(settings.icon(), 26), ResourcePixels(":512", 26));

    CCommandToolModel model(40, 512, CAtlString());
    CHelpButton tool(&model, m_controller.get());
    EXPECT_EQ(tool.size(), QSize(40, 40));
    EXPECT_EQ(tool.iconSize(), QSize(32, 32));
    EXPECT_EQ(tool.m_toolTipText, "Help");

    CHelpButton bare(nullptr, nullptr);
    EXPECT_TRUE(bare.m_toolTipText.isEmpty());
    EXPECT_EQ(bare.size(), QSize(28, 28));
}

TEST_F(ActionButtonTest, MenuShowsASeparatorThenItsItems)
{
    m_controller->AddString(130, L"About the toolbar");
    const auto model = MenuOf({401, 105, 130});
    CMenuButton button(model.get(), m_controller.get(), 105);
    EXPECT_EQ(button.m_toolTipText, "More...");
    EXPECT_EQ(button.size(), QSize(48, 48));
    EXPECT_EQ(IconPixels(button.icon()), ResourcePixels(":105"));
    const QList<QAction*> shown = button.GetButtonMenu()->actions();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0]->isSeparator());
    EXPECT_EQ(shown[1]->text(), "More...");
    EXPECT_EQ(shown[1]->data().toInt(), 105);
    EXPECT_EQ(shown[2]->text(), "About the toolbar");
    EXPECT_EQ(shown[2]->data().toInt(), 130);
    const auto* actions = button.GetActionArray();
    ASSERT_EQ(actions->GetCount(), 2u) << "separators are not in the array";
    EXPECT_EQ((*actions)[0], shown[1]);
    EXPECT_EQ((*actions)[1], shown[2]);

    CMenuButton untold(model.get(), nullptr, 105);
    ASSERT_EQ(untold.GetActionArray()->GetCount(), 2u);
    EXPECT_TRUE((*untold.GetActionArray())[0]->text().isEmpty()) << "no controller, no texts";
    EXPECT_TRUE(untold.m_toolTipText.isEmpty());
}

TEST_F(ActionButtonTest, MenuPlacementTurnsAtTheDesktopEdges)
{
    const QRect desktop(0, 0, 1280, 1024);
    const struct {
        QPoint below;
        QPoint expected;
    } cases[] = {
        {{300, 348}, {300, 348}},
        {{1232, 348}, {1132, 348}},   // 48 left: too narrow for 100
        {{1180, 348}, {1180, 348}},   // exactly 100 left: stays
        {{300, 1024}, {300, 944}},    // no room below
        {{300, 944}, {300, 944}},     // exactly 80 left: stays
        {{1232, 1000}, {1132, 920}},  // the corner: both
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMenuButton::MenuPlacement(c.below, QSize(100, 80), desktop), c.expected)
            << c.below.x() << "," << c.below.y();
}

TEST_F(ActionButtonTest, MenuOpensBelowOrBesideTheButtonByRealClicks)
{
    const auto model = MenuOf({401, 105, 130});
    ButtonWindow shown(new CMenuButton(model.get(), m_controller.get(), 105));
    auto& button = static_cast<CMenuButton&>(*shown.button);
    QMenu* menu = button.GetButtonMenu();
    const struct {
        const char* name;
        QPoint window;
        std::function<QPoint(QRect button, QSize menu)> expected;
    } cases[] = {
        {"middle", {300, 300}, [](QRect b, QSize) { return QPoint(b.left(), b.bottom() + 1); }},
        {"right edge", {1280 - 48, 300},
         [](QRect b, QSize m) { return QPoint(b.left() - m.width(), b.bottom() + 1); }},
        {"bottom edge", {300, 1024 - 48},
         [](QRect b, QSize m) { return QPoint(b.left(), b.bottom() + 1 - m.height()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ShowAt(shown.window, c.window));
        ASSERT_TRUE(ClickOn(button));
        ASSERT_TRUE(Pump([&] { return menu->isVisible(); }));
        const QRect global(button.mapToGlobal(QPoint(0, 0)), button.size());
        EXPECT_EQ(menu->pos(), c.expected(global, menu->size()));
        if (std::string(c.name) == "right edge")
            EXPECT_EQ(menu->geometry().right() + 1, global.left()) << "the menu's right edge meets the button";
        if (std::string(c.name) == "bottom edge")
            EXPECT_EQ(menu->geometry().bottom(), global.bottom());
        EXPECT_FALSE(button.isDown());
        EXPECT_TRUE(buttontest::SaveScreenshot(*menu, std::string("menu-") + c.name));
        menu->hide();
        ASSERT_TRUE(Pump([&] { return !menu->isVisible(); }));
    }
}

TEST_F(ActionButtonTest, OnlyALeftPressLetsTheControllerUpdateTheItems)
{
    const auto model = MenuOf({401, 105, 130});
    ButtonWindow shown(new CMenuButton(model.get(), m_controller.get(), 105));
    auto& button = static_cast<CMenuButton&>(*shown.button);
    QMenu* menu = button.GetButtonMenu();
    ASSERT_TRUE(ShowAt(shown.window, QPoint(300, 300)));

    ASSERT_TRUE(ClickOn(button, 3));
    ASSERT_TRUE(Pump([&] { return menu->isVisible(); })) << "the right release opens the menu too";
    EXPECT_EQ(m_controller->Count("UpdateMenuItems"), 0);
    menu->hide();
    ASSERT_TRUE(Pump([&] { return !menu->isVisible(); }));

    ASSERT_TRUE(ClickOn(button, 1));
    ASSERT_TRUE(Pump([&] { return menu->isVisible(); }));
    ASSERT_EQ(m_controller->Count("UpdateMenuItems"), 1);
    EXPECT_EQ(m_controller->Last("UpdateMenuItems")->subject, button.GetActionArray());
    EXPECT_EQ(m_controller->Last("UpdateMenuItems")->value, 2);
    menu->hide();

    // The middle button does nothing.
    ASSERT_TRUE(ClickOn(button, 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(m_controller->Count("UpdateMenuItems"), 1);
}

TEST_F(ActionButtonTest, MenuItemsRunTheirCommandsByRealClicks)
{
    const auto model = MenuOf({940, 129});
    ButtonWindow shown(new CMenuButton(model.get(), m_controller.get(), 105));
    auto& button = static_cast<CMenuButton&>(*shown.button);
    QMenu* menu = button.GetButtonMenu();
    ASSERT_TRUE(ShowAt(shown.window, QPoint(300, 300)));
    const struct {
        int index;
        const char* hook;
    } cases[] = {{0, "OnRotateOrientation"}, {1, "CloseWindow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hook);
        m_controller->Clear();
        ASSERT_TRUE(ClickOn(button));
        ASSERT_TRUE(Pump([&] { return menu->isVisible(); }));
        QAction* action = (*button.GetActionArray())[c.index];
        ASSERT_TRUE(ClickAt(menu->mapToGlobal(menu->actionGeometry(action).center())));
        ASSERT_TRUE(Pump([&] { return m_controller->Count(c.hook) == 1; }));
        ASSERT_TRUE(Pump([&] { return !menu->isVisible(); }));
    }
    // Command 129 goes through the command table, not the empty virtual start.
    EXPECT_EQ(m_controller->Count("StartApplication"), 0);

    button.OnMenuTriggered(nullptr);
    CMenuButton untold(model.get(), nullptr, 105);
    untold.OnButtonClick();
    EXPECT_FALSE(untold.GetButtonMenu()->isVisible()) << "no controller, no menu";
    untold.OnMenuTriggered((*untold.GetActionArray())[1]);
    EXPECT_EQ(m_controller->Count("CloseWindow"), 1);
}

TEST_F(ActionButtonTest, AboutItemsHideTheButtonsWindowWhileTheBoxIsOpen)
{
    const struct {
        int id;
        const char* title;
    } cases[] = {{407, "About Launchdeck..."}, {130, "About Hoverdeck..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto model = MenuOf({401, c.id});
        // The button sits in a panel of a window: no widget three parents above it.
        QWidget window;
        window.resize(200, 100);
        auto* panel = new QWidget(&window);
        panel->setGeometry(10, 10, 100, 60);
        auto* button = new CMenuButton(model.get(), m_controller.get(), 105);
        button->setParent(panel);
        button->move(0, 0);
        QMenu* menu = button->GetButtonMenu();
        ASSERT_TRUE(ShowAt(window, QPoint(300, 300)));

        QString title;
        bool windowShownMeanwhile = true;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                windowShownMeanwhile = window.isVisible();
                buttontest::SaveScreenshot(*box, std::string("about-") + std::to_string(c.id));
                box->reject();
            }
        });
        watch.start();
        ASSERT_TRUE(ClickOn(*button));
        ASSERT_TRUE(Pump([&] { return menu->isVisible(); }));
        QAction* about = (*button->GetActionArray())[0];
        ASSERT_TRUE(ClickAt(menu->mapToGlobal(menu->actionGeometry(about).center())));
        ASSERT_TRUE(Pump([&] { return !title.isEmpty(); })) << "the about box opened";
        EXPECT_EQ(title, c.title);
        EXPECT_FALSE(windowShownMeanwhile);
        EXPECT_TRUE(Pump([&] { return window.isVisible(); })) << "the window is back once the box is closed";
        EXPECT_EQ(m_controller->Count("StartApplication"), 0);
    }
}

TEST_F(ActionButtonTest, AboutBoxTextsAreTranslatedAsSharedTexts)
{
    const struct {
        int id;
        QString title;
        QString product;
        QString description;
    } cases[] = {
        {407, "[About Launchdeck...]", "[ZENTA Board Launchdeck]",
         "[This application enables you to launch several ZENTA Board software tools.]"},
        {130, "[About Hoverdeck...]", "[ZENTA Board Hoverdeck]",
         "[This application enables you to select all tools of ZENTABoard software.]"},
    };
    MarkingTranslator translator("QObject");
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto model = MenuOf({c.id});
        ButtonWindow shown(new CMenuButton(model.get(), m_controller.get(), 105));
        auto& button = static_cast<CMenuButton&>(*shown.button);
        ASSERT_TRUE(ShowAt(shown.window, QPoint(300, 300)));

        QString title;
        QStringList labels;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                for (const QLabel* label : box->findChildren<QLabel*>())
                    labels << label->text();
                box->reject();
            }
        });
        watch.start();
        button.OnMenuTriggered((*button.GetActionArray())[0]);
        EXPECT_EQ(title.toStdString(), c.title.toStdString());
        EXPECT_TRUE(labels.contains(c.product)) << labels.join(" | ").toStdString();
        EXPECT_TRUE(labels.contains(c.description)) << labels.join(" | ").toStdString();
    }
    QCoreApplication::removeTranslator(&translator);
}

TEST_F(ActionButtonTest, StateButtonShowsItsPressedPictureWhileTheControllerHoldsIt)
{
    m_controller->m_callBase = true;
    CStateToolModel model(48, 108, CAtlString());
    m_controller->AddString(108, L"Middle click");
    ButtonWindow shown(new CStateButton(&model, m_controller.get()));
    auto& button = static_cast<CStateButton&>(*shown.button);
    EXPECT_EQ(button.GetStateToolID(), 108);
    EXPECT_EQ(button.m_toolTipText, "Middle click");
    EXPECT_TRUE(button.isCheckable());
    EXPECT_EQ(button.GetFaceResource(), ":108");
    EXPECT_EQ(IconPixels(button.icon()), ResourcePixels(":108"));
    EXPECT_FALSE(zbtest::OneColour(button.icon().pixmap(40, 40).toImage()));
    ASSERT_TRUE(ShowAt(shown.window, QPoint(300, 300)));
    EXPECT_TRUE(buttontest::SaveScreenshot(shown.window, "state-108-up"));

    ASSERT_TRUE(ClickOn(button));
    ASSERT_TRUE(Pump([&] { return m_controller->Count("OnStateToolClick") == 1; }));
    EXPECT_EQ(m_controller->Last("OnStateToolClick")->subject, static_cast<CToolView*>(&button));
    EXPECT_TRUE(button.isDown()) << "the controller holds it down";
    EXPECT_EQ(button.GetFaceResource(), ":2108");
    EXPECT_EQ(IconPixels(button.icon()), ResourcePixels(":2108"));
    EXPECT_FALSE(button.isChecked()) << "a click does not check it";
    EXPECT_EQ(m_controller->Count("OnButtonClick"), 0);
    EXPECT_TRUE(buttontest::SaveScreenshot(shown.window, "state-108-down"));

    ASSERT_TRUE(ClickOn(button));
    ASSERT_TRUE(Pump([&] { return m_controller->Count("OnStateToolClick") == 2; }));
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(button.GetFaceResource(), ":108");
    EXPECT_EQ(IconPixels(button.icon()), ResourcePixels(":108"));

    // A right click is no state click.
    ASSERT_TRUE(ClickOn(button, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_controller->Count("OnStateToolClick"), 2);
}

TEST_F(ActionButtonTest, StateButtonFacesWithoutController)
{
    CStateToolModel model(48, 109, CAtlString());
    CStateButton button(&model, nullptr);
    const struct {
        bool on;
        const char* face;
    } steps[] = {{true, ":2109"}, {false, ":109"}, {true, ":2109"}};
    for (const auto& step : steps) {
        button.OnButtonToggle(step.on);
        EXPECT_EQ(button.GetFaceResource(), step.face);
        EXPECT_EQ(IconPixels(button.icon()), ResourcePixels(step.face));
    }
    CStateButton bare(107);
    EXPECT_EQ(bare.GetStateToolID(), 107);
    EXPECT_EQ(bare.GetToolType(), 0);
    EXPECT_FALSE(bare.isCheckable());
}

}  // namespace actionbuttontest
