#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "AnnotationFactory.h"
#include "CAnnotationBase.h"
#include "CTextHelper.h"
#include "CTextProperties.h"
#include "CXMLAnnotationHelper.h"
#include "SandboxLocale.h"
#include "TextTestSupport.h"

namespace document_locale_test {

// One annotation of each kind that writes numbers with decimals: points, boxes, path
// commands, opacity, rotations and transforms.
const char* const kSources[] = {
    "<polyline points=\"10.5,20.3 30.7,40.1 50.2,60.9 \" stroke=\"#ff0000\" stroke-width=\"3\" opacity=\"0.5\" "
    "transform=\"rotate(12.50,30.35,40.60)\"/>",
    "<polyline hilighter=\"1\" points=\"1.3,2.0 3.0,4.7 \" stroke=\"#00ff00\" stroke-width=\"2\" OrigWidth=\"4\" "
    "thicknessMultiplier=\"0.50\"/>",
    "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"3\" points=\"5.5,6.5 7.25,8.75 \"><g class=\"penink\" "
    "inkstyle=\"1\"><polyline points=\"5.5,6.5 7.25,8.75 \" stroke=\"#102030\" stroke-width=\"3\"/></g></g>",
    "<rect x=\"10.25\" y=\"5.75\" width=\"70.5\" height=\"40.25\" stroke=\"#00ff00\" stroke-width=\"3\" "
    "transform=\"rotate(33.75,45.50,25.88)\"/>",
    "<ellipse cx=\"100.25\" cy=\"50.5\" rx=\"20.75\" ry=\"10.5\" stroke=\"#000000\" stroke-width=\"2\"/>",
    "<path fill-rule=\"evenodd\" d=\"M1.25 2.50 L30.75 2.50 L30.75 20.25 z\" stroke=\"#000000\" stroke-width=\"2\"/>",
    "<arc pointx=\"10.5\" pointy=\"10.25\" width=\"100.75\" height=\"60.5\" start-angle=\"45\" sweep-angle=\"180\" "
    "stroke=\"#000000\" stroke-width=\"2\"/>",
    "<line x1=\"1.5\" y1=\"2.25\" x2=\"70.75\" y2=\"40.5\" stroke=\"#0000ff\" stroke-width=\"3\" "
    "transform=\"rotate(-7.25,36.13,21.38)\"/>",
};

// The annotation's text without its identities (fresh for every object) and fill numbers (a
// process-wide counter).
std::string Written(IAnnotation4Base* a)
{
    CAtlStringA text;
    CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(a, text, XSAVE_NORMAL);
    static const std::regex identities(" (xml:id|st_id)=\"[^\"]*\"");
    return std::regex_replace(text.GetString(), identities, "");
}

CComPtr<IAnnotation4Base> Read(const char* text)
{
    CComPtr<IAnnotation4Base> held;
    IAnnotation4Base* read = nullptr;
    if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(text, nullptr, &read) == S_OK)
        held.Attach(read);
    return held;
}

// A turned, mirrored text, whose transform carries a scale with three decimals.
std::string TextDocument()
{
    CComPtr<IAnnotation4Base> text = CreateAnnotationObject(ANNOTATION_TEXT, nullptr);
    const CFontInfo font(L"Liberation Sans", 0, 14, false, false, false, 0x202020);
    CTextHelper::SetText(text, L"Notes on the board", &font, 200, 100, true);
    text->put_RawPosition(RectF(20.5f, 30.25f, 180.75f, 42.5f));
    text->put_Rotation(22.5f);
    static_cast<CAnnotationBase*>(text.p)->SetMirror(true, false);
    return Written(text);
}

struct Document {
    std::vector<std::string> texts;  // one per source, then the text annotation
    std::vector<RectF> boxes;
    std::vector<float> rotations;
};

Document WriteAll(const std::vector<std::string>& sources)
{
    Document d;
    for (const std::string& source : sources) {
        CComPtr<IAnnotation4Base> a = Read(source.c_str());
        if (!a) {
            ADD_FAILURE() << "not read: " << source;
            continue;
        }
        RectF box;
        a->get_RawPosition(&box);
        d.texts.push_back(Written(a));
        d.boxes.push_back(box);
        d.rotations.push_back(a->get_Rotation());
    }
    return d;
}

// What the C locale writes, and writes again from that, is the reference; the tests then run
// under a decimal comma.
class DocumentLocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text_test_support::EnsureApplication();  // Qt takes LC_NUMERIC from the environment here, before the switch
        std::setlocale(LC_NUMERIC, "C");
        for (const char* source : kSources)
            m_sources.emplace_back(source);
        m_sources.push_back(TextDocument());
        m_first = WriteAll(m_sources);
        m_second = WriteAll(m_first.texts);
        ASSERT_EQ(zbtest::BuildSandboxLocale("de_DE.UTF-8", "LC_NUMERIC"), "");
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 1.5);
        ASSERT_STREQ(text, "1,50");
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

    static void ExpectSame(const Document& written, const Document& reference, const std::vector<std::string>& sources)
    {
        ASSERT_EQ(written.texts.size(), reference.texts.size());
        for (size_t i = 0; i < written.texts.size(); ++i) {
            EXPECT_EQ(written.texts[i], reference.texts[i]) << sources[i];
            EXPECT_EQ(written.boxes[i].X, reference.boxes[i].X) << sources[i];
            EXPECT_EQ(written.boxes[i].Y, reference.boxes[i].Y) << sources[i];
            EXPECT_EQ(written.boxes[i].Width, reference.boxes[i].Width) << sources[i];
            EXPECT_EQ(written.boxes[i].Height, reference.boxes[i].Height) << sources[i];
            EXPECT_EQ(written.rotations[i], reference.rotations[i]) << sources[i];
        }
    }

    std::vector<std::string> m_sources;
    Document m_first, m_second;
};

TEST_F(DocumentLocaleTest, WritesAndReadsBackAsInTheCLocale)
{
    const Document first = WriteAll(m_sources);
    ExpectSame(first, m_first, m_sources);
    ExpectSame(WriteAll(first.texts), m_second, first.texts);
}

TEST_F(DocumentLocaleTest, TheDecimalsComeThrough)
{
    std::string all;
    for (const std::string& t : WriteAll(m_sources).texts)
        all += t;
    // Points, path commands, boxes, opacity, widths, turns and the text's transform.
    for (const char* expected : {"10.5,20.3 30.7,40.1", "rotate(12.50,30.35,40.60)", "thicknessMultiplier=\"0.50\"",
                                 "7.2,8.8", "M10.25 5.75 L80.75", "rotate(33.75,", "rx=\"20.75\"", "M1.25 2.50 L30.75",
                                 "pointx=\"10.50\"", "x1=\"-0.64\"", "opacity=\"0.50\"", "width=\"180.75\"",
                                 "rotate(22,-90,14) scale(-1.082,1.082)"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in " << all;
}

}  // namespace document_locale_test
