#include "CoAnnotationFlashPanel.h"

#include <QString>
#include <QXmlStreamReader>
#include <boost/bind/bind.hpp>

#include "CAnnProp.h"
#include "CXMLElementReader.h"
#include "FlashHostComponents.h"
#include "IAnnotationResource.h"
#include "IZENTAXMLWriter.h"
#include "ITempFileManager.h"
#include "MovieHeaders.h"
#include "SettingsStore.h"
#include "tinyxml.h"

namespace {

const wchar_t kPanelSettingsKey[] = L"Software\\ZENTA Technologies\\Quillon Software";
const wchar_t kGraphStyleName[] = L"VorkelGraphStyle";
constexpr int kPanelUserScope = 1;
const wchar_t kSetGraphStylePrefix[] = L"setgraphstyle(\"";

CAtlString& PanelTranslationXML()
{
    static CAtlString xml(L"<d/>");
    return xml;
}

QByteArray PanelUtf8(const CAtlString& text)
{
    return QString(text).toUtf8();
}

CAtlString PanelWide(const char* utf8)
{
    return CAtlString(utf8 ? utf8 : "");
}

// The text is exactly one well-formed element (white space, comments and processing
// instructions around it allowed).
bool IsOneElement(const CAtlString& text)
{
    const QString source = text;
    QXmlStreamReader reader(source);
    int depth = 0, elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            elements += depth++ == 0;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (depth == 0 && !reader.isWhitespace())
                return false;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        default:
            break;
        }
    }
    return !reader.hasError() && elements == 1;
}

void WriteVariables(IZENTAXMLWriter* writer, const std::map<CAtlString, CAtlString>& variables)
{
    writer->startElement("variables");
    for (const auto& v : variables) {
        writer->startElement("variable");
        writer->WriteTextAttributeW("name", v.first.GetString());
        writer->WriteTextAttributeW("value", v.second.GetString());
        writer->endElement("variable");
    }
    writer->endElement("variables");
}

}  // namespace

void SetFlashPanelTranslationXML(const CAtlString& xml)
{
    PanelTranslationXML() = xml;
}

CoAnnotationFlashPanel::CoAnnotationFlashPanel(ITempFileManager* manager)
    : CoAnnotationFlash(manager, ANNOTATION_FLASHPANEL)
{
}

CoAnnotationFlashPanel::~CoAnnotationFlashPanel()
{
    RemoveMessageListener();
}

HRESULT CoAnnotationFlashPanel::QueryInterface(const _GUID& iid, void** out)
{
    if (out && iid == UUID_IFlashPanel) {
        *out = static_cast<IFlashPanel*>(this);
        AddRef();
        return S_OK;
    }
    return CoAnnotationFlash::QueryInterface(iid, out);
}

ULONG CoAnnotationFlashPanel::AddRef()
{
    return CoAnnotationFlash::AddRef();
}

ULONG CoAnnotationFlashPanel::Release()
{
    return CoAnnotationFlash::Release();
}

// ---- properties ----

HRESULT CoAnnotationFlashPanel::PutProperty(const CAnnProp& property)
{
    const tag_PROPERTYID id = property.GetID();
    if (id != 75 && id != 76)
        return CoAnnotationFlash::PutProperty(property);
    const auto* text = dynamic_cast<const CStringProp*>(&property);
    if (!text)
        return E_INVALIDARG;
    if (id == 75) {
        // Written into the document as it is: only one well-formed element keeps the document sound.
        if (!text->m_value.IsEmpty() && !IsOneElement(text->m_value))
            return E_INVALIDARG;
        m_panelData = text->m_value;
        SendData();
    } else {
        m_panelState = text->m_value;
        SendState();
    }
    return S_OK;
}

HRESULT CoAnnotationFlashPanel::GetProperty(CAnnProp* property)
{
    if (!property)
        return E_POINTER;
    const tag_PROPERTYID id = property->GetID();
    if (id != 75 && id != 76)
        return CoAnnotationFlash::GetProperty(property);
    auto* text = dynamic_cast<CStringProp*>(property);
    if (!text)
        return E_INVALIDARG;
    text->m_value = id == 75 ? m_panelData : m_panelState;
    return S_OK;
}

// ---- messages to the movie ----

void CoAnnotationFlashPanel::SendHostMessage(const CAtlString& text)
{
    if (m_flash)
        m_flash->OnSendHostMessage(text);
}

void CoAnnotationFlashPanel::SendState()
{
    if (!m_panelState.IsEmpty())
        SendHostMessage(CAtlString(L"<panelstate>") + m_panelState + CAtlString(L"</panelstate>"));
}

void CoAnnotationFlashPanel::SendData()
{
    if (!m_panelData.IsEmpty())
        SendHostMessage(CAtlString(L"<paneldata>") + m_panelData + CAtlString(L"</paneldata>"));
}

void CoAnnotationFlashPanel::SendVariables(const std::map<CAtlString, CAtlString>& variables)
{
    IZENTAXMLWriter* writer = nullptr;
    if (FAILED(IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer)) || !writer)
        return;
    WriteVariables(writer, variables);
    const CAtlStringA text = writer->get_output();
    writer->Release();
    SendHostMessage(PanelWide(text.GetString()));
}

void CoAnnotationFlashPanel::SendFullSet()
{
    SendVariables(m_variables);
    SendState();
    SendData();
    if (!PanelTranslationXML().IsEmpty())
        SendHostMessage(CAtlString(L"<translations>") + PanelTranslationXML() + CAtlString(L"</translations>"));
    unsigned long status = 0;
    const CAtlString style =
            GetPreferenceString(kPanelUserScope, kPanelSettingsKey, kGraphStyleName, L"pie", status, CAtlString());
    SendHostMessage(CAtlString(L"<graphstyle>") + style + CAtlString(L"</graphstyle>"));
}

// ---- the panel interface ----

void CoAnnotationFlashPanel::RegisterFlashPanelCallback(IFlashPanelCallback* callback)
{
    m_callback = callback;
    if (callback)
        SendFullSet();
}

void CoAnnotationFlashPanel::SetPanelVariable(const CAtlString& name, const CAtlString& value)
{
    const auto found = m_variables.find(name);
    if (found != m_variables.end() && found->second.Compare(value) == 0)
        return;
    m_variables[name] = value;
    SendVariables({{name, value}});
}

CAtlString CoAnnotationFlashPanel::GetPanelVariable(const CAtlString& name)
{
    const auto found = m_variables.find(name);
    return found == m_variables.end() ? CAtlString() : found->second;
}

long CoAnnotationFlashPanel::AnnotationIdentifier()
{
    CLongProp id(tag_PROPERTYID(6));
    GetProperty(&id);
    return id.m_value;
}

// ---- messages of the movie ----

void CoAnnotationFlashPanel::OnFlashMessageHandler(int id, CAtlString message)
{
    if (id != GetEnhancedFlashID())
        return;
    TiXmlDocument document;
    document.Parse(PanelUtf8(message).constData(), nullptr, TIXML_ENCODING_UTF8);
    TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    if (!root)
        return;
    const std::string name = root->Value();
    if (name == "votecommand")
        HandleVoteCommand(PanelWide(root->Attribute("command")));
    else if (name == "variables")
        ReadVariables(root);
}

void CoAnnotationFlashPanel::HandleVoteCommand(const CAtlString& command)
{
    const int prefixLength = int(wcslen(kSetGraphStylePrefix));
    if (command.Compare(L"getinitialstate") == 0) {
        SendFullSet();
        m_initialStateRequested = true;
    } else if (command.GetLength() >= prefixLength + 2 && command.Left(prefixLength).Compare(kSetGraphStylePrefix) == 0) {
        const CAtlString style = command.Mid(prefixLength, command.GetLength() - prefixLength - 2);
        WritePreferenceString(kPanelUserScope, kPanelSettingsKey, kGraphStyleName, style, CAtlString());
    } else if (m_callback) {
        m_callback->OnVoteCommand(AnnotationIdentifier(), command);
    }
}

void CoAnnotationFlashPanel::ReadVariables(TiXmlElement* element)
{
    for (TiXmlElement* v = element->FirstChildElement("variable"); v; v = v->NextSiblingElement("variable")) {
        const CAtlString name = PanelWide(v->Attribute("name"));
        if (name.IsEmpty())
            continue;
        const CAtlString value = PanelWide(v->Attribute("value"));
        const CAtlString old = GetPanelVariable(name);
        m_variables[name] = value;
        if (m_callback)
            m_callback->OnVariableChanged(AnnotationIdentifier(), name, old, value);
    }
}

// ---- listeners and scope ----

void CoAnnotationFlashPanel::addAnnotationFlashListeners()
{
    using namespace boost::placeholders;
    CoAnnotationFlash::addAnnotationFlashListeners();
    if (auto* c = CGenPtr<IMessageHostComponent>(FlashHostComponentIds::Message).get())
        m_listenerHandles[kMessageListenerSlot] =
                c->addMessageListener(boost::bind(&CoAnnotationFlashPanel::OnFlashMessageHandler, this, _1, _2));
}

void CoAnnotationFlashPanel::RemoveMessageListener()
{
    int& handle = m_listenerHandles[kMessageListenerSlot];
    if (auto* c = CGenPtr<IMessageHostComponent>(FlashHostComponentIds::Message).get())
        if (handle >= 0) {
            c->removeMessageListener(handle);
            handle = -1;
        }
}

void CoAnnotationFlashPanel::removeAnnotationFlashListeners()
{
    RemoveMessageListener();
    CoAnnotationFlash::removeAnnotationFlashListeners();
}

void CoAnnotationFlashPanel::GoingOutOfScope()
{
    CoAnnotationFlash::GoingOutOfScope();
    RegisterFlashPanelCallback(nullptr);
}

// ---- drawing and pictures ----

HRESULT CoAnnotationFlashPanel::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool thumbnail,
                                               float scale)
{
    if (!m_initialStateRequested && !thumbnail)
        return S_OK;
    return CoAnnotationFlash::DrawAnnotation(ctx, clip, thumbnail, scale);
}

SDImagePtr CoAnnotationFlashPanel::GetGenericFlashBMP()
{
    if (!pAnnotationResource_G)
        return SDImagePtr();
    if (m_flash)
        if (SDImagePtr generic = pAnnotationResource_G->GetGenericFlashImage())
            return generic;
    return pAnnotationResource_G->GetFlashPanelImage();
}

// ---- document form ----

HRESULT CoAnnotationFlashPanel::LoadFileDataXML(TiXmlElement*)
{
    // Without a manager the panel has no movie; the element is kept all the same.
    if (!m_tempFileManager)
        return S_OK;
    CZentaFilePath file;
    const HRESULT hr = m_tempFileManager->GetFlashPanelFile(m_panelType, file);
    if (hr < 0)
        return hr;
    m_contentPath = file;
    m_movieSize = CalculateSizeOfFlashMovie(file);
    return S_OK;
}

HRESULT CoAnnotationFlashPanel::LoadFromXML(TiXmlElement* element)
{
    if (!element)
        return E_INVALIDARG;
    if (TiXmlElement* data = CXMLElementReader::GetNamedChildNode(element, "paneldata")) {
        CAtlStringA xml;
        CXMLElementReader::GetNodeXML(data->FirstChildElement(), xml);
        m_panelData = PanelWide(xml.GetString());
    }
    m_panelState = PanelWide(element->Attribute("panelstate"));
    if (m_panelState.Compare(L"livefeedback") == 0)
        m_panelState = L"results";
    m_panelType = PanelWide(element->Attribute("paneltype"));
    if (TiXmlElement* variables = CXMLElementReader::GetNamedChildNode(element, "variables"))
        ReadVariables(variables);
    return CoAnnotationFlash::LoadFromXML(element);
}

HRESULT CoAnnotationFlashPanel::SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page)
{
    return SaveLinked(mode, writer, page, [&] {
        StartContentElement("flashpanel", mode, writer);
        writer->WriteTextAttributeW("paneltype", m_panelType.GetString());
        writer->WriteTextAttributeW("panelstate", m_panelState.GetString());
        if (!m_panelData.IsEmpty()) {
            writer->startElement("paneldata");
            writer->WriteElementContents(PanelUtf8(m_panelData).constData());
            writer->endElement("paneldata");
        }
        WriteZENTAFlashStuff(writer);
        if (!m_variables.empty())
            WriteVariables(writer, m_variables);
        writer->endElement("flashpanel");
    });
}
