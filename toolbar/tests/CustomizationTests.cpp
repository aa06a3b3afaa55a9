// Customisation of the toolbar in the test process on a private X server, as the user meets it:
// the dialog and its palette, the marker's messages, clicks while the dialog shows, tools dragged
// with the real pointer onto and off the toolbar, and what closing, cancelling, quitting and
// restoring the defaults leave in the user's files.
#include "TabTestSupport.h"
#include "TimedSteps.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "CProperties.h"
#include "ConfigureMessages.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "RecordingIpcServer.h"
#include "SDImage.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "TextConversion.h"
#include "WindowMessages.h"
#include "ZMPropertiesTabWindow.h"
#include "ZmlButtonModel.h"
#include "ZmlDocumentModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlImageModel.h"
#include "ZmlTextModel.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlToggleButtonView.h"
#include "ZmlToolPalettePanelModel.h"
#include "ZmlToolbarCustomizationDialogModel.h"
#include "ZmlToolbarCustomizationDialogView.h"
#include "ZmlToolbarModel.h"
#include "ZmlToolbarView.h"
#include "ZmlTrigger.h"
#include "ZmlWindowView.h"

namespace customization_test {

using tab_test::kWaitMs;

std::string Utf8(const CAtlString& text)
{
    return QString::fromWCharArray(text.GetString(), text.GetLength()).toStdString();
}

QString ConfigFile(const char* name)
{
    return QDir::homePath() + "/.config/ZENTA Technologies/" + name;
}

// The ids of the tools a toolbar document holds, in order; empty when it does not read.
std::vector<std::string> ToolIdsInFile(const QString& path)
{
    std::vector<std::string> ids;
    ZmlDocumentModel document;
    if (!document.InitializeFromFile(CZentaFilePath(QString2AtlString(path))))
        return ids;
    const auto window = boost::dynamic_pointer_cast<ZmlPanelModel>(document.GetWidgetWithId(L"main"));
    const auto toolbar =
        window ? boost::dynamic_pointer_cast<ZmlToolbarModel>(window->GetWidgetWithId(L"PanelButtons")) : nullptr;
    if (toolbar)
        for (const auto& tool : *toolbar->Widgets())
            ids.push_back(Utf8(tool->GetId()));
    return ids;
}

// One pointer action and what must hold before the next one runs.
struct PointerStep {
    std::function<void()> act;
    std::function<bool()> doneWhen;
};

class CustomizationTest : public tab_test::TabTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TabTest::SetUp());
        QFile::remove(ConfigFile("Hoverdeck.xml"));
        QFile::remove(ConfigFile("ContextTools.xml"));
        Start();
        Show();
    }

    ZmlToolbarCustomizationDialogView& Dialog() const { return *controller->GetCustomizationDialog(); }
    QWidget& DialogWindow() const { return static_cast<ZmlPopupWindow&>(Dialog()); }
    ZmlQtWidget& DialogHost() const
    {
        return static_cast<ZmlQtWidget&>(*static_cast<ZmlPopupWindow&>(Dialog()).NativeWindowPtr());
    }
    ZmlToolbarView& Toolbar() const { return *controller->GetToolbarView(); }

    // Customisation started and its dialog on view.
    void Customize()
    {
        controller->StartCustomization();
        ASSERT_TRUE(controller->GetCustomizationDialog());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&DialogWindow(), kWaitMs));
    }

    std::vector<std::vector<int>> ConfigureMessages(size_t count)
    {
        return toolbar_test::ConfigureMessages(m_marker, count, kWaitMs);
    }

    // The global centre of a view of the host, found by id below the host's root.
    static QPoint GlobalCentre(ZmlQtWidget& host, const boost::shared_ptr<ZmlWidgetView>& view, float dy = 0)
    {
        if (!view)
            return QPoint(-1, -1);
        float x = view->GetWidth() / 2, y = view->GetHeight() / 2 + dy;
        view->GetScreenCoordinates(x, y);
        return host.mapToGlobal(QPoint(int(x), int(y)));
    }
    boost::shared_ptr<ZmlWidgetView> PaletteTool(const wchar_t* id) const { return Dialog().GetSubViewWithId(id); }
    boost::shared_ptr<ZmlWidgetView> ToolbarTool(const wchar_t* id) const { return Toolbar().GetSubViewWithId(id); }
    // The dialog's Done button: the last of its custom row.
    boost::shared_ptr<ZmlWidgetView> DoneButton() const
    {
        const auto row = boost::dynamic_pointer_cast<ZmlPanelView>(Dialog().GetSubViewWithId(L"ToolCustDiag.custom row"));
        return row && !row->WidgetViews()->empty() ? row->WidgetViews()->back() : nullptr;
    }

    // A left click of the real pointer at the global point, once the window has taken it.
    ::testing::AssertionResult ClickAt(QWidget& window, const QPoint& global, unsigned int button = 1)
    {
        tab_test::MouseLog log;
        window.installEventFilter(&log);
        bool seen = true;
        for (const QPoint& at : {global + QPoint(0, 1), global}) {
            XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
            XFlush(m_display);
            seen = seen && zbtest::EventuallyHandlingEvents([&] { return log.lastMove == at; }, kWaitMs);
        }
        for (const bool down : {true, false}) {
            int& count = down ? log.presses : log.releases;
            const int before = count;
            XTestFakeButtonEvent(m_display, button, down ? True : False, CurrentTime);
            XFlush(m_display);
            seen = seen && zbtest::EventuallyHandlingEvents([&] { return count > before; }, kWaitMs);
        }
        window.removeEventFilter(&log);
        if (seen)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the click at " << global.x() << "," << global.y() << " was not seen";
    }

    // Runs the steps from a timer, so that they also run inside the nested loop of a drag; true
    // when every step ran and its condition held in time. A late step lets the button go.
    bool RunPointerSteps(const std::vector<PointerStep>& steps)
    {
        std::vector<zbtest::TimedStep> timed;
        for (const PointerStep& step : steps)
            timed.push_back({[this, act = step.act] {
                                 act();
                                 XFlush(m_display);
                                 return true;
                             },
                             step.doneWhen});
        return zbtest::RunTimedSteps(timed, kWaitMs, [this] {
            XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
            XFlush(m_display);
        });
    }
    PointerStep MoveTo(const QPoint& at, std::function<bool()> doneWhen = nullptr)
    {
        return {[this, at] { XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime); }, doneWhen};
    }
    PointerStep Button(bool down, std::function<bool()> doneWhen = nullptr)
    {
        return {[this, down] { XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime); }, doneWhen};
    }
    // Pressed at `from`, dragged through `via` (each reached once the condition holds), let go at
    // the last point.
    bool Drag(const QPoint& from, const std::vector<std::pair<QPoint, std::function<bool()>>>& via,
              std::function<bool()> droppedWhen)
    {
        std::vector<PointerStep> steps{MoveTo(from + QPoint(0, 1)), MoveTo(from), Button(true),
                                       MoveTo(from + QPoint(6, 3)), MoveTo(from + QPoint(12, 6))};
        for (const auto& point : via)
            steps.push_back(MoveTo(point.first, point.second));
        steps.push_back(Button(false, droppedWhen));
        return RunPointerSteps(steps);
    }

    std::vector<std::string> ToolbarToolIds() const
    {
        std::vector<std::string> ids;
        for (const auto& tool : *Toolbar().GetPanelModel()->Widgets())
            ids.push_back(Utf8(tool->GetId()));
        return ids;
    }
    std::vector<std::string> CheckedTools() const
    {
        std::vector<std::string> ids;
        for (const auto& view : *Toolbar().WidgetViews())
            if (auto* toggle = dynamic_cast<ZmlToggleButtonView*>(view.get()))
                if (toggle->IsChecked())
                    ids.push_back(Utf8(toggle->GetId()));
        return ids;
    }
    bool TabCentred() const { return Tab().y() == Tool().y() + (Tool().height() - Tab().height()) / 2; }

    // Saves the screen's part under the dialog as "<name>.png" in the case's output.
    void SaveDialogScreenshot(const std::string& name)
    {
        QImage picture;
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] {
                picture = zbtest::Grab(m_display, DefaultRootWindow(m_display)).copy(DialogWindow().geometry());
                return !picture.isNull() && !zbtest::OneColour(picture);
            },
            kWaitMs));
        const std::string path = zbtest::TestOutputFolder() + "/" + name + ".png";
        EXPECT_TRUE(picture.save(QString::fromStdString(path))) << path;
    }

    RecordingIpcServer m_marker{L"MarkerUniqueClass"};
};

RUN_CASES_INSIDE_NET_NAMESPACE(CustomizationTest);

// One palette tool as the shipped dialog document gives it.
struct PaletteRow {
    const wchar_t* id;
    bool toggle;
    const char* picture;
    const char* click;  // "target command"; empty for none
    bool draggable;
};

TEST_F(CustomizationTest, TheShippedPaletteHoldsEveryToolWithItsKindPictureCommandAndDrag)
{
    const PaletteRow rows[] = {
        {L"Button.pens", true, "Pen_48.png", "", true},
        {L"Button.fancy pens", true, "Toolbar_FancyPen_24x24.png", "", true},
        {L"Button.highlighters", true, "Highlighter_48.png", "", true},
        {L"Button.shape recognition pens", true, "Toolbar_ShapeRecognition_24x24.png", "", true},
        {L"Button.glint pens", true, "Toolbar_GlintPen_24x24.png", "", true},
        {L"Button.erasers", true, "Eraser_48.png", "", true},
        {L"Button.lines", true, "Line_32.png", "", true},
        {L"Button.shapes", true, "Shapes_48.png", "", true},
        {L"Button.undo", false, "Undo_32.png", "com.korvix.hoverdeck undo", true},
        {L"RightMouseClick", false, "right_click_red_24x24.png", "", false},
        {L"Button.keyboard", false, "keyboard_24x24.png", "com.korvix.Hoverdeck launch Keyboard", true},
        {L"Button.quillon", false, "QuillonLaunch_48.png", "com.korvix.Hoverdeck launch Quillon", true},
        {L"Button.magnifier", false, "Toolbar_Magnifier_24x24.png", "com.korvix.hoverdeck launch Magnifier", true},
        {L"Button.screenshade", false, "Toolbar_Screenshade_24x24.png", "com.korvix.hoverdeck launch Screen Shade", true},
        {L"Button.spotlight", false, "Toolbar_Spotlight_24x24.png", "com.korvix.hoverdeck launch Spotlight", true},
        {L"Button.pointer", false, "Toolbar_Pointer_24x24.png", "com.korvix.hoverdeck launch Pointer Tool", true},
        {L"Button.calculator", false, "Toolbar_Calculator_24x24.png", "com.korvix.hoverdeck launch Calculator", true},
        {L"Button.snapshot", false, "Toolbar_ScreenCapture_24x24.png", "com.korvix.hoverdeck launch Snapshot", true},
        {L"Button.areacapture", false, "Toolbar_CaptureArea_24x24.png", "com.korvix.hoverdeck launch Area Capture", true},
        {L"Button.fullscreencapture", false, "Toolbar_CaptureFullScreen_24x24.png",
         "com.korvix.hoverdeck launch Full Screen Capture", true},
        {L"Button.freehandcapture", false, "Toolbar_CaptureFreehand_24x24.png",
         "com.korvix.hoverdeck launch Freehand Capture", true},
    };
    const auto document = controller->OpenEmbeddedZmlDocument(L":CustomizationDialog.xml");
    ASSERT_TRUE(document);
    const auto dialog =
        boost::dynamic_pointer_cast<ZmlToolbarCustomizationDialogModel>(document->GetWidgetWithId(L"ToolCustDiag"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Utf8(dialog->GetLabel()), "Customize Hoverdeck");
    EXPECT_EQ(QPointF(dialog->GetX(), dialog->GetY()), QPointF(100, 100));
    const auto palette = dialog->GetToolPaletteModel();
    ASSERT_TRUE(palette);
    EXPECT_EQ(Utf8(palette->GetId()), "ToolCustDiag.palette");
    EXPECT_EQ(palette->GetMargin(), 10);
    EXPECT_EQ(palette->GetItemsPerRow(), 5u);
    std::vector<boost::shared_ptr<ZmlWidgetModel>> tools;
    for (const auto& row : *palette->Widgets())
        for (const auto& tool : *boost::dynamic_pointer_cast<ZmlPanelModel>(row)->Widgets())
            tools.push_back(tool);
    ASSERT_EQ(tools.size(), std::size(rows));
    for (size_t i = 0; i < tools.size(); ++i) {
        const PaletteRow& row = rows[i];
        const auto& tool = tools[i];
        SCOPED_TRACE(Utf8(row.id));
        EXPECT_EQ(Utf8(tool->GetId()), Utf8(row.id));
        EXPECT_EQ(bool(boost::dynamic_pointer_cast<ZmlToggleButtonModel>(tool)), row.toggle);
        EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlButtonModel>(tool));
        EXPECT_EQ(QSizeF(tool->GetWidth(), tool->GetHeight()), QSizeF(36, 36));
        EXPECT_EQ(Utf8(tool->GetStyle()), "emberon.scratchpad.toolbar");
        std::string click, drag;
        for (const auto& trigger : *tool->Triggers()) {
            const std::string text = Utf8(trigger->GetTarget() + L" " + trigger->GetCommand());
            if (trigger->GetType() == TRIGGER_BUTTON_CLICK)
                click += text;
            else if (trigger->GetType() == TRIGGER_MOUSE_DRAG)
                drag += text;
        }
        EXPECT_EQ(click, row.click);
        EXPECT_EQ(drag, row.draggable ? "NativeWindow start dnd" : "");
        const auto image =
            boost::dynamic_pointer_cast<ZmlImageModel>(boost::dynamic_pointer_cast<ZmlPanelModel>(tool)->GetWidgetWithId(
                CAtlString(row.id) + L".image"));
        ASSERT_TRUE(image);
        EXPECT_EQ(Utf8(image->GetSource()), std::string("#") + row.picture);
        EXPECT_EQ(QSizeF(image->GetWidth(), image->GetHeight()), QSizeF(24, 24));
        const auto picture = controller->GetImageResource(CAtlString(row.picture));
        ASSERT_TRUE(picture && picture->GetRawImage());
        EXPECT_FALSE(zbtest::OneColour(picture->GetRawImage()->toImage())) << "a drawing";
    }
    const auto restore = boost::dynamic_pointer_cast<ZmlButtonModel>(dialog->GetWidgetWithId(L"button.restore defaults"));
    ASSERT_TRUE(restore);
    EXPECT_EQ(QSizeF(restore->GetWidth(), restore->GetHeight()), QSizeF(100, 22));
    EXPECT_EQ(Utf8(restore->GetStyle()), "nebulo");
    ASSERT_EQ(restore->Triggers()->size(), 1u);
    EXPECT_EQ(Utf8((*restore->Triggers())[0]->GetCommand()), "restore default toolset");
}

TEST_F(CustomizationTest, TheDialogShowsThePaletteInOrderAndTheMarkerHearsOneForEachStart)
{
    ASSERT_TRUE(ClickAt(Tool(), GlobalCentre(Tool(), ToolbarTool(L"Button.pen"))));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return SubBar().isVisible(); }, kWaitMs));
    ASSERT_NO_FATAL_FAILURE(Customize());

    EXPECT_EQ(DialogWindow().windowTitle(), QStringLiteral("Customize Hoverdeck"));
    EXPECT_EQ(DialogWindow().pos(), QPoint(100, 100));
    EXPECT_TRUE(DialogWindow().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(DialogWindow().windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(DialogWindow().windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(CheckedTools().empty()) << "no tool stays checked, the mouse tool neither";
    EXPECT_FALSE(SubBar().isVisible());
    EXPECT_TRUE(Toolbar().customizing);

    const auto model = boost::dynamic_pointer_cast<ZmlToolbarCustomizationDialogModel>(Dialog().GetWidgetModel());
    ASSERT_TRUE(model);
    std::vector<std::string> labels;
    std::vector<size_t> rows;
    for (const auto& row : *model->GetToolPaletteModel()->Widgets()) {
        const auto panel = boost::dynamic_pointer_cast<ZmlPanelModel>(row);
        rows.push_back(panel->Widgets()->size());
        for (const auto& tool : *panel->Widgets())
            labels.push_back(Utf8(tool->GetLabel()));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Pen", "Flourish Pen", "Highlighter", "Shape Pen", "Glint Pen", "Eraser", "Line", "Shape",
                          "Undo", "Right-click", "Keyboard", "Quillon", "Magnifier", "Screen Shade", "Spotlight",
                          "Pointer", "Calculator", "Screen Capture Toolbar", "Area Capture", "Full Screen Capture",
                          "Freehand Capture"}));
    EXPECT_EQ(rows, (std::vector<size_t>{5, 5, 5, 5, 1})) << "five a row";
    // The texts the dialog shows besides the palette.
    std::vector<std::string> texts;
    std::function<void(const boost::shared_ptr<ZmlWidgetModel>&)> collect = [&](const auto& widget) {
        if (const auto text = boost::dynamic_pointer_cast<ZmlTextModel>(widget))
            texts.push_back(text->GetText().GetString());
        if (const auto panel = boost::dynamic_pointer_cast<ZmlPanelModel>(widget))
            for (const auto& child : *panel->Widgets())
                collect(child);
    };
    collect(model);
    EXPECT_EQ(texts, (std::vector<std::string>{"Add or remove items by dragging them to or from the toolbar",
                                               "Restore Defaults", "Done"}));
    ASSERT_TRUE(PaletteTool(L"button.restore defaults"));
    for (const auto& tool : {L"Button.fancy pens", L"Button.freehandcapture", L"Button.snapshot"}) {
        const QPoint centre = GlobalCentre(DialogHost(), PaletteTool(tool));
        EXPECT_TRUE(DialogWindow().geometry().contains(centre)) << Utf8(tool) << " on view";
    }
    ASSERT_NO_FATAL_FAILURE(SaveDialogScreenshot("customization-dialog"));
    EXPECT_EQ(ConfigureMessages(1), (std::vector<std::vector<int>>{{1, 0}}));

    // A second start replaces the dialog.
    const QPointer<QWidget> first = &DialogWindow();
    ASSERT_NO_FATAL_FAILURE(Customize());
    EXPECT_TRUE(first.isNull()) << "the first dialog's window is gone";
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return zbtest::WindowsTitled(m_display, "Customize Hoverdeck").size() == 1; }, kWaitMs));
    EXPECT_EQ(ConfigureMessages(2), (std::vector<std::vector<int>>{{1, 0}, {1, 0}}));
}

TEST_F(CustomizationTest, WhileTheDialogShowsAClickChecksNothingAndARightClickCustomisesAgain)
{
    ASSERT_NO_FATAL_FAILURE(Customize());
    const std::vector<std::string> ids = ToolbarToolIds();
    ASSERT_TRUE(ClickAt(Tool(), GlobalCentre(Tool(), ToolbarTool(L"Button.mouse"))));
    EXPECT_TRUE(CheckedTools().empty()) << "not even the mouse tool";
    // A press on a tool that can be dragged starts its drag; let go at once, it drops where it
    // was: a copy takes its place.
    const QPoint pen = GlobalCentre(Tool(), ToolbarTool(L"Button.pen"));
    const ZmlWidgetView* penView = ToolbarTool(L"Button.pen").get();
    ASSERT_TRUE(RunPointerSteps({MoveTo(pen + QPoint(0, 1)), MoveTo(pen), Button(true), Button(false)}));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return ToolbarTool(L"Button.pen") && ToolbarTool(L"Button.pen").get() != penView; }, kWaitMs));
    EXPECT_TRUE(CheckedTools().empty());
    EXPECT_FALSE(SubBar().isVisible()) << "no bar opens";
    EXPECT_EQ(ToolbarToolIds(), ids);

    const QPointer<QWidget> first = &DialogWindow();
    ASSERT_TRUE(ClickAt(Tool(), GlobalCentre(Tool(), ToolbarTool(L"Button.line")), 3));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return first.isNull(); }, kWaitMs)) << "a new dialog";
    EXPECT_EQ(ConfigureMessages(2).size(), 2u);
}

TEST_F(CustomizationTest, DraggedToolsGoOnAndOffTheToolbarAndTheirBarsFollow)
{
    ASSERT_NO_FATAL_FAILURE(Customize());
    const int height = Tool().height();

    // "Flourish Pen" from the palette onto the upper half of the highlighter: it goes before it.
    const QPoint highlighter = GlobalCentre(Tool(), ToolbarTool(L"Button.highlighter"), -12);
    ASSERT_TRUE(Drag(GlobalCentre(DialogHost(), PaletteTool(L"Button.fancy pens")),
                     {{highlighter - QPoint(0, 2), nullptr}, {highlighter, nullptr}},
                     [&] { return ToolbarTool(L"Button.fancy pens") != nullptr; }));
    std::vector<std::string> ids = ToolbarToolIds();
    ids.resize(4);
    EXPECT_EQ(ids, (std::vector<std::string>{"Button.mouse", "Button.pen", "Button.fancy pens", "Button.highlighter"}));
    const auto fancy = ToolbarTool(L"Button.fancy pens")->GetWidgetModel();
    EXPECT_TRUE(SubBar().HasContextBar(fancy)) << "a new bar";
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Tool().height() == height + 36; }, kWaitMs))
        << "the window refitted";

    // The eraser dragged off and let go away from the toolbar.
    const auto eraser = ToolbarTool(L"Button.eraser")->GetWidgetModel();
    ASSERT_TRUE(Drag(GlobalCentre(Tool(), ToolbarTool(L"Button.eraser")), {{QPoint(1000, 800), nullptr}},
                     [&] { return !ToolbarTool(L"Button.eraser"); }));
    EXPECT_TRUE(SubBar().IsRecycledBar(eraser));
    EXPECT_FALSE(SubBar().HasContextBar(eraser));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Tool().height() == height; }, kWaitMs));
    EXPECT_TRUE(TabCentred());

    // The line dragged off and, in the same drag, back onto the top of the pen: its bar returns.
    const auto line = ToolbarTool(L"Button.line")->GetWidgetModel();
    const QPoint pen = GlobalCentre(Tool(), ToolbarTool(L"Button.pen"), -12);
    ASSERT_TRUE(Drag(GlobalCentre(Tool(), ToolbarTool(L"Button.line")),
                     {{QPoint(1000, 800), [&] { return SubBar().IsRecycledBar(line); }}, {pen - QPoint(0, 2), nullptr},
                      {pen, nullptr}},
                     [&] { return ToolbarToolIds()[1] == "Button.line"; }));
    EXPECT_FALSE(SubBar().IsRecycledBar(line));
    EXPECT_TRUE(SubBar().HasContextBar(line));
    ids = ToolbarToolIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "Button.line"), 1);

    // After customisation a click on the new tool opens its new bar.
    ASSERT_TRUE(ClickAt(DialogHost(), GlobalCentre(DialogHost(), DoneButton())));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !DialogWindow().isVisible(); }, kWaitMs));
    ASSERT_TRUE(ClickAt(Tool(), GlobalCentre(Tool(), ToolbarTool(L"Button.fancy pens"))));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return SubBar().isVisible(); }, kWaitMs));
    EXPECT_EQ(Utf8(SubBar().GetCurrentBarId()), "fancy pens0");
    EXPECT_EQ(CheckedTools(), std::vector<std::string>{"Button.fancy pens"});
    ASSERT_NO_FATAL_FAILURE(SaveScreenshot("customized-toolbar"));
}

TEST_F(CustomizationTest, CancelClosesTheInkEditorOfTheSubBar)
{
    ASSERT_TRUE(SubBar().LoadBar(L"pens", 300, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&SubBar(), kWaitMs));
    auto trigger = boost::make_shared<ZmlTrigger>();
    trigger->SetCommand(L"customize tool");
    SubBar().OnTrigger(nullptr, trigger, nullptr);
    ASSERT_TRUE(SubBar().GetInkEditorPtr());
    const QPointer<QWidget> editor = SubBar().GetInkEditorPtr()->Dialog();
    ASSERT_TRUE(editor && QTest::qWaitForWindowExposed(editor, kWaitMs));

    controller->CancelCustomization();
    EXPECT_FALSE(SubBar().GetInkEditorPtr());
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    // The editor told the marker 1 and, closing, 0; the toolbar, not customising, adds nothing.
    EXPECT_EQ(ConfigureMessages(2), (std::vector<std::vector<int>>{{1, 0}, {0, 0}}));
}

TEST_F(CustomizationTest, DoneSavesBothDocumentsAndTellsTheMarkerZero)
{
    ASSERT_NO_FATAL_FAILURE(Customize());
    ASSERT_TRUE(ClickAt(DialogHost(), GlobalCentre(DialogHost(), DoneButton())));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !DialogWindow().isVisible(); }, kWaitMs));
    EXPECT_FALSE(Toolbar().customizing);
    EXPECT_EQ(ToolIdsInFile(ConfigFile("Hoverdeck.xml")), ToolbarToolIds());
    EXPECT_TRUE(QFile::exists(ConfigFile("ContextTools.xml")));
    EXPECT_EQ(ConfigureMessages(2), (std::vector<std::vector<int>>{{1, 0}, {0, 0}}));

    // Tools work again.
    ASSERT_TRUE(ClickAt(Tool(), GlobalCentre(Tool(), ToolbarTool(L"Button.pen"))));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return SubBar().isVisible(); }, kWaitMs));
    EXPECT_EQ(CheckedTools(), std::vector<std::string>{"Button.pen"});
}

TEST_F(CustomizationTest, EscapeClosesTheDialogAsDoneDoes)
{
    ASSERT_NO_FATAL_FAILURE(Customize());
    const QPoint inside = DialogWindow().geometry().center();
    XTestFakeMotionEvent(m_display, -1, inside.x(), inside.y(), CurrentTime);
    DialogWindow().activateWindow();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return DialogWindow().isActiveWindow(); }, kWaitMs));
    for (const Bool down : {True, False})
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, XK_Escape), down, CurrentTime);
    XFlush(m_display);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !DialogWindow().isVisible(); }, kWaitMs));
    EXPECT_FALSE(Toolbar().customizing);
    EXPECT_EQ(ToolIdsInFile(ConfigFile("Hoverdeck.xml")), ToolbarToolIds());
    EXPECT_EQ(ConfigureMessages(2), (std::vector<std::vector<int>>{{1, 0}, {0, 0}}));
}

TEST_F(CustomizationTest, CancelSavesNothingTellsTheMarkerZeroAndQuittingSavesTheToolbarAsItStands)
{
    ASSERT_NO_FATAL_FAILURE(Customize());
    auto stamps = boost::make_shared<ZmlButtonModel>();
    stamps->SetId(L"Button.stamps");
    Toolbar().InsertModelAt(0, stamps);

    controller->CancelCustomization();
    EXPECT_FALSE(DialogWindow().isVisible());
    EXPECT_FALSE(Toolbar().customizing);
    EXPECT_FALSE(QFile::exists(ConfigFile("Hoverdeck.xml")));
    EXPECT_FALSE(QFile::exists(ConfigFile("ContextTools.xml")));
    EXPECT_EQ(ConfigureMessages(2), (std::vector<std::vector<int>>{{1, 0}, {0, 0}}));
    // A second cancel has nothing to undo at the marker.
    controller->CancelCustomization();
    ASSERT_TRUE(ClickAt(Tool(), GlobalCentre(Tool(), ToolbarTool(L"Button.pen"))));
    EXPECT_EQ(CheckedTools(), std::vector<std::string>{"Button.pen"}) << "tools work again";

    controller->CloseWindow();
    const std::vector<std::string> saved = ToolIdsInFile(ConfigFile("Hoverdeck.xml"));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front(), "Button.stamps");
    EXPECT_EQ(ConfigureMessages(2).size(), 2u) << "nothing more to the marker";
}

TEST_F(CustomizationTest, RestoreDefaultsThenDoneWritesTheShippedToolbar)
{
    const std::vector<std::string> shipped = ToolbarToolIds();
    ASSERT_NO_FATAL_FAILURE(Customize());
    Toolbar().RemoveViewWithId(L"Button.keyboard", true);
    ASSERT_NE(ToolbarToolIds(), shipped);

    ASSERT_TRUE(ClickAt(DialogHost(), GlobalCentre(DialogHost(), PaletteTool(L"button.restore defaults"))));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return ToolbarToolIds() == shipped; }, kWaitMs));
    EXPECT_TRUE(Toolbar().customizing) << "the new toolbar is customised";
    EXPECT_TRUE(DialogWindow().isVisible());
    ASSERT_TRUE(ClickAt(DialogHost(), GlobalCentre(DialogHost(), DoneButton())));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !DialogWindow().isVisible(); }, kWaitMs));
    EXPECT_EQ(ToolIdsInFile(ConfigFile("Hoverdeck.xml")), shipped);
}

}  // namespace customization_test
