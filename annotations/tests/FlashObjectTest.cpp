// The Flash and video annotation object: identity, flash ids, the container binding, commands,
// hook-up, geometry, conversions, properties, saved state and resource clean-up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <tinyxml.h>
#include <unistd.h>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CFakeFlashContainer.h"
#include "FlashTestSupport.h"
#include "IAnnotation4ActiveContent.h"
#include "PictureTestSupport.h"

namespace flash_object_test {
using namespace flash_test_support;

// Loads the element text into the annotation.
HRESULT Load(CoAnnotationFlash* a, const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return a->LoadFromXML(document.FirstChildElement());
}

std::vector<std::string> Without(const std::vector<std::string>& calls, const std::vector<std::string>& dropped)
{
    std::vector<std::string> kept;
    for (const auto& c : calls)
        if (std::find(dropped.begin(), dropped.end(), c) == dropped.end())
            kept.push_back(c);
    return kept;
}

// The upgrade message flag is process-wide: each test that looks at it starts it afresh.
struct UpgradeMessageReset {
    UpgradeMessageReset() { CoAnnotationFlash::m_bShowFlashUpgradeMsg = true; }
    ~UpgradeMessageReset()
    {
        CoAnnotationFlash::m_bShowFlashUpgradeMsg = true;
        bBinderCallsFlashPlugin_g = false;
    }
};

TEST(FlashObject, FactoryMakesFlashAndVideoAnnotations)
{
    for (ANNOTATION_TYPE type : {ANNOTATION_FLASH, ANNOTATION_VIDEO}) {
        CComPtr<IAnnotation4Base> a = CreateAnnotationObject(type, nullptr);
        ASSERT_TRUE(a) << type;
        EXPECT_EQ(type, a->GetAnnotationType());
        auto* flash = dynamic_cast<CoAnnotationFlash*>(static_cast<IAnnotation4Base*>(a));
        ASSERT_NE(nullptr, flash) << type;
        EXPECT_EQ(nullptr, flash->GetFlashContainer()) << "no container before loading";
    }
}

TEST(FlashObject, AnswersEachInterfaceWithItsOwnFaceAndAReference)
{
    FlashRef flash;
    CoAnnotationFlash* a = flash.a;
    const struct {
        const char* name;
        const _GUID* iid;
        void* face;
    } cases[] = {{"base", &UUID_IAnnotation4Base, static_cast<IAnnotation4Base*>(a)},
                 {"unknown", &IID_IUnknown, static_cast<IAnnotation4Base*>(a)},
                 {"active content", &UUID_IAnnotation4ActiveContent, static_cast<IAnnotation4ActiveContent*>(a)},
                 {"file based", &UUID_IFileBasedAnnotation, static_cast<IFileBasedAnnotation*>(a)},
                 {"flash", &UUID_IFlashAnnotation, static_cast<IFlashAnnotation*>(a)},
                 {"drop target", &UUID_IDropTargetAnnotation, static_cast<IDropTargetAnnotation*>(a)}};
    for (const auto& c : cases) {
        void* face = reinterpret_cast<void*>(1);
        EXPECT_EQ(S_OK, a->QueryInterface(*c.iid, &face)) << c.name;
        EXPECT_EQ(c.face, face) << c.name;
        EXPECT_EQ(2, a->GetRefCount()) << c.name;
        a->Release();
    }
    void* face = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, a->QueryInterface(UUID_IAnnotation4Table, &face));
    EXPECT_EQ(nullptr, face);
    // Through another face the same object answers.
    IUnknown* viaFlash = static_cast<IFlashAnnotation*>(a);
    EXPECT_EQ(S_OK, viaFlash->QueryInterface(UUID_IDropTargetAnnotation, &face));
    EXPECT_EQ(static_cast<IDropTargetAnnotation*>(a), face);
    viaFlash->Release();
    EXPECT_EQ(1, a->GetRefCount());
}

TEST(FlashObject, EachObjectTakesTheNextFlashId)
{
    FlashRef first;
    FlashRef second(ANNOTATION_VIDEO);
    EXPECT_GE(first->GetEnhancedFlashID(), 0);
    EXPECT_EQ(first->GetEnhancedFlashID() + 1, second->GetEnhancedFlashID());
}

TEST(FlashObject, WithoutAPlayerTheInertContainerIsKeptAndTheMessageShownOnce)
{
    picture_test_support::EnsureApplication();
    UpgradeMessageReset reset;
    boost::shared_ptr<FlashResources> resources(new FlashResources);
    FlashResourceScope scope(resources);
    FlashRef first, second;
    EXPECT_EQ(E_FAIL, first->CreateFlashPlugin());
    EXPECT_NE(nullptr, dynamic_cast<CFakeFlashContainer*>(first->GetFlashContainer()));
    EXPECT_EQ(E_FAIL, second->CreateFlashPlugin());
    EXPECT_EQ(1, resources->upgradeMessages);
    EXPECT_FALSE(CoAnnotationFlash::m_bShowFlashUpgradeMsg);
    IFlashInterface* kept = first->GetFlashContainer();
    EXPECT_EQ(E_FAIL, first->CreateFlashPlugin()) << "the player is still missing";
    EXPECT_EQ(kept, first->GetFlashContainer()) << "one container for the object's life";
    EXPECT_EQ(1, resources->upgradeMessages);
}

TEST(FlashObject, AHostDrivenPlayerOrAPresentPlayerIsNotReported)
{
    picture_test_support::EnsureApplication();
    UpgradeMessageReset reset;
    boost::shared_ptr<FlashResources> resources(new FlashResources);
    FlashResourceScope scope(resources);
    {
        RecordingContainerScope recording(false);
        FlashRef flash;
        EXPECT_EQ(S_OK, flash->CreateFlashPlugin());
        EXPECT_EQ(recording.last, flash->GetFlashContainer());
        EXPECT_EQ(S_OK, flash->CreateFlashPlugin());
        EXPECT_EQ(1, recording.made);
    }
    bBinderCallsFlashPlugin_g = true;
    FlashRef flash;
    EXPECT_EQ(S_OK, flash->CreateFlashPlugin());
    EXPECT_EQ(S_OK, flash->CreateFlashPlugin());
    EXPECT_NE(nullptr, dynamic_cast<CFakeFlashContainer*>(flash->GetFlashContainer()));
    EXPECT_EQ(0, resources->upgradeMessages);
    EXPECT_TRUE(CoAnnotationFlash::m_bShowFlashUpgradeMsg);
}

TEST(FlashObject, WithoutAProviderTheMessageIsStillUsedUp)
{
    UpgradeMessageReset reset;
    FlashRef flash;
    flash->DisplayUpgradeFlashMsg();
    EXPECT_FALSE(CoAnnotationFlash::m_bShowFlashUpgradeMsg);
}

TEST(FlashObject, CommandsReachTheContainer)
{
    const struct {
        int command;
        std::vector<std::string> calls;
    } cases[] = {{0, {"OnFlashWindowMessage 516 2 19661100", "ShowFlashMenu"}},
                 {1, {"PauseFlashControl"}},
                 {2, {"Play"}},
                 {3, {"Rewind"}},
                 {4, {"StepForward"}},
                 {5, {"StepBack"}},
                 {6, {"Loop"}},
                 {7, {"ResumeFlashControl"}},
                 {8, {"SetActive 1"}},
                 {9, {"SetActive 0"}},
                 {10, {}},
                 {57, {}}};
    RecordingContainerScope recording;
    FlashRef flash;
    flash->CreateFlashPlugin();
    for (const auto& c : cases) {
        recording.log->calls.clear();
        EXPECT_EQ(S_OK, flash->IssueFlashCommand(eFlashCmd(c.command))) << c.command;
        EXPECT_EQ(c.calls, recording.log->calls) << c.command;
    }
}

TEST(FlashObject, WithoutAContainerForwardingDoesNothingAndFails)
{
    FlashRef flash;
    EXPECT_EQ(E_FAIL, flash->IssueFlashCommand(FLASH_CMD_PLAY));
    EXPECT_EQ(E_FAIL, flash->PauseFlashControls());
    EXPECT_EQ(E_FAIL, flash->HookUpControls(nullptr));
    EXPECT_FALSE(flash->IsControlsHooked());
    EXPECT_EQ(S_OK, flash->UnhookControls());
    EXPECT_EQ(S_OK, flash->DoSaveData());
    flash->UpdateFlashBitmap();
    flash->HideBitmap();
    flash->DisplayBitmap(2, true);
    EXPECT_EQ(S_OK, flash->put_RawPosition(1, 2, 30, 40));
    EXPECT_EQ(S_OK, flash->OffsetBoundingRect(5, 5));
    EXPECT_FALSE(flash->IsPixelTransparent(Point(10, 10)));
    CBoolProp playing(43, true);
    EXPECT_EQ(E_FAIL, flash->GetProperty(&playing));
    EXPECT_TRUE(playing.m_value);
}

TEST(FlashObject, HookUpRunsOnceUntilUnhooked)
{
    RecordingContainerScope recording;
    FlashRef flash;
    flash->CreateFlashPlugin();
    flash->put_RawPosition(10, 20, 110, 70);
    recording.log->calls.clear();
    EXPECT_EQ(S_OK, flash->HookUpControls(nullptr));
    EXPECT_EQ(S_OK, flash->HookUpControls(nullptr));
    EXPECT_TRUE(flash->IsControlsHooked());
    EXPECT_EQ((std::vector<std::string>{"HookupFlashControl  10,20,100,50"}), recording.log->Matching("Hookup"));
    recording.log->calls.clear();
    EXPECT_EQ(S_OK, flash->UnhookControls());
    EXPECT_FALSE(flash->IsControlsHooked());
    EXPECT_EQ((std::vector<std::string>{"PauseFlashControl", "UnhookFlashControl"}),
              Without(recording.log->calls, {"removeFlashListeners"}));
    flash->HookUpControls(nullptr);
    EXPECT_EQ(1u, recording.log->Matching("Hookup").size()) << "hooks up again after unhooking";
}

TEST(FlashObject, DestructionUnhooksThenInvalidatesAndDeletesTheContainer)
{
    RecordingContainerScope recording;
    {
        FlashRef flash;
        flash->CreateFlashPlugin();
        flash->HookUpControls(nullptr);
        recording.log->calls.clear();
    }
    EXPECT_EQ((std::vector<std::string>{"PauseFlashControl", "UnhookFlashControl", "SetParentInvalid", "~"}),
              Without(recording.log->calls, {"removeFlashListeners"}));
}

TEST(FlashObject, BitmapAndSaveCallsAreForwarded)
{
    RecordingContainerScope recording;
    FlashRef flash;
    flash->CreateFlashPlugin();
    recording.log->calls.clear();
    flash->UpdateFlashBitmap();
    flash->HideBitmap();
    flash->DisplayBitmap(1.5f, true);
    flash->PauseFlashControls();
    flash->DoSaveData();
    EXPECT_EQ((std::vector<std::string>{"PauseFlashControl", "ResumeFlashControl", "HideBitmap",
                                        "DisplayBitmap 1.500000 1", "PauseFlashControl", "OnWriteState"}),
              recording.log->calls);
}

struct RedrawSink : IRedrawAdvise {
    void RequestRedraw(unsigned long cookie) override { cookies.push_back(cookie); }
    std::vector<unsigned long> cookies;
};

TEST(FlashObject, RedrawRequestsCarryTheAnnotationNumberUntilOutOfScope)
{
    FlashRef flash;
    flash->PutProperty(CLongProp(6, 77));
    RedrawSink sink;
    EXPECT_EQ(S_OK, flash->AdviseInvalidateRect(nullptr, false));
    EXPECT_EQ(S_OK, flash->RegisterRedrawAdvise(&sink));
    tagRECT part = {1, 2, 3, 4};
    EXPECT_EQ(S_OK, flash->AdviseInvalidateRect(&part, true));
    flash->GoingOutOfScope();
    flash->AdviseInvalidateRect(nullptr, false);
    EXPECT_EQ((std::vector<unsigned long>{77}), sink.cookies);
}

TEST(FlashObject, OnlyAChangedPositionInvalidatesThePlayerAndAsksForARedraw)
{
    RecordingContainerScope recording;
    FlashRef flash;
    flash->CreateFlashPlugin();
    flash->PutProperty(CLongProp(6, 5));
    RedrawSink sink;
    flash->RegisterRedrawAdvise(&sink);
    flash->put_RawPosition(10, 20, 110, 70);
    recording.log->calls.clear();
    sink.cookies.clear();
    flash->put_RawPosition(10, 20, 110, 70);
    flash->put_RawPosition(RectF(10, 20, 100, 50));
    EXPECT_TRUE(recording.log->calls.empty());
    EXPECT_TRUE(sink.cookies.empty());
    flash->put_RawPosition(RectF(15, 20, 100, 50));
    EXPECT_EQ((std::vector<std::string>{"ForceInternalInvalidate 15,20,100,50"}), recording.log->calls);
    EXPECT_EQ((std::vector<unsigned long>{5}), sink.cookies);
}

TEST(FlashObject, MovesAndHandlesTellTheContainerThePosition)
{
    RecordingContainerScope recording;
    FlashRef flash;
    flash->CreateFlashPlugin();
    flash->put_RawPosition(10, 20, 110, 70);
    recording.log->calls.clear();
    flash->OffsetBoundingRect(5, -5);
    EXPECT_EQ((std::vector<std::string>{"RespondToMove 15,15,100,50"}), recording.log->Matching("RespondToMove"));

    recording.log->calls.clear();
    float ratio = 0;
    flash->PositionHandle(HT_ROTATE, 1.0f, 500, 500, false, &ratio);
    RectF r;
    flash->get_RawPosition(&r);
    EXPECT_EQ("15,15,100,50", Format(r));
    EXPECT_EQ(0, flash->get_Rotation());
    EXPECT_EQ((std::vector<std::string>{"RespondToMove 15,15,100,50"}), recording.log->Matching("RespondToMove"));

    recording.log->calls.clear();
    flash->PositionHandle(HT_RESIZE, 1.0f, 200, 150, false, &ratio);
    flash->get_RawPosition(&r);
    EXPECT_NE("15,15,100,50", Format(r));
    EXPECT_EQ((std::vector<std::string>{"RespondToMove " + Format(r)}), recording.log->Matching("RespondToMove"));
}

TEST(FlashObject, SelectionRectanglesUseTheMarginAndResizeThePlayerToTheZoom)
{
    RecordingContainerScope recording;
    FlashRef flash;
    flash->CreateFlashPlugin();
    flash->put_RawPosition(10, 20, 110.7f, 70.9f);
    recording.log->calls.clear();
    RectF r(0, 0, 100, 60);
    flash->AdjustSelectionRectToBoundingRect(r, 1.0f);
    EXPECT_EQ("5,5,90,50", Format(r));
    flash->AdjustBoundingRectToSelectionRect(r, 1.0f);
    EXPECT_EQ("0,0,100,60", Format(r));
    EXPECT_EQ((std::vector<std::string>{"Resize 100x50", "Resize 100x50"}), recording.log->calls);
}

TEST(FlashObject, RedrawRectangleGrowsBySixteenScreenPixels)
{
    FlashRef flash;
    flash->put_RawPosition(100, 100, 200, 150);
    for (float scale : {1.0f, 2.0f, 3.0f}) {
        const tagRECT base = flash->CAnnotationBase::get_RedrawRect(true, scale);
        const tagRECT grown = flash->get_RedrawRect(true, scale);
        const long g = long(16 / scale);
        EXPECT_EQ(base.left - g, grown.left) << scale;
        EXPECT_EQ(base.top - g, grown.top) << scale;
        EXPECT_EQ(base.right + g, grown.right) << scale;
        EXPECT_EQ(base.bottom + g, grown.bottom) << scale;
    }
}

// Opens the content's transparency to the test.
struct TransparentFlash : CoAnnotationFlash {
    explicit TransparentFlash(ITempFileManager* manager) : CoAnnotationFlash(manager, ANNOTATION_FLASH) {}
    void SetTransparency(bool transparent, bool clickThrough)
    {
        m_transparent = transparent;
        m_clickThrough = clickThrough;
    }
};

// A movie of 100 x 50 pixels shown at 200 x 100 from (40, 30).
class FlashGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.Write("m.swf", SwfBytes(100, 50)));
        flash.reset(new FlashRef(new TransparentFlash(&files)));
        ASSERT_EQ(S_OK, Load(flash->a, "<flash x='40' y='30' width='200' height='100' xlink:href='m.swf'/>"));
    }

    RecordingContainerScope recording;
    SandboxFlashFiles files;
    std::unique_ptr<FlashRef> flash;
};

TEST_F(FlashGeometry, ConversionsScaleByTheMovieSize)
{
    CoAnnotationFlash* a = flash->a;
    EXPECT_EQ(100, a->GetMovieSize().cx);
    EXPECT_EQ(50, a->GetMovieSize().cy);
    EXPECT_EQ("20,10", Format(a->ConvertFlashPointToDocPoint(10, 5, 1, false)));
    EXPECT_EQ("60,40", Format(a->ConvertFlashPointToDocPoint(10, 5, 1, true)));
    EXPECT_EQ("10,5", Format(a->ConvertDocPointToFlashLocalCoordinate(Point(60, 40), 1)));
    EXPECT_EQ("40,20", Format(a->ConvertDocPointToFlashCoordinate(Point(60, 40), 2)));
}

TEST_F(FlashGeometry, ConversionsUndoTheRotation)
{
    CoAnnotationFlash* a = flash->a;
    a->put_Rotation(180);
    const PointF local = a->ConvertDocPointToFlashLocalCoordinate(Point(60, 40), 1);
    EXPECT_NEAR(90, local.X, 1e-3);
    EXPECT_NEAR(45, local.Y, 1e-3);
    const PointF screen = a->ConvertDocPointToFlashCoordinate(Point(60, 40), 1);
    EXPECT_NEAR(180, screen.X, 1e-3);
    EXPECT_NEAR(90, screen.Y, 1e-3);
    const PointF doc = a->ConvertFlashPointToDocPoint(90, 45, 1, true);
    EXPECT_NEAR(60, doc.X, 1e-3);
    EXPECT_NEAR(40, doc.Y, 1e-3);
}

TEST_F(FlashGeometry, NoScaleModeUsesTheGivenScale)
{
    recording.last->noScale = true;
    CoAnnotationFlash* a = flash->a;
    EXPECT_EQ("30,15", Format(a->ConvertFlashPointToDocPoint(10, 5, 3, false)));
    EXPECT_EQ("15,7.5", Format(a->ConvertDocPointToFlashLocalCoordinate(Point(70, 45), 2)));
}

TEST_F(FlashGeometry, TransparentPixelsAreClickThroughOnlyForTransparentContent)
{
    CoAnnotationFlash* a = flash->a;
    auto* open = dynamic_cast<TransparentFlash*>(a);
    ASSERT_NE(nullptr, open);
    recording.last->transparentPixels = true;
    EXPECT_FALSE(a->IsClickThrough(PointF(50, 40))) << "content not transparent";
    open->SetTransparency(true, false);
    EXPECT_FALSE(a->IsClickThrough(PointF(50, 40))) << "click-through off";
    open->SetTransparency(true, true);
    recording.log->calls.clear();
    EXPECT_TRUE(a->IsClickThrough(PointF(50.7f, 40.2f)));
    EXPECT_EQ((std::vector<std::string>{"IsPixelTransparent 10,10"}), recording.log->Matching("IsPixelTransparent"));
    EXPECT_FALSE(a->IsPixelTransparent(Point(39, 40))) << "left of the player";
}

TEST(FlashObject, AMovieWithoutASizeScalesByOne)
{
    SandboxFlashFiles files;
    FlashRef flash(ANNOTATION_FLASH, &files);
    ASSERT_EQ(S_OK, Load(flash.a, "<flash x='0' y='0' width='200' height='100' xlink:href='absent.swf'/>"));
    EXPECT_EQ(0, flash->GetMovieSize().cx);
    EXPECT_EQ("10,5", Format(flash->ConvertFlashPointToDocPoint(10, 5, 1, false)));
    EXPECT_EQ("10,5", Format(flash->ConvertDocPointToFlashLocalCoordinate(Point(10, 5), 1)));
}

TEST(FlashObject, PropertiesOfTheContent)
{
    RecordingContainerScope recording;
    SandboxFlashFiles files;
    ASSERT_TRUE(files.Write("movies/m.swf", SwfBytes(20, 20)));
    FlashRef flash(ANNOTATION_FLASH, &files);
    CStringProp reference(37, L"before");
    EXPECT_EQ(E_INVALIDARG, flash->GetProperty(&reference));
    EXPECT_EQ("before", Narrow(reference.m_value));
    ASSERT_EQ(S_OK, Load(flash.a, "<flash x='0' y='0' width='20' height='20' xlink:href='movies/m.swf'>"
                                  "<help xlink:href='help.html'/><about xlink:href='about/a.html'/></flash>"));
    recording.last->playing = true;
    const std::string folder = files.Path("movies");
    const struct {
        tag_PROPERTYID id;
        std::string value;
    } texts[] = {{37, "movies/m.swf"}, {39, folder + "/m.swf"}, {41, folder + "/about/a.html"},
                 {42, folder + "/help.html"}};
    for (const auto& c : texts) {
        CStringProp p(c.id);
        EXPECT_EQ(S_OK, flash->GetProperty(&p)) << c.id;
        EXPECT_EQ(c.value, Narrow(p.m_value)) << c.id;
    }
    const struct {
        tag_PROPERTYID id;
        bool value;
    } flags[] = {{14, true}, {43, true}, {44, false}, {47, false}};
    for (const auto& c : flags) {
        CBoolProp p(c.id, !c.value);
        EXPECT_EQ(S_OK, flash->GetProperty(&p)) << c.id;
        EXPECT_EQ(c.value, p.m_value) << c.id;
    }
    CLongProp number(6);
    flash->PutProperty(CLongProp(6, 12));
    EXPECT_EQ(S_OK, flash->GetProperty(&number));
    EXPECT_EQ(12, number.m_value) << "other properties are the base's";
}

TEST(FlashObject, LinkPropertiesWithoutALinkLeaveTheValue)
{
    FlashRef flash;
    for (tag_PROPERTYID id : {41u, 42u}) {
        CStringProp p(id, L"kept");
        EXPECT_EQ(S_OK, flash->GetProperty(&p)) << id;
        EXPECT_EQ("kept", Narrow(p.m_value)) << id;
    }
}

TEST(FlashObject, LinkPropertiesWithoutAContentFileAreTheLinksAsWritten)
{
    FlashRef flash;
    TiXmlDocument document;
    document.Parse("<flash x='0' y='0' width='20' height='20'><help xlink:href='h.html'/></flash>");
    ASSERT_EQ(S_OK, flash->LoadFromXML(document.FirstChildElement()));
    CStringProp help(42);
    EXPECT_EQ(S_OK, flash->GetProperty(&help));
    EXPECT_EQ("h.html", Narrow(help.m_value));
}

TEST(FlashObject, PutPropertiesAcceptTheContentFlagsAndTheDirtyFlag)
{
    FlashRef flash;
    EXPECT_EQ(S_OK, flash->PutProperty(CBoolProp(14, false)));
    EXPECT_EQ(S_OK, flash->PutProperty(CStringProp(40, L"x")));
    EXPECT_FALSE(flash->IsDirty());
    EXPECT_EQ(S_OK, flash->PutProperty(CBoolProp(47, true)));
    EXPECT_TRUE(flash->IsDirty());
    flash->SetDirtyToFalse();
    EXPECT_FALSE(flash->IsDirty());
    EXPECT_EQ(E_NOTIMPL, flash->CreateCopyOfTempFile(nullptr));
}

TEST(FlashObject, RestoreDataWithoutStateOrResourcesLeavesTheResourceText)
{
    FlashRef flash;
    CAtlString state(L"old"), resources(L"untouched");
    EXPECT_FALSE(flash->GetRestoreData(state, resources));
    EXPECT_TRUE(state.IsEmpty());
    EXPECT_EQ("untouched", Narrow(resources));
    EXPECT_FALSE(flash->HaveSavedData());
}

TEST(FlashObject, StoredStateAndResourcesComeBackForRestoring)
{
    SandboxFlashFiles files;
    ASSERT_TRUE(files.Write("m.swf", SwfBytes(20, 20)));
    FlashRef flash(ANNOTATION_FLASH, &files);
    ASSERT_EQ(S_OK, Load(flash.a, "<flash x='0' y='0' width='20' height='20' xlink:href='m.swf'/>"));
    EXPECT_EQ(1, flash->StorePersistanceData(L"<state a=\"1\"/>",
                                             L"<resource id=\"p\" type=\"image\" xlink:href=\"resources/p.png\"/>"));
    EXPECT_TRUE(flash->HaveSavedData());
    CAtlString state, resources;
    EXPECT_TRUE(flash->GetRestoreData(state, resources));
    EXPECT_EQ("<state a=\"1\"/>", Narrow(state));
    EXPECT_EQ("<resource id=\"p\" type=\"image\" xlink:href=\"resources/p.png\"/>", Narrow(resources));
    EXPECT_EQ(1u, flash->GetResources().GetCount());
    EXPECT_EQ(files.Path("resources/p.png"), Narrow(flash->GetResources().m_paths[0].GetFilePathString()));
}

// A content file in a sandbox folder with a resource folder beside it.
class FlashResourceCleanup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.Write("m.swf", SwfBytes(20, 20)));
        for (const char* name : {"resources/kept.png", "resources/stray.png", "beside.txt"})
            ASSERT_TRUE(files.Write(name, "x"));
        ASSERT_EQ(S_OK, Load(flash.a, "<flash x='0' y='0' width='20' height='20' xlink:href='m.swf'/>"));
    }

    SandboxFlashFiles files;
    FlashRef flash{ANNOTATION_FLASH, &files};
};

TEST_F(FlashResourceCleanup, StrayFilesGoListedFilesAndNeighboursStay)
{
    flash->CleanupResourceFolder(L"<resource id=\"k\" type=\"image\" xlink:href=\"resources/kept.png\"/>");
    EXPECT_TRUE(files.Exists("resources/kept.png"));
    EXPECT_FALSE(files.Exists("resources/stray.png"));
    EXPECT_TRUE(files.Exists("beside.txt"));
    EXPECT_TRUE(files.Exists("m.swf"));
}

TEST_F(FlashResourceCleanup, TextThatDoesNotParseKeepsTheListButStillCleans)
{
    flash->CleanupResourceFolder(L"<resource id=\"k\" type=\"image\" xlink:href=\"resources/kept.png\"/>");
    ASSERT_TRUE(files.Write("resources/stray.png", "x"));
    flash->CleanupResourceFolder(L"<resource id=");
    EXPECT_EQ(1u, flash->GetResources().GetCount());
    EXPECT_TRUE(files.Exists("resources/kept.png"));
    EXPECT_FALSE(files.Exists("resources/stray.png"));
}

TEST_F(FlashResourceCleanup, HrefsOutOfTheFolderKeepTheirIdWithoutAPath)
{
    flash->CleanupResourceFolder(L"<resource id=\"up\" type=\"t\" xlink:href=\"../beside.txt\"/>"
                                 L"<resource id=\"abs\" type=\"t\" xlink:href=\"/etc/passwd\"/>"
                                 L"<resource id=\"deep\" type=\"t\" xlink:href=\"resources/../../x\"/>");
    const CFlashResource& r = flash->GetResources();
    ASSERT_EQ(3u, r.GetCount());
    for (unsigned i = 0; i < r.GetCount(); ++i)
        EXPECT_TRUE(r.m_paths[i].IsEmptyPath()) << Narrow(r.m_ids[i]);
    EXPECT_TRUE(files.Exists("beside.txt"));
}

TEST_F(FlashResourceCleanup, TheDropFolderIsEmptied)
{
    CZentaDirectoryPath folder = CZentaDirectoryPath::GetZENTADirectoryPath();
    folder.AddDirectoryToPath(L"FlashTemp");
    const QString drop = QString::fromStdString(Narrow(folder.GetDirectoryPathString()));
    ASSERT_TRUE(WriteBytes(drop + "/waiting.png", "x"));
    flash->CleanupResourceFolder(L"");
    EXPECT_FALSE(QFile::exists(drop + "/waiting.png"));
}

TEST(FlashObject, ResourcesReadFromTheDocumentSurviveAStateWithoutAResourceList)
{
    SandboxFlashFiles files;
    ASSERT_TRUE(files.Write("m.swf", SwfBytes(20, 20)));
    for (const char* name : {"resources/kept.png", "resources/stray.png"})
        ASSERT_TRUE(files.Write(name, "x"));
    FlashRef flash(ANNOTATION_FLASH, &files);
    ASSERT_EQ(S_OK, Load(flash.a, "<flash x='0' y='0' width='20' height='20' xlink:href='m.swf'><persistence>"
                                  "<![CDATA[s]]><resource id='k' type='image' xlink:href='resources/kept.png'/>"
                                  "</persistence></flash>"));
    ASSERT_EQ(1u, flash->GetResources().GetCount());
    EXPECT_EQ(files.Path("resources/kept.png"), Narrow(flash->GetResources().m_paths[0].GetFilePathString()));
    for (const wchar_t* text : {L"", L"<resource id="}) {
        flash->StorePersistanceData(L"next", text);
        EXPECT_TRUE(files.Exists("resources/kept.png")) << Narrow(text);
        EXPECT_FALSE(files.Exists("resources/stray.png")) << Narrow(text);
    }
    EXPECT_EQ("next", Narrow(flash->GetPersistenceState()));
}

TEST(FlashObject, WithoutAContentFileCleanupTouchesNoFolder)
{
    QTemporaryDir work;
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(work.path().toUtf8().constData()));
    ASSERT_TRUE(WriteBytes(work.path() + "/resources/someone.png", "x"));
    FlashRef flash;
    flash->CleanupResourceFolder(L"<resource id=\"k\" type=\"image\" xlink:href=\"resources/other.png\"/>");
    EXPECT_TRUE(QFile::exists(work.path() + "/resources/someone.png"));
    EXPECT_EQ(0, chdir(previous));
}

TEST(FlashObject, WithoutAPrivateTemporaryFolderNoDropFolderIsEmptied)
{
    QTemporaryDir work;
    const QString open = work.path() + "/open";
    ASSERT_TRUE(QDir().mkpath(open));
    QFile::setPermissions(open, QFileDevice::Permissions(0x7777));
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(work.path().toUtf8().constData()));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", open.toUtf8());
    ASSERT_TRUE(CZentaDirectoryPath::GetTempDirectoryPath().IsEmptyPath()) << "a folder open to others is refused";
    ASSERT_TRUE(WriteBytes(work.path() + "/ZENTA Technologies/FlashTemp/someone.png", "x"));
    {
        FlashRef flash;
        flash->CleanupResourceFolder(L"");
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_TRUE(QFile::exists(work.path() + "/ZENTA Technologies/FlashTemp/someone.png"));
    EXPECT_EQ(0, chdir(previous));
}

struct CountedProp : CLongProp {
    explicit CountedProp(int* deleted) : CLongProp(2), m_deleted(deleted) {}
    ~CountedProp() override { ++*m_deleted; }
    int* m_deleted;
};

TEST(FlashObject, DeleteAnnPropArraySkipsNullEntriesAndEmptiesTheArray)
{
    int deleted = 0;
    CAtlArray<CAnnProp*> properties;
    properties.Add(new CountedProp(&deleted));
    properties.Add(nullptr);
    properties.Add(new CountedProp(&deleted));
    DeleteAnnPropArray(properties);
    EXPECT_EQ(2, deleted);
    EXPECT_EQ(0u, properties.GetCount());
    DeleteAnnPropArray(properties);
    EXPECT_EQ(0u, properties.GetCount());
}

TEST(FlashObject, TheContentFolderComesFromTheTempFileManager)
{
    SandboxFlashFiles files;
    ASSERT_TRUE(files.Write("sub/m.swf", SwfBytes(20, 20)));
    FlashRef flash(ANNOTATION_FLASH, &files);
    CZentaDirectoryPath folder(L"unchanged");
    EXPECT_EQ(S_OK, flash->getTempDir(&folder));
    EXPECT_TRUE(folder.IsEmptyPath());
    ASSERT_EQ(S_OK, Load(flash.a, "<flash x='0' y='0' width='20' height='20' xlink:href='sub/m.swf'/>"));
    flash->getTempDir(&folder);
    EXPECT_EQ(files.Path("sub"), Narrow(folder.GetDirectoryPathString()));
    EXPECT_EQ(files.Path("sub/m.swf"), Narrow(flash->GetTempFilePath().GetFilePathString()));
    FlashRef unmanaged;
    EXPECT_TRUE(unmanaged->GetTempFilePath().IsEmptyPath());
}

}  // namespace flash_object_test
