#include "SDBrushHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

#include "AnnotationFileReference.h"
#include "CFileManipulator.h"
#include "ITempFileManager.h"
#include "NumberText.h"
#include "SDHSL.h"

int SDBrushHelper::m_IDCounter = 1;
int SDBrushHelper::m_nTempCounter = 4000001;
ITempFileManager* SDBrushHelper::m_pTempFileManager = nullptr;
bool SDBrushHelper::m_bSaveSVG = false;
bool SDBrushHelper::m_bNonQLDraw = false;
std::set<int> SDBrushHelper::m_BrushIDList;
std::map<CAtlString, SDBrushConfigure> SDBrushHelper::m_Lut;

namespace {
// "#rrggbb" as an opaque colour; "none" gives white.
bool ReadOpaqueColour(const char* text, Color& colour)
{
    if (!text)
        return false;
    if (!std::strcmp(text, "none")) {
        colour = Color(0xFFFFFFFFu);
        return true;
    }
    if (text[0] != '#')
        return false;
    colour = Color(0xFF000000u | (std::strtoul(text + 1, nullptr, 16) & 0xFFFFFF));
    return true;
}

bool ReadInt(TiXmlElement* e, const char* name, int& value)
{
    return e->QueryIntAttribute(name, &value) == TIXML_SUCCESS;
}

HRESULT ReadGradient(TiXmlElement* e, SDBrushConfigure& s)
{
    TiXmlElement* first = e->FirstChildElement("stop");
    if (!ReadInt(e, "st_lgmode", s.gradient.mode) || !ReadInt(e, "st_lgcolors", s.gradient.colourCount) ||
        !first || !first->Attribute("style"))
        return E_FAIL;
    s.gradient.first = SDBrushHelper::GetColorFromSVGLinearGradient(first->Attribute("style"));
    TiXmlElement* second = first->NextSiblingElement("stop");
    if (second && second->Attribute("style"))
        s.gradient.second = SDBrushHelper::GetColorFromSVGLinearGradient(second->Attribute("style"));
    return S_OK;
}

HRESULT ReadHatch(TiXmlElement* e, SDBrushConfigure& s)
{
    int value = 0;
    if (ReadInt(e, "width", value))
        s.hatch.width = float(value);
    if (ReadInt(e, "height", value))
        s.hatch.height = float(value);
    if (!ReadOpaqueColour(e->Attribute("st_hbfgcolor"), s.hatch.fore) ||
        !ReadOpaqueColour(e->Attribute("st_hbbkcolor"), s.hatch.back) || !ReadInt(e, "st_hbstyle", s.hatch.style))
        return E_FAIL;
    return S_OK;
}

HRESULT ReadTexture(TiXmlElement* e, SDBrushConfigure& s)
{
    if (!ReadInt(e, "st_tbmode", s.texture.mode))
        s.texture.mode = 0;
    TiXmlElement* image = e->FirstChildElement("image");
    const char* href = image ? image->Attribute("xlink:href") : nullptr;
    if (!href)
        return S_OK;
    // A stored name may not climb out of the media folder, and a local path is followed only in
    // text this process made; anything else reads as no picture.
    CAnnotationFileReference reference;
    reference.Read(image, href, L"images");
    if (reference.kind != CAnnotationFileReference::STORED && reference.kind != CAnnotationFileReference::LOCAL)
        return S_OK;
    const CAtlString location(href);
    ITempFileManager* manager = SDBrushHelper::GetTempFileManager();
    if (!manager) {
        s.texture.imagePath = location;
    } else if (reference.kind == CAnnotationFileReference::STORED) {
        s.texture.documentName = location;
        s.texture.imagePath = manager->GetFilePath(location).GetFilePathString();
    } else {
        s.texture.documentName = manager->AddFile(reference.file, reference.file.GetBaseFileName());
        s.texture.imagePath = manager->GetFilePath(s.texture.documentName).GetFilePathString();
    }
    s.texture.Flush();
    return S_OK;
}
}  // namespace

int SDBrushHelper::GetNextAvailableID(bool temporary)
{
    return temporary ? ++m_nTempCounter : ++m_IDCounter;
}

void SDBrushHelper::BeginSaveSVG()
{
    m_bSaveSVG = true;
    m_BrushIDList.clear();
}

void SDBrushHelper::EndSaveSVG()
{
    m_bSaveSVG = false;
    m_BrushIDList.clear();
}

void SDBrushHelper::AddSavedBrush(int id)
{
    if (m_bSaveSVG)
        m_BrushIDList.insert(id);
}

bool SDBrushHelper::IsBrushSaved(int id)
{
    return m_bSaveSVG && m_BrushIDList.count(id) != 0;
}

void SDBrushHelper::BeginDocument()
{
    m_IDCounter = 1;
    m_nTempCounter = 4000001;
    m_Lut.clear();
}

void SDBrushHelper::BeginPage()
{
    m_Lut.clear();
}

HRESULT SDBrushHelper::LoadFromXML(TiXmlElement* defs)
{
    if (!defs)
        return E_FAIL;
    const char* cls = defs->Attribute("class");
    if (cls && std::strcmp(cls, "st_brush") != 0)
        return E_FAIL;
    for (TiXmlElement* child = defs->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (!std::strcmp(child->Value(), "linearGradient")) {
            ParseLinearGradient(child);
        } else if (!std::strcmp(child->Value(), "pattern")) {
            const char* kind = child->Attribute("class");
            if (!kind || !std::strcmp(kind, "st_pattern"))
                ParseHatchBrush(child);
            else if (!std::strcmp(kind, "st_texture"))
                ParseTextureBrush(child);
        }
    }
    return S_OK;
}

HRESULT SDBrushHelper::Store(TiXmlElement* e, SDBrushConfigure& s, HRESULT (*read)(TiXmlElement*, SDBrushConfigure&))
{
    const char* idText = e->Attribute("id");
    if (!idText)
        return E_FAIL;
    char* end = nullptr;
    long number = std::strtol(idText, &end, 10);
    const bool numeric = end != idText && number > 0 && number < 0x7FFFFFFF;
    CAtlString key;
    if (numeric) {
        s.SetID(int(number));
        m_IDCounter = std::max(m_IDCounter, int(number));
        key.Format(L"%ld", number);
        m_Lut.erase(key);
    } else {
        key = CAtlString(idText);
    }
    if (FAILED(read(e, s)))
        return E_FAIL;
    if (!numeric) {
        s.SetID(GetNextAvailableID(true));
        m_Lut.erase(key);
    }
    if (m_pTempFileManager)
        s.AttachTempFileManager(m_pTempFileManager);
    m_Lut.insert(std::make_pair(key, s));
    return S_OK;
}

HRESULT SDBrushHelper::ParseLinearGradient(TiXmlElement* e)
{
    SDBrushConfigure s;
    s.SetActiveBrushType(eSDBrushTypeLinearGradient);
    return Store(e, s, ReadGradient);
}

HRESULT SDBrushHelper::ParseHatchBrush(TiXmlElement* e)
{
    SDBrushConfigure s;
    s.SetActiveBrushType(eSDBrushTypeHatch);
    return Store(e, s, ReadHatch);
}

HRESULT SDBrushHelper::ParseTextureBrush(TiXmlElement* e)
{
    SDBrushConfigure s;
    s.SetActiveBrushType(eSDBrushTypeTexture);
    return Store(e, s, ReadTexture);
}

bool SDBrushHelper::QueryBrush(const CAtlString& id, SDBrushConfigure& setting)
{
    auto found = m_Lut.find(id);
    if (found == m_Lut.end())
        return false;
    setting = found->second;
    if (m_pTempFileManager)
        setting.AttachTempFileManager(m_pTempFileManager);
    return true;
}

CAtlString SDBrushHelper::GetSVGFillStyleID(const CAtlString& style)
{
    if (style.Find(L"fill:url") < 0)
        return CAtlString();
    CAtlString rest = style;
    rest.TrimLeft(L"fill:url");
    if (rest.Find(L"(#") < 0)
        return CAtlString();
    rest.TrimLeft(L"(#");
    int close = rest.Find(L')');
    return close < 0 ? rest : rest.Left(close);
}

CAtlStringA SDBrushHelper::GetSVGLinearGradientStyle(Color c)
{
    CAtlStringA style;
    style.Format("stop-color:rgb(%i,%i,%i);stop-opacity:", c.GetR(), c.GetG(), c.GetB());
    AppendFixedNumber(style, c.GetA() / 255.0, 6);
    return style;
}

Color SDBrushHelper::GetColorFromSVGLinearGradient(const char* style)
{
    const char* open = style ? std::strchr(style, '(') : nullptr;
    const char* close = style ? std::strchr(style, ')') : nullptr;
    if (!open || !close || close <= open + 1)
        return Color(0u);
    int r = 0, g = 0, b = 0;
    std::sscanf(open + 1, "%i,%i,%i", &r, &g, &b);
    uint32_t value = uint32_t(r & 0xFF) << 16 | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF);
    const char* opacity = std::strstr(style, "stop-opacity:");
    if (opacity && opacity[13]) {
        double a = ParseNumber(opacity + 13) * 255;
        value |= uint32_t(a >= 0 && a <= 255 ? int(a) : 0) << 24;
    }
    return Color(value);
}

Color SDBrushHelper::GetSecondGradientColorFromFirstGradientColor(Color colour)
{
    SDHSL hsl(colour);
    hsl.lightness = std::min(1.0, hsl.lightness + 0.5);
    return hsl.GetColor();
}

unsigned long SDBrushHelper::GetSecondGradientColorFromFirstGradientColor(unsigned long legacy)
{
    return GetSecondGradientColorFromFirstGradientColor(Color::FromCOLORREF(legacy)).ToCOLORREF();
}

CAtlString SDBrushHelper::FileNameOf(const CAtlString& name)
{
    int slash = std::max(name.ReverseFind(L'/'), name.ReverseFind(L'\\'));
    return name.Mid(slash + 1);
}

void SDBrushHelper::RelocateBrushImageResource(ITempFileManager* manager, SDBrushConfigure& setting)
{
    SDTextureBrushConfigure& t = setting.texture;
    if (setting.GetActiveBrushType() != eSDBrushTypeTexture || !manager || !t.documentName.IsEmpty() || t.manager)
        return;
    const CZentaFilePath picture = t.GetPathToTempFile();
    const CAtlString name = FileNameOf(picture.GetFilePathString());
    t.documentName = CAtlString(L"images/") + name;
    setting.AttachTempFileManager(manager);
    CFileManipulator::CopyFileTo(picture, CZentaFilePath(manager->GetFolder().GetFilePathString() + L"/" + name), false);
}
