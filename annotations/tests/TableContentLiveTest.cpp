// Live contents in table cells: Flash and video annotations (read from real movie files, played
// by the inert container or a recording one), groups holding them, redraw sinks and host
// window information handed on, Flash state and commands relayed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CAnnotationManipulator.h"
#include "CTableData.h"
#include "FlashContainerBinding.h"
#include "FlashTestSupport.h"
#include "IAnnotation4ActiveContent.h"
#include "IAnnotation4List.h"
#include "IAppWindowInformation.h"
#include "TableTestSupport.h"

namespace table_content_live_test {
using namespace flash_test_support;
using namespace table_test_support;

struct RedrawCounter : IRedrawAdvise {
    void RequestRedraw(unsigned long) override { ++requests; }
    int requests = 0;
};

struct HostWindow : IAppWindowInformation {
    QWidget* GetHostWidget() override { return nullptr; }
    PointF ConvertDocPointToWidgetPoint(PointF p) override { return p; }
};

// A recording container that also keeps the host window it was hooked up to.
class WindowNotingContainer : public RecordingFlashContainer {
public:
    explicit WindowNotingContainer(const std::shared_ptr<ContainerLog>& log)
        : RecordingFlashContainer(log), m_calls(log)
    {
    }
    int HookupFlashControl(const CZentaFilePath& movie, CSize& size, IAppWindowInformation* host, RectF rect) override
    {
        window = host;
        return RecordingFlashContainer::HookupFlashControl(movie, size, host, rect);
    }
    const ContainerLog& Log() const { return *m_calls; }
    IAppWindowInformation* window = nullptr;

private:
    std::shared_ptr<ContainerLog> m_calls;
};

CoAnnotationFlash* AsFlash(IAnnotation4Base* a)
{
    return dynamic_cast<CoAnnotationFlash*>(a);
}

// Whether the content's own sink is the counter: a redraw it asks for reaches the counter.
bool ReachesSink(IAnnotation4Base* a, RedrawCounter& sink)
{
    const int before = sink.requests;
    AsFlash(a)->AdviseInvalidateRect(nullptr, false);
    return sink.requests == before + 1;
}

// A 2 x 2 table of 100 x 40 cells, movies in a sandbox folder, each movie with a container of
// its own whose log is kept under the movie's annotation.
class TableContentLive : public ::testing::Test {
protected:
    TableContentLive() : table(nullptr, 200, 80, 2, 2)
    {
        picture_test_support::EnsureApplication();
        files.Write("m.swf", SwfBytes(80, 40));
        files.Write("v.flv", FlvBytes());
    }

    // Read with the inert container.
    CComPtr<IAnnotation4Base> Movie(ANNOTATION_TYPE type = ANNOTATION_FLASH)
    {
        const std::string xml = type == ANNOTATION_FLASH
                                    ? "<flash x='0' y='0' width='80' height='40' xlink:href='m.swf'/>"
                                    : "<video x='0' y='0' width='80' height='40' xlink:href='v.flv'/>";
        CComPtr<IAnnotation4Base> a = picture_test_support::Read(xml, &files);
        EXPECT_TRUE(a && AsFlash(a) && AsFlash(a)->GetFlashContainer());
        return a;
    }

    // Read with a container of its own that notes the window and records its calls.
    CComPtr<IAnnotation4Base> RecordedMovie(ANNOTATION_TYPE type, WindowNotingContainer** container)
    {
        const FlashContainerMaker previous =
            SetFlashContainerMaker([container](IFlashAnnotation*, bool& missing) -> IFlashInterface* {
                missing = false;
                *container = new WindowNotingContainer(std::make_shared<ContainerLog>());
                return *container;
            });
        CComPtr<IAnnotation4Base> a = Movie(type);
        SetFlashContainerMaker(previous);
        return a;
    }

    CComPtr<IAnnotation4Base> Group(std::initializer_list<IAnnotation4Base*> members)
    {
        CComPtr<IAnnotation4Base> group = CreateAnnotationObject(ANNOTATION_COLLECTION, nullptr);
        CComPtr<IAnnotation4List> list = CAnnotationManipulator::MakeList(group);
        for (IAnnotation4Base* m : members)
            list->InsertAnnotation(m, -1);
        return group;
    }

    void Drop(int cell, IAnnotation4Base* a)
    {
        CAnnotationArray list;
        list.Add(CComPtr<IAnnotation4Base>(a));
        table.DropAnnotationsAt(cell, list, undo, changed, &sink, &window);
    }

    SandboxFlashFiles files;
    CTableData table;
    CAtlArray<CTableDropUndo> undo;
    CAtlArray<int> changed;
    RedrawCounter sink;
    HostWindow window;
};

TEST_F(TableContentLive, ADroppedMovieGetsTheSinkAndTheHostWindow)
{
    WindowNotingContainer* container = nullptr;
    CComPtr<IAnnotation4Base> movie = RecordedMovie(ANNOTATION_FLASH, &container);
    ASSERT_TRUE(container);
    Drop(1, movie);
    EXPECT_TRUE(AsFlash(movie)->IsControlsHooked());
    EXPECT_EQ(&window, container->window);
    EXPECT_TRUE(ReachesSink(movie, sink));
    ASSERT_EQ(1u, undo.GetCount());
    EXPECT_FALSE(undo[0].bTextDrop);
}

TEST_F(TableContentLive, AGroupDroppedHandsTheSinkToItsLiveMembers)
{
    CComPtr<IAnnotation4Base> movie = Movie(), video = Movie(ANNOTATION_VIDEO);
    CComPtr<IAnnotation4Base> group = Group({movie, MakeShape(0, 0, 10, 10), video});
    Drop(2, group);
    for (IAnnotation4Base* member : {static_cast<IAnnotation4Base*>(movie), static_cast<IAnnotation4Base*>(video)}) {
        EXPECT_TRUE(AsFlash(member)->IsControlsHooked()) << member->GetAnnotationType();
        EXPECT_TRUE(ReachesSink(member, sink)) << member->GetAnnotationType();
    }
}

TEST_F(TableContentLive, SettingAnotherContentDetachesTheMovie)
{
    CComPtr<IAnnotation4Base> movie = Movie();
    table.SetCellContent(0, movie, &sink, &window);
    ASSERT_TRUE(AsFlash(movie)->IsControlsHooked());
    ASSERT_TRUE(ReachesSink(movie, sink));
    table.SetCellContent(0, MakeText(L"Instead", 12), &sink, &window);
    EXPECT_FALSE(AsFlash(movie)->IsControlsHooked());
    EXPECT_FALSE(ReachesSink(movie, sink));

    CComPtr<IAnnotation4Base> member = Movie();
    table.SetCellContent(1, Group({member}), &sink, &window);
    ASSERT_TRUE(AsFlash(member)->IsControlsHooked());
    table.SetCellContent(1, nullptr, &sink, &window);
    EXPECT_FALSE(AsFlash(member)->IsControlsHooked()) << "group members are detached too";
    EXPECT_FALSE(ReachesSink(member, sink));
}

TEST_F(TableContentLive, RegisteringASinkReachesFlashAndGroupMembersOnly)
{
    CComPtr<IAnnotation4Base> movie = Movie(), video = Movie(ANNOTATION_VIDEO), member = Movie(ANNOTATION_VIDEO);
    table.GetCell(0)->SetContent(movie);
    table.GetCell(1)->SetContent(video);
    table.GetCell(2)->SetContent(Group({member}));
    table.GetCell(3)->SetContent(MakeShape(0, 0, 10, 10));
    EXPECT_EQ(S_OK, table.RegisterRedrawAdvise(&sink));
    EXPECT_TRUE(ReachesSink(movie, sink));
    EXPECT_FALSE(ReachesSink(video, sink)) << "a video gets its sink when it is dropped or set";
    EXPECT_TRUE(ReachesSink(member, sink));
    EXPECT_EQ(S_OK, table.RegisterRedrawAdvise(nullptr));
    EXPECT_FALSE(ReachesSink(movie, sink));
    EXPECT_FALSE(ReachesSink(member, sink));
}

TEST_F(TableContentLive, HookingUpReachesEveryMovieShownOrNot)
{
    WindowNotingContainer* container = nullptr;
    CComPtr<IAnnotation4Base> movie = RecordedMovie(ANNOTATION_FLASH, &container);
    CComPtr<IAnnotation4Base> video = Movie(ANNOTATION_VIDEO), member = Movie();
    table.GetCell(0)->SetContent(movie);
    table.GetCell(0)->SetShow(false);
    table.GetCell(1)->SetContent(video);
    table.GetCell(3)->SetContent(Group({member, MakeText(L"beside", 12)}));
    table.HookUpControls(&window);
    for (IAnnotation4Base* a : {static_cast<IAnnotation4Base*>(movie), static_cast<IAnnotation4Base*>(video),
                                static_cast<IAnnotation4Base*>(member)})
        EXPECT_TRUE(AsFlash(a)->IsControlsHooked()) << a->GetAnnotationType();
    EXPECT_EQ(&window, container->window);
    table.UnhookControls();
    for (IAnnotation4Base* a : {static_cast<IAnnotation4Base*>(movie), static_cast<IAnnotation4Base*>(video),
                                static_cast<IAnnotation4Base*>(member)})
        EXPECT_FALSE(AsFlash(a)->IsControlsHooked()) << a->GetAnnotationType();
}

TEST_F(TableContentLive, OnlyVideosGiveNoFlashState)
{
    table.GetCell(0)->SetContent(Movie(ANNOTATION_VIDEO));
    table.GetCell(3)->SetContent(Movie(ANNOTATION_VIDEO));
    bool hasFlash = false, playing = true, looping = true;
    EXPECT_FALSE(table.QuerySelectedCellsFlashContentState(hasFlash, playing, looping));
    EXPECT_FALSE(hasFlash);
    EXPECT_TRUE(playing);
    EXPECT_TRUE(looping);
    Select(table, {0});
    EXPECT_FALSE(table.QuerySelectedCellsFlashContentState(hasFlash, playing, looping));
}

TEST_F(TableContentLive, FlashStateComesFromTheFirstShownMovieOfTheSelection)
{
    WindowNotingContainer *first = nullptr, *second = nullptr;
    table.GetCell(1)->SetContent(RecordedMovie(ANNOTATION_FLASH, &first));
    table.GetCell(3)->SetContent(RecordedMovie(ANNOTATION_FLASH, &second));
    table.GetCell(2)->SetContent(Movie());  // the inert one plays nothing
    first->playing = true;
    second->looping = true;
    const struct {
        std::vector<int> selection;
        int hidden;
        bool playing, looping;
    } cases[] = {{{}, -1, true, false}, {{3}, -1, false, true}, {{}, 1, false, false},
                 {{0, 3}, -1, false, true}, {{1, 3}, 1, false, true}};
    for (const auto& c : cases) {
        table.UnselectAll();
        CAtlArray<int> indexes;
        for (int i : c.selection)
            indexes.Add(i);
        table.SelectCells(indexes);
        for (int i = 0; i < 4; ++i)
            table.GetCell(i)->SetShow(i != c.hidden);
        bool hasFlash = false, playing = !c.playing, looping = !c.looping;
        EXPECT_TRUE(table.QuerySelectedCellsFlashContentState(hasFlash, playing, looping)) << c.hidden;
        EXPECT_TRUE(hasFlash);
        EXPECT_EQ(c.playing, playing) << c.selection.size() << " hidden " << c.hidden;
        EXPECT_EQ(c.looping, looping) << c.selection.size() << " hidden " << c.hidden;
    }
}

TEST_F(TableContentLive, CommandsReachTheSelectedShownMoviesButNoVideos)
{
    WindowNotingContainer *a = nullptr, *b = nullptr, *c = nullptr, *video = nullptr;
    table.GetCell(0)->SetContent(RecordedMovie(ANNOTATION_FLASH, &a));
    table.GetCell(1)->SetContent(RecordedMovie(ANNOTATION_FLASH, &b));
    table.GetCell(2)->SetContent(RecordedMovie(ANNOTATION_FLASH, &c));
    table.GetCell(3)->SetContent(RecordedMovie(ANNOTATION_VIDEO, &video));
    table.GetCell(2)->SetShow(false);
    auto played = [](WindowNotingContainer* x) { return x->Log().Matching("Play").size(); };
    EXPECT_EQ(S_OK, table.IssueFlashCommand(FLASH_CMD_PLAY));
    EXPECT_EQ((std::vector<size_t>{1, 1, 0, 0}), (std::vector<size_t>{played(a), played(b), played(c), played(video)}));
    Select(table, {1, 2, 3});
    EXPECT_EQ(S_OK, table.IssueFlashCommand(FLASH_CMD_PLAY));
    EXPECT_EQ((std::vector<size_t>{1, 2, 0, 0}), (std::vector<size_t>{played(a), played(b), played(c), played(video)}));
}

TEST_F(TableContentLive, GoingOutOfScopeReachesEveryContent)
{
    CComPtr<IAnnotation4Base> movie = Movie();
    table.SetCellContent(0, movie, &sink, &window);
    ASSERT_TRUE(ReachesSink(movie, sink));
    table.GoingOutOfScope();
    EXPECT_FALSE(ReachesSink(movie, sink));
}

TEST_F(TableContentLive, FlashAndListFacesHoldAReference)
{
    CComPtr<IAnnotation4Base> movie = Movie(), group = Group({}), shape = MakeShape(0, 0, 5, 5);
    EXPECT_FALSE(CAnnotationManipulator::MakeFlash(nullptr));
    EXPECT_FALSE(CAnnotationManipulator::MakeFlash(shape));
    EXPECT_FALSE(CAnnotationManipulator::MakeList(nullptr));
    EXPECT_FALSE(CAnnotationManipulator::MakeList(movie));
    EXPECT_TRUE(CAnnotationManipulator::MakeList(group));
    movie->AddRef();
    const ULONG held = movie->Release();
    {
        const boost::shared_ptr<IFlashAnnotation> flash = CAnnotationManipulator::MakeFlash(movie);
        ASSERT_TRUE(flash);
        EXPECT_EQ(static_cast<IFlashAnnotation*>(AsFlash(movie)), flash.get());
        movie->AddRef();
        EXPECT_EQ(held + 1, movie->Release());
    }
    movie->AddRef();
    EXPECT_EQ(held, movie->Release()) << "the reference goes with the pointer";
}

}  // namespace table_content_live_test
