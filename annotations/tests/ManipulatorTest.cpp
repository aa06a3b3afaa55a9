#include <gtest/gtest.h>

#include <QProcess>
#include <cmath>
#include <fstream>
#include <sstream>

#include "CAnnotationArray.h"
#include "CAnnotationManipulator.h"
#include "CFakeAnnotation4List.h"
#include "CBrushProperties.h"
#include "CZentaFilePath.h"
#include "CoAnnotationLearningObject.h"
#include "CoAnnotationTable.h"
#include "CompoundTestSupport.h"
#include "PictureTestSupport.h"
#include "SDBitmap.h"
#include "SDMatrix.h"
#include "SDImage.h"

namespace manipulator_test {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void ExpectRectNear(const RectF& expected, const RectF& actual)
{
    EXPECT_NEAR(expected.X, actual.X, 0.01);
    EXPECT_NEAR(expected.Y, actual.Y, 0.01);
    EXPECT_NEAR(expected.Width, actual.Width, 0.01);
    EXPECT_NEAR(expected.Height, actual.Height, 0.01);
}

std::string FreshPath(const wchar_t* suffix)
{
    return CZentaFilePath::CreateTempFileName(suffix, L"svgout").GetFilePathStringA().GetString();
}

TEST(AnnotationManipulator, TypeTests)
{
    using M = CAnnotationManipulator;
    const struct {
        bool (*test)(IAnnotation4Base*);
        std::vector<int> yes;
    } cases[] = {
        {&M::IsTextAnnotation, {1}},
        {&M::IsShapeAnnotation, {3}},
        {&M::IsCollectionAnnotation, {5}},
        {&M::IsRasterImageAnnotation, {6}},
        {&M::IsFlashOrVideoAnnotation, {8, 11}},
        {static_cast<bool (*)(IAnnotation4Base*)>(&M::IsQuestionChoiceAnnotation), {13}},
        {static_cast<bool (*)(IAnnotation4Base*)>(&M::IsQuestionAnnotation), {14}},
        {&M::IsTableAnnotation, {15}},
        {&M::IsLearningObjectAnnotation, {17}},
        {static_cast<bool (*)(IAnnotation4Base*)>(&M::IsDecoratedQuestionChoiceAnnotation), {21, 22, 24, 25, 26}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.test(nullptr));
        for (int type = 1; type <= 27; ++type) {
            Owned<CMemberAnnotation> a(new CMemberAnnotation(ANNOTATION_TYPE(type)));
            const bool expected = std::find(c.yes.begin(), c.yes.end(), type) != c.yes.end();
            EXPECT_EQ(expected, c.test(a)) << type << " " << c.yes.front();
        }
    }
    EXPECT_FALSE(M::IsDecoratedQuestionChoiceAnnotation(ANNOTATION_TYPE(23)));
    EXPECT_TRUE(M::IsQuestionAnnotation(ANNOTATION_QUESTION));
}

TEST(AnnotationManipulator, LockAndStateTests)
{
    using M = CAnnotationManipulator;
    Owned<CMemberAnnotation> a(new CMemberAnnotation);
    const struct {
        long lock;
        int mask;
        bool locked;
    } locks[] = {{0xFF, 0, false}, {1, 1, true}, {2, 1, false}, {3, 1, true},
                 {long(0x80000000u), int(0x80000000u), false}, {long(0x80000001u), int(0x80000001u), false}, {long(0x80000001u), 1, true}};
    for (const auto& c : locks) {
        a->SetLock(c.lock);
        EXPECT_EQ(c.locked, M::IsLockedAnnotation(a, c.mask)) << c.lock << " " << c.mask;
    }
    EXPECT_FALSE(M::IsLockedAnnotation(nullptr, 1));
    EXPECT_TRUE(M::CanGroupAnnotation(a));
    a->SetGroupable(false);
    EXPECT_FALSE(M::CanGroupAnnotation(a));
    EXPECT_FALSE(M::IsClonerAnnotation(a));
    a->PutProperty(CBoolProp(5, true));
    EXPECT_TRUE(M::IsClonerAnnotation(a));

    Owned<CMemberAnnotation> left(new CMemberAnnotation(ANNOTATION_TYPE(25))), right(new CMemberAnnotation(ANNOTATION_TYPE(25)));
    left->position = 1;
    right->position = 2;
    EXPECT_TRUE(M::CanSnapTogether(left.p, right.p));
    EXPECT_TRUE(M::CanSnapTogether(right.p, left.p));
    EXPECT_FALSE(M::CanSnapTogether(left.p, left.p));
    EXPECT_FALSE(M::IsStudentMoveableAnnotation(left));
    EXPECT_TRUE(M::IsStudentMoveableAnnotation(right));
    EXPECT_TRUE(M::IsSelectionRestrictedAnnotation(left, true, true));
    EXPECT_FALSE(M::IsSelectionRestrictedAnnotation(left, true, false));
    Owned<CMemberAnnotation> question(new CMemberAnnotation(ANNOTATION_QUESTION));
    EXPECT_TRUE(M::IsSelectionRestrictedAnnotation(question, true, true));
    EXPECT_TRUE(M::IsStudentMoveableAnnotation(question));
}

TEST(AnnotationManipulator, GroupContentTests)
{
    using M = CAnnotationManipulator;
    Owned<CMemberAnnotation> text(new CMemberAnnotation(ANNOTATION_TEXT)), video(new CMemberAnnotation(ANNOTATION_VIDEO));
    Owned<CoAnnotationCollection> inner(new CoAnnotationCollection(nullptr)), outer(new CoAnnotationCollection(nullptr));
    inner->InsertAnnotation(video, -1);
    outer->InsertAnnotation(inner, -1);
    EXPECT_TRUE(M::CollectionHasFlashOrVideoAnnotations(outer));
    EXPECT_TRUE(M::HasFlashOrVideoAnnotation(outer));
    EXPECT_TRUE(M::HasFlashOrVideoAnnotation(video));
    EXPECT_FALSE(M::CollectionHasTextAnnotations(outer));
    inner->InsertAnnotation(text, -1);
    EXPECT_TRUE(M::CollectionHasTextAnnotations(outer));
    EXPECT_FALSE(M::CollectionHasTextAnnotations(text));
    EXPECT_FALSE(M::IsTextInShapeAnnotation(text));
}

TEST(AnnotationManipulator, PositioningInAndOutOfATurnedMirroredParent)
{
    using M = CAnnotationManipulator;
    const struct {
        float rotation;
        bool mirrorX, mirrorY;
    } parents[] = {{0, false, false}, {30, false, false}, {0, true, false}, {-75, true, true}, {200, false, true}};
    for (const auto& p : parents) {
        Owned<CMemberAnnotation> parent(new CMemberAnnotation(ANNOTATION_COLLECTION, RectF(0, 0, 200, 100)));
        parent->put_Rotation(p.rotation);
        parent->SetMirror(p.mirrorX, p.mirrorY);
        Owned<CMemberAnnotation> child(new CMemberAnnotation(ANNOTATION_SHAPE, RectF(20, 10, 40, 30)));
        child->put_Rotation(10);
        child->SetMirror(false, true);
        M::PositionRelativeToParent(parent, child);
        const PointF c = M::GetAnnotationCenter(child);
        if (p.rotation == 0 && p.mirrorX && !p.mirrorY) {
            EXPECT_NEAR(160, c.X, 0.001);
            EXPECT_TRUE(child->GetMirrorX());
        }
        if (p.rotation == 30 && !p.mirrorX)
            EXPECT_NEAR(40, child->get_Rotation(), 0.001);
        M::UnpositionRelativeToParent(parent, child);
        const RectF r = RawOf(child);
        EXPECT_NEAR(20, r.X, 0.01) << p.rotation;
        EXPECT_NEAR(10, r.Y, 0.01) << p.rotation;
        EXPECT_NEAR(40, r.Width, 0.001);
        EXPECT_NEAR(30, r.Height, 0.001);
        EXPECT_NEAR(10, child->get_Rotation(), 0.001);
        EXPECT_FALSE(child->GetMirrorX());
        EXPECT_TRUE(child->GetMirrorY());
    }
    M::PositionRelativeToParent(nullptr, nullptr);
    EXPECT_EQ(0, M::GetAnnotationCenter(nullptr).X);
}

TEST(AnnotationManipulator, RotatingAndScalingAboutAPoint)
{
    using M = CAnnotationManipulator;
    Owned<CMemberAnnotation> a(new CMemberAnnotation(ANNOTATION_SHAPE, RectF(90, -10, 20, 20)));
    M::RotateAnnotationAroundPoint(a, PointF(0, 0), 90);
    EXPECT_NEAR(0, M::GetAnnotationCenter(a).X, 0.001);
    EXPECT_NEAR(100, M::GetAnnotationCenter(a).Y, 0.001);
    EXPECT_NEAR(90, a->get_Rotation(), 0.001);
    EXPECT_NEAR(20, RawOf(a).Width, 0.001);
    M::ScaleAnnotation(a, 2);
    EXPECT_NEAR(-20, RawOf(a).X, 0.001);
    EXPECT_NEAR(40, RawOf(a).Width, 0.001);
}

TEST(AnnotationManipulator, CopyingProperties)
{
    Owned<CMemberAnnotation> src(new CMemberAnnotation(ANNOTATION_SHAPE, RectF(5, 6, 7, 8)));
    Owned<CMemberAnnotation> dst(new CMemberAnnotation(ANNOTATION_SHAPE, RectF(0, 0, 1, 1)));
    src->put_Rotation(12);
    src->SetMirror(true, false);
    src->PutProperty(CLongProp(3, 77));
    src->PutProperty(CStringProp(8, L"http://x.org/"));
    src->SetLock(6);
    EXPECT_EQ(S_OK, CAnnotationManipulator::CopyAnnotationProperties(src.p, dst.p, false, false, false));
    EXPECT_EQ(12, dst->get_Rotation());
    EXPECT_TRUE(dst->GetMirrorX());
    EXPECT_EQ(77, dst->GetAlpha());
    EXPECT_TRUE(dst->GetShortcut().IsEmpty());
    EXPECT_EQ(1, RawOf(dst).Width);
    EXPECT_EQ(0, dst->GetLockFlags());
    EXPECT_EQ(S_OK, CAnnotationManipulator::CopyAnnotationProperties(src.p, dst.p, true, true, true));
    EXPECT_EQ(std::wstring(L"http://x.org/"), std::wstring(dst->GetShortcut().GetString()));
    EXPECT_EQ(7, RawOf(dst).Width);
    EXPECT_EQ(6, dst->GetLockFlags());
}

TEST(AnnotationManipulator, FlatteningGroupsAndTables)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation), b(new CMemberAnnotation), c(new CMemberAnnotation);
    Owned<CoAnnotationCollection> inner(new CoAnnotationCollection(nullptr)), outer(new CoAnnotationCollection(nullptr));
    inner->InsertAnnotation(a, -1);
    inner->InsertAnnotation(b, -1);
    outer->InsertAnnotation(c, -1);
    outer->InsertAnnotation(inner, -1);
    CComPtr<IAnnotation4List> leaves;
    leaves.Attach(new CFakeAnnotation4List);
    CAnnotationManipulator::QueryAllSubAnnotations(outer, leaves, true);
    ASSERT_EQ(3u, leaves->GetCount());
    EXPECT_EQ(static_cast<IAnnotation4Base*>(c), leaves->GetSubAnnotationByIndex(0).p);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(a), leaves->GetSubAnnotationByIndex(1).p);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(b), leaves->GetSubAnnotationByIndex(2).p);
    CAnnotationManipulator::QueryAllSubAnnotations(a, leaves, true);
    EXPECT_EQ(3u, leaves->GetCount());
    CAnnotationManipulator::QueryAllSubAnnotations(a, leaves, false);
    EXPECT_EQ(4u, leaves->GetCount());

    CComPtr<IAnnotation4List> cells;
    CAnnotationManipulator::GetSubAnnotationInTable(a, cells);
    EXPECT_FALSE(cells);
    CComPtr<IAnnotation4Base> table = CreateAnnotationObject(ANNOTATION_TABLE, nullptr);
    CAnnotationManipulator::GetSubAnnotationInTable(table, cells);
    ASSERT_TRUE(cells);
    EXPECT_EQ(0u, cells->GetCount());
    EXPECT_EQ(1, static_cast<CAnnotationBase*>(static_cast<IAnnotation4Base*>(table))->GetRefCount());

    CAnnotationArray fragments;
    bool changed = true;
    EXPECT_EQ(S_FALSE, CAnnotationManipulator::TurnErasedAnnotationIntoFragments(nullptr, fragments, &changed));
    EXPECT_EQ(S_OK, CAnnotationManipulator::TurnErasedAnnotationIntoFragments(outer, fragments, &changed));
    EXPECT_FALSE(changed);
}

TEST(AnnotationManipulator, DependenciesOfMembers)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation), b(new CMemberAnnotation);
    a->PutProperty(CStringProp(11, L"/tmp/a.wav"));
    b->PutProperty(CStringProp(11, L"/tmp/b.wav"));
    Owned<CoAnnotationCollection> g(new CoAnnotationCollection(nullptr));
    g->InsertAnnotation(a, -1);
    g->InsertAnnotation(b, -1);
    CZentaFilePathArray files, sounds, attachments;
    sounds.Add(CZentaFilePath(CAtlString(L"/kept")));
    CAnnotationManipulator::GetDependenciesForAnnotation(g, files, sounds, attachments);
    EXPECT_EQ(0u, files.GetCount());
    ASSERT_EQ(3u, sounds.GetCount());
    EXPECT_EQ(std::string("/tmp/a.wav"), sounds[1].GetFilePathStringA().GetString());
    EXPECT_EQ(std::string("/tmp/b.wav"), sounds[2].GetFilePathStringA().GetString());
    EXPECT_EQ(0u, attachments.GetCount());
}

TEST(AnnotationManipulator, StandaloneSvgFile)
{
    CComPtr<IAnnotation4Base> pen = FromText(PEN_A);
    ASSERT_TRUE(pen);
    const RectF before = RawOf(pen);
    const std::string path = FreshPath(L".svg");
    ASSERT_EQ(S_OK, CAnnotationManipulator::SaveAnnotationToSVGFile(pen, CZentaFilePath(CAtlString(path.c_str())), XSAVE_NORMAL));
    const RectF after = RawOf(pen);
    EXPECT_EQ(before.X, after.X);
    EXPECT_EQ(before.Y, after.Y);
    EXPECT_EQ(before.Width, after.Width);
    const std::string text = Contents(path);
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><svg";
    EXPECT_EQ(0u, text.find(header)) << text;
    char size[96];
    std::snprintf(size, sizeof size, "<svg width=\"%.2f\" height=\"%.2f\"><polyline", before.Width, before.Height);
    EXPECT_NE(std::string::npos, text.find(size)) << text;
    EXPECT_EQ(text.size() - 6, text.rfind("</svg>"));
    // The element was written at the origin.
    CComPtr<IAnnotation4Base> read = FromText(text.substr(text.find("<polyline"), text.rfind("</svg>") - text.find("<polyline")));
    ASSERT_TRUE(read);
    EXPECT_NEAR(0, RawOf(read).X, 0.01);
    EXPECT_NEAR(0, RawOf(read).Y, 0.01);
    EXPECT_EQ(0, QProcess::execute("xmllint", {"--noout", QString::fromStdString(path)}));
    std::remove(path.c_str());

    EXPECT_EQ(S_FALSE, CAnnotationManipulator::SaveAnnotationToSVGFile(nullptr, CZentaFilePath(CAtlString(path.c_str())), XSAVE_NORMAL));
    const std::string nowhere = path + ".missing/inside.svg";
    EXPECT_TRUE(FAILED(CAnnotationManipulator::SaveAnnotationToSVGFile(pen, CZentaFilePath(CAtlString(nowhere.c_str())), XSAVE_NORMAL)));
    EXPECT_EQ(before.X, RawOf(pen).X);
}

TEST(AnnotationManipulator, GroupAsStandaloneSvgFile)
{
    CComPtr<IAnnotation4Base> a = FromText(PEN_A), b = FromText(PEN_B);
    Owned<CoAnnotationCollection> g(new CoAnnotationCollection(nullptr));
    g->InsertAnnotation(a, -1);
    g->InsertAnnotation(b, -1);
    const RectF before = RawOf(a);
    const std::string path = FreshPath(L".svg");
    ASSERT_EQ(S_OK, CAnnotationManipulator::SaveAnnotationToSVGFile(g, CZentaFilePath(CAtlString(path.c_str())), XSAVE_NORMAL));
    EXPECT_NEAR(before.X, RawOf(a).X, 0.001);
    EXPECT_NE(std::string::npos, Contents(path).find("<g class=\"group\""));
    EXPECT_EQ(0, QProcess::execute("xmllint", {"--noout", QString::fromStdString(path)}));
    std::remove(path.c_str());
}

// Pictures are made up to the drawing library's pixel cap and refused above it.
TEST(AnnotationManipulator, PicturesUpToThePixelCap)
{
    picture_test_support::EnsureApplication();
    CComPtr<IAnnotation4Base> pen = FromText(PEN_A);
    ASSERT_TRUE(pen);
    EXPECT_FALSE(CAnnotationManipulator::CreateImageForAnnotation(nullptr, 10, 10, false));
    SDImagePtr small = CAnnotationManipulator::CreateImageForAnnotation(pen, 0, 0, true);
    ASSERT_TRUE(small);
    const tagRECT r = pen->get_RedrawRect(false, 1);
    EXPECT_EQ(r.right - r.left, int(small->GetWidth()));
    EXPECT_EQ(r.bottom - r.top, int(small->GetHeight()));
    const long long cap = SDImage::kMaxPicturePixels;
    SDImagePtr large = CAnnotationManipulator::CreateImageForAnnotation(pen, int(cap / 4096), 4096, false);
    ASSERT_TRUE(large);
    EXPECT_EQ(cap, (long long)large->GetWidth() * large->GetHeight());
    EXPECT_FALSE(CAnnotationManipulator::CreateImageForAnnotation(pen, int(cap / 4096) + 1, 4096, false));
    EXPECT_FALSE(CAnnotationManipulator::CreateImageForAnnotation(pen, 0x7FFFFFFF, 0, false));
}

// A table whose cells hold the given annotations and that names the files it depends on.
struct CellTable : CoAnnotationTable {
    // Groupable, so that a group can hold it.
    CellTable() : CoAnnotationTable(nullptr, 0, 0) { m_groupable = true; }
    void QuerySubAnnotations(IAnnotation4List** list) override
    {
        given = *list;
        for (unsigned i = 0; i < cells.GetCount(); ++i)
            (*list)->InsertAnnotation(cells[i], -1);
    }
    HRESULT GetProperty(CAnnProp* p) override
    {
        if (p->m_id != 84)
            return CoAnnotationTable::GetProperty(p);
        static_cast<CStringArrayProp*>(p)->m_value->Append(names);
        return S_OK;
    }
    CAnnotationArray cells;
    CAtlArray<CAtlString> names;
    IAnnotation4List* given = nullptr;
};

// The plain list made by the caller goes to the table, which fills it.
TEST(AnnotationManipulator, TableCellsComeInAPlainList)
{
    Owned<CellTable> table(new CellTable);
    Owned<CMemberAnnotation> a(new CMemberAnnotation), b(new CMemberAnnotation);
    table->cells.Add(CComPtr<IAnnotation4Base>(a.p));
    table->cells.Add(CComPtr<IAnnotation4Base>(b.p));
    CComPtr<IAnnotation4List> cells;
    CAnnotationManipulator::GetSubAnnotationInTable(table, cells);
    ASSERT_TRUE(cells);
    EXPECT_EQ(static_cast<IAnnotation4List*>(cells), table->given);
    ASSERT_EQ(2u, cells->GetCount());
    EXPECT_EQ(static_cast<IAnnotation4Base*>(a), cells->GetSubAnnotationByIndex(0).p);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(b), cells->GetSubAnnotationByIndex(1).p);
    EXPECT_EQ(1, table->GetRefCount());
    EXPECT_FALSE(cells->HasAnnotation(-1));
}

// Files of pictures, textured shapes, attachments, tables and their cells, in visiting order.
TEST(AnnotationManipulator, DependenciesOfPicturesShapesAndTables)
{
    picture_test_support::EnsureApplication();
    picture_test_support::FolderTempFileManager manager;
    CComPtr<IAnnotation4Base> picture = picture_test_support::Read(
        "<image x=\"10\" y=\"20\" width=\"40\" height=\"30\" xlink:href=\"" +
        picture_test_support::DataReference(picture_test_support::PngBytes(4, 3, 0xFF00FF00)) + "\"/>");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(CAnnotationManipulator::IsRasterImageAnnotation(picture));
    CStringProp pictureFile(38);
    ASSERT_EQ(S_OK, picture->GetProperty(&pictureFile));
    CComPtr<IAnnotation4Base> shape = FromText("<rect x=\"20\" y=\"15\" width=\"80\" height=\"60\" stroke-width=\"2\"/>");
    ASSERT_TRUE(shape);
    EXPECT_TRUE(CAnnotationManipulator::IsShapeAnnotation(shape));
    SDBrushConfigure texture;
    texture.SetActiveBrushType(eSDBrushTypeTexture);
    texture.texture.imagePath = L"/pictures/texture.png";
    shape->PutProperty(CBrushProperties(texture));
    Owned<CMemberAnnotation> attached(new CMemberAnnotation(ANNOTATION_SHAPE)), partly(new CMemberAnnotation);
    attached->SetTempFileManager(&manager);
    partly->SetTempFileManager(&manager);
    attached->PutProperty(CStringProp(8, L"FILE://ATTACHMENTS/notes.doc"));
    partly->PutProperty(CStringProp(8, L"file://attach/notes.doc"));
    CStringProp attachedFile(9);
    ASSERT_EQ(S_OK, attached->GetProperty(&attachedFile));
    Owned<CellTable> table(new CellTable);
    table->names.Add(L"/tables/a.png");
    table->names.Add(L"/tables/a.png");
    table->cells.Add(picture);
    Owned<CoAnnotationCollection> g(GroupOf({shape, attached, partly}));
    g->InsertAnnotation(table, -1);
    CZentaFilePathArray files, sounds, attachments;
    CAnnotationManipulator::GetDependenciesForAnnotation(g, files, sounds, attachments);
    // The group itself answers the texture its only textured member has, before its members
    // are visited; nothing is merged.
    const std::vector<CAtlString> expected = {L"/pictures/texture.png", L"/pictures/texture.png", L"/tables/a.png",
                                              L"/tables/a.png", pictureFile.m_value};
    ASSERT_EQ(expected.size(), files.GetCount());
    for (unsigned i = 0; i < files.GetCount(); ++i)
        EXPECT_EQ(0, files[i].GetFilePathString().Compare(expected[i])) << i;
    ASSERT_EQ(1u, attachments.GetCount());
    EXPECT_EQ(0, attachments[0].GetFilePathString().Compare(attachedFile.m_value));
    EXPECT_EQ(0u, sounds.GetCount());
}

// An annotation whose redraw rectangle is fixed; it keeps the context it was drawn into.
struct Boxed : CMemberAnnotation {
    Boxed(ANNOTATION_TYPE type, tagRECT box) : CMemberAnnotation(type), box(box) {}
    tagRECT get_RedrawRect(bool, float) override { return box; }
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF, bool, float) override
    {
        drawnAt = ctx;
        return S_OK;
    }
    using CMemberAnnotation::DrawAnnotation;
    tagRECT box;
    SDGraphicsContextPtr drawnAt;
};

TEST(AnnotationManipulator, PictureSizesFollowTheRedrawRectangle)
{
    picture_test_support::EnsureApplication();
    Owned<Boxed> a(new Boxed(ANNOTATION_PEN, tagRECT{100, 40, 300, 90}));
    const struct {
        int width, height;
        bool keep;
        int w, h;
    } cases[] = {
        {100, 0, false, 100, 25}, {0, 0, false, 200, 50}, {0, 0, true, 200, 50},  {100, 100, true, 100, 25},
        {100, 100, false, 100, 100}, {0, 25, false, 100, 25}, {300, 100, true, 300, 75}, {500, 100, true, 400, 100},
        {-5, -5, false, 200, 50},
    };
    for (const auto& c : cases) {
        SDImagePtr image = CAnnotationManipulator::CreateImageForAnnotation(a, c.width, c.height, c.keep);
        ASSERT_TRUE(image);
        EXPECT_EQ(c.w, int(image->GetWidth())) << c.width << "x" << c.height << " " << c.keep;
        EXPECT_EQ(c.h, int(image->GetHeight())) << c.width << "x" << c.height << " " << c.keep;
    }
    // Without width the height follows the ratio; an empty rectangle gives one pixel.
    Owned<Boxed> empty(new Boxed(ANNOTATION_PEN, tagRECT{5, 5, 5, 5}));
    SDImagePtr dot = CAnnotationManipulator::CreateImageForAnnotation(empty, 0, 0, false);
    ASSERT_TRUE(dot);
    EXPECT_EQ(1, int(dot->GetWidth()));
    EXPECT_EQ(1, int(dot->GetHeight()));
}

// The drawing is scaled and moved so that the rectangle's corner lands at the origin; a text
// annotation is drawn on opaque white, others on the store's transparent content.
TEST(AnnotationManipulator, PictureBackgroundAndPlacement)
{
    picture_test_support::EnsureApplication();
    for (ANNOTATION_TYPE type : {ANNOTATION_TEXT, ANNOTATION_PEN, ANNOTATION_COLLECTION}) {
        Owned<Boxed> a(new Boxed(type, tagRECT{100, 40, 300, 90}));
        SDImagePtr image = CAnnotationManipulator::CreateImageForAnnotation(a, 400, 0, false);
        ASSERT_TRUE(image);
        ASSERT_TRUE(a->drawnAt);
        PointF corner(100, 40), far(300, 90);
        SDMatrixPtr m(new SDMatrix);
        a->drawnAt->GetTransform(m);
        m->TransformPoints(&corner, 1);
        m->TransformPoints(&far, 1);
        EXPECT_NEAR(0, corner.X, 0.001);
        EXPECT_NEAR(0, corner.Y, 0.001);
        EXPECT_NEAR(400, far.X, 0.001);
        EXPECT_NEAR(100, far.Y, 0.001);
        boost::shared_ptr<SDBitmap> bitmap = boost::dynamic_pointer_cast<SDBitmap>(image);
        ASSERT_TRUE(bitmap);
        Color pixel;
        ASSERT_EQ(S_OK, bitmap->GetPixel(3, 3, &pixel));
        EXPECT_EQ(type == ANNOTATION_TEXT ? 0xFFFFFFFFu : 0u, pixel.GetValue()) << type;
    }
}

TEST(AnnotationManipulator, StandaloneSvgFileOfAShape)
{
    CComPtr<IAnnotation4Base> shape = FromText("<rect x=\"100\" y=\"50\" width=\"200\" height=\"100\" stroke-width=\"2\"/>");
    ASSERT_TRUE(shape);
    const RectF before = RawOf(shape);
    ASSERT_NEAR(100, before.X, 0.001);
    ASSERT_NEAR(200, before.Width, 0.001);
    const std::string path = FreshPath(L".svg");
    ASSERT_EQ(S_OK, CAnnotationManipulator::SaveAnnotationToSVGFile(shape, CZentaFilePath(CAtlString(path.c_str())), XSAVE_NORMAL));
    const std::string text = Contents(path);
    EXPECT_NE(std::string::npos, text.find("<svg width=\"200.00\" height=\"100.00\"><path")) << text;
    const size_t start = text.find("<path");
    CComPtr<IAnnotation4Base> read = FromText(text.substr(start, text.rfind("</svg>") - start));
    ASSERT_TRUE(read);
    EXPECT_NEAR(0, RawOf(read).X, 0.01);
    EXPECT_NEAR(0, RawOf(read).Y, 0.01);
    EXPECT_NEAR(200, RawOf(read).Width, 0.01);
    EXPECT_NEAR(100, RawOf(shape).X - 0, 0.001);
    EXPECT_NEAR(50, RawOf(shape).Y, 0.001);
    EXPECT_EQ(0, QProcess::execute("xmllint", {"--noout", QString::fromStdString(path)}));
    std::remove(path.c_str());
}

TEST(AnnotationManipulator, LearningObjectFromItsText)
{
    picture_test_support::EnsureApplication();
    CComPtr<IAnnotation4Base> a = CAnnotationManipulator::CreateLearningObjectAnnotation(
        nullptr, L"Lesson <1> & \"more\"", L"LearningObjects/a&b.doc", 10, 20, 30, 40);
    ASSERT_TRUE(a);
    EXPECT_TRUE(CAnnotationManipulator::IsLearningObjectAnnotation(a));
    EXPECT_EQ(0, dynamic_cast<CoAnnotationLearningObject*>(static_cast<IAnnotation4Base*>(a))
                     ->GetTitle()
                     .Compare(L"Lesson <1> & \"more\""));
    CStringProp stored(37);
    ASSERT_EQ(S_OK, a->GetProperty(&stored));
    EXPECT_EQ(0, stored.m_value.Compare(L"LearningObjects/a&b.doc"));
    const RectF r = RawOf(a);
    EXPECT_NEAR(10, r.X, 0.001);
    EXPECT_NEAR(20, r.Y, 0.001);
    EXPECT_NEAR(30, r.Width, 0.001);
    EXPECT_NEAR(40, r.Height, 0.001);
}

// Alpha is copied only on a plain success; rotation, mirroring and the position always go with it.
TEST(AnnotationManipulator, AlphaIsCopiedOnlyWhenReadCleanly)
{
    struct Shy : CMemberAnnotation {
        HRESULT GetProperty(CAnnProp* p) override
        {
            const HRESULT hr = CMemberAnnotation::GetProperty(p);
            return p->m_id == 3 ? S_FALSE : hr;
        }
    };
    Owned<Shy> src(new Shy);
    Owned<CMemberAnnotation> dst(new CMemberAnnotation);
    src->PutProperty(CLongProp(3, 40));
    src->SetMirror(false, true);
    EXPECT_EQ(S_OK, CAnnotationManipulator::CopyAnnotationProperties(src.p, dst.p, false, false, false));
    EXPECT_EQ(255, dst->GetAlpha());
    EXPECT_TRUE(dst->GetMirrorY());
}

// An annotation whose element cannot be written fails the file and keeps its place.
TEST(AnnotationManipulator, StandaloneSvgFileOfAnUnwritableElement)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation(ANNOTATION_SHAPE, RectF(100, 50, 200, 100)));
    const std::string path = FreshPath(L".svg");
    EXPECT_EQ(E_NOTIMPL, CAnnotationManipulator::SaveAnnotationToSVGFile(a, CZentaFilePath(CAtlString(path.c_str())), XSAVE_NORMAL));
    const RectF r = RawOf(a);
    EXPECT_EQ(100, r.X);
    EXPECT_EQ(50, r.Y);
    EXPECT_EQ(200, r.Width);
    EXPECT_EQ(std::string::npos, Contents(path).find("</svg>"));
    std::remove(path.c_str());
}

// With links, the sound goes across even when the source has none; the result is that of the
// last step that ran.
TEST(AnnotationManipulator, CopyingLinksAndTheLastStepsResult)
{
    struct Refusing : CMemberAnnotation {
        HRESULT PutProperty(const CAnnProp& p) override
        {
            return int(p.m_id) == refused ? E_FAIL : CMemberAnnotation::PutProperty(p);
        }
        HRESULT put_RawPosition(float l, float t, float r, float b) override
        {
            return refused == -1 ? E_FAIL : CMemberAnnotation::put_RawPosition(l, t, r, b);
        }
        using CMemberAnnotation::put_RawPosition;
        int refused = 0;
    };
    Owned<CMemberAnnotation> src(new CMemberAnnotation);
    Owned<Refusing> dst(new Refusing);
    dst->PutProperty(CStringProp(11, L"sounds/old.wav"));
    dst->PutProperty(CLongProp(12, 1));
    const struct {
        int refused;
        bool position, lock;
        HRESULT result;
    } cases[] = {{51, false, false, E_FAIL}, {51, true, false, S_OK}, {-1, true, false, E_FAIL},
                 {-1, true, true, S_OK},     {10, true, true, E_FAIL}, {10, false, false, S_OK}};
    for (const auto& c : cases) {
        dst->refused = c.refused;
        EXPECT_EQ(c.result, CAnnotationManipulator::CopyAnnotationProperties(src.p, dst.p, c.position, c.lock, true))
            << c.refused << " " << c.position << " " << c.lock;
    }
    CStringProp token(11);
    dst->GetProperty(&token);
    EXPECT_TRUE(token.m_value.IsEmpty());
    CLongProp launch(12);
    dst->GetProperty(&launch);
    EXPECT_EQ(0, launch.m_value);
}

// Clones, pictures, property copies and standalone files of shapes, lines, pictures and
// downloads (which draw their placeholder).
TEST(AnnotationManipulator, ServicesOverShapesLinesPicturesAndDownloads)
{
    picture_test_support::EnsureApplication();
    const struct {
        std::string text;
        ANNOTATION_TYPE type;
        bool turns;
    } cases[] = {
        {"<rect x=\"100\" y=\"50\" width=\"80\" height=\"40\" stroke=\"#2040c0\" stroke-width=\"4\" fill=\"#f0d000\"/>",
         ANNOTATION_SHAPE, true},
        {"<line x1=\"100\" y1=\"50\" x2=\"180\" y2=\"90\" stroke=\"#208020\" stroke-width=\"6\"/>", ANNOTATION_STRAIGHTLINE, false},
        {"<image x=\"100\" y=\"50\" width=\"40\" height=\"30\" xlink:href=\"" +
             picture_test_support::DataReference(picture_test_support::PngBytes(4, 3, 0xFF00FF00)) + "\"/>",
         ANNOTATION_RASTERIMAGE, true},
        {"<downloadimage x=\"100\" y=\"50\" width=\"30\" height=\"20\" xlink:href=\"\"/>", ANNOTATION_DOWNLOADIMAGE, true},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = FromText(c.text);
        ASSERT_TRUE(a) << c.text;
        EXPECT_EQ(c.type, a->GetAnnotationType());
        const RectF before = RawOf(a);
        CComPtr<IAnnotation4Base> clone = CAnnotationManipulator::CloneAnnotation(a, nullptr);
        ASSERT_TRUE(clone) << c.text;
        EXPECT_EQ(c.type, clone->GetAnnotationType());
        EXPECT_NE(IdOf(a), IdOf(clone));
        EXPECT_EQ(std::string(TextOf(a).GetString()).substr(0, 12), std::string(TextOf(clone).GetString()).substr(0, 12));

        const tagRECT r = a->get_RedrawRect(false, 1);
        SDImagePtr image = CAnnotationManipulator::CreateImageForAnnotation(a, 0, 0, false);
        ASSERT_TRUE(image) << c.text;
        EXPECT_EQ(r.right - r.left, int(image->GetWidth()));
        EXPECT_EQ(r.bottom - r.top, int(image->GetHeight()));
        boost::shared_ptr<SDBitmap> bitmap = boost::dynamic_pointer_cast<SDBitmap>(image);
        ASSERT_TRUE(bitmap);
        const QImage& pixels = bitmap->Pixels();
        bool painted = false;
        for (int y = 0; y < pixels.height() && !painted; ++y)
            for (int x = 0; x < pixels.width() && !painted; ++x)
                painted = qAlpha(pixels.pixel(x, y)) != 0;
        EXPECT_TRUE(painted) << c.text;

        // A line turns its ends instead of keeping a rotation.
        if (c.turns) {
            clone->put_Rotation(20);
            clone->PutProperty(CBoolProp(51, true));
            EXPECT_TRUE(SUCCEEDED(CAnnotationManipulator::CopyAnnotationProperties(clone, a, false, false, false)));
            EXPECT_NEAR(20, a->get_Rotation(), 0.001) << c.text;
            CBoolProp mirrored(51);
            a->GetProperty(&mirrored);
            EXPECT_TRUE(mirrored.m_value) << c.text;
            ExpectRectNear(before, RawOf(a));
        }

        const std::string path = FreshPath(L".svg");
        ASSERT_EQ(S_OK, CAnnotationManipulator::SaveAnnotationToSVGFile(a, CZentaFilePath(CAtlString(path.c_str())), XSAVE_NORMAL)) << c.text;
        ExpectRectNear(before, RawOf(a));
        EXPECT_EQ(0, QProcess::execute("xmllint", {"--noout", QString::fromStdString(path)})) << c.text;
        std::remove(path.c_str());
    }
}

}  // namespace manipulator_test
