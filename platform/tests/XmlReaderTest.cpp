#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "CXMLElementReader.h"
#include "StreamTestFiles.h"
#include "TiXmlHelper.h"

using namespace streamtest;

namespace {

boost::shared_ptr<TiXmlDocument> Parse(const char* text)
{
    boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
    EXPECT_EQ(TiXmlHelper::InitializeTiXmlDocumentFromText(document, text), S_OK) << text;
    return document;
}

// An element <e .../> with the given attribute text.
struct Element {
    explicit Element(const std::string& attributes)
        : document(Parse(("<e " + attributes + "/>").c_str()))
    {
    }
    TiXmlElement* get() const { return document->RootElement(); }
    boost::shared_ptr<TiXmlDocument> document;
};

std::string Names(const CAtlArray<TiXmlElement*>& elements)
{
    std::string names;
    for (unsigned i = 0; i < elements.GetCount(); ++i) {
        const char* id = elements[i]->Attribute("id");
        names += std::string(elements[i]->Value()) + (id ? id : "") + " ";
    }
    return names;
}

}  // namespace

TEST(XmlReaderDocument, ParsesTextKeepingWhiteSpace)
{
    auto document = Parse("<a>  two  spaces\n kept </a>");
    CAtlStringA value;
    EXPECT_EQ(CXMLElementReader::GetElementValue(document->RootElement(), value), S_OK);
    EXPECT_STREQ(value, "  two  spaces\n kept ");
}

TEST(XmlReaderDocument, ParseErrorsAreInvalidArgument)
{
    boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
    EXPECT_EQ(TiXmlHelper::InitializeTiXmlDocumentFromText(document, "<a><b></a>"), E_INVALIDARG);
    EXPECT_EQ(TiXmlHelper::InitializeTiXmlDocumentFromText(document, "<a>"), E_INVALIDARG);
}

// TinyXML steps over a UTF-8 sequence as far as its lead byte says, also over the terminator of a
// text cut inside one. Each text here ends right after a lead byte and the buffer goes on with bytes
// that would close the document: were they read, the document would parse.
TEST(XmlReaderDocument, TextCutInsideAUtf8SequenceEndsAtItsTerminator)
{
    const struct {
        const char* head;
        const char* rest;
    } contexts[] = {
        {"<a b=\"", "\" c=\"beyond\"/>"},
        {"<a b='", "' c='beyond'/>"},
        {"<a>", "</a>"},
    };
    for (const auto& context : contexts)
        for (const std::string lead : {"\xC3", "\xE2", "\xF0"}) {
            // The step ends this many bytes past the terminator.
            const std::string skipped(lead == "\xC3" ? 0 : lead == "\xE2" ? 1 : 2, 'x');
            const std::string buffer = context.head + lead + '\0' + skipped + context.rest;
            boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
            EXPECT_EQ(TiXmlHelper::InitializeTiXmlDocumentFromText(document, buffer.c_str()), E_INVALIDARG)
                << context.head << " " << int(lead.size());
            const TiXmlElement* root = document->RootElement();
            EXPECT_FALSE(root && root->Attribute("c")) << context.head;
        }
}

TEST(XmlReaderDocument, LoadsFiles)
{
    const std::string file = Sandboxed("layout.xml");
    WriteBytes(file, "<?xml version=\"1.0\"?>\n<layout name=\"caf\xC3\xA9\"> <p/> </layout>");
    boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
    ASSERT_EQ(TiXmlHelper::InitializeTiXmlDocumentFromFile(document, PathOf(file)), S_OK);
    EXPECT_STREQ(document->RootElement()->Attribute("name"), "caf\xC3\xA9");

    boost::shared_ptr<TiXmlDocument> other(new TiXmlDocument());
    EXPECT_EQ(TiXmlHelper::InitializeTiXmlDocumentFromFile(other, PathOf(Sandboxed("no.xml"))),
              E_INVALIDARG);
    WriteBytes(file, "<broken");
    EXPECT_EQ(TiXmlHelper::InitializeTiXmlDocumentFromFile(other, PathOf(file)), E_INVALIDARG);
}

TEST(XmlReaderHelper, LoadsTypedAttributesWithDefaults)
{
    Element e("s=\"caf\xC3\xA9\" n=\"42\" junk=\"x1\" f=\"2.5\" t=\"TRUE\" no=\"False\" yes=\"yes\"");
    using namespace TiXmlHelper;
    EXPECT_STREQ(LoadStringAttributeFromXmlElementWithDefault(e.get(), "s", L"d"), L"caf\u00e9");
    EXPECT_STREQ(LoadStringAttributeFromXmlElementWithDefault(e.get(), "none", L"d"), L"d");
    EXPECT_EQ(LoadIntAttributeFromXmlElementWithDefault(e.get(), "n", 7), 42);
    EXPECT_EQ(LoadIntAttributeFromXmlElementWithDefault(e.get(), "junk", 7), 0);
    EXPECT_EQ(LoadIntAttributeFromXmlElementWithDefault(e.get(), "none", 7), 7);
    EXPECT_FLOAT_EQ(LoadFloatAttributeFromXmlElementWithDefault(e.get(), "f", 1), 2.5f);
    EXPECT_FLOAT_EQ(LoadFloatAttributeFromXmlElementWithDefault(e.get(), "junk", 1), 0);
    EXPECT_FLOAT_EQ(LoadFloatAttributeFromXmlElementWithDefault(e.get(), "none", 1), 1);
    EXPECT_TRUE(LoadBoolAttributeFromXmlElementWithDefault(e.get(), "t", false));
    EXPECT_FALSE(LoadBoolAttributeFromXmlElementWithDefault(e.get(), "no", true));
    EXPECT_TRUE(LoadBoolAttributeFromXmlElementWithDefault(e.get(), "yes", true));
    EXPECT_FALSE(LoadBoolAttributeFromXmlElementWithDefault(e.get(), "yes", false));
    EXPECT_TRUE(LoadBoolAttributeFromXmlElementWithDefault(nullptr, "t", true));
}

TEST(XmlReaderHelper, StringPresenceFlagIsOnlyCleared)
{
    Element e("s=\"\"");
    bool present = true;
    EXPECT_STREQ(TiXmlHelper::LoadStringAttributeFromXmlElement(e.get(), "s", present), L"");
    EXPECT_TRUE(present);
    EXPECT_STREQ(TiXmlHelper::LoadStringAttributeFromXmlElement(e.get(), "x", present), L"");
    EXPECT_FALSE(present);
    present = false;
    TiXmlHelper::LoadStringAttributeFromXmlElement(e.get(), "s", present);
    EXPECT_FALSE(present);
}

TEST(XmlReaderHelper, SavesOnlyValuesThatDifferFromTheDefault)
{
    using Save = std::function<void(TiXmlElement*)>;
    struct Case {
        const char* what;
        Save save;
        const char* written;  // null: no attribute
    };
    const Case cases[] = {
        {"double", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", 1.5, 0.0); }, "1.500000"},
        {"double equal", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", 1.5, 1.5); }, nullptr},
        {"NaN differs", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", NAN, static_cast<double>(NAN)); }, "nan"},
        {"long", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", -5L, 0L); }, "-5"},
        {"unsigned wraps", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", 4294967295u, 0u); }, "-1"},
        {"unsigned equal", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", 3u, 3u); }, nullptr},
        {"bool", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", true, false); }, "true"},
        {"bool false", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", false, true); }, "false"},
        {"wide as UTF-8", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", CAtlString(L"\u00e9"), CAtlString(L"x")); }, "\xC3\xA9"},
        {"wide differing in case only", [](TiXmlElement* e) { TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(e, "v", CAtlString(L"Arial"), CAtlString(L"ARIAL")); }, nullptr},
    };
    for (const Case& c : cases) {
        TiXmlElement element("e");
        c.save(&element);
        const char* written = element.Attribute("v");
        if (c.written)
            EXPECT_STREQ(written, c.written) << c.what;
        else
            EXPECT_EQ(written, nullptr) << c.what;
    }
}

TEST(XmlReaderHelper, SharedPointerFormsWriteAndIgnoreNull)
{
    boost::shared_ptr<TiXmlElement> element(new TiXmlElement("e"));
    SaveAttributeToXmlElementIfNotDefault(element, "d", 2.0, 0.0);
    SaveAttributeToXmlElementIfNotDefault(element, "u", 7u, 0u);
    SaveAttributeToXmlElementIfNotDefault(element, "b", false, true);
    TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(element, "w", CAtlString(L"a"),
                                                       CAtlString(L"b"));
    EXPECT_STREQ(element->Attribute("d"), "2.000000");
    EXPECT_STREQ(element->Attribute("u"), "7");
    EXPECT_STREQ(element->Attribute("b"), "false");
    EXPECT_STREQ(element->Attribute("w"), "a");

    const boost::shared_ptr<TiXmlElement> none;
    SaveAttributeToXmlElementIfNotDefault(none, "d", 2.0, 0.0);
    SaveAttributeToXmlElementIfNotDefault(none, "w", CAtlString(L"a"), CAtlString(L"b"));
}

TEST(XmlReaderHelper, NodeAttributesAreAppendedInOrder)
{
    Element e("z=\"1\" a=\"2\"");
    CAtlArray<TiXmlAttribute*> attributes;
    attributes.Add(nullptr);
    EXPECT_EQ(GetNodeAttributes(e.get(), attributes), S_OK);
    ASSERT_EQ(attributes.GetCount(), 3u);
    EXPECT_STREQ(attributes[1]->Name(), "z");
    EXPECT_STREQ(attributes[2]->Name(), "a");
}

TEST(XmlReaderElement, NumbersBooleansAndColours)
{
    Element e("one=\"1\" minus=\"-3\" word=\"true\" lead=\"  -42abc\" none=\"\" x=\"abc\" "
              "f=\"2.25e1\" c=\"#ff8000\" nc=\"none\" partial=\"#ff\" bad=\"red\"");
    struct Case {
        const char* name;
        HRESULT result;
        long number;
        bool boolean;
    };
    const Case cases[] = {
        {"one", S_OK, 1, true},          {"minus", S_OK, -3, true},
        {"word", S_OK, 0, false},        {"lead", S_OK, -42, true},
        {"x", S_OK, 0, false},           {"none", E_FAIL, 99, true},
        {"missing", E_INVALIDARG, 99, true},
    };
    for (const Case& c : cases) {
        long number = 99;
        bool boolean = true;
        EXPECT_EQ(CXMLElementReader::GetLongAttributeFromNode(e.get(), c.name, &number), c.result);
        EXPECT_EQ(CXMLElementReader::GetBOOLAttributeFromNode(e.get(), c.name, &boolean), c.result);
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(boolean, c.boolean) << c.name;
    }

    float f = 0;
    EXPECT_EQ(CXMLElementReader::GetFloatAttributeFromNode(e.get(), "f", &f), S_OK);
    EXPECT_FLOAT_EQ(f, 22.5f);
    EXPECT_EQ(CXMLElementReader::GetFloatAttributeFromNode(e.get(), "none", &f), E_FAIL);

    const struct {
        const char* name;
        HRESULT result;
        unsigned long colour;
    } colours[] = {
        {"c", S_OK, 0x000080FF},   {"nc", S_OK, 0xFFFFFFFF},        {"partial", S_OK, 0xFF},
        {"bad", S_OK, 0},          {"none", E_FAIL, 0x1234},        {"missing", E_INVALIDARG, 0x1234},
    };
    for (const auto& c : colours) {
        unsigned long colour = 0x1234;
        EXPECT_EQ(CXMLElementReader::GetColorAttributeFromNode(e.get(), c.name, &colour), c.result);
        EXPECT_EQ(colour, c.colour) << c.name;
    }
}

TEST(XmlReaderElement, TextAttributes)
{
    Element e("t=\"a &amp; b\" empty=\"\" w=\"caf\xC3\xA9\"");
    CAtlStringA text = "old";
    EXPECT_EQ(CXMLElementReader::GetTextAttributeFromNode(e.get(), "t", text), S_OK);
    EXPECT_STREQ(text, "a & b");
    EXPECT_EQ(CXMLElementReader::GetTextAttributeFromNode(e.get(), "empty", text), S_OK);
    EXPECT_STREQ(text, "");
    text = "old";
    EXPECT_EQ(CXMLElementReader::GetTextAttributeFromNode(e.get(), "x", text), E_INVALIDARG);
    EXPECT_STREQ(text, "old");

    CAtlString wide = L"old";
    EXPECT_EQ(CXMLElementReader::GetTextAttributeFromNodeW(e.get(), "w", wide), S_OK);
    EXPECT_STREQ(wide, L"caf\u00e9");
    wide = L"old";
    EXPECT_EQ(CXMLElementReader::GetTextAttributeFromNodeW(e.get(), "empty", wide), E_FAIL);
    EXPECT_EQ(CXMLElementReader::GetTextAttributeFromNodeW(e.get(), "x", wide), E_INVALIDARG);
    EXPECT_STREQ(wide, L"old");
}

TEST(XmlReaderElement, Base64Attributes)
{
    Element e("img=\"data:;base64,AAAA\" twice=\"xdata:;base64,QQ==data:;base64,\" plain=\"AAAA\" "
              "swf=\"data:application/x-shockwave-flash;base64,Q U JD\" "
              "late=\"x data:application/x-shockwave-flash;base64,QUJD\"");
    CAtlStringA data = "old";
    EXPECT_EQ(CXMLElementReader::GetBase64AttributeFromNode(e.get(), "img", data), S_OK);
    EXPECT_STREQ(data, "AAAA");
    EXPECT_EQ(CXMLElementReader::GetBase64AttributeFromNode(e.get(), "twice", data), S_OK);
    EXPECT_STREQ(data, "xQQ==");
    data = "old";
    EXPECT_EQ(CXMLElementReader::GetBase64AttributeFromNode(e.get(), "plain", data), E_FAIL);
    EXPECT_STREQ(data, "old");
    EXPECT_EQ(CXMLElementReader::GetBase64AttributeFromNode(e.get(), "x", data), E_INVALIDARG);

    EXPECT_EQ(CXMLElementReader::GetBase64FlashDataFromNode(e.get(), "swf", data), S_OK);
    EXPECT_STREQ(data, "QUJD");
    EXPECT_EQ(CXMLElementReader::GetBase64FlashDataFromNode(e.get(), "late", data), E_FAIL);
    EXPECT_STREQ(data, "x data:application/x-shockwave-flash;base64,QUJD");
}

TEST(XmlReaderElement, CommaSeparatedLists)
{
    Element e("l=\"a,,b,\" one=\"\"");
    CAtlArray<CAtlStringA> entries;
    entries.Add(CAtlStringA("stale"));
    EXPECT_EQ(CXMLElementReader::GetCommaSeperatedArrayAttribute(e.get(), "x", entries),
              E_INVALIDARG);
    EXPECT_EQ(entries.GetCount(), 1u);
    EXPECT_EQ(CXMLElementReader::GetCommaSeperatedArrayAttribute(e.get(), "l", entries), S_OK);
    ASSERT_EQ(entries.GetCount(), 4u);
    EXPECT_STREQ(entries[0], "a");
    EXPECT_STREQ(entries[1], "");
    EXPECT_STREQ(entries[2], "b");
    EXPECT_STREQ(entries[3], "");
    EXPECT_EQ(CXMLElementReader::GetCommaSeperatedArrayAttribute(e.get(), "one", entries), S_OK);
    ASSERT_EQ(entries.GetCount(), 1u);
    EXPECT_STREQ(entries[0], "");
}

TEST(XmlReaderElement, ChildLists)
{
    auto document = Parse("<svg>text<g id='1'><path id='a'/><rect/><path id='b'/></g><!-- c -->"
                          "<g id='2'><path id='c'/></g><path id='top'/></svg>");
    TiXmlElement* root = document->RootElement();
    CAtlArray<TiXmlElement*> found;
    EXPECT_EQ(CXMLElementReader::GetChildNodes(root, found), S_OK);
    EXPECT_EQ(Names(found), "g1 g2 pathtop ");

    EXPECT_EQ(CXMLElementReader::GetNamedChildNodes(root, found, "/g/path"), S_OK);
    EXPECT_EQ(Names(found), "patha pathb pathc ");
    EXPECT_EQ(CXMLElementReader::GetNamedChildNodes(root, found, "svg/g"), S_OK);
    EXPECT_EQ(Names(found), "g1 g2 ");
    EXPECT_EQ(CXMLElementReader::GetNamedChildNodes(root, found, "/G"), S_OK);
    EXPECT_EQ(Names(found), "");
    found.Add(root);
    EXPECT_EQ(CXMLElementReader::GetNamedChildNodes(root, found, "g"), E_INVALIDARG);
    EXPECT_EQ(found.GetCount(), 1u);

    EXPECT_STREQ(CXMLElementReader::GetNamedChildNode(root, "path")->Attribute("id"), "top");
    EXPECT_EQ(CXMLElementReader::GetNamedChildNode(root, "none"), nullptr);
    EXPECT_STREQ(CXMLElementReader::GetFirstNonEmptyChild(root)->Attribute("id"), "1");
    EXPECT_EQ(CXMLElementReader::GetFirstNonEmptyChild(root->FirstChildElement()->FirstChildElement()),
              nullptr);
}

TEST(XmlReaderElement, ElementText)
{
    auto document = Parse("<r><t>caf\xC3\xA9 &lt;</t><d><![CDATA[<raw>]]></d><k><x/>after</k>"
                          "<n/></r>");
    TiXmlElement* root = document->RootElement();
    struct Case {
        const char* name;
        HRESULT result;
        const char* text;
    };
    const Case cases[] = {
        {"t", S_OK, "caf\xC3\xA9 <"},
        {"d", S_OK, "<raw>"},
        {"k", E_INVALIDARG, "old"},
        {"n", E_INVALIDARG, "old"},
    };
    for (const Case& c : cases) {
        TiXmlElement* element = root->FirstChildElement(c.name);
        CAtlStringA text = "old";
        EXPECT_EQ(CXMLElementReader::GetElementValue(element, text), c.result) << c.name;
        EXPECT_STREQ(text, c.text);
        text = "old";
        EXPECT_EQ(CXMLElementReader::GetDataElementValue(element, text), c.result) << c.name;
        EXPECT_STREQ(text, c.text);
        CAtlString wide = L"old";
        EXPECT_EQ(CXMLElementReader::GetElementValueW(element, wide), S_OK) << c.name;
        EXPECT_STREQ(CAtlStringA(wide.GetString()), c.result == S_OK ? CAtlStringA(c.text).GetString() : "old");
    }
    CAtlString wide;
    CXMLElementReader::GetElementValueW(root->FirstChildElement("t"), wide);
    EXPECT_STREQ(wide, L"caf\u00e9 <");
}

TEST(XmlReaderElement, NodeNameAndXml)
{
    auto document = Parse("<persistence a='1'><![CDATA[x<y]]><inner b=\"&amp;\"/></persistence>");
    CAtlStringA text;
    EXPECT_EQ(CXMLElementReader::GetNodeName(document->RootElement(), text), S_OK);
    EXPECT_STREQ(text, "persistence");
    EXPECT_EQ(CXMLElementReader::GetNodeXML(document->RootElement(), text), S_OK);
    EXPECT_STREQ(text, "<persistence a=\"1\"><![CDATA[x<y]]><inner b=\"&amp;\"/></persistence>");
    EXPECT_EQ(CXMLElementReader::GetNodeXML(nullptr, text), S_OK);
    EXPECT_STREQ(text, "");
}

TEST(XmlReaderElement, NullElementIsInvalidArgument)
{
    CAtlArray<TiXmlElement*> elements;
    CAtlArray<CAtlStringA> entries;
    CAtlStringA text;
    CAtlString wide;
    long number;
    float real;
    bool boolean;
    unsigned long colour;
    const std::function<HRESULT()> calls[] = {
        [&] { return CXMLElementReader::GetChildNodes(nullptr, elements); },
        [&] { return CXMLElementReader::GetNamedChildNodes(nullptr, elements, "/a"); },
        [&] { return CXMLElementReader::GetNodeName(nullptr, text); },
        [&] { return CXMLElementReader::GetElementValue(nullptr, text); },
        [&] { return CXMLElementReader::GetElementValueW(nullptr, wide); },
        [&] { return CXMLElementReader::GetTextAttributeFromNode(nullptr, "a", text); },
        [&] { return CXMLElementReader::GetTextAttributeFromNodeW(nullptr, "a", wide); },
        [&] { return CXMLElementReader::GetLongAttributeFromNode(nullptr, "a", &number); },
        [&] { return CXMLElementReader::GetFloatAttributeFromNode(nullptr, "a", &real); },
        [&] { return CXMLElementReader::GetBOOLAttributeFromNode(nullptr, "a", &boolean); },
        [&] { return CXMLElementReader::GetColorAttributeFromNode(nullptr, "a", &colour); },
        [&] { return CXMLElementReader::GetBase64AttributeFromNode(nullptr, "a", text); },
        [&] { return CXMLElementReader::GetBase64FlashDataFromNode(nullptr, "a", text); },
        [&] { return CXMLElementReader::GetCommaSeperatedArrayAttribute(nullptr, "a", entries); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(call(), E_INVALIDARG);
    EXPECT_EQ(CXMLElementReader::GetNamedChildNode(nullptr, "a"), nullptr);
    EXPECT_EQ(CXMLElementReader::GetFirstNonEmptyChild(nullptr), nullptr);
}
