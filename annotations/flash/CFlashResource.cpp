#include "CFlashResource.h"

#include "CAtlStringA.h"
#include "IZENTAXMLWriter.h"
#include "tinyxml.h"

namespace {

// An href that could leave the resource folder: absolute, or with a ".." part.
bool HrefLeavesFolder(const CAtlString& href)
{
    const CAtlStringA text(href);
    const std::string s = text.GetString();
    if (s.empty() || s[0] == '/' || s[0] == '\\')
        return true;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t end = s.find_first_of("/\\", start);
        const std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

CAtlString ResourceAttribute(TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? CAtlString(CAtlStringA(value)) : CAtlString();
}

}  // namespace

void CFlashResource::RemoveAll()
{
    m_ids.RemoveAll();
    m_paths.RemoveAll();
    m_types.RemoveAll();
}

bool CFlashResource::HasPath(const CZentaFilePath& path) const
{
    for (unsigned i = 0; i < m_paths.GetCount(); ++i)
        if (!m_paths[i].IsEmptyPath() && m_paths[i].IsEqualPath(path))
            return true;
    return false;
}

HRESULT CFlashResource::ToXML(IZENTAXMLWriter* writer, CAtlString& folderName)
{
    if (!writer)
        return E_INVALIDARG;
    for (unsigned i = 0; i < m_ids.GetCount(); ++i) {
        writer->startElement("resource");
        writer->WriteTextAttributeW("id", m_ids[i].GetString());
        writer->WriteTextAttributeW("type", m_types[i].GetString());
        // An entry kept without a path (its href pointed outside the folder) has no href.
        const CAtlString href = m_paths[i].IsEmptyPath() ? CAtlString() : folderName + L"/" + m_paths[i].GetFileName();
        writer->WriteTextAttributeW("xlink:href", href.GetString());
        writer->endElement("resource");
    }
    return S_OK;
}

void CFlashResource::FromXML(TiXmlElement* first, CZentaDirectoryPath folder)
{
    RemoveAll();
    for (TiXmlElement* e = first; e; e = e->NextSiblingElement()) {
        if (CAtlStringA(e->Value()).CompareNoCase("resource") != 0)
            continue;
        const CAtlString id = ResourceAttribute(e, "id");
        const CAtlString type = ResourceAttribute(e, "type");
        const CAtlString href = ResourceAttribute(e, "xlink:href");
        CZentaFilePath path;
        if (!HrefLeavesFolder(href))
            path = folder.IsEmptyPath() ? CZentaFilePath(href) : folder.CreateFilePath(href);
        unsigned i = 0;
        while (i < m_ids.GetCount() && m_ids[i].Compare(id) != 0)
            ++i;
        if (i < m_ids.GetCount()) {
            m_types[i] = type;
            m_paths[i] = path;
        } else {
            m_ids.Add(id);
            m_types.Add(type);
            m_paths.Add(path);
        }
    }
}
