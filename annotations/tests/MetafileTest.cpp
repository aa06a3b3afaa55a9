#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoAnnotationMetafile.h"
#include "CompoundTestSupport.h"

namespace metafile_test {

// A part that answers whether it is a picture-fill region and notes the properties put on it.
class RegionPart : public CMemberAnnotation {
public:
    explicit RegionPart(bool region) : region(region) {}
    HRESULT PutProperty(const CAnnProp& p) override
    {
        puts.push_back(p.m_id);
        if (p.m_id == 1)
            fill = static_cast<const CColorProp&>(p).m_value;
        return p.m_id == 1 ? S_OK : CMemberAnnotation::PutProperty(p);
    }
    HRESULT GetProperty(CAnnProp* p) override
    {
        if (p->m_id == 35)
            return static_cast<CBoolProp*>(p)->m_value = region, S_OK;
        if (p->m_id == 1)
            return static_cast<CColorProp*>(p)->m_value = fill, S_OK;
        return CMemberAnnotation::GetProperty(p);
    }

    bool region;
    unsigned long fill = 0x00FFFFFF;
    std::vector<tag_PROPERTYID> puts;
};

CoAnnotationMetafile* NewMetafile(std::initializer_list<IAnnotation4Base*> parts)
{
    auto* metafile = static_cast<CoAnnotationMetafile*>(CreateAnnotationObject(ANNOTATION_METAFILE, nullptr).Detach());
    CAnnotationArrayProp members;
    metafile->GetProperty(&members);
    for (IAnnotation4Base* part : parts)
        members.m_value->Add(CComPtr<IAnnotation4Base>(part));
    return metafile;
}

std::string Image(float x, float y, float width, float height)
{
    return "<image x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" xlink:href=\"images/a.png\"/>";
}

// Parts whose box is a single point are dropped when reading; the box follows the rest.
TEST(Metafile, ReadingDropsSinglePointParts)
{
    CComPtr<IAnnotation4Base> a = FromText("<g class=\"metafile\">" + Image(3, 3, 0, 0) + Image(10, 10, 0, 20) +
                                           Image(7, 8, 0, 0) + Image(20, 5, 30, 10) + Image(60, 60, 0, 0) + "</g>");
    ASSERT_TRUE(a);
    EXPECT_EQ(ANNOTATION_METAFILE, a->GetAnnotationType());
    const CAnnotationArray& parts = static_cast<CoAnnotationMetafile*>(a.p)->GetSubAnnotations();
    ASSERT_EQ(2u, parts.GetCount());
    EXPECT_FLOAT_EQ(0, RawOf(parts[0]).Width);
    EXPECT_FLOAT_EQ(20, RawOf(parts[0]).Height);
    EXPECT_FLOAT_EQ(30, RawOf(parts[1]).Width);
    const RectF box = RawOf(a);
    EXPECT_EQ((std::vector<float>{10, 5, 40, 25}), (std::vector<float>{box.X, box.Y, box.Width, box.Height}));
}

TEST(Metafile, SavesAsAMetafileGroupAndReadsBack)
{
    CComPtr<IAnnotation4Base> a = FromText(std::string("<g class=\"metafile\">") + PEN_A + PEN_B + "</g>");
    ASSERT_TRUE(a);
    const std::string saved = TextOf(a).GetString();
    EXPECT_EQ(0u, saved.find("<g class=\"metafile\" ")) << saved;
    EXPECT_NE(std::string::npos, saved.find("xqk_transform=")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<polyline ")) << saved;
    EXPECT_EQ(2u, static_cast<CoAnnotationMetafile*>(a.p)->GetSubAnnotations().GetCount());
    CComPtr<IAnnotation4Base> again = FromText(saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(ANNOTATION_METAFILE, again->GetAnnotationType());
    EXPECT_EQ(saved, std::string(TextOf(again).GetString()));
    // An export writes the turn as a plain transform.
    const std::string exported = TextOf(a, XSAVE_EXPORT).GetString();
    EXPECT_EQ(0u, exported.find("<g class=\"metafile\" ")) << exported;
    EXPECT_EQ(std::string::npos, exported.find("xqk_transform=")) << exported;
}

// Fill colour and settings reach the picture-fill regions only; transparency and the pick and
// hatch states reach every part.
TEST(Metafile, FillReachesOnlyPictureFillRegions)
{
    RegionPart* plain = new RegionPart(false);
    RegionPart* region = new RegionPart(true);
    RegionPart* second = new RegionPart(true);
    Owned<CoAnnotationMetafile> metafile(NewMetafile({plain, region, second}));
    plain->Release();
    region->Release();
    second->Release();
    EXPECT_EQ(S_OK, metafile->PutProperty(CColorProp(1, 0x000000FF)));
    EXPECT_EQ(0x00FFFFFFul, plain->fill);
    EXPECT_EQ(0x000000FFul, region->fill);
    EXPECT_EQ(0x000000FFul, second->fill);
    second->fill = 0x0000FF00;
    CColorProp fill(1);
    EXPECT_EQ(S_OK, metafile->GetProperty(&fill));
    EXPECT_EQ(0x000000FFul, fill.m_value);
    EXPECT_EQ(S_OK, metafile->PutProperty(CLongProp(3, 90)));
    EXPECT_EQ(S_OK, metafile->PutProperty(CBoolProp(52, true)));
    for (RegionPart* part : {plain, region, second}) {
        EXPECT_EQ(90, part->GetAlpha());
        EXPECT_NE(part->puts.end(), std::find(part->puts.begin(), part->puts.end(), 52u));
    }
    EXPECT_EQ(255, metafile->GetAlpha());
    plain->PutProperty(CLongProp(3, 40));
    CLongProp alpha(3);
    EXPECT_EQ(S_OK, metafile->GetProperty(&alpha));
    EXPECT_EQ(40, alpha.m_value);
    CColorProp colour(0);
    EXPECT_EQ(E_NOTIMPL, metafile->PutProperty(colour));
    EXPECT_EQ(E_NOTIMPL, metafile->GetProperty(&colour));
    // Other properties stay with the metafile itself.
    EXPECT_EQ(S_OK, metafile->PutProperty(CLongProp(4, 2)));
    EXPECT_EQ(2, metafile->GetLockFlags());
    EXPECT_TRUE(std::find(plain->puts.begin(), plain->puts.end(), 4u) == plain->puts.end());
}

TEST(Metafile, WithoutRegionsOrPartsTheFillIsNotThere)
{
    RegionPart* plain = new RegionPart(false);
    Owned<CoAnnotationMetafile> metafile(NewMetafile({plain}));
    plain->Release();
    CColorProp fill(1);
    EXPECT_EQ(E_NOTIMPL, metafile->GetProperty(&fill));
    EXPECT_EQ(S_OK, metafile->PutProperty(CColorProp(1, 0x000000FF)));
    EXPECT_EQ(0x00FFFFFFul, plain->fill);
    Owned<CoAnnotationMetafile> empty(NewMetafile({}));
    CLongProp alpha(3);
    EXPECT_EQ(E_NOTIMPL, empty->GetProperty(&alpha));
}

}  // namespace metafile_test
