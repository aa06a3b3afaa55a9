#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "CAtlArray.h"
#include "IZENTAXMLWriter.h"
#include "StreamTestFiles.h"
#include "TiXmlHelper.h"

using namespace streamtest;

namespace {

using Calls = std::function<void(IZENTAXMLWriter*)>;

std::string WriteToString(const Calls& calls)
{
    IZENTAXMLWriter* writer = nullptr;
    EXPECT_EQ(IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer), S_OK);
    calls(writer);
    const std::string out = writer->get_output().GetString();
    EXPECT_EQ(writer->Release(), 0u);
    return out;
}

CAtlArray<CAtlStringA>* Entries(std::initializer_list<const char*> texts)
{
    static CAtlArray<CAtlStringA> entries;
    entries.RemoveAll();
    for (const char* text : texts)
        entries.Add(CAtlStringA(text));
    return &entries;
}

struct Case {
    const char* what;
    Calls calls;
    const char* expected;
};

const Case kCases[] = {
    {"attribute escaped, empty element closed at once",
     [](IZENTAXMLWriter* w) {
         w->startElement("a");
         w->WriteTextAttribute("x", "1<2");
         w->endElement("a");
     },
     "<a x=\"1&lt;2\"/>"},
    {"nested elements",
     [](IZENTAXMLWriter* w) {
         w->startElement("a");
         w->startElement("b");
         w->endElement("b");
         w->endElement("a");
     },
     "<a><b/></a>"},
    {"simple text element keeps both tags",
     [](IZENTAXMLWriter* w) { w->WriteSimpleTextElement("n", ""); }, "<n></n>"},
    {"the five characters escaped, others passed",
     [](IZENTAXMLWriter* w) { w->WriteEscapedSimpleTextElement("t", "\"&'<>\t\xC3\xA9\n;"); },
     "<t>&quot;&amp;&apos;&lt;&gt;\t\xC3\xA9\n;</t>"},
    {"contents unescaped",
     [](IZENTAXMLWriter* w) { w->WriteSimpleTextElement("t", "<b>&amp;</b>"); },
     "<t><b>&amp;</b></t>"},
    {"colour", [](IZENTAXMLWriter* w) { w->WriteColorAttribute("c", 0x000080FF); },
     " c=\"#ff8000\""},
    {"no colour", [](IZENTAXMLWriter* w) { w->WriteColorAttribute("c", 0xFFFFFFFE); },
     " c=\"none\""},
    {"no colour either", [](IZENTAXMLWriter* w) { w->WriteColorAttribute("c", 0xFFFFFFFF); },
     " c=\"none\""},
    {"colour ignores the top byte",
     [](IZENTAXMLWriter* w) { w->WriteColorAttribute("c", 0x01020304); }, " c=\"#040302\""},
    {"float", [](IZENTAXMLWriter* w) { w->WriteFloatAttribute("f", 2); }, " f=\"2.00\""},
    {"float rounds", [](IZENTAXMLWriter* w) { w->WriteFloatAttribute("f", -3.14159f); },
     " f=\"-3.14\""},
    {"bool", [](IZENTAXMLWriter* w) { w->WriteBOOLAttribute("b", true); }, " b=\"1\""},
    {"bool false", [](IZENTAXMLWriter* w) { w->WriteBOOLAttribute("b", false); }, " b=\"0\""},
    {"long", [](IZENTAXMLWriter* w) { w->WriteLongAttribute("n", -42); }, " n=\"-42\""},
    {"semicolons single-quoted",
     [](IZENTAXMLWriter* w) { w->WriteSemiColonSeperatedArrayAttribute("s", *Entries({"a", "b"})); },
     " s='a;b'"},
    {"no entries no attribute",
     [](IZENTAXMLWriter* w) { w->WriteSemiColonSeperatedArrayAttribute("s", *Entries({})); }, ""},
    {"commas double-quoted",
     [](IZENTAXMLWriter* w) { w->WriteCommaSeperatedArrayAttribute("c", *Entries({"1", "", "x&"})); },
     " c=\"1,,x&amp;\""},
    {"base64", [](IZENTAXMLWriter* w) { w->WriteBase64Attribute("d", (const BYTE*)"ab", 2); },
     " d=\"data:;base64,YWI=\""},
    {"wide value as UTF-8", [](IZENTAXMLWriter* w) { w->WriteTextAttributeW("w", L"\u00e9<"); },
     " w=\"\xC3\xA9&lt;\""},
    {"single quotes", [](IZENTAXMLWriter* w) { w->WriteTextAttributeBySingleQuotation("q", "it's"); },
     " q='it&apos;s'"},
    {"long text of three parts",
     [](IZENTAXMLWriter* w) { w->WriteLongTextAttribute("l", "a<", "b", "c>"); },
     " l=\"a&lt;bc&gt;\""},
    {"long text without a second part ignores the third",
     [](IZENTAXMLWriter* w) { w->WriteLongTextAttribute("l", "a", nullptr, "c"); }, " l=\"a\""},
    {"CDATA unescaped, end marker not split",
     [](IZENTAXMLWriter* w) {
         w->startElement("p");
         w->WriteCDATAElement("<x>]]>");
         w->endElement("p");
     },
     "<p><![CDATA[<x>]]>]]></p>"},
    {"CDATA escaped", [](IZENTAXMLWriter* w) { w->WriteEscapedCDATAElement("<&>"); },
     "<![CDATA[&lt;&amp;&gt;]]>"},
    {"element value escaped",
     [](IZENTAXMLWriter* w) {
         w->startElement("v");
         w->WriteElementValue("a&b");
         w->endElement("v");
     },
     "<v>a&amp;b</v>"},
    {"header", [](IZENTAXMLWriter* w) { w->OutputXMLHeader(); },
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"},
    {"SVG block leaves the start tag open",
     [](IZENTAXMLWriter* w) {
         w->startElement("g");
         w->OutputSVGBlockForExport(" raw");
         w->endElement("g");
     },
     "<g raw/>"},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

class XmlWriterCase : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(XmlWriterCase, WritesExactly)
{
    EXPECT_EQ(WriteToString(GetParam().calls), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Writes, XmlWriterCase, ::testing::ValuesIn(kCases), CaseName);

TEST(XmlWriter, GetOutputHandsOverWhatWasWrittenSoFar)
{
    IZENTAXMLWriter* writer = nullptr;
    IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    writer->startElement("a");
    EXPECT_STREQ(writer->get_output(), "<a");
    writer->endElement("a");
    EXPECT_STREQ(writer->get_output(), "/>");
    writer->Release();
}

TEST(XmlWriter, CountsReferencesAndAnswersNoInterface)
{
    IZENTAXMLWriter* writer = nullptr;
    IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    void* out = &writer;
    EXPECT_EQ(writer->QueryInterface(IID_IUnknown, &out), E_NOTIMPL);
    EXPECT_EQ(out, &writer);
    EXPECT_EQ(writer->AddRef(), 2u);
    EXPECT_EQ(writer->Release(), 1u);
    EXPECT_EQ(writer->Release(), 0u);
}

namespace {

const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<svg a=\"x &quot;q&quot; &amp; &lt;y&gt; &apos;z&apos;\" c=\"#ff8000\"><g id='1;2'>"
    "<text>caf\xC3\xA9 &amp; cr\xC3\xA8me</text><persistence><![CDATA[<state a=\"1\"/>]]>"
    "</persistence><empty/></g></svg>";

void WriteDocument(IZENTAXMLWriter* w)
{
    w->OutputXMLHeader();
    w->startElement("svg");
    w->WriteTextAttribute("a", "x \"q\" & <y> 'z'");
    w->WriteColorAttribute("c", 0x000080FF);
    w->startElement("g");
    w->WriteSemiColonSeperatedArrayAttribute("id", *Entries({"1", "2"}));
    w->WriteEscapedSimpleTextElement("text", "caf\xC3\xA9 & cr\xC3\xA8me");
    w->startElement("persistence");
    w->WriteCDATAElement("<state a=\"1\"/>");
    w->endElement("persistence");
    w->startElement("empty");
    w->endElement("empty");
    w->endElement("g");
    w->endElement("svg");
}

std::string Xpath(const std::string& file, const std::string& query)
{
    int status = 0;
    std::string out = RunCommand("xmllint --xpath '" + query + "' '" + file + "'", status);
    EXPECT_EQ(status, 0) << query;
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

}  // namespace

TEST(XmlWriter, FileOutputIsExactAndValidForXmllint)
{
    const std::string file = Sandboxed("doc.svg");
    IZENTAXMLWriter* writer = nullptr;
    ASSERT_EQ(IZENTAXMLWriter::CreateZENTAXMLWriter(&writer, PathOf(file)), S_OK);
    WriteDocument(writer);
    EXPECT_STREQ(writer->get_output(), "");
    writer->Release();

    EXPECT_EQ(ReadBytes(file), kDocument);
    int status = 0;
    RunCommand("xmllint --noout '" + file + "' 2>&1", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Xpath(file, "string(/svg/@a)"), "x \"q\" & <y> 'z'");
    EXPECT_EQ(Xpath(file, "string(//text)"), "caf\xC3\xA9 & cr\xC3\xA8me");
    EXPECT_EQ(Xpath(file, "string(//persistence)"), "<state a=\"1\"/>");
    EXPECT_EQ(Xpath(file, "count(//empty/node())"), "0");
}

TEST(XmlWriter, CompressedFileHoldsTheSameDocument)
{
    const std::string file = Sandboxed("doc.zml");
    IZENTAXMLWriter* writer = nullptr;
    ASSERT_EQ(IZENTAXMLWriter::CreateZENTAXMLWriterCompressed(&writer, PathOf(file)), S_OK);
    WriteDocument(writer);
    writer->Release();
    bool ok = false;
    EXPECT_EQ(PythonInflate(file, ok), kDocument);
}

TEST(XmlWriter, FileFactoriesFailWithoutAWriter)
{
    const CZentaFilePath unreachable = PathOf(Sandboxed("missing/dir/doc.svg"));
    IZENTAXMLWriter* writer = reinterpret_cast<IZENTAXMLWriter*>(1);
    EXPECT_EQ(IZENTAXMLWriter::CreateZENTAXMLWriter(&writer, unreachable), E_FAIL);
    EXPECT_EQ(writer, nullptr);
    writer = reinterpret_cast<IZENTAXMLWriter*>(1);
    EXPECT_EQ(IZENTAXMLWriter::CreateZENTAXMLWriterCompressed(&writer, unreachable), E_FAIL);
    EXPECT_EQ(writer, nullptr);
}

TEST(XmlWriterCopy, ElementRoundTrip)
{
    struct CopyCase {
        const char* source;
        const char* copied;
    };
    const CopyCase cases[] = {
        {"<persistence>a &lt; b</persistence>", "<persistence><![CDATA[a < b]]></persistence>"},
        {"<note>a &lt; b</note>", "<note>a &lt; b</note>"},
        {"<a x=\"1 &amp; 2\" y='q'><!-- c --><b/>tail<c>t</c></a>",
         "<a x=\"1 &amp; 2\" y=\"q\"><b/><c>t</c></a>"},
        {"<a>  lead <b/> more</a>", "<a>  lead <b/></a>"},
        {"<e></e>", "<e/>"},
    };
    for (const CopyCase& c : cases) {
        boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
        ASSERT_EQ(TiXmlHelper::InitializeTiXmlDocumentFromText(document, c.source), S_OK);
        EXPECT_EQ(WriteToString([&](IZENTAXMLWriter* w) {
                      EXPECT_EQ(w->CopyElementToXMLWriter(document->RootElement()), S_OK);
                  }),
                  c.copied);
    }
    EXPECT_EQ(WriteToString([](IZENTAXMLWriter* w) {
                  EXPECT_EQ(w->CopyElementToXMLWriter(nullptr), E_INVALIDARG);
              }),
              "");
}

TEST(XmlWriterCopy, FileContentGoesInUnescaped)
{
    const std::string file = Sandboxed("fragment.xml");
    const std::string fragment = "<i a=\"1\"/>" + std::string(9000, 'x') + "&amp;";
    WriteBytes(file, fragment);
    HRESULT result = S_OK;
    const std::string out = WriteToString([&](IZENTAXMLWriter* w) {
        w->startElement("o");
        result = w->CopyFileToXMLWriter(PathOf(file));
        w->endElement("o");
    });
    EXPECT_EQ(result, S_FALSE);
    EXPECT_EQ(out, "<o>" + fragment + "</o>");
}

TEST(XmlWriterCopy, NulByteEndsItsChunk)
{
    const std::string file = Sandboxed("nul.bin");
    WriteBytes(file, std::string("ab\0cd", 5) + std::string(4091, 'y') + "zz");
    const std::string out =
        WriteToString([&](IZENTAXMLWriter* w) { w->CopyFileToXMLWriter(PathOf(file)); });
    EXPECT_EQ(out, "abzz");
}

TEST(XmlWriterCopy, MissingFileFails)
{
    WriteToString([](IZENTAXMLWriter* w) {
        EXPECT_EQ(w->CopyFileToXMLWriter(PathOf(Sandboxed("none.xml"))), E_FAIL);
    });
}
