#include <gtest/gtest.h>

#include <QBrush>
#include <tinyxml.h>

#include "CBrushProperties.h"
#include "SDBrush.h"
#include "SDBrushHelper.h"
#include "SDSolidBrush.h"

namespace {

TiXmlElement* ParseInto(TiXmlDocument& document, const std::string& text)
{
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return document.FirstChildElement();
}

SDBrushConfigure Gradient(int mode, Color first, Color second)
{
    SDBrushConfigure s(SDBrushHelper::GetNextAvailableID(false), CAtlString());
    s.SetActiveBrushType(eSDBrushTypeLinearGradient);
    s.gradient.mode = mode;
    s.gradient.first = first;
    s.gradient.second = second;
    return s;
}

TEST(FillDefinitions, GradientModesAndStopAlphasRoundTrip)
{
    const struct {
        int mode;
        const char* coordinates;
        uint32_t first, second;
        int firstAlphaRead;
    } cases[] = {
        {3, "x1=\"100%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"", 0xFF102030u, 0x02FFFFFFu, 255},
        {1, "x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"", 0x02102030u, 0xFF000000u, 1},
        {0, "x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\"", 0x80FF0000u, 0xFF000000u, 128},
    };
    for (const auto& c : cases) {
        SDBrushHelper::BeginDocument();
        SDBrushConfigure s = Gradient(c.mode, Color(c.first), Color(c.second));
        std::string svg = s.GetSVGString().GetString();
        EXPECT_NE(std::string::npos, svg.find(c.coordinates)) << svg;
        if (c.first >> 24 == 0xFF)
            EXPECT_NE(std::string::npos, svg.find("stop-opacity:1.000000")) << svg;
        TiXmlDocument document;
        ASSERT_EQ(S_OK, SDBrushHelper::LoadFromXML(ParseInto(document, svg)));
        SDBrushConfigure read;
        ASSERT_TRUE(SDBrushHelper::QueryBrush(CAtlString(s.GetAlias()), read));
        EXPECT_EQ(c.mode, read.gradient.mode);
        EXPECT_EQ(c.firstAlphaRead, read.gradient.first.GetA());
        EXPECT_EQ(c.first & 0xFFFFFF, read.gradient.first.GetValue() & 0xFFFFFF);
        EXPECT_EQ(s.GetID(), read.GetID());
    }
    EXPECT_NE(std::string::npos, SDBrushHelper::GetSVGLinearGradientStyle(Color(0x02000000u)).Find("0.007843"));
}

TEST(FillDefinitions, HatchColoursAreOpaque)
{
    SDBrushHelper::BeginDocument();
    SDBrushConfigure s(7, CAtlString());
    s.SetActiveBrushType(eSDBrushTypeHatch);
    s.hatch.fore = Color(0x80FF0000u);
    s.hatch.width = 8.7f;
    std::string svg = s.GetSVGString().GetString();
    EXPECT_NE(std::string::npos, svg.find("st_hbfgcolor=\"#ff0000\"")) << svg;
    EXPECT_NE(std::string::npos, svg.find("width=\"8\"")) << svg;
    TiXmlDocument document;
    SDBrushHelper::LoadFromXML(ParseInto(document, svg));
    SDBrushConfigure read;
    ASSERT_TRUE(SDBrushHelper::QueryBrush(L"7", read));
    EXPECT_EQ(0xFFFF0000u, read.hatch.fore.GetValue());
    EXPECT_EQ(eSDBrushTypeHatch, read.GetActiveBrushType());
}

TEST(FillDefinitions, IdsAndKeys)
{
    SDBrushHelper::BeginDocument();
    TiXmlDocument document;
    SDBrushHelper::LoadFromXML(ParseInto(document,
        "<defs class=\"st_brush\"><pattern id=\"abc\" st_hbfgcolor=\"#000000\" st_hbbkcolor=\"none\" st_hbstyle=\"3\"/>"
        "<pattern id=\"50\" st_hbfgcolor=\"#000000\" st_hbbkcolor=\"#ffffff\" st_hbstyle=\"4\"/>"
        "<pattern id=\"broken\" st_hbfgcolor=\"#000000\"/></defs>"));
    SDBrushConfigure read;
    ASSERT_TRUE(SDBrushHelper::QueryBrush(L"abc", read));
    EXPECT_EQ(4000002, read.GetID());
    EXPECT_EQ(0xFFFFFFFFu, read.hatch.back.GetValue());
    EXPECT_FALSE(SDBrushHelper::QueryBrush(L"broken", read));
    EXPECT_EQ(51, SDBrushHelper::GetNextAvailableID(false));
    TiXmlDocument again;
    SDBrushHelper::LoadFromXML(ParseInto(again,
        "<defs><pattern id=\"abc\" st_hbfgcolor=\"#000000\" st_hbbkcolor=\"none\" st_hbstyle=\"9\"/></defs>"));
    ASSERT_TRUE(SDBrushHelper::QueryBrush(L"abc", read));
    EXPECT_EQ(9, read.hatch.style);
    TiXmlDocument other;
    EXPECT_EQ(E_FAIL, SDBrushHelper::LoadFromXML(ParseInto(other, "<defs class=\"other\"><pattern id=\"60\"/></defs>")));
}

TEST(FillDefinitions, StyleReferencesAndColours)
{
    const struct {
        const wchar_t* style;
        const wchar_t* id;
    } cases[] = {{L"fill:url(#7)", L"7"}, {L"fill:url(#12);stroke:none", L"12"}, {L"fill:#ff0000", L""}};
    for (const auto& c : cases)
        EXPECT_EQ(0, SDBrushHelper::GetSVGFillStyleID(c.style).Compare(c.id)) << CAtlStringA(c.style).GetString();
    EXPECT_EQ(0u, SDBrushHelper::GetColorFromSVGLinearGradient("no colour").GetValue());
    EXPECT_EQ(0x7F7F7Fu, Gradient(0, Color(0xFF000000u), Color(0xFFFFFFFFu)).Pseudo_GetColor());
    SDBrushConfigure none;
    EXPECT_EQ(0xFFFFFFu, none.Pseudo_GetColor());
}

TEST(FillSettings, BrushesAndComparison)
{
    SDBrushConfigure clear;
    SDBrushPtr opaque = clear.GetBrush(false);
    ASSERT_TRUE(opaque);
    EXPECT_EQ(0xFFFFFFFFu, opaque->GetRawBrush()->color().rgba());
    SDBrushPtr invisible = clear.GetBrush(0, false);
    EXPECT_EQ(0x00FFFFFFu, invisible->GetRawBrush()->color().rgba());
    SDBrushConfigure a = Gradient(1, Color(0xFF000000u), Color(0xFFFFFFFFu));
    SDBrushConfigure b = a;
    b.gradient.rect = RectF(1, 2, 3, 4);
    EXPECT_TRUE(a.IsSame(b));
    b.gradient.mode = 2;
    EXPECT_FALSE(a == b);
    bool same = true;
    EXPECT_TRUE(a.IsSameSettingWithID(b, same));
    EXPECT_FALSE(same);
    CBrushProperties property(a);
    std::unique_ptr<CAnnProp> clone(property.Clone());
    EXPECT_EQ(79u, clone->m_id);
    EXPECT_TRUE(clone->IsEqual(property));
    EXPECT_EQ(eSDBrushTypeTransparent, CBrushProperties().m_setting.GetActiveBrushType());
}

TEST(FillSettings, AMixedFillIsSolidWhite)
{
    CBrushProperties mixed(Gradient(1, Color(0xFF000000u), Color(0xFF0000FFu)));
    mixed.SetInvalidValue();
    EXPECT_EQ(eSDBrushTypeSolid, mixed.m_setting.GetActiveBrushType());
    EXPECT_EQ(0xFFFFFFFFu, mixed.m_setting.solid.colour.GetValue());
}

}  // namespace

#include <fstream>
#include <sys/stat.h>

#include "CXMLAnnotationHelper.h"
#include "CZentaFilePath.h"
#include "ITempFileManager.h"
#include "OffscreenApplication.h"

namespace {

// A manager over one folder: stored names are "images/" and the file name.
class FolderManager : public ITempFileManager {
public:
    explicit FolderManager(const CAtlString& folder) : m_folder(folder) {}
    CZentaFilePath GetFilePath(const CAtlString& stored) override
    {
        return CZentaFilePath(m_folder + L"/" + SDBrushHelper::FileNameOf(stored));
    }
    CZentaFilePath GetFolder() override { return CZentaFilePath(m_folder); }
    CAtlString AddFile(const CZentaFilePath& file, const CAtlString&) override
    {
        added.push_back(file.GetFilePathString());
        return CAtlString(L"images/") + file.GetFileName();
    }
    std::vector<CAtlString> added;

private:
    CAtlString m_folder;
};

CAtlString TempFolderOfFills()
{
    CAtlString path = CZentaFilePath::CreateTempFileName(L".probe", L"probe").GetFilePathString();
    return path.Left(path.ReverseFind(L'/'));
}

TEST(FillTextures, PicturesFollowTheirFolderOrManager)
{
    offscreen_application::EnsureApplication();
    SDTextureBrushConfigure t;
    t.documentName = L"images/pic.png";
    t.ReAttachTextureImage(L"/some/folder");
    EXPECT_EQ(0, t.imagePath.Compare(L"/some/folder/pic.png"));
    SDTextureBrushConfigure u;
    u.imagePath = L"/else/where/b.jpg";
    u.ReAttachTextureImage(L"/some/folder");
    EXPECT_EQ(0, u.documentName.Compare(L"images\\b.jpg"));
    EXPECT_EQ(0, u.imagePath.Compare(L"/some/folder/b.jpg"));

    const CAtlString folder = TempFolderOfFills();
    const CAtlString source = folder + L"/source.png";
    std::ofstream(CAtlStringA(source).GetString()) << "bytes";
    SDTextureBrushConfigure copied;
    EXPECT_EQ(E_INVALIDARG, copied.HandleImageInternallySinceNoTempFileManager(CZentaFilePath(folder + L"/none.png")));
    ASSERT_EQ(S_OK, copied.HandleImageInternallySinceNoTempFileManager(CZentaFilePath(source)));
    EXPECT_EQ(0, CZentaFilePath(copied.imagePath).GetFileName().Find(L"QLKImageTemp"));
    EXPECT_TRUE(CZentaFilePath(copied.imagePath).FileExists());

    FolderManager manager(folder + L"/store");
    mkdir(CAtlStringA(folder + L"/store").GetString(), 0700);
    SDBrushConfigure setting;
    setting.SetActiveBrushType(eSDBrushTypeTexture);
    setting.texture.imagePath = source;
    SDBrushHelper::RelocateBrushImageResource(&manager, setting);
    EXPECT_EQ(0, setting.texture.documentName.Compare(L"images/source.png"));
    EXPECT_TRUE(CZentaFilePath(folder + L"/store/source.png").FileExists());

    SDBrushHelper::BeginDocument();
    SDBrushHelper::AttachTempFileManager(&manager);
    TiXmlDocument document;
    CXMLAnnotationHelper::SetOrigin(document, XmlOrigin::InProcess);
    SDBrushHelper::LoadFromXML(ParseInto(document, "<defs class=\"st_brush\"><pattern class=\"st_texture\" id=\"5\">"
                                                   "<image xlink:href=\"/outside/x.png\"/></pattern>"
                                                   "<pattern class=\"st_texture\" id=\"6\"><image xlink:href=\"IMAGES/y.png\"/></pattern></defs>"));
    SDBrushHelper::AttachTempFileManager(nullptr);
    SDBrushConfigure read;
    ASSERT_TRUE(SDBrushHelper::QueryBrush(L"5", read));
    EXPECT_EQ(0, read.texture.documentName.Compare(L"images/x.png"));
    ASSERT_EQ(1u, manager.added.size());
    ASSERT_TRUE(SDBrushHelper::QueryBrush(L"6", read));
    EXPECT_EQ(0, read.texture.documentName.Compare(L"IMAGES/y.png"));
    EXPECT_EQ(1u, manager.added.size());
}

// A document from outside names no picture beyond its own media folder: its local paths and
// stored names climbing out read as no picture, and nothing is copied into the document.
TEST(FillTextures, AForeignDocumentsPicturesStayInItsMediaFolder)
{
    offscreen_application::EnsureApplication();
    FolderManager manager(TempFolderOfFills());
    SDBrushHelper::BeginDocument();
    SDBrushHelper::AttachTempFileManager(&manager);
    TiXmlDocument document;
    SDBrushHelper::LoadFromXML(ParseInto(document, "<defs class=\"st_brush\">"
                                                   "<pattern class=\"st_texture\" id=\"7\"><image xlink:href=\"/outside/x.png\"/></pattern>"
                                                   "<pattern class=\"st_texture\" id=\"8\"><image xlink:href=\"images/../../x.png\"/></pattern>"
                                                   "<pattern class=\"st_texture\" id=\"9\"><image xlink:href=\"images/z.png\"/></pattern></defs>"));
    SDBrushHelper::AttachTempFileManager(nullptr);
    SDBrushConfigure read;
    for (const wchar_t* id : {L"7", L"8"}) {
        ASSERT_TRUE(SDBrushHelper::QueryBrush(id, read)) << id;
        EXPECT_TRUE(read.texture.imagePath.IsEmpty()) << id;
        EXPECT_TRUE(read.texture.documentName.IsEmpty()) << id;
    }
    ASSERT_TRUE(SDBrushHelper::QueryBrush(L"9", read));
    EXPECT_EQ(0, read.texture.documentName.Compare(L"images/z.png"));
    EXPECT_TRUE(manager.added.empty());
}

}  // namespace
