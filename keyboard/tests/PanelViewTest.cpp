// Panels of a layout on a private X server: levels as rows or columns, a button of the right class
// for every tool with its tool view in the level's row, placeholders for empty levels, spaces and
// the stand-in for tools without a button, the default drawing tool, and collapsing a panel.
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "AnnotToolButton.h"
#include "ButtonFactory.h"
#include "ButtonTestSupport.h"
#include "CommandButton.h"
#include "CommandToolModel.h"
#include "DrawToolButton.h"
#include "DrawToolModel.h"
#include "HelpButton.h"
#include "KeyButton.h"
#include "KeyToolModel.h"
#include "MenuButton.h"
#include "MenuToolModel.h"
#include "PanelLevelModel.h"
#include "PanelModel.h"
#include "PanelView.h"
#include "PenButton.h"
#include "PointerToolButton.h"
#include "PointerToolModel.h"
#include "RadioKeyToolModel.h"
#include "ShapeButton.h"
#include "SpaceModel.h"
#include "StateButton.h"
#include "StateToolModel.h"
#include "SubPanelView.h"

namespace panelviewtest {

constexpr int kKeySide = 40;

CToolModel* Key(int size = kKeySide)
{
    return new CKeyToolModel(size, 0, 38, 0, CAtlString(L"a"), false, Color(), 0, 0, 0);
}

CToolModel* DrawTool(unsigned id)
{
    return new CDrawToolModel(kKeySide, id, CAtlString(L""));
}

// A tool whose type code has no button class.
class StrangeTool : public CToolModel {
public:
    StrangeTool() : CToolModel(42, kKeySide, 0) {}
    void Print() override {}
    void GetBlockDesc(CAtlString* name) override { *name = L"Strange"; }
};

CPanelLevelModel* Level(int size, std::vector<CToolModel*> tools)
{
    auto* level = new CPanelLevelModel(size);
    for (CToolModel* tool : tools)
        level->AddTool(tool);
    return level;
}

CPanelModel* Panel(DIRECTION direction, const char* name, std::vector<CPanelLevelModel*> levels)
{
    auto* panel = new CPanelModel(direction, 0, 0, CAtlStringA(name));
    for (CPanelLevelModel* level : levels)
        panel->AddPanelLevel(level);
    return panel;
}

// The panel models of one layout, owned.
struct Panels {
    explicit Panels(std::vector<CPanelModel*> panels)
    {
        for (CPanelModel* panel : panels)
            models.Add(panel);
    }
    ~Panels()
    {
        for (unsigned i = 0; i < models.GetCount(); ++i)
            delete models[i];
    }
    CAtlArray<CPanelModel*> models;
};

// The disabled squares that stand for empty levels.
std::vector<QPushButton*> Placeholders(QWidget& root)
{
    std::vector<QPushButton*> found;
    for (QPushButton* button : root.findChildren<QPushButton*>())
        if (!dynamic_cast<CToolView*>(button) && button->text().isEmpty() && button->isFlat() && !button->isEnabled())
            found.push_back(button);
    return found;
}

std::vector<QPushButton*> HeyButtons(QWidget& root)
{
    std::vector<QPushButton*> found;
    for (QPushButton* button : root.findChildren<QPushButton*>())
        if (button->text() == "hey")
            found.push_back(button);
    return found;
}

QPushButton* Button(CToolView* view)
{
    return dynamic_cast<QPushButton*>(view);
}

// The buttons' top-left corners in the panel view.
QPoint PlaceOf(CToolView* view, QWidget& panelView)
{
    return Button(view)->mapTo(&panelView, QPoint(0, 0));
}

class PanelViewXvfbTest : public buttontest::ButtonXvfbTest {
protected:
    void TearDown() override
    {
        m_window.reset();
        m_panels.reset();
        m_controller.reset();
        buttontest::ButtonXvfbTest::TearDown();
    }

    // A window holding a panel view built from the panels, which it keeps, shown. An earlier
    // window and its panels go first.
    CPanelView& Show(std::vector<CPanelModel*> panels, CBaseController* controller)
    {
        m_window.reset();
        m_panels = std::make_unique<Panels>(std::move(panels));
        m_window = std::make_unique<QWidget>();
        auto* box = new QHBoxLayout(m_window.get());
        box->setContentsMargins(0, 0, 0, 0);
        m_view = new CPanelView(m_window.get());
        m_view->Create(&m_panels->models, controller);
        box->addWidget(m_view);
        EXPECT_TRUE(ShowAt(*m_window, QPoint(100, 100)));
        return *m_view;
    }

    std::unique_ptr<buttontest::RecordingController> m_controller =
        std::make_unique<buttontest::RecordingController>();
    std::unique_ptr<Panels> m_panels;
    std::unique_ptr<QWidget> m_window;
    CPanelView* m_view = nullptr;
};

TEST_F(PanelViewXvfbTest, ARowPanelStacksTwoLevelsOfThreeKeys)
{
        CPanelView& view = Show({Panel(DIRECTION_ROW, "keys", {Level(30, {Key(), Key(), Key()}), Level(30, {Key(), Key(), Key()})})}, m_controller.get());
    EXPECT_EQ(view.objectName(), "PanelView");
    EXPECT_EQ(view.m_controller, m_controller.get());
    ASSERT_EQ(view.m_rows.GetCount(), 2u);
    for (unsigned row = 0; row < 2; ++row) {
        ASSERT_EQ(view.m_rows[row].GetCount(), 3u) << "row " << row;
        for (unsigned i = 0; i < 3; ++i) {
            CToolView* key = view.m_rows[row][i];
            EXPECT_NE(dynamic_cast<CKeyButton*>(key), nullptr);
            EXPECT_TRUE(Button(key)->isVisible());
            EXPECT_EQ(Button(key)->size(), QSize(kKeySide, 30)) << "a key is the level's size high";
            if (i > 0)
                EXPECT_EQ(PlaceOf(key, view), PlaceOf(view.m_rows[row][i - 1], view) + QPoint(kKeySide, 0))
                    << "keys of a row stand left to right";
        }
    }
    EXPECT_EQ(PlaceOf(view.m_rows[1][0], view).x(), PlaceOf(view.m_rows[0][0], view).x());
    EXPECT_GE(PlaceOf(view.m_rows[1][0], view).y(), PlaceOf(view.m_rows[0][0], view).y() + 30)
        << "the second level lies below the first";
    EXPECT_TRUE(Placeholders(view).empty());
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "row-panel"));
}

TEST_F(PanelViewXvfbTest, AColumnPanelSetsLevelsSideBySideAndPanelsFollowInOrder)
{
        CPanelView& view = Show({Panel(DIRECTION_COLUMN, "columns", {Level(50, {Key(), Key()}), Level(50, {Key(), Key()})}),
                   Panel(DIRECTION_ROW, "more", {Level(30, {Key()})})}, m_controller.get());
    ASSERT_EQ(view.m_rows.GetCount(), 3u) << "one row per level, over all panels";
    ASSERT_EQ(view.m_rows[0].GetCount(), 2u);
    ASSERT_EQ(view.m_rows[1].GetCount(), 2u);
    ASSERT_EQ(view.m_rows[2].GetCount(), 1u);
    EXPECT_EQ(PlaceOf(view.m_rows[0][1], view).x(), PlaceOf(view.m_rows[0][0], view).x());
    EXPECT_GT(PlaceOf(view.m_rows[0][1], view).y(), PlaceOf(view.m_rows[0][0], view).y())
        << "a column's tools run top to bottom";
    EXPECT_GT(PlaceOf(view.m_rows[1][0], view).x(), PlaceOf(view.m_rows[0][0], view).x())
        << "the second column stands right of the first";
    ASSERT_EQ(view.m_subPanels.GetCount(), 2u);
    EXPECT_EQ(view.m_subPanels[0]->m_index, 0);
    EXPECT_EQ(view.m_subPanels[1]->m_index, 1);
    EXPECT_GE(view.m_subPanels[1]->x(), view.m_subPanels[0]->x() + view.m_subPanels[0]->width())
        << "panels stand side by side in document order";
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "column-panel"));
}

TEST_F(PanelViewXvfbTest, EmptyLevelsGetASquarePlaceholderExceptTheVeryFirst)
{
    struct Case {
        const char* name;
        std::function<std::vector<CPanelModel*>()> panels;
        int placeholders;
        int side;
        std::vector<unsigned> rowSizes;
    };
    const std::vector<Case> cases = {
        {"first level of the first panel", [] { return std::vector<CPanelModel*>{
             Panel(DIRECTION_ROW, "p", {Level(33, {}), Level(30, {Key()})})}; }, 0, 0, {0, 1}},
        {"a later level", [] { return std::vector<CPanelModel*>{
             Panel(DIRECTION_ROW, "p", {Level(30, {Key()}), Level(33, {})})}; }, 1, 33, {1, 0}},
        {"first level of a later panel", [] { return std::vector<CPanelModel*>{
             Panel(DIRECTION_ROW, "p", {Level(30, {Key()})}), Panel(DIRECTION_COLUMN, "q", {Level(27, {})})}; },
         1, 27, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPanelView& view = Show(c.panels(), m_controller.get());
        ASSERT_EQ(view.m_rows.GetCount(), c.rowSizes.size());
        for (unsigned i = 0; i < c.rowSizes.size(); ++i)
            EXPECT_EQ(view.m_rows[i].GetCount(), c.rowSizes[i]) << "row " << i;
        const std::vector<QPushButton*> found = Placeholders(view);
        ASSERT_EQ(int(found.size()), c.placeholders);
        for (QPushButton* placeholder : found) {
            EXPECT_TRUE(placeholder->isVisible());
            EXPECT_EQ(placeholder->size(), QSize(c.side, c.side));
            EXPECT_EQ(placeholder->minimumSize(), placeholder->maximumSize()) << "a fixed size";
        }
        EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, std::string("empty-level-") + std::to_string(&c - &cases[0])));
    }
}

TEST_F(PanelViewXvfbTest, EveryToolModelGetsTheButtonOfItsClassInTheRow)
{
    struct Case {
        const char* name;
        std::function<CToolModel*()> model;
        std::type_index made;
    };
    const std::vector<Case> cases = {
        {"pen 111", [] { return DrawTool(111); }, typeid(CPenButton)},
        {"pen 115", [] { return DrawTool(115); }, typeid(CPenButton)},
        {"highlighter 327", [] { return DrawTool(327); }, typeid(CPenButton)},
        {"shape 501", [] { return DrawTool(501); }, typeid(CShapeButton)},
        {"shape 504", [] { return DrawTool(504); }, typeid(CShapeButton)},
        {"shape 505", [] { return DrawTool(505); }, typeid(CShapeButton)},
        {"annotation 104", [] { return DrawTool(104); }, typeid(CAnnotToolButton)},
        {"annotation 106", [] { return DrawTool(106); }, typeid(CAnnotToolButton)},
        {"other drawing tool", [] { return DrawTool(102); }, typeid(CDrawToolButton)},
        {"help 512", [] { return new CCommandToolModel(kKeySide, 512, CAtlString(L"help")); }, typeid(CHelpButton)},
        {"command", [] { return new CCommandToolModel(kKeySide, 120, CAtlString(L"cmd")); }, typeid(CCommandButton)},
        {"application", [] { return new CCommandToolModel(kKeySide, 199, CAtlString(L"app"), CAtlString(L"/bin/true")); },
         typeid(CCommandButton)},
        {"application with the help id",
         [] { return new CCommandToolModel(kKeySide, 512, CAtlString(L"app"), CAtlString(L"/bin/true")); },
         typeid(CCommandButton)},
        {"mouse state", [] { return new CStateToolModel(kKeySide, 108, CAtlString(L"right")); }, typeid(CStateButton)},
        {"menu", [] { return new CMenuToolModel(kKeySide, true, nullptr); }, typeid(CMenuButton)},
        {"key", [] { return Key(); }, typeid(CKeyButton)},
        {"pointer", [] { return new CPointerToolModel(kKeySide, 130, 1, CAtlString(L"ptr")); }, typeid(CPointerToolButton)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CToolModel> model(c.model());
        auto* box = new QHBoxLayout;
        CAtlArray<CToolView*> row;
        CToolView* view = CButtonFactory::AddTool(model.get(), m_controller.get(), 25, box, row);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(std::type_index(typeid(*view)), c.made);
        ASSERT_EQ(row.GetCount(), 1u);
        EXPECT_EQ(row[0], view);
        EXPECT_EQ(box->indexOf(Button(view)), 0) << "the button is in the level's box";
        EXPECT_EQ(view->m_toolModel, model.get());
        EXPECT_EQ(view->GetBaseController(), m_controller.get());
        if (auto* key = dynamic_cast<CKeyButton*>(view))
            EXPECT_EQ(key->height(), 25) << "the level's size";
        if (auto* menu = dynamic_cast<CMenuButton*>(view))
            EXPECT_EQ(menu->GetIconNumber(), CButtonFactory::kMenuIcon);
        delete view;
        delete box;
    }
}

TEST_F(PanelViewXvfbTest, TheDefaultDrawingToolStartsPressedAsTheControllersDefault)
{
        CPanelView& view = Show({Panel(DIRECTION_ROW, "tools", {Level(40, {DrawTool(104), DrawTool(106), DrawTool(111)})})}, m_controller.get());
    ASSERT_EQ(view.m_rows.GetCount(), 1u);
    ASSERT_EQ(view.m_rows[0].GetCount(), 3u);
    CToolView* chosen = view.m_rows[0][1];
    EXPECT_TRUE(Button(chosen)->isDown());
    EXPECT_EQ(m_controller->m_defaultToolView, chosen);
    EXPECT_EQ(m_controller->m_currentAnnotToolView, chosen);
    EXPECT_FALSE(Button(view.m_rows[0][0])->isDown()) << "104 starts released";
    EXPECT_FALSE(Button(view.m_rows[0][2])->isDown());
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "default-tool"));

    // Without a controller there is nothing to make it the default of, and it stays released.
    std::unique_ptr<CToolModel> model(DrawTool(106));
    std::unique_ptr<CButtonBase> alone(CButtonFactory::CreateButton(model.get(), nullptr, 40));
    ASSERT_NE(alone, nullptr);
    EXPECT_FALSE(alone->isDown());
}

TEST_F(PanelViewXvfbTest, ToolsWithoutAButtonClassShowHeyOutsideTheRow)
{
        CPanelView& view = Show({Panel(DIRECTION_ROW, "odd", {Level(40, {new CRadioKeyToolModel(40, CAtlString(L"r"), 3), Key(),
                                                           new StrangeTool})})}, m_controller.get());
    ASSERT_EQ(view.m_rows.GetCount(), 1u);
    ASSERT_EQ(view.m_rows[0].GetCount(), 1u) << "only the key is a tool view";
    EXPECT_NE(dynamic_cast<CKeyButton*>(view.m_rows[0][0]), nullptr);
    const std::vector<QPushButton*> hey = HeyButtons(view);
    ASSERT_EQ(hey.size(), 2u);
    for (QPushButton* button : hey) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(dynamic_cast<CToolView*>(button), nullptr);
    }
    EXPECT_LT(hey[0]->mapTo(&view, QPoint()).x(), PlaceOf(view.m_rows[0][0], view).x()) << "in the tools' order";
    EXPECT_GT(hey[1]->mapTo(&view, QPoint()).x(), PlaceOf(view.m_rows[0][0], view).x());
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "hey"));
}

TEST_F(PanelViewXvfbTest, ASpaceIsAFixedGapOutsideTheRow)
{
        CPanelView& view = Show({Panel(DIRECTION_ROW, "gap", {Level(40, {Key(), new CSpaceModel(30, CAtlString(L""), 0), Key()})})}, m_controller.get());
    ASSERT_EQ(view.m_rows[0].GetCount(), 2u);
    EXPECT_EQ(PlaceOf(view.m_rows[0][1], view).x() - PlaceOf(view.m_rows[0][0], view).x(), kKeySide + 30);
    EXPECT_TRUE(HeyButtons(view).empty());
    EXPECT_TRUE(Placeholders(view).empty());
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "space"));
}

TEST_F(PanelViewXvfbTest, CollapsingShrinksTheWindowByTheCollapsingPanelAndExpandingRestoresIt)
{
        CPanelView& view = Show({Panel(DIRECTION_ROW, "main", {Level(40, {Key(), Key(), Key()})}),
                   Panel(DIRECTION_ROW, "collapsing", {Level(40, {Key(), Key()}), Level(40, {Key()})})}, m_controller.get());
    ASSERT_EQ(view.m_subPanels.GetCount(), 2u);
    CSubPanelView* kept = view.m_subPanels[0];
    CSubPanelView* collapsing = view.m_subPanels[1];
    ASSERT_FALSE(kept->IsCollapsable());
    ASSERT_TRUE(collapsing->IsCollapsable());
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->width() >= 5 * kKeySide; },
                                                 buttontest::kButtonWaitMs));
    const QSize whole = m_window->size();
    const QSize room = collapsing->sizeHint();
    const int dh = std::max(room.height(), kept->sizeHint().height()) - kept->sizeHint().height();
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "expanded"));

    view.OnCollapseView(true);
    const QSize shrunk(whole.width() - room.width(), whole.height() - dh);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->size() == shrunk; }, buttontest::kButtonWaitMs))
        << m_window->width() << "x" << m_window->height() << ", wanted " << shrunk.width() << "x" << shrunk.height();
    EXPECT_FALSE(collapsing->isVisible());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "collapsed"));

    view.OnCollapseView(false);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->size() == whole; }, buttontest::kButtonWaitMs))
        << m_window->width() << "x" << m_window->height();
    EXPECT_TRUE(collapsing->isVisible());
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "expanded-again"));
}

TEST_F(PanelViewXvfbTest, RemovingAllButtonsKeepsTheRowsEmptyAndTheViewCanStillGo)
{
        CPanelView& view = Show({Panel(DIRECTION_ROW, "keys", {Level(30, {Key(), Key()}), Level(30, {Key()})})}, m_controller.get());
    QPointer<QPushButton> first = Button(view.m_rows[0][0]);
    QPointer<QPushButton> last = Button(view.m_rows[1][0]);
    view.RemoveAllButtons();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(last.isNull());
    ASSERT_EQ(view.m_rows.GetCount(), 2u) << "the rows stay";
    EXPECT_EQ(view.m_rows[0].GetCount(), 0u) << "and name no deleted button";
    EXPECT_EQ(view.m_rows[1].GetCount(), 0u);
    view.RemoveAllButtons();
    QPointer<CSubPanelView> subPanel = view.m_subPanels[0];
    delete m_view;  // after the buttons are gone, the destructor deletes nothing twice
    EXPECT_TRUE(subPanel.isNull());
}

TEST_F(PanelViewXvfbTest, WithoutPanelsNothingIsBuilt)
{
    CPanelView view(nullptr);
    view.Create(nullptr, m_controller.get());
    EXPECT_EQ(view.m_controller, m_controller.get()) << "the controller is kept";
    view.Create(nullptr, nullptr);
    EXPECT_EQ(view.m_controller, m_controller.get()) << "a null controller does not replace it";
    CAtlArray<CPanelModel*> none;
    view.Create(&none, nullptr);
    EXPECT_EQ(view.layout(), nullptr);
    EXPECT_EQ(view.m_subPanels.GetCount(), 0u);
    EXPECT_EQ(view.m_rows.GetCount(), 0u);
    view.OnCollapseView(true);  // no parent window, no sub-panels: nothing to do

    CAtlArray<CAtlArray<CToolView*>> rows;
    CSubPanelView subPanel(nullptr, 0, m_controller.get(), rows, nullptr);
    EXPECT_EQ(subPanel.layout(), nullptr);
    EXPECT_EQ(rows.GetCount(), 0u);
    EXPECT_FALSE(subPanel.IsCollapsable());
    EXPECT_EQ(CSubPanelView(nullptr).m_index, -1);
}

TEST_F(PanelViewXvfbTest, OnlyAPanelNamedCollapsingCollapses)
{
    const struct {
        const char* name;
        bool collapsable;
    } cases[] = {{"collapsing", true}, {"Collapsing", false}, {"collapsing ", false}, {"", false}, {"main", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CPanelModel> panel(Panel(DIRECTION_ROW, c.name, {Level(30, {Key()})}));
        CAtlArray<CAtlArray<CToolView*>> rows;
        CSubPanelView subPanel(panel.get(), 1, nullptr, rows, nullptr);
        EXPECT_EQ(subPanel.IsCollapsable(), c.collapsable);
    }
}

}  // namespace panelviewtest
