#include "SDBrushConfigure.h"

#include <cstdio>

#include "CComPtr.h"
#include "CFileManipulator.h"
#include "ExclusiveTempFile.h"
#include "CZentaFilePath.h"
#include "ITempFileManager.h"
#include "IZENTAXMLWriter.h"
#include "SDBrushHelper.h"
#include "SDHatchBrush.h"
#include "SDImage.h"
#include "SDLinearGradientBrush.h"
#include "SDSolidBrush.h"
#include "SDTextureBrush.h"

namespace {
Color WithAlpha(Color c, BYTE alpha) { return Color(alpha, c.GetR(), c.GetG(), c.GetB()); }
unsigned long Legacy(Color c) { return c.ToCOLORREF(); }
unsigned long Average(Color a, Color b)
{
    return Legacy(Color(0xFF, BYTE((a.GetR() + b.GetR()) / 2), BYTE((a.GetG() + b.GetG()) / 2),
                        BYTE((a.GetB() + b.GetB()) / 2)));
}
bool SameRGBA(Color a, Color b) { return a.GetValue() == b.GetValue(); }
// The colour attribute form of an ARGB colour.
void WriteColour(IZENTAXMLWriter* w, const char* name, Color c) { w->WriteColorAttribute(name, Legacy(c)); }
}  // namespace

SDBrushPtr SDSolidBrushConfigure::GetBrush() const { return SDBrushPtr(new SDSolidBrush(colour)); }
SDBrushPtr SDSolidBrushConfigure::GetBrush(BYTE alpha) const
{
    return SDBrushPtr(new SDSolidBrush(WithAlpha(colour, alpha)));
}
SDBrushPtr SDSolidBrushConfigure::GetTransparentBrush(BYTE alpha)
{
    return SDBrushPtr(new SDSolidBrush(Color(alpha, 0xFF, 0xFF, 0xFF)));
}

SDBrushPtr SDLinearGradientBrushConfigure::GetBrush() const
{
    return SDBrushPtr(new SDLinearGradientBrush(rect, first, second, eSDLinearGradientMode(mode)));
}
SDBrushPtr SDLinearGradientBrushConfigure::GetBrush(BYTE alpha) const
{
    return SDBrushPtr(new SDLinearGradientBrush(rect, WithAlpha(first, alpha), WithAlpha(second, alpha),
                                                eSDLinearGradientMode(mode)));
}

void SDLinearGradientBrushConfigure::GenerateSVG(IZENTAXMLWriter* w, const CAtlStringA& id) const
{
    static const char* const coordinates[][4] = {{"0%", "0%", "100%", "0%"}, {"0%", "0%", "0%", "100%"},
                                                 {"0%", "0%", "100%", "100%"}, {"100%", "0%", "0%", "100%"}};
    const char* const* c = coordinates[(mode >= 1 && mode <= 3) ? mode : 0];
    w->startElement("linearGradient");
    w->WriteTextAttribute("id", id);
    w->WriteTextAttribute("x1", c[0]);
    w->WriteTextAttribute("y1", c[1]);
    w->WriteTextAttribute("x2", c[2]);
    w->WriteTextAttribute("y2", c[3]);
    w->WriteLongAttribute("st_lgmode", mode);
    w->WriteLongAttribute("st_lgcolors", colourCount);
    const Color stops[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        w->startElement("stop");
        w->WriteTextAttribute("offset", i == 0 ? "0%" : "100%");
        w->WriteTextAttribute("style", SDBrushHelper::GetSVGLinearGradientStyle(stops[i]));
        w->endElement("stop");
    }
    w->endElement("linearGradient");
}

SDBrushPtr SDHatchBrushConfigure::GetBrush(bool) const { return SDBrushPtr(new SDHatchBrush(style, fore, back)); }
SDBrushPtr SDHatchBrushConfigure::GetBrush(BYTE alpha, bool) const
{
    return SDBrushPtr(new SDHatchBrush(style, WithAlpha(fore, alpha), WithAlpha(back, alpha)));
}

void SDHatchBrushConfigure::GenerateSVG(IZENTAXMLWriter* w, const CAtlStringA& id) const
{
    w->startElement("pattern");
    w->WriteTextAttribute("class", "st_pattern");
    w->WriteTextAttribute("id", id);
    w->WriteTextAttribute("patternUnits", "userSpaceOnUse");
    w->WriteLongAttribute("x", 0);
    w->WriteLongAttribute("y", 0);
    w->WriteLongAttribute("width", long(width));
    w->WriteLongAttribute("height", long(height));
    WriteColour(w, "st_hbfgcolor", fore);
    WriteColour(w, "st_hbbkcolor", back);
    w->WriteLongAttribute("st_hbstyle", style);
    w->endElement("pattern");
}

CZentaFilePath SDTextureBrushConfigure::GetPathToTempFile() const
{
    if (!manager || documentName.IsEmpty())
        return CZentaFilePath(imagePath);
    return CZentaFilePath(manager->GetFolder().GetFilePathString() + L"\\" +
                          SDBrushHelper::FileNameOf(documentName));
}

void SDTextureBrushConfigure::Flush()
{
    CZentaFilePath file = manager ? GetPathToTempFile() : CZentaFilePath(imagePath);
    if (file.IsEmptyPath())
        picture.reset();
    else
        picture.reset(new SDImage(file.GetFilePathString(), false));
}

void SDTextureBrushConfigure::ReAttachTextureImage(const CAtlString& folder)
{
    if (manager)
        return;
    if (!documentName.IsEmpty() && imagePath.IsEmpty()) {
        imagePath = folder + L"\\" + SDBrushHelper::FileNameOf(documentName);
    } else if (documentName.IsEmpty() && !imagePath.IsEmpty()) {
        const CAtlString name = SDBrushHelper::FileNameOf(imagePath);
        documentName = CAtlString(L"images\\") + name;
        imagePath = folder + L"\\" + name;
    }
    imagePath = CZentaFilePath(imagePath).GetFilePathString();
    Flush();
}

HRESULT SDTextureBrushConfigure::HandleImageInternallySinceNoTempFileManager(const CZentaFilePath& file)
{
    if (!file.FileExists())
        return E_INVALIDARG;
    CZentaFilePath copy;
    FILE* made = CreateExclusiveTempFile(file.GetFileExtension(), L"QLKImageTemp", copy);
    if (!made)
        return E_FAIL;
    std::fclose(made);
    imagePath = copy.GetFilePathString();
    if (CFileManipulator::CopyFileTo(file, copy, false))
        return S_OK;
    std::remove(copy.GetFilePathStringA().GetString());
    return E_FAIL;
}

SDBrushPtr SDTextureBrushConfigure::GetBrush(bool) const
{
    return SDBrushPtr(new SDTextureBrush(picture ? picture->Clone() : SDImagePtr(), eSDWrapMode(mode)));
}

void SDTextureBrushConfigure::GenerateSVG(IZENTAXMLWriter* w, const CAtlStringA& id) const
{
    const long width = picture ? long(picture->GetWidth()) : 32;
    const long height = picture ? long(picture->GetHeight()) : 32;
    w->startElement("pattern");
    w->WriteTextAttribute("class", "st_texture");
    w->WriteTextAttribute("id", id);
    w->WriteTextAttribute("patternUnits", "userSpaceOnUse");
    w->WriteLongAttribute("x", 0);
    w->WriteLongAttribute("y", 0);
    w->WriteLongAttribute("width", width);
    w->WriteLongAttribute("height", height);
    w->WriteLongAttribute("st_tbmode", mode);
    w->startElement("image");
    w->WriteTextAttribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
    w->WriteTextAttribute("transform", "rotate(0.00,0.00,0.00)");
    w->WriteFloatAttribute("x", 0);
    w->WriteFloatAttribute("y", 0);
    w->WriteFloatAttribute("width", float(width));
    w->WriteFloatAttribute("height", float(height));
    w->WriteTextAttributeW("xlink:href", manager ? documentName : imagePath);
    w->endElement("image");
    w->endElement("pattern");
}

SDBrushConfigure::SDBrushConfigure() = default;

SDBrushConfigure::SDBrushConfigure(int id, const CAtlString&) : m_id(id) {}

SDBrushConfigure::SDBrushConfigure(const SDBrushConfigure& o)
    : solid(o.solid), gradient(o.gradient), hatch(o.hatch), texture(o.texture), alpha(o.alpha),
      m_kind(o.m_kind), m_id(o.m_id)
{
    texture.Flush();
}

SDBrushConfigure& SDBrushConfigure::operator=(const SDBrushConfigure& o)
{
    if (this == &o)
        return *this;
    ITempFileManager* const managers[3] = {gradient.manager, hatch.manager, texture.manager};
    m_kind = o.m_kind;
    m_id = o.m_id;
    solid = o.solid;
    gradient = o.gradient;
    hatch = o.hatch;
    texture = o.texture;
    alpha = o.alpha;
    if (!o.gradient.manager)
        gradient.manager = managers[0];
    if (!o.hatch.manager)
        hatch.manager = managers[1];
    if (!o.texture.manager)
        texture.manager = managers[2];
    texture.Flush();
    return *this;
}

SDBrushConfigure::~SDBrushConfigure() = default;

void SDBrushConfigure::SetDefault()
{
    m_kind = eSDBrushTypeSolid;
    solid.colour = Color(0xFFFFFFFFu);
}

void SDBrushConfigure::SetBoundingBox(const RectF& r)
{
    if (m_kind == eSDBrushTypeLinearGradient)
        gradient.rect = r;
}

void SDBrushConfigure::AttachTempFileManager(ITempFileManager* manager)
{
    texture.manager = gradient.manager = hatch.manager = manager;
}

void SDBrushConfigure::ResetID()
{
    m_id = SDBrushHelper::GetNextAvailableID(false);
}

CAtlStringA SDBrushConfigure::GetAlias() const
{
    CAtlStringA alias;
    alias.Format("%d", m_id);
    return alias;
}

SDBrushPtr SDBrushConfigure::GetBrush(BYTE a, bool flag) const
{
    SDBrushPtr brush;
    switch (m_kind) {
    case eSDBrushTypeSolid: brush = solid.GetBrush(a); break;
    case eSDBrushTypeTexture: brush = texture.GetBrush(flag); break;
    case eSDBrushTypeLinearGradient: brush = gradient.GetBrush(a); break;
    case eSDBrushTypeHatch: brush = hatch.GetBrush(a, flag); break;
    case eSDBrushTypeTransparent: brush = SDSolidBrushConfigure::GetTransparentBrush(a); break;
    }
    if (brush)
        brush->SetID(m_id);
    return brush;
}

SDBrushPtr SDBrushConfigure::GetBrush(bool flag) const
{
    SDBrushPtr brush;
    switch (m_kind) {
    case eSDBrushTypeSolid: brush = solid.GetBrush(); break;
    case eSDBrushTypeTexture: brush = texture.GetBrush(flag); break;
    case eSDBrushTypeLinearGradient: brush = gradient.GetBrush(); break;
    case eSDBrushTypeHatch: brush = hatch.GetBrush(flag); break;
    case eSDBrushTypeTransparent: brush = SDSolidBrushConfigure::GetTransparentBrush(255); break;
    }
    if (brush)
        brush->SetID(m_id);
    return brush;
}

HRESULT SDBrushConfigure::GenerateSVG(IZENTAXMLWriter* w) const
{
    const CAtlStringA id = GetAlias();
    if (m_kind != eSDBrushTypeLinearGradient && m_kind != eSDBrushTypeHatch && m_kind != eSDBrushTypeTexture)
        return S_OK;
    w->startElement("defs");
    w->WriteTextAttribute("class", "st_brush");
    if (m_kind == eSDBrushTypeLinearGradient)
        gradient.GenerateSVG(w, id);
    else if (m_kind == eSDBrushTypeHatch)
        hatch.GenerateSVG(w, id);
    else
        texture.GenerateSVG(w, id);
    w->endElement("defs");
    return S_OK;
}

CAtlStringA SDBrushConfigure::GetSVGString() const
{
    CComPtr<IZENTAXMLWriter> writer;
    if (FAILED(IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer)))
        return CAtlStringA();
    GenerateSVG(writer);
    return writer->get_output();
}

bool SDBrushConfigure::IsSame(const SDBrushConfigure& o) const
{
    if (m_kind != o.m_kind || m_id != o.m_id || alpha != o.alpha)
        return false;
    switch (m_kind) {
    case eSDBrushTypeSolid: return SameRGBA(solid.colour, o.solid.colour);
    case eSDBrushTypeTexture:
        return texture.GetPathToTempFile().GetFilePathString().Compare(
                   o.texture.GetPathToTempFile().GetFilePathString()) == 0;
    case eSDBrushTypeLinearGradient:
        return SameRGBA(gradient.first, o.gradient.first) && SameRGBA(gradient.second, o.gradient.second) &&
               gradient.mode == o.gradient.mode && gradient.colourCount == o.gradient.colourCount;
    case eSDBrushTypeHatch:
        return SameRGBA(hatch.fore, o.hatch.fore) && SameRGBA(hatch.back, o.hatch.back) &&
               hatch.style == o.hatch.style;
    default: return true;
    }
}

bool SDBrushConfigure::IsSameSettingWithID(const SDBrushConfigure& o, bool& same) const
{
    if (m_id != o.m_id)
        return false;
    same = IsSame(o);
    return true;
}

unsigned long SDBrushConfigure::Pseudo_GetColor() const
{
    switch (m_kind) {
    case eSDBrushTypeSolid: return Legacy(solid.colour);
    case eSDBrushTypeLinearGradient: return Average(gradient.first, gradient.second);
    case eSDBrushTypeHatch: return Average(hatch.fore, hatch.back);
    default: return 0xFFFFFF;
    }
}
