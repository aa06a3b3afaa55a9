// The document form of Flash and video annotations: the "flash" and "video" elements with their
// persistence, help and about children, the picture-only "image" element, and the older lesson
// format writers.
#include <cstdio>
#include <functional>
#include <string>

#include "CFileManipulator.h"
#include "CQLStatCollector.h"
#include "CXMLElementReader.h"
#include "CoAnnotationFlash.h"
#include "ExclusiveTempFile.h"
#include "IZENTAXMLWriter.h"
#include "ITempFileManager.h"
#include "LanguagesList.h"
#include "MovieHeaders.h"
#include "SDBitmap.h"
#include "TiXmlHelper.h"
#include "ZentaDrawImageHelper.h"
#include "tinyxml.h"

namespace {

const char kFlashXlinkNamespace[] = "http://www.w3.org/1999/xlink";

// The state as one CDATA section's worth of text: every "]]>" split across two sections, so the
// text cannot end the section early.
std::string SplitCDATAEnd(const std::string& text)
{
    std::string out;
    size_t start = 0;
    for (size_t found; (found = text.find("]]>", start)) != std::string::npos; start = found + 3)
        out += text.substr(start, found - start) + "]]]]><![CDATA[>";
    return out + text.substr(start);
}

std::string EscapeFlashText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// The text of the element's leading run of text nodes, adjacent CDATA sections joined.
CAtlStringA LeadingTextOf(TiXmlElement* element)
{
    std::string text;
    for (TiXmlNode* n = element->FirstChild(); n && n->ToText(); n = n->NextSibling())
        text += n->Value();
    return CAtlStringA(text.c_str());
}

// The link of the first child named either way.
void ReadLinkChild(TiXmlElement* element, const char* lower, const char* upper, CAtlStringA& link)
{
    TiXmlElement* child = CXMLElementReader::GetNamedChildNode(element, lower);
    if (!child)
        child = CXMLElementReader::GetNamedChildNode(element, upper);
    if (child)
        CXMLElementReader::GetTextAttributeFromNode(child, "xlink:href", link);
}

}  // namespace

HRESULT CoAnnotationFlash::SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page)
{
    return SaveLinked(mode, writer, page, [&] {
        const char* name = m_type == ANNOTATION_VIDEO ? "video" : "flash";
        StartContentElement(name, mode, writer);
        if (m_type == ANNOTATION_VIDEO)
            SaveToXMLVideo(mode, writer);
        else
            SaveToXMLFlash(mode, writer);
        WriteZENTAFlashStuff(writer);
        writer->endElement(name);
    });
}

HRESULT CoAnnotationFlash::SaveLinked(XSAVE mode, IZENTAXMLWriter* writer, long page,
                                      const std::function<void()>& writeElement)
{
    if (!writer)
        return E_INVALIDARG;
    WriteStartLinkTagIfNeeded(mode, writer, page);
    if (mode == XSAVE_EXPORT || mode == XSAVE_LEGACY2) {
        const HRESULT hr = SaveToXMLAsStaticImage(mode, writer);
        WriteEndLinkTagIfNeeded(mode, writer, page);
        return hr;
    }
    writeElement();
    WriteEndLinkTagIfNeeded(mode, writer, page);
    m_dirty = false;
    return S_OK;
}

void CoAnnotationFlash::StartContentElement(const char* name, XSAVE mode, IZENTAXMLWriter* writer)
{
    if (m_flash)
        m_flash->OnWriteState();
    writer->startElement(name);
    writer->WriteTextAttribute("xmlns:xlink", kFlashXlinkNamespace);
    AddAttributes(mode, writer);
    writer->WriteTextAttributeW("id", m_contentPath.GetBaseFileName().GetString());
    const RectF r = BoundingRect();
    writer->WriteFloatAttribute("x", r.X);
    writer->WriteFloatAttribute("y", r.Y);
    writer->WriteFloatAttribute("width", r.Width);
    writer->WriteFloatAttribute("height", r.Height);
}

HRESULT CoAnnotationFlash::SaveToXMLFlash(XSAVE, IZENTAXMLWriter* writer)
{
    writer->WriteTextAttributeW("xlink:href", m_contentReference.GetString());
    return S_OK;
}

HRESULT CoAnnotationFlash::SaveToXMLVideo(XSAVE, IZENTAXMLWriter* writer)
{
    GetTempFilePath();
    writer->WriteTextAttributeW("xlink:href", m_contentReference.GetString());
    writer->WriteTextAttribute("type", "video/x-flv");
    return S_OK;
}

HRESULT CoAnnotationFlash::WriteZENTAFlashStuff(IZENTAXMLWriter* writer)
{
    if (!m_persistence.IsEmpty() || !m_resources.IsEmpty()) {
        writer->startElement("persistence");
        if (!m_persistence.IsEmpty())
            writer->WriteCDATAElement(SplitCDATAEnd(CAtlStringA(m_persistence).GetString()).c_str());
        m_resources.ToXML(writer, m_resourceFolderName);
        writer->endElement("persistence");
    }
    if (m_help.GetLength() > 0) {
        writer->startElement("Help");
        writer->WriteTextAttribute("xlink:href", m_help.GetString());
        writer->endElement("Help");
    }
    if (m_about.GetLength() > 0) {
        writer->startElement("About");
        writer->WriteTextAttribute("xlink:href", m_about.GetString());
        writer->endElement("About");
    }
    return S_OK;
}

HRESULT CoAnnotationFlash::SaveToXMLAsStaticImage(XSAVE mode, IZENTAXMLWriter* writer)
{
    if (!m_flash)
        return S_OK;
    const SDBitmapPtr picture = m_flash->GetFlashSnapshotAsSDBitmapPtr(false);
    if (!picture)
        return S_OK;
    CZentaFilePath file;
    FILE* reserved = CreateExclusiveTempFile(L".png", L"QLKTemp", file);
    if (!reserved)
        return S_OK;
    std::fclose(reserved);
    if (FAILED(ZentaDrawImageHelper::ZentaDrawImageSave(picture, file.GetFilePathString(), nullptr))) {
        CFileManipulator::DeleteFile(file);
        return S_OK;
    }
    unsigned char* bytes = nullptr;
    const long long count = CFileManipulator::ReadFileIntoBuffer(file, &bytes);
    CFileManipulator::DeleteFile(file);
    if (count < 0 || !bytes) {
        delete[] bytes;
        return E_FAIL;
    }
    writer->startElement("image");
    writer->WriteTextAttribute("xmlns:xlink", kFlashXlinkNamespace);
    AddAttributes(mode, writer);
    const RectF r = BoundingRect();
    writer->WriteFloatAttribute("x", r.X);
    writer->WriteFloatAttribute("y", r.Y);
    writer->WriteFloatAttribute("width", r.Width);
    writer->WriteFloatAttribute("height", r.Height);
    writer->WriteBase64Attribute("xlink:href", bytes, long(count));
    delete[] bytes;
    writer->endElement("image");
    return S_OK;
}

HRESULT CoAnnotationFlash::LoadFromXML(TiXmlElement* element)
{
    if (!element)
        return E_INVALIDARG;
    CreateFlashPlugin();
    CAnnotationBase::LoadFromXML(element);
    float x = 0, y = 0, width = 0, height = 0;
    for (auto field : {std::make_pair("x", &x), std::make_pair("y", &y), std::make_pair("width", &width),
                       std::make_pair("height", &height)}) {
        const HRESULT hr = CXMLElementReader::GetFloatAttributeFromNode(element, field.first, field.second);
        if (FAILED(hr))
            return hr;
    }
    TiXmlElement* persistence = CXMLElementReader::GetNamedChildNode(element, "persistence");
    LoadPersistenceValue(persistence);
    ReadLinkChild(element, "help", "Help", m_help);
    ReadLinkChild(element, "about", "About", m_about);
    // A degenerate size is read as 64 wide or high from the element's own corner.
    const float right = width < 1 ? x + 64 : x + width;
    const float bottom = height < 1 ? y + 64 : y + height;
    put_RawPosition(x, y, right, bottom);
    const HRESULT hr = LoadFileDataXML(element);
    // The resource files lie beside the content: once its folder is known, their paths are read
    // against it, so that a later clean-up keeps the files the document lists.
    if (persistence && !m_contentPath.IsEmptyPath())
        LoadPersistenceValue(persistence);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CoAnnotationFlash::LoadFileDataXML(TiXmlElement* element)
{
    if (!element)
        return E_INVALIDARG;
    if (const char* href = element->Attribute("xlink:href"))
        m_contentReference = CAtlString(CAtlStringA(href));
    if (m_type == ANNOTATION_VIDEO) {
        CQLStatCollector::GetStatCollector()->LOGVAArg(eLogFlashLoaded, "s", "Flash Video Annotation created",
                                                       m_flashId);
        if (!m_tempFileManager)
            return S_OK;
        CAtlString state, resources;
        GetRestoreData(state, resources);
        m_tempFileManager->PrepareVideoFile(m_contentReference, m_contentPath, m_persistence, state);
        m_movieSize = CalculateSizeOfFLV(m_tempFileManager->GetFilePath(m_contentReference));
        return S_OK;
    }
    CQLStatCollector::GetStatCollector()->LOGVAArg(eLogFlashLoaded, "si", "Flash Annotation created", m_flashId);
    if (!m_tempFileManager)
        return S_OK;
    m_contentPath = m_tempFileManager->GetFilePath(m_contentReference);
    m_movieSize = CalculateSizeOfFlashMovie(m_contentPath);
    return S_OK;
}

void CoAnnotationFlash::LoadPersistenceValue(TiXmlElement* element)
{
    if (!element)
        return;
    std::string text = "<persistence>";
    for (TiXmlNode* n = element->FirstChild(); n; n = n->NextSibling()) {
        if (TiXmlText* t = n->ToText()) {
            if (t->CDATA())
                text += "<![CDATA[" + SplitCDATAEnd(t->Value()) + "]]>";
            else
                text += EscapeFlashText(t->Value());
        } else if (TiXmlElement* child = n->ToElement()) {
            CAtlStringA xml;
            CXMLElementReader::GetNodeXML(child, xml);
            text += xml.GetString();
        } else if (!n->ToComment()) {
            text += EscapeFlashText(n->Value());
        }
    }
    text += "</persistence>";
    TiXmlDocument document;
    {
        // Condensed for this parse only; the setting is the process's.
        const LanguagesList::CondenseWhiteSpaceScope condensed(true);
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    }
    TiXmlElement* source = !document.Error() && document.FirstChildElement() ? document.FirstChildElement() : element;
    m_persistence = CAtlString(LeadingTextOf(source));
    m_resources.FromXML(source->FirstChildElement(), GetContentFolder());
}

void CoAnnotationFlash::SaveToXQKFormat(IZENTAXMLWriter* writer)
{
    if (writer)
        writer->WriteTextAttributeW("xlink:href", m_xqkReference.GetString());
}

HRESULT CreateXBFFile(const CZentaFilePath&, const CZentaDirectoryPath& folder, const CAtlString& text)
{
    const CAtlStringA bytes(text);
    return CFileManipulator::WriteAsciiStringToFile(folder.CreateFilePath(L"startingfile.txt"), bytes.GetString(),
                                                    static_cast<unsigned int>(bytes.GetLength()));
}
