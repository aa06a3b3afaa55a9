// The Pellion, ZBR and podium pen tray tabs: their pictures by model and direction, the colour
// dots and pressed pictures, the pages their buttons ask for, the podium's action boxes and each
// tab's factory values.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <boost/make_shared.hpp>

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CDefaultManager.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CSettingsPellionPenTray.h"
#include "CSettingsPodiumPenTray.h"
#include "CSettingsZBRPenTray.h"
#include "CZentaBoard.h"
#include "ComboChoice.h"
#include "IAnnotation4Base.h"
#include "PageTestSupport.h"
#include "PenColourDot.h"
#include "PenTestSupport.h"
#include "SettingsGroups.h"
#include "SignalWiring.h"
#include "LauncherTestSupport.h"
#include "QtTestApplication.h"
#include "WidgetTest.h"
#include "ZMColorFillWidget.h"

namespace pellion_zbr_podium_tab_test {

// Distinct colours for the four slots, as colour references (red in the low byte).
const unsigned long kColours[] = {0x000000, 0xFF0000, 0x0000FF, 0x009300};

// A board of the model with the factory pens, the first `count` of them, in kColours.
boost::shared_ptr<CZentaBoard> Board(int number, int model, unsigned count = 4)
{
    const boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(number);
    board->setType(ZB_BOARD_TYPE(model == 171 ? 20 : model >= 160 && model <= 164 ? 15 : 12));
    CSettings& settings = *board->getSettings();
    settings.setHardwareModelNumber(static_cast<unsigned char>(model));
    boost::shared_ptr<CAnnotationArray> pens(new CAnnotationArray);
    CDefaultManager().getDefaultPenAnnotations(pens);
    while (pens->GetCount() > count)
        pens->RemoveAt(pens->GetCount() - 1);
    settings.setPenAndButtonPenArray(pens);
    for (unsigned slot = 0; slot < count; ++slot)
        settings.getPenAndButtonSettings().PenArray->GetAt(slot)->PutProperty(CColorProp(0, kColours[slot]));
    settings.setPenAndButtonChanged(false);
    return board;
}

tag_PEN_AND_BUTTON_SETTINGS Group(const boost::shared_ptr<CZentaBoard>& board)
{
    return board->getSettings()->getPenAndButtonSettings();
}

QColor FactoryColour(ZB_BOARD_PEN pen)
{
    const boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(1);
    board->getSettings()->setPenAndButtonPenArray(CDefaultManager().getDefaultPenAndButtonSettings(board).PenArray);
    return PenSlotColour(board, pen);
}

QImage Normalized(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage Image(int id)
{
    return Normalized(QPixmap(CResourceManager::LoadImageFromID(id)).toImage());
}

// The picture with the dot of a pen of that colour reference, on a button of that height.
QImage Dotted(int id, unsigned long colour, int height)
{
    const QColor dot(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    return Normalized(PaintPenColourDot(QPixmap(CResourceManager::LoadImageFromID(id)), dot, height).toImage());
}

QImage Icon(const QPushButton* button)
{
    const QIcon icon = button->icon();
    return icon.isNull() ? QImage() : Normalized(icon.pixmap(icon.availableSizes().value(0)).toImage());
}

// The buttons from left to right on the screen.
QList<QPushButton*> LeftToRight(QWidget& tab, QList<QPushButton*> buttons)
{
    std::sort(buttons.begin(), buttons.end(), [&tab](QPushButton* a, QPushButton* b) {
        return a->mapTo(&tab, QPoint(0, 0)).x() < b->mapTo(&tab, QPoint(0, 0)).x();
    });
    return buttons;
}

QString Name(const QPushButton* button)
{
    return button->objectName();
}

class TrayTabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        zbsettings::RegisterSignalTypes();
    }
    void TearDown() override
    {
        CSettings().setPenAndButtonCalligraphicInkDefault(false);
        WidgetTest::TearDown();
    }

    // Shown inside a window of the direction, as the board page shows it.
    template <typename Tab>
    std::unique_ptr<Tab> Make(const boost::shared_ptr<CZentaBoard>& board, Qt::LayoutDirection direction)
    {
        m_window.reset(new QWidget);
        m_window->setLayoutDirection(direction);
        m_window->resize(600, 340);
        std::unique_ptr<Tab> tab(new Tab(board, "Pen and Button Settings", m_window.get()));
        tab->SetDefaultSettings(CDefaultManager().getDefaultPenAndButtonSettings(board));
        m_window->show();
        tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get(), 10000));
        return tab;
    }

    static void Choose(QComboBox* box, const QString& title) { combo_choice::Choose(box, title); }

    std::unique_ptr<QWidget> m_window;
};

// ---- Pellion

TEST_F(TrayTabTest, PellionFormNamesItsButtonsAndTexts)
{
    std::unique_ptr<CSettingsPellionPenTray> tab = Make<CSettingsPellionPenTray>(Board(1, 153), Qt::LeftToRight);
    const Ui_PellionPenTrayForm& ui = tab->form();
    EXPECT_EQ(tab->objectName(), "PellionPenTrayForm");
    EXPECT_EQ(ui.label->text(), "Select a tool to modify:");
    EXPECT_EQ(ui.calligraphicInkCheckbox->text(), "Use Calligraphic Ink");
    EXPECT_EQ(ui.defaultsButton->text(), "Defaults");
    EXPECT_EQ(ui.label->font().pixelSize(), 11);
    EXPECT_EQ(ui.eraserButton->size(), QSize(193, 88));
    EXPECT_EQ(ui.keyboardButton->size(), QSize(87, 53));
    EXPECT_EQ(ui.bluePenButton->size(), QSize(70, 53));
    EXPECT_EQ(ui.eraserButton->accessibleName(), "Customize Eraser");
    EXPECT_EQ(ui.rightClickButton->accessibleName(), "Customize right-click Button");
    EXPECT_TRUE(ui.keyboardButton->isFlat());
    EXPECT_TRUE(ui.keyboardButton->text().isEmpty());
    EXPECT_EQ(ui.redPenButton->palette().color(QPalette::Disabled, QPalette::Highlight), QColor(213, 0, 0));
    EXPECT_LT(ui.eraserButton->mapTo(tab.get(), QPoint()).y() + 88, ui.keyboardButton->mapTo(tab.get(), QPoint()).y())
        << "the eraser above the tray";
}

TEST_F(TrayTabTest, PellionShowsTheTrayOfModel153AndTheFlatPanelsElsewhere)
{
    const struct {
        int model;
        int keyboard, rightClick, eraser;
    } cases[] = {{153, 384, 385, 386}, {157, 394, 395, 398}, {165, 394, 395, 398}, {168, 394, 395, 398}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        std::unique_ptr<CSettingsPellionPenTray> tab = Make<CSettingsPellionPenTray>(Board(1, c.model), Qt::LeftToRight);
        const Ui_PellionPenTrayForm& ui = tab->form();
        EXPECT_EQ(Icon(ui.keyboardButton), Image(c.keyboard));
        EXPECT_EQ(Icon(ui.rightClickButton), Image(c.rightClick));
        EXPECT_EQ(Icon(ui.eraserButton), Image(c.eraser));
        EXPECT_EQ(Icon(ui.blackPenButton), Dotted(380, kColours[0], 53));
        EXPECT_EQ(Icon(ui.bluePenButton), Dotted(383, kColours[1], 53));
        EXPECT_EQ(Icon(ui.redPenButton), Dotted(381, kColours[2], 53));
        EXPECT_EQ(Icon(ui.greenPenButton), Dotted(382, kColours[3], 53));
    }
}

TEST_F(TrayTabTest, PellionPenDotsAreTheSlotsColoursAndBlackForAMissingPen)
{
    std::unique_ptr<CSettingsPellionPenTray> tab = Make<CSettingsPellionPenTray>(Board(1, 157, 2), Qt::LeftToRight);
    const QImage blue = Icon(tab->form().bluePenButton);
    EXPECT_EQ(blue.pixelColor(15, 26), QColor(0, 0, 255)) << "0xFF0000 is blue";
    EXPECT_EQ(Icon(tab->form().redPenButton).pixelColor(15, 26), QColor(Qt::black)) << "no pen in slot 2";
    EXPECT_EQ(blue.pixelColor(5, 26), Image(383).pixelColor(5, 26)) << "the picture beside the dot";
}

class PellionDirectionTest : public TrayTabTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {};

TEST_P(PellionDirectionTest, TheScreenReadsKeyboardBlackRedGreenBlueRightClick)
{
    const bool mirrored = GetParam() == Qt::RightToLeft;
    std::unique_ptr<CSettingsPellionPenTray> tab = Make<CSettingsPellionPenTray>(Board(2, 153), GetParam());
    page_test_support::SaveScreenshot(*tab, mirrored ? "PellionTabRightToLeft" : "PellionTab");
    const Ui_PellionPenTrayForm& ui = tab->form();
    const QList<QPushButton*> row = LeftToRight(*tab, {ui.keyboardButton, ui.blackPenButton, ui.redPenButton,
                                                        ui.greenPenButton, ui.bluePenButton, ui.rightClickButton});
    EXPECT_EQ(Name(row[0]), mirrored ? "rightClickButton" : "keyboardButton");
    EXPECT_EQ(Icon(row[0]), Image(384)) << "the keyboard picture leftmost";
    EXPECT_EQ(Icon(row[5]), Image(385));
    const int slots[] = {0, 2, 3, 1};
    const int pictures[] = {380, 381, 382, 383};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tab->PenSlot(row[i + 1]), slots[i]);
        EXPECT_EQ(Icon(row[i + 1]), Dotted(pictures[i], kColours[slots[i]], 53));
    }
    EXPECT_EQ(Name(row[1]), mirrored ? "bluePenButton" : "blackPenButton");

    QSignalSpy selected(tab.get(), &CSettingsPage::ControlSelected);
    QTest::mouseClick(row[0], Qt::LeftButton);
    QTest::mouseClick(row[5], Qt::LeftButton);
    QTest::mouseClick(ui.eraserButton, Qt::LeftButton);
    ASSERT_EQ(selected.count(), 3);
    EXPECT_EQ(selected.at(0).at(0).toUInt(), 26u);
    EXPECT_EQ(selected.at(0).at(1).toUInt(), 2u);
    EXPECT_EQ(selected.at(1).at(0).toUInt(), 27u);
    EXPECT_EQ(selected.at(2).at(0).toUInt(), 13u);
}

INSTANTIATE_TEST_SUITE_P(Directions, PellionDirectionTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);

TEST_F(TrayTabTest, PellionPressedPicturesLackTheDotUntilRelease)
{
    const struct {
        int model;
        int keyboard, keyboardDown, eraser, eraserDown;
    } cases[] = {{153, 384, 391, 386, 393}, {165, 394, 396, 398, 399}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        std::unique_ptr<CSettingsPellionPenTray> tab = Make<CSettingsPellionPenTray>(Board(1, c.model), Qt::LeftToRight);
        const Ui_PellionPenTrayForm& ui = tab->form();
        QTest::mousePress(ui.redPenButton, Qt::LeftButton);
        EXPECT_EQ(Icon(ui.redPenButton), Image(388));
        // The release is the click that opens the pen's properties, closed unchanged.
        pen_test_support::WindowScript closed([](ZMPropertiesTabWindow& window) { window.close(); });
        QTest::mouseRelease(ui.redPenButton, Qt::LeftButton);
        EXPECT_TRUE(closed.Ran());
        EXPECT_EQ(Icon(ui.redPenButton), Dotted(381, kColours[2], 53));
        QTest::mousePress(ui.keyboardButton, Qt::LeftButton);
        EXPECT_EQ(Icon(ui.keyboardButton), Image(c.keyboardDown));
        QTest::mouseRelease(ui.keyboardButton, Qt::LeftButton);
        EXPECT_EQ(Icon(ui.keyboardButton), Image(c.keyboard));
        QTest::mousePress(ui.eraserButton, Qt::LeftButton);
        EXPECT_EQ(Icon(ui.eraserButton), Image(c.eraserDown));
        QTest::mouseRelease(ui.eraserButton, Qt::LeftButton);
        EXPECT_EQ(Icon(ui.eraserButton), Image(c.eraser));
    }
}

// ---- Pen edits in the properties window, every tray

TEST_F(TrayTabTest, APenEditLandsInTheSlotOfTheButtonsPlaceAndRepaintsOnlyWhenSaved)
{
    const QColor chosen(0x3c, 0xb3, 0x71);
    const struct {
        const char* name;
        int model;
        Qt::LayoutDirection direction;
        const char* button;
        ZB_BOARD_PEN pen;
        int picture, height;
    } cases[] = {
        {"Pellion mirrored, the second picture", 153, Qt::RightToLeft, "bluePenButton", ZB_PEN_BLACK, 380, 53},
        {"flat panel", 165, Qt::LeftToRight, "greenPenButton", ZB_PEN_GREEN, 382, 53},
        {"ZBR mirrored", 171, Qt::RightToLeft, "redPenButton", ZB_PEN_GREEN, 382, 53},
        {"podium", 161, Qt::LeftToRight, "bluePenButton", ZB_PEN_BLUE, 404, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const boost::shared_ptr<CZentaBoard> board = Board(1, c.model);
        std::unique_ptr<CSettingsPage> tab;
        if (c.model == 171)
            tab = Make<CSettingsZBRPenTray>(board, c.direction);
        else if (c.model == 161)
            tab = Make<CSettingsPodiumPenTray>(board, c.direction);
        else
            tab = Make<CSettingsPellionPenTray>(board, c.direction);
        QPushButton* button = tab->findChild<QPushButton*>(c.button);
        const QImage before = Icon(button);
        QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);

        pen_test_support::WindowScript cancelled([&](ZMPropertiesTabWindow& window) {
            Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(chosen);
            window.close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(cancelled.Ran());
        EXPECT_EQ(Icon(button), before);
        EXPECT_EQ(pen_test_support::Colour(pen_test_support::Pen(board, c.pen)), kColours[c.pen]);
        EXPECT_EQ(changed.count(), 0);

        pen_test_support::WindowScript saved([&](ZMPropertiesTabWindow& window) {
            Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(chosen);
            QTest::mouseClick(pen_test_support::SaveButton(window), Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(saved.Ran());
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(pen_test_support::Colour(pen_test_support::Pen(board, ZB_BOARD_PEN(slot))),
                      slot == c.pen ? 0x71b33cu : kColours[slot])
                << slot;
        EXPECT_EQ(Icon(button), Dotted(c.picture, 0x71b33c, c.height));
        ASSERT_EQ(changed.count(), 1);
        EXPECT_TRUE(changed.at(0).at(0).toBool()) << "applied at once";
        EXPECT_TRUE(Group(board).Changed);
    }
}

// ---- Both tray tabs

class TrayFamilyTest : public TrayTabTest, public ::testing::WithParamInterface<int> {
protected:
    std::unique_ptr<CPenTrayPictureTab> MakeTab(const boost::shared_ptr<CZentaBoard>& board)
    {
        if (GetParam() == 171)
            return Make<CSettingsZBRPenTray>(board, Qt::LeftToRight);
        return Make<CSettingsPellionPenTray>(board, Qt::LeftToRight);
    }
    QPushButton* Button(CPenTrayPictureTab& tab, const char* name) { return tab.findChild<QPushButton*>(name); }
    QCheckBox* Checkbox(CPenTrayPictureTab& tab) { return tab.findChild<QCheckBox*>("calligraphicInkCheckbox"); }
};

TEST_P(TrayFamilyTest, DefaultsFollowTheProjectionAndEmptyTheRoomControlProgram)
{
    const boost::shared_ptr<CZentaBoard> board = Board(1, GetParam());
    CSettings& settings = *board->getSettings();
    settings.setHardwareIsProjected(false);
    std::unique_ptr<CPenTrayPictureTab> tab = MakeTab(board);
    settings.setPenAndButtonHalcyraRoomControl(CAtlString("/opt/room/start"));
    settings.setPenAndButtonEraserThickness(90);
    settings.setPenAndButtonToolIconAction(ZBSDK_BUTTON_ACTION(3));
    settings.getPenAndButtonSettings().PenArray->GetAt(2)->PutProperty(CColorProp(0, 0x123456));
    QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(Button(*tab, "defaultsButton"), Qt::LeftButton);
    EXPECT_EQ(Group(board).RightButtonIconAction, 1);
    EXPECT_EQ(Group(board).KeyboardIconAction, 2);
    EXPECT_EQ(Group(board).EraserThickness, 50);
    EXPECT_EQ(Group(board).ToolIconAction, 9);
    EXPECT_TRUE(QString(Group(board).HalcyraRoomControl).isEmpty());
    EXPECT_TRUE(Group(board).Changed);
    EXPECT_EQ(PenSlotColour(board, ZB_PEN_RED), FactoryColour(ZB_PEN_RED));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());

    settings.setHardwareIsProjected(true);
    QTest::mouseClick(Button(*tab, "defaultsButton"), Qt::LeftButton);
    EXPECT_EQ(Group(board).RightButtonIconAction, 5);
    EXPECT_EQ(Group(board).KeyboardIconAction, 8);
}

TEST_P(TrayFamilyTest, DefaultsShowTheFactoryPensAndCheckboxAtOnce)
{
    const boost::shared_ptr<CZentaBoard> board = Board(1, GetParam());
    std::unique_ptr<CPenTrayPictureTab> tab = MakeTab(board);
    CSettings& settings = *board->getSettings();
    settings.getPenAndButtonSettings().PenArray->GetAt(2)->PutProperty(CColorProp(0, 0x123456));
    settings.setPenAndButtonCalligraphicInkDefault(true);
    tab->SetControlsToSettings();
    ASSERT_EQ(Icon(Button(*tab, "redPenButton")), Dotted(381, 0x123456, 53));
    ASSERT_TRUE(Checkbox(*tab)->isChecked());
    QTest::mouseClick(Button(*tab, "defaultsButton"), Qt::LeftButton);
    EXPECT_EQ(Icon(Button(*tab, "redPenButton")), Dotted(381, 0x0000FF, 53));
    EXPECT_FALSE(Checkbox(*tab)->isChecked());
}

TEST_P(TrayFamilyTest, TheCheckboxSetsEveryBoardsDefaultWithoutApplying)
{
    const boost::shared_ptr<CZentaBoard> board = Board(1, GetParam());
    std::unique_ptr<CPenTrayPictureTab> tab = MakeTab(board);
    tab->EnableAllControls(true);
    QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(Checkbox(*tab), Qt::LeftButton);
    EXPECT_TRUE(Group(board).CalligraphicInkDefault);
    EXPECT_TRUE(Group(Board(2, GetParam())).CalligraphicInkDefault) << "one value for every board";
    EXPECT_TRUE(Group(board).Changed);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_P(TrayFamilyTest, WithoutABoardOrRecordNothingIsAskedOrWritten)
{
    const boost::shared_ptr<CZentaBoard> bare = Board(1, GetParam());
    bare->setSettings(boost::shared_ptr<CSettings>());
    for (const boost::shared_ptr<CZentaBoard>& board : {boost::shared_ptr<CZentaBoard>(), bare}) {
        std::unique_ptr<CPenTrayPictureTab> tab = MakeTab(board);
        tab->EnableAllControls(true);
        EXPECT_TRUE(Button(*tab, "blackPenButton")->icon().isNull()) << "no pen painted";
        QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);
        QSignalSpy selected(tab.get(), &CSettingsPage::ControlSelected);
        for (const char* name : {"defaultsButton", "blackPenButton", "eraserButton"})
            QTest::mouseClick(Button(*tab, name), Qt::LeftButton);
        QTest::mouseClick(Checkbox(*tab), Qt::LeftButton);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(selected.count(), board ? 1 : 0) << "the eraser asks for a board it has";
    }
}

TEST_P(TrayFamilyTest, TurningTheControlsOffTurnsOffTheNineControls)
{
    std::unique_ptr<CPenTrayPictureTab> tab = MakeTab(Board(1, GetParam()));
    tab->EnableAllControls(true);
    tab->EnableAllControls(false);
    for (const char* name : {"defaultsButton", "blackPenButton", "redPenButton", "greenPenButton", "bluePenButton",
                             "keyboardButton", "rightClickButton", "eraserButton"})
        EXPECT_FALSE(Button(*tab, name)->isEnabled()) << name;
    EXPECT_FALSE(Checkbox(*tab)->isEnabled());
    EXPECT_TRUE(tab->findChild<QLabel*>("label")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Families, TrayFamilyTest, ::testing::Values(153, 171),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 171 ? std::string("ZBR") : std::string("Pellion");
                         });

// ---- ZBR

class ZbrDirectionTest : public TrayTabTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {};

TEST_P(ZbrDirectionTest, ThePairSwapsItsPicturesAndTheLeftmostAsksItsPage)
{
    const bool mirrored = GetParam() == Qt::RightToLeft;
    std::unique_ptr<CSettingsZBRPenTray> tab = Make<CSettingsZBRPenTray>(Board(3, 171), GetParam());
    page_test_support::SaveScreenshot(*tab, mirrored ? "ZBRTabRightToLeft" : "ZBRTab");
    const Ui_ZBRPenTrayForm& ui = tab->form();
    const QList<QPushButton*> row =
        LeftToRight(*tab, {ui.blackPenButton, ui.redPenButton, ui.greenPenButton, ui.bluePenButton, ui.eraserButton,
                           ui.rightClickButton, ui.keyboardButton});
    QStringList names;
    for (QPushButton* button : row)
        names << Name(button);
    if (mirrored)
        EXPECT_EQ(names, QStringList({"keyboardButton", "rightClickButton", "eraserButton", "bluePenButton",
                                      "greenPenButton", "redPenButton", "blackPenButton"}));
    else
        EXPECT_EQ(names, QStringList({"blackPenButton", "redPenButton", "greenPenButton", "bluePenButton",
                                      "eraserButton", "rightClickButton", "keyboardButton"}));
    EXPECT_EQ(Icon(ui.keyboardButton), Image(mirrored ? 418 : 417));
    EXPECT_EQ(Icon(ui.rightClickButton), Image(mirrored ? 417 : 418));
    EXPECT_EQ(Icon(ui.eraserButton), Image(421));
    EXPECT_EQ(Icon(ui.blackPenButton), Dotted(mirrored ? 383 : 380, kColours[mirrored ? 1 : 0], 53));
    EXPECT_EQ(ui.eraserButton->size(), QSize(70, 53));

    QSignalSpy selected(tab.get(), &CSettingsPage::ControlSelected);
    QTest::mouseClick(row[mirrored ? 0 : 6], Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toUInt(), mirrored ? 27u : 26u) << "the keyboard button";
    EXPECT_EQ(selected.at(0).at(1).toUInt(), 3u);

    QTest::mousePress(ui.keyboardButton, Qt::LeftButton);
    EXPECT_EQ(Icon(ui.keyboardButton), Image(mirrored ? 420 : 419));
    QTest::mouseRelease(ui.keyboardButton, Qt::LeftButton);
    EXPECT_EQ(Icon(ui.keyboardButton), Image(mirrored ? 418 : 417));
    QTest::mousePress(ui.rightClickButton, Qt::LeftButton);
    EXPECT_EQ(Icon(ui.rightClickButton), Image(mirrored ? 419 : 420));
    QTest::mouseRelease(ui.rightClickButton, Qt::LeftButton);
    QTest::mousePress(ui.eraserButton, Qt::LeftButton);
    EXPECT_EQ(Icon(ui.eraserButton), Image(422));
    QTest::mouseRelease(ui.eraserButton, Qt::LeftButton);
    EXPECT_EQ(Icon(ui.eraserButton), Image(421));
}

INSTANTIATE_TEST_SUITE_P(Directions, ZbrDirectionTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);

TEST_F(TrayTabTest, ZbrCheckboxIsOffYetShowsTheStoredState)
{
    const boost::shared_ptr<CZentaBoard> board = Board(1, 171);
    board->getSettings()->setPenAndButtonCalligraphicInkDefault(true);
    std::unique_ptr<CSettingsZBRPenTray> tab = Make<CSettingsZBRPenTray>(board, Qt::LeftToRight);
    QCheckBox* box = tab->form().calligraphicInkCheckbox;
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());
    QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(Group(board).CalligraphicInkDefault);
    EXPECT_EQ(changed.count(), 0);
    tab->EnableAllControls(true);
    EXPECT_TRUE(box->isEnabled());
}

// ---- Podium

class PodiumTabTest : public TrayTabTest {
protected:
    std::unique_ptr<CSettingsPodiumPenTray> Podium(const boost::shared_ptr<CZentaBoard>& board)
    {
        return Make<CSettingsPodiumPenTray>(board, Qt::LeftToRight);
    }
    static QStringList Items(const QComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        return items;
    }
};

TEST_F(PodiumTabTest, TheFormListsTheElevenActionsInEachBox)
{
    std::unique_ptr<CSettingsPodiumPenTray> tab = Podium(Board(1, 160));
    page_test_support::SaveScreenshot(*tab, "PodiumTab");
    const Ui_PodiumPenTrayForm& ui = tab->form();
    EXPECT_EQ(tab->objectName(), "PodiumPenTrayForm");
    EXPECT_EQ(tab->size(), QSize(525, 315));
    const QStringList titles = {"Print page",     "Next page",      "Previous page",          "Clear screen",
                                "Right-click",    "Middle-click",   "Floating mouse",         "ZENTA Keyboard",
                                "Hoverdeck",      "ZENTA Quillon software", "Screen Capture toolbar"};
    for (QComboBox* box : {ui.captureCombo, ui.quillonCombo, ui.keyboardCombo, ui.rightclickCombo}) {
        EXPECT_EQ(Items(*box), titles) << box->objectName().toStdString();
        EXPECT_EQ(box->font().pixelSize(), 11);
    }
    EXPECT_EQ(ui.label->text(), "Select a tool to modify:");
    EXPECT_EQ(ui.calligraphicInkCheckbox->text(), "Use Calligraphic Ink");
    EXPECT_EQ(ui.defaultsButton->text(), "Defaults");
    EXPECT_EQ(ui.eraserButton->size(), QSize(80, 38));
    EXPECT_EQ(ui.eraserButton->accessibleName(), "Customize Eraser");
    EXPECT_EQ(Icon(ui.eraserButton), Image(408));
    EXPECT_EQ(Normalized(ui.captureLabel->pixmap()->toImage()), Image(407));
    EXPECT_EQ(Normalized(ui.rightClickLabel->pixmap()->toImage()), Image(411));
    const QList<QPushButton*> row = LeftToRight(*tab, {ui.bluePenButton, ui.greenPenButton, ui.redPenButton,
                                                        ui.blackPenButton, ui.eraserButton});
    EXPECT_EQ(row, QList<QPushButton*>({ui.eraserButton, ui.blackPenButton, ui.redPenButton, ui.greenPenButton,
                                        ui.bluePenButton}));
}

TEST_F(PodiumTabTest, FillingShowsTheStoredActionsAndStoresNothing)
{
    const boost::shared_ptr<CZentaBoard> board = Board(1, 161);
    CSettings& settings = *board->getSettings();
    settings.setPenAndButtonScreenCaptureIconAction(ZBSDK_BUTTON_ACTION(1));
    settings.setPenAndButtonQuillonIconAction(ZBSDK_BUTTON_ACTION(0));
    settings.setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION(9));
    settings.setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(12));
    std::unique_ptr<CSettingsPodiumPenTray> tab = Podium(board);
    QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);
    tab->show();
    const Ui_PodiumPenTrayForm& ui = tab->form();
    EXPECT_EQ(ui.captureCombo->currentText(), "Print page");
    EXPECT_EQ(ui.quillonCombo->currentIndex(), -1) << "0 is no action of the list";
    EXPECT_EQ(ui.keyboardCombo->currentText(), "Hoverdeck");
    EXPECT_EQ(ui.rightclickCombo->currentIndex(), -1);
    EXPECT_EQ(Group(board).QuillonIconAction, 0);
    EXPECT_EQ(Group(board).RightButtonIconAction, 12);
    EXPECT_FALSE(Group(board).Changed);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PodiumTabTest, ABoxStoresItsActionAtOnce)
{
    const struct {
        const char* box;
        ZBSDK_BUTTON_ACTION tag_PEN_AND_BUTTON_SETTINGS::*field;
    } cases[] = {
        {"captureCombo", &tag_PEN_AND_BUTTON_SETTINGS::ScreenCaptureIconAction},
        {"quillonCombo", &tag_PEN_AND_BUTTON_SETTINGS::QuillonIconAction},
        {"keyboardCombo", &tag_PEN_AND_BUTTON_SETTINGS::KeyboardIconAction},
        {"rightclickCombo", &tag_PEN_AND_BUTTON_SETTINGS::RightButtonIconAction},
    };
    const ZBSDK_BUTTON_ACTION tag_PEN_AND_BUTTON_SETTINGS::*fields[] = {
        &tag_PEN_AND_BUTTON_SETTINGS::ScreenCaptureIconAction, &tag_PEN_AND_BUTTON_SETTINGS::QuillonIconAction,
        &tag_PEN_AND_BUTTON_SETTINGS::KeyboardIconAction, &tag_PEN_AND_BUTTON_SETTINGS::RightButtonIconAction,
        &tag_PEN_AND_BUTTON_SETTINGS::ToolIconAction};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const boost::shared_ptr<CZentaBoard> board = Board(1, 163);
        std::unique_ptr<CSettingsPodiumPenTray> tab = Podium(board);
        const tag_PEN_AND_BUTTON_SETTINGS before = Group(board);
        QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);
        Choose(tab->findChild<QComboBox*>(c.box), "Middle-click");
        const tag_PEN_AND_BUTTON_SETTINGS after = Group(board);
        for (auto field : fields)
            EXPECT_EQ(after.*field, field == c.field ? ZBSDK_BUTTON_ACTION(6) : before.*field);
        EXPECT_TRUE(after.Changed);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_FALSE(changed.at(0).at(0).toBool());
    }
}

TEST_F(PodiumTabTest, DefaultsSetTheFourButtonsAndKeepTheFactoryTool)
{
    const boost::shared_ptr<CZentaBoard> board = Board(1, 164);
    std::unique_ptr<CSettingsPodiumPenTray> tab = Podium(board);
    tag_PEN_AND_BUTTON_SETTINGS factory = CDefaultManager().getDefaultPenAndButtonSettings(board);
    factory.KeyboardIconAction = ZBSDK_BUTTON_ACTION(1);
    factory.ToolIconAction = ZBSDK_BUTTON_ACTION(3);
    factory.EraserThickness = 20;
    tab->SetDefaultSettings(factory);
    board->getSettings()->setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION(4));
    QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(tab->form().defaultsButton, Qt::LeftButton);
    EXPECT_EQ(Group(board).KeyboardIconAction, 8);
    EXPECT_EQ(Group(board).RightButtonIconAction, 5);
    EXPECT_EQ(Group(board).QuillonIconAction, 10);
    EXPECT_EQ(Group(board).ScreenCaptureIconAction, 11);
    EXPECT_EQ(Group(board).ToolIconAction, 3);
    EXPECT_EQ(Group(board).EraserThickness, 20);
    EXPECT_TRUE(Group(board).Changed);
    EXPECT_EQ(tab->form().keyboardCombo->currentText(), "ZENTA Keyboard");
    ASSERT_EQ(changed.count(), 1) << "filling again stores nothing more";
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_F(PodiumTabTest, DefaultsShowTheFactoryActionsAndPensAtOnce)
{
    const boost::shared_ptr<CZentaBoard> board = Board(1, 160);
    std::unique_ptr<CSettingsPodiumPenTray> tab = Podium(board);
    const Ui_PodiumPenTrayForm& ui = tab->form();
    Choose(ui.keyboardCombo, "Middle-click");
    board->getSettings()->getPenAndButtonSettings().PenArray->GetAt(1)->PutProperty(CColorProp(0, 0x123456));
    tab->SetControlsToSettings();
    ASSERT_EQ(Icon(ui.bluePenButton), Dotted(404, 0x123456, 38));
    QTest::mouseClick(ui.defaultsButton, Qt::LeftButton);
    EXPECT_EQ(ui.keyboardCombo->currentText(), "ZENTA Keyboard");
    EXPECT_EQ(Icon(ui.bluePenButton), Dotted(404, 0xFF0000, 38));
}

TEST_F(PodiumTabTest, TheCheckboxShowsAndSetsEveryBoardsDefaultWithoutApplying)
{
    const boost::shared_ptr<CZentaBoard> board = Board(1, 161);
    board->getSettings()->setPenAndButtonCalligraphicInkDefault(true);
    std::unique_ptr<CSettingsPodiumPenTray> tab = Podium(board);
    QCheckBox* box = tab->form().calligraphicInkCheckbox;
    EXPECT_TRUE(box->isChecked());
    QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(Group(board).CalligraphicInkDefault);
    EXPECT_FALSE(Group(Board(2, 161)).CalligraphicInkDefault) << "one value for every board";
    EXPECT_TRUE(Group(board).Changed);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_F(PodiumTabTest, PenButtonsCarryTheirSlotsDotsAndTheEraserAsksPage13)
{
    const boost::shared_ptr<CZentaBoard> board = Board(2, 160, 3);
    std::unique_ptr<CSettingsPodiumPenTray> tab = Podium(board);
    const Ui_PodiumPenTrayForm& ui = tab->form();
    EXPECT_EQ(Icon(ui.blackPenButton), Dotted(403, kColours[0], 38));
    EXPECT_EQ(Icon(ui.bluePenButton), Dotted(404, kColours[1], 38));
    EXPECT_EQ(Icon(ui.redPenButton), Dotted(405, kColours[2], 38));
    EXPECT_EQ(Icon(ui.greenPenButton), Dotted(406, 0x000000, 38)) << "no fourth pen: black";
    EXPECT_EQ(Icon(ui.redPenButton).pixelColor(15, 19), QColor(255, 0, 0)) << "0x0000FF is red";
    QSignalSpy selected(tab.get(), &CSettingsPage::ControlSelected);
    QTest::mouseClick(ui.eraserButton, Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toUInt(), 13u);
    EXPECT_EQ(selected.at(0).at(1).toUInt(), 2u);
}

TEST_F(PodiumTabTest, WithoutABoardOrRecordNothingIsWritten)
{
    const boost::shared_ptr<CZentaBoard> bare = Board(1, 160);
    bare->setSettings(boost::shared_ptr<CSettings>());
    for (const boost::shared_ptr<CZentaBoard>& board : {boost::shared_ptr<CZentaBoard>(), bare}) {
        std::unique_ptr<CSettingsPodiumPenTray> tab = Podium(board);
        const Ui_PodiumPenTrayForm& ui = tab->form();
        EXPECT_EQ(ui.keyboardCombo->currentIndex(), 0) << "the first title, as filled";
        EXPECT_EQ(Icon(ui.blackPenButton), Image(403)) << "no dot";
        QSignalSpy changed(tab.get(), &CSettingsPage::SettingsChanged);
        QSignalSpy selected(tab.get(), &CSettingsPage::ControlSelected);
        Choose(ui.keyboardCombo, "Middle-click");
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
                 ui.defaultsButton, ui.calligraphicInkCheckbox, ui.blackPenButton, ui.eraserButton})
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(selected.count(), board ? 1 : 0);
    }
}

TEST_F(PodiumTabTest, TurningTheControlsOffLeavesTheLabels)
{
    std::unique_ptr<CSettingsPodiumPenTray> tab = Podium(Board(1, 160));
    tab->EnableAllControls(false);
    for (QWidget* widget : tab->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractButton*>(widget))
            EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
        else if (qobject_cast<QLabel*>(widget))
            EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    }
}

class TrayHelpTest : public launchertest::LauncherTest {
protected:
    // The address the browser was asked for while the tab of that model opened its help.
    std::string AddressOpened(int model)
    {
        QtTestApplication application("minimal", "zbsettings_tests");
        const std::string opener = Stub("path/xdg-open");
        const boost::shared_ptr<CZentaBoard> board = Board(1, model);
        std::unique_ptr<CSettingsPage> tab;
        if (model == 153)
            tab.reset(new CSettingsPellionPenTray(board, "Pen and Button Settings", nullptr));
        else if (model == 171)
            tab.reset(new CSettingsZBRPenTray(board, "Pen and Button Settings", nullptr));
        else
            tab.reset(new CSettingsPodiumPenTray(board, "Pen and Button Settings", nullptr));
        tab->LaunchHelp();
        const std::vector<launchertest::Call> calls = Calls(1);
        return calls.size() == 1 && calls[0].size() == 2 && calls[0][0] == opener ? calls[0][1] : std::string();
    }
};

TEST_F(TrayHelpTest, EachTabOpensThePenTopicOfTheStaticHelp)
{
    for (int model : {153, 171, 160})
        EXPECT_EQ(AddressOpened(model),
                  "http://help.zentatechnologies.com/english/linux/help/quillon/11_0_0/index.htm#TWChangingPenSettings.htm")
            << model;
}

}  // namespace pellion_zbr_podium_tab_test
