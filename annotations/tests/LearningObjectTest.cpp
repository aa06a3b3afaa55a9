#include <gtest/gtest.h>

#include <QFileInfo>

#include "CAnnProp.h"
#include "CoAnnotationLearningObject.h"
#include "GoldenImage.h"
#include "PictureTestSupport.h"

namespace learning_object_test {
using namespace picture_test_support;

CoAnnotationLearningObject* AsObject(IAnnotation4Base* a)
{
    return dynamic_cast<CoAnnotationLearningObject*>(a);
}

TEST(LearningObject, ReadingCases)
{
    EnsureApplication();
    const struct {
        const char* name;
        std::string text;
        XmlOrigin origin;
        const char* title;
        const char* stored;
        bool copy;
    } cases[] = {
        {"no title, no reference", "<learningobject x=\"1\" y=\"2\" width=\"30\" height=\"40\"/>", XmlOrigin::Foreign,
         "Unknown", nullptr, false},
        {"stored name in any case",
         "<learningobject title=\"Lesson &amp; more\" x=\"1\" y=\"2\" width=\"30\" height=\"40\" "
         "xlink:href=\"LEARNINGobjects/a.doc\"/>",
         XmlOrigin::Foreign, "Lesson & more", "LEARNINGobjects/a.doc", false},
        {"missing file from text made in process",
         "<learningobject title=\"t\" x=\"1\" y=\"2\" width=\"30\" height=\"40\" xlink:href=\"/nonexistent/file.doc\"/>",
         XmlOrigin::InProcess, "t", nullptr, false},
        {"data reference",
         "<learningobject title=\"t\" x=\"1\" y=\"2\" width=\"30\" height=\"40\" xlink:href=\"" +
             DataReference(QByteArray("some lesson file bytes")) + "\"/>",
         XmlOrigin::Foreign, "t", nullptr, true},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = Read(c.text, nullptr, c.origin);
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(ANNOTATION_LEARNINGOBJECT, a->GetAnnotationType());
        EXPECT_EQ(QString(c.title), Text(AsObject(a)->GetTitle())) << c.name;
        CStringProp stored(37);
        EXPECT_EQ(c.stored ? S_OK : E_NOTIMPL, a->GetProperty(&stored)) << c.name;
        if (c.stored)
            EXPECT_EQ(QString(c.stored), Text(stored.m_value)) << c.name;
        EXPECT_EQ(c.copy, AsObject(a)->GetPrivateCopy().FileExists()) << c.name;
        CStringProp path(38);
        EXPECT_EQ(E_NOTIMPL, a->GetProperty(&path)) << c.name;
        RectF box;
        a->get_RawPosition(&box);
        EXPECT_FLOAT_EQ(30, box.Width);
    }
    EXPECT_FALSE(Read("<learningobject x=\"1\" y=\"2\" height=\"40\"/>"));
}

TEST(LearningObject, PrivateCopyFromADataReferenceGoesWithTheObject)
{
    EnsureApplication();
    const QByteArray bytes("lesson");
    CComPtr<IAnnotation4Base> a = Read("<learningobject title=\"t\" x=\"0\" y=\"0\" width=\"30\" height=\"40\" xlink:href=\"" +
                                       DataReference(bytes) + "\"/>");
    ASSERT_TRUE(a);
    const CZentaFilePath copy = AsObject(a)->GetPrivateCopy();
    ASSERT_TRUE(copy.FileExists());
    EXPECT_EQ(bytes, FileBytes(Text(copy.GetFilePathString())));
    EXPECT_TRUE(Text(copy.GetFileName()).startsWith("QLKFileTemp"));
    a.Release();
    EXPECT_FALSE(copy.FileExists());
}

TEST(LearningObject, SavingRoundTripsAndSkipsExports)
{
    EnsureApplication();
    const std::string reference = DataReference(QByteArray("lesson body"));
    CComPtr<IAnnotation4Base> a = Read("<learningobject title=\"A &lt;b&gt; &quot;c&quot;\" x=\"3\" y=\"4\" width=\"30\" "
                                       "height=\"40\" xlink:href=\"" + reference + "\"/>");
    ASSERT_TRUE(a);
    const std::string saved = Save(a);
    EXPECT_EQ(0u, saved.find("<learningobject xmlns:xlink=\"http://www.w3.org/1999/xlink\"")) << saved;
    EXPECT_NE(std::string::npos, saved.find("title=\"A &lt;b&gt; &quot;c&quot;\"")) << saved;
    EXPECT_NE(std::string::npos, saved.find("xlink:href=\"" + reference + "\"")) << saved;
    EXPECT_EQ(saved, Save(Read(saved)));
    for (XSAVE mode : {XSAVE_LEGACY1, XSAVE_LEGACY2, XSAVE_EXPORT})
        EXPECT_EQ("", Save(a, mode)) << mode;
}

// With a manager the file is stored under the name it gives back, and saved by that name.
TEST(LearningObject, WithAManagerTheFileIsStored)
{
    EnsureApplication();
    FolderTempFileManager manager;
    const QByteArray bytes("stored lesson");
    CComPtr<IAnnotation4Base> a = Read("<learningobject title=\"t\" x=\"0\" y=\"0\" width=\"30\" height=\"40\" "
                                       "xlink:href=\"" + DataReference(bytes) + "\"/>",
                                       &manager);
    ASSERT_TRUE(a);
    EXPECT_TRUE(AsObject(a)->GetPrivateCopy().IsEmptyPath());
    EXPECT_EQ(std::vector<std::string>{"t"}, manager.descriptions);
    CStringProp stored(37), path(38);
    ASSERT_EQ(S_OK, a->GetProperty(&stored));
    ASSERT_EQ(S_OK, a->GetProperty(&path));
    EXPECT_EQ(bytes, FileBytes(Text(path.m_value)));
    EXPECT_EQ(Text(manager.GetFilePath(stored.m_value).GetFilePathString()), Text(path.m_value));
    const std::string saved = Save(a);
    const std::string href = "xlink:href=\"learningobjects/" + QFileInfo(Text(path.m_value)).fileName().toStdString() + "\"";
    EXPECT_NE(std::string::npos, saved.find(href)) << saved;
}

TEST(LearningObject, GeometryAndHits)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> a = CreateAnnotationObject(ANNOTATION_LEARNINGOBJECT, nullptr);
    ASSERT_TRUE(a);
    a->put_RawPosition(0, 0, 100, 80);
    RectF r(0, 0, 100, 80);
    AsObject(a)->AdjustBoundingRectToSelectionRect(r, 1);
    EXPECT_EQ((std::vector<float>{-5, -5, 110, 90}), (std::vector<float>{r.X, r.Y, r.Width, r.Height}));
    AsObject(a)->AdjustSelectionRectToBoundingRect(r, 1);
    EXPECT_FLOAT_EQ(100, r.Width);
    EXPECT_EQ(HT_BODY, AsObject(a)->HitTestBody(PointF(0, 0), 1, 0));
    EXPECT_EQ(HT_NOTHING, AsObject(a)->HitTestBody(PointF(100, 10), 1, 0));
    for (tag_PROPERTYID id : {0u, 1u, 3u}) {
        CLongProp p(id);
        EXPECT_EQ(E_NOTIMPL, a->GetProperty(&p)) << id;
    }
}

TEST(LearningObject, PanelDrawsAsItsGolden)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> a =
        Read("<learningobject title=\"A rather long lesson title for the band\" x=\"10\" y=\"10\" width=\"140\" "
             "height=\"100\"/>");
    ASSERT_TRUE(a);
    EXPECT_TRUE(zbtest::MatchesGolden(Draw(a, 400, 120), "learning-object", {24, 0.03}));
}

}  // namespace learning_object_test
