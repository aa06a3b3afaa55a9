#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <deque>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "CAnnotationArray.h"
#include "CGalleryItemFileHelper.h"
#include "CTextHelper.h"
#include "CoAnnotationFlash.h"
#include "CoAnnotationPen.h"
#include "FlashDropTypes.h"
#include "FlashHostRecorder.h"
#include "FlashTestSupport.h"
#include "PictureTestSupport.h"

namespace flash_drop_test {

using flash_host_recorder::LoadAndHookUp;
using flash_host_recorder::RecordingFlashHost;
using flash_test_support::FlashRef;
using flash_test_support::SandboxFlashFiles;

CZentaFilePath Path(const QString& path) { return CZentaFilePath(CAtlString(path.toUtf8().constData())); }
QString Text(const CZentaFilePath& path) { return QString::fromUtf8(CAtlStringA(path.GetFilePathString()).GetString()); }

class FlashDrop : public testing::Test {
protected:
    void SetUp() override { picture_test_support::EnsureApplication(); }

    // A gallery package of one pen stroke, named name.galleryitem in the packages folder.
    CZentaFilePath InkPackage(const QString& name)
    {
        CComPtr<IAnnotation4Base> pen;
        pen.Attach(new CoAnnotationPen(nullptr));
        CAtlArray<PointF> points;
        for (PointF p : {PointF(10, 10), PointF(60, 40), PointF(90, 20)})
            points.Add(p);
        pen->InitializeAnnotationFromVectorList(points);
        const CZentaFilePath file = Path(m_packages.filePath(name + ".galleryitem"));
        EXPECT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(pen, file));
        return file;
    }

    CZentaFilePath TextPackage(const QString& name, const wchar_t* text)
    {
        CComPtr<IAnnotation4Base> written = CTextHelper::CreateTextAnnotationFromRTF(
                CAtlString(L"<p><span style='font-family:Liberation Sans; font-size:12pt'><b>") + text +
                        L"</b></span></p>",
                300, nullptr);
        const CZentaFilePath file = Path(m_packages.filePath(name + ".galleryitem"));
        EXPECT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(written, file));
        return file;
    }

    const CZentaFilePathArray& Files(std::initializer_list<CZentaFilePath> files)
    {
        m_lists.emplace_back();
        for (const auto& f : files)
            m_lists.back().Add(f);
        return m_lists.back();
    }

    // The content says what it takes; nothing waits.
    static void Name(CoAnnotationFlash* a, const wchar_t* type)
    {
        CAtlString named(type);
        CZentaFilePathArray none;
        a->isFlashAreaWaitingForDrop(named, none);
    }

    RecordingFlashHost& m_host = RecordingFlashHost::Installed();
    SandboxFlashFiles m_files;
    QTemporaryDir m_packages;
    std::deque<CZentaFilePathArray> m_lists;
};

TEST_F(FlashDrop, ListenersGoInTableOrderAndLeaveWithTheirHandles)
{
    FlashRef a(ANNOTATION_FLASH, nullptr);
    LoadAndHookUp(a.a);
    const std::vector<std::string> added = {
            "addDnDSubscribed -> 1", "addDnDUnsubscribed -> 2", "addAnnotateOverFlash -> 3", "addSmoothInk -> 4",
            "addPenSubscribe -> 5",  "addPenUnsubscribe -> 6",  "addSetTitle -> 7",          "addTransparency -> 8",
            "addGetZoomRatio -> 9",  "addSetSize -> 10",        "addShowBorder -> 11",       "addTitleBar -> 12"};
    EXPECT_EQ(added, m_host.calls);
    m_host.calls.clear();
    a->UnhookControls();
    const std::vector<std::string> removed = {
            "removeDnDSubscribed 1", "removeDnDUnsubscribed 2", "removeAnnotateOverFlash 3", "removeSmoothInk 4",
            "removePenSubscribe 5",  "removePenUnsubscribe 6",  "removeSetTitle 7",          "removeTransparency 8",
            "removeGetZoomRatio 9",  "removeSetSize 10",        "removeShowBorder 11",       "removeTitleBar 12"};
    EXPECT_EQ(removed, m_host.calls);
    EXPECT_EQ(0u, m_host.ListenerCount());
    // Handles are given back once.
    m_host.calls.clear();
    a->UnhookControls();
    EXPECT_TRUE(m_host.calls.empty());
}

TEST_F(FlashDrop, AComponentThatIsNotServedIsSkippedWithItsListeners)
{
    m_host.Withhold(FlashHostComponentIds::PenHost);
    m_host.Withhold(FlashHostComponentIds::WindowControl);
    FlashRef a(ANNOTATION_FLASH, nullptr);
    LoadAndHookUp(a.a);
    const std::vector<std::string> added = {"addDnDSubscribed -> 1", "addDnDUnsubscribed -> 2",
                                            "addPenSubscribe -> 3", "addPenUnsubscribe -> 4"};
    EXPECT_EQ(added, m_host.calls);
    a->UnhookControls();
    EXPECT_EQ(0u, m_host.ListenerCount());
}

TEST_F(FlashDrop, ListenersIgnoreAnotherAnnotationsId)
{
    FlashRef a(ANNOTATION_FLASH, nullptr);
    LoadAndHookUp(a.a);
    const int other = a->GetEnhancedFlashID() + 1;
    a->put_RawPosition(RectF(50, 10, 64, 64));
    a->SetDirtyToFalse();
    m_host.FireDnDSubscribed(other, L"x");
    m_host.FireAnnotateOverFlash(other, true);
    m_host.FireSmoothInk(other, true);
    m_host.FirePenSubscribe(other, L"x");
    m_host.FireSetTitle(other, L"title");
    m_host.FireTransparency(other, true, false);
    m_host.FireGetZoomRatio(other);
    m_host.FireSetSize(other, 300, 300);
    m_host.FireShowBorder(other, false);
    m_host.FireTitleBar(other, false);
    EXPECT_FALSE(a->IsDragAndDropAware());
    EXPECT_FALSE(a->IsEventConsumed());
    EXPECT_FALSE(a->AcceptsPenInput());
    EXPECT_FALSE(a->IsTransparent());
    EXPECT_FALSE(a->IsDirty());
    RectF r;
    a->get_RawPosition(&r);
    EXPECT_EQ(64, r.Width);
}

TEST_F(FlashDrop, ListenersOfItsOwnIdChangeTheAnnotation)
{
    FlashRef a(ANNOTATION_FLASH, nullptr);
    LoadAndHookUp(a.a);
    const int id = a->GetEnhancedFlashID();
    m_host.FireDnDSubscribed(id, L"");
    EXPECT_TRUE(a->IsDragAndDropAware());
    EXPECT_TRUE(a->SupportsDnDType(tag_QLK_DRAG_TYPE(7)));
    m_host.FireAnnotateOverFlash(id, true);
    EXPECT_TRUE(a->IsEventConsumed());
    m_host.FirePenSubscribe(id, L"pen");
    EXPECT_TRUE(a->AcceptsPenInput());
    m_host.FirePenUnsubscribe(id, L"pen");
    EXPECT_FALSE(a->AcceptsPenInput());
    EXPECT_FALSE(a->IsDirty()) << "subscriptions are no change of the content";
    m_host.FireTransparency(id, true, false);
    EXPECT_TRUE(a->IsTransparent());
    EXPECT_TRUE(a->IsDirty());
}

TEST_F(FlashDrop, AnEmptyUnsubscribeLeavesTheSubscriptionOn)
{
    FlashRef a(ANNOTATION_FLASH, nullptr);
    LoadAndHookUp(a.a);
    const int id = a->GetEnhancedFlashID();
    m_host.FireDnDSubscribed(id, L"image");
    m_host.FireDnDUnsubscribed(id, L"");
    EXPECT_TRUE(a->IsDragAndDropAware());
    m_host.FireDnDUnsubscribed(id + 1, L"image");
    EXPECT_TRUE(a->IsDragAndDropAware());
    m_host.FireDnDUnsubscribed(id, L"image");
    EXPECT_FALSE(a->IsDragAndDropAware());
}

TEST_F(FlashDrop, DragNoticesCarryTheIdAndTheTypeName)
{
    FlashRef a(ANNOTATION_FLASH, nullptr);
    LoadAndHookUp(a.a);
    const std::string id = std::to_string(a->GetEnhancedFlashID());
    const struct {
        int drag;
        const char* name;
    } cases[] = {{2, "text"}, {3, "path"}, {4, "image"}, {5, "swf"},   {6, "video"},
                 {7, "other"}, {8, "sound"}, {9, "file"}, {0, "other"}, {1, "other"}};
    for (const auto& c : cases) {
        m_host.calls.clear();
        EXPECT_EQ(S_OK, a->OnDragEnter(tag_QLK_DRAG_TYPE(c.drag), tagPOINT{1, 2}, 1.0f));
        EXPECT_EQ(std::vector<std::string>{"dragEnter " + id + " '' " + c.name}, m_host.calls);
    }
    a->put_RawPosition(RectF(100, 50, 64, 64));
    m_host.calls.clear();
    EXPECT_EQ(S_OK, a->OnDragOver(tagPOINT{130, 70}, 1.0f));
    EXPECT_EQ(S_OK, a->OnDragLeave());
    EXPECT_EQ((std::vector<std::string>{"dragOver " + id + " 30,20", "dragLeave " + id}), m_host.calls);
}

TEST_F(FlashDrop, WithoutADragComponentEveryDragOperationPends)
{
    m_host.Withhold(FlashHostComponentIds::DragAndDrop);
    FlashRef a(ANNOTATION_FLASH, nullptr);
    LoadAndHookUp(a.a);
    EXPECT_EQ(E_PENDING, a->OnDragEnter(tag_QLK_DRAG_TYPE(4), tagPOINT{0, 0}, 1.0f));
    EXPECT_EQ(E_PENDING, a->OnDragOver(tagPOINT{0, 0}, 1.0f));
    EXPECT_EQ(E_PENDING, a->OnDragLeave());
    Name(a.a, L"text");
    EXPECT_EQ(E_PENDING, a->OnDragDrop(tag_QLK_DRAG_TYPE(2), Files({InkPackage("ink")}), tagPOINT{0, 0}, 1.0f));
    EXPECT_TRUE(m_host.CallsStartingWith("drag").empty());
}

TEST_F(FlashDrop, ADropBeforeTheTypeWaitsAndIsDeliveredWhenTheContentNamesIt)
{
    FlashRef a(ANNOTATION_FLASH, &m_files);
    LoadAndHookUp(a.a);
    const std::string id = std::to_string(a->GetEnhancedFlashID());
    const CZentaFilePath package = InkPackage("drawing");
    EXPECT_EQ(E_PENDING, a->OnDragDrop(tag_QLK_DRAG_TYPE(4), Files({package}), tagPOINT{0, 0}, 1.0f));
    EXPECT_TRUE(a->IsDirty());
    EXPECT_EQ(1u, m_host.CallsStartingWith("dragOver").size());
    EXPECT_TRUE(m_host.CallsStartingWith("filesDropped").empty());

    CAtlString type(L"image");
    CZentaFilePathArray handBack;
    EXPECT_FALSE(a->isFlashAreaWaitingForDrop(type, handBack));
    // The waiting copy was handed to the content.
    ASSERT_EQ(1u, handBack.GetCount());
    EXPECT_EQ(QString("drawing.galleryitem"), Text(handBack[0]).section('/', -1));
    const auto dropped = m_host.CallsStartingWith("filesDropped");
    ASSERT_EQ(1u, dropped.size());
    std::smatch m;
    const std::string line = dropped[0];
    ASSERT_TRUE(std::regex_match(line, m, std::regex("filesDropped " + id + " 'image' <dnddata>resources/(droppedImage[^<]*\\.png)</dnddata>")))
            << line;
    const QString picture = QFileInfo(Text(m_files.GetFilePath(L"movie.swf"))).dir().filePath("resources/" + QString::fromStdString(m[1]));
    EXPECT_FALSE(QImage(picture).isNull()) << picture.toStdString();

    // Nothing waits any more.
    CZentaFilePathArray again;
    EXPECT_FALSE(a->isFlashAreaWaitingForDrop(type, again));
    EXPECT_EQ(0u, again.GetCount());
}

TEST_F(FlashDrop, NoneHandsTheWaitingFilesBackAndDeliversNothing)
{
    FlashRef a(ANNOTATION_FLASH, &m_files);
    LoadAndHookUp(a.a);
    CAtlString none(L"none");
    CZentaFilePathArray list;
    EXPECT_FALSE(a->isFlashAreaWaitingForDrop(none, list)) << "nothing waits";
    EXPECT_EQ(0u, list.GetCount());

    EXPECT_EQ(E_PENDING, a->OnDragDrop(tag_QLK_DRAG_TYPE(4), Files({InkPackage("first")}), tagPOINT{0, 0}, 1.0f))
            << "\"none\" is no usable type";
    EXPECT_TRUE(a->isFlashAreaWaitingForDrop(none, list));
    ASSERT_EQ(1u, list.GetCount());
    EXPECT_TRUE(list[0].FileExists());
    EXPECT_TRUE(m_host.CallsStartingWith("filesDropped").empty());
}

TEST_F(FlashDrop, OfTwoWaitingDropsOnlyTheSecondIsKept)
{
    FlashRef a(ANNOTATION_FLASH, &m_files);
    LoadAndHookUp(a.a);
    a->OnDragDrop(tag_QLK_DRAG_TYPE(4), Files({InkPackage("first")}), tagPOINT{0, 0}, 1.0f);
    a->OnDragDrop(tag_QLK_DRAG_TYPE(4), Files({InkPackage("second")}), tagPOINT{0, 0}, 1.0f);
    CAtlString init(L"init");
    CZentaFilePathArray list;
    EXPECT_TRUE(a->isFlashAreaWaitingForDrop(init, list));
    ASSERT_EQ(1u, list.GetCount());
    EXPECT_EQ(QString("second.galleryitem"), Text(list[0]).section('/', -1));
    EXPECT_FALSE(QFile::exists(QFileInfo(Text(list[0])).dir().filePath("first.galleryitem")))
            << "the first drop's copy is gone";
}

TEST_F(FlashDrop, AGalleryItemGivesItsThumbnailThenItsOwnCopy)
{
    FlashRef a(ANNOTATION_FLASH, &m_files);
    LoadAndHookUp(a.a);
    const std::string id = std::to_string(a->GetEnhancedFlashID());
    Name(a.a, L"GalleryItem");  // compared without regard to case
    EXPECT_EQ(S_OK, a->OnDragDrop(tag_QLK_DRAG_TYPE(9), Files({InkPackage("lesson")}), tagPOINT{0, 0}, 1.0f));
    const auto dropped = m_host.CallsStartingWith("filesDropped");
    ASSERT_EQ(1u, dropped.size());
    std::smatch m;
    const std::string line = dropped[0];
    ASSERT_TRUE(std::regex_match(line, m,
                                 std::regex("filesDropped " + id +
                                            " 'galleryitem' <dnddata><thumbnail>resources/(thumbnail[^<]*\\.png)</"
                                            "thumbnail>resources/(lesson[^<]*\\.galleryitem)</dnddata>")))
            << line;
    const QDir resources(QFileInfo(Text(m_files.GetFilePath(L"movie.swf"))).dir().filePath("resources"));
    EXPECT_FALSE(QImage(resources.filePath(QString::fromStdString(m[1]))).isNull());
    EXPECT_EQ(GALLERY_ITEM_INK,
              CGalleryItemFileHelper::GetGalleryItemType(Path(resources.filePath(QString::fromStdString(m[2])))));
}

TEST_F(FlashDrop, PathsInTheDescriptionAreEscapedAndHtmlTextStaysRaw)
{
    FlashRef a(ANNOTATION_FLASH, &m_files);
    LoadAndHookUp(a.a);
    Name(a.a, L"galleryitem");
    a->OnDragDrop(tag_QLK_DRAG_TYPE(9), Files({InkPackage("a&b<c")}), tagPOINT{0, 0}, 1.0f);
    const auto dropped = m_host.CallsStartingWith("filesDropped");
    ASSERT_EQ(1u, dropped.size());
    EXPECT_NE(std::string::npos, dropped[0].find("resources/a&amp;b&lt;c")) << dropped[0];

    m_host.calls.clear();
    const CZentaFilePath text = TextPackage("words", L"x &lt; y &amp; z");
    Name(a.a, L"text");
    a->OnDragDrop(tag_QLK_DRAG_TYPE(2), Files({text}), tagPOINT{0, 0}, 1.0f);
    Name(a.a, L"htmltext");
    a->OnDragDrop(tag_QLK_DRAG_TYPE(2), Files({text}), tagPOINT{0, 0}, 1.0f);
    const auto texts = m_host.CallsStartingWith("filesDropped");
    ASSERT_EQ(2u, texts.size());
    EXPECT_NE(std::string::npos, texts[0].find("'text' <dnddata>x &lt; y &amp; z</dnddata>")) << texts[0];
    // The helper's markup, byte for byte.
    EXPECT_NE(std::string::npos, texts[1].find("'text' <dnddata><p align=")) << texts[1];
    EXPECT_NE(std::string::npos, texts[1].find("<b>x < y & z</b></font></p></dnddata>")) << texts[1];
}

TEST_F(FlashDrop, InkGoesInAsAnnotationElements)
{
    FlashRef a(ANNOTATION_FLASH, &m_files);
    LoadAndHookUp(a.a);
    Name(a.a, L"path");
    EXPECT_EQ(S_OK, a->OnDragDrop(tag_QLK_DRAG_TYPE(3), Files({InkPackage("ink")}), tagPOINT{0, 0}, 1.0f));
    const auto dropped = m_host.CallsStartingWith("filesDropped");
    ASSERT_EQ(1u, dropped.size());
    EXPECT_TRUE(std::regex_search(dropped[0], std::regex("'path' <dnddata><polyline [^>]*/></dnddata>$"))) << dropped[0];
}

TEST_F(FlashDrop, ASoundDropGivesAnEmptyDescriptionAndStillTellsTheHost)
{
    FlashRef a(ANNOTATION_FLASH, &m_files);
    LoadAndHookUp(a.a);
    const std::string id = std::to_string(a->GetEnhancedFlashID());
    Name(a.a, FlashDropTypes::DROPT_SOUND);
    EXPECT_EQ(S_OK, a->OnDragDrop(tag_QLK_DRAG_TYPE(8), Files({InkPackage("ink")}), tagPOINT{0, 0}, 1.0f));
    EXPECT_EQ(std::vector<std::string>{"filesDropped " + id + " '' <dnddata/>"}, m_host.CallsStartingWith("filesDropped"));
}

TEST_F(FlashDrop, AFileThatCannotBeDescribedEndsTheDropWithADragLeave)
{
    FlashRef a(ANNOTATION_FLASH, &m_files);
    LoadAndHookUp(a.a);
    const std::string id = std::to_string(a->GetEnhancedFlashID());
    Name(a.a, L"text");
    const CZentaFilePath notAPackage = Path(m_packages.filePath("plain.txt"));
    flash_test_support::WriteBytes(Text(notAPackage), "not a package");
    const HRESULT hr =
            a->OnDragDrop(tag_QLK_DRAG_TYPE(2), Files({notAPackage, TextPackage("later", L"later")}), tagPOINT{0, 0}, 1.0f);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(m_host.CallsStartingWith("filesDropped").empty()) << "later files are not looked at";
    EXPECT_EQ(std::vector<std::string>{"dragLeave " + id}, m_host.CallsStartingWith("dragLeave"));
}

TEST_F(FlashDrop, WithoutAContentFileNothingIsCopiedIntoTheWorkingFolder)
{
    FlashRef a(ANNOTATION_FLASH, nullptr);
    LoadAndHookUp(a.a);
    Name(a.a, L"image");
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_TRUE(FAILED(a->OnDragDrop(tag_QLK_DRAG_TYPE(4), Files({InkPackage("ink")}), tagPOINT{0, 0}, 1.0f)));
    EXPECT_EQ(before, QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
}

TEST_F(FlashDrop, ListenersThatChangeWhatIsShownMarkDirty)
{
    const struct {
        const char* what;
        std::function<void(RecordingFlashHost&, int)> fire;
        bool dirty;
    } cases[] = {
            {"smooth ink", [](RecordingFlashHost& h, int id) { h.FireSmoothInk(id, true); }, true},
            {"title", [](RecordingFlashHost& h, int id) { h.FireSetTitle(id, L"Quiz"); }, true},
            {"zoom ratio", [](RecordingFlashHost& h, int id) { h.FireGetZoomRatio(id); }, true},
            {"size", [](RecordingFlashHost& h, int id) { h.FireSetSize(id, 80, 40); }, true},
            {"border", [](RecordingFlashHost& h, int id) { h.FireShowBorder(id, false); }, true},
            {"title bar", [](RecordingFlashHost& h, int id) { h.FireTitleBar(id, false); }, true},
            {"drop subscription", [](RecordingFlashHost& h, int id) { h.FireDnDSubscribed(id, L"image"); }, false},
            {"annotate over", [](RecordingFlashHost& h, int id) { h.FireAnnotateOverFlash(id, true); }, false},
            {"pen unsubscribe", [](RecordingFlashHost& h, int id) { h.FirePenUnsubscribe(id, L"pen"); }, false},
    };
    for (const auto& c : cases) {
        FlashRef a(ANNOTATION_FLASH, nullptr);
        LoadAndHookUp(a.a);
        a->SetDirtyToFalse();
        c.fire(m_host, a->GetEnhancedFlashID());
        EXPECT_EQ(c.dirty, a->IsDirty()) << c.what;
        a->UnhookControls();
    }
}

// Without a private temporary folder when the annotation was made, it has no drop folder: a
// waiting drop keeps no copies (least of all in the root folder).
TEST_F(FlashDrop, WithoutADropFolderAWaitingDropKeepsNoCopies)
{
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(nullptr, runtime);
    const std::string privateFolder = runtime;
    const QString open = m_packages.filePath("open");
    ASSERT_TRUE(QDir().mkpath(open));
    QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    setenv("XDG_RUNTIME_DIR", open.toUtf8().constData(), 1);
    FlashRef a(ANNOTATION_FLASH, &m_files);
    setenv("XDG_RUNTIME_DIR", privateFolder.c_str(), 1);
    LoadAndHookUp(a.a);

    const QString name = QString("unkept-drop-%1").arg(QCoreApplication::applicationPid());
    const QString inRoot = "/" + name + ".galleryitem";
    const bool rootHadOne = QFile::exists(inRoot);
    EXPECT_EQ(E_PENDING, a->OnDragDrop(tag_QLK_DRAG_TYPE(4), Files({InkPackage(name)}), tagPOINT{0, 0}, 1.0f));
    CAtlString none(L"none");
    CZentaFilePathArray list;
    EXPECT_TRUE(a->isFlashAreaWaitingForDrop(none, list));
    EXPECT_EQ(0u, list.GetCount());
    if (!rootHadOne) {
        EXPECT_FALSE(QFile::exists(inRoot)) << "a copy in the root folder";
        QFile::remove(inRoot);
    }
}

TEST_F(FlashDrop, ResizeScalesByTheMovieUnlessTheContentDoesNotScale)
{
    const struct {
        bool noScale;
        RectF expected;
    } cases[] = {
            {false, RectF(132, 116, 64, 32)},  // twice as wide as the 64 x 64 movie
            {true, RectF(148, 116, 32, 32)},   // movie pixels as they are
    };
    for (const auto& c : cases) {
        flash_test_support::RecordingContainerScope containers;
        FlashRef a(ANNOTATION_FLASH, nullptr);
        LoadAndHookUp(a.a);
        containers.last->noScale = c.noScale;
        a->put_RawPosition(RectF(100, 100, 128, 64));
        m_host.FireSetSize(a->GetEnhancedFlashID(), 32, 32);
        RectF r;
        a->get_RawPosition(&r);
        EXPECT_EQ(flash_test_support::Format(c.expected), flash_test_support::Format(r)) << c.noScale;
        a->UnhookControls();
    }
}

TEST_F(FlashDrop, ResizeKeepsTheCentreAndThePageWidth)
{
    const struct {
        RectF start;
        int width, height;
        RectF expected;
    } cases[] = {
            {RectF(50, 10, 64, 64), 900, 100, RectF(0, 0, 900, 100)},     // the left edge wins
            {RectF(700, 300, 64, 64), 200, 100, RectF(600, 282, 200, 100)},  // kept within 800
            {RectF(100, 100, 64, 64), 32, 16, RectF(116, 124, 32, 16)},     // centred
    };
    for (const auto& c : cases) {
        FlashRef a(ANNOTATION_FLASH, nullptr);  // movie 64 x 64: a factor of 1
        LoadAndHookUp(a.a);
        a->put_RawPosition(c.start);
        a->SetDirtyToFalse();
        m_host.FireSetSize(a->GetEnhancedFlashID(), c.width, c.height);
        RectF r;
        a->get_RawPosition(&r);
        EXPECT_FLOAT_EQ(c.expected.X, r.X) << c.width;
        EXPECT_FLOAT_EQ(c.expected.Y, r.Y) << c.width;
        EXPECT_FLOAT_EQ(c.expected.Width, r.Width) << c.width;
        EXPECT_FLOAT_EQ(c.expected.Height, r.Height) << c.width;
        EXPECT_TRUE(a->IsDirty());
    }
}

}  // namespace flash_drop_test
