#include "CEnhancedFlashContainer.h"

#include <boost/bind/bind.hpp>
#include <cwchar>
#include <string>

#include "CAtlArray.h"
#include "CInkServices.h"
#include "CQLStatCollector.h"
#include "FlashHostComponents.h"
#include "IFlashAnnotation.h"
#include "SDBitmap.h"
#include "WinUi.h"
#include "tinyxml.h"

namespace {

int DecimalOf(const CAtlString& text)
{
    return int(std::wcstol(text.GetString(), nullptr, 10));
}

CAtlString WideOf(const CAtlStringA& text)
{
    return CAtlString(text);
}

}  // namespace

CEnhancedFlashContainer::CEnhancedFlashContainer(IFlashAnnotation* annotation) : m_annotation(annotation)
{
    for (int& handle : m_handles)
        handle = -1;
}

CEnhancedFlashContainer::~CEnhancedFlashContainer() = default;

int CEnhancedFlashContainer::GetEnhancedFlashID()
{
    return m_annotation ? m_annotation->GetEnhancedFlashID() : -1;
}

bool CEnhancedFlashContainer::isTransparent()
{
    return (m_annotation && m_annotation->IsTransparent()) || m_transparentColourReceived;
}

// ---- notices ----

void CEnhancedFlashContainer::OnPenDown(PointF p, const CAtlString& a, const CAtlString& b, const CAtlString& c,
                                        const CAtlString& d, long x, long y, long z)
{
    CGenPtr<IPenHostComponent> pen(FlashHostComponentIds::PenHost);
    if (m_annotation && pen)
        pen->OnPenDown(GetEnhancedFlashID(), int(p.X), int(p.Y), 0, DecimalOf(a), DecimalOf(b), DecimalOf(c),
                       DecimalOf(d), FlashPenRecord{1, y, z, x});
}

void CEnhancedFlashContainer::OnPenMove(PointF p, long x, long y, long z)
{
    CGenPtr<IPenHostComponent> pen(FlashHostComponentIds::PenHost);
    if (m_annotation && pen)
        pen->OnPenMove(GetEnhancedFlashID(), int(p.X), int(p.Y), 0, FlashPenRecord{2, y, z, x});
}

void CEnhancedFlashContainer::OnPenUp(PointF p, long x, long y, long z)
{
    CGenPtr<IPenHostComponent> pen(FlashHostComponentIds::PenHost);
    if (m_annotation && pen)
        pen->OnPenUp(GetEnhancedFlashID(), int(p.X), int(p.Y), 0, FlashPenRecord{3, y, z, x});
}

void CEnhancedFlashContainer::OnPenSelect(const CAtlString& a, const CAtlString& b, const CAtlString& c,
                                          const CAtlString& d, const CAtlString& e, long x, long y, long z)
{
    CGenPtr<IPenTrayHostComponent> tray(FlashHostComponentIds::PenTray);
    if (m_annotation && tray)
        tray->OnPenSelect(GetEnhancedFlashID(), DecimalOf(a), DecimalOf(b), DecimalOf(c), DecimalOf(d),
                          DecimalOf(a), DecimalOf(b), DecimalOf(c), DecimalOf(e), FlashPenRecord{4, y, z, x});
}

void CEnhancedFlashContainer::OnFlashNoTool(long a, long b)
{
    CGenPtr<IPenTrayHostComponent> tray(FlashHostComponentIds::PenTray);
    if (m_annotation && tray)
        tray->OnNoTool(GetEnhancedFlashID(), FlashPenRecord{5, a, b, 0});
}

void CEnhancedFlashContainer::OnFlashEraser(long a, long b)
{
    CGenPtr<IPenTrayHostComponent> tray(FlashHostComponentIds::PenTray);
    if (m_annotation && tray)
        tray->OnEraser(GetEnhancedFlashID(), FlashPenRecord{6, a, b, 1});
}

void CEnhancedFlashContainer::OnSendDesktopBounds(int id, RectF first, RectF second)
{
    CGenPtr<IWindowControlHostComponent> window(FlashHostComponentIds::WindowControl);
    if (IsMine(id) && window)
        window->OnDesktopBounds(id, first, second);
}

void CEnhancedFlashContainer::OnSendZoomRatio(int id, float zoom)
{
    CGenPtr<IWindowControlHostComponent> window(FlashHostComponentIds::WindowControl);
    if (IsMine(id) && window)
        window->OnZoomRatio(id, zoom);
}

void CEnhancedFlashContainer::NotifyWindowControl(void (IWindowControlHostComponent::*notice)(int))
{
    if (auto* window = CGenPtr<IWindowControlHostComponent>(FlashHostComponentIds::WindowControl).get())
        (window->*notice)(GetEnhancedFlashID());
}

void CEnhancedFlashContainer::OnEnter() { NotifyWindowControl(&IWindowControlHostComponent::OnEntered); }
void CEnhancedFlashContainer::OnLeave() { NotifyWindowControl(&IWindowControlHostComponent::OnLeft); }
void CEnhancedFlashContainer::OnSelected() { NotifyWindowControl(&IWindowControlHostComponent::OnSelected); }
void CEnhancedFlashContainer::OnUnselected() { NotifyWindowControl(&IWindowControlHostComponent::OnUnselected); }

void CEnhancedFlashContainer::OnSendHostMessage(const CAtlString& message)
{
    if (auto* host = CGenPtr<IMessageHostComponent>(FlashHostComponentIds::Message).get())
        host->OnHostMessage(GetEnhancedFlashID(), message);
}

void CEnhancedFlashContainer::OnWriteState()
{
    if (auto* persistence = CGenPtr<IPersistenceHostComponent>(FlashHostComponentIds::Persistence).get())
        persistence->OnWriteState(GetEnhancedFlashID());
}

bool CEnhancedFlashContainer::IsPixelTransparent(PointF p)
{
    const SDBitmapPtr snapshot = GetFlashSnapshotAsSDBitmapPtr(false);
    if (!snapshot)
        return false;
    Color colour;
    if (FAILED(snapshot->GetPixel(int(p.X), int(p.Y), &colour)))
        return false;
    return colour.GetValue() == (0xFF000000u | m_transparentColour);
}

// ---- commands of the content ----

bool CEnhancedFlashContainer::FSCommandHandler(const CAtlStringA& command, const CAtlStringA& arguments)
{
    const int id = GetEnhancedFlashID();
    if (command.CompareNoCase("FlashInitialized") == 0) {
        TiXmlDocument document;
        document.Parse(arguments.GetString(), nullptr, TIXML_ENCODING_UTF8);
        if (TiXmlElement* first = document.Error() ? nullptr : document.FirstChildElement()) {
            const char* vendor = first->Attribute("vendor");
            const char* content = first->Attribute("contentid");
            bool dedicated = false;
            first->QueryBoolAttribute("inkheedradedicated", &dedicated);
            const char* vendorText = vendor ? vendor : "";
            const char* contentText = content ? content : "";
            ATLTRACE("Flash Content Initialized\n-------------------------\nVendor :\t\t %s\nContent ID:\t\t %s\n"
                     "Ink Heedra Dedicated :\t %s\n-------------------------\n",
                     vendorText, contentText, dedicated ? "true" : "false");
            CQLStatCollector::GetStatCollector()->LOGVAArg(eLogFlashInitialised, "isssb", id, "I", vendorText,
                                                           contentText, int(dedicated));
        }
    } else if (command.CompareNoCase("debug") == 0 || command.CompareNoCase("trace") == 0 ||
               command.CompareNoCase("alert") == 0 || command.CompareNoCase("warn") == 0) {
        ATLTRACE("Flash Trace Message : %s : %s\n", command.GetString(), arguments.GetString());
    }
    if (auto* communication = CGenPtr<IFlashCommunicationComponent>(FlashHostComponentIds::FlashCommunication).get())
        communication->OnFSCommand(id, WideOf(command), WideOf(arguments));
    const std::string name = command.GetString(), text = arguments.GetString();
    if (name.find("register") != std::string::npos && text.find("PersistenceDispatch") != std::string::npos &&
        m_annotation) {
        CAtlString state, resources;
        if (m_annotation->GetRestoreData(state, resources))
            if (auto* persistence = CGenPtr<IPersistenceHostComponent>(FlashHostComponentIds::Persistence).get())
                persistence->OnSetState(id, state, resources);
    }
    return true;
}

// ---- listeners ----

void CEnhancedFlashContainer::addFlashListeners()
{
    using namespace boost::placeholders;
    using Self = CEnhancedFlashContainer;
    if (auto* c = CGenPtr<IFlashCommunicationComponent>(FlashHostComponentIds::FlashCommunication).get())
        m_handles[kSetVariable] = c->addSetVariableListener(boost::bind(&Self::OnSetVariable, this, _1, _2, _3));
    if (auto* c = CGenPtr<ITextRecognitionHostComponent>(FlashHostComponentIds::TextRecognition).get()) {
        m_handles[kOpenSession] = c->addOpenSessionListener(boost::bind(&Self::OnOpenSession, this, _1, _2));
        m_handles[kGetText] = c->addGetTextListener(boost::bind(&Self::OnGetText, this, _1, _2));
        m_handles[kGetOptions] = c->addGetOptionsListener(boost::bind(&Self::OnGetOptions, this, _1, _2));
        m_handles[kStroke] = c->addStrokeListener(boost::bind(&Self::OnStroke, this, _1, _2, _3, _4));
    }
    if (auto* c = CGenPtr<IPersistenceHostComponent>(FlashHostComponentIds::Persistence).get())
        m_handles[kSetState] = c->addSetStateListener(boost::bind(&Self::OnSetState, this, _1, _2, _3));
    if (auto* c = CGenPtr<IWindowControlHostComponent>(FlashHostComponentIds::WindowControl).get()) {
        m_handles[kTransparentColour] =
                c->addTransparentColourListener(boost::bind(&Self::OnTransparentColour, this, _1, _2, _3, _4, _5));
        m_handles[kScaleMode] = c->addScaleModeListener(boost::bind(&Self::OnScaleMode, this, _1, _2));
    }
}

void CEnhancedFlashContainer::removeFlashListeners()
{
    if (auto* c = CGenPtr<IFlashCommunicationComponent>(FlashHostComponentIds::FlashCommunication).get())
        TakeBackListener(m_handles[kSetVariable], [c](int h) { c->removeSetVariableListener(h); });
    if (auto* c = CGenPtr<ITextRecognitionHostComponent>(FlashHostComponentIds::TextRecognition).get()) {
        TakeBackListener(m_handles[kOpenSession], [c](int h) { c->removeOpenSessionListener(h); });
        TakeBackListener(m_handles[kStroke], [c](int h) { c->removeStrokeListener(h); });
        TakeBackListener(m_handles[kGetText], [c](int h) { c->removeGetTextListener(h); });
        TakeBackListener(m_handles[kGetOptions], [c](int h) { c->removeGetOptionsListener(h); });
    }
    if (auto* c = CGenPtr<IPersistenceHostComponent>(FlashHostComponentIds::Persistence).get())
        TakeBackListener(m_handles[kSetState], [c](int h) { c->removeSetStateListener(h); });
    if (auto* c = CGenPtr<IWindowControlHostComponent>(FlashHostComponentIds::WindowControl).get()) {
        TakeBackListener(m_handles[kTransparentColour], [c](int h) { c->removeTransparentColourListener(h); });
        TakeBackListener(m_handles[kScaleMode], [c](int h) { c->removeScaleModeListener(h); });
    }
}

int CEnhancedFlashContainer::OnSetVariable(int id, CAtlString name, CAtlString value)
{
    return IsMine(id) ? int(SetVariable(id, name, value)) : 0;
}

void CEnhancedFlashContainer::OnTransparentColour(int id, int red, int green, int blue, bool)
{
    if (!IsMine(id) || !m_annotation)
        return;
    m_transparentColourReceived = true;
    m_transparentColour = unsigned(red) | unsigned(green) << 8 | unsigned(blue) << 16;
    ATLTRACE("EnhancedFlashContainer Transparency Color set : %x\n", m_transparentColour);
}

void CEnhancedFlashContainer::OnScaleMode(int id, bool noScale)
{
    if (IsMine(id))
        m_noScale = noScale;
}

void CEnhancedFlashContainer::OnSetState(int id, CAtlString name, CAtlString value)
{
    if (IsMine(id) && m_annotation)
        m_annotation->StorePersistanceData(name, value);
}

void CEnhancedFlashContainer::OnOpenSession(int id, int)
{
    if (!IsMine(id))
        return;
    if (!m_recognizer)
        m_recognizer.reset(CreateMultiLanguageInkRecognizer(true));
    m_recognizer->OpenSession(false, false);
}

void CEnhancedFlashContainer::OnStroke(int id, int, int, CAtlString points)
{
    if (!IsMine(id) || !m_recognizer)
        return;
    ATLTRACE(L"GetPoints Array : %ls", points.GetString());
    CAtlArray<PointF> stroke;
    for (const PointF& p : ParsePoints(points))
        stroke.Add(p);
    m_recognizer->AddStroke(stroke);
}

template <class Send>
void CEnhancedFlashContainer::SendAnswers(Send send)
{
    m_recognizer->CloseSession();
    CAtlArray<CAtlString> answers;
    m_recognizer->GetAnswers(answers);
    std::vector<CAtlString> list;
    for (size_t i = 0; i < answers.GetCount(); ++i)
        list.push_back(answers[i]);
    if (auto* c = CGenPtr<ITextRecognitionHostComponent>(FlashHostComponentIds::TextRecognition).get())
        send(c, int(list.size()), list.empty() ? nullptr : list.data());
}

void CEnhancedFlashContainer::OnGetText(int id, int request)
{
    if (!IsMine(id) || !m_recognizer)
        return;
    SendAnswers([id, request](ITextRecognitionHostComponent* c, int count, const CAtlString* answers) {
        c->OnTextResult(id, 18, request, count, answers);
    });
}

void CEnhancedFlashContainer::OnGetOptions(int id, int request)
{
    if (!IsMine(id) || !m_recognizer)
        return;
    SendAnswers([id, request](ITextRecognitionHostComponent* c, int count, const CAtlString* answers) {
        c->OnOptionsResult(id, 19, request, count, answers);
    });
}

std::vector<PointF> CEnhancedFlashContainer::ParsePoints(const CAtlString& text)
{
    std::vector<float> numbers;
    const std::wstring all = text.GetString();
    size_t start = 0;
    while (start <= all.size()) {
        const size_t comma = all.find(L',', start);
        const std::wstring item = all.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        if (item.empty())
            break;
        numbers.push_back(std::wcstof(item.c_str(), nullptr));
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    std::vector<PointF> points;
    for (size_t i = 0; i < numbers.size(); i += 2)
        points.emplace_back(numbers[i], i + 1 < numbers.size() ? numbers[i + 1] : 0.0f);
    return points;
}
