// The table annotation object: creation, interfaces, coordinates, hit tests, which operations
// refresh its rectangle, snapshots, sub-annotations, and its document element.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CFakeAnnotation4List.h"
#include "CTableData.h"
#include "CTableSnapshot.h"
#include "CoAnnotationFlash.h"
#include "FlashContainerBinding.h"
#include "FlashTestSupport.h"
#include "CoAnnotationTable.h"
#include "IAnnotation4List.h"
#include "IAppWindowInformation.h"
#include "IZENTAXMLWriter.h"
#include "TableTestSupport.h"
#include "TestSandbox.h"
#include "TestSourceDir.h"

namespace {

using table_test_support::Fill;
using table_test_support::RawBox;
using table_test_support::ToVector;

typedef CComQIPtr<IAnnotation4Table, &UUID_IAnnotation4Table> TableFace;

CComPtr<IAnnotation4Base> NewTable(int rows, int columns)
{
    return CreateTableAnnotation(boost::shared_ptr<ITempFileManager>(), unsigned(rows), unsigned(columns));
}

CoAnnotationTable* AsTable(IAnnotation4Base* a) { return static_cast<CoAnnotationTable*>(a); }

std::string SaveText(IAnnotation4Base* a, XSAVE mode = XSAVE_NORMAL)
{
    IZENTAXMLWriter* writer = nullptr;
    IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    EXPECT_EQ(S_OK, a->SaveToXML(mode, writer, 0));
    const std::string text = writer->get_output().GetString();
    writer->Release();
    return text;
}

// The first `g` element of the text, which a table writes after its fill definitions.
TiXmlElement* TableElement(TiXmlDocument& document, const std::string& text)
{
    document.Parse(text.c_str());
    for (TiXmlElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement())
        if (std::string(e->Value()) == "g")
            return e;
    return nullptr;
}

TEST(TableObject, FactoryAndMakerGiveTablesOfTheirSize)
{
    const struct {
        int rows, columns, cells;
        std::vector<float> box;
    } cases[] = {{2, 2, 4, {0, 0, 560, 80}},
                 {3, 4, 12, {0, 0, 560, 120}},
                 {1, 1, 1, {0, 0, 560, 40}},
                 // Columns take whole units: the rectangle is the grid's, 3 x 186 wide.
                 {2, 3, 6, {0, 0, 558, 80}}};
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = NewTable(c.rows, c.columns);
        TableFace table(static_cast<IAnnotation4Base*>(a));
        ASSERT_TRUE(table);
        EXPECT_EQ(c.cells, table->GetCellCount()) << c.rows << "x" << c.columns;
        EXPECT_EQ(c.rows, table->GetRawRows());
        EXPECT_EQ(c.columns, table->GetRawColumns());
        EXPECT_EQ(c.box, RawBox(a));
    }
    CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_TABLE, nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(ANNOTATION_TABLE, made->GetAnnotationType());
    EXPECT_EQ((std::vector<float>{0, 0, 560, 80}), RawBox(made));
    EXPECT_EQ(4, AsTable(made)->GetCellCount());
    CBoolProp groupable(24, true);
    EXPECT_EQ(S_OK, made->GetProperty(&groupable));
    EXPECT_FALSE(groupable.m_value);
    CComPtr<IAnnotation4Base> empty = NewTable(0, 3);
    EXPECT_EQ(0, AsTable(empty)->GetCellCount());
}

TEST(TableObject, AnswersItsFourInterfacesOnly)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    CoAnnotationTable* table = AsTable(a);
    const struct {
        const _GUID* iid;
        void* expected;
    } cases[] = {
        {&IID_IUnknown, static_cast<IAnnotation4Base*>(table)},
        {&UUID_IAnnotation4Base, static_cast<IAnnotation4Base*>(table)},
        {&UUID_IAnnotation4Table, static_cast<IAnnotation4Table*>(table)},
        {&UUID_IAnnotation4ActiveContent, static_cast<IAnnotation4ActiveContent*>(table)},
    };
    for (const auto& c : cases) {
        void* face = nullptr;
        const long before = table->GetRefCount();
        EXPECT_EQ(S_OK, a->QueryInterface(*c.iid, &face));
        EXPECT_EQ(c.expected, face);
        EXPECT_EQ(before + 1, table->GetRefCount());
        a->Release();
    }
    for (const _GUID* other : {&UUID_IAnnotation4List, &UUID_IFlashAnnotation, &UUID_IFileBasedAnnotation}) {
        void* face = reinterpret_cast<void*>(1);
        EXPECT_EQ(E_NOINTERFACE, a->QueryInterface(*other, &face));
        EXPECT_EQ(nullptr, face);
    }
    // Reference counting is one count, whichever face is used.
    TableFace face(static_cast<IAnnotation4Base*>(a));
    EXPECT_EQ(2, table->GetRefCount());
    face->AddRef();
    EXPECT_EQ(3, table->GetRefCount());
    face->Release();
}

TEST(TableObject, CellsAtPointsAndBetweenThem)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    TableFace table(static_cast<IAnnotation4Base*>(a));
    a->OffsetBoundingRect(100, 100);
    const struct {
        PointF first, second;
        std::vector<int> cells;
    } cases[] = {
        {PointF(50, 50), PointF(50, 50), {-1}},
        {PointF(400, 120), PointF(400, 120), {1}},
        {PointF(650, 170), PointF(150, 110), {0, 1, 2, 3}},
        {PointF(150, 170), PointF(200, 110), {0, 2}},
    };
    for (const auto& c : cases) {
        CAtlArray<int> cells;
        table->GetCells(c.first, c.second, cells);
        EXPECT_EQ(c.cells, ToVector(cells)) << c.first.X << "," << c.first.Y;
    }
    // FindCell takes table points as they are; the table points here equal document points.
    EXPECT_EQ(3, table->FindCell(PointF(500, 170)));
    int cell = -2;
    table->GetCellFromPoint(PointF(500, 110), cell);
    EXPECT_EQ(1, cell);
    // A mirrored table finds the cell on the other side.
    AsTable(a)->SetMirror(true, false);
    table->GetCellFromPoint(PointF(110, 110), cell);
    EXPECT_EQ(1, cell);
    EXPECT_EQ(0, table->FindCell(PointF(110, 110)));
}

TEST(TableObject, BodyHitsSeparatorsCellsAndNothingPastTheRightEdge)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    TableFace table(static_cast<IAnnotation4Base*>(a));
    CAtlArray<int> second;
    Fill(second, {1});
    table->SelectCells(second);
    const struct {
        PointF point;
        unsigned long flags;
        int code;
    } cases[] = {
        {PointF(560, 20), 0x1000, 1},     {PointF(100, 20), 0, 0x2000},   {PointF(400, 20), 0, 0x4000},
        {PointF(280, 20), 0x1000, 0x1000}, {PointF(100, 40), 0x1000, 0x800}, {PointF(279, 20), 0, 0x2000},
        {PointF(-1, 20), 0, 1},           {PointF(100, 80), 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, AsTable(a)->HitTestBody(c.point, 1, c.flags)) << c.point.X << "," << c.point.Y;
}

TEST(TableObject, NeverOffersRotation)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    a->put_Rotation(30);
    EXPECT_EQ(0, a->get_Rotation());
    PointF resize, rotate;
    RectF selection;
    AsTable(a)->MakeResizeHandles(1, resize, selection, rotate);
    CAtlString text;
    const HITTEST code = a->HitTestAnnotationAgainstPoint(tagPOINT{LONG(rotate.X), LONG(rotate.Y)}, 1, 0x20, text);
    EXPECT_EQ(0, code & HT_ROTATE);
    EXPECT_EQ(0, code);
    EXPECT_TRUE(AsTable(a)->AllowResize());
    EXPECT_TRUE(AsTable(a)->HasMoveHandle());
    a->PutProperty(CLongProp(4, 2));
    EXPECT_FALSE(AsTable(a)->HasMoveHandle());
}

TEST(TableObject, FillColourCallChangesNothing)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    TableFace table(static_cast<IAnnotation4Base*>(a));
    const std::string before = SaveText(a);
    EXPECT_EQ(0x00FFFFFFul, table->SetCellFillColor(0, 0x000000FF));
    EXPECT_EQ(0x00FFFFFFul, table->SetCellFillColor(7, 0));
    EXPECT_EQ(before, SaveText(a));
}

// Each edit, applied after the grid was stretched behind the object's back, either takes the
// grid's new extent into the annotation rectangle or leaves the rectangle as it was.
TEST(TableObject, ExtentChangingEditsRefreshTheRectangle)
{
    typedef std::function<void(IAnnotation4Table*)> Edit;
    CAtlArray<int> firstRow, wholeTable;
    Fill(firstRow, {0, 1});
    Fill(wholeTable, {0, 1, 2, 3});
    const struct {
        const char* name;
        Edit edit;
        bool refreshes;
    } cases[] = {
        {"merge", [&](IAnnotation4Table* t) { t->SelectCells(firstRow); t->MergeCells(firstRow); }, false},
        {"split", [](IAnnotation4Table* t) { t->SplitCell(0, 2, 1); }, false},
        {"replace", [](IAnnotation4Table* t) { t->ReplaceAnnotation(nullptr, nullptr); }, false},
        {"insert row", [&](IAnnotation4Table* t) { t->SelectCells(firstRow); t->InsertRow(firstRow); }, true},
        {"set content", [](IAnnotation4Table* t) { t->SetCellContent(0, nullptr); }, true},
        {"move separator", [](IAnnotation4Table* t) { t->MoveSeperator(PointF(280, 20), PointF(300, 20)); }, true},
        {"remove nothing", [&](IAnnotation4Table* t) { t->RemoveCells(CAtlArray<int>()); }, true},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = NewTable(2, 2);
        TableFace table(static_cast<IAnnotation4Base*>(a));
        CTableData& data = *AsTable(a)->GetTableData();
        data.ShiftDown(data.GetHorizontalSeperators()[2], 30);
        c.edit(table);
        const float height = RawBox(a)[3];
        if (c.refreshes)
            EXPECT_EQ(data.GetBoundingRect().Height, height) << c.name;
        else
            EXPECT_EQ(80, height) << c.name;
    }
}

TEST(TableObject, MergeKeepsTheRectangleUntilTheNextRefresh)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    TableFace table(static_cast<IAnnotation4Base*>(a));
    CAtlArray<int> top;
    Fill(top, {0, 1});
    table->SelectCells(top);
    ASSERT_TRUE(table->CanMergeCells(top));
    table->MergeCells(top);
    EXPECT_EQ(3, table->GetCellCount());
    EXPECT_EQ((std::vector<float>{0, 0, 560, 80}), RawBox(a));
    a->OffsetBoundingRect(10, 5);
    EXPECT_EQ((std::vector<float>{10, 5, 560, 80}), RawBox(a));
    a->put_RawPosition(0, 0, 280, 160);
    EXPECT_EQ((std::vector<float>{0, 0, 280, 160}), RawBox(a));
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(table->GetCellBoundingBox(0, x, y, w, h));
    EXPECT_EQ((std::vector<float>{0, 0, 280, 80}), (std::vector<float>{x, y, w, h}));
}

TEST(TableObject, RestoringTakesOnlyTableSnapshots)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    TableFace table(static_cast<IAnnotation4Base*>(a));
    IUnknown* snapshot = table->GetTableSnapshot();
    ASSERT_TRUE(snapshot);
    CAtlArray<int> top;
    Fill(top, {0, 1});
    table->SelectCells(top);
    table->InsertRow(top);
    const int grown = table->GetCellCount();
    ASSERT_GT(grown, 4);
    // Another object, or nothing, is no snapshot: nothing changes.
    CComPtr<IAnnotation4Base> other = NewTable(1, 1);
    table->RestoreTableSnapshot(other);
    table->RestoreTableSnapshot(nullptr);
    CFakeAnnotation4List* list = new CFakeAnnotation4List;
    table->RestoreTableSnapshot(static_cast<IAnnotation4List*>(list));
    list->Release();
    EXPECT_EQ(grown, table->GetCellCount());
    table->RestoreTableSnapshot(snapshot);
    EXPECT_EQ(4, table->GetCellCount());
    EXPECT_EQ((std::vector<float>{0, 0, 560, 80}), RawBox(a));
    snapshot->Release();
}

TEST(TableObject, SubAnnotationsAreTheCellContentsInCellOrder)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    TableFace table(static_cast<IAnnotation4Base*>(a));
    CComPtr<IAnnotation4Base> text = table_test_support::MakeText(L"cell", 12);
    CComPtr<IAnnotation4Base> shape = table_test_support::MakeShape(0, 0, 30, 20);
    table->SetCellContent(3, text);
    table->SetCellContent(0, shape);
    CComPtr<IAnnotation4List> list;
    list.Attach(new CFakeAnnotation4List);
    table->QuerySubAnnotations(&list.p);
    ASSERT_EQ(2u, list->GetCount());
    EXPECT_EQ(static_cast<IAnnotation4Base*>(shape), list->GetSubAnnotationByIndex(0).p);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(text), list->GetSubAnnotationByIndex(1).p);
    IAnnotation4List* none = nullptr;
    table->QuerySubAnnotations(&none);
    table->QuerySubAnnotations(nullptr);
    EXPECT_EQ(2u, list->GetCount());
}

TEST(TableObject, DropsAtDocumentPointsAndClearsTheFeedback)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    TableFace table(static_cast<IAnnotation4Base*>(a));
    CTableData& data = *AsTable(a)->GetTableData();
    a->OffsetBoundingRect(100, 100);
    EXPECT_TRUE(table->ShowDropFeedback(PointF(500, 120)));
    EXPECT_EQ(1, data.GetDropFeedbackCell());
    CAnnotationArray dropped;
    dropped.Add(table_test_support::MakeText(L"dropped", 12));
    CAtlArray<CTableDropUndo> undo;
    CAtlArray<int> changed;
    table->DropAnnotations(PointF(500, 120), dropped, undo, changed);
    EXPECT_EQ(-1, data.GetDropFeedbackCell());
    EXPECT_EQ(std::vector<int>{1}, ToVector(changed));
    ASSERT_EQ(1u, undo.GetCount());
    EXPECT_EQ(1, undo[0].nCell);
    EXPECT_TRUE(table->IsTextContent(1));
    // By index, into the last cell.
    CAnnotationArray more;
    more.Add(table_test_support::MakeShape(0, 0, 30, 20));
    table->DropAnnotationsAt(3, more, undo, changed);
    EXPECT_EQ((std::vector<int>{1, 3}), ToVector(changed));
    EXPECT_EQ(ANNOTATION_SHAPE, table->GetCellContentType(3));
    EXPECT_EQ(data.GetBoundingRect().Height, RawBox(a)[3]);
}

TEST(TableObject, EditingRectangleOriginComesBackInDocumentCoordinates)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    TableFace table(static_cast<IAnnotation4Base*>(a));
    table->SetCellContent(0, table_test_support::MakeText(L"edit me", 12));
    CAtlArray<int> first;
    Fill(first, {0});
    RectF untouched(1, 2, 3, 4);
    int cell = 5;
    EXPECT_FALSE(table->StartEditingText(untouched, cell)) << "no selection";
    EXPECT_EQ(-1, cell);
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4}),
              (std::vector<float>{untouched.X, untouched.Y, untouched.Width, untouched.Height}));
    table->SelectCells(first);
    RectF plain;
    EXPECT_TRUE(table->StartEditingText(plain, cell));
    EXPECT_EQ(0, cell);
    // Mirrored about the table's centre x 280: the origin moves, the size does not.
    AsTable(a)->SetMirror(true, false);
    RectF mirrored;
    table->StartEditingText(mirrored, cell);
    EXPECT_EQ(560 - plain.X, mirrored.X);
    EXPECT_EQ(plain.Y, mirrored.Y);
    EXPECT_EQ(plain.Width, mirrored.Width);
    EXPECT_EQ(plain.Height, mirrored.Height);
}

TEST(TableObject, PropertiesGoToTheTableRecordsOrTheCommonBase)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    CoAnnotationTable* table = AsTable(a);
    EXPECT_EQ(S_OK, a->PutProperty(CLongProp(3, 128)));
    EXPECT_EQ(128, table->GetTableData()->GetTableProperty().GetTransparency());
    CLongProp opacity(3);
    EXPECT_EQ(S_OK, a->GetProperty(&opacity));
    EXPECT_EQ(128, opacity.m_value);
    EXPECT_EQ(S_OK, a->PutProperty(CLongProp(2, 5)));
    EXPECT_EQ(5, table->GetTableData()->GetTableProperty().GetOutLineProperty().GetLineThickness());
    // Common ids stay with the annotation, also in the selection query.
    EXPECT_EQ(S_OK, a->PutProperty(CLongProp(6, 31)));
    CLongProp id(6, -1);
    EXPECT_EQ(S_OK, table->GetSelectedItemsProperty(&id));
    EXPECT_EQ(31, id.m_value);
    CHtmlTextProp html;
    EXPECT_EQ(S_OK, a->GetProperty(&html));
    CStringProp wrongKind(83, L"kept");
    EXPECT_EQ(E_INVALIDARG, a->GetProperty(&wrongKind));
    EXPECT_EQ(0, wrongKind.m_value.Compare(L"kept"));
}

TEST(TableObject, NullArgumentsAreRefused)
{
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    EXPECT_EQ(E_INVALIDARG, a->DrawAnnotation(SDGraphicsContextPtr(), RectF(0, 0, 10, 10), false, 1));
    EXPECT_EQ(E_INVALIDARG, a->LoadFromXML(nullptr));
    EXPECT_EQ(E_INVALIDARG, a->SaveToXML(XSAVE_NORMAL, nullptr, 0));
    EXPECT_EQ(S_OK, a->GetProperty(nullptr));
    EXPECT_EQ(E_FAIL, AsTable(a)->GetSelectedItemsProperty(nullptr));
}

TEST(TableObject, ReadsTablesOfAnyClassCaseAndNothingElse)
{
    CComPtr<IAnnotation4Base> source = NewTable(2, 3);
    const std::string text = SaveText(source);
    const struct {
        const char* kind;  // null: no class attribute
        bool loads;
        HRESULT failure;
    } cases[] = {{"table", true, S_OK},
                 {"TABLE", true, S_OK},
                 {"Table", true, S_OK},
                 {"group", false, E_INVALIDARG},
                 {"tables", false, E_INVALIDARG},
                 {nullptr, false, E_FAIL}};
    for (const auto& c : cases) {
        TiXmlDocument document;
        TiXmlElement* e = TableElement(document, text);
        ASSERT_TRUE(e);
        if (c.kind)
            e->SetAttribute("class", c.kind);
        else
            e->RemoveAttribute("class");
        CComPtr<IAnnotation4Base> read = NewTable(1, 1);
        const HRESULT hr = read->LoadFromXML(e);
        TableFace table(static_cast<IAnnotation4Base*>(read));
        if (c.loads) {
            EXPECT_EQ(S_OK, hr) << c.kind;
            EXPECT_EQ(6, table->GetCellCount()) << c.kind;
            EXPECT_EQ((std::vector<float>{0, 0, 558, 80}), RawBox(read));
        } else {
            EXPECT_EQ(c.failure, hr) << (c.kind ? c.kind : "no class");
            EXPECT_EQ(0, table->GetCellCount()) << "an empty table stays";
        }
    }
}

TEST(TableObject, SecondWriteIsTheFirstWithItsCommonAttributes)
{
    CComPtr<IAnnotation4Base> source = NewTable(2, 2);
    source->OffsetBoundingRect(40, 30);
    source->PutProperty(CLongProp(4, 2));
    source->PutProperty(CStringProp(8, L"http://example.org/table"));
    source->PutProperty(CStringProp(7, L"prices <2026> & more"));
    TableFace(static_cast<IAnnotation4Base*>(source))->SetCellContent(1, table_test_support::MakeText(L"one", 12));
    const std::string first = SaveText(source);
    TiXmlDocument document;
    TiXmlElement* e = TableElement(document, first);
    ASSERT_TRUE(e);
    EXPECT_STREQ("table", e->Attribute("class"));
    ASSERT_TRUE(e->FirstChildElement("st_tableset")) << first;
    EXPECT_STREQ("prices <2026> & more", e->Attribute("comment"));
    CComPtr<IAnnotation4Base> read = NewTable(1, 1);
    ASSERT_EQ(S_OK, read->LoadFromXML(e));
    EXPECT_EQ(first, SaveText(read));
    CLongProp locked(4);
    CStringProp link(8), comment(7);
    EXPECT_EQ(S_OK, read->GetProperty(&locked));
    EXPECT_EQ(S_OK, read->GetProperty(&link));
    EXPECT_EQ(S_OK, read->GetProperty(&comment));
    EXPECT_EQ(2, locked.m_value);
    EXPECT_EQ(0, link.m_value.Compare(L"http://example.org/table"));
    EXPECT_EQ(0, comment.m_value.Compare(L"prices <2026> & more"));
    EXPECT_EQ((std::vector<float>{40, 30, 560, 80}), RawBox(read));
    IAnnotation4Base* content = nullptr;
    EXPECT_TRUE(TableFace(static_cast<IAnnotation4Base*>(read))->GetCellContent(1, &content));
    // The plain export leaves the table property out.
    TiXmlDocument exported;
    TiXmlElement* plain = TableElement(exported, SaveText(source, XSAVE_EXPORT));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->FirstChildElement("st_tableset"));
}

// A stored table with a link, a lock, a comment and a hidden cell holding a text.
TEST(TableObject, StoredTableReadsBackWhatItWrote)
{
    picture_test_support::EnsureApplication();
    const std::string stored =
        zbtest::ReadFile(std::string(zbtest::TestSourceDir()) + "/data/table-object-linked.svg");
    ASSERT_FALSE(stored.empty());
    CComPtr<IAnnotation4Base> read = CreateAnnotationObject(ANNOTATION_TABLE, nullptr);
    TiXmlDocument document;
    TiXmlElement* e = TableElement(document, stored);
    ASSERT_TRUE(e);
    ASSERT_EQ(S_OK, read->LoadFromXML(e));
    TableFace table(static_cast<IAnnotation4Base*>(read));
    EXPECT_EQ(4, table->GetCellCount());
    EXPECT_EQ((std::vector<float>{40, 30, 560, 80}), RawBox(read));
    tagTABLE_SHOW_STATE state;
    table->QueryShowState(state);
    EXPECT_EQ(3, state.state);
    EXPECT_TRUE(table->IsTextContent(1));
    CStringProp link(8);
    ASSERT_EQ(S_OK, read->GetProperty(&link));
    EXPECT_EQ(0, link.m_value.Compare(L"http://example.org/table"));
    EXPECT_EQ(stored, SaveText(read));
}

TEST(TableObject, RedrawOfAnyContentAsksForTheWholeTable)
{
    struct Host : IRedrawAdvise {
        void RequestRedraw(unsigned long cookie) override { cookies.push_back(cookie); }
        std::vector<unsigned long> cookies;
    } host;
    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    a->PutProperty(CLongProp(6, 77));
    CoAnnotationTable* table = AsTable(a);
    EXPECT_EQ(S_OK, table->RegisterRedrawAdvise(&host));
    static_cast<IRedrawAdvise*>(table)->RequestRedraw(5);
    a->GoingOutOfScope();
    static_cast<IRedrawAdvise*>(table)->RequestRedraw(6);
    EXPECT_EQ(std::vector<unsigned long>{77}, host.cookies);
}

// A recording container that keeps the host window it was hooked up to.
class TableObjectMovieContainer : public flash_test_support::RecordingFlashContainer {
public:
    TableObjectMovieContainer() : RecordingFlashContainer(std::make_shared<flash_test_support::ContainerLog>()) {}
    int HookupFlashControl(const CZentaFilePath& movie, CSize& size, IAppWindowInformation* host, RectF rect) override
    {
        window = host;
        return RecordingFlashContainer::HookupFlashControl(movie, size, host, rect);
    }
    IAppWindowInformation* window = nullptr;
};

// Movies set or dropped into the cells of a hooked-up table with a registered host: each
// is hooked up with the host's window, and a redraw it asks for reaches the host as a
// request for the whole table; forgetting the host or the window reaches every movie.
TEST(TableObject, MoviesInCellsAreHookedUpAndRelayTheirRedraws)
{
    struct Host : IRedrawAdvise {
        void RequestRedraw(unsigned long cookie) override { cookies.push_back(cookie); }
        std::vector<unsigned long> cookies;
    } host;
    struct Window : IAppWindowInformation {
        QWidget* GetHostWidget() override { return nullptr; }
        PointF ConvertDocPointToWidgetPoint(PointF p) override { return p; }
    } window;
    picture_test_support::EnsureApplication();
    flash_test_support::SandboxFlashFiles files;
    files.Write("m.swf", flash_test_support::SwfBytes(80, 40));
    std::vector<TableObjectMovieContainer*> containers;
    const FlashContainerMaker previous =
        SetFlashContainerMaker([&containers](IFlashAnnotation*, bool& missing) -> IFlashInterface* {
            missing = false;
            containers.push_back(new TableObjectMovieContainer);
            return containers.back();
        });
    const auto movie = [&files] {
        return picture_test_support::Read("<flash x='0' y='0' width='80' height='40' xlink:href='m.swf'/>", &files);
    };
    CComPtr<IAnnotation4Base> before = movie(), set = movie(), dropped = movie();
    SetFlashContainerMaker(previous);
    ASSERT_EQ(3u, containers.size());

    CComPtr<IAnnotation4Base> a = NewTable(2, 2);
    a->PutProperty(CLongProp(6, 77));
    CoAnnotationTable* object = AsTable(a);
    TableFace table(static_cast<IAnnotation4Base*>(a));
    table->SetCellContent(0, before);
    ASSERT_EQ(S_OK, object->RegisterRedrawAdvise(&host));
    table->HookUpControls(&window);
    table->SetCellContent(1, set);
    CAnnotationArray drop;
    drop.Add(dropped);
    CAtlArray<CTableDropUndo> undo;
    CAtlArray<int> changed;
    table->DropAnnotationsAt(3, drop, undo, changed);
    const std::vector<CoAnnotationFlash*> movies = {dynamic_cast<CoAnnotationFlash*>(before.p),
                                                    dynamic_cast<CoAnnotationFlash*>(set.p),
                                                    dynamic_cast<CoAnnotationFlash*>(dropped.p)};
    for (size_t i = 0; i < movies.size(); ++i) {
        ASSERT_TRUE(movies[i]);
        EXPECT_TRUE(movies[i]->IsControlsHooked()) << i;
        EXPECT_EQ(&window, containers[i]->window) << i;
        host.cookies.clear();
        movies[i]->AdviseInvalidateRect(nullptr, false);
        EXPECT_EQ(std::vector<unsigned long>{77}, host.cookies) << i;
    }
    object->RegisterRedrawAdvise(nullptr);
    table->HookUpControls(nullptr);
    host.cookies.clear();
    for (CoAnnotationFlash* m : movies) {
        EXPECT_FALSE(m->IsControlsHooked());
        m->AdviseInvalidateRect(nullptr, false);
    }
    EXPECT_TRUE(host.cookies.empty());
}

}  // namespace
