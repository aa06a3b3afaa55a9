#include <gtest/gtest.h>
#include <tinyxml.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "TiXmlHelper.h"
#include "XmlNesting.h"

namespace {

// The deepest element nesting of what TinyXML built, without recursion. An empty element counts
// here, not in the nesting count, so TinyXML's depth is at most the count plus one.
int TreeDepth(const TiXmlNode* root)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> open{{root, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            const int below = depth + (child->Type() == TiXmlNode::TINYXML_ELEMENT ? 1 : 0);
            deepest = std::max(deepest, below);
            open.emplace_back(child, below);
        }
    }
    return deepest;
}

// TinyXML's depth of the text, and whether it read it without an error.
std::pair<int, bool> TinyXmlDepth(const std::string& text)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return {TreeDepth(&document), !document.Error()};
}

std::string Repeat(const std::string& part, int times)
{
    std::string text;
    text.reserve(part.size() * size_t(times));
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// The count is TinyXML's depth for the ways TinyXML reads markup; comments, CDATA, declarations,
// other "<!" and "<?" constructs and quoted values hide the markup in them as TinyXML does.
TEST(XmlNesting, CountsAsTinyXmlReads)
{
    const struct {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0},
        {"<a/>", 0},
        {"<a><b/></a>", 1},
        {"<a><b></b></a>", 2},
        {"<a><!-- <g><h> --><b/></a>", 1},
        {"<a><!-- </a></a> --><b><c></c></b></a>", 3},
        {"<a><![CDATA[</a></a>]]><b><c></c></b></a>", 3},
        {"<a><![CDATA[]]]><b><c/></b></a>", 2},
        {"<a><!---><b></b>--></a>", 1},
        {"<?xml version=\"><g><h>\" ?><a><b></b></a>", 2},
        {"<?XML encoding='><g><h>' ?><a><b></b></a>", 2},
        {"<?xml xversion=\"><g><h>\" ?><a><b></b></a>", 4},
        {"<?xml a=b version=\"><g><h>\" ?><a><b></b></a>", 2},
        {"<a><?pi <g> ?><b></b></a>", 2},
        {"<a><!DOCTYPE x [<!ENTITY y '>'><g>]><b></b></g></a>", 3},
        {"<a x='>'><b x=\"<c><d>\"></b></a>", 2},
        {"<a x=b><g></g></a>", 2},
        {"<a x=b/><g></g>", 1},
        {"<a x = 'y' ><g></g></a>", 2},
        {"<a x='1'y='2'><g></g></a>", 2},
        {"<a>< b></b></a>", 1},
        {"<a><1></1></a>", 1},
        {"<a><\xc3\xa9><b></b></\xc3\xa9></a>", 3},
        {"<a><_b-c.d:e><f></f></_b-c.d:e></a>", 3},
        {"</a></a><a><b></b></a>", 2},
        {"<a><b x='open><c><d>", 1},
        {"<a><b x=\"open", 1},
        {"<a><b></b ><c></c></a>", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.depth, XmlNestingDepth(c.text, 1000)) << c.text;
        const int tinyXml = TinyXmlDepth(c.text).first;
        EXPECT_TRUE(tinyXml == c.depth || tinyXml == c.depth + 1) << c.text << " " << tinyXml;
    }
}

// Where TinyXML stops at an error, every element start that follows counts one deeper: the count
// never falls below what TinyXML reached, whatever it read after the error.
TEST(XmlNesting, AfterSomethingUnexpectedEveryStartCounts)
{
    const struct {
        const char* text;
        int depth;
    } cases[] = {
        {"<a x=b\"><g><g></g></g>\"></a>", 2},
        {"<a x><g></g></a>", 1},
        {"<a><b!><f></f></b!></a>", 2},
        {"<a><b 1='1'><f></f></b></a>", 2},
        {"<a><b x='1'\"><f></f></b></a>", 2},
        {"<a/ ><g></g>", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.depth, XmlNestingDepth(c.text, 1000)) << c.text;
        EXPECT_LE(TinyXmlDepth(c.text).first, c.depth + 1) << c.text;
    }
}

// Past the limit the count stops; the result is then the limit plus one.
TEST(XmlNesting, StopsPastTheLimit)
{
    const std::string deep = Repeat("<a>", 500);
    EXPECT_EQ(3, XmlNestingDepth(deep.c_str(), 2));
    EXPECT_EQ(kMaxXmlNesting + 1, XmlNestingDepth(deep.c_str(), kMaxXmlNesting));
    EXPECT_TRUE(XmlNestsTooDeep(deep.c_str()));
    EXPECT_FALSE(XmlNestsTooDeep(Repeat("<a>", kMaxXmlNesting).c_str()));
    EXPECT_FALSE(XmlNestsTooDeep(nullptr));
    EXPECT_EQ(0, XmlNestingDepth(nullptr, 10));
}

// End tags hidden in comments and CDATA close nothing: a megabyte of such nesting is refused at
// once, before TinyXML reads it (which would overflow the stack).
TEST(XmlNesting, HiddenEndTagsDoNotHideDepth)
{
    for (const std::string& hide : {std::string("<!--</x>-->"), std::string("<![CDATA[</x>]]>"),
                                    std::string("<?pi </x>?>"), std::string("<!X </x>>"),
                                    std::string("<b x='</x>'/>")}) {
        std::string text = Repeat("<g>" + hide, 1 << 20 >> 4) + Repeat("</g>", 1 << 20 >> 4);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(XmlNestsTooDeep(text.c_str())) << hide;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100)) << hide;
        const boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument);
        EXPECT_EQ(E_INVALIDARG, TiXmlHelper::InitializeTiXmlDocumentFromText(document, text.c_str())) << hide;
        EXPECT_FALSE(document->FirstChild()) << hide;
    }
    // Shallow pages with many of them are read.
    const std::string wide = "<a>" + Repeat("<g><!--</x>--></g><![CDATA[</y>]]>", 10000) + "</a>";
    EXPECT_EQ(2, XmlNestingDepth(wide.c_str(), kMaxXmlNesting));
    const boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument);
    EXPECT_EQ(S_OK, TiXmlHelper::InitializeTiXmlDocumentFromText(document, wide.c_str()));
}

// Against TinyXML itself on texts made of the pieces that change its reading: the count is never
// below the depth TinyXML builds (less its empty elements).
TEST(XmlNesting, NeverBelowTinyXmlOnMixedMarkup)
{
    const std::vector<std::string> pieces = {
        "<a>", "</a>", "<b x='>'>", "</b>", "<c/>", "<d x=v>", "</d>", "<!--", "-->", "<![CDATA[", "]]>",
        "<?xml version=\"", "<?xml foo=\"", "\"", "'", "?>", ">", "<", "/", " ", "x=", "=", "<!DOCTYPE d [",
        "]>", "<?pi ", "text", "<\xc3\xa9>", "</\xc3\xa9>", "<_u y = \"1\">", "</_u>", "</", "/>", "<e\n>",
        "\xc3", "\xe2\x82", "&#", "&#x", "#1;", "x1f;", ";", "&lt;",
    };
    std::mt19937 random(20261227);
    std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 40);
    for (int run = 0; run < 20000; ++run) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += pieces[piece(random)];
        ASSERT_GE(XmlNestingDepth(text.c_str(), 1000) + 1, TinyXmlDepth(text).first) << text;
    }
}

// A random well-formed element tree whose comments, CDATA, values and instructions hold markup.
class TreeMaker {
public:
    explicit TreeMaker(unsigned seed) : m_random(seed) {}

    std::string Document()
    {
        std::string text = Pick({"", "<?xml version=\"1.0\" encoding='<a>'?>", "<?xml x='1' ?>\n"});
        text += Pick({"", "<!DOCTYPE page>", "<!-- </a></a> -->"});
        return text + Element(0);
    }

private:
    std::string Element(int depth)
    {
        const std::string name = Pick({"a", "g", "_x", "b-c.d:e", "\xc3\xa9"});
        std::string text = "<" + name + Pick({"", " x='>'", " y=\"</a>\" z='\"'", " w=v", "\n q = '1' "});
        if (depth > 8 || Chance(4))
            return text + "/>";
        text += ">";
        for (int i = int(m_random() % 4); i > 0; --i)
            text += Chance(2) ? Element(depth + 1)
                              : Pick({"text", "<!-- <a><b> </c> -->", "<![CDATA[</a><b>]]>", "<?pi <a> ?>",
                                      "&lt;a&gt;", " \n "});
        return text + "</" + name + (Chance(3) ? " >" : ">");
    }

    std::string Pick(std::initializer_list<const char*> texts)
    {
        return *(texts.begin() + m_random() % texts.size());
    }

    bool Chance(int oneIn) { return m_random() % unsigned(oneIn) == 0; }

    std::mt19937 m_random;
};

// On well-formed documents the count is TinyXML's depth (less an empty element at the bottom).
TEST(XmlNesting, IsTinyXmlsDepthOnWellFormedDocuments)
{
    TreeMaker maker(1227);
    for (int run = 0; run < 3000; ++run) {
        const std::string text = maker.Document();
        const auto [depth, whole] = TinyXmlDepth(text);
        ASSERT_TRUE(whole) << text;
        const int counted = XmlNestingDepth(text.c_str(), 1000);
        ASSERT_TRUE(depth == counted || depth == counted + 1) << text << " " << depth << " " << counted;
    }
}

}  // namespace

namespace {

// Each attribute as "element name=value".
class AttributeList : public XmlAttributeVisitor {
public:
    void Attribute(const char* element, size_t elementLength, const char* name, size_t nameLength, const char* value,
                   size_t valueLength) override
    {
        seen.push_back(std::string(element, elementLength) + " " + std::string(name, nameLength) + "=" +
                       std::string(value, valueLength));
    }
    std::vector<std::string> seen;
};

}  // namespace

// The pass shows the quoted values of the start tags TinyXML reads, as they stand, and nothing of
// comments, character data, declarations or text.
TEST(XmlNesting, ShowsTheAttributesOfStartTags)
{
    const char* text = "<?xml version=\"1.0\"?><!-- <a points=\"1,1\"/> --><g class='group' b = \"x&#32;y\">"
                       "<![CDATA[<a d=\"2\"/>]]>points=\"3\"<path d=\"M1 2\"/></g>";
    AttributeList list;
    EXPECT_EQ(1, XmlNestingDepth(text, std::strlen(text), 10, &list));
    const std::vector<std::string> expected = {"g class=group", "g b=x&#32;y", "path d=M1 2"};
    EXPECT_EQ(expected, list.seen);
}

// TinyXML reads text and quoted values a character at a time: a UTF-8 first byte takes the bytes
// after it, a quote or '<' among them, and a numeric entity runs to the next ';' behind digits, so
// what stands between is no markup to it: neither an end tag in text nor the end of a value.
TEST(XmlNesting, CharactersThatSwallowMarkupDoNotHideDepth)
{
    const std::string nested = Repeat("<c>", 40);
    const std::vector<std::string> cases = {
        "<r a=\"\xc3\"b=\">" + nested + "\">",
        "<r a=\"\xe2\"b=\">" + nested + "\">",
        "<r a=\"\xf0\"b=\">" + nested + "\">",
        "<?xml version=\"\xc3\"encoding=\"?>" + nested + "\"?>",
        "<r a='&#'b=x c=\"#1;'>" + nested + "\">",
        "<r a='&#x'b=x c=\"x1f;'>" + nested + "\">",
        Repeat("<a>\xc3</a>", 40),
        Repeat("<a>\xef\xbb</a>", 40),
        Repeat("<a>&#</a>#1;", 40),
        Repeat("<a>&#x</a>x1;", 40),
        Repeat("<a>&#x</a>x;", 40),
    };
    for (const std::string& text : cases) {
        const int tinyXml = TinyXmlDepth(text).first;
        EXPECT_GE(tinyXml, 40) << text;
        EXPECT_GE(XmlNestingDepth(text.c_str(), 1000), tinyXml) << text;
        const boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument);
        EXPECT_EQ(E_INVALIDARG, TiXmlHelper::InitializeTiXmlDocumentFromText(
                                    document, (Repeat("<a>", 100) + text).c_str())) << text;
    }
    // Every first byte from 0x80 up, before a quote and before an end tag.
    for (int byte = 0x80; byte <= 0xff; ++byte) {
        const std::string lead(1, char(byte));
        for (const std::string& text : {"<r a=\"" + lead + "\"b=\">" + nested + "\">",
                                        Repeat("<a>" + lead + "</a>", 40)})
            EXPECT_GE(XmlNestingDepth(text.c_str(), 1000), TinyXmlDepth(text).first) << byte;
    }
    // TinyXML stops at an entity it does not take: every start after counts. Named ones hide nothing.
    EXPECT_EQ(3, XmlNestingDepth("<a>&#</a>x1;<b><c></c></b>", 1000));
    EXPECT_EQ(2, XmlNestingDepth("<a b='&lt;&quot;&amp;'>&gt;&apos;<c></c></a>", 1000));
}

// TinyXML takes a character's bytes from its first byte, past the end of a text cut short.
TEST(XmlNesting, TextsEndingInsideACharacterAreFound)
{
    const struct {
        const char* text;
        bool inside;
    } cases[] = {
        {"", false},         {"<a/>", false},        {"<a>\xc3\xa9</a>", false}, {"<a b='\xe2\x82\xac", false},
        {"<a>\xc3", true},  {"<a b='\xe2\x82", true}, {"<a>\xf0\x9f\x98", true}, {"<a>\xf0", true},
        {"<a>\xc1", false}, {"<a>\xf5", false},      {"<a>\x80\x80", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.inside, XmlEndsInsideCharacter(c.text, std::strlen(c.text))) << c.text;
        const boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument);
        if (c.inside)
            EXPECT_EQ(E_INVALIDARG, TiXmlHelper::InitializeTiXmlDocumentFromText(document, c.text)) << c.text;
    }
}
