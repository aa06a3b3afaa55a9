// The strip configuration dialog on the shipped catalogues: its working copy, the buttons and
// their states, programs and web links, the eraser's visit to its page, the slate's positions,
// OK and Cancel; and the overlay product's one list.

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <boost/make_shared.hpp>

#include "CBoardIconStrip.h"
#include "CDialogs.h"
#include "PictureChecks.h"
#include "CIconStripConfigDlg.h"
#include "CIconStripListView.h"
#include "CIconStripTool.h"
#include "CPedagonIconStripConfigDlg.h"
#include "CXMLAnnotationHelper.h"
#include "PenTestSupport.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "PenTestSupport.h"
#include "ShippedCatalogues.h"
#include "SignalWiring.h"
#include "TabHelpTest.h"
#include "ToolListModel.h"
#include "WebsiteLinkDialog.h"
#include "WidgetTest.h"
#include "ZMPropertyWidget.h"

namespace strip_config_dialog_test {

boost::shared_ptr<CIconStripTool> Tool(const QString& command)
{
    return boost::make_shared<CIconStripTool>(CAtlString(command), CAtlString(command + " title"), 122u,
                                              ZB_BOARD_ICON_TOOL, CAtlString(L""));
}

QStringList Commands(const CBoardIconStripPtr& strip)
{
    QStringList commands;
    for (unsigned i = 0; strip && i < strip->getToolsList()->GetCount(); ++i)
        commands << QString(strip->getToolsList()->GetAt(i)->CommandID());
    return commands;
}

class ScriptedDialogs : public CDialogs {
public:
    ScriptedDialogs() { CDialogs::SetCurrent(this); }
    ~ScriptedDialogs() override { CDialogs::SetCurrent(nullptr); }
    QMessageBox::StandardButton Information(QWidget*, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons) override
    {
        alerts << title + ": " + text;
        return QMessageBox::Ok;
    }
    QString OpenFileName(QWidget*, const QString&, const QString& folder, const QString&) override
    {
        folders << folder;
        return file;
    }
    QStringList alerts;
    QStringList folders;
    QString file;
};

class StripConfigDialogTest : public WidgetTest {
protected:
    void SetUp() override
    {
        if (!ServerRunning())
            GTEST_SKIP() << "no X server";
        shipped_catalogues::Install();
        InitSettingsResources();
        zbsettings::RegisterSignalTypes();
    }

    // A board whose strip 0 holds the tools and lies at `position`.
    boost::shared_ptr<CZentaBoard> Board(QStringList commands, ZB_BOARD_TYPE type = ZB_BOARD_TYPE_VELKA, int model = 143,
                                         CRect position = CRect(0, 1, 178, 4413))
    {
        boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(3);
        board->setType(type);
        board->getSettings()->setHardwareModelNumber(static_cast<unsigned char>(model));
        CBoardIconStripPtr strip = boost::make_shared<CBoardIconStrip>(ZB_ICON_STRIP_CUSTOM, CAtlString(L"Custom Strip 1"));
        strip->setServiceTitle(L"CustomStrip");
        strip->setPosition(position);
        for (const QString& command : commands)
            strip->getToolsList()->Add(Tool(command));
        board->getSettings()->getIconStripSettings().IconStripsList->Add(strip);
        return board;
    }
    CBoardIconStripPtr Stored(const boost::shared_ptr<CZentaBoard>& board)
    {
        return board->getSettings()->getIconStripSettings().IconStripsList->GetAt(0);
    }

    // As the page framework opens it.
    void Open(CIconStripConfigDlg& dialog, boost::shared_ptr<CZentaBoard> board, int index = 0)
    {
        dialog.SetBoard(board);
        dialog.SetIconStripIndex(index);
        dialog.ResetControls();
        dialog.show();
    }
    static CIconStripListView* Tab(CIconStripConfigDlg& dialog, int tab)
    {
        return qobject_cast<CIconStripListView*>(dialog.form().availableList->widget(tab));
    }
    static QStringList Offered(CIconStripListView* list)
    {
        QStringList commands;
        for (int row = 0; list && row < list->model()->rowCount(); ++row)
            commands << QString(list->toolModel()->objectAtIndex(row)->CommandID());
        return commands;
    }
    static void SelectRow(CIconStripListView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
    static void ClickRow(CIconStripListView* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // Types `address` into the web-link dialog once it runs, then accepts it (or cancels it).
    static void AnswerWebLink(const QString& address, bool accept = true)
    {
        QTimer* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, address, accept] {
            WebsiteLinkDialog* link = qobject_cast<WebsiteLinkDialog*>(QApplication::activeModalWidget());
            if (!link)
                return;
            poll->stop();
            poll->deleteLater();
            QTest::keyClicks(link->form().websiteEdit, address);
            (accept ? link->form().okButton : link->form().cancelButton)->click();
        });
        poll->start(10);
    }

    // Customises the working copy's pen at `row` in the properties window, which sets the width
    // to 8 and is then saved or closed.
    static void CustomizePenWidth(CIconStripConfigDlg& dialog, int row, bool save)
    {
        ClickRow(dialog.form().currentItemsList, row);
        ASSERT_TRUE(dialog.form().customizeToolButton->isEnabled());
        pen_test_support::WindowScript script([save](ZMPropertiesTabWindow& window) {
            Q_EMIT window.findChild<ZMPropertyWidget*>("LineThicknessPicker")->propertyValueChanged(8);
            if (save)
                QTest::mouseClick(pen_test_support::SaveButton(window), Qt::LeftButton);
            else
                window.close();
        });
        dialog.form().customizeToolButton->click();
        EXPECT_TRUE(script.Ran());
    }

    ScriptedDialogs m_dialogs;
};


TEST_F(StripConfigDialogTest, ElevenToolsAlertAndAddNothingUntilOneIsRemoved)
{
    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven << "T" + QString::number(i);
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, Board(eleven));
    const Ui_IconStripConfig& form = dialog.form();
    form.availableList->setCurrentIndex(2);
    SelectRow(Tab(dialog, 2), 0);
    const QString alert = "ZENTA Settings: You can't select more than 11 buttons.";
    form.addButton->click();
    form.browseButton->click();
    form.websiteLinkButton->click();
    EXPECT_EQ(m_dialogs.alerts, QStringList({alert, alert, alert}));
    EXPECT_EQ(dialog.workingStrip()->getToolsList()->GetCount(), 11u);

    ClickRow(form.currentItemsList, 4);
    form.remvoeButton->click();
    form.addButton->click();
    EXPECT_EQ(m_dialogs.alerts.size(), 3);
    ASSERT_EQ(dialog.workingStrip()->getToolsList()->GetCount(), 11u);
    EXPECT_EQ(Commands(dialog.workingStrip()).last(), Offered(Tab(dialog, 2)).first());
    EXPECT_FALSE(Commands(dialog.workingStrip()).contains("T4"));
    // The board's own strip is untouched until OK.
    EXPECT_EQ(Commands(Stored(dialog.GetBoard())), eleven);
}

TEST_F(StripConfigDialogTest, AnEmptyButtonIsRemovedOnlyWhenAnotherRemains)
{
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, Board({"WB_NO_TOOL", "WB_PEN"}));
    const Ui_IconStripConfig& form = dialog.form();
    ClickRow(form.currentItemsList, 0);
    EXPECT_FALSE(form.remvoeButton->isEnabled());
    EXPECT_FALSE(form.customizeToolButton->isEnabled());
    ClickRow(form.currentItemsList, 1);
    EXPECT_TRUE(form.remvoeButton->isEnabled());
    EXPECT_TRUE(form.customizeToolButton->isEnabled());

    Open(dialog, Board({"WB_PEN", "WB_NO_TOOL", "WB_NO_TOOL"}));
    ClickRow(form.currentItemsList, 2);
    EXPECT_TRUE(form.remvoeButton->isEnabled());
    form.remvoeButton->click();
    EXPECT_EQ(Commands(dialog.workingStrip()), (QStringList{"WB_PEN", "WB_NO_TOOL"}));
    ClickRow(form.currentItemsList, 1);
    EXPECT_FALSE(form.remvoeButton->isEnabled());
}

TEST_F(StripConfigDialogTest, MoveButtonsByTheCurrentRow)
{
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, Board({"A", "B", "C"}));
    const Ui_IconStripConfig& form = dialog.form();
    // No current row: both enabled; Up moves nothing and leaves none, Down makes the first current.
    EXPECT_TRUE(form.moveUpButton->isEnabled());
    EXPECT_TRUE(form.moveDownButton->isEnabled());
    EXPECT_FALSE(form.remvoeButton->isEnabled());
    form.moveUpButton->click();
    EXPECT_FALSE(form.currentItemsList->currentIndex().isValid());
    form.moveDownButton->click();
    EXPECT_EQ(form.currentItemsList->currentIndex().row(), 0);
    EXPECT_EQ(Commands(dialog.workingStrip()), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(form.moveUpButton->isEnabled());

    form.moveDownButton->click();
    form.moveDownButton->click();
    EXPECT_EQ(Commands(dialog.workingStrip()), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(form.currentItemsList->currentIndex().row(), 2);
    EXPECT_FALSE(form.moveDownButton->isEnabled());
    EXPECT_TRUE(form.moveUpButton->isEnabled());
    form.moveUpButton->click();
    EXPECT_EQ(Commands(dialog.workingStrip()), (QStringList{"B", "A", "C"}));
    EXPECT_TRUE(form.moveDownButton->isEnabled());
}

TEST_F(StripConfigDialogTest, AnEmptyToolbarOffersNoMove)
{
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, Board({}));
    const Ui_IconStripConfig& form = dialog.form();
    EXPECT_FALSE(form.moveUpButton->isEnabled());
    EXPECT_FALSE(form.moveDownButton->isEnabled());
}

TEST_F(StripConfigDialogTest, ThePositionShownFollowsTheStoredRectangle)
{
    const struct {
        CRect rect;
        int index;
    } cases[] = {
        {CRect(3000, 1, 4096, 4095), 1}, {CRect(2999, 1, 3100, 4095), 1}, {CRect(1, 3000, 4095, 4096), 2},
        {CRect(0, 1, 178, 4413), 0},     {CRect(0, 0, 0, 0), 0},
    };
    for (const auto& c : cases) {
        CIconStripConfigDlg dialog(nullptr);
        Open(dialog, Board({"A"}, ZB_BOARD_TYPE_SKYQUILL, 64, c.rect));
        EXPECT_EQ(dialog.form().positionComboBox->currentIndex(), c.index) << c.rect.left << "," << c.rect.top;
    }
    CIconStripConfigDlg unset(nullptr);
    Open(unset, Board({"A"}), -1);
    EXPECT_EQ(unset.form().positionComboBox->currentIndex(), 1);
}

TEST_F(StripConfigDialogTest, ABottomStripOfModel64UntilCancel)
{
    boost::shared_ptr<CZentaBoard> board = Board({"A"}, ZB_BOARD_TYPE_SKYQUILL, 64, CRect(0, 1, 275, 4095));
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, board);
    EXPECT_TRUE(dialog.form().positionComboBox->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.form().positionLabel->isVisibleTo(&dialog));
    dialog.form().positionComboBox->setCurrentIndex(2);
    EXPECT_EQ(dialog.workingStrip()->getPosition(), CRect(1, 3711, 4095, 4096));
    dialog.form().positionComboBox->setCurrentIndex(1);
    EXPECT_EQ(dialog.workingStrip()->getPosition(), CRect(3821, 1, 4096, 4095));
    QSignalSpy closed(&dialog, SIGNAL(CloseChildModalPage(bool)));
    dialog.form().cancelButton->click();
    ASSERT_EQ(closed.size(), 1);
    EXPECT_FALSE(closed[0][0].toBool());
    EXPECT_EQ(Stored(board)->getPosition(), CRect(0, 1, 275, 4095));
    EXPECT_EQ(dialog.workingStrip()->getPosition(), CRect(0, 1, 275, 4095));
    EXPECT_EQ(dialog.form().positionComboBox->currentIndex(), 0);

    // Another board's rectangles.
    boost::shared_ptr<CZentaBoard> other = Board({"A"}, ZB_BOARD_TYPE_SKYQUILL, 65);
    Open(dialog, other);
    dialog.form().positionComboBox->setCurrentIndex(2);
    EXPECT_EQ(dialog.workingStrip()->getPosition(), CRect(1, 4080, 4095, 4414));
}

TEST_F(StripConfigDialogTest, OkStoresTheCopyAtItsIndexOnly)
{
    boost::shared_ptr<CZentaBoard> board = Board({"A", "B"});
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, board);
    ClickRow(dialog.form().currentItemsList, 0);
    dialog.form().remvoeButton->click();
    QSignalSpy closed(&dialog, SIGNAL(CloseChildModalPage(bool)));
    dialog.form().okButton->click();
    EXPECT_EQ(Commands(Stored(board)), QStringList("B"));
    EXPECT_EQ(board->getSettings()->getIconStripSettings().IconStripsList->GetCount(), 1u);
    EXPECT_TRUE(board->getSettings()->getIconStripSettings().Changed);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_TRUE(closed[0][0].toBool());

    // An index outside the list stores nothing and grows nothing.
    for (int index : {-1, 1, 7}) {
        boost::shared_ptr<CZentaBoard> outside = Board({"A"});
        Open(dialog, outside, index);
        dialog.form().okButton->click();
        EXPECT_EQ(outside->getSettings()->getIconStripSettings().IconStripsList->GetCount(), 1u) << index;
        EXPECT_EQ(Commands(Stored(outside)), QStringList("A")) << index;
        EXPECT_FALSE(outside->getSettings()->getIconStripSettings().Changed) << index;
        EXPECT_FALSE(closed.last()[0].toBool()) << index;
    }
}

TEST_F(StripConfigDialogTest, ProgramsAndWebLinksAreAppended)
{
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, Board({"A"}));
    m_dialogs.file = QString();
    dialog.form().browseButton->click();
    m_dialogs.file = "/usr/bin/calc";
    dialog.form().browseButton->click();
    EXPECT_EQ(m_dialogs.folders, QStringList({QDir::currentPath(), QDir::currentPath()}));

    AnswerWebLink("example.com/x");
    dialog.form().websiteLinkButton->click();
    AnswerWebLink("other.org", false);
    dialog.form().websiteLinkButton->click();
    AnswerWebLink("");
    dialog.form().websiteLinkButton->click();
    const CIconStripToolList tools = dialog.workingStrip()->getToolsList();
    ASSERT_EQ(tools->GetCount(), 4u);
    const struct {
        const char* command;
        const char* title;
        unsigned image;
        ZB_BOARD_ICON_TYPE type;
    } expected[] = {{"/usr/bin/calc", "calc", 0, ZB_BOARD_ICON_FILE},
                    {"http://example.com/x", "http://example.com/x", 125, ZB_BOARD_ICON_WEBSITE},
                    {"", "", 125, ZB_BOARD_ICON_WEBSITE}};
    for (unsigned i = 0; i < 3; ++i) {
        const boost::shared_ptr<CIconStripTool>& tool = tools->GetAt(i + 1);
        EXPECT_EQ(QString(tool->CommandID()), QString(expected[i].command));
        EXPECT_EQ(QString(tool->Title()), QString(expected[i].title));
        EXPECT_EQ(tool->IconPath(), expected[i].image);
        EXPECT_EQ(tool->IconType(), expected[i].type);
        EXPECT_TRUE(tool->Properties().IsEmpty());
    }
    // The web link's picture.
    const QImage link = ResourcePixelPixmap(125).toImage();
    const QImage shown = dialog.form().currentItemsList->toolModel()->createImageFromTool(tools->GetAt(2)).toImage();
    EXPECT_EQ(zbtest::Pixels(shown.copy(link.rect())), zbtest::Pixels(zbtest::PictureOver(link, Qt::white)));
}

TEST_F(StripConfigDialogTest, AnEraserVisitsItsPageAndTheAddedToolsStay)
{
    boost::shared_ptr<CZentaBoard> board = Board({"WB_ERASER"});
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, board);
    const Ui_IconStripConfig& form = dialog.form();
    form.availableList->setCurrentIndex(1);
    SelectRow(Tab(dialog, 1), 0);
    form.addButton->click();
    ClickRow(form.currentItemsList, 0);
    ASSERT_TRUE(form.customizeToolButton->isEnabled());
    QSignalSpy asked(&dialog, SIGNAL(CustomizeControlSelected(UINT, UINT, UINT)));
    form.customizeToolButton->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toUInt(), 28u);
    EXPECT_EQ(asked[0][1].toUInt(), 3u);
    EXPECT_EQ(asked[0][2].toUInt(), 0u);
    EXPECT_EQ(dialog.getSelectedIconToolPtr(), dialog.workingStrip()->getToolsList()->GetAt(0));

    // The main window opens the eraser page and, coming back, resets and shows this one.
    dialog.ResetControls();
    dialog.show();
    EXPECT_EQ(Commands(dialog.workingStrip()).size(), 2);
    EXPECT_EQ(dialog.form().currentItemsList->model()->rowCount(), 2);
    // Going forward away from the page keeps the edits the same way.
    form.availableList->setCurrentIndex(1);
    SelectRow(Tab(dialog, 1), 0);
    form.addButton->click();
    dialog.PrepareForForwardNavigation();
    dialog.ResetControls();
    EXPECT_EQ(Commands(dialog.workingStrip()).size(), 3);
    // The next opening starts from the stored strip again.
    dialog.ResetControls();
    EXPECT_EQ(Commands(dialog.workingStrip()), QStringList("WB_ERASER"));
}

TEST_F(StripConfigDialogTest, TheSlatesControlsAndToolOnlyOnSlates)
{
    CIconStripConfigDlg dialog(nullptr);
    const int general = 1;
    Open(dialog, Board({"A"}));
    ASSERT_EQ(dialog.form().availableList->count(), 3);
    EXPECT_EQ(dialog.form().availableList->tabText(0), QString("Launch"));
    EXPECT_EQ(dialog.form().availableList->tabText(1), QString("General"));
    EXPECT_EQ(dialog.form().availableList->tabText(2), QString("Tools"));
    EXPECT_FALSE(dialog.form().positionComboBox->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.form().positionLabel->isVisibleTo(&dialog));
    EXPECT_FALSE(Offered(Tab(dialog, general)).contains("MUTE_ALL_SKYQUILLS"));
    EXPECT_FALSE(Offered(Tab(dialog, general)).contains("VORKEL_ACTION"));
    EXPECT_TRUE(Offered(Tab(dialog, general)).contains("WB_NO_TOOL"));

    Open(dialog, Board({"A"}, ZB_BOARD_TYPE_SKYQUILL, 64));
    EXPECT_TRUE(dialog.form().positionComboBox->isVisibleTo(&dialog));
    EXPECT_TRUE(Offered(Tab(dialog, general)).contains("MUTE_ALL_SKYQUILLS"));
    EXPECT_EQ(dialog.size(), QSize(751, 517));
}

TEST_F(StripConfigDialogTest, TheOverlayVariantOffersOneList)
{
    CPedagonIconStripConfigDlg dialog(nullptr);
    Open(dialog, Board({"A"}));
    EXPECT_EQ(dialog.form().availableList->count(), 0);
    CIconStripListView* single = dialog.form().availableList->findChild<CIconStripListView*>();
    ASSERT_TRUE(single);
    EXPECT_EQ(single->geometry(), QRect(0, 0, 301, 397));
    const QStringList offered = Offered(single);
    EXPECT_TRUE(offered.contains("UNDO"));
    EXPECT_FALSE(offered.contains("CAPTURE"));
    SelectRow(single, 0);
    dialog.form().addButton->click();
    EXPECT_EQ(Commands(dialog.workingStrip()), (QStringList{"A", offered.first()}));
}

TEST_F(StripConfigDialogTest, APenRefusedInItsPropertiesStaysAsItWas)
{
    boost::shared_ptr<CZentaBoard> board = Board({"WB_PEN"});
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, board);
    dialog.workingStrip()->getToolsList()->GetAt(0)->SetProperties(L"<polyline points=\"0,0 9,9 \" stroke=\"#ff0000\"/>");
    QSignalSpy changed(&dialog, SIGNAL(SettingsChanged(bool)));
    QSignalSpy asked(&dialog, SIGNAL(CustomizeControlSelected(UINT, UINT, UINT)));
    CustomizePenWidth(dialog, 0, false);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(board->getSettings()->getIconStripSettings().Changed);
    EXPECT_FALSE(dialog.getSelectedIconToolPtr());
    EXPECT_EQ(QString(dialog.workingStrip()->getToolsList()->GetAt(0)->Properties()),
              QString("<polyline points=\"0,0 9,9 \" stroke=\"#ff0000\"/>"));
}

TEST_F(StripConfigDialogTest, APenAcceptedInItsPropertiesTakesItsNewLook)
{
    boost::shared_ptr<CZentaBoard> board = Board({"A", "WB_PEN"});
    CIconStripConfigDlg dialog(nullptr);
    Open(dialog, board);
    const boost::shared_ptr<CIconStripTool> pen = dialog.workingStrip()->getToolsList()->GetAt(1);
    pen->SetProperties(L"<polyline points=\"0,0 9,9 \" stroke=\"#ff0000\" stroke-width=\"2\"/>");
    QSignalSpy changed(&dialog, SIGNAL(SettingsChanged(bool)));
    QSignalSpy asked(&dialog, SIGNAL(CustomizeControlSelected(UINT, UINT, UINT)));
    CustomizePenWidth(dialog, 1, true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed[0][0].toBool());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(board->getSettings()->getIconStripSettings().Changed);

    // The tool's XML is the edited pen's: the new width, its colour kept.
    const QByteArray xml = QString(pen->Properties()).toUtf8();
    CComPtr<IAnnotation4Base> written;
    CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml.constData(), nullptr, &written);
    ASSERT_TRUE(written) << xml.constData();
    EXPECT_EQ(int(written->GetAnnotationType()), 2);
    EXPECT_EQ(pen_test_support::Width(written), 8);
    EXPECT_EQ(pen_test_support::Colour(written), 0x0000FFu);
    // Only the working copy's tool; the board's strip waits for OK.
    EXPECT_TRUE(Stored(board)->getToolsList()->GetAt(1)->Properties().IsEmpty());
}

class StripConfigHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(StripConfigHelpTest, HelpOpensTheStripsTopic)
{
    EXPECT_EQ(TopicOpened([] {
        CIconStripConfigDlg dialog(nullptr);
        dialog.form().helpButton->click();
    }), "CPIconStrips");
}

}  // namespace strip_config_dialog_test
