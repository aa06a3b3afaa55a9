#include <gtest/gtest.h>

#include <QDir>
#include <tinyxml.h>

#include "CAnnProp.h"
#include "CoAnnotationDownloadImage.h"
#include "CoAnnotationLearningObject.h"
#include "CoAnnotationRasterImage.h"
#include "PictureTestSupport.h"

namespace file_reference_origin_test {
using namespace picture_test_support;

// Whether the annotation read from the text took a file in (its own copy).
bool TookFile(IAnnotation4Base* a)
{
    if (auto* image = dynamic_cast<CoAnnotationRasterImage*>(a))
        return image->GetOwnFile().FileExists();
    if (auto* object = dynamic_cast<CoAnnotationLearningObject*>(a))
        return object->GetPrivateCopy().FileExists();
    return false;
}

bool HasStoredName(IAnnotation4Base* a)
{
    CStringProp stored(37);
    return a->GetProperty(&stored) == S_OK;
}

std::string Element(const char* name, const char* attribute, const std::string& reference)
{
    return std::string("<") + name + " x=\"0\" y=\"0\" width=\"50\" height=\"40\" " + attribute + "=\"" + reference + "\"/>";
}

// Local references are followed only in text made in process; foreign text reaches data
// references and stored names inside the document's folder only.
TEST(FileReferenceOrigin, LocalPathsOnlyFromTextMadeInProcess)
{
    EnsureApplication();
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("inner");
    const QString file = folder.filePath("picture.png");
    ASSERT_TRUE(WriteFile(file, PngBytes(3, 3, 0xFFC02020)));
    const std::string absolute = file.toStdString();
    const std::string dotted = folder.filePath("inner/../picture.png").toStdString();
    const std::string relative = QDir::current().relativeFilePath(file).toStdString();
    const std::string data = DataReference(PngBytes(3, 3, 0xFF2020C0));
    const struct {
        const char* element;
        const char* attribute;
        std::string reference;
        XmlOrigin origin;
        bool file;
        bool stored;
    } cases[] = {
        {"image", "xlink:href", absolute, XmlOrigin::Foreign, false, false},
        {"image", "xlink:href", dotted, XmlOrigin::Foreign, false, false},
        {"image", "xlink:href", relative, XmlOrigin::Foreign, false, false},
        {"image", "cachedfile", absolute, XmlOrigin::Foreign, false, false},
        {"image", "xlink:href", "images/../../etc/passwd", XmlOrigin::Foreign, false, false},
        {"image", "xlink:href", "images\\..\\x.png", XmlOrigin::InProcess, false, false},
        {"image", "xlink:href", "images/a.png", XmlOrigin::Foreign, false, true},
        {"image", "xlink:href", data, XmlOrigin::Foreign, true, false},
        {"image", "xlink:href", absolute, XmlOrigin::InProcess, true, false},
        {"image", "cachedfile", absolute, XmlOrigin::InProcess, true, false},
        {"downloadimage", "xlink:href", absolute, XmlOrigin::Foreign, false, false},
        {"downloadimage", "xlink:href", dotted, XmlOrigin::Foreign, false, false},
        {"downloadimage", "xlink:href", absolute, XmlOrigin::InProcess, true, false},
        {"learningobject", "xlink:href", absolute, XmlOrigin::Foreign, false, false},
        {"learningobject", "xlink:href", dotted, XmlOrigin::Foreign, false, false},
        {"learningobject", "xlink:href", "learningobjects/../../x.doc", XmlOrigin::Foreign, false, false},
        {"learningobject", "xlink:href", "LearningObjects/x.doc", XmlOrigin::Foreign, false, true},
        {"learningobject", "xlink:href", data, XmlOrigin::Foreign, true, false},
        {"learningobject", "xlink:href", absolute, XmlOrigin::InProcess, true, false},
    };
    for (const auto& c : cases) {
        const std::string text = Element(c.element, c.attribute, c.reference);
        CComPtr<IAnnotation4Base> a = Read(text, nullptr, c.origin);
        ASSERT_TRUE(a) << text;
        EXPECT_EQ(c.file, TookFile(a)) << text;
        EXPECT_EQ(c.stored, HasStoredName(a)) << text;
    }
    EXPECT_TRUE(QFile::exists(file));
}

// Members of a document read as made in process share its origin.
TEST(FileReferenceOrigin, TheOriginBelongsToTheDocument)
{
    EnsureApplication();
    TiXmlDocument document;
    document.Parse("<image/>");
    EXPECT_EQ(XmlOrigin::Foreign, CXMLAnnotationHelper::GetOrigin(document.FirstChildElement()));
    CXMLAnnotationHelper::SetOrigin(document, XmlOrigin::InProcess);
    EXPECT_EQ(XmlOrigin::InProcess, CXMLAnnotationHelper::GetOrigin(document.FirstChildElement()));
    CXMLAnnotationHelper::SetOrigin(document, XmlOrigin::Foreign);
    EXPECT_EQ(XmlOrigin::Foreign, CXMLAnnotationHelper::GetOrigin(document.FirstChildElement()));
    EXPECT_EQ(XmlOrigin::Foreign, CXMLAnnotationHelper::GetOrigin(nullptr));
}

}  // namespace file_reference_origin_test
