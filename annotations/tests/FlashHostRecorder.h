#pragma once
// A recording set of Flash host components, registered once with the process-wide service broker
// under every identifier the annotation library looks up. It writes each notice it gets as one
// line into `calls` and keeps the listeners it is given; tests reach the listeners only through
// the Fire* calls, as a hosting application would. Reset() before each test: it forgets calls
// and listeners and serves every identifier again.

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CEnhancedFlashContainer.h"
#include "CoAnnotationFlash.h"
#include "FlashContainerBinding.h"
#include "FlashHostComponents.h"
#include "FlashTestSupport.h"
#include "tinyxml.h"

namespace flash_host_recorder {

using flash_test_support::Narrow;

// Listeners of one kind by handle, in the order they were added.
template <class F>
struct ListenerSet {
    std::map<int, F> byHandle;
    template <class... A>
    void Fire(A&&... args) const
    {
        auto copy = byHandle;  // a listener may remove itself
        for (auto& entry : copy)
            entry.second(args...);
    }
};

class RecordingFlashHost : public IDragAndDropHostComponent,
                           public IPenHostComponent,
                           public IPenLibComponent,
                           public IWindowControlHostComponent,
                           public ILocalizationHostComponent,
                           public IMessageHostComponent,
                           public ITextRecognitionHostComponent,
                           public IPersistenceHostComponent,
                           public IFlashCommunicationComponent,
                           public IPenTrayHostComponent {
public:
    // The registered set, reset.
    static RecordingFlashHost& Installed()
    {
        static RecordingFlashHost* host = [] {
            auto* made = new RecordingFlashHost;  // the broker keeps it for the whole process
            ServiceBroker::GetInstance()->registerComponent(made);
            return made;
        }();
        host->Reset();
        return *host;
    }

    void Reset()
    {
        calls.clear();
        m_withheld.clear();
        m_next = 1;
        m_dndSubscribed.byHandle.clear();
        m_dndUnsubscribed.byHandle.clear();
        m_annotateOver.byHandle.clear();
        m_smoothInk.byHandle.clear();
        m_penSubscribe.byHandle.clear();
        m_penUnsubscribe.byHandle.clear();
        m_setTitle.byHandle.clear();
        m_transparency.byHandle.clear();
        m_zoomRatio.byHandle.clear();
        m_setSize.byHandle.clear();
        m_showBorder.byHandle.clear();
        m_titleBar.byHandle.clear();
        m_transparentColour.byHandle.clear();
        m_scaleMode.byHandle.clear();
        m_message.byHandle.clear();
        m_stroke.byHandle.clear();
        m_getText.byHandle.clear();
        m_getOptions.byHandle.clear();
        m_openSession.byHandle.clear();
        m_setState.byHandle.clear();
        m_setVariable.byHandle.clear();
    }

    // Stops serving an interface under the identifier: the component stays registered but
    // answers null for it, which the library treats as not registered.
    void Withhold(const wchar_t* identifier) { m_withheld.insert(Narrow(CAtlString(identifier))); }

    // How many listeners are held in all.
    size_t ListenerCount() const
    {
        return m_dndSubscribed.byHandle.size() + m_dndUnsubscribed.byHandle.size() +
               m_annotateOver.byHandle.size() + m_smoothInk.byHandle.size() + m_penSubscribe.byHandle.size() +
               m_penUnsubscribe.byHandle.size() + m_setTitle.byHandle.size() + m_transparency.byHandle.size() +
               m_zoomRatio.byHandle.size() + m_setSize.byHandle.size() + m_showBorder.byHandle.size() +
               m_titleBar.byHandle.size() + m_transparentColour.byHandle.size() + m_scaleMode.byHandle.size() +
               m_message.byHandle.size() + m_stroke.byHandle.size() + m_getText.byHandle.size() +
               m_getOptions.byHandle.size() + m_openSession.byHandle.size() + m_setState.byHandle.size() +
               m_setVariable.byHandle.size();
    }

    // The calls whose line starts with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        return flash_test_support::ContainerLog{calls}.Matching(prefix);
    }

    void FireDnDSubscribed(int id, const CAtlString& text) { m_dndSubscribed.Fire(id, text); }
    void FireDnDUnsubscribed(int id, const CAtlString& text) { m_dndUnsubscribed.Fire(id, text); }
    void FireAnnotateOverFlash(int id, bool flag) { m_annotateOver.Fire(id, flag); }
    void FireSmoothInk(int id, bool flag) { m_smoothInk.Fire(id, flag); }
    void FirePenSubscribe(int id, const CAtlString& text) { m_penSubscribe.Fire(id, text); }
    void FirePenUnsubscribe(int id, const CAtlString& text) { m_penUnsubscribe.Fire(id, text); }
    void FireSetTitle(int id, const CAtlString& title) { m_setTitle.Fire(id, title); }
    void FireTransparency(int id, bool transparent, bool clickThrough)
    {
        m_transparency.Fire(id, transparent, clickThrough);
    }
    void FireGetZoomRatio(int id) { m_zoomRatio.Fire(id); }
    void FireSetSize(int id, int width, int height) { m_setSize.Fire(id, width, height); }
    void FireShowBorder(int id, bool flag) { m_showBorder.Fire(id, flag); }
    void FireTitleBar(int id, bool flag) { m_titleBar.Fire(id, flag); }
    void FireTransparentColour(int id, int r, int g, int b, bool flag) { m_transparentColour.Fire(id, r, g, b, flag); }
    void FireScaleMode(int id, bool noScale) { m_scaleMode.Fire(id, noScale); }
    void FireMessage(int id, const CAtlString& text) { m_message.Fire(id, text); }
    void FireStroke(int id, int a, int b, const CAtlString& points) { m_stroke.Fire(id, a, b, points); }
    void FireGetText(int id, int request) { m_getText.Fire(id, request); }
    void FireGetOptions(int id, int request) { m_getOptions.Fire(id, request); }
    void FireOpenSession(int id, int value) { m_openSession.Fire(id, value); }
    void FireSetState(int id, const CAtlString& name, const CAtlString& value) { m_setState.Fire(id, name, value); }
    void FireSetVariable(int id, const CAtlString& name, const CAtlString& value)
    {
        m_setVariable.Fire(id, name, value);
    }

    std::vector<std::string> calls;

    // IGeneric
    void GetInterfaceList(int& count, GenericInterfaceEntry* entries) override
    {
        const auto& ids = Identifiers();
        int filled = 0;
        for (; filled < count && filled < int(ids.size()); ++filled)
            entries[filled].identifier = ids[filled];
        count = filled;
    }
    int GetInterfaceCount() override { return int(Identifiers().size()); }
    void* GetInterface(const CAtlString& identifier) override
    {
        if (m_withheld.count(Narrow(identifier)) != 0)
            return nullptr;
        using namespace FlashHostComponentIds;
        if (identifier == DragAndDrop || identifier == DropSubscription)
            return static_cast<IGenericBase*>(static_cast<IDragAndDropHostComponent*>(this));
        if (identifier == PenHost)
            return static_cast<IGenericBase*>(static_cast<IPenHostComponent*>(this));
        if (identifier == PenLib)
            return static_cast<IGenericBase*>(static_cast<IPenLibComponent*>(this));
        if (identifier == WindowControl)
            return static_cast<IGenericBase*>(static_cast<IWindowControlHostComponent*>(this));
        if (identifier == Localization)
            return static_cast<IGenericBase*>(static_cast<ILocalizationHostComponent*>(this));
        if (identifier == Message)
            return static_cast<IGenericBase*>(static_cast<IMessageHostComponent*>(this));
        if (identifier == TextRecognition)
            return static_cast<IGenericBase*>(static_cast<ITextRecognitionHostComponent*>(this));
        if (identifier == Persistence)
            return static_cast<IGenericBase*>(static_cast<IPersistenceHostComponent*>(this));
        if (identifier == FlashCommunication)
            return static_cast<IGenericBase*>(static_cast<IFlashCommunicationComponent*>(this));
        if (identifier == PenTray)
            return static_cast<IGenericBase*>(static_cast<IPenTrayHostComponent*>(this));
        return nullptr;
    }

    // IDragAndDropHostComponent
    void OnDragEnter(int id, const CAtlString& text, const CAtlString& typeName) override
    {
        Log("dragEnter", id, "'" + Narrow(text) + "' " + Narrow(typeName));
    }
    void OnDragOver(int id, int x, int y) override { Log("dragOver", id, Join(x, y)); }
    void OnDragLeave(int id) override { Log("dragLeave", id); }
    void OnFilesDropped(int id, const CAtlString& description, const CAtlString& typeText) override
    {
        Log("filesDropped", id, "'" + Narrow(typeText) + "' " + Narrow(description));
    }
    int addDnDSubscribedListener(const FlashTextListener& f) override { return Add("DnDSubscribed", m_dndSubscribed, f); }
    void removeDnDSubscribedListener(int h) override { Remove("DnDSubscribed", m_dndSubscribed, h); }
    int addDnDUnsubscribedListener(const FlashTextListener& f) override
    {
        return Add("DnDUnsubscribed", m_dndUnsubscribed, f);
    }
    void removeDnDUnsubscribedListener(int h) override { Remove("DnDUnsubscribed", m_dndUnsubscribed, h); }

    // IPenHostComponent
    void OnPenDown(int id, int x, int y, int z, int v1, int v2, int v3, int v4, const FlashPenRecord& r) override
    {
        Log("penDown", id, Join(x, y, z, v1, v2, v3, v4) + " " + Record(r));
    }
    void OnPenMove(int id, int x, int y, int z, const FlashPenRecord& r) override
    {
        Log("penMove", id, Join(x, y, z) + " " + Record(r));
    }
    void OnPenUp(int id, int x, int y, int z, const FlashPenRecord& r) override
    {
        Log("penUp", id, Join(x, y, z) + " " + Record(r));
    }
    int addAnnotateOverFlashListener(const FlashFlagListener& f) override
    {
        return Add("AnnotateOverFlash", m_annotateOver, f);
    }
    void removeAnnotateOverFlashListener(int h) override { Remove("AnnotateOverFlash", m_annotateOver, h); }
    int addSmoothInkListener(const FlashFlagListener& f) override { return Add("SmoothInk", m_smoothInk, f); }
    void removeSmoothInkListener(int h) override { Remove("SmoothInk", m_smoothInk, h); }

    // IPenLibComponent
    int addPenSubscribeListener(const FlashSubscribeListener& f) override { return Add("PenSubscribe", m_penSubscribe, f); }
    void removePenSubscribeListener(int h) override { Remove("PenSubscribe", m_penSubscribe, h); }
    int addPenUnsubscribeListener(const FlashSubscribeListener& f) override
    {
        return Add("PenUnsubscribe", m_penUnsubscribe, f);
    }
    void removePenUnsubscribeListener(int h) override { Remove("PenUnsubscribe", m_penUnsubscribe, h); }

    // IWindowControlHostComponent
    void OnDesktopBounds(int id, const RectF& a, const RectF& b) override
    {
        Log("desktopBounds", id, Join(a.X, a.Y, a.Width, a.Height, b.X, b.Y, b.Width, b.Height));
    }
    void OnZoomRatio(int id, float zoom) override { Log("zoomRatio", id, Join(zoom)); }
    void OnEntered(int id) override { Log("entered", id); }
    void OnLeft(int id) override { Log("left", id); }
    void OnSelected(int id) override { Log("selected", id); }
    void OnUnselected(int id) override { Log("unselected", id); }
    int addTransparentColourListener(const FlashColourListener& f) override
    {
        return Add("TransparentColour", m_transparentColour, f);
    }
    void removeTransparentColourListener(int h) override { Remove("TransparentColour", m_transparentColour, h); }
    int addScaleModeListener(const FlashFlagListener& f) override { return Add("ScaleMode", m_scaleMode, f); }
    void removeScaleModeListener(int h) override { Remove("ScaleMode", m_scaleMode, h); }
    int addSetTitleListener(const FlashTextListener& f) override { return Add("SetTitle", m_setTitle, f); }
    void removeSetTitleListener(int h) override { Remove("SetTitle", m_setTitle, h); }
    int addTransparencyListener(const FlashTransparencyListener& f) override
    {
        return Add("Transparency", m_transparency, f);
    }
    void removeTransparencyListener(int h) override { Remove("Transparency", m_transparency, h); }
    int addGetZoomRatioListener(const FlashIdListener& f) override { return Add("GetZoomRatio", m_zoomRatio, f); }
    void removeGetZoomRatioListener(int h) override { Remove("GetZoomRatio", m_zoomRatio, h); }
    int addSetSizeListener(const FlashSizeListener& f) override { return Add("SetSize", m_setSize, f); }
    void removeSetSizeListener(int h) override { Remove("SetSize", m_setSize, h); }
    int addShowBorderListener(const FlashFlagListener& f) override { return Add("ShowBorder", m_showBorder, f); }
    void removeShowBorderListener(int h) override { Remove("ShowBorder", m_showBorder, h); }
    int addTitleBarListener(const FlashFlagListener& f) override { return Add("TitleBar", m_titleBar, f); }
    void removeTitleBarListener(int h) override { Remove("TitleBar", m_titleBar, h); }

    // ILocalizationHostComponent
    void OnLanguageChanged(int id, const CAtlString& language) override { Log("language", id, Narrow(language)); }

    // IMessageHostComponent
    void OnHostMessage(int id, const CAtlString& text) override { Log("hostMessage", id, Narrow(text)); }
    int addMessageListener(const FlashTextListener& f) override { return Add("Message", m_message, f); }
    void removeMessageListener(int h) override { Remove("Message", m_message, h); }

    // ITextRecognitionHostComponent
    void OnTextResult(int id, int code, int request, int count, const CAtlString* answers) override
    {
        Log("textResult", id, Join(code, request, count) + Answers(count, answers));
    }
    void OnOptionsResult(int id, int code, int request, int count, const CAtlString* answers) override
    {
        Log("optionsResult", id, Join(code, request, count) + Answers(count, answers));
    }
    int addStrokeListener(const FlashStrokeListener& f) override { return Add("Stroke", m_stroke, f); }
    void removeStrokeListener(int h) override { Remove("Stroke", m_stroke, h); }
    int addGetTextListener(const FlashRequestListener& f) override { return Add("GetText", m_getText, f); }
    void removeGetTextListener(int h) override { Remove("GetText", m_getText, h); }
    int addGetOptionsListener(const FlashRequestListener& f) override { return Add("GetOptions", m_getOptions, f); }
    void removeGetOptionsListener(int h) override { Remove("GetOptions", m_getOptions, h); }
    int addOpenSessionListener(const FlashRequestListener& f) override { return Add("OpenSession", m_openSession, f); }
    void removeOpenSessionListener(int h) override { Remove("OpenSession", m_openSession, h); }

    // IPersistenceHostComponent
    void OnSetState(int id, const CAtlString& name, const CAtlString& value) override
    {
        Log("setState", id, Narrow(name) + "=" + Narrow(value));
    }
    void OnWriteState(int id) override { Log("writeState", id); }
    int addSetStateListener(const FlashStateListener& f) override { return Add("SetState", m_setState, f); }
    void removeSetStateListener(int h) override { Remove("SetState", m_setState, h); }

    // IFlashCommunicationComponent
    void OnFSCommand(int id, const CAtlString& command, const CAtlString& arguments) override
    {
        Log("fsCommand", id, Narrow(command) + " " + Narrow(arguments));
    }
    int addSetVariableListener(const FlashVariableListener& f) override { return Add("SetVariable", m_setVariable, f); }
    void removeSetVariableListener(int h) override { Remove("SetVariable", m_setVariable, h); }

    // IPenTrayHostComponent
    void OnPenSelect(int id, int v1, int v2, int v3, int v4, int v5, int v6, int v7, int v8,
                     const FlashPenRecord& r) override
    {
        Log("penSelect", id, Join(v1, v2, v3, v4, v5, v6, v7, v8) + " " + Record(r));
    }
    void OnNoTool(int id, const FlashPenRecord& r) override { Log("noTool", id, Record(r)); }
    void OnEraser(int id, const FlashPenRecord& r) override { Log("eraser", id, Record(r)); }

private:
    RecordingFlashHost() = default;

    static const std::vector<CAtlString>& Identifiers()
    {
        using namespace FlashHostComponentIds;
        static const std::vector<CAtlString> ids = {
                CAtlString(DragAndDrop),   CAtlString(DropSubscription), CAtlString(PenHost),
                CAtlString(PenLib),        CAtlString(WindowControl),    CAtlString(Localization),
                CAtlString(Message),       CAtlString(TextRecognition),  CAtlString(Persistence),
                CAtlString(FlashCommunication), CAtlString(PenTray)};
        return ids;
    }

    template <class... A>
    static std::string Join(A... values)
    {
        std::ostringstream out;
        const char* separator = "";
        ((out << separator << values, separator = ","), ...);
        return out.str();
    }
    static std::string Record(const FlashPenRecord& r) { return "{" + Join(r.kind, r.first, r.second, r.third) + "}"; }
    static std::string Answers(int count, const CAtlString* answers)
    {
        std::string text;
        for (int i = 0; i < count && answers != nullptr; ++i)
            text += " " + Narrow(answers[i]);
        return text;
    }
    void Log(const std::string& what, int id, const std::string& rest = std::string())
    {
        calls.push_back(what + " " + std::to_string(id) + (rest.empty() ? "" : " " + rest));
    }
    template <class F>
    int Add(const char* name, ListenerSet<F>& set, const F& f)
    {
        const int handle = m_next++;
        set.byHandle[handle] = f;
        calls.push_back(std::string("add") + name + " -> " + std::to_string(handle));
        return handle;
    }
    template <class F>
    void Remove(const char* name, ListenerSet<F>& set, int handle)
    {
        set.byHandle.erase(handle);
        calls.push_back(std::string("remove") + name + " " + std::to_string(handle));
    }

    std::set<std::string> m_withheld;
    int m_next = 1;
    ListenerSet<FlashTextListener> m_dndSubscribed, m_dndUnsubscribed;
    ListenerSet<FlashFlagListener> m_annotateOver, m_smoothInk;
    ListenerSet<FlashSubscribeListener> m_penSubscribe, m_penUnsubscribe;
    ListenerSet<FlashTextListener> m_setTitle;
    ListenerSet<FlashTransparencyListener> m_transparency;
    ListenerSet<FlashIdListener> m_zoomRatio;
    ListenerSet<FlashSizeListener> m_setSize;
    ListenerSet<FlashFlagListener> m_showBorder, m_titleBar, m_scaleMode;
    ListenerSet<FlashColourListener> m_transparentColour;
    ListenerSet<FlashTextListener> m_message;
    ListenerSet<FlashStrokeListener> m_stroke;
    ListenerSet<FlashRequestListener> m_getText, m_getOptions, m_openSession;
    ListenerSet<FlashStateListener> m_setState;
    ListenerSet<FlashVariableListener> m_setVariable;
};

// The content channel alone: player control answers as the inert container and the snapshot is
// a picture the test sets. Variables set through the channel are noted.
class ChannelContainer : public CEnhancedFlashContainer {
public:
    using CEnhancedFlashContainer::CEnhancedFlashContainer;
    void ResumeFlashControl() override {}
    void PauseFlashControl() override {}
    HRESULT Play() override { return E_FAIL; }
    HRESULT Rewind() override { return E_FAIL; }
    HRESULT StepForward() override { return E_FAIL; }
    HRESULT StepBack() override { return E_FAIL; }
    HRESULT Loop() override { return E_FAIL; }
    HRESULT Stop() override { return E_FAIL; }
    bool IsPlaying() override { return false; }
    bool IsLooping() override { return false; }
    void OnFlashWindowMessage(unsigned int, unsigned int, long) override {}
    HRESULT ShowFlashMenu() override { return S_OK; }
    SDBitmapPtr GetFlashSnapshotAsSDBitmapPtr(bool) override { return snapshot; }
    int HookupFlashControl(const CZentaFilePath& movie, CSize&, IAppWindowInformation*, RectF) override
    {
        m_movieFile = movie;
        return 1;
    }
    HRESULT UnhookFlashControl() override { return S_OK; }
    void ResizeInternalFlashControlToScreenPixels(CSize) override {}
    void DrawBitmapIntoGraphics(const SDGraphicsContextPtr&, RectF, RectF, int, bool) override {}
    void SetTransparentWindow() override {}
    HRESULT SetVariable(int id, const CAtlString& name, const CAtlString& value) override
    {
        variables.push_back(std::to_string(id) + " " + Narrow(name) + "=" + Narrow(value));
        return 7;
    }
    bool IsFlashInstalled(int) override { return true; }
    void ForceInternalInvalidate(RectF) override {}
    void DisplayBitmap(float, bool) override {}
    void HideBitmap() override {}
    void InvalidateFlash(RectF) override {}
    void SetTransparentColourForTest(unsigned int colour) { m_transparentColour = colour; }

    SDBitmapPtr snapshot;
    std::vector<std::string> variables;
};

// Annotations made in its scope get a ChannelContainer (the last one is kept, not owned).
class ChannelContainerScope {
public:
    ChannelContainerScope()
    {
        m_previous = SetFlashContainerMaker([this](IFlashAnnotation* annotation, bool& missing) -> IFlashInterface* {
            missing = false;
            last = new ChannelContainer(annotation);
            return last;
        });
    }
    ~ChannelContainerScope() { SetFlashContainerMaker(m_previous); }
    ChannelContainerScope(const ChannelContainerScope&) = delete;
    ChannelContainerScope& operator=(const ChannelContainerScope&) = delete;

    ChannelContainer* last = nullptr;

private:
    FlashContainerMaker m_previous;
};

// Gives the annotation "movie.swf" of its manager as content (none without a manager) and the
// container the current maker makes, and hooks it up: its listeners go to the host components.
inline void LoadAndHookUp(CoAnnotationFlash* a)
{
    TiXmlElement element(a->GetAnnotationType() == ANNOTATION_VIDEO ? "video" : "flash");
    element.SetAttribute("xlink:href", "movie.swf");
    a->LoadFileDataXML(&element);
    a->CreateFlashPlugin();
    a->HookUpControls(nullptr);
}

}  // namespace flash_host_recorder
