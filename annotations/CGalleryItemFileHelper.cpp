#include "CGalleryItemFileHelper.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <tinyxml.h>
#include <uuid/uuid.h>

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CAnnotationManipulator.h"
#include "CDirectoryManipulator.h"
#include "CFileManipulator.h"
#include "CTextProperties.h"
#include "CTextPropertiesPtr.h"
#include "CXMLAnnotationHelper.h"
#include "DocumentNumbers.h"
#include "CZipArchive.h"
#include "CZipHelper.h"
#include "CZipMemFile.h"
#include "CoAnnotationFlash.h"
#include "ExclusiveTempFile.h"
#include "GalleryNamespaces.h"
#include "IAnnotation4Base.h"
#include "ITempFileManager.h"
#include "IZENTAXMLWriter.h"
#include "PathHelpers.h"
#include "SDBrushConfigure.h"
#include "SDBitmap.h"
#include "SDImage.h"
#include "TiXmlHelper.h"
#include "ZentaDrawImageHelper.h"

CAtlStringA CGalleryItemFileHelper::m_csSoftwareVersionInfo;

using namespace TiXmlHelper;

namespace {

const char* const BASE_TYPE = "application/x-korvix-galleryitem";
const char* const BOM = "\xEF\xBB\xBF";
const wchar_t* const PAGE_NAME = L"page0.svg";
const int PREVIEW_SIZE = 128;
const int PAGE_HEAD = 1000;

// Writes elements in order and keeps the first failure; nothing is written after it.
class XmlOut {
public:
    explicit XmlOut(IZENTAXMLWriter* writer) : m_writer(writer) {}
    XmlOut& Start(const char* name)
    {
        return Do([&] { return m_writer->startElement(name); });
    }
    XmlOut& End(const char* name)
    {
        return Do([&] { return m_writer->endElement(name); });
    }
    XmlOut& Attr(const char* name, const char* value)
    {
        return Do([&] { return m_writer->WriteTextAttribute(name, value); });
    }
    XmlOut& AttrW(const char* name, const CAtlString& value)
    {
        return Do([&] { return m_writer->WriteTextAttributeW(name, value.GetString()); });
    }
    XmlOut& Raw(const char* name, const char* text)
    {
        return Do([&] { return m_writer->WriteSimpleTextElement(name, text); });
    }
    XmlOut& Escaped(const char* name, const char* text)
    {
        return Do([&] { return m_writer->WriteEscapedSimpleTextElement(name, text); });
    }
    // <name><lom:source>LOMv1.0</lom:source><lom:value>value</lom:value></name>
    XmlOut& SourceValue(const char* name, const char* value)
    {
        return Start(name).Raw("lom:source", "LOMv1.0").Raw("lom:value", value).End(name);
    }
    // <name><lom:string language="en">text</lom:string></name>
    XmlOut& LangString(const char* name, const char* text, bool escaped = true)
    {
        Start(name).Start("lom:string").Attr("language", "en");
        Do([&] { return escaped ? m_writer->WriteEscapedElementContents(text) : m_writer->WriteElementContents(text); });
        return End("lom:string").End(name);
    }
    HRESULT Result() const { return m_hr; }

private:
    template <class Write>
    XmlOut& Do(Write write)
    {
        if (m_hr >= 0) {
            const HRESULT hr = write();
            if (hr < 0)
                m_hr = hr;
        }
        return *this;
    }
    IZENTAXMLWriter* m_writer;
    HRESULT m_hr = S_OK;
};

CAtlStringA Utf8(const CAtlString& text) { return MakeUTF8StringFromUnicodeString(text); }

// A metadata text: UTF-8, or U+FEFF for an empty string.
CAtlStringA FormatUnicodeStrMetadataXml(const CAtlString& text)
{
    return text.IsEmpty() ? CAtlStringA(BOM) : Utf8(text);
}

// The path below root (without its separator), or the path as given outside root.
CAtlString RelativeTo(const CZentaDirectoryPath& root, const CZentaFilePath& file)
{
    const CAtlString full = file.GetFilePathString();
    const CAtlString prefix = root.GetDirectoryPathString() + L"/";
    if (!root.IsEmptyPath() && full.Left(prefix.GetLength()) == prefix)
        return full.Mid(prefix.GetLength());
    return full;
}

void FileElements(XmlOut& out, const CZentaDirectoryPath& root, const CAtlArray<CZentaFilePath>& files)
{
    for (unsigned i = 0; i < files.GetCount(); ++i)
        out.Start("file").AttrW("href", RelativeTo(root, files[i])).End("file");
}

void Resource(XmlOut& out, const char* id, const CZentaDirectoryPath& root,
              const CAtlArray<CZentaFilePath>& files)
{
    out.Start("resource").Attr("identifier", id);
    FileElements(out, root, files);
    out.End("resource");
}

void ContentResource(XmlOut& out, const CAtlString& id, const CAtlString& href)
{
    out.Start("resource").AttrW("identifier", id).AttrW("href", href).Attr("type", "webcontent")
        .Attr("adlcp:scormType", "asset");
}

void Dependency(XmlOut& out, const CAtlString& theme)
{
    out.Start("dependency").AttrW("identifierref", theme).End("dependency");
}

std::string CreationDateTime()
{
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    char text[32];
    snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string RandomIdUri()
{
    uuid_t uuid;
    uuid_generate_random(uuid);
    char text[37];
    uuid_unparse_upper(uuid, text);
    return std::string(GalleryNamespaces::RANDOM_ID) + text;
}

// Plain search from offset to the end; on a hit offset moves past the match.
bool _IsPageStringSearchHelper(const std::string& text, size_t& offset, const char* pattern)
{
    const size_t at = text.find(pattern, offset);
    if (at == std::string::npos)
        return false;
    offset = at + strlen(pattern);
    return true;
}

GalleryItemType ItemTypeOfText(const std::string& text, bool package)
{
    size_t base = 0;
    if (!_IsPageStringSearchHelper(text, base, BASE_TYPE))
        return GALLERY_ITEM_NONE;
    const struct {
        const char* pattern;
        GalleryItemType type;
        bool packageOnly;
    } tests[] = {
        {";x-korvix-quillon-page=background", GALLERY_ITEM_BACKGROUND, false},
        {";x-korvix-quillon-page=template", GALLERY_ITEM_TEMPLATE, false},
        {";x-korvix-quillon-page=theme", GALLERY_ITEM_THEME, false},
        {";x-korvix-quillon-text=yes", GALLERY_ITEM_TEXT, false},
        {";x-korvix-quillon-table=yes", GALLERY_ITEM_TABLE, true},
        {";x-korvix-quillon-ink=yes", GALLERY_ITEM_INK, false},
        {";x-original-type=image/", GALLERY_ITEM_PICTURE, false},
        {"application/x-shockwave-flash", GALLERY_ITEM_FLASH, false},
        {"flv-application/octet-stream", GALLERY_ITEM_VIDEO, false},
    };
    for (const auto& test : tests) {
        size_t offset = base;
        if ((package || !test.packageOnly) && _IsPageStringSearchHelper(text, offset, test.pattern))
            return test.type;
    }
    size_t offset = base;
    if (_IsPageStringSearchHelper(text, offset, ";x-korvix-quillon-sound=yes")) {
        offset = base;
        if (_IsPageStringSearchHelper(text, offset, ";x-original-type=audio/mp3"))
            return GALLERY_ITEM_SOUND;
    }
    return GALLERY_ITEM_NONE;
}

// One member's bytes, found ignoring case, within the cap; the package's entry count is capped
// by the zip layer.
bool ReadMember(const CZentaFilePath& package, const CAtlString& name, std::string& bytes)
{
    CZipArchive zip;
    zip.SetExtractLimits(CZipArchive::kDefaultMaxEntries, CGalleryItemFileHelper::MAX_XML_MEMBER);
    if (!zip.Open(package, CZipArchive::zipOpenReadOnly))
        return false;
    const int index = zip.FindFile(name, false);
    CZipMemFile memory(4096);
    const bool read = index != CZipArchive::kFileNotFound && zip.ExtractFile(index, memory);
    zip.Close();
    if (!read)
        return false;
    bytes.resize(memory.GetLength());
    memory.SeekToBegin();
    memory.Read(&bytes[0], bytes.size());
    return true;
}

// FindToken: the offset just after the opening quote of name's value; 0 when there is none.
size_t FindToken(const char* text, size_t start, const char* name)
{
    const size_t length = strlen(name);
    for (size_t i = start; i < size_t(PAGE_HEAD) && i + length <= size_t(PAGE_HEAD); ++i) {
        if (i == 0 || memcmp(text + i, name, length) != 0 || !isspace(static_cast<unsigned char>(text[i - 1])))
            continue;
        size_t j = i + length;
        while (isspace(static_cast<unsigned char>(text[j])))
            if (++j > 990)
                return 0;
        if (text[j++] != '=')
            return 0;
        while (isspace(static_cast<unsigned char>(text[j])))
            if (++j > 990)
                return 0;
        if (text[j] != '"')
            return 0;
        return j + 1;
    }
    return 0;
}

// A local path that leaves the package: absolute, a "file:" URL with a path, or with "..".
bool LeavesPackage(const CAtlString& value)
{
    CAtlString text = value;
    text.Trim();
    if (text.Left(5).CompareNoCase(L"data:") == 0 || (text.Find(L"://") > 0 && text.Left(5).CompareNoCase(L"file:") != 0))
        return false;
    if (text.Left(5).CompareNoCase(L"file:") == 0) {
        CAtlString rest = text.Mid(5);
        while (rest.Left(1) == L"/")
            rest = rest.Mid(1);
        // "file://attachments/..." names a member of the package.
        if (text.Mid(5, 2) == L"//" && text.Mid(7, 1) != L"/" && rest.Find(L"..") < 0)
            return false;
        return true;
    }
    if (text.Left(1) == L"/" || text.Left(1) == L"\\" || (text.GetLength() > 1 && text[1] == L':'))
        return true;
    CAtlString normal = text;
    normal.Replace(L'\\', L'/');
    normal = L"/" + normal + L"/";
    return normal.Find(L"/../") >= 0;
}

// The package's page, parsed, with its references to local files removed.
HRESULT ReadPage(const CZentaFilePath& package, const boost::shared_ptr<TiXmlDocument>& doc)
{
    const HRESULT hr = CGalleryItemFileHelper::GetDocumentForInternalXMLFile(package, PAGE_NAME, doc);
    if (hr < 0)
        return hr;
    if (!doc->RootElement())
        return E_INVALIDARG;
    CGalleryItemFileHelper::DropLocalFileReferences(doc->RootElement());
    return S_OK;
}

// The annotations of the package's page. The page is untrusted text: its local file references
// are gone before any annotation reads it (readers that take an origin flag get "untrusted").
HRESULT ReadPageAnnotations(const CZentaFilePath& package, CAnnotationArray& out)
{
    const boost::shared_ptr<TiXmlDocument> doc(new TiXmlDocument);
    const HRESULT hr = ReadPage(package, doc);
    if (hr < 0)
        return hr;
    if (CXMLAnnotationHelper::CountDocumentPoints(doc->RootElement(), kMaxPointsPerDocument) > kMaxPointsPerDocument)
        return E_INVALIDARG;
    return CXMLAnnotationHelper::LoadSubAnnotationsFromNode(out, doc->RootElement(), nullptr);
}

// The file the manager keeps for the one annotation of the given type it makes of the package.
HRESULT ExtractStoredFile(const CZentaFilePath& package, CZentaFilePath& out, ITempFileManager* manager,
                          GalleryItemType item, ANNOTATION_TYPE type)
{
    if (!manager || CGalleryItemFileHelper::GetGalleryItemType(package) != item)
        return E_INVALIDARG;
    CZentaFilePathArray files;
    files.Add(package);
    CAnnotationArray annotations;
    manager->ImportFiles(files, annotations);
    if (annotations.GetCount() != 1 || !annotations[0] || annotations[0]->GetAnnotationType() != type)
        return E_INVALIDARG;
    CStringProp stored(37);
    const HRESULT hr = annotations[0]->GetProperty(&stored);
    if (hr < 0)
        return hr;
    out = manager->GetFilePath(stored.m_value);
    return out.FileExists() ? S_OK : E_INVALIDARG;
}

// The one text annotation of a text item's page.
HRESULT ReadOnlyText(const CZentaFilePath& package, CComPtr<IAnnotation4Base>& text)
{
    if (CGalleryItemFileHelper::GetGalleryItemType(package) != GALLERY_ITEM_TEXT)
        return E_INVALIDARG;
    CAnnotationArray annotations;
    const HRESULT hr = ReadPageAnnotations(package, annotations);
    if (hr < 0)
        return hr;
    if (annotations.GetCount() != 1 || !annotations[0] || annotations[0]->GetAnnotationType() != ANNOTATION_TEXT)
        return E_INVALIDARG;
    text = annotations[0];
    return S_OK;
}

// A new working folder "zentagallery", "zentagallery1", ... made only by this call.
CZentaDirectoryPath MakeWorkFolder()
{
    const CZentaDirectoryPath temp = CZentaDirectoryPath::GetTempFileDirectoryPath();
    for (int n = 0; n < 1000; ++n) {
        CAtlString name = L"zentagallery";
        if (n > 0)
            name.AppendFormat(L"%d", n);
        CZentaDirectoryPath folder = temp;
        folder.AddDirectoryToPath(name);
        if (mkdir(folder.GetDirectoryPathStringA(), 0700) == 0)
            return folder;
        if (errno != EEXIST)
            break;
    }
    return CZentaDirectoryPath();
}

// Removes its folder with everything in it.
class CAutoDirectoryDestructor {
public:
    explicit CAutoDirectoryDestructor(const CZentaDirectoryPath& folder) : m_folder(folder) {}
    ~CAutoDirectoryDestructor()
    {
        if (!m_folder.IsEmptyPath())
            CDirectoryManipulator::RemoveDirectoryAndContents(m_folder);
    }
    CAutoDirectoryDestructor(const CAutoDirectoryDestructor&) = delete;
    CAutoDirectoryDestructor& operator=(const CAutoDirectoryDestructor&) = delete;

private:
    CZentaDirectoryPath m_folder;
};

bool Text(IAnnotation4Base* a, tag_PROPERTYID id, CAtlString& text)
{
    CStringProp p(id);
    if (a->GetProperty(&p) < 0)
        return false;
    text = p.m_value;
    return true;
}

bool NonEmptyText(IAnnotation4Base* a, tag_PROPERTYID id, CAtlString& text)
{
    return Text(a, id, text) && !text.IsEmpty();
}

// Copies each file into folder/name under its own file name (a name already there is kept);
// the list then holds the copies.
void CopyInto(const CZentaDirectoryPath& folder, const wchar_t* name, CZentaFilePathArray& files,
              unsigned from)
{
    if (files.GetCount() <= from)
        return;
    CZentaDirectoryPath target = folder;
    target.AddDirectoryToPath(name);
    CDirectoryManipulator::CreateDirectory(target);
    for (unsigned i = from; i < files.GetCount(); ++i) {
        const CZentaFilePath copy = target.CreateFilePath(files[i].GetFileName());
        if (!copy.FileExists())
            CFileManipulator::CopyFileTo(files[i], copy, false);
        files[i] = copy;
    }
}

// Every file beneath folder whose name has a dot.
void ListTree(const CZentaDirectoryPath& folder, CZentaFilePathArray& files)
{
    CAtlArray<CZentaDirectoryPath> folders;
    folders.Add(folder);
    folder.ListSubDirectories(L"*", folders, true);
    for (unsigned i = 0; i < folders.GetCount(); ++i)
        folders[i].FindFilesInDirectory(L"*.*", files);
}

// Walks down the path of child names; creates the missing ones as last children when asked.
TiXmlElement* ChildPath(TiXmlElement* element, std::initializer_list<const char*> names, bool create)
{
    for (const char* name : names) {
        if (!element)
            return nullptr;
        TiXmlElement* child = element->FirstChildElement(name);
        if (!child && create)
            child = element->InsertEndChild(TiXmlElement(name))->ToElement();
        element = child;
    }
    return element;
}

const char* TextAt(TiXmlElement* element, std::initializer_list<const char*> names)
{
    const TiXmlElement* e = ChildPath(element, names, false);
    const char* text = e ? e->GetText() : nullptr;
    return text ? text : "";
}

// Sets the first text child, or replaces all children by one text.
void SetTiXmlElementText(TiXmlElement* element, const char* text)
{
    for (TiXmlNode* n = element->FirstChild(); n; n = n->NextSibling())
        if (TiXmlText* t = n->ToText()) {
            t->SetValue(text);
            return;
        }
    element->Clear();
    element->InsertEndChild(TiXmlText(text));
}

// The manifest, the metadata and the zip of a work folder holding page0.svg.
void FinishPackage(const CZentaDirectoryPath& folder, const CZentaFilePath& file, const CZentaFilePathArray& pictures,
                   const CZentaFilePathArray& sounds, const CZentaFilePathArray& flashFiles,
                   const CZentaFilePathArray& videoFiles, const CZentaFilePathArray& attachments,
                   const CAtlString& format, const CAtlString& annotationMetadata)
{
    CAtlArray<CAtlString> hrefs, descriptions;
    for (unsigned i = 0; i < attachments.GetCount(); ++i) {
        hrefs.Add(L"file://attachments/" + attachments[i].GetFileName());
        descriptions.Add(attachments[i].GetFileName());
    }
    CAtlArray<CZentaFilePath> pages, none;
    pages.Add(folder.CreateFilePath(PAGE_NAME));
    const CAtlMap<CAtlString, CAtlString> noThemes;
    const CAtlArray<CAtlString> noGroups;
    const CGalleryPageGroups noGroupPages;
    CGalleryItemFileHelper::WriteManifestXml(folder.CreateFilePath(L"imsmanifest.xml"), pages, pictures, sounds, hrefs,
                                             descriptions, flashFiles, videoFiles, none, none, noThemes, noThemes,
                                             noGroups, noGroups, noGroupPages);
    const CZentaFilePath metadata = folder.CreateFilePath(L"metadata.xml");
    if (!annotationMetadata.IsEmpty())
        CGalleryItemFileHelper::CopyMetadataWithFormat(CZentaFilePath(annotationMetadata), metadata, format);
    else
        CGalleryItemFileHelper::WriteMetadataXml(metadata, format, CAtlString(L"\xFEFF"));
    CZipHelper::ZipFolderToFile(folder, file);
}

}  // namespace

namespace {
// The bytes into a new exclusive temporary file; its path, or an empty one when they were not all written.
CZentaFilePath WriteExclusiveTempFile(const std::string& bytes)
{
    CZentaFilePath path;
    FILE* file = CreateExclusiveTempFile(L".xml", L"QLKTemp", path);
    if (!file)
        return CZentaFilePath();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        CFileManipulator::DeleteFile(path);
        return CZentaFilePath();
    }
    return path;
}
}  // namespace

bool CGalleryItemFileHelper::CopyMetadataWithFormat(const CZentaFilePath& source, const CZentaFilePath& target,
                                                    const CAtlString& format)
{
    if (!CFileManipulator::CopyFileTo(source, target, false))
        return false;
    CAtlStringA text;
    if (FAILED(CFileManipulator::ReadAsciiFileIntoAsciiString(target, text, nullptr)))
        return false;
    std::string bytes(text.GetString(), size_t(text.GetLength()));
    const size_t tag = bytes.find("lom:format");
    const size_t open = tag == std::string::npos ? tag : bytes.find('>', tag);
    const size_t close = open == std::string::npos ? open : bytes.find("</lom:format", open);
    const std::string wanted = Utf8(format).GetString();
    if (close == std::string::npos || bytes.compare(open + 1, close - open - 1, wanted) == 0)
        return true;
    bytes.replace(open + 1, close - open - 1, wanted);
    // The copy stays whole until the new text is all in the temporary file.
    const CZentaFilePath temp = WriteExclusiveTempFile(bytes);
    if (temp.IsEmptyPath())
        return false;
    const bool copied = CFileManipulator::CopyFileTo(temp, target, false);
    CFileManipulator::DeleteFile(temp);
    return copied;
}

bool CGalleryItemFileHelper::WriteManifestXml(
    const CZentaFilePath& manifest, const CAtlArray<CZentaFilePath>& pages, const CAtlArray<CZentaFilePath>& images,
    const CAtlArray<CZentaFilePath>& sounds, const CAtlArray<CAtlString>& attachmentHrefs,
    const CAtlArray<CAtlString>& attachmentDescriptions, const CAtlArray<CZentaFilePath>& flashFiles,
    const CAtlArray<CZentaFilePath>& videoFiles, const CAtlArray<CZentaFilePath>& annotationMetadataFiles,
    const CAtlArray<CZentaFilePath>& fillFiles, const CAtlMap<CAtlString, CAtlString>& groupThemes,
    const CAtlMap<CAtlString, CAtlString>& pageThemes, const CAtlArray<CAtlString>& groupIds,
    const CAtlArray<CAtlString>& groupTitles, const CGalleryPageGroups& groupPages)
{
    CComPtr<IZENTAXMLWriter> writer;
    if (IZENTAXMLWriter::CreateZENTAXMLWriter(&writer, manifest) < 0 || !writer)
        return false;
    if (pages.IsEmpty())
        return false;
    const CZentaDirectoryPath root = pages[0].GetDirectoryPath();
    XmlOut out(writer);
    writer->OutputXMLHeader();
    out.Start("manifest").Attr("identifier", "id1").Attr("version", "2006-01");
    if (!m_csSoftwareVersionInfo.IsEmpty())
        out.Attr("zentaquillon:filesource", m_csSoftwareVersionInfo);
    out.Attr("xmlns", GalleryNamespaces::IMSCP).Attr("xmlns:adlcp", GalleryNamespaces::ADLCP)
        .Attr("xmlns:zentaquillon", GalleryNamespaces::QUILLON).Attr("xmlns:zentagallery", GalleryNamespaces::GALLERY);
    out.Start("metadata").Raw("schema", "ADL SCORM").Raw("schemaversion", "CAM 1.3")
        .Raw("adlcp:location", "metadata.xml").End("metadata");

    out.Start("organizations").Start("organization").Attr("id", "pagegroups");
    for (unsigned i = 0; i < groupIds.GetCount(); ++i) {
        out.Start("item").AttrW("id", groupIds[i]).AttrW("identifierref", groupIds[i] + L"_pages");
        out.Escaped("title", i < groupTitles.GetCount() ? Utf8(groupTitles[i]) : CAtlStringA()).End("item");
    }
    out.End("organization").End("organizations");

    out.Start("resources");
    for (unsigned i = 0; i < groupIds.GetCount(); ++i) {
        static const CAtlArray<CZentaFilePath> none;
        const CAtlArray<CZentaFilePath>& group =
            i < groupPages.GetCount() && groupPages[i] ? *groupPages[i] : none;
        ContentResource(out, groupIds[i] + L"_pages", group.IsEmpty() ? CAtlString() : RelativeTo(root, group[0]));
        for (unsigned k = 0; k < group.GetCount(); ++k) {
            out.Start("file").AttrW("href", RelativeTo(root, group[k]));
            CAtlString theme;
            if (pageThemes.Lookup(group[k].GetFileName(), theme))
                out.AttrW("zentaquillon:theme", theme);
            out.End("file");
        }
        CAtlString theme;
        if (groupThemes.Lookup(groupIds[i], theme))
            Dependency(out, theme);
        out.End("resource");
    }
    ContentResource(out, L"pages", RelativeTo(root, pages[0]));
    FileElements(out, root, pages);
    CAtlString allTheme;
    if (!groupThemes.IsEmpty() && groupThemes.Lookup(L"All Group", allTheme))
        Dependency(out, allTheme);
    out.End("resource");
    Resource(out, "images", root, images);
    Resource(out, "sounds", root, sounds);
    out.Start("resource").Attr("identifier", "attachments");
    for (unsigned i = 0; i < attachmentHrefs.GetCount(); ++i)
        out.Start("file").AttrW("href", attachmentHrefs[i])
            .AttrW("zentaquillon:description", i < attachmentDescriptions.GetCount() ? attachmentDescriptions[i] : CAtlString())
            .End("file");
    out.End("resource");
    Resource(out, "flash", root, flashFiles);
    Resource(out, "videos", root, videoFiles);
    Resource(out, "annotationmetadata", root, annotationMetadataFiles);
    Resource(out, "brush", root, fillFiles);

    CAtlArray<CAtlString> themes;
    for (POSITION pos = groupThemes.GetFirstPosition(); pos;) {
        CAtlString key, name;
        groupThemes.GetNextAssoc(pos, key, name);
        bool seen = false;
        for (unsigned i = 0; i < themes.GetCount() && !seen; ++i)
            seen = themes[i].CompareNoCase(name) == 0;
        if (seen)
            continue;
        themes.Add(name);
        const CAtlString href = L"themes\\" + name + L"\\theme.galleryitem";
        ContentResource(out, name, href);
        out.Start("file").AttrW("href", href).End("file").End("resource");
    }
    out.End("resources").End("manifest");
    return true;
}

HRESULT CGalleryItemFileHelper::WriteMetadataXml(CComPtr<IZENTAXMLWriter>& writer, const CAtlString& format,
                                                 const CAtlString& title, const CAtlString& description,
                                                 const CAtlString& version, const CAtlArray<CAtlString>& keywords)
{
    if (!writer)
        return E_INVALIDARG;
    const std::string id = RandomIdUri();
    const HRESULT header = writer->OutputXMLHeader();
    if (header < 0)
        return header;
    XmlOut out(writer);
    out.Start("lom:lom").Attr("xmlns:lom", GalleryNamespaces::LOM).Attr("xmlns:zentagallery", GalleryNamespaces::GALLERY);
    out.Start("lom:metaMetadata").Start("lom:identifier").Raw("lom:catalog", "URI")
        .Raw("lom:entry", GalleryNamespaces::ADL_MDO).End("lom:identifier")
        .Raw("lom:metadataSchema", "LOMv1.0").Raw("lom:metadataSchema", "SCORM_CAM_v1.3").End("lom:metaMetadata");

    out.Start("lom:general").Start("lom:identifier").Raw("lom:catalog", "URI").Raw("lom:entry", id.c_str())
        .End("lom:identifier");
    out.LangString("lom:title", FormatUnicodeStrMetadataXml(title));
    out.LangString("lom:description", FormatUnicodeStrMetadataXml(description));
    for (unsigned i = 0; i < keywords.GetCount(); ++i)
        out.LangString("lom:keyword", FormatUnicodeStrMetadataXml(keywords[i]));
    if (keywords.IsEmpty())
        out.LangString("lom:keyword", BOM);
    out.End("lom:general");

    out.Start("lom:technical").Escaped("lom:format", FormatUnicodeStrMetadataXml(format));
    out.Start("lom:requirement").Start("lom:orComposite").SourceValue("lom:type", "browser")
        .SourceValue("lom:name", "x-korvix-quillon").Raw("lom:minimumVersion", "ms-windows:9.5;macos:9.5;unix:9.5")
        .End("lom:orComposite").End("lom:requirement").End("lom:technical");

    out.Start("lom:rights").SourceValue("lom:cost", "no").SourceValue("lom:copyrightAndOtherRestrictions", "yes")
        .LangString("lom:description", BOM, false).End("lom:rights");

    out.Start("lom:lifeCycle");
    const std::string created = CreationDateTime();
    out.Raw("zentagallery:creationdatetime", created.c_str());
    out.LangString("lom:version", version.IsEmpty() ? CAtlStringA(created.c_str()) : Utf8(version));
    out.SourceValue("lom:status", "final").End("lom:lifeCycle").End("lom:lom");
    return out.Result();
}

HRESULT CGalleryItemFileHelper::WriteMetadataXml(const CZentaFilePath& file, const CAtlString& format,
                                                 const CAtlString& title, const CAtlString& description,
                                                 const CAtlString& version, const CAtlArray<CAtlString>& keywords)
{
    CComPtr<IZENTAXMLWriter> writer;
    if (IZENTAXMLWriter::CreateZENTAXMLWriter(&writer, file) < 0 || !writer)
        return S_OK;
    return WriteMetadataXml(writer, format, title, description, version, keywords);
}

HRESULT CGalleryItemFileHelper::WriteMetadataXml(const CZentaFilePath& file, const CAtlString& format,
                                                 const CAtlString& title)
{
    const CAtlArray<CAtlString> keywords;
    return WriteMetadataXml(file, format, title, CAtlString(), L"1.0", keywords);
}

boost::shared_ptr<TiXmlDocument> CGalleryItemFileHelper::NewQuillonMetadataXml()
{
    const boost::shared_ptr<TiXmlDocument> doc(new TiXmlDocument);
    CComPtr<IZENTAXMLWriter> writer;
    if (IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer) < 0 || !writer)
        return doc;
    const CAtlArray<CAtlString> keywords;
    WriteMetadataXml(writer, L"application/x-korvix-quillon", CAtlString(), CAtlString(), L"1.0", keywords);
    InitializeTiXmlDocumentFromText(doc, writer->get_output());
    return doc;
}

TiXmlElement* CGalleryItemFileHelper::GetOrComposite(TiXmlElement* requirement, const char* type, const char* name,
                                                    bool create)
{
    if (!requirement)
        return nullptr;
    for (TiXmlElement* r = requirement; r; r = r->NextSiblingElement("lom:requirement"))
        for (TiXmlElement* c = r->FirstChildElement("lom:orComposite"); c; c = c->NextSiblingElement("lom:orComposite"))
            if (strcmp(TextAt(c, {"lom:type", "lom:value"}), type) == 0 &&
                strcmp(TextAt(c, {"lom:name", "lom:value"}), name) == 0)
                return c;
    if (!create)
        return nullptr;
    TiXmlElement* entry = requirement->InsertEndChild(TiXmlElement("lom:orComposite"))->ToElement();
    for (const auto& part : {std::make_pair("lom:type", type), std::make_pair("lom:name", name)}) {
        TiXmlElement* e = entry->InsertEndChild(TiXmlElement(part.first))->ToElement();
        SetTiXmlElementText(ChildPath(e, {"lom:source"}, true), "LOMv1.0");
        SetTiXmlElementText(ChildPath(e, {"lom:value"}, true), part.second);
    }
    return entry;
}

void CGalleryItemFileHelper::UpdateMetadataRequirements(boost::shared_ptr<TiXmlDocument>& doc, bool newFeatures)
{
    TiXmlElement* root = doc ? doc->RootElement() : nullptr;
    if (!root)
        return;
    TiXmlElement* requirement = ChildPath(root, {"lom:technical", "lom:requirement"}, true);
    TiXmlElement* browser = GetOrComposite(requirement, "browser", "x-korvix-quillon", true);
    TiXmlElement* minimum = ChildPath(browser, {"lom:minimumVersion"}, true);
    if (newFeatures) {
        SetTiXmlElementText(minimum, "ms-windows:10.0;macos:10.0;unix:10.0");
        TiXmlElement* core = GetOrComposite(requirement, "x-korvix-quillon", GalleryNamespaces::QUILLON_CORE, true);
        SetTiXmlElementText(ChildPath(core, {"lom:minimumVersion"}, true), "ms-windows:2.0;macos:2.0;unix:2.0");
    } else {
        SetTiXmlElementText(minimum, "ms-windows:9.5;macos:9.5;unix:9.5");
        if (TiXmlElement* core = GetOrComposite(requirement, "x-korvix-quillon", GalleryNamespaces::QUILLON_CORE, false))
            core->Parent()->RemoveChild(core);
    }
}

bool CGalleryItemFileHelper::ParseManifestXml(const CZentaFilePath& manifest, CAtlArray<CAtlString>& pages,
                                              CAtlArray<CAtlString>& attachmentHrefs,
                                              CAtlArray<CAtlString>& attachmentDescriptions,
                                              CAtlArray<CAtlString>& groupTitles, CGalleryPageGroupNames& groupPages,
                                              CAtlArray<CAtlString>& dependencies,
                                              CAtlMap<CAtlString, CAtlString>& pageThemes)
{
    CAtlStringA text;
    if (CFileManipulator::ReadAsciiFileIntoAsciiString(manifest, text, nullptr) < 0)
        return false;
    const boost::shared_ptr<TiXmlDocument> doc(new TiXmlDocument);
    if (InitializeTiXmlDocumentFromText(doc, text) < 0 || !doc->RootElement())
        return false;
    TiXmlElement* root = doc->RootElement();
    auto attribute = [](const TiXmlElement* e, const char* name) {
        return LoadStringAttributeFromXmlElementWithDefault(e, name, CAtlString());
    };
    auto dependency = [&](TiXmlElement* resource) {
        const TiXmlElement* d = resource->FirstChildElement("dependency");
        dependencies.Add(d ? attribute(d, "identifierref") : CAtlString());
    };
    CAtlArray<CAtlString> references;
    if (TiXmlElement* organizations = root->FirstChildElement("organizations"))
        for (TiXmlElement* o = organizations->FirstChildElement(); o; o = o->NextSiblingElement()) {
            if (attribute(o, "id").CompareNoCase(L"pagegroups") != 0)
                continue;
            for (TiXmlElement* item = o->FirstChildElement(); item; item = item->NextSiblingElement()) {
                references.Add(attribute(item, "identifierref"));
                const TiXmlElement* title = item->FirstChildElement("title");
                const char* text = title ? title->GetText() : nullptr;
                groupTitles.Add(MakeWideStringFromUTF8String(text ? text : ""));
            }
        }
    unsigned j = 0;
    if (TiXmlElement* resources = root->FirstChildElement("resources"))
        for (TiXmlElement* r = resources->FirstChildElement(); r; r = r->NextSiblingElement()) {
            const CAtlString id = attribute(r, "identifier");
            if (j < references.GetCount() && references[j] == id) {
                boost::shared_ptr<CAtlArray<CAtlString>> group(new CAtlArray<CAtlString>);
                for (TiXmlElement* f = r->FirstChildElement(); f; f = f->NextSiblingElement()) {
                    if (!f->Attribute("href"))
                        continue;
                    const CAtlString href = attribute(f, "href");
                    group->Add(href);
                    if (f->Attribute("zentaquillon:theme"))
                        pageThemes[href] = attribute(f, "zentaquillon:theme");
                }
                groupPages.Add(group);
                ++j;
                dependency(r);
            } else if (id.CompareNoCase(L"pages") == 0) {
                for (TiXmlElement* f = r->FirstChildElement(); f; f = f->NextSiblingElement())
                    if (f->Attribute("href"))
                        pages.Add(attribute(f, "href"));
                dependency(r);
            } else if (id.CompareNoCase(L"attachments") == 0) {
                for (TiXmlElement* f = r->FirstChildElement(); f; f = f->NextSiblingElement()) {
                    attachmentHrefs.Add(attribute(f, "href"));
                    attachmentDescriptions.Add(attribute(f, "zentaquillon:description"));
                }
            }
        }
    return true;
}

void CGalleryItemFileHelper::SetClientSoftwareVersionInfo(const CAtlStringA& version)
{
    m_csSoftwareVersionInfo = version;
}

GalleryItemType CGalleryItemFileHelper::GetGalleryItemType(const wchar_t* format)
{
    const CAtlStringA text = Utf8(CAtlString(format ? format : L""));
    return ItemTypeOfText(std::string(text.GetString(), size_t(text.GetLength())), false);
}

GalleryItemType CGalleryItemFileHelper::GetGalleryItemType(const CZentaFilePath& package)
{
    std::string text;
    return ReadMember(package, L"metadata.xml", text) ? ItemTypeOfText(text, true) : GALLERY_ITEM_NONE;
}

bool CGalleryItemFileHelper::HasLinkInAnnotation(const CAtlString& format)
{
    return format.Find(L"x-korvix-quillon-link=") >= 0;
}

bool CGalleryItemFileHelper::HasSoundInAnnotation(const CAtlString& format)
{
    return format.Find(L"x-korvix-quillon-sound=yes") >= 0;
}

HRESULT CGalleryItemFileHelper::GetDocumentForInternalXMLFile(const CZentaFilePath& package,
                                                              const CAtlString& member,
                                                              const boost::shared_ptr<TiXmlDocument>& doc)
{
    std::string text;
    if (!doc || !ReadMember(package, member, text))
        return E_INVALIDARG;
    return InitializeTiXmlDocumentFromText(doc, text.c_str());
}

bool CGalleryItemFileHelper::GetDisplaySizeOfPreviewImage(const CZentaFilePath& package, CSize& size)
{
    std::string bytes;
    if (!ReadMember(package, PAGE_NAME, bytes))
        return false;
    bytes.resize(PAGE_HEAD, '\0');
    bytes.push_back('\0');
    const char* text = bytes.c_str();
    size = CSize(0, 0);
    const size_t tag = bytes.find("<svg");
    if (tag == std::string::npos || tag == 0 || tag >= size_t(PAGE_HEAD - 20))
        return true;
    const size_t width = FindToken(text, tag + 5, "width");
    if (width == 0)
        return true;
    size.cx = int(ClampToPage(std::strtol(text + width, nullptr, 10)));
    const size_t height = FindToken(text, tag + 5, "height");
    if (height != 0)
        size.cy = int(ClampToPage(std::strtol(text + height, nullptr, 10)));
    return true;
}

void CGalleryItemFileHelper::DropLocalFileReferences(TiXmlElement* element)
{
    if (!element)
        return;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a;) {
        const TiXmlAttribute* next = a->Next();
        const std::string name = a->Name();
        const bool reference = name == "href" || (name.size() > 5 && name.compare(name.size() - 5, 5, ":href") == 0) ||
                               name == "src";
        if (reference && LeavesPackage(MakeWideStringFromUTF8String(a->Value())))
            element->RemoveAttribute(name.c_str());
        a = next;
    }
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        DropLocalFileReferences(child);
}

CAtlString CGalleryItemFileHelper::GetAnnotationFormat(IAnnotation4Base* a)
{
    if (!a)
        return CAtlString();
    const ANNOTATION_TYPE type = a->GetAnnotationType();
    CAtlString original = L"image/xml+svg";
    bool animated = false;
    if (type == ANNOTATION_FLASH)
        original = L"application/x-shockwave-flash";
    else if (type == ANNOTATION_VIDEO)
        original = L"flv-application/octet-stream";
    else if (type == ANNOTATION_RASTERIMAGE) {
        CLongProp picture(59);
        const long kind = a->GetProperty(&picture) >= 0 ? picture.m_value : 0;
        const wchar_t* const kinds[] = {L"image/jpeg", L"image/png", L"image/gif", L"image/gif", L"image/tiff"};
        if (kind >= 1 && kind <= 5)
            original = kinds[kind - 1];
        animated = kind == 4;
    }
    CAtlString text;
    const bool sound = NonEmptyText(a, 11, text);
    if (sound)
        original = L"audio/mp3";
    CAtlString link;
    if (NonEmptyText(a, 8, text)) {
        if (text.Left(7) == L"file://")
            link = L"shortcut";
        else if (text.Left(7) == L"page://" || text == L"firstPage();" || text == L"lastPage();" ||
                 text == L"nextPage();" || text == L"previousPage();")
            link = L"page";
        else
            link = L"web";
    }
    CAtlString format = CAtlString(BASE_TYPE) + L";x-original-type=" + original;
    if (animated)
        format += L";x-korvix-quillon-animation=yes";
    if (sound)
        format += L";x-korvix-quillon-sound=yes";
    if (!link.IsEmpty())
        format += L";x-korvix-quillon-link=" + link;
    if (CAnnotationManipulator::HasOnlyPenAnnotations(a))
        format += L";x-korvix-quillon-ink=yes";
    if (type == ANNOTATION_TEXT)
        format += L";x-korvix-quillon-text=yes";
    else if (type == ANNOTATION_TABLE)
        format += L";x-korvix-quillon-table=yes";
    return format;
}

HRESULT CGalleryItemFileHelper::ExtractDependentFilesToFolder(IAnnotation4Base* a, const CZentaDirectoryPath& folder,
                                                              CZentaFilePathArray& pictures,
                                                              CZentaFilePathArray& sounds,
                                                              CZentaFilePathArray& flashFiles,
                                                              CZentaFilePathArray& videoFiles,
                                                              CZentaFilePathArray& attachments)
{
    if (!a)
        return S_OK;
    const ANNOTATION_TYPE type = a->GetAnnotationType();
    if (CAnnotationManipulator::IsFlashOrVideoAnnotation(a) && type != ANNOTATION_FLASHPANEL) {
        IFlashAnnotation* flash = nullptr;
        if (a->QueryInterface(UUID_IFlashAnnotation, reinterpret_cast<void**>(&flash)) < 0 || !flash)
            return E_FAIL;
        const CZentaDirectoryPath source = flash->GetTempFilePath().GetDirectoryPath();
        a->Release();
        CZentaDirectoryPath target = folder;
        if (type == ANNOTATION_FLASH)
            target.AddDirectoryToPath(L"flash");
        target.AddDirectoryToPath(source.GetLastDirectoryName());
        CDirectoryManipulator::CreateDirectory(target);
        CDirectoryManipulator::RecursivelyCopyDirectory(source, target, false);
        ListTree(target, type == ANNOTATION_VIDEO ? videoFiles : flashFiles);
    }
    const unsigned picturesFrom = pictures.GetCount();
    const unsigned soundsFrom = sounds.GetCount();
    const unsigned attachmentsFrom = attachments.GetCount();
    CAnnotationManipulator::GetDependenciesForAnnotation(a, pictures, sounds, attachments);
    CopyInto(folder, L"images", pictures, picturesFrom);
    CopyInto(folder, L"sounds", sounds, soundsFrom);
    CopyInto(folder, L"attachments", attachments, attachmentsFrom);
    return S_OK;
}

HRESULT CGalleryItemFileHelper::SavePageToGalleryItemFile(const CZentaFilePath& file, const CAtlStringA& pageSvg,
                                                          CAnnotationArray& annotations, const SDImagePtr& preview,
                                                          const SDBrushConfigure& background,
                                                          CZentaDirectoryPath* workFolder)
{
    const bool own = !workFolder || workFolder->IsEmptyPath();
    const CZentaDirectoryPath folder = own ? MakeWorkFolder() : *workFolder;
    if (folder.IsEmptyPath())
        return S_OK;
    const CAutoDirectoryDestructor removeFolder(own ? folder : CZentaDirectoryPath());
    CFileManipulator::WriteAsciiStringToFile(folder.CreateFilePath(PAGE_NAME), pageSvg.GetString(), pageSvg.GetLength());
    if (preview)
        ZentaDrawImageHelper::ZentaDrawImageSave(preview, folder.CreateFilePath(L"preview.png").GetFilePathString());
    CZentaFilePathArray pictures, sounds, flashFiles, videoFiles, attachments;
    if (background.GetActiveBrushType() == eSDBrushTypeTexture)
        pictures.Add(background.texture.GetPathToTempFile());
    CopyInto(folder, L"images", pictures, 0);
    for (unsigned i = 0; i < annotations.GetCount(); ++i)
        ExtractDependentFilesToFolder(annotations[i], folder, pictures, sounds, flashFiles, videoFiles, attachments);
    FinishPackage(folder, file, pictures, sounds, flashFiles, videoFiles, attachments,
                  L"application/x-korvix-galleryitem;x-original-type=image/xml+svg;x-korvix-quillon-page=template",
                  CAtlString());
    return S_OK;
}

HRESULT CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(IAnnotation4Base* a, const CZentaFilePath& file)
{
    if (!a)
        return E_INVALIDARG;
    const CZentaDirectoryPath folder = MakeWorkFolder();
    if (folder.IsEmptyPath())
        return E_FAIL;
    const CAutoDirectoryDestructor removeFolder(folder);
    const CZentaFilePath page = folder.CreateFilePath(PAGE_NAME);
    CAnnotationManipulator::SaveAnnotationToSVGFile(a, page, XSAVE_GALLERY);

    CZentaFilePathArray pictures, sounds, flashFiles, videoFiles, attachments;
    const HRESULT hr = ExtractDependentFilesToFolder(a, folder, pictures, sounds, flashFiles, videoFiles, attachments);
    if (hr < 0)
        return hr;
    const SDImagePtr preview = CAnnotationManipulator::CreateImageForAnnotation(a, PREVIEW_SIZE, PREVIEW_SIZE, false);
    if (preview)
        ZentaDrawImageHelper::ZentaDrawImageSave(preview, folder.CreateFilePath(L"preview.png").GetFilePathString());

    CAtlString annotationMetadata;
    if (!NonEmptyText(a, 73, annotationMetadata))
        annotationMetadata.Empty();
    FinishPackage(folder, file, pictures, sounds, flashFiles, videoFiles, attachments, GetAnnotationFormat(a),
                  annotationMetadata);
    return S_OK;
}

SDImagePtr CGalleryItemFileHelper::GetPreviewImageFromGalleryItemFile(const CZentaFilePath& file, bool fitToPage,
                                                                      float scale)
{
    CZentaFilePath temp;
    FILE* made = CreateExclusiveTempFile(L".png", L"qlkdroppreviewimage", temp);
    if (!made)
        return SDImagePtr();
    fclose(made);
    if (!CZipHelper::GetSingleFileFromZip(file, L"preview.png", temp, false)) {
        CFileManipulator::DeleteFile(temp);
        return SDImagePtr();
    }
    SDImagePtr image;
    if (ZentaDrawImageHelper::ZentaDrawImageLoadfromFile(image, temp) < 0 || !image)
        return SDImagePtr();
    CSize page;
    if (fitToPage && GetDisplaySizeOfPreviewImage(file, page)) {
        const int width = page.cx + 26;
        const int height = page.cy + 26;
        if (int(image->GetWidth()) != width)
            return SDImagePtr(ZentaDrawImageHelper::ScaleImage(int(scale * width), int(scale * height), image));
    }
    return image;
}

HRESULT CGalleryItemFileHelper::ExtractInkFromFile(const CZentaFilePath& file, CAnnotationArray& out)
{
    if (GetGalleryItemType(file) != GALLERY_ITEM_INK)
        return E_INVALIDARG;
    const unsigned from = out.GetCount();
    const HRESULT hr = ReadPageAnnotations(file, out);
    if (hr < 0)
        return hr;
    for (unsigned i = from; i < out.GetCount(); ++i)
        if (!CAnnotationManipulator::HasOnlyPenAnnotations(out[i]))
            return E_INVALIDARG;
    return S_OK;
}

HRESULT CGalleryItemFileHelper::ExtractTextFromFile(const CZentaFilePath& file, CAtlString& text)
{
    CComPtr<IAnnotation4Base> read;
    const HRESULT hr = ReadOnlyText(file, read);
    if (hr < 0)
        return hr;
    Text(read, 28, text);
    return S_OK;
}

HRESULT CGalleryItemFileHelper::ExtractFontFromFile(const CZentaFilePath& file, CAtlString& html)
{
    CComPtr<IAnnotation4Base> read;
    const HRESULT hr = ReadOnlyText(file, read);
    if (hr < 0)
        return hr;
    CTextPropertiesPtr model(25);
    read->GetProperty(&model);
    const std::unique_ptr<CTextProperties> owned(model.m_model);
    if (owned)
        html = owned->GetHTMLText();
    return S_OK;
}

HRESULT CGalleryItemFileHelper::ExtractImageFromFile(const CZentaFilePath& file, CZentaFilePath& out,
                                                     ITempFileManager* manager)
{
    return ExtractStoredFile(file, out, manager, GALLERY_ITEM_PICTURE, ANNOTATION_RASTERIMAGE);
}

HRESULT CGalleryItemFileHelper::ExtractSWFFromFile(const CZentaFilePath& file, CZentaFilePath& out,
                                                   ITempFileManager* manager)
{
    return ExtractStoredFile(file, out, manager, GALLERY_ITEM_FLASH, ANNOTATION_FLASH);
}

HRESULT CGalleryItemFileHelper::ExtractFLVFromFile(const CZentaFilePath& file, CZentaFilePath& out,
                                                   ITempFileManager* manager)
{
    return ExtractStoredFile(file, out, manager, GALLERY_ITEM_VIDEO, ANNOTATION_VIDEO);
}

HRESULT CGalleryItemFileHelper::ExtractSoundFromFile(const CZentaFilePath& file, CAtlString& name,
                                                     const boost::shared_ptr<ITempFileManager>& manager)
{
    if (!manager)
        return E_INVALIDARG;
    CAtlString base = file.GetFileName();
    const int cut = base.Find(L".galleryitem");
    if (cut > 0)
        base = base.Left(cut);
    CZentaFilePath temp;
    FILE* made = CreateExclusiveTempFile(L".mp3", base, temp);
    if (!made)
        return E_FAIL;
    fclose(made);
    if (!CZipHelper::GetFirstSoundFileFromZip(file, temp)) {
        CFileManipulator::DeleteFile(temp);
        return S_OK;
    }
    if (!temp.FileExists())
        return E_INVALIDARG;
    // The manager keeps a copy: the extracted file is not needed any more.
    name = manager->AddFile(temp, temp.GetBaseFileName());
    CFileManipulator::DeleteFile(temp);
    return S_OK;
}
