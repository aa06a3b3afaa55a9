#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <cctype>
#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "CXMLAnnotationHelper.h"
#include "SDBrushHelper.h"
#include "TestSandbox.h"
#include "TestSourceDir.h"
#include "TextTestSupport.h"

namespace document_round_trip_test {

// The string literals of a C++ source, escapes undone and neighbours joined ("a" "b" is "ab").
std::vector<std::string> StringLiterals(const std::string& source)
{
    std::vector<std::string> out;
    bool joining = false;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\'' && i + 2 < source.size()) {  // a character literal, '"' among them
            i += source[i + 1] == '\\' ? 3 : 2;
            continue;
        }
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            i = source.find('\n', i);
            if (i == std::string::npos)
                break;
            continue;
        }
        if (c != '"') {
            if (!std::isspace(static_cast<unsigned char>(c)))
                joining = false;
            continue;
        }
        std::string text;
        for (++i; i < source.size() && source[i] != '"'; ++i) {
            if (source[i] != '\\' || i + 1 >= source.size()) {
                text += source[i];
                continue;
            }
            const char e = source[++i];
            text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
        if (joining)
            out.back() += text;
        else
            out.push_back(text);
        joining = true;
    }
    return out;
}

struct Document {
    std::string where;
    std::string text;
};

// Every document the annotation tests read: the element texts in their sources and the sample files.
std::vector<Document> TestDocuments()
{
    const QString root = QString::fromUtf8(zbtest::TestSourceDir());
    std::vector<Document> out;
    const QDir sources(root, "*.cpp *.h", QDir::Name, QDir::Files);
    for (const QString& name : sources.entryList()) {
        if (name == "DocumentRoundTripTest.cpp")
            continue;
        for (const std::string& literal : StringLiterals(zbtest::ReadFile((root + "/" + name).toStdString())))
            if (literal.size() > 2 && literal[0] == '<' && std::isalpha(static_cast<unsigned char>(literal[1])))
                out.push_back({name.toStdString(), literal});
    }
    const QDir samples(root + "/data", "*.svg", QDir::Name, QDir::Files);
    for (const QString& name : samples.entryList())
        out.push_back({"data/" + name.toStdString(), zbtest::ReadFile((root + "/data/" + name).toStdString())});
    return out;
}

// The annotation's document text; identities and the process-wide marker numbers left out.
std::string Written(IAnnotation4Base* a)
{
    SDBrushHelper::BeginDocument();
    CAtlStringA text;
    CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(a, text, XSAVE_NORMAL);
    static const QRegularExpression identities(" (xml:id|st_id)=\"[^\"]*\"");
    static const QRegularExpression markers("(Square|Circle|Diamond|ArrowStart|ArrowEnd)[0-9]+");
    return QString::fromUtf8(text.GetString()).remove(identities).replace(markers, "\\1").toStdString();
}

// A page written, read and written again gives the same bytes: what the writer derives (rotation
// centres, widths, boxes) comes from the values as written, not from the unrounded ones.
TEST(DocumentRoundTrip, EveryTestDocumentWritesTheSameBytesTwice)
{
    text_test_support::EnsureApplication();
    std::setlocale(LC_NUMERIC, "C");
    // Known to change on their second save for reasons of their own: a text whose layout has no
    // height gets a new edit box from the reader, and an empty group or a table without cells is
    // written but not read.
    const auto emptyText = [](const std::string& text) {
        return text == "<text/>" || text == "<text><tspan><tspan><tspan>a</tspan></tspan></tspan></text>";
    };
    const auto emptyGroup = [](const std::string& text) {
        return text.rfind("<g class=\"group\"", 0) == 0 && text.find('>') + 1 == text.size() &&
               text.compare(text.size() - 2, 2, "/>") == 0;
    };
    const auto emptyTable = [](const std::string& text) {
        return text.rfind("<g class=\"table\"", 0) == 0 && text.find("<svg") == std::string::npos;
    };
    std::map<ANNOTATION_TYPE, int> kinds;
    for (const Document& d : TestDocuments()) {
        if (emptyText(d.text))
            continue;
        IAnnotation4Base* read = nullptr;
        if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(d.text.c_str(), nullptr, &read) != S_OK || !read)
            continue;
        CComPtr<IAnnotation4Base> source;
        source.Attach(read);
        SDBrushHelper::BeginDocument();
        CAtlStringA first;
        CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(source, first, XSAVE_NORMAL);
        if (first.IsEmpty() || emptyGroup(first.GetString()) || emptyTable(first.GetString()))  // nothing to read back
            continue;
        IAnnotation4Base* again = nullptr;
        EXPECT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(first, nullptr, &again))
            << d.where << ": " << first;
        if (!again)
            continue;
        CComPtr<IAnnotation4Base> second;
        second.Attach(again);
        ++kinds[source->GetAnnotationType()];
        EXPECT_EQ(Written(source), Written(second)) << d.where << ": " << d.text;
    }
    // Every kind the tests write is among them.
    for (ANNOTATION_TYPE type : {ANNOTATION_TEXT, ANNOTATION_PEN, ANNOTATION_SHAPE, ANNOTATION_STRAIGHTLINE,
                                 ANNOTATION_COLLECTION, ANNOTATION_HILIGHTER, ANNOTATION_FANCYPEN,
                                 ANNOTATION_METAFILE, ANNOTATION_TABLE})
        EXPECT_GT(kinds[type], 0) << "no document of type " << type;
}

// The centre a transform names is that of the annotation read back from the element as written:
// boxes a reader rebuilds at least 1 wide, and ends and widths rounded as they are written.
TEST(DocumentRoundTrip, TheWrittenCentreIsTheCentreOfTheElementAsWritten)
{
    text_test_support::EnsureApplication();
    std::setlocale(LC_NUMERIC, "C");
    const struct {
        const char* name;
        const char* source;
        const char* transform;
    } cases[] = {
        {"a level stroke, a box 1 high", "<polyline points=\"0,5 10,5 \" stroke=\"#000000\" stroke-width=\"3\" "
                                         "transform=\"rotate(30,5,5)\"/>",
         "rotate(30.00,5.00,5.50)"},
        {"a stroke of rounded points", "<polyline points=\"0.04,0 0.14,10.04 \" stroke=\"#000000\" "
                                       "stroke-width=\"3\" transform=\"rotate(30,0,0)\"/>",
         "rotate(30.00,0.50,5.00)"},
        {"a mirrored stroke, its translate from the written centre",
         "<polyline points=\"0.96,0 10.96,10 \" stroke=\"#000000\" stroke-width=\"3\" "
         "transform=\"rotate(0,0,0)scale(-1,1)translate(0,0)\"/>",
         "rotate(0.00,6.00,5.00)scale(-1,1)translate(-12,0)"},
        {"a line of rounded ends", "<line x1=\"0.004\" y1=\"0\" x2=\"0.034\" y2=\"10\" stroke=\"#0000ff\" "
                                   "stroke-width=\"3\"/>",
         "rotate(0.00,0.01,5.00)"},
        {"a text of a rounded width", "<text transform=\"translate(0,0) rotate(30,51,10)\" width=\"102.996\" "
                                      "editwidth=\"102.996\" editheight=\"20.00\"/>",
         "rotate(30,52,10)"},
        {"a learning object of a rounded box", "<learningobject x=\"0.004\" y=\"0\" width=\"0.03\" height=\"10\" "
                                               "transform=\"rotate(30,0,0)\"/>",
         "rotate(30.00,0.01,5.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IAnnotation4Base* read = nullptr;
        ASSERT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(c.source, nullptr, &read));
        CComPtr<IAnnotation4Base> source;
        source.Attach(read);
        const std::string first = Written(source);
        EXPECT_NE(std::string::npos, first.find(c.transform)) << first;
        IAnnotation4Base* again = nullptr;
        ASSERT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(first.c_str(), nullptr, &again));
        CComPtr<IAnnotation4Base> second;
        second.Attach(again);
        EXPECT_EQ(first, Written(second));
    }
}

// A mirrored text of an odd width or height is read back where it was written, save after save:
// the translation and the whole-number centre a reader adds to it agree.
TEST(DocumentRoundTrip, AMirroredTextOfAnOddSizeKeepsItsPlace)
{
    text_test_support::EnsureApplication();
    std::setlocale(LC_NUMERIC, "C");
    for (const char* source :
         {"<text transform=\"translate(104,0) rotate(0,-52,10) scale(-1.000,1.000)\" width=\"103\" "
          "editwidth=\"103\" editheight=\"20.00\"/>",
          "<text transform=\"translate(104,0) rotate(30,-52,10) scale(-1.000,1.000)\" width=\"102.996\" "
          "editwidth=\"102.996\" editheight=\"20.00\"/>",
          "<text transform=\"translate(0,20) rotate(0,52,-10) scale(1.000,-1.000)\" width=\"103\" "
          "editwidth=\"103\" editheight=\"21.00\"/>"}) {
        SCOPED_TRACE(source);
        std::string text = source;
        std::vector<std::string> writes;
        for (int save = 0; save < 3; ++save) {
            IAnnotation4Base* read = nullptr;
            ASSERT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &read));
            CComPtr<IAnnotation4Base> annotation;
            annotation.Attach(read);
            RectF raw;
            annotation->get_RawPosition(&raw);
            EXPECT_FLOAT_EQ(0, raw.X) << "save " << save;
            EXPECT_FLOAT_EQ(0, raw.Y) << "save " << save << ", height " << raw.Height;
            text = Written(annotation);
            writes.push_back(text);
        }
        EXPECT_EQ(writes[0], writes[2]);
    }
}

}  // namespace document_round_trip_test
