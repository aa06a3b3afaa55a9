// The customise-eraser dialog: the five sizes shown from the pen tray's eraser or an icon strip's
// eraser tool, written back on OK into that one place, and left as they were on Cancel.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "CIconStripTool.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CustomizeEraserDialog.h"
#include "PictureChecks.h"
#include "SettingsGroups.h"
#include "TabHelpTest.h"
#include "WidgetTest.h"

namespace eraser_dialog_test {

const char* const kSizeButtons[] = {"eraserButton1", "eraserButton2", "eraserButton3", "eraserButton4",
                                    "eraserButton5"};

boost::shared_ptr<CIconStripTool> Tool(const wchar_t* command, const wchar_t* properties)
{
    return boost::make_shared<CIconStripTool>(CAtlString(command), CAtlString(L"Eraser"), 124u, ZB_BOARD_ICON_TOOL,
                                              CAtlString(properties));
}

std::string Text(const CAtlString& text)
{
    return QString(text).toStdString();
}

class EraserDialogTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_board->getSettings()->setPenAndButtonChanged(false);
        m_board->getSettings()->setIconStripsChanged(false);
    }

    QPushButton* Button(const char* name) { return m_dialog.findChild<QPushButton*>(name); }
    // The number (1 to 5) of the button that shows its selected picture, 0 for none.
    int Selected()
    {
        int selected = 0;
        for (int i = 0; i < 5; ++i)
            if (Button(kSizeButtons[i])->icon().pixmap(QSize(60, 60)).toImage() ==
                QPixmap(QStringLiteral(":/Erasers/Eraser%1Selected").arg(i + 1)).toImage())
                selected = selected ? -1 : i + 1;
        return selected;
    }
    tag_PEN_AND_BUTTON_SETTINGS Group() { return m_board->getSettings()->getPenAndButtonSettings(); }

    boost::shared_ptr<CZentaBoard> m_board = boost::make_shared<CZentaBoard>(2);
    CustomizeEraserDialog m_dialog{nullptr};
};

TEST_F(EraserDialogTest, TheFormIsAFixedModalPageOfFiveSizes)
{
    EXPECT_TRUE(m_dialog.IsModal());
    EXPECT_EQ(m_dialog.ResourceID(), 13);
    EXPECT_EQ(m_dialog.minimumSize(), QSize(751, 517));
    EXPECT_EQ(m_dialog.maximumSize(), QSize(751, 517));
    EXPECT_EQ(m_dialog.windowTitle(), "Customize Eraser");
    EXPECT_EQ(m_dialog.findChild<QLabel*>("label")->text(), "Eraser Thickness:");
    EXPECT_TRUE(m_dialog.findChild<QLabel*>("label_2")->text().isEmpty());
    EXPECT_EQ(Button("helpButton")->text(), "Help");
    EXPECT_EQ(Button("okButton")->text(), "OK");
    EXPECT_EQ(Button("cancelButton")->text(), "Cancel");
    for (QWidget* text : std::initializer_list<QWidget*>{m_dialog.findChild<QLabel*>("label"), Button("helpButton"),
                                                         Button("okButton"), Button("cancelButton")})
        EXPECT_EQ(text->font().pixelSize(), 11) << text->objectName().toStdString();
    EXPECT_EQ(m_dialog.font().family(), "Sans Serif");
    EXPECT_EQ(m_dialog.font().pointSize(), 9);
    for (int i = 0; i < 5; ++i) {
        QPushButton* button = Button(kSizeButtons[i]);
        EXPECT_EQ(button->accessibleName(), QStringLiteral("Eraser Size %1").arg(i + 1));
        EXPECT_EQ(button->minimumSize(), QSize(71, 71));
        EXPECT_EQ(button->maximumSize(), QSize(71, 71));
        EXPECT_EQ(button->iconSize(), QSize(60, 60));
    }
}

// As a user tells the sizes apart: five different pictures of more than one colour, each drawn
// larger than the one before, and the selected one unlike its plain picture.
TEST_F(EraserDialogTest, TheFiveSizesShowFiveGrowingPicturesAndTheSelectedOneStandsOut)
{
    const auto shown = [&](int i) {
        QPushButton* button = Button(kSizeButtons[i]);
        return button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const auto ink = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0;
        return count;
    };
    // A thickness of no button: all five plain.
    m_board->getSettings()->setPenAndButtonEraserThickness(40);
    m_dialog.SetBoard(m_board, boost::shared_ptr<CIconStripTool>());
    std::vector<QImage> plain;
    for (int i = 0; i < 5; ++i)
        plain.push_back(shown(i));
    const int thickness[] = {10, 30, 50, 75, 100};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(zbtest::OneColour(plain[i]));
        if (i > 0)
            EXPECT_GT(ink(plain[i]), ink(plain[i - 1])) << "drawn larger than the size before it";
        for (int j = 0; j < i; ++j)
            EXPECT_NE(plain[j], plain[i]) << "the same picture as size " << j + 1;
        m_board->getSettings()->setPenAndButtonEraserThickness(thickness[i]);
        m_dialog.SetBoard(m_board, boost::shared_ptr<CIconStripTool>());
        const QImage selected = shown(i);
        EXPECT_FALSE(zbtest::OneColour(selected));
        EXPECT_NE(plain[i], selected) << "the selected size looks as it does unselected";
    }
}

TEST_F(EraserDialogTest, TheStoredSizeIsShownAndASizeOfNoButtonIsWrittenBackAsItWas)
{
    const struct {
        int thickness;
        int selected;
    } cases[] = {{10, 1}, {30, 2}, {50, 3}, {75, 4}, {100, 5}, {40, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thickness);
        m_board->getSettings()->setPenAndButtonEraserThickness(c.thickness);
        m_dialog.SetBoard(m_board, boost::shared_ptr<CIconStripTool>());
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(m_dialog.SelectedSize(), c.thickness);
        m_board->getSettings()->setPenAndButtonEraserThickness(1);
        m_dialog.ResetControls();
        EXPECT_EQ(m_dialog.SelectedSize(), 1) << "each showing reads the record again";
        m_board->getSettings()->setPenAndButtonEraserThickness(c.thickness);
        m_dialog.ResetControls();
        Button("okButton")->click();
        EXPECT_EQ(Group().EraserThickness, c.thickness);
    }
}

TEST_F(EraserDialogTest, AToolsStrokeWidthIsShownAndAnyOtherToolShowsFifty)
{
    const struct {
        const wchar_t* command;
        const wchar_t* properties;
        int size;
    } cases[] = {
        {L"WB_ERASER", L"<eraser_tool stroke-width=\"30\" auto-size=\"0\" />", 30},
        {L"WB_ERASER", L"<eraser_tool stroke-width=\"40\" auto-size=\"0\" />", 40},
        {L"WB_ERASER", L"<eraser_tool auto-size=\"0\" />", 50},
        {L"WB_PEN", L"<eraser_tool stroke-width=\"30\" auto-size=\"0\" />", 50},
    };
    m_board->getSettings()->setPenAndButtonEraserThickness(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.properties));
        m_dialog.SetBoard(m_board, Tool(c.command, c.properties));
        EXPECT_EQ(m_dialog.SelectedSize(), c.size);
        EXPECT_EQ(Selected(), c.size == 30 ? 2 : c.size == 50 ? 3 : 0);
    }
}

TEST_F(EraserDialogTest, OkWritesThePenTraysEraserOnly)
{
    m_board->getSettings()->setPenAndButtonEraserThickness(50);
    const tag_PEN_AND_BUTTON_SETTINGS before = Group();
    m_dialog.SetBoard(m_board, boost::shared_ptr<CIconStripTool>());
    QSignalSpy closed(&m_dialog, SIGNAL(CloseChildModalPage(bool)));
    Button("eraserButton1")->click();
    Button("eraserButton4")->click();
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(Group().EraserThickness, 50) << "nothing before OK";
    Button("okButton")->click();
    const tag_PEN_AND_BUTTON_SETTINGS after = Group();
    EXPECT_EQ(after.EraserThickness, 75);
    EXPECT_TRUE(after.Changed);
    EXPECT_FALSE(m_board->getSettings()->iconStripSettingsChanged());
    EXPECT_EQ(after.PenArray, before.PenArray);
    EXPECT_EQ(after.RightButtonIconAction, before.RightButtonIconAction);
    EXPECT_EQ(after.KeyboardIconAction, before.KeyboardIconAction);
    EXPECT_EQ(after.ToolIconAction, before.ToolIconAction);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
}

TEST_F(EraserDialogTest, OkWritesTheStripsEraserToolAsEraserText)
{
    m_board->getSettings()->setPenAndButtonEraserThickness(50);
    const boost::shared_ptr<CIconStripTool> eraser =
        Tool(L"WB_ERASER", L"<eraser_tool stroke-width=\"10\" auto-size=\"0\" />");
    m_dialog.SetBoard(m_board, eraser);
    QSignalSpy closed(&m_dialog, SIGNAL(CloseChildModalPage(bool)));
    Button("eraserButton5")->click();
    Button("okButton")->click();
    EXPECT_EQ(Text(eraser->Properties()), "<eraser_tool stroke-width=\"100\" auto-size=\"0\" />");
    EXPECT_TRUE(m_board->getSettings()->iconStripSettingsChanged());
    EXPECT_EQ(Group().EraserThickness, 50);
    EXPECT_FALSE(Group().Changed);
    // Another strip tool keeps its text; the strips are marked all the same.
    m_board->getSettings()->setIconStripsChanged(false);
    const boost::shared_ptr<CIconStripTool> pen = Tool(L"WB_PEN", L"<pen/>");
    m_dialog.SetBoard(m_board, pen);
    Button("eraserButton2")->click();
    Button("okButton")->click();
    EXPECT_EQ(Text(pen->Properties()), "<pen/>");
    EXPECT_TRUE(m_board->getSettings()->iconStripSettingsChanged());
    ASSERT_EQ(closed.count(), 2);
    EXPECT_TRUE(closed.at(1).at(0).toBool());
}

TEST_F(EraserDialogTest, CancelKeepsTheStoredSizeForTheNextShowing)
{
    const boost::shared_ptr<CIconStripTool> eraser =
        Tool(L"WB_ERASER", L"<eraser_tool stroke-width=\"30\" auto-size=\"0\" />");
    m_board->getSettings()->setPenAndButtonEraserThickness(50);
    QSignalSpy closed(&m_dialog, SIGNAL(CloseChildModalPage(bool)));
    for (const boost::shared_ptr<CIconStripTool>& tool : {boost::shared_ptr<CIconStripTool>(), eraser}) {
        m_dialog.SetBoard(m_board, tool);
        const int stored = m_dialog.SelectedSize();
        Button("eraserButton5")->click();
        Button("cancelButton")->click();
        EXPECT_EQ(m_dialog.SelectedSize(), stored);
        EXPECT_EQ(Selected(), stored == 30 ? 2 : 3);
    }
    EXPECT_EQ(Group().EraserThickness, 50);
    EXPECT_FALSE(Group().Changed);
    EXPECT_EQ(Text(eraser->Properties()), "<eraser_tool stroke-width=\"30\" auto-size=\"0\" />");
    EXPECT_FALSE(m_board->getSettings()->iconStripSettingsChanged());
    ASSERT_EQ(closed.count(), 2);
    EXPECT_FALSE(closed.at(0).at(0).toBool());
    EXPECT_FALSE(closed.at(1).at(0).toBool());
}

TEST_F(EraserDialogTest, WithoutABoardOkStoresNothingAndClosesAsUnchanged)
{
    const boost::shared_ptr<CIconStripTool> eraser =
        Tool(L"WB_ERASER", L"<eraser_tool stroke-width=\"30\" auto-size=\"0\" />");
    const boost::shared_ptr<CZentaBoard> bare = boost::make_shared<CZentaBoard>(3);
    bare->setSettings(boost::shared_ptr<CSettings>());
    QSignalSpy closed(&m_dialog, SIGNAL(CloseChildModalPage(bool)));
    for (const boost::shared_ptr<CZentaBoard>& board : {boost::shared_ptr<CZentaBoard>(), bare}) {
        m_dialog.SetBoard(board, eraser);
        Button("eraserButton1")->click();
        Button("okButton")->click();
        m_dialog.ResetControls();
        Button("cancelButton")->click();
    }
    EXPECT_EQ(Text(eraser->Properties()), "<eraser_tool stroke-width=\"30\" auto-size=\"0\" />");
    ASSERT_EQ(closed.count(), 4);
    for (const QList<QVariant>& close : closed)
        EXPECT_FALSE(close.at(0).toBool());
}

class EraserDialogHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(EraserDialogHelpTest, HelpOpensTheEraserTopic)
{
    EXPECT_EQ(TopicOpened([] {
        CustomizeEraserDialog dialog(nullptr);
        dialog.findChild<QPushButton*>("helpButton")->click();
    }), "TWChangingEraserSettings");
}

}  // namespace eraser_dialog_test
