// The document form of Flash and video annotations: the written element and its children, the
// reader, the picture-only form, the older lesson format, and hostile documents.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <tinyxml.h>

#include "CAnnProp.h"
#include "CFakeFlashContainer.h"
#include "CQLStatCollector.h"
#include "CXMLAnnotationHelper.h"
#include "FlashTestSupport.h"
#include "IZENTAXMLWriter.h"
#include "PictureTestSupport.h"
#include "TestSandbox.h"
#include "TestSourceDir.h"

namespace flash_document_test {
using namespace flash_test_support;
using picture_test_support::Read;
using picture_test_support::Save;

CoAnnotationFlash* AsFlash(IAnnotation4Base* a)
{
    return dynamic_cast<CoAnnotationFlash*>(a);
}

// A movie "m.swf" and a video "v.flv" in a sandbox folder.
class FlashDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        picture_test_support::EnsureApplication();
        ASSERT_TRUE(files.Write("m.swf", SwfBytes(160, 120)));
        ASSERT_TRUE(files.Write("v.flv", FlvBytes()));
    }

    CComPtr<IAnnotation4Base> ReadFlash(const std::string& xml) { return Read(xml, &files); }

    SandboxFlashFiles files;
};

TEST_F(FlashDocument, APlainMovieIsOneEmptyElement)
{
    CComPtr<IAnnotation4Base> a = ReadFlash("<flash x='10' y='20.5' width='160' height='120' xlink:href='m.swf'/>");
    ASSERT_TRUE(a);
    const std::string text = Save(a);
    EXPECT_EQ(0u, text.find("<flash xmlns:xlink=\"http://www.w3.org/1999/xlink\"")) << text;
    EXPECT_NE(std::string::npos, text.find(" id=\"m\" x=\"10.00\" y=\"20.50\" width=\"160.00\" height=\"120.00\" "
                                           "xlink:href=\"m.swf\"/>"))
        << text;
    EXPECT_EQ(std::string::npos, text.find("persistence")) << text;
    EXPECT_EQ(std::string::npos, text.find(" type=")) << text;
    EXPECT_TRUE(XmllintTakes(text, "plain-flash"));
}

TEST_F(FlashDocument, AVideoCarriesItsTypeAndHandsItsStateToTheManager)
{
    CComPtr<IAnnotation4Base> a =
        ReadFlash("<video x='0' y='0' width='300' height='225' xlink:href='v.flv'>"
                  "<persistence><![CDATA[pos=12]]></persistence></video>");
    ASSERT_TRUE(a);
    EXPECT_EQ(ANNOTATION_VIDEO, a->GetAnnotationType());
    EXPECT_EQ((std::vector<std::string>{"v.flv|pos=12|pos=12"}), files.videoCalls);
    EXPECT_EQ(300, AsFlash(a)->GetMovieSize().cx);
    EXPECT_EQ(225, AsFlash(a)->GetMovieSize().cy);
    const std::string text = Save(a);
    EXPECT_EQ(0u, text.find("<video xmlns:xlink=")) << text;
    EXPECT_NE(std::string::npos, text.find(" id=\"v\" ")) << text;
    EXPECT_NE(std::string::npos, text.find(" xlink:href=\"v.flv\" type=\"video/x-flv\">"
                                           "<persistence><![CDATA[pos=12]]></persistence></video>"))
        << text;
    EXPECT_TRUE(XmllintTakes(text, "video"));
}

TEST_F(FlashDocument, StateResourcesAndLinksRoundTrip)
{
    const struct {
        const char* name;
        std::string state;
    } cases[] = {{"markup", "<a b=\"1\">x &amp; y</a> & < >"},
                 {"section end", "one]]>two]]>"},
                 {"injection", "]]><resource id=\"evil\" type=\"t\" xlink:href=\"/etc/passwd\"/><![CDATA["},
                 {"brackets", "]]]]]>]"},
                 {"non-ascii", "Gr\xc3\xbc\xc3\x9f""e \xe2\x82\xac"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlashRef flash(ANNOTATION_FLASH, &files);
        TiXmlDocument document;
        document.Parse("<flash x='0' y='0' width='160' height='120' xlink:href='m.swf'>"
                       "<help xlink:href='help/index.html'/><About xlink:href='about.html'/></flash>");
        ASSERT_EQ(S_OK, flash->LoadFromXML(document.FirstChildElement()));
        flash->StorePersistanceData(Wide(c.state), L"<resource id=\"p\" type=\"image\" xlink:href=\"resources/p.png\"/>"
                                                   L"<resource id=\"s\" type=\"sound\" xlink:href=\"resources/s.mp3\"/>");
        const std::string written = Save(flash.a);
        EXPECT_TRUE(XmllintTakes(written, "round-trip")) << written;
        if (c.state.find('<') != std::string::npos && c.state.find("]]>") == std::string::npos)
            EXPECT_NE(std::string::npos, written.find("<![CDATA[" + c.state + "]]>")) << "written unchanged";
        EXPECT_NE(std::string::npos, written.find("<Help xlink:href=\"help/index.html\"/>"
                                                  "<About xlink:href=\"about.html\"/>"))
            << written;
        CComPtr<IAnnotation4Base> back = ReadFlash(written);
        ASSERT_TRUE(back);
        CoAnnotationFlash* read = AsFlash(back);
        EXPECT_EQ(c.state, Narrow(read->GetPersistenceState()));
        EXPECT_EQ("help/index.html", std::string(read->GetHelpLink().GetString()));
        EXPECT_EQ("about.html", std::string(read->GetAboutLink().GetString()));
        ASSERT_EQ(2u, read->GetResources().GetCount());
        EXPECT_EQ("p", Narrow(read->GetResources().m_ids[0]));
        EXPECT_EQ("sound", Narrow(read->GetResources().m_types[1]));
        EXPECT_EQ(written, Save(back)) << "the second write is the same";
    }
}

TEST_F(FlashDocument, ReadingTheStateLeavesTheProcessWhiteSpaceSetting)
{
    const bool initial = TiXmlBase::IsWhiteSpaceCondensed();
    for (bool before : {false, true}) {
        TiXmlBase::SetCondenseWhiteSpace(false);
        TiXmlDocument document;
        document.Parse("<flash x='0' y='0' width='16' height='16'><persistence>  a   b  </persistence></flash>");
        FlashRef flash(ANNOTATION_FLASH, &files);
        TiXmlBase::SetCondenseWhiteSpace(before);
        ASSERT_EQ(S_OK, flash->LoadFromXML(document.FirstChildElement()));
        EXPECT_EQ("a b", Narrow(flash->GetPersistenceState())) << before;
        EXPECT_EQ(before, TiXmlBase::IsWhiteSpaceCondensed());
    }
    TiXmlBase::SetCondenseWhiteSpace(initial);
}

TEST_F(FlashDocument, ARepeatedResourceIdKeepsTheLastTypeAndPath)
{
    CComPtr<IAnnotation4Base> a = ReadFlash(
        "<flash x='0' y='0' width='160' height='120' xlink:href='m.swf'><persistence>"
        "<resource id='r' type='first' xlink:href='resources/one.png'/>"
        "<RESOURCE id='r' type='second' xlink:href='resources/two.png'/>"
        "<other id='o'/></persistence></flash>");
    ASSERT_TRUE(a);
    const CFlashResource& r = AsFlash(a)->GetResources();
    ASSERT_EQ(1u, r.GetCount());
    EXPECT_EQ("second", Narrow(r.m_types[0]));
    EXPECT_EQ("two.png", Narrow(r.m_paths[0].GetFileName()));
    EXPECT_TRUE(AsFlash(a)->GetPersistenceState().IsEmpty());
    const std::string text = Save(a);
    EXPECT_NE(std::string::npos, text.find("<persistence><resource id=\"r\" type=\"second\" "
                                           "xlink:href=\"resources/two.png\"/></persistence>"))
        << text;
}

TEST_F(FlashDocument, ADegenerateSizeIsSixtyFourFromTheCorner)
{
    const struct {
        const char* xml;
        RectF expected;
    } cases[] = {{"<flash x='100' y='50' width='0' height='30' xlink:href='m.swf'/>", RectF(100, 50, 64, 30)},
                 {"<flash x='100' y='50' width='20' height='0.5' xlink:href='m.swf'/>", RectF(100, 50, 20, 64)},
                 {"<flash x='-10' y='-20' width='-5' height='-1' xlink:href='m.swf'/>", RectF(-10, -20, 64, 64)}};
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = ReadFlash(c.xml);
        ASSERT_TRUE(a) << c.xml;
        RectF r;
        a->get_RawPosition(&r);
        EXPECT_EQ(Format(c.expected), Format(r)) << c.xml;
    }
}

TEST_F(FlashDocument, AMissingOrEmptyCornerEndsLoadingAfterTheContainerIsMade)
{
    const struct {
        const char* xml;
        HRESULT expected;
    } cases[] = {{"<flash y='0' width='10' height='10' xlink:href='m.swf'/>", E_INVALIDARG},
                 {"<flash x='0' y='0' width='10' xlink:href='m.swf'/>", E_INVALIDARG},
                 {"<flash x='0' y='' width='10' height='10' xlink:href='m.swf'/>", E_FAIL}};
    for (const auto& c : cases) {
        FlashRef flash(ANNOTATION_FLASH, &files);
        TiXmlDocument document;
        document.Parse(c.xml);
        EXPECT_EQ(c.expected, flash->LoadFromXML(document.FirstChildElement())) << c.xml;
        EXPECT_NE(nullptr, flash->GetFlashContainer()) << c.xml;
        EXPECT_TRUE(flash->GetContentReference().IsEmpty()) << c.xml;
    }
}

TEST_F(FlashDocument, WithoutATempFileManagerLoadingSucceedsWithoutAContentFile)
{
    CComPtr<IAnnotation4Base> a = Read("<flash x='1' y='2' width='30' height='40' xlink:href='m.swf'/>");
    ASSERT_TRUE(a);
    EXPECT_EQ("m.swf", Narrow(AsFlash(a)->GetContentReference()));
    EXPECT_TRUE(AsFlash(a)->GetContentPath().IsEmptyPath());
    CComPtr<IAnnotation4Base> video = Read("<video x='1' y='2' width='30' height='40' xlink:href='v.flv'/>");
    ASSERT_TRUE(video);
    EXPECT_NE(std::string::npos, Save(video).find("xlink:href=\"v.flv\" type=\"video/x-flv\"/>"));
}

TEST_F(FlashDocument, LoadingRecordsTheCreationWithTheFlashId)
{
    CQLStatCollector::InitStatCollector(true, L"flashstats");
    const CZentaFilePath log = CQLStatCollector::GetStatCollector()->GetLogFile();
    CComPtr<IAnnotation4Base> movie = ReadFlash("<flash x='0' y='0' width='16' height='16' xlink:href='m.swf'/>");
    CComPtr<IAnnotation4Base> video = ReadFlash("<video x='0' y='0' width='16' height='16' xlink:href='v.flv'/>");
    ASSERT_TRUE(movie && video);
    const std::string text = zbtest::ReadFile(Narrow(log.GetFilePathString()));
    CQLStatCollector::InitStatCollector(false, L"");
    const std::string id = std::to_string(AsFlash(movie)->GetEnhancedFlashID());
    EXPECT_NE(std::string::npos, text.find("7,Flash Annotation created," + id + ",")) << text;
    EXPECT_NE(std::string::npos, text.find("7,Flash Video Annotation created,")) << text;
}

TEST_F(FlashDocument, TheStateTheContentHandsOverOnSavingIsWritten)
{
    RecordingContainerScope recording;
    CComPtr<IAnnotation4Base> a = ReadFlash("<flash x='0' y='0' width='160' height='120' xlink:href='m.swf'/>");
    ASSERT_TRUE(a);
    recording.last->stateOnWrite = std::make_shared<std::string>("frame=7");
    a->PutProperty(CBoolProp(47, true));
    const std::string text = Save(a);
    EXPECT_NE(std::string::npos, text.find("<persistence><![CDATA[frame=7]]></persistence>")) << text;
    EXPECT_FALSE(AsFlash(a)->IsDirty()) << "saving clears the dirty flag";
}

// Decodes the picture of an "image" element.
QImage PictureOf(const std::string& text)
{
    const QRegularExpression href("xlink:href=\"data:;base64,([^\"]*)\"");
    const auto match = href.match(QString::fromStdString(text));
    return match.hasMatch() ? QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG") : QImage();
}

QStringList TemporaryPngs()
{
    return QDir(QDir::tempPath()).entryList({"QLKTemp*.png"}, QDir::Files);
}

TEST_F(FlashDocument, PictureModesWriteThePlayersPictureOrNothing)
{
    RecordingContainerScope recording;
    CComPtr<IAnnotation4Base> a = ReadFlash("<flash x='5' y='6' width='160' height='120' xlink:href='m.swf'/>");
    ASSERT_TRUE(a);
    for (XSAVE mode : {XSAVE_LEGACY2, XSAVE_EXPORT})
        EXPECT_EQ("", Save(a, mode)) << mode;
    QImage frame(32, 24, QImage::Format_ARGB32);
    frame.fill(qRgb(10, 200, 30));
    recording.last->snapshot = SDBitmap::FromPixmap(QPixmap::fromImage(frame));
    const QStringList before = TemporaryPngs();
    for (XSAVE mode : {XSAVE_LEGACY2, XSAVE_EXPORT}) {
        const std::string text = Save(a, mode);
        EXPECT_EQ(0u, text.find("<image xmlns:xlink=\"http://www.w3.org/1999/xlink\"")) << text;
        EXPECT_NE(std::string::npos, text.find(" x=\"5.00\" y=\"6.00\" width=\"160.00\" height=\"120.00\" "
                                               "xlink:href=\"data:;base64,"))
            << text;
        const QImage picture = PictureOf(text);
        EXPECT_EQ(QSize(32, 24), picture.size()) << mode;
        EXPECT_EQ(qRgb(10, 200, 30), picture.pixel(3, 3)) << mode;
        EXPECT_TRUE(XmllintTakes(text, "picture"));
    }
    EXPECT_EQ(before, TemporaryPngs()) << "the temporary picture is removed once encoded";
}

TEST_F(FlashDocument, ALinkedAnnotationExportsItsPictureInsideTheLink)
{
    RecordingContainerScope recording;
    CComPtr<IAnnotation4Base> a = ReadFlash("<flash x='0' y='0' width='16' height='16' xlink:href='m.swf'/>");
    ASSERT_TRUE(a);
    recording.last->snapshot = SDBitmap::FromPixmap(QPixmap(8, 8));
    const std::string plain = Save(a, XSAVE_EXPORT);
    a->PutProperty(CStringProp(8, L"http://example.com/"));
    const std::string linked = Save(a, XSAVE_EXPORT);
    EXPECT_EQ(0u, linked.find(plain)) << "the picture first: " << linked;
    EXPECT_NE(std::string::npos, linked.find("<a xlink:href=\"http://example.com/\">", plain.size())) << linked;
    EXPECT_TRUE(XmllintTakes("<svg xmlns=\"http://www.w3.org/2000/svg\">" + linked + "</svg>", "linked"));
}

TEST_F(FlashDocument, TheOlderFormatWritersWriteTheirText)
{
    FlashRef flash;
    IZENTAXMLWriter* writer = nullptr;
    ASSERT_EQ(S_OK, IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer));
    writer->startElement("e");
    flash->SaveToXQKFormat(writer);
    writer->endElement("e");
    EXPECT_EQ("<e xlink:href=\"\"/>", std::string(writer->get_output().GetString()));
    writer->Release();

    const CZentaDirectoryPath folder(Wide(files.Root()));
    ASSERT_TRUE(files.Write("startingfile.txt", "a much longer text than the new one"));
    EXPECT_EQ(S_OK, CreateXBFFile(CZentaFilePath(L"unused"), folder, Wide("start \xc3\xa9")));
    EXPECT_EQ("start \xc3\xa9", zbtest::ReadFile(files.Path("startingfile.txt")));
}

TEST_F(FlashDocument, HrefsOutOfTheResourceFolderKeepTheirIdAndReachNoFile)
{
    ASSERT_TRUE(files.Write("beside.txt", "keep"));
    ASSERT_TRUE(files.Write("resources/listed.png", "keep"));
    const std::string resources = "<resource id='up' type='t' xlink:href='../beside.txt'/>"
                                  "<resource id='abs' type='t' xlink:href='" + files.Path("beside.txt") + "'/>"
                                  "<resource id='deep' type='t' xlink:href='resources/../m.swf'/>"
                                  "<resource id='ok' type='t' xlink:href='resources/listed.png'/>";
    CComPtr<IAnnotation4Base> a =
        ReadFlash("<flash x='0' y='0' width='160' height='120' xlink:href='m.swf'><persistence>" + resources +
                  "</persistence></flash>");
    ASSERT_TRUE(a);
    CoAnnotationFlash* flash = AsFlash(a);
    CAtlString state, text;
    ASSERT_TRUE(flash->GetRestoreData(state, text));
    flash->StorePersistanceData(L"", text);
    const CFlashResource& r = flash->GetResources();
    ASSERT_EQ(4u, r.GetCount());
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_TRUE(r.m_paths[i].IsEmptyPath()) << Narrow(r.m_ids[i]);
    EXPECT_EQ(files.Path("resources/listed.png"), Narrow(r.m_paths[3].GetFilePathString()));
    for (const char* kept : {"beside.txt", "m.swf", "resources/listed.png"})
        EXPECT_TRUE(files.Exists(kept)) << kept;
    const std::string written = Save(a);
    EXPECT_NE(std::string::npos, written.find("<resource id=\"up\" type=\"t\" xlink:href=\"\"/>")) << written;
    EXPECT_TRUE(XmllintTakes(written, "hostile"));
}

TEST_F(FlashDocument, StoredDocumentsReadAsWritten)
{
    const struct {
        const char* file;
        ANNOTATION_TYPE type;
        std::string state;
        unsigned resources;
        RectF rect;
        const char* help;
    } cases[] = {{"flash-persistence.svg", ANNOTATION_FLASH, "<quiz step=\"2\">a ]]> b</quiz>", 2,
                  RectF(12, 34, 160, 120), "help.html"},
                 {"video-hostile.svg", ANNOTATION_VIDEO, "plain <state>]]>", 1, RectF(0, 0, 64, 64), ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = zbtest::ReadFile(std::string(ZB_TEST_SOURCE_DIR) + "/data/" + c.file);
        ASSERT_FALSE(text.empty());
        CComPtr<IAnnotation4Base> a = ReadFlash(text);
        ASSERT_TRUE(a);
        EXPECT_EQ(c.type, a->GetAnnotationType());
        CoAnnotationFlash* flash = AsFlash(a);
        EXPECT_EQ(c.state, Narrow(flash->GetPersistenceState()));
        EXPECT_EQ(c.resources, flash->GetResources().GetCount());
        EXPECT_EQ(c.help, std::string(flash->GetHelpLink().GetString()));
        RectF r;
        a->get_RawPosition(&r);
        EXPECT_EQ(Format(c.rect), Format(r));
        const std::string written = Save(a);
        EXPECT_TRUE(XmllintTakes(written, "stored"));
        CComPtr<IAnnotation4Base> back = ReadFlash(written);
        ASSERT_TRUE(back);
        EXPECT_EQ(c.state, Narrow(AsFlash(back)->GetPersistenceState()));
        EXPECT_EQ(written, Save(back));
    }
}

}  // namespace flash_document_test
