#include "CXMLAnnotationHelper.h"

#include "AnnotationFloat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>
#include <vector>

#include "AnnotationFactory.h"
#include "Base64.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CAnnotationBase.h"
#include "CFileManipulator.h"
#include "ConvertUTF.h"
#include "DocumentNumbers.h"
#include "ExclusiveTempFile.h"
#include "IAnnotationResource.h"
#include "IZENTAXMLWriter.h"
#include "LinkIcons.h"
#include "NumberText.h"
#include "SDBrushHelper.h"
#include "TiXmlHelper.h"
#include "XmlNesting.h"

namespace {
const char BASE64_PREFIX[] = "data:;base64,";
const int BASE64_PREFIX_LENGTH = 13;

bool NameIs(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

ANNOTATION_TYPE CXMLAnnotationHelper::GetElementType(TiXmlElement* e, HRESULT& hr)
{
    hr = S_OK;
    const char* name = e->Value();
    static const struct {
        const char* name;
        ANNOTATION_TYPE type;
    } plain[] = {{"path", ANNOTATION_SHAPE}, {"polygon", ANNOTATION_SHAPE}, {"rect", ANNOTATION_SHAPE},
                 {"ellipse", ANNOTATION_SHAPE}, {"arc", ANNOTATION_SHAPE},
                 {"downloadimage", ANNOTATION_DOWNLOADIMAGE}, {"learningobject", ANNOTATION_LEARNINGOBJECT},
                 {"documentscanner", ANNOTATION_DOCUMENTSCANNER}, {"line", ANNOTATION_STRAIGHTLINE},
                 {"text", ANNOTATION_TEXT}, {"image", ANNOTATION_RASTERIMAGE}, {"flash", ANNOTATION_FLASH},
                 {"video", ANNOTATION_VIDEO}};
    for (const auto& row : plain)
        if (NameIs(name, row.name))
            return row.type;
    if (NameIs(name, "polyline")) {
        const char* hilighter = e->Attribute("hilighter");
        return (hilighter && std::strtol(hilighter, nullptr, 10) != 0) ? ANNOTATION_HILIGHTER : ANNOTATION_PEN;
    }
    if (CAtlStringA(name).CompareNoCase("flashpanel") == 0)
        return ANNOTATION_FLASHPANEL;
    if (NameIs(name, "g")) {
        const char* cls = e->Attribute("class");
        if (!cls) {
            hr = E_INVALIDARG;
            return ANNOTATION_TYPE_NONE;
        }
        static const struct {
            const char* cls;
            ANNOTATION_TYPE type;
        } classes[] = {{"metafile", ANNOTATION_METAFILE}, {"animatedgif", ANNOTATION_RASTERIMAGE},
                       {"textshape", ANNOTATION_TEXT}, {"fancypen", ANNOTATION_FANCYPEN},
                       {"questionchoice", ANNOTATION_QUESTIONCHOICE}, {"question", ANNOTATION_QUESTION},
                       {"table", ANNOTATION_TABLE}};
        CAtlStringA value(cls);
        for (const auto& row : classes)
            if (value.CompareNoCase(row.cls) == 0)
                return row.type;
        if (value.CompareNoCase("group") == 0 && !e->FirstChildElement()) {
            hr = E_INVALIDARG;
            return ANNOTATION_TYPE_NONE;
        }
        return ANNOTATION_COLLECTION;
    }
    hr = E_INVALIDARG;
    return ANNOTATION_TYPE_NONE;
}

namespace {
// The integer after `from` in the text, up to `until`.
bool IntBetween(const CAtlStringA& text, int from, char until, long& value, int& end)
{
    end = text.Find(until, from);
    if (end < 0)
        return false;
    value = std::strtol(text.Mid(from, end - from).GetString(), nullptr, 10);
    return true;
}

// Calls `piece` with each run of [text, last) between blanks that holds a comma, and where that
// comma is, until it answers false; the count of pieces it accepted.
template <class Piece>
unsigned ForEachPointPiece(const char* text, const char* last, Piece piece)
{
    unsigned count = 0;
    for (const char* at = text; at < last;) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        // Pieces are short: one pass by hand finds both the blank and the comma.
        const char* end = at;
        const char* comma = nullptr;
        for (; end < last && *end != ' '; ++end)
            if (*end == ',' && !comma)
                comma = end;
        if (comma) {
            if (!piece(at, comma, end))
                break;
            ++count;
        }
        at = end;
    }
    return count;
}

// The points of a `points` text, and of a path's `d` text: a pair of blank-separated pieces each,
// the text taken with one blank after it. Both stop once past `limit`.
unsigned CountPointPieces(const char* text, const char* last, unsigned limit)
{
    unsigned count = 0;
    ForEachPointPiece(text, last, [&](const char*, const char*, const char*) { return ++count <= limit; });
    return count;
}

unsigned CountPathPairs(const char* text, const char* last, unsigned limit)
{
    unsigned blanks = 1;
    for (const char* at = text; blanks / 2 <= limit && at < last; ++at) {
        at = static_cast<const char*>(std::memchr(at, ' ', size_t(last - at)));
        if (!at)
            break;
        ++blanks;
    }
    return blanks / 2;
}

bool Named(const char* text, size_t length, const char* name)
{
    return std::strlen(name) == length && std::memcmp(text, name, length) == 0;
}

// The points of a document's text as its attributes stand before parsing. Entities only add
// blanks and commas when decoded, so the count is never above that of the parsed document.
class PointsBeforeParsing : public XmlAttributeVisitor {
public:
    void Attribute(const char* element, size_t elementLength, const char* name, size_t nameLength,
                   const char* value, size_t valueLength) override
    {
        if (count > kMaxPointsPerDocument)
            return;
        if (Named(name, nameLength, "points"))
            count += CountPointPieces(value, value + valueLength, kMaxPointsPerDocument - count);
        else if (Named(element, elementLength, "path") && Named(name, nameLength, "d"))
            count += CountPathPairs(value, value + valueLength, kMaxPointsPerDocument - count);
    }
    unsigned count = 0;
};

// TinyXML steps over a multi-byte character by its lead byte alone, past the end of a text
// whose last character is cut short: only well-formed UTF-8 reaches it.
bool IsWellFormedUTF8(const char* text, size_t length)
{
    const UTF8* p = reinterpret_cast<const UTF8*>(text);
    const UTF8* end = p + length;
    while (p < end) {
        if (end - p >= 8) {  // plain ASCII eight bytes at a time
            uint64_t eight;
            std::memcpy(&eight, p, sizeof eight);
            if ((eight & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        if (!isLegalUTF8Sequence(p, end))
            return false;
        p += trailingBytesForUTF8[*p] + 1;
    }
    return true;
}

const char* const DASH_FORMATS[] = {nullptr, "%i,%i", "%i,%i", "%i,%i,%i,%i", "%i,%i,%i,%i,%i,%i"};
}  // namespace

int CXMLAnnotationHelper::NestingDepth(const char* text, int limit)
{
    return XmlNestingDepth(text, limit);
}

HRESULT CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(IAnnotation4Base* a, CAtlStringA& out,
                                                              XSAVE mode)
{
    CComPtr<IZENTAXMLWriter> writer;
    HRESULT hr = IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    if (FAILED(hr))
        return hr;
    if (!a)
        return E_INVALIDARG;
    hr = a->SaveToXML(mode, writer, 0);
    if (FAILED(hr))
        return hr;
    out = writer->get_output();
    return S_OK;
}

namespace {
// The user data of a document read as made in process.
char IN_PROCESS_MARK;
}  // namespace

XmlOrigin CXMLAnnotationHelper::GetOrigin(const TiXmlNode* node)
{
    const TiXmlDocument* document = node ? node->GetDocument() : nullptr;
    return document && document->GetUserData() == &IN_PROCESS_MARK ? XmlOrigin::InProcess : XmlOrigin::Foreign;
}

void CXMLAnnotationHelper::SetOrigin(TiXmlDocument& document, XmlOrigin origin)
{
    document.SetUserData(origin == XmlOrigin::InProcess ? &IN_PROCESS_MARK : nullptr);
}

HRESULT CXMLAnnotationHelper::CreateAnnotationFromXMLText(const char* text, ITempFileManager* m,
                                                          IAnnotation4Base** out, XmlOrigin origin)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    const size_t length = text ? std::strlen(text) : 0;
    if (!text || length > MAX_TEXT_LENGTH || !IsWellFormedUTF8(text, length))
        return E_INVALIDARG;
    // Nesting and points are counted in one pass over the text, before TinyXML spends time on it.
    PointsBeforeParsing points;
    if (XmlNestingDepth(text, length, MAX_NESTING, &points) > MAX_NESTING || points.count > kMaxPointsPerDocument)
        return E_INVALIDARG;
    boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument);
    HRESULT hr = TiXmlHelper::InitializeTiXmlDocumentFromText(document, text);
    if (FAILED(hr) || CountDocumentPoints(document->RootElement(), kMaxPointsPerDocument) > kMaxPointsPerDocument)
        return E_INVALIDARG;
    SetOrigin(*document, origin);
    return CreateAnnotationFromXMLNode(document->FirstChildElement(), m, out, false);
}

HRESULT CXMLAnnotationHelper::CreateAnnotationFromXMLNode(TiXmlElement* e, ITempFileManager* m,
                                                          IAnnotation4Base** out, bool newIds)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!e || !e->Value())
        return E_INVALIDARG;
    if (NameIs(e->Value(), "defs")) {
        SDBrushHelper::AttachTempFileManager(m);
        TiXmlNode* parent = e->Parent();
        if (!parent)
            return E_INVALIDARG;
        for (TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (NameIs(child->Value(), "defs")) {
                SDBrushHelper::LoadFromXML(child);
                continue;
            }
            if (SUCCEEDED(CreateAnnotationFromXMLNode(child, m, out, false)))
                return S_OK;
        }
        return E_INVALIDARG;
    }
    HRESULT hr;
    ANNOTATION_TYPE type = GetElementType(e, hr);
    if (FAILED(hr))
        return hr;
    CComPtr<IAnnotation4Base> made = CreateAnnotationObject(type, m);
    if (!made)
        return E_FAIL;
    if (newIds)
        made->setNewGuidNeeded(true);
    if (FAILED(made->LoadFromXML(e)))
        return E_FAIL;
    *out = made.Detach();
    return S_OK;
}

HRESULT CXMLAnnotationHelper::LoadSubAnnotationsFromNode(CAnnotationArray& members, TiXmlElement* e,
                                                         ITempFileManager* m)
{
    if (!e)
        return E_INVALIDARG;
    for (TiXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (!child->Value())
            return E_INVALIDARG;
        if (NameIs(child->Value(), "defs")) {
            SDBrushHelper::AttachTempFileManager(m);
            SDBrushHelper::LoadFromXML(child);
            continue;
        }
        CComPtr<IAnnotation4Base> a;
        if (SUCCEEDED(CreateAnnotationFromXMLNode(child, m, &a, false))) {
            members.Add(a);
            continue;
        }
        if (NameIs(child->Value(), "a")) {
            const char* href = child->Attribute("xlink:href");
            if (!href)
                return E_INVALIDARG;
            CAtlString link(href);
            if (!link.IsEmpty() && !members.IsEmpty())
                members[members.GetCount() - 1]->PutProperty(CStringProp(8, link));
        }
    }
    return S_OK;
}

bool CXMLAnnotationHelper::LoadBoundingBoxFromXML(TiXmlElement* e, float& left, float& top, float& right,
                                                  float& bottom)
{
    double x, y, w, h;
    if (FAILED(ScanPageNumberAttribute(e, "x", x)) || FAILED(ScanPageNumberAttribute(e, "y", y)) ||
        FAILED(ScanPageNumberAttribute(e, "width", w)) || FAILED(ScanPageNumberAttribute(e, "height", h)))
        return false;
    left = float(x);
    top = float(y);
    right = float(x + w);
    bottom = float(y + h);
    return true;
}

void CXMLAnnotationHelper::WriteBoundingBoxToXML(IZENTAXMLWriter* writer, const RectF& box)
{
    writer->WriteFloatAttribute("x", box.X);
    writer->WriteFloatAttribute("y", box.Y);
    writer->WriteFloatAttribute("width", box.Width);
    writer->WriteFloatAttribute("height", box.Height);
}

RectF CXMLAnnotationHelper::WrittenBoundingBox(const RectF& box)
{
    const double x = WrittenNumber(box.X, 2), y = WrittenNumber(box.Y, 2);
    const float left = float(x), top = float(y);
    const float right = float(x + WrittenNumber(box.Width, 2)), bottom = float(y + WrittenNumber(box.Height, 2));
    return RectF(left, top, right - left, bottom - top);
}

HRESULT CXMLAnnotationHelper::GetPointsAttributeFromNode(TiXmlElement* e, CAtlArray<PointF>& points)
{
    points.RemoveAll();
    const char* text = e ? e->Attribute("points") : nullptr;
    if (!text)
        return E_INVALIDARG;
    // Pieces between blanks; each "x,y" of them a point, the others skipped. Counted first, so
    // that the array is sized once.
    const char* const last = text + std::strlen(text);
    const unsigned count = CountPointPieces(text, last, kMaxPointsPerStroke);
    if (count > kMaxPointsPerStroke || !points.SetCount(count))
        return E_INVALIDARG;
    PointF* next = count ? &points[0] : nullptr;
    const unsigned read = ForEachPointPiece(text, last, [&](const char* at, const char* comma, const char* end) {
        if (!ReadPageNumber(at, comma, next->X) || !ReadPageNumber(comma + 1, end, next->Y))
            return false;
        ++next;
        return true;
    });
    if (read == count)
        return S_OK;
    points.RemoveAll();
    return E_INVALIDARG;
}

unsigned CXMLAnnotationHelper::CountPoints(const char* text, unsigned limit)
{
    return text ? CountPointPieces(text, text + std::strlen(text), limit) : 0;
}

unsigned CXMLAnnotationHelper::CountPathPoints(const char* d, unsigned limit)
{
    return d ? CountPathPairs(d, d + std::strlen(d), limit) : 0;
}

unsigned CXMLAnnotationHelper::CountDocumentPoints(const TiXmlElement* e, unsigned limit)
{
    unsigned count = 0;
    for (; e && count <= limit; e = e->NextSiblingElement()) {
        count += CountPoints(e->Attribute("points"), limit - count);
        if (NameIs(e->Value(), "path") && count <= limit)
            count += CountPathPoints(e->Attribute("d"), limit - count);
        if (count <= limit)
            count += CountDocumentPoints(e->FirstChildElement(), limit - count);
    }
    return count;
}

HRESULT CXMLAnnotationHelper::GetDashStyleAttributeFromElement(TiXmlElement* e, const char* name,
                                                               eSDDashStyle* style)
{
    const char* text = e ? e->Attribute(name) : nullptr;
    if (!text || !*text)
        return E_FAIL;
    int v[7];
    int count = std::sscanf(text, "%i,%i,%i,%i,%i,%i,%i", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    switch (count) {
    case 2: *style = v[0] == v[1] ? eSDDashStyleDot : eSDDashStyleDash; return S_OK;
    case 4: *style = eSDDashStyleDashDot; return S_OK;
    case 6: *style = eSDDashStyleDashDotDot; return S_OK;
    default: return E_FAIL;
    }
}

void CXMLAnnotationHelper::WriteDashStyleAttribute(IZENTAXMLWriter* writer, const char* name,
                                                   eSDDashStyle style, int w)
{
    CAtlStringA value;
    if (style >= 1 && style <= 4)
        value.Format(DASH_FORMATS[style], style == 2 ? w : 3 * w, w, w, w, w, w);
    writer->WriteTextAttribute(name, value);
}

HRESULT CXMLAnnotationHelper::GetTransformAttributeFromNode(TiXmlElement* e, const char* name,
                                                            float* rotation, bool* mirrorX, bool* mirrorY)
{
    *rotation = 0;
    *mirrorX = *mirrorY = false;
    const char* text = e ? e->Attribute(name) : nullptr;
    if (!text)
        return E_INVALIDARG;
    if (!*text)
        return E_FAIL;
    CAtlStringA t(text);
    int rotate = t.Find("rotate(");
    if (rotate >= 0) {
        int comma = t.Find(',', rotate + 7);
        if (comma >= 0) {
            if (!ReadPageNumber(t.GetString() + rotate + 7, t.GetString() + comma, *rotation))
                return E_REFUSED_NUMBER;
        }
    }
    int scale = t.Find("scale(");
    long sx = 1, sy = 1;
    int end = 0;
    if (scale >= 0 && IntBetween(t, scale + 6, ',', sx, end) && IntBetween(t, end + 1, ')', sy, end)) {
        *mirrorX = sx == -1;
        *mirrorY = sy == -1;
    }
    return S_OK;
}

HRESULT CXMLAnnotationHelper::GetLineCapFromNode(TiXmlElement* e, const char* name, eSDLineCap* cap)
{
    const char* text = e ? e->Attribute(name) : nullptr;
    if (!text)
        return E_INVALIDARG;
    if (std::strlen(text) < 5)
        return E_FAIL;
    const char* n = text + 5;
    if (!std::strncmp(n, "Square", 6))
        *cap = eSDLineCapSquareAnchor;
    else if (!std::strncmp(n, "Circle", 6))
        *cap = eSDLineCapRoundAnchor;
    else if (!std::strncmp(n, "Arrow", 5))
        *cap = eSDLineCapArrowAnchor;
    else if (!std::strncmp(n, "Diamond", 7))
        *cap = eSDLineCapDiamondAnchor;
    else
        return E_FAIL;
    return S_OK;
}

namespace {
CAtlStringA FileHref(const CAtlString& link)
{
    CAtlString rest = link;
    if (rest.Find(L"file://attachments/") == 0)
        rest = rest.Mid(19);
    else if (rest.Find(L"file://") == 0)
        rest = rest.Mid(7);
    return CAtlStringA(rest);
}

bool PageNumber(const boost::shared_ptr<IAnnotationResource>& provider, const CAtlString& link,
                long page, int& number)
{
    return provider && provider->LookUpPageNumber(link, page, &number) == S_OK;
}

void WritePageClick(IZENTAXMLWriter* writer, int number)
{
    CAtlStringA click;
    click.Format("displayPageWithUpdate(evt,%d)", number);
    writer->WriteTextAttribute("onclick", click);
}
}  // namespace

HRESULT CXMLAnnotationHelper::CreateAnnotationLinkTagStart(IZENTAXMLWriter* writer, const wchar_t* link,
                                                           float, float, float, float, bool iconMode,
                                                           const boost::shared_ptr<IAnnotationResource>& provider,
                                                           long page)
{
    tagLINK_TYPE kind = LINK_WEB;
    CAtlString text(link);
    if (iconMode || FindQLLinkType(text, kind) != S_OK)
        return S_OK;
    int number = 0;
    switch (kind) {
    case LINK_WEB:
        writer->startElement("a");
        writer->WriteTextAttributeW("xlink:href", link);
        break;
    case LINK_FILE:
        writer->startElement("a");
        writer->WriteTextAttribute("xlink:href", FileHref(text));
        break;
    case LINK_FIRSTPAGE:
    case LINK_LASTPAGE:
    case LINK_PAGE:
        if (PageNumber(provider, text, page, number)) {
            writer->startElement("a");
            WritePageClick(writer, number);
        }
        break;
    case LINK_PREVIOUSPAGE:
        writer->startElement("a");
        writer->WriteTextAttribute("onclick", "onPagePrev(evt)");
        break;
    case LINK_NEXTPAGE:
        writer->startElement("a");
        writer->WriteTextAttribute("onclick", "onPageNext(evt)");
        break;
    }
    return S_OK;
}

HRESULT CXMLAnnotationHelper::CreateAnnotationLinkTagEnd(IZENTAXMLWriter* writer, const wchar_t* link,
                                                         float x, float y, float w, float h, bool iconMode,
                                                         const boost::shared_ptr<IAnnotationResource>& provider,
                                                         long page)
{
    tagLINK_TYPE kind = LINK_WEB;
    CAtlString text(link);
    if (FindQLLinkType(text, kind) != S_OK)
        return S_OK;
    int number = 1;
    if (!iconMode) {
        const bool opened = kind == LINK_WEB || kind == LINK_FILE || kind == LINK_PREVIOUSPAGE ||
                            kind == LINK_NEXTPAGE || PageNumber(provider, text, page, number);
        if (opened)
            writer->endElement("a");
        return S_OK;
    }
    writer->startElement("a");
    if (kind == LINK_WEB)
        writer->WriteTextAttributeW("xlink:href", link);
    else if (kind == LINK_FILE)
        writer->WriteTextAttribute("xlink:href", FileHref(text));
    else if (provider) {
        PageNumber(provider, text, page, number);
        WritePageClick(writer, number);
    }
    writer->startElement("image");
    writer->WriteFloatAttribute("x", x);
    writer->WriteFloatAttribute("y", y);
    writer->WriteFloatAttribute("width", w);
    writer->WriteFloatAttribute("height", h);
    const LinkIcon& icon = GetLinkIcon(kind);
    writer->WriteBase64Attribute("xlink:href", icon.bytes, long(icon.count));
    writer->endElement("image");
    writer->endElement("a");
    return S_OK;
}

HRESULT AddBase64hrefToElement(const CAtlString& file, const char* attribute, IZENTAXMLWriter* writer)
{
    CAtlStringA value;
    HRESULT hr = ConvertBinaryFileToBase64String(CZentaFilePath(file), value, BASE64_PREFIX);
    if (FAILED(hr))
        return hr;
    writer->WriteTextAttribute(attribute, value);
    return S_OK;
}

bool HasBase64Prefix(const char* text)
{
    return text && std::strncmp(text, BASE64_PREFIX, BASE64_PREFIX_LENGTH) == 0;
}

HRESULT DecodeBase64Reference(const char* data, long length, std::vector<BYTE>& bytes, CAtlString& extension)
{
    if (!data || length < BASE64_PREFIX_LENGTH || !HasBase64Prefix(data))
        return E_INVALIDARG;
    const char* text = data + BASE64_PREFIX_LENGTH;
    const unsigned long count = static_cast<unsigned long>(length - BASE64_PREFIX_LENGTH);
    if (count / 4 * 3 > CXMLAnnotationHelper::MAX_DATA_BYTES)
        return E_INVALIDARG;
    bytes.resize(count / 4 * 3 + 3);
    unsigned long decoded = 0;
    if (count < 4 || !decode64(text, count, bytes.data(), &decoded)) {
        bytes.clear();
        return E_INVALIDARG;
    }
    bytes.resize(decoded);
    if (extension.IsEmpty()) {
        const BYTE* b = bytes.data();
        const bool six = decoded >= 6;
        if (six && !std::memcmp(b + 1, "PNG", 3))
            extension = L".png";
        else if (six && !std::memcmp(b, "FWS", 3))
            extension = L".swf";
        else if (six && !std::memcmp(b, "FLV", 3))
            extension = L".flv";
        else if (six && !std::memcmp(b, "GIF", 3))
            extension = L".gif";
        else
            extension = L".jpeg";
    }
    return S_OK;
}

HRESULT WriteBytesToNewTempFile(const std::vector<BYTE>& bytes, const CAtlString& extension, const CAtlString& prefix,
                                CZentaFilePath* out)
{
    CZentaFilePath path;
    FILE* file = CreateExclusiveTempFile(extension, prefix, path);
    if (!file)
        return E_FAIL;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.GetFilePathStringA().GetString());
        return E_FAIL;
    }
    *out = path;
    return S_OK;
}

HRESULT CreateTempFileFromBase64Bytes(const char* data, long length, CZentaFilePath* out,
                                      const CAtlString& extension, const CAtlString& prefix)
{
    if (!out)
        return E_INVALIDARG;
    std::vector<BYTE> bytes;
    CAtlString suffix = extension;
    const HRESULT hr = DecodeBase64Reference(data, length, bytes, suffix);
    return FAILED(hr) ? hr : WriteBytesToNewTempFile(bytes, suffix, prefix, out);
}
