// The tool lists: the shared array behind the model, its bounds, the pictures drawn from a tool's
// annotation and image, the "tool/icon-strip-tool" payload and the list view's drop rules.

#include <QApplication>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QIcon>
#include <QMimeData>
#include <QDrag>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <boost/make_shared.hpp>

#include "CDialogs.h"
#include "PictureChecks.h"
#include "CIconStripListView.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "ToolListModel.h"
#include "WidgetTest.h"

namespace tool_list_test {

const QString kFull = "ZENTA Settings: You can't select more than 11 buttons.";
const char kRectangle[] = "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" stroke=\"#ff0000\" stroke-width=\"2\"/>";

boost::shared_ptr<CIconStripTool> Tool(const QString& command, unsigned image = 0, const QString& properties = QString())
{
    return boost::make_shared<CIconStripTool>(CAtlString(command), CAtlString(command + " title"), image,
                                              ZB_BOARD_ICON_TOOL, CAtlString(properties));
}

CIconStripToolList List(int count, const QString& prefix = "T")
{
    CIconStripToolList list = boost::make_shared<CIconStripToolArray>();
    for (int i = 0; i < count; ++i)
        list->Add(Tool(prefix + QString::number(i)));
    return list;
}

QStringList Commands(const CIconStripToolList& list)
{
    QStringList commands;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        commands << QString(list->GetAt(i)->CommandID());
    return commands;
}

QByteArray Payload(ToolListModel& model, std::initializer_list<int> rows)
{
    QModelIndexList indexes;
    for (int row : rows)
        indexes << model.index(row);
    std::unique_ptr<QMimeData> data(model.mimeData(indexes));
    return data->data(kToolMimeType);
}

class RecordedDialogs : public CDialogs {
public:
    RecordedDialogs() { CDialogs::SetCurrent(this); }
    ~RecordedDialogs() override { CDialogs::SetCurrent(nullptr); }
    void Warning(QWidget*, const QString& title, const QString& text) override { warnings << title + ": " + text; }
    QStringList warnings;
};

class ToolListTest : public WidgetTest {
protected:
    void SetUp() override
    {
        if (!ServerRunning())
            GTEST_SKIP() << "no X server";
        InitSettingsResources();
    }

    // A view as the strip's own list, holding `tools`, shown so that its items have places.
    void ShowCurrent(CIconStripToolList tools)
    {
        m_model.setData(tools, true);
        m_view.setModel(&m_model);
        m_view.setDragEnabled(true);
        m_view.setAcceptDrops(true);
        m_view.resize(200, 400);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    // Enter, move and drop of `payload` at `at` of the view's viewport; the event of each step.
    struct Steps {
        bool enterAccepted, moveAccepted, dropAccepted;
        Qt::DropAction moveAction;
    };
    Steps Drag(const QByteArray& payload, QPoint at)
    {
        QMimeData data;
        data.setData(kToolMimeType, payload);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &move);
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &drop);
        return {enter.isAccepted(), move.isAccepted(), drop.isAccepted(), move.dropAction()};
    }
    QPoint AboveRow(int row) { return m_view.visualRect(m_model.index(row)).topLeft() + QPoint(4, 1); }
    QPoint BelowAll() { return QPoint(4, m_view.viewport()->height() - 4); }

    RecordedDialogs m_dialogs;
    ToolListModel m_model;
    ToolListModel m_catalogue;
    CIconStripListView m_view;
};


TEST_F(ToolListTest, TheModelChangesTheSharedListWithinItsBounds)
{
    CIconStripToolList list = List(3);
    m_model.setData(list, true);
    EXPECT_EQ(m_model.getIconStripList(), list);
    EXPECT_FALSE(m_model.objectAtIndex(-1));
    EXPECT_FALSE(m_model.objectAtIndex(3));
    EXPECT_FALSE(m_model.moveRowUp(0));
    EXPECT_FALSE(m_model.moveRowDown(2));
    EXPECT_EQ(Commands(list), (QStringList{"T0", "T1", "T2"}));
    EXPECT_TRUE(m_model.moveRowDown(0));
    EXPECT_TRUE(m_model.moveRowUp(2));
    EXPECT_EQ(Commands(list), (QStringList{"T1", "T2", "T0"}));

    m_model.addTool(Tool("X"), -1);
    m_model.addTool(Tool("X"), 4);
    EXPECT_EQ(list->GetCount(), 3u);
    m_model.addTool(Tool("A"), 3);
    m_model.addTool(Tool("B"), 0);
    EXPECT_EQ(Commands(list), (QStringList{"B", "T1", "T2", "T0", "A"}));

    EXPECT_FALSE(m_model.removeRows(5, 1));
    EXPECT_FALSE(m_model.removeRows(-2, 2));
    EXPECT_TRUE(m_model.removeRows(3, 10));
    EXPECT_EQ(Commands(list), (QStringList{"B", "T1", "T2"}));
    EXPECT_TRUE(m_model.removeRows(0, 3));
    EXPECT_EQ(list->GetCount(), 0u);

    ToolListModel empty;
    EXPECT_EQ(empty.rowCount(), 0);
    empty.addTool(Tool("X"));
    EXPECT_FALSE(empty.removeRows(0, 1));
    EXPECT_FALSE(empty.moveRowDown(0));
}

TEST_F(ToolListTest, ARecordsPayloadBytes)
{
    CIconStripToolList list = boost::make_shared<CIconStripToolArray>();
    list->Add(boost::make_shared<CIconStripTool>(L"AB", L"T", 125, ZB_BOARD_ICON_WEBSITE, L""));
    m_model.setData(list, true);
    const QByteArray expected = QByteArray::fromHex("00000004" "00410042"  // command id
                                                    "0000007d"             // image id
                                                    "00000002"             // icon type
                                                    "00000000"             // properties
                                                    "00000002" "0054"      // title
                                                    "01");                 // from the current list
    // The properties may travel as the null string.
    QByteArray payload = Payload(m_model, {0});
    payload.replace(QByteArray::fromHex("ffffffff"), QByteArray::fromHex("00000000"));
    EXPECT_EQ(payload.toHex(), expected.toHex());
    EXPECT_EQ(m_model.mimeTypes(), QStringList("tool/icon-strip-tool"));

    m_catalogue.setData(list, false);
    EXPECT_EQ(Payload(m_catalogue, {0}).right(1).toHex(), QByteArray("00"));
}

TEST_F(ToolListTest, ACutPayloadInsertsItsWholeRecordsOnly)
{
    m_catalogue.setData(List(2, "C"), false);
    const QByteArray payload = Payload(m_catalogue, {0, 1});
    CIconStripToolList strip = List(1);
    m_model.setData(strip, true);
    for (int cut = 1; cut < payload.size() / 2; ++cut) {
        QMimeData data;
        data.setData(kToolMimeType, payload.left(payload.size() - cut));
        EXPECT_TRUE(m_model.dropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
        ASSERT_EQ(Commands(strip), (QStringList{"T0", "C0"})) << cut;
        m_model.removeRows(1, 1);
    }
    QMimeData data;
    data.setData(kToolMimeType, payload);
    EXPECT_FALSE(m_model.dropMimeData(&data, Qt::CopyAction, -1, 1, QModelIndex()));
    EXPECT_TRUE(m_model.dropMimeData(&data, Qt::CopyAction, 0, 0, QModelIndex()));
    EXPECT_EQ(Commands(strip), (QStringList{"C0", "C1", "T0"}));
}

TEST_F(ToolListTest, ThreeCatalogueRecordsOntoTenToolsAddOne)
{
    m_catalogue.setData(List(3, "C"), false);
    QMimeData data;
    data.setData(kToolMimeType, Payload(m_catalogue, {0, 1, 2}));
    CIconStripToolList strip = List(10);
    m_model.setData(strip, true);
    EXPECT_TRUE(m_model.dropMimeData(&data, Qt::CopyAction, 2, 0, QModelIndex()));
    EXPECT_EQ(strip->GetCount(), 11u);
    EXPECT_EQ(QString(strip->GetAt(2)->CommandID()), QString("C0"));
    EXPECT_EQ(QString(strip->GetAt(3)->CommandID()), QString("T2"));
}

TEST_F(ToolListTest, ADropBelowTheLastItemAppends)
{
    CIconStripToolList strip = List(3);
    ShowCurrent(strip);
    m_catalogue.setData(List(1, "C"), false);
    const Steps steps = Drag(Payload(m_catalogue, {0}), BelowAll());
    EXPECT_TRUE(steps.moveAccepted);
    EXPECT_EQ(steps.moveAction, Qt::CopyAction);
    EXPECT_TRUE(steps.dropAccepted);
    EXPECT_EQ(Commands(strip), (QStringList{"T0", "T1", "T2", "C0"}));
    EXPECT_TRUE(m_dialogs.warnings.isEmpty());
}

TEST_F(ToolListTest, ACatalogueToolOntoElevenWarnsAndInsertsNothing)
{
    CIconStripToolList strip = List(11);
    ShowCurrent(strip);
    m_catalogue.setData(List(1, "C"), false);
    const Steps steps = Drag(Payload(m_catalogue, {0}), AboveRow(3));
    EXPECT_FALSE(steps.enterAccepted);
    EXPECT_FALSE(steps.dropAccepted);
    EXPECT_EQ(strip->GetCount(), 11u);
    // Qt passes no moves to a list that refused the enter; the drop does not warn.
    EXPECT_EQ(m_dialogs.warnings, QStringList(kFull));
}

TEST_F(ToolListTest, AListFilledDuringTheDragWarnsOnEachMove)
{
    CIconStripToolList strip = List(10);
    ShowCurrent(strip);
    m_catalogue.setData(List(1, "C"), false);
    QMimeData data;
    data.setData(kToolMimeType, Payload(m_catalogue, {0}));
    QDragEnterEvent enter(AboveRow(3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    m_model.addTool(Tool("X"));
    for (int i = 0; i < 2; ++i) {
        QDragMoveEvent move(AboveRow(3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &move);
        EXPECT_FALSE(move.isAccepted());
    }
    EXPECT_EQ(m_dialogs.warnings, QStringList({kFull, kFull}));
}

TEST_F(ToolListTest, MovesInAFullListAreAllowed)
{
    CIconStripToolList strip = List(11);
    ShowCurrent(strip);
    const QByteArray payload = Payload(m_model, {2});
    EXPECT_TRUE(m_view.moveObject([&] {
        static QMimeData data;
        data.setData(kToolMimeType, payload);
        return &data;
    }()));
    const Steps steps = Drag(payload, AboveRow(6));
    EXPECT_TRUE(steps.enterAccepted);
    EXPECT_TRUE(steps.moveAccepted);
    EXPECT_EQ(steps.moveAction, Qt::MoveAction);
    EXPECT_TRUE(steps.dropAccepted);
    // Qt's drag then takes the dragged row out of its list.
    m_model.removeRows(2, 1);
    EXPECT_EQ(Commands(strip), (QStringList{"T0", "T1", "T3", "T4", "T5", "T2", "T6", "T7", "T8", "T9", "T10"}));
    EXPECT_TRUE(m_dialogs.warnings.isEmpty());

    // And back again.
    const Steps back = Drag(Payload(m_model, {5}), AboveRow(2));
    EXPECT_TRUE(back.dropAccepted);
    m_model.removeRows(6, 1);
    EXPECT_EQ(Commands(strip).mid(0, 4), (QStringList{"T0", "T1", "T2", "T3"}));
    EXPECT_EQ(strip->GetCount(), 11u);
}

// Presses the mouse on the row of `from`, moves it past the drag distance and, once Qt's drag
// loop runs, moves it to `at` of `to` and lets go there.
void DragWithMouse(QAbstractItemView& from, int row, QAbstractItemView& to, QPoint at)
{
    QWindow* source = from.window()->windowHandle();
    QWindow* target = to.window()->windowHandle();
    const QPoint start = from.viewport()->mapTo(from.window(), from.visualRect(from.model()->index(row, 0)).center());
    const QPoint end = to.viewport()->mapTo(to.window(), at);
    bool released = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!from.findChild<QDrag*>())
            return;
        poll.stop();
        QTest::mouseMove(target, end - QPoint(0, 2));
        QTest::mouseMove(target, end);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, end);
        released = true;
    });
    poll.start(10);
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 4 && !released; ++step)
        QTest::mouseMove(source, start + QPoint(0, step * QApplication::startDragDistance()));
    EXPECT_TRUE(released) << "no drag ran";
}

TEST_F(ToolListTest, ARealDragCopiesFromTheCatalogueAndMovesWithinTheStrip)
{
    CIconStripToolList strip = List(3);
    m_view.move(300, 0);
    ShowCurrent(strip);
    CIconStripListView catalogue;
    CIconStripToolList offered = List(2, "C");
    m_catalogue.setData(offered, false);
    catalogue.setModel(&m_catalogue);
    catalogue.setDragEnabled(true);
    catalogue.setGeometry(0, 0, 200, 400);
    catalogue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&catalogue));

    DragWithMouse(catalogue, 1, m_view, BelowAll());
    EXPECT_EQ(Commands(strip), (QStringList{"T0", "T1", "T2", "C1"}));
    EXPECT_EQ(Commands(offered), (QStringList{"C0", "C1"}));

    DragWithMouse(m_view, 0, m_view, BelowAll());
    EXPECT_EQ(Commands(strip), (QStringList{"T1", "T2", "C1", "T0"}));
    EXPECT_TRUE(m_dialogs.warnings.isEmpty());

    // Filled to eleven, the strip refuses the catalogue's tool with the warning.
    for (int i = 4; i < 11; ++i)
        m_model.addTool(Tool("F" + QString::number(i)));
    DragWithMouse(catalogue, 0, m_view, AboveRow(2));
    EXPECT_EQ(strip->GetCount(), 11u);
    EXPECT_FALSE(Commands(strip).contains("C0"));
    EXPECT_EQ(Commands(offered), (QStringList{"C0", "C1"}));
    ASSERT_FALSE(m_dialogs.warnings.isEmpty());
    EXPECT_EQ(m_dialogs.warnings.count(kFull), m_dialogs.warnings.size()) << m_dialogs.warnings.join("; ").toStdString();
}

TEST_F(ToolListTest, APayloadOfAnotherKindIsIgnored)
{
    ShowCurrent(List(2));
    QMimeData data;
    data.setText("T9");
    QDragMoveEvent move(BelowAll(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &move);
    EXPECT_FALSE(move.isAccepted());
    EXPECT_FALSE(m_view.moveObject(&data));
    EXPECT_EQ(m_model.rowCount(), 2);
}

TEST_F(ToolListTest, ARectangleShowsItsImageInTheCatalogueAndItsShapeInTheStrip)
{
    CIconStripToolList list = boost::make_shared<CIconStripToolArray>();
    list->Add(Tool("WB_RECTANGLE", 128, kRectangle));
    m_catalogue.setData(list, false);
    m_model.setData(list, true);
    const QImage image = QPixmap(CResourceManager::LoadImageFromID(128)).toImage();
    ASSERT_FALSE(image.isNull());
    const QImage inCatalogue = m_catalogue.createImageFromTool(list->GetAt(0)).toImage();
    const QImage inStrip = m_model.createImageFromTool(list->GetAt(0)).toImage();
    ASSERT_EQ(inCatalogue.size(), QSize(48, 48));
    ASSERT_EQ(inStrip.size(), QSize(48, 48));
    // The catalogue: the picture over white, no red edge.
    EXPECT_EQ(zbtest::Pixels(inCatalogue.copy(image.rect())), zbtest::Pixels(zbtest::PictureOver(image, Qt::white)));
    EXPECT_NE(inCatalogue.pixelColor(47, 24), QColor(Qt::red));
    // The strip: the shape stretched over the picture's square, its red edge at each side.
    for (QPoint edge : {QPoint(0, 24), QPoint(47, 24), QPoint(24, 0), QPoint(24, 47)}) {
        const QColor colour = inStrip.pixelColor(edge);
        EXPECT_GT(colour.red(), 200) << edge.x() << "," << edge.y();
        EXPECT_LT(colour.green(), 100) << edge.x() << "," << edge.y();
    }
    EXPECT_EQ(inStrip.pixelColor(24, 24), QColor(Qt::white));

    // A line shows only its annotation, a web link its picture.
    EXPECT_EQ(m_model.createImageFromTool(Tool("WB_LINE", 128)).toImage().pixelColor(0, 0), QColor(Qt::white));
    const QImage link = ResourcePixelPixmap(125).toImage();
    const QImage web = m_model.createImageFromTool(
        boost::make_shared<CIconStripTool>(L"http://a", L"http://a", 125, ZB_BOARD_ICON_WEBSITE, L"")).toImage();
    EXPECT_EQ(zbtest::Pixels(web.copy(link.rect())), zbtest::Pixels(zbtest::PictureOver(link, Qt::white)));
    EXPECT_EQ(m_model.createImageFromTool(
                  boost::make_shared<CIconStripTool>(L"/bin/x", L"x", 0, ZB_BOARD_ICON_FILE, L"")).size(),
              QSize(48, 48));
    EXPECT_TRUE(m_model.createImageFromTool(
                    boost::make_shared<CIconStripTool>(L"x", L"x", 0, ZB_BOARD_ICON_TYPE(3), L"")).isNull());
    EXPECT_EQ(m_model.data(m_model.index(0), Qt::DisplayRole).toString(), QString("WB_RECTANGLE title"));
    EXPECT_FALSE(m_model.data(m_model.index(0), Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(ToolListTest, APenIsDrawnWithItsSampleStroke)
{
    const QString pen = "<polyline points=\"0,0 40,40 \" stroke=\"#0000ff\" stroke-width=\"2\"/>";
    m_model.setData(List(0), true);
    int blue = 0;
    const QImage picture = m_model.createImageFromTool(Tool("WB_PEN", 0, pen)).toImage();
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            blue += picture.pixelColor(x, y).blue() > 200 && picture.pixelColor(x, y).red() < 100;
    EXPECT_GT(blue, 20);
    // XML that makes no annotation leaves the white square.
    const QImage none = m_model.createImageFromTool(Tool("WB_PEN", 0, "not xml")).toImage();
    QImage white(48, 48, none.format());
    white.fill(Qt::white);
    EXPECT_EQ(none, white);
}

}  // namespace tool_list_test
