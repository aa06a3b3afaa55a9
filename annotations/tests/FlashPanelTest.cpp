// The Flash panel: its properties, messages with the panel movie, votes and variables for the
// hosting application, its document element, drawing gate and pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <tinyxml.h>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CoAnnotationFlashPanel.h"
#include "FlashHostRecorder.h"
#include "FlashTestSupport.h"
#include "PictureTestSupport.h"
#include "SDGraphicsContext.h"
#include "SettingsStore.h"

namespace flash_panel_test {
using namespace flash_host_recorder;
using namespace flash_test_support;
using picture_test_support::Read;
using picture_test_support::Save;

// Panel movies "<type>.swf" of the sandbox; the type "missing" is refused.
class PanelFiles : public SandboxFlashFiles {
public:
    HRESULT GetFlashPanelFile(const CAtlString& type, CZentaFilePath& file) override
    {
        if (type.Compare(L"missing") == 0)
            return E_FAIL;
        file = GetFilePath(type + CAtlString(L".swf"));
        return S_OK;
    }
};

class Callback : public IFlashPanelCallback {
public:
    void OnVoteCommand(long id, const CAtlString& command) override
    {
        calls.push_back("vote " + std::to_string(id) + " " + Narrow(command));
    }
    void OnVariableChanged(long id, const CAtlString& name, const CAtlString& old, const CAtlString& value) override
    {
        calls.push_back("variable " + std::to_string(id) + " " + Narrow(name) + " " + Narrow(old) + "->" +
                        Narrow(value));
    }
    std::vector<std::string> calls;
};

// Where the panel keeps the graph style in the user's settings.
const wchar_t kPanelSettingsKey[] = L"Software\\ZENTA Technologies\\Quillon Software";

CoAnnotationFlashPanel* AsPanel(IAnnotation4Base* a)
{
    return dynamic_cast<CoAnnotationFlashPanel*>(a);
}

// A panel with a recording container, hooked up to the recording host components. The graph
// style a case stores stays in the user's settings: each case starts without one.
class FlashPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        picture_test_support::EnsureApplication();
        ASSERT_EQ(kSettingsOk, DeletePreference(1, kPanelSettingsKey, L"VorkelGraphStyle", CAtlString()));
        host = &RecordingFlashHost::Installed();
        panel = new CoAnnotationFlashPanel(nullptr);
        panel->put_RawPosition(0, 0, 100, 80);
        panel->PutProperty(CLongProp(tag_PROPERTYID(6), 42));
        LoadAndHookUp(panel);
        ASSERT_TRUE(containers.last);
        containers.log->calls.clear();
    }
    void TearDown() override
    {
        if (panel)
            panel->Release();
    }

    std::vector<std::string> Messages() const { return containers.log->Matching("OnSendHostMessage"); }
    void Message(const std::string& text) { host->FireMessage(panel->GetEnhancedFlashID(), Wide(text)); }

    RecordingContainerScope containers;
    RecordingFlashHost* host = nullptr;
    CoAnnotationFlashPanel* panel = nullptr;
    Callback callback;
};

TEST(FlashPanelObject, FactoryMakesAPanelOfType12WithItsInterfaces)
{
    picture_test_support::EnsureApplication();
    CComPtr<IAnnotation4Base> a = CreateAnnotationObject(ANNOTATION_FLASHPANEL, nullptr);
    ASSERT_TRUE(AsPanel(a));
    EXPECT_EQ(ANNOTATION_FLASHPANEL, a->GetAnnotationType());
    EXPECT_FALSE(AsPanel(a)->AllowResize());
    for (const _GUID* iid : {&UUID_IFlashPanel, &UUID_IAnnotation4Base, &IID_IUnknown, &UUID_IAnnotation4ActiveContent,
                             &UUID_IFileBasedAnnotation, &UUID_IFlashAnnotation, &UUID_IDropTargetAnnotation}) {
        void* face = nullptr;
        EXPECT_EQ(S_OK, a->QueryInterface(*iid, &face));
        EXPECT_NE(nullptr, face);
        a->Release();
    }
    void* face = &face;
    EXPECT_EQ(E_NOINTERFACE, a->QueryInterface(UUID_IAnnotation4Table, &face));
    EXPECT_EQ(nullptr, face);
    EXPECT_EQ("start", Narrow(AsPanel(a)->GetPanelState()));
}

TEST_F(FlashPanel, DataMustBeOneWellFormedElement)
{
    const struct {
        const char* data;
        HRESULT answer;
    } cases[] = {{"<q n='1'><a>yes</a></q>", S_OK},  {"  <q/>\n", S_OK}, {"", S_OK},
                 {"<q>", E_INVALIDARG},             {"<q/><r/>", E_INVALIDARG}, {"plain", E_INVALIDARG},
                 {"<q/>tail", E_INVALIDARG},        {"<q a='<'/>", E_INVALIDARG},
                 {"<q>&undefined;</q>", E_INVALIDARG}, {"<?xml version='1.0'?><q/>", S_OK}};
    for (const auto& c : cases) {
        panel->PutProperty(CStringProp(tag_PROPERTYID(75), L"<kept/>"));
        EXPECT_EQ(c.answer, panel->PutProperty(CStringProp(tag_PROPERTYID(75), Wide(c.data)))) << c.data;
        CStringProp read(tag_PROPERTYID(75));
        EXPECT_EQ(S_OK, panel->GetProperty(&read));
        EXPECT_EQ(c.answer == S_OK ? c.data : "<kept/>", Narrow(read.m_value)) << c.data;
    }
}

TEST_F(FlashPanel, DataAndStatePropertiesAreSentToTheMovie)
{
    EXPECT_EQ(S_OK, panel->PutProperty(CStringProp(tag_PROPERTYID(75), L"<q/>")));
    EXPECT_EQ(S_OK, panel->PutProperty(CStringProp(tag_PROPERTYID(76), L"voting")));
    EXPECT_EQ(S_OK, panel->PutProperty(CStringProp(tag_PROPERTYID(76), L"")));
    CStringProp state(tag_PROPERTYID(76), L"x");
    panel->GetProperty(&state);
    EXPECT_TRUE(state.m_value.IsEmpty());
    EXPECT_EQ((std::vector<std::string>{"OnSendHostMessage <paneldata><q/></paneldata>",
                                        "OnSendHostMessage <panelstate>voting</panelstate>"}),
              Messages());
}

TEST_F(FlashPanel, CallbackGetsTheFullSetInItsOrder)
{
    SetFlashPanelTranslationXML(L"<d><t k='yes'>Ja</t></d>");
    panel->SetPanelVariable(L"round", L"2");
    panel->PutProperty(CStringProp(tag_PROPERTYID(75), L"<q/>"));
    containers.log->calls.clear();
    panel->RegisterFlashPanelCallback(&callback);
    SetFlashPanelTranslationXML(L"<d/>");
    EXPECT_EQ((std::vector<std::string>{"OnSendHostMessage <variables><variable name=\"round\" value=\"2\"/></variables>",
                                        "OnSendHostMessage <panelstate>start</panelstate>",
                                        "OnSendHostMessage <paneldata><q/></paneldata>",
                                        "OnSendHostMessage <translations><d><t k='yes'>Ja</t></d></translations>",
                                        "OnSendHostMessage <graphstyle>pie</graphstyle>"}),
              Messages());
    containers.log->calls.clear();
    panel->RegisterFlashPanelCallback(nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FlashPanel, SettingAVariableToItsValueSendsNothing)
{
    panel->SetPanelVariable(L"answer", L"B");
    panel->SetPanelVariable(L"answer", L"B");
    panel->SetPanelVariable(L"answer", L"C & D");
    EXPECT_EQ((std::vector<std::string>{
                      "OnSendHostMessage <variables><variable name=\"answer\" value=\"B\"/></variables>",
                      "OnSendHostMessage <variables><variable name=\"answer\" value=\"C &amp; D\"/></variables>"}),
              Messages());
    EXPECT_EQ("C & D", Narrow(panel->GetPanelVariable(L"answer")));
    EXPECT_TRUE(panel->GetPanelVariable(L"none").IsEmpty());
}

TEST_F(FlashPanel, GraphStyleCommandStoresTheQuotedStyleForTheNextMessage)
{
    Message("<votecommand command='setgraphstyle(\"bar\")'/>");
    EXPECT_TRUE(Messages().empty()) << "nothing is sent back";
    unsigned long status = 0;
    EXPECT_EQ("bar", Narrow(GetPreferenceString(1, kPanelSettingsKey, L"VorkelGraphStyle", L"pie", status, CAtlString())));
    Message("<votecommand command='getinitialstate'/>");
    const std::vector<std::string> sent = Messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ("OnSendHostMessage <graphstyle>bar</graphstyle>", sent.back());
}

TEST_F(FlashPanel, VoteCommandsOtherThanTheExactRequestGoToTheCallback)
{
    Message("<votecommand command='vote(A)'/>");
    panel->RegisterFlashPanelCallback(&callback);
    containers.log->calls.clear();
    for (const char* message : {"<votecommand command='GETINITIALSTATE'/>", "<votecommand command='vote(A)'/>",
                                "<votecommand/>", "<other command='vote(B)'/>", "<votecommand command='x'",
                                "no xml"})
        Message(message);
    host->FireMessage(panel->GetEnhancedFlashID() + 1, L"<votecommand command='foreign'/>");
    EXPECT_EQ((std::vector<std::string>{"vote 42 GETINITIALSTATE", "vote 42 vote(A)", "vote 42 "}), callback.calls);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(panel->IsInitialStateRequested());
}

TEST_F(FlashPanel, VariablesOfTheMovieReachTheCallbackEvenUnchanged)
{
    panel->RegisterFlashPanelCallback(&callback);
    Message("<variables><variable name='a' value='1'/><variable name='' value='lost'/>"
            "<variable value='lost too'/><variable name='a' value='1'/></variables>");
    EXPECT_EQ((std::vector<std::string>{"variable 42 a ->1", "variable 42 a 1->1"}), callback.calls);
    EXPECT_EQ("1", Narrow(panel->GetPanelVariable(L"a")));
    EXPECT_TRUE(panel->GetPanelVariable(L"").IsEmpty());
}

TEST_F(FlashPanel, NothingIsDrawnBeforeTheInitialStateUnlessAsThumbnail)
{
    FlashResourceScope resources(boost::shared_ptr<IAnnotationResource>(new FlashResources));
    QImage image(120, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
    EXPECT_EQ(S_OK, panel->DrawAnnotation(ctx, RectF(0, 0, 120, 100), false, 1.0f));
    EXPECT_TRUE(containers.log->Matching("DrawBitmapIntoGraphics").empty());
    EXPECT_EQ(S_OK, panel->DrawAnnotation(ctx, RectF(0, 0, 120, 100), true, 1.0f));
    EXPECT_EQ(qRgb(0, 0xC0, 0), image.pixel(50, 40)) << "the thumbnail draws the generic picture";
    Message("<votecommand command='getinitialstate'/>");
    EXPECT_TRUE(panel->IsInitialStateRequested());
    EXPECT_EQ(S_OK, panel->DrawAnnotation(ctx, RectF(0, 0, 120, 100), false, 1.0f));
    EXPECT_EQ(1u, containers.log->Matching("DrawBitmapIntoGraphics").size());
}

TEST_F(FlashPanel, GenericPictureFallsBackToThePanelPicture)
{
    EXPECT_FALSE(panel->GetGenericFlashBMP()) << "no provider";
    auto* provider = new FlashResources;
    FlashResourceScope resources{boost::shared_ptr<IAnnotationResource>(provider)};
    EXPECT_EQ(provider->generic, panel->GetGenericFlashBMP());
    provider->generic.reset();
    EXPECT_EQ(provider->panel, panel->GetGenericFlashBMP());
    CoAnnotationFlashPanel* bare = new CoAnnotationFlashPanel(nullptr);
    provider->generic = FlatPicture(4, 4, 0xFF000000);
    EXPECT_EQ(provider->panel, bare->GetGenericFlashBMP()) << "no container";
    bare->Release();
}

TEST_F(FlashPanel, ListenerIsRemovedOnceAndCallbackDroppedOutOfScope)
{
    panel->RegisterFlashPanelCallback(&callback);
    panel->GoingOutOfScope();
    Message("<votecommand command='vote(A)'/>");
    EXPECT_TRUE(callback.calls.empty());
    host->calls.clear();
    panel->removeAnnotationFlashListeners();
    panel->removeAnnotationFlashListeners();
    EXPECT_EQ(1u, host->CallsStartingWith("removeMessage").size());
    Message("<votecommand command='getinitialstate'/>");
    EXPECT_FALSE(panel->IsInitialStateRequested());
}

TEST(FlashPanelDestruction, RemovesItsMessageListener)
{
    picture_test_support::EnsureApplication();
    RecordingFlashHost& host = RecordingFlashHost::Installed();
    RecordingContainerScope containers;
    auto* panel = new CoAnnotationFlashPanel(nullptr);
    LoadAndHookUp(panel);
    ASSERT_EQ(1u, host.CallsStartingWith("addMessage").size());
    panel->Release();
    EXPECT_EQ(1u, host.CallsStartingWith("removeMessage").size());
    EXPECT_EQ(0u, host.ListenerCount());
}

// ---- document form ----

const char kPanelElement[] =
        "<flashpanel xmlns:xlink='http://www.w3.org/1999/xlink' x='10' y='20' width='300' height='200' "
        "paneltype='poll' panelstate='livefeedback'>"
        "<paneldata><question id='q1'><choice>A &amp; B</choice><choice>\xC3\xA9t\xC3\xA9</choice></question>"
        "</paneldata>"
        "<variables><variable name='round' value='3'/><variable name='' value='x'/>"
        "<variable name='who' value='&lt;all&gt;'/></variables></flashpanel>";

TEST(FlashPanelDocument, LoadingReadsThePanelPartAndReplacesLiveFeedback)
{
    picture_test_support::EnsureApplication();
    PanelFiles files;
    ASSERT_TRUE(files.Write("poll.swf", SwfBytes(320, 240)));
    CComPtr<IAnnotation4Base> a = Read(kPanelElement, &files);
    ASSERT_TRUE(AsPanel(a));
    CoAnnotationFlashPanel* panel = AsPanel(a);
    EXPECT_EQ("results", Narrow(panel->GetPanelState()));
    EXPECT_EQ("poll", Narrow(panel->GetPanelType()));
    EXPECT_EQ("3", Narrow(panel->GetPanelVariable(L"round")));
    EXPECT_EQ("<all>", Narrow(panel->GetPanelVariable(L"who")));
    EXPECT_TRUE(panel->GetPanelVariable(L"").IsEmpty());
    CStringProp data(tag_PROPERTYID(75));
    panel->GetProperty(&data);
    EXPECT_NE(std::string::npos, Narrow(data.m_value).find("<choice>A &amp; B</choice>")) << Narrow(data.m_value);
    EXPECT_EQ(files.Path("poll.swf"), Narrow(panel->GetContentPath().GetFilePathString()));
    EXPECT_EQ(320, panel->GetMovieSize().cx);
}

TEST(FlashPanelDocument, RefusedPanelMovieFailsTheLoad)
{
    picture_test_support::EnsureApplication();
    PanelFiles files;
    auto* panel = new CoAnnotationFlashPanel(&files);
    TiXmlDocument document;
    document.Parse("<flashpanel x='0' y='0' width='10' height='10' paneltype='missing'/>");
    EXPECT_EQ(E_FAIL, panel->LoadFromXML(document.RootElement()));
    panel->Release();
}

TEST(FlashPanelDocument, RoundTripKeepsTheElementWellFormed)
{
    picture_test_support::EnsureApplication();
    PanelFiles files;
    ASSERT_TRUE(files.Write("poll.swf", SwfBytes(320, 240)));
    CComPtr<IAnnotation4Base> a = Read(kPanelElement, &files);
    ASSERT_TRUE(a);
    const std::string saved = Save(a);
    EXPECT_TRUE(XmllintTakes(saved, "panel")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<flashpanel xmlns:xlink=\"http://www.w3.org/1999/xlink\"")) << saved;
    EXPECT_NE(std::string::npos, saved.find("id=\"poll\"")) << saved;
    EXPECT_NE(std::string::npos, saved.find("paneltype=\"poll\" panelstate=\"results\"")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<paneldata><question id=\"q1\">")) << saved;
    CComPtr<IAnnotation4Base> again = Read(saved, &files);
    ASSERT_TRUE(AsPanel(again));
    EXPECT_EQ(saved, Save(again));
    EXPECT_EQ("<all>", Narrow(AsPanel(again)->GetPanelVariable(L"who")));
}

TEST(FlashPanelDocument, WithoutAManagerThePanelLoadsWithNoMovieAndSurvivesSaving)
{
    picture_test_support::EnsureApplication();
    CComPtr<IAnnotation4Base> a = Read(kPanelElement, nullptr);
    ASSERT_TRUE(AsPanel(a));
    EXPECT_TRUE(AsPanel(a)->GetContentPath().IsEmptyPath());
    const std::string saved = Save(a);
    EXPECT_TRUE(XmllintTakes(saved, "bare-panel")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<variable name=\"round\" value=\"3\"/>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<paneldata><question")) << saved;
}

TEST(FlashPanelDocument, SavingAsksForTheStateFirstAndWritesNoEmptyParts)
{
    picture_test_support::EnsureApplication();
    RecordingContainerScope containers;
    CComPtr<IAnnotation4Base> a =
            Read("<flashpanel x='0' y='0' width='10' height='10' paneltype='t' panelstate='start'/>", nullptr);
    ASSERT_TRUE(a && containers.last);
    containers.log->calls.clear();
    const std::string saved = Save(a);
    EXPECT_EQ(1u, containers.log->Matching("OnWriteState").size());
    EXPECT_EQ(std::string::npos, saved.find("paneldata")) << saved;
    EXPECT_EQ(std::string::npos, saved.find("variables")) << saved;
    EXPECT_NE(std::string::npos, saved.find("panelstate=\"start\"/>")) << saved;
}

}  // namespace flash_panel_test
