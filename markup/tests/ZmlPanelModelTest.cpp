#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "ZmlChangeRecorder.h"
#include "ZmlPanelModel.h"
#include "ZmlSeparatorModel.h"
#include "ZmlXmlTestSupport.h"

namespace {

template <class Model = ZmlWidgetModel>
boost::shared_ptr<Model> MakeWidget(const wchar_t* id)
{
    const boost::shared_ptr<Model> widget = boost::make_shared<Model>();
    widget->SetId(id);
    return widget;
}

struct ExpectedChild {
    ZmlWidgetModelPtr child;
    unsigned int number;
    ZmlWidgetChange change;
};

class PanelChangeTest : public testing::Test {
protected:
    void SetUp() override { recorder.Listen({panel}); }

    // The children, as a list of the objects.
    std::vector<ZmlWidgetModel*> Children() const
    {
        std::vector<ZmlWidgetModel*> list;
        for (const ZmlWidgetModelPtr& child : *panel->Widgets())
            list.push_back(child.get());
        return list;
    }

    void ExpectChanges(const std::vector<ExpectedChild>& expected)
    {
        ASSERT_EQ(recorder.children.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(recorder.children[i].parent, panel.get()) << i;
            EXPECT_EQ(recorder.children[i].child, expected[i].child) << i;
            EXPECT_EQ(recorder.children[i].number, expected[i].number) << i;
            EXPECT_EQ(recorder.children[i].change, expected[i].change) << i;
        }
    }

    // A, B, C with ids x, y, x, added before the recording starts.
    void FillAbc()
    {
        panel->AddWidget(a);
        panel->AddWidget(b);
        panel->AddWidget(c);
        recorder.children.clear();
    }

    boost::shared_ptr<ZmlPanelModel> panel = boost::make_shared<ZmlPanelModel>();
    ZmlChangeRecorder recorder;
    ZmlWidgetModelPtr a = MakeWidget(L"x");
    ZmlWidgetModelPtr b = MakeWidget(L"y");
    ZmlWidgetModelPtr c = MakeWidget(L"x");
    ZmlWidgetModelPtr d = MakeWidget(L"x");
};

TEST_F(PanelChangeTest, AddSendsTheLengthAfterTheAppend)
{
    EXPECT_TRUE(panel->AllowsDuplicateWidgets());
    panel->AddWidget(a);
    panel->AddWidget(b);
    ExpectChanges({{a, 1, CHANGE_ADDED}, {b, 2, CHANGE_ADDED}});
}

TEST_F(PanelChangeTest, AddWithoutDuplicatesRemovesEverySameId)
{
    FillAbc();
    panel->SetAllowsDuplicateWidgets(false);
    panel->AddWidget(d);
    ExpectChanges({{a, 0, CHANGE_REMOVED}, {c, 1, CHANGE_REMOVED}, {d, 2, CHANGE_ADDED}});
    EXPECT_EQ(Children(), std::vector<ZmlWidgetModel*>({b.get(), d.get()}));
}

TEST_F(PanelChangeTest, InsertWithoutDuplicatesKeepsTheIndexUpToDate)
{
    panel->AddWidget(a);
    panel->AddWidget(b);
    panel->AddWidget(MakeWidget(L"z"));
    const ZmlWidgetModelPtr third = panel->Widgets()->at(2);
    recorder.children.clear();
    panel->SetAllowsDuplicateWidgets(false);
    panel->InsertWidget(2, d);
    ExpectChanges({{a, 0, CHANGE_REMOVED}, {d, 1, CHANGE_INSERTED}});
    EXPECT_EQ(Children(), std::vector<ZmlWidgetModel*>({b.get(), d.get(), third.get()}));
}

// Insertion of D (id x) with duplicates disallowed; children are named by their position in
// `ids`, -1 is D.
struct DuplicateInsertCase {
    const char* what;
    std::vector<const wchar_t*> ids;
    unsigned int position;
    std::vector<int> after;
    struct Change {
        int who;
        unsigned int number;
        ZmlWidgetChange change;
    };
    std::vector<Change> changes;
};

TEST(ZmlPanelModelTest, InsertWithoutDuplicatesLowersThePositionOnlyForChildrenBeforeIt)
{
    const DuplicateInsertCase cases[] = {
        {"removed before", {L"x", L"y", L"z"}, 2, {1, -1, 2},
         {{0, 0, CHANGE_REMOVED}, {-1, 1, CHANGE_INSERTED}}},
        {"removed at the position", {L"y", L"x", L"z"}, 1, {0, -1, 2},
         {{1, 1, CHANGE_REMOVED}, {-1, 1, CHANGE_INSERTED}}},
        {"removed after", {L"y", L"z", L"x"}, 1, {0, -1, 1},
         {{2, 2, CHANGE_REMOVED}, {-1, 1, CHANGE_INSERTED}}},
        {"before and after", {L"x", L"y", L"x", L"z"}, 3, {1, -1, 3},
         {{0, 0, CHANGE_REMOVED}, {2, 1, CHANGE_REMOVED}, {-1, 1, CHANGE_INSERTED}}},
        {"lowered to the end: appended silently", {L"x", L"x", L"y"}, 3, {2, -1},
         {{0, 0, CHANGE_REMOVED}, {1, 0, CHANGE_REMOVED}}},
    };
    for (const DuplicateInsertCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        const boost::shared_ptr<ZmlPanelModel> panel = boost::make_shared<ZmlPanelModel>();
        std::vector<ZmlWidgetModelPtr> children;
        for (const wchar_t* id : entry.ids) {
            children.push_back(MakeWidget(id));
            panel->AddWidget(children.back());
        }
        const ZmlWidgetModelPtr d = MakeWidget(L"x");
        const auto named = [&](int who) { return who < 0 ? d : children[who]; };
        panel->SetAllowsDuplicateWidgets(false);
        ZmlChangeRecorder recorder;
        recorder.Listen({panel});

        panel->InsertWidget(entry.position, d);

        std::vector<ZmlWidgetModelPtr> expected;
        for (int who : entry.after)
            expected.push_back(named(who));
        EXPECT_EQ(*panel->Widgets(), expected);
        ASSERT_EQ(recorder.children.size(), entry.changes.size());
        for (std::size_t i = 0; i < entry.changes.size(); ++i) {
            EXPECT_EQ(recorder.children[i].child, named(entry.changes[i].who)) << i;
            EXPECT_EQ(recorder.children[i].number, entry.changes[i].number) << i;
            EXPECT_EQ(recorder.children[i].change, entry.changes[i].change) << i;
        }
    }
}

TEST_F(PanelChangeTest, HandlerPuttingARemovedDuplicateBackEndsTheRemoval)
{
    FillAbc();
    panel->SetAllowsDuplicateWidgets(false);
    int removals = 0;
    panel->GetZmlWidgetChangeDelegate()->Connect(
        [&](const ZmlWidgetModelPtr&, const ZmlWidgetModelPtr& child, unsigned int,
            ZmlWidgetChange change) {
            // Puts the child back behind the panel's back; a bound keeps a fault from hanging.
            if (change == CHANGE_REMOVED && ++removals < 10)
                panel->Widgets()->push_back(child);
        });
    panel->AddWidget(d);
    EXPECT_EQ(removals, 1);
    ExpectChanges({{a, 0, CHANGE_REMOVED}, {d, 4, CHANGE_ADDED}});
    EXPECT_EQ(Children(), std::vector<ZmlWidgetModel*>({b.get(), c.get(), a.get(), d.get()}));
}

TEST_F(PanelChangeTest, SetWidgetsWithoutAListTakesAnEmptyOne)
{
    FillAbc();
    panel->SetWidgets(ZmlWidgetModelListPtr());
    ExpectChanges({{ZmlWidgetModelPtr(), 0, CHANGE_REPLACED}});
    ASSERT_TRUE(panel->Widgets());
    EXPECT_TRUE(panel->Widgets()->empty());
    panel->AddWidget(d);
    EXPECT_FALSE(panel->GetWidgetWithId(L"y"));
    EXPECT_EQ(panel->GetWidgetWithId(L"x"), d);
}

// A kind that keeps every child against removal by position.
class PanelWithoutRemovalByPosition : public ZmlPanelModel {
public:
    void RemoveSubWidgetAtIndex(unsigned int) override { ++refused; }
    int refused = 0;
};

TEST(ZmlPanelModelTest, RemovalOfAnObjectDoesNotGoThroughRemovalByPosition)
{
    const auto panel = boost::make_shared<PanelWithoutRemovalByPosition>();
    const ZmlWidgetModelPtr a = MakeWidget(L"a"), b = MakeWidget(L"b");
    panel->AddWidget(a);
    panel->AddWidget(b);
    ZmlChangeRecorder recorder;
    recorder.Listen({panel});
    panel->RemoveSubWidget(b);
    EXPECT_EQ(panel->refused, 0);
    EXPECT_EQ(*panel->Widgets(), ZmlWidgetModelList({a}));
    ASSERT_EQ(recorder.children.size(), 1u);
    EXPECT_EQ(recorder.children[0].number, 1u);
    EXPECT_EQ(recorder.children[0].change, CHANGE_REMOVED);
}

TEST_F(PanelChangeTest, ReaddingAChildMovesItToTheEnd)
{
    FillAbc();
    panel->SetAllowsDuplicateWidgets(false);
    panel->AddWidget(b);
    ExpectChanges({{b, 1, CHANGE_REMOVED}, {b, 3, CHANGE_ADDED}});
    EXPECT_EQ(Children(), std::vector<ZmlWidgetModel*>({a.get(), c.get(), b.get()}));
}

TEST_F(PanelChangeTest, SeparatorNeverReplacesAnything)
{
    FillAbc();
    panel->SetAllowsDuplicateWidgets(false);
    const ZmlWidgetModelPtr separator = MakeWidget<ZmlSeparatorModel>(L"x");
    panel->AddWidget(separator);
    ExpectChanges({{separator, 4, CHANGE_ADDED}});
}

TEST_F(PanelChangeTest, EmptyIdRemovesEveryEmptyId)
{
    const ZmlWidgetModelPtr e1 = MakeWidget(L""), e2 = MakeWidget(L""), e3 = MakeWidget(L"");
    panel->AddWidget(e1);
    panel->AddWidget(b);
    panel->AddWidget(e2);
    recorder.children.clear();
    panel->SetAllowsDuplicateWidgets(false);
    panel->AddWidget(e3);
    EXPECT_EQ(Children(), std::vector<ZmlWidgetModel*>({b.get(), e3.get()}));
    ExpectChanges({{e1, 0, CHANGE_REMOVED}, {e2, 1, CHANGE_REMOVED}, {e3, 2, CHANGE_ADDED}});
}

TEST_F(PanelChangeTest, SameObjectTwiceAndRemovalOfTheFirst)
{
    panel->AddWidget(a);
    panel->AddWidget(b);
    panel->AddWidget(a);
    recorder.children.clear();
    panel->RemoveSubWidget(a);
    ExpectChanges({{a, 0, CHANGE_REMOVED}});
    EXPECT_EQ(Children(), std::vector<ZmlWidgetModel*>({b.get(), a.get()}));
}

TEST_F(PanelChangeTest, RemovalIsSentWhileTheChildIsStillListed)
{
    FillAbc();
    std::vector<std::size_t> sizes;
    panel->GetZmlWidgetChangeDelegate()->Connect(
        [&](const ZmlWidgetModelPtr& parent, const ZmlWidgetModelPtr& child, unsigned int number,
            ZmlWidgetChange) {
            const auto list = boost::static_pointer_cast<ZmlPanelModel>(parent)->Widgets();
            sizes.push_back(list->size());
            EXPECT_EQ(list->at(number), child);
        });
    panel->RemoveSubWidgetAtIndex(1);
    panel->RemoveSubWidget(c);
    EXPECT_EQ(sizes, std::vector<std::size_t>({3, 2}));
    EXPECT_EQ(Children(), std::vector<ZmlWidgetModel*>({a.get()}));
}

struct OutOfRangeCase {
    const char* what;
    std::function<void(ZmlPanelModel&, const ZmlWidgetModelPtr&)> operation;
    std::size_t size;  // of the list afterwards
};

TEST_F(PanelChangeTest, PositionsPastTheEndAreSilent)
{
    const OutOfRangeCase cases[] = {
        {"insert at 5", [](ZmlPanelModel& p, const ZmlWidgetModelPtr& w) { p.InsertWidget(5, w); }, 4},
        {"insert at 3", [](ZmlPanelModel& p, const ZmlWidgetModelPtr& w) { p.InsertWidget(3, w); }, 4},
        {"remove at 3", [](ZmlPanelModel& p, const ZmlWidgetModelPtr&) { p.RemoveSubWidgetAtIndex(3); }, 3},
        {"remove stranger", [](ZmlPanelModel& p, const ZmlWidgetModelPtr& w) { p.RemoveSubWidget(w); }, 3},
    };
    for (const OutOfRangeCase& entry : cases) {
        panel->SetWidgets(boost::make_shared<ZmlWidgetModelList>(ZmlWidgetModelList{a, b, c}));
        recorder.children.clear();
        entry.operation(*panel, d);
        EXPECT_TRUE(recorder.children.empty()) << entry.what;
        EXPECT_EQ(panel->Widgets()->size(), entry.size) << entry.what;
        if (entry.size == 4) {
            EXPECT_EQ(panel->Widgets()->back(), d) << entry.what;
        }
    }
}

TEST_F(PanelChangeTest, SetWidgetsAdoptsTheListObject)
{
    FillAbc();
    panel->SetWidgets(panel->Widgets());
    EXPECT_TRUE(recorder.children.empty());
    const ZmlWidgetModelListPtr list = boost::make_shared<ZmlWidgetModelList>(ZmlWidgetModelList{d, b});
    panel->SetWidgets(list);
    ExpectChanges({{ZmlWidgetModelPtr(), 2, CHANGE_REPLACED}});
    EXPECT_EQ(panel->Widgets(), list);
    list->push_back(a);  // the caller's changes are the panel's, unannounced
    EXPECT_EQ(panel->Widgets()->size(), 3u);
    EXPECT_EQ(recorder.children.size(), 1u);
}

TEST(ZmlPanelModelTest, SetEnabledGoesDownTheSubtreeChildrenFirst)
{
    const boost::shared_ptr<ZmlPanelModel> root = MakeWidget<ZmlPanelModel>(L"root");
    const boost::shared_ptr<ZmlPanelModel> button = MakeWidget<ZmlPanelModel>(L"button");
    const ZmlWidgetModelPtr inner = MakeWidget(L"inner");
    const ZmlWidgetModelPtr leaf = MakeWidget(L"leaf");
    button->AddWidget(inner);
    button->ZmlWidgetModel::SetEnabled(false);  // disabled, its child still enabled
    root->AddWidget(button);
    root->AddWidget(ZmlWidgetModelPtr());
    root->AddWidget(leaf);

    std::vector<std::wstring> order;
    for (const ZmlWidgetModelPtr& model : {ZmlWidgetModelPtr(root), ZmlWidgetModelPtr(button), inner, leaf}) {
        model->GetZmlPropChangeDelegate()->Connect(
            [&order](const ZmlWidgetModelPtr& changed, ZmlWidgetProperty property) {
                EXPECT_EQ(property, PROP_ENABLED);
                order.push_back(changed->GetId().GetString());
            });
    }
    root->SetEnabled(false);
    EXPECT_EQ(order, std::vector<std::wstring>({L"inner", L"leaf", L"root"}));
    EXPECT_FALSE(inner->IsEnabled());

    order.clear();
    root->ZmlWidgetModel::SetEnabled(true);
    order.clear();
    root->SetEnabled(true);  // the root is already enabled: only the subtree changes
    EXPECT_EQ(order, std::vector<std::wstring>({L"inner", L"button", L"leaf"}));
}

class PanelSearchTest : public testing::Test {
protected:
    // root: [p1: [q, deep(a)], second(a), p2: [a2(a)]]
    void SetUp() override
    {
        p1->AddWidget(MakeWidget(L"q"));
        p1->AddWidget(deep);
        p2->AddWidget(a2);
        root->AddWidget(ZmlWidgetModelPtr());
        root->AddWidget(p1);
        root->AddWidget(second);
        root->AddWidget(p2);
    }

    boost::shared_ptr<ZmlPanelModel> root = MakeWidget<ZmlPanelModel>(L"a");
    boost::shared_ptr<ZmlPanelModel> p1 = MakeWidget<ZmlPanelModel>(L"p1");
    boost::shared_ptr<ZmlPanelModel> p2 = MakeWidget<ZmlPanelModel>(L"p2");
    ZmlWidgetModelPtr deep = MakeWidget(L"a");
    ZmlWidgetModelPtr second = MakeWidget(L"a");
    ZmlWidgetModelPtr a2 = MakeWidget(L"a2");
};

TEST_F(PanelSearchTest, TheTwoSearchesDisagree)
{
    EXPECT_EQ(root->GetWidgetWithId(L"a"), second);
    unsigned int index = 7;
    EXPECT_EQ(root->GetParentOfWidgetWithId(L"a", index), ZmlWidgetModelPtr(p1));
    EXPECT_EQ(index, 1u);
}

TEST_F(PanelSearchTest, DeeperWidgetsAndMisses)
{
    EXPECT_EQ(root->GetWidgetWithId(L"a2"), a2);
    EXPECT_EQ(root->GetWidgetWithId(L"p2"), ZmlWidgetModelPtr(p2));
    EXPECT_FALSE(root->GetWidgetWithId(L"A"));
    unsigned int index = 7;
    EXPECT_EQ(root->GetParentOfWidgetWithId(L"a2", index), ZmlWidgetModelPtr(p2));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(root->GetParentOfWidgetWithId(L"p2", index), ZmlWidgetModelPtr(root));
    EXPECT_EQ(index, 3u);
    EXPECT_FALSE(root->GetParentOfWidgetWithId(L"nobody", index));
    EXPECT_EQ(index, 0xFFFFFFFFu);
}

TEST(ZmlPanelModelTest, LoadReplacesTheListWithoutNotifying)
{
    const boost::shared_ptr<ZmlPanelModel> panel = boost::make_shared<ZmlPanelModel>();
    panel->AddWidget(MakeWidget(L"old"));
    panel->AddTrigger(TRIGGER_MOUSE_UP, L"app", L"kept");
    const ZmlWidgetModelListPtr oldList = panel->Widgets();
    ZmlChangeRecorder recorder;
    recorder.Listen({panel});

    ZmlParsedElement element(
        "<Panel id=\"p\"><Separator id=\"s\"/><!-- note -->"
        "<Trigger type=\"mouse.down\" target=\"app\" command=\"new\"/><Panel id=\"s\"/></Panel>");
    EXPECT_TRUE(panel->Initialize(element.Get()));
    EXPECT_TRUE(recorder.children.empty());
    EXPECT_NE(panel->Widgets(), oldList);
    ASSERT_EQ(panel->Widgets()->size(), 2u);  // the same id twice: no duplicate rule on load
    ASSERT_EQ(panel->Triggers()->size(), 2u);
    EXPECT_TRUE(panel->Triggers()->at(0)->CompareCommand(L"kept"));
    EXPECT_TRUE(panel->Triggers()->at(1)->CompareCommand(L"new"));
}

TEST(ZmlPanelModelTest, ChildThatIsNoWidgetFailsTheLoad)
{
    for (const char* child : {"<Bogus/>", "<ZMLDocument version=\"2.0\"/>"}) {
        const boost::shared_ptr<ZmlPanelModel> panel = boost::make_shared<ZmlPanelModel>();
        ZmlParsedElement element(std::string("<Panel><Separator/>") + child + "<Panel/></Panel>");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(panel->Initialize(element.Get())) << child;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(panel->Widgets()->size(), 2u) << child;
    }
}

TEST(ZmlPanelModelTest, SaveWritesPublicTriggersThenChildren)
{
    const boost::shared_ptr<ZmlPanelModel> panel = boost::make_shared<ZmlPanelModel>();
    panel->AddWidget(MakeWidget<ZmlSeparatorModel>(L"s"));
    const boost::shared_ptr<ZmlPanelModel> inner = MakeWidget<ZmlPanelModel>(L"in");
    inner->AddTrigger(TRIGGER_MOUSE_CLICK, L"app", L"inner");
    panel->AddWidget(inner);
    panel->AddTrigger(TRIGGER_BUTTON_CLICK, L"app", L"pens");
    panel->AddTrigger(TRIGGER_MOUSE_ENTER, L"NativeWindow", L"tooltip start")->SetPrivate(true);
    EXPECT_EQ(ZmlPrinted(*panel->GetXmlElement()),
              "<Panel><Trigger type=\"button.click\" target=\"app\" command=\"pens\" />"
              "<Separator id=\"s\" />"
              "<Panel id=\"in\"><Trigger type=\"mouse.click\" target=\"app\" command=\"inner\" />"
              "</Panel></Panel>");
}

}  // namespace
