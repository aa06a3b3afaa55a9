#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>

#include "AnnotationFactory.h"
#include "Base64.h"
#include "CAnnProp.h"
#include "CFileManipulator.h"
#include "CZentaFilePath.h"
#include "OffscreenApplication.h"
#include "StrokeTestSupport.h"
#include "TestSourceDir.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string Sample(const char* name)
{
    std::string text = ReadFile(std::string(zbtest::TestSourceDir()) + "/data/" + name);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Marker numbers follow process-wide counters: compared without them.
std::string WithoutMarkerNumbers(const CAtlStringA& text)
{
    return QString::fromUtf8(text.GetString()).replace(QRegularExpression("(Square|Circle|Diamond|ArrowStart|ArrowEnd)[0-9]+"), "\\1").toStdString();
}

std::string TempFolder()
{
    CZentaFilePath probe = CZentaFilePath::CreateTempFileName(L".probe", L"probe");
    std::string path = probe.GetFilePathStringA().GetString();
    return path.substr(0, path.rfind('/'));
}

std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            names.insert(entry->d_name);
        closedir(dir);
    }
    return names;
}

bool XmllintAccepts(const CAtlStringA& text)
{
    std::string path = TempFolder() + "/written.svg";
    std::ofstream(path, std::ios::binary) << text.GetString();
    int status = QProcess::execute("xmllint", {"--noout", QString::fromStdString(path)});
    std::remove(path.c_str());
    return status == 0;
}

TEST(SvgRoundTrip, SamplesWriteTheSameBytesTwice)
{
    for (const char* name : {"plain.svg", "linked.svg", "animated.svg", "unicode.svg"}) {
        std::string sample = Sample(name);
        StrokeRef first, second;
        ASSERT_EQ(S_OK, LoadText(first.s, sample.c_str())) << name;
        CAtlStringA written = SaveToText(first.s, XSAVE_NORMAL);
        ASSERT_EQ(S_OK, LoadText(second.s, written)) << name;
        CAtlStringA again = SaveToText(second.s, XSAVE_NORMAL);
        EXPECT_EQ(WithoutMarkerNumbers(written), WithoutMarkerNumbers(again)) << name;
        EXPECT_EQ(WithoutMarkerNumbers(CAtlStringA(sample.c_str())), WithoutMarkerNumbers(written)) << name;
        EXPECT_TRUE(XmllintAccepts(written)) << name;
    }
}

TEST(SvgRoundTrip, ExportAndGalleryModesLeaveOutTheirAttributes)
{
    StrokeRef s;
    ASSERT_EQ(S_OK, LoadText(s.s, Sample("animated.svg").c_str()));
    s->PutProperty(CStringProp(8, L"http://example.org"));
    std::string normal = SaveToText(s.s, XSAVE_NORMAL).GetString();
    std::string exported = SaveToText(s.s, XSAVE_EXPORT).GetString();
    std::string gallery = SaveToText(s.s, XSAVE_GALLERY).GetString();
    EXPECT_NE(std::string::npos, normal.find(" shortcut="));
    EXPECT_NE(std::string::npos, normal.find(" metadatatoken="));
    EXPECT_EQ(std::string::npos, exported.find(" shortcut="));
    EXPECT_EQ(std::string::npos, exported.find(" shortcutArea="));
    EXPECT_EQ(std::string::npos, exported.find(" dualLaunch="));
    EXPECT_NE(std::string::npos, exported.find("<marker id=\"Square"));
    EXPECT_EQ(std::string::npos, normal.find("<marker"));
    EXPECT_EQ(std::string::npos, gallery.find(" metadatatoken="));
    EXPECT_NE(std::string::npos, gallery.find(" shortcut="));
    EXPECT_TRUE(XmllintAccepts(CAtlStringA(("<g xmlns:xlink=\"http://www.w3.org/1999/xlink\">" + exported + "</g>").c_str())));
}

TEST(SvgRoundTrip, LegacyModesWriteMirroredAnnotationsAsPictures)
{
    offscreen_application::EnsureApplication();
    const std::set<std::string> before = FilesIn(TempFolder());
    StrokeRef s;
    ASSERT_EQ(S_OK, LoadText(s.s, Sample("unicode.svg").c_str()));
    s->PutProperty(CStringProp(11, L"sound.wav"));
    std::string normal = SaveToText(s.s, XSAVE_NORMAL).GetString();
    EXPECT_NE(std::string::npos, normal.find("soundtoken"));
    std::string legacy = SaveToText(s.s, XSAVE_LEGACY2).GetString();
    EXPECT_EQ(0u, legacy.find("<image xmlns:xlink=\"http://www.w3.org/1999/xlink\" x=\"-8.00\" y=\"-8.00\" width=\"17.00\" height=\"17.00\" xlink:href=\"data:;base64,iVBORw0KGgo")) << legacy;
    EXPECT_TRUE(XmllintAccepts(CAtlStringA(legacy.c_str())));
    s->put_RawPosition(0, 0, 1e9f, 1e9f);
    CAtlStringA none;
    EXPECT_EQ(E_FAIL, CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(s.s, none, XSAVE_LEGACY1));
    s->SetMirror(false, false);
    EXPECT_EQ(0u, SaveToText(s.s, XSAVE_LEGACY1).Find("<polyline"));
    EXPECT_EQ(before, FilesIn(TempFolder()));
}

TEST(SvgCommonAttributes, ExamplesOfTheFormat)
{
    StrokeRef s;
    s->put_RawPosition(100.5f, 20, 200.5f, 60);
    s->put_Rotation(30);
    s->SetMirror(true, false);
    EXPECT_STREQ("rotate(30.00,150.50,40.00)scale(-1,1)translate(-300,0)", s->FormatTransform().GetString());
    StrokeRef read;
    ASSERT_EQ(S_OK, LoadText(read.s, "<polyline points=\"\" stroke-width=\"3\" transform=\"rotate(30.00,150.50,40.00)scale(-1,1)translate(-300,0)\" opacity=\"0.50\" locked=\"1\"/>"));
    EXPECT_EQ(30, read->get_Rotation());
    EXPECT_TRUE(read->GetMirrorX());
    EXPECT_FALSE(read->GetMirrorY());
    EXPECT_EQ(127, read->GetAlpha());
    EXPECT_EQ(30, read->GetLockFlags());
    read->PutProperty(CStringProp(8, L"http://a.example"));
    ASSERT_EQ(S_OK, LoadText(read.s, "<polyline points=\"\" stroke-width=\"3\" locked=\"4\"/>"));
    EXPECT_EQ(4, read->GetLockFlags());
    EXPECT_TRUE(read->GetShortcut().IsEmpty());
    EXPECT_EQ(0, read->get_Rotation());
    EXPECT_FALSE(read->GetMirrorX());
    ASSERT_EQ(S_OK, LoadText(read.s, "<polyline points=\"\" stroke-width=\"3\" stroke-opacity=\"0.2\"/>"));
    EXPECT_EQ(51, read->GetAlpha());
    EXPECT_EQ(0, read->GetLockFlags());
    EXPECT_EQ(E_INVALIDARG, LoadText(read.s, "<polyline points=\"\"/>"));
}

TEST(SvgCommonAttributes, IdentifiersKeptOrRenewed)
{
    StrokeRef s;
    ASSERT_EQ(S_OK, LoadText(s.s, "<polyline points=\"\" stroke-width=\"3\" xml:id=\"a1\"/>"));
    EXPECT_EQ(0, s->GetIdString().Compare(L"a1"));
    StrokeRef fresh;
    fresh->setNewGuidNeeded(true);
    ASSERT_EQ(S_OK, LoadText(fresh.s, "<polyline points=\"\" stroke-width=\"3\" xml:id=\"a1\"/>"));
    EXPECT_NE(0, fresh->GetIdString().Compare(L"a1"));
    CStringProp loaded(107);
    EXPECT_EQ(S_OK, fresh->GetProperty(&loaded));
    EXPECT_EQ(0, loaded.m_value.Compare(L"a1"));
}

TEST(SvgValueSyntax, PointsAndDashes)
{
    const struct {
        const char* points;
        unsigned count;
        float lastX, lastY;
    } points[] = {{"1,2 3,4  5,6", 3, 5, 6}, {"1 2 3,4", 1, 3, 4}, {"", 0, 0, 0}};
    for (const auto& c : points) {
        TiXmlElement e("polyline");
        e.SetAttribute("points", c.points);
        CAtlArray<PointF> out;
        EXPECT_EQ(S_OK, CXMLAnnotationHelper::GetPointsAttributeFromNode(&e, out));
        ASSERT_EQ(c.count, out.GetCount()) << c.points;
        if (c.count) {
            EXPECT_EQ(c.lastX, out[c.count - 1].X);
            EXPECT_EQ(c.lastY, out[c.count - 1].Y);
        }
    }
    const struct {
        const char* text;
        HRESULT result;
        eSDDashStyle style;
    } dashes[] = {{"9,3", S_OK, eSDDashStyleDash}, {"3,3", S_OK, eSDDashStyleDot},
                  {"9,3,3,3", S_OK, eSDDashStyleDashDot}, {"9,3,3,3,3,3", S_OK, eSDDashStyleDashDotDot},
                  {"1,2,3,4,5", E_FAIL, eSDDashStyleSolid}, {"", E_FAIL, eSDDashStyleSolid}};
    for (const auto& c : dashes) {
        TiXmlElement e("polyline");
        e.SetAttribute("d", c.text);
        eSDDashStyle style = eSDDashStyleSolid;
        EXPECT_EQ(c.result, CXMLAnnotationHelper::GetDashStyleAttributeFromElement(&e, "d", &style)) << c.text;
        EXPECT_EQ(c.style, style) << c.text;
    }
    float l, t, r, b;
    TiXmlElement box("rect");
    box.SetAttribute("x", "1");
    box.SetAttribute("y", "2");
    box.SetAttribute("width", "10");
    EXPECT_FALSE(CXMLAnnotationHelper::LoadBoundingBoxFromXML(&box, l, t, r, b));
    box.SetAttribute("height", "20");
    EXPECT_TRUE(CXMLAnnotationHelper::LoadBoundingBoxFromXML(&box, l, t, r, b));
    EXPECT_EQ(11, r);
    EXPECT_EQ(22, b);
}

TEST(SvgLineBased, StrokeAttributesAndMarkers)
{
    StrokeRef s;
    std::string plain = SaveToText(s.s, XSAVE_NORMAL).GetString();
    EXPECT_EQ(0u, plain.find("<polyline points=\"\" stroke=\"none\" stroke-width=\"3\" transform="));
    EXPECT_EQ(std::string::npos, plain.find("marker"));
    EXPECT_EQ(std::string::npos, plain.find("dasharray"));
    s->SetCaps(eSDLineCapArrowAnchor, eSDLineCapArrowAnchor);
    int start = MarkerCounter("marker-start", eSDLineCapArrowAnchor) + 1;
    int end = MarkerCounter("marker-end", eSDLineCapArrowAnchor) + 1;
    std::string first = SaveToText(s.s, XSAVE_EXPORT).GetString();
    std::string second = SaveToText(s.s, XSAVE_EXPORT).GetString();
    auto ref = [](const char* kind, int n) { return std::string("url(#") + kind + std::to_string(n) + ")"; };
    EXPECT_NE(std::string::npos, first.find(ref("ArrowStart", start)));
    EXPECT_NE(std::string::npos, first.find(ref("ArrowEnd", end)));
    EXPECT_NE(std::string::npos, second.find(ref("ArrowStart", start + 1)));
    EXPECT_NE(std::string::npos, first.find("d=\"M 4 0 L 0 2 L 4 4 z\""));
    EXPECT_NE(std::string::npos, first.find("d=\"M 0 0 L 4 2 L 0 4 z\""));
    EXPECT_LT(first.find("/>"), first.find("<marker"));
    int square = MarkerCounter("marker-start", eSDLineCapSquareAnchor);
    int circle = MarkerCounter("marker-start", eSDLineCapRoundAnchor);
    EXPECT_EQ(square + 1, MarkerCounter("marker-end", eSDLineCapSquareAnchor));
    EXPECT_EQ(circle + 1, MarkerCounter("x", eSDLineCapRoundAnchor));
    EXPECT_EQ(0, MarkerCounter("x", eSDLineCapArrowAnchor));
    ASSERT_EQ(S_OK, LoadText(s.s, "<polyline points=\"\" stroke-width=\"2\" marker-end=\"url(#Diamond7)\"/>"));
    EXPECT_EQ(eSDLineCapDiamondAnchor, s->EndCap());
    ASSERT_EQ(S_OK, LoadText(s.s, "<polyline points=\"\" stroke-width=\"2\" marker-end=\"url(#arrowEnd3)\"/>"));
    EXPECT_EQ(eSDLineCapDiamondAnchor, s->EndCap());
    s->LoadFromISF(nullptr, 0, 0x123456, 95, 55);
    EXPECT_EQ(3, s->Width());
    EXPECT_EQ(200, s->GetAlpha());
    s->PutProperty(CLineCapProp(19, eSDLineCapSquareAnchor));
    CLineCapProp cap(19);
    EXPECT_EQ(S_OK, s->GetProperty(&cap));
    EXPECT_EQ(eSDLineCapSquareAnchor, cap.m_value);
}

TEST(SvgHyperlinks, ExportForms)
{
    StrokeRef whole;
    whole->put_RawPosition(10, 10, 110, 60);
    whole->PutProperty(CStringProp(8, L"http://example.org"));
    whole->SetLink(1);
    std::string wrapped = SaveToText(whole.s, XSAVE_EXPORT).GetString();
    EXPECT_EQ(0u, wrapped.find("<a xlink:href=\"http://example.org\"><polyline"));
    EXPECT_EQ(wrapped.size() - 4, wrapped.rfind("</a>"));
    StrokeRef icon;
    icon->put_RawPosition(10, 10, 110, 60);
    icon->PutProperty(CStringProp(8, L"file://attachments/doc.pdf"));
    std::string iconForm = SaveToText(icon.s, XSAVE_EXPORT).GetString();
    EXPECT_EQ(0u, iconForm.find("<polyline"));
    EXPECT_NE(std::string::npos, iconForm.find("<a xlink:href=\"doc.pdf\"><image x=\"10.00\" y=\"45.00\" width=\"14.50\" height=\"14.50\" xlink:href=\"data:;base64,R0lGODlh"));
    StrokeRef page;
    page->PutProperty(CStringProp(8, L"firstPage();"));
    page->SetLink(1);
    std::string pageForm = SaveToText(page.s, XSAVE_EXPORT).GetString();
    EXPECT_EQ(std::string::npos, pageForm.find("<a"));
}

struct ReaderCase {
    const char* text;
    HRESULT result;
};

TEST(SvgReader, DispatchAndHostileDocuments)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<g class=\"x\">";
    // End tags hidden in comments and CDATA close nothing.
    std::string hiddenInComments, hiddenInData;
    for (int i = 0; i < 50000; ++i) {
        hiddenInComments += "<g><!--</x>-->";
        hiddenInData += "<g><![CDATA[</x>]]>";
    }
    for (int i = 0; i < 50000; ++i) {
        hiddenInComments += "</g>";
        hiddenInData += "</g>";
    }
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]><lolz>&lol2;</lolz>";
    // An element name whose last character is cut short by the end of the text.
    // It sits in a block of its own size, so that a read past its end is seen.
    const std::string cutText = ReadFile(std::string(zbtest::TestSourceDir()) + "/data/cut-utf8-name.xml");
    std::unique_ptr<char[]> cutName(new char[cutText.size() + 1]);
    std::memcpy(cutName.get(), cutText.c_str(), cutText.size() + 1);
    const ReaderCase cases[] = {
        {"<g/>", E_INVALIDARG},
        {"<Polyline points=\"\" stroke-width=\"3\"/>", E_INVALIDARG},
        {"<g class=\"group\"/>", E_INVALIDARG},
        {"<g class=\"TABLE\"/>", E_FAIL},
        {"<rect x=\"0\" stroke-width=\"3\"/>", E_FAIL},
        {"<unknown/>", E_INVALIDARG},
        {"<polyline points=\"1,2", E_INVALIDARG},
        {"", E_INVALIDARG},
        {"<defs/>", E_INVALIDARG},
        {deep.c_str(), E_INVALIDARG},
        {hiddenInComments.c_str(), E_INVALIDARG},
        {hiddenInData.c_str(), E_INVALIDARG},
        {laughs.c_str(), E_INVALIDARG},
        {cutName.get(), E_INVALIDARG},
        {"<polyline comment=\"\xe2\x9c\"/>", E_INVALIDARG},
    };
    for (const ReaderCase& c : cases) {
        IAnnotation4Base* out = reinterpret_cast<IAnnotation4Base*>(1);
        EXPECT_EQ(c.result, CXMLAnnotationHelper::CreateAnnotationFromXMLText(c.text, nullptr, &out))
            << std::string(c.text).substr(0, 60);
        EXPECT_EQ(nullptr, out);
    }
    EXPECT_EQ(2, CXMLAnnotationHelper::NestingDepth("<a x='>'><b/><c>t</c></a>", 10));
}

// Text reaches the parser only as well-formed UTF-8, wherever a bad byte sits in it.
TEST(SvgReader, OnlyWellFormedUtf8IsRead)
{
    const std::string points = " points=\"1,2 3,4 5,6 7,8 9,10 11,12\" stroke=\"#102030\"";
    const struct {
        std::string comment;
        HRESULT result;
    } cases[] = {
        {"plain words of the page", S_OK},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 after", S_OK},
        {"a long run of plain text before \xe2\x9c", E_INVALIDARG},
        {"a long run of plain text \xc3 before", E_INVALIDARG},
        {"seven\x80", E_INVALIDARG},
        {"overlong \xc0\xaf", E_INVALIDARG},
    };
    const auto read = [&](const std::string& comment) {
        const std::string text = "<polyline" + points + " comment=\"" + comment + "\"/>";
        IAnnotation4Base* out = nullptr;
        const HRESULT hr = CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &out);
        if (out)
            out->Release();
        return hr;
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, read(c.comment)) << c.comment;
    // The same in every place of a run of plain text read eight bytes at a time.
    for (int place = 0; place < 8; ++place)
        for (const char* odd : {"\x80", "\xc3", "\xc3\xa9"}) {
            const std::string comment = std::string(size_t(place), 'x') + odd + std::string(16, 'y');
            EXPECT_EQ(odd[1] ? S_OK : E_INVALIDARG, read(comment)) << place << " " << int(odd[1]);
        }
}

// Quoted values hide what they hold; a start tag left open ends the count; past the limit the
// count stops.
TEST(SvgReader, NestingDepthCases)
{
    const struct {
        const char* text;
        int limit;
        int depth;
    } cases[] = {
        {"", 10, 0},
        {"<a/>", 10, 0},
        {"<?xml version='1.0'?><a><b><c/></b></a>", 10, 2},
        {"<a x=\"<b><c>\"><b/></a>", 10, 1},
        {"<a x=\"it's\" y='\"'><b></b></a>", 10, 2},
        {"<a><b x='open><c><d>", 10, 1},
        {"<a><b x=\"open", 10, 1},
        {"<a></a><a><b/></a>", 10, 1},
        {"<a><a><a><a><a>", 2, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.depth, CXMLAnnotationHelper::NestingDepth(c.text, c.limit)) << c.text;
}

// A document from outside names its sound among its own stored files only; text this process
// made may name any file.
TEST(SvgReader, AForeignDocumentsSoundStaysInItsFolder)
{
    const struct {
        const char* token;
        XmlOrigin origin;
        bool kept;
    } cases[] = {
        {"sounds/a.mp3", XmlOrigin::Foreign, true},
        {"a.wav", XmlOrigin::Foreign, true},
        {"/home/user/secret.wav", XmlOrigin::Foreign, false},
        {"sounds/../../secret.wav", XmlOrigin::Foreign, false},
        {"..\\secret.wav", XmlOrigin::Foreign, false},
        {"C:\\secret.wav", XmlOrigin::Foreign, false},
        {"file:///secret.wav", XmlOrigin::Foreign, false},
        {"/home/user/own.wav", XmlOrigin::InProcess, true},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("<polyline points=\"1,2 3,4\" stroke-width=\"3\" soundtoken=\"") + c.token + "\"/>";
        IAnnotation4Base* raw = nullptr;
        ASSERT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &raw, c.origin)) << c.token;
        CComPtr<IAnnotation4Base> read;
        read.Attach(raw);
        CStringProp sound(13);
        EXPECT_EQ(c.kept, SUCCEEDED(read->GetProperty(&sound))) << c.token;
    }
}

TEST(SvgReader, ElementDispatch)
{
    const struct {
        const char* text;
        int type;
        HRESULT result;
    } cases[] = {
        {"<path/>", 3, S_OK}, {"<arc/>", 3, S_OK}, {"<line/>", 4, S_OK}, {"<text/>", 1, S_OK},
        {"<image/>", 6, S_OK}, {"<flash/>", 8, S_OK}, {"<video/>", 11, S_OK}, {"<FlashPanel/>", 12, S_OK},
        {"<downloadimage/>", 16, S_OK}, {"<learningobject/>", 17, S_OK}, {"<documentscanner/>", 18, S_OK},
        {"<polyline hilighter=\"0\"/>", 2, S_OK}, {"<polyline hilighter=\"1\"/>", 9, S_OK},
        {"<polyline/>", 2, S_OK}, {"<g class=\"MetaFile\"/>", 7, S_OK}, {"<g class=\"animatedgif\"/>", 6, S_OK},
        {"<g class=\"textshape\"/>", 1, S_OK}, {"<g class=\"fancypen\"/>", 10, S_OK},
        {"<g class=\"questionchoice\"/>", 13, S_OK}, {"<g class=\"question\"/>", 14, S_OK},
        {"<g class=\"TABLE\"/>", 15, S_OK}, {"<g class=\"group\"><path/></g>", 5, S_OK},
        {"<g class=\"other\"/>", 5, S_OK}, {"<g class=\"group\"/>", 0, E_INVALIDARG},
        {"<g/>", 0, E_INVALIDARG}, {"<Polyline/>", 0, E_INVALIDARG}, {"<svg/>", 0, E_INVALIDARG},
    };
    for (const auto& c : cases) {
        TiXmlDocument document;
        document.Parse(c.text);
        HRESULT hr = S_FALSE;
        EXPECT_EQ(c.type, CXMLAnnotationHelper::GetElementType(document.FirstChildElement(), hr)) << c.text;
        EXPECT_EQ(c.result, hr) << c.text;
    }
}

TEST(SvgReader, NonFiniteNumbersAreRefused)
{
    for (const char* text : {"<polyline points=\"\" stroke-width=\"3\" transform=\"rotate(nan,0,0)\"/>",
                             "<polyline points=\"\" stroke-width=\"3\" opacity=\"inf\"/>",
                             "<polyline points=\"1,nan\" stroke-width=\"3\"/>"}) {
        StrokeRef s;
        EXPECT_EQ(E_INVALIDARG, LoadText(s.s, text)) << text;
    }
}

TEST(SvgDataReferences, FilesFromBase64)
{
    const std::string folder = TempFolder();
    const std::set<std::string> before = FilesIn(folder);
    CZentaFilePath path;
    const BYTE png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};
    CAtlStringA reference = ConvertRawBytesIntoBase64String(png, sizeof png, "data:;base64,");
    ASSERT_EQ(S_OK, CreateTempFileFromBase64Bytes(reference, reference.GetLength(), &path, CAtlString()));
    EXPECT_EQ(0, path.GetFileExtension().Compare(L".png"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(png), sizeof png),
              ReadFile(path.GetFilePathStringA().GetString()));
    std::remove(path.GetFilePathStringA().GetString());
    std::string oversize = "data:;base64," + std::string((CXMLAnnotationHelper::MAX_DATA_BYTES / 3 + 2) * 4, 'A');
    const ReaderCase cases[] = {
        {"data:;base6", E_INVALIDARG},
        {"QUJD", E_INVALIDARG},
        {"data:;base64,", E_INVALIDARG},
        {"data:;base64,QU*D", E_INVALIDARG},
        {oversize.c_str(), E_INVALIDARG},
    };
    for (const ReaderCase& c : cases) {
        CZentaFilePath none;
        EXPECT_EQ(c.result, CreateTempFileFromBase64Bytes(c.text, long(std::strlen(c.text)), &none, CAtlString()))
            << std::string(c.text).substr(0, 20);
        EXPECT_TRUE(none.IsEmptyPath());
    }
    EXPECT_EQ(E_INVALIDARG, CreateTempFileFromBase64Bytes("data:;base64,QUJD", 5, &path, CAtlString()));
    EXPECT_TRUE(HasBase64Prefix("data:;base64,x"));
    EXPECT_FALSE(HasBase64Prefix("data:;base6"));
    EXPECT_EQ(before, FilesIn(folder));
}

}  // namespace
