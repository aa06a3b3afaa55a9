// The wireless slates' pen and button tabs (model 64 and QT410): the pen's and the slate's action
// lists, actions outside them, the boxes' writes, Customize... asking for the eraser page or the
// black pen, the tip feel, calligraphic ink, Defaults and the turned-off controls; and through the
// main window a model-64 slate's top button set to Eraser of size 75 reaching a stand-in service.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTranslator>

#include <boost/make_shared.hpp>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CAnnProp.h"
#include "CBoardList.h"
#include "CDefaultManager.h"
#include "CSettings.h"
#include "CSettingsQT410PenTray.h"
#include "CSettingsSlatePenTray.h"
#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZentaBoard.h"
#include "ComboChoice.h"
#include "ConvertUtils.h"
#include "CustomizeEraserDialog.h"
#include "Eventually.h"
#include "IAnnotation4Base.h"
#include "NetNamespace.h"
#include "PageTestSupport.h"
#include "PenTestSupport.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SettingsGroups.h"
#include "SignalWiring.h"
#include "TabHelpTest.h"
#include "Tunewell.h"
#include "WidgetTest.h"
#include "ZMColorFillWidget.h"

namespace slate_pen_tray_test {

typedef tag_PEN_AND_BUTTON_SETTINGS Group;

const QStringList kSlateButtonTitles = {"Print page",  "Next page",    "Previous page",  "Clear screen",
                                        "Right-click", "Middle-click", "Floating mouse", "ZENTA Keyboard",
                                        "Hoverdeck",   "ZENTA Quillon software", "Screen Capture toolbar", "Disabled"};
const QStringList kPenTitles = {"Print page",     "Next page",      "Previous page", "Clear screen",
                                "Right-click",    "Middle-click",   "Floating mouse", "ZENTA Keyboard",
                                "Hoverdeck",      "ZENTA Quillon software", "Screen Capture toolbar", "Eraser",
                                "Pen",            "Disabled"};

// Distinct colours for the four pen slots, as colour references.
const unsigned long kColours[] = {0x102030, 0xFF0000, 0x0000FF, 0x009300};

// A slate of the model, board number 2, with four pens of kColours and nothing marked changed.
boost::shared_ptr<CZentaBoard> Slate(int model)
{
    const boost::shared_ptr<CZentaBoard> board = pen_test_support::BoardWithPens(ZB_BOARD_TYPE_SKYQUILL);
    board->setBoardNumber(2);
    CSettings& settings = *board->getSettings();
    settings.setHardwareModelNumber(static_cast<unsigned char>(model));
    for (unsigned slot = 0; slot < 4; ++slot)
        settings.getPenAndButtonSettings().PenArray->GetAt(slot)->PutProperty(CColorProp(0, kColours[slot]));
    settings.setPenAndButtonChanged(false);
    return board;
}

Group Stored(const boost::shared_ptr<CZentaBoard>& board)
{
    return board->getSettings()->getPenAndButtonSettings();
}

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// One of the two tabs with the names of its boxes.
struct Kind {
    const char* name;
    int model;
    const char* topBox;
    std::function<CSlatePenTrayTab*(boost::shared_ptr<CZentaBoard>, QWidget*)> make;
};

const Kind kKinds[] = {
    {"Slate", 64, "cuztomizeEraserCombo",
     [](boost::shared_ptr<CZentaBoard> board, QWidget* parent) -> CSlatePenTrayTab* {
         return new CSettingsSlatePenTray(board, "Pen and Button Settings", parent);
     }},
    {"QT410", 70, "customizeEraserCombo",
     [](boost::shared_ptr<CZentaBoard> board, QWidget* parent) -> CSlatePenTrayTab* {
         return new CSettingsQT410PenTray(board, "Pen and Button Settings", parent);
     }},
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

// A pen box with its button and field.
struct PenBox {
    const char* box;
    const char* button;
    ZBSDK_BUTTON_ACTION Group::*field;
};

class SlateTabTest : public WidgetTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        zbsettings::RegisterSignalTypes();
    }
    void TearDown() override
    {
        m_tab.reset();
        m_window.reset();
        CSettings().setPenAndButtonCalligraphicInkDefault(false);
        WidgetTest::TearDown();
    }

    // The tab of the kind in a window, with the board's factory record, shown as the board page
    // shows it.
    CSlatePenTrayTab& Open(const boost::shared_ptr<CZentaBoard>& board)
    {
        m_tab.reset();
        m_window.reset(new QWidget);
        m_window->resize(600, 340);
        m_tab.reset(GetParam().make(board, m_window.get()));
        m_tab->SetDefaultSettings(CDefaultManager().getDefaultPenAndButtonSettings(board));
        m_window->show();
        m_tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get(), 10000));
        return *m_tab;
    }
    template <typename T>
    T* Get(const char* name)
    {
        T* widget = m_tab->findChild<T*>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    QComboBox* Box(const char* name) { return Get<QComboBox>(name); }
    QPushButton* Button(const char* name) { return Get<QPushButton>(name); }
    QComboBox* Top() { return Box(GetParam().topBox); }

    // The pen boxes both tabs have.
    std::vector<PenBox> PenBoxes() const
    {
        return {{GetParam().topBox, "customizeEraserButton", &Group::SlateTopPenButton},
                {"customizePenCombo", "customizePenButton", &Group::SlateBottomPenButton}};
    }

    static void Choose(QComboBox* box, const QString& title) { combo_choice::Choose(box, title); }

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<CSlatePenTrayTab> m_tab;
};

TEST_P(SlateTabTest, PenBoxesListFourteenActionsAndSlateBoxesTwelve)
{
    CSlatePenTrayTab& tab = Open(Slate(GetParam().model));
    page_test_support::SaveScreenshot(tab, QString::fromLatin1(GetParam().name) + "PenTrayTab");
    for (const PenBox& pen : PenBoxes()) {
        EXPECT_EQ(Items(*Box(pen.box)), kPenTitles) << pen.box;
        EXPECT_EQ(Button(pen.button)->text(), "Customize...");
        EXPECT_EQ(Button(pen.button)->font().pixelSize(), 11);
    }
    for (const char* box : {"leftCombo", "rightCombo"}) {
        EXPECT_EQ(Items(*Box(box)), kSlateButtonTitles) << box;
        EXPECT_EQ(Box(box)->font().pixelSize(), 11);
    }
    EXPECT_EQ(Top()->accessibleName(), "Customize Top Pen Button");
    EXPECT_EQ(Box("customizePenCombo")->accessibleName(), "Customize bottom pen button");
    EXPECT_EQ(Box("leftCombo")->accessibleName(), "Customize Left Button");
    EXPECT_EQ(Box("rightCombo")->accessibleName(), "Customize Right Button");
    EXPECT_EQ(Get<QLabel>("label_5")->text(), "Tip Feel:");
    EXPECT_EQ(Get<QLabel>("label_3")->text(), "Soft");
    EXPECT_EQ(Get<QLabel>("label_4")->text(), "Firm");
    EXPECT_EQ(Get<QLabel>("label_5")->buddy(), Get<QSlider>("tipFeelSlider"));
    EXPECT_EQ(Get<QCheckBox>("calligraphicInkCheckbox")->text(), "Use Calligraphic Ink");
    EXPECT_EQ(Button("defaultsButton")->text(), "Defaults");
    QSlider* slider = Get<QSlider>("tipFeelSlider");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    for (const char* picture : {"label", "label_2"})
        EXPECT_TRUE(Get<QLabel>(picture)->pixmap() && !Get<QLabel>(picture)->pixmap()->isNull()) << picture;
}

TEST_P(SlateTabTest, FillingShowsTheStoredValuesAndWritesNothing)
{
    const boost::shared_ptr<CZentaBoard> board = Slate(GetParam().model);
    CSettings& settings = *board->getSettings();
    settings.setPenAndButtonSlateTopPenButton(ZBSDK_BUTTON_ACTION(5));
    settings.setPenAndButtonSlateBottomPenButton(ZBSDK_BUTTON_ACTION(13));
    settings.setPenAndButtonSlateLeftButton(ZBSDK_BUTTON_ACTION(18));
    settings.setPenAndButtonSlateRightButton(ZBSDK_BUTTON_ACTION(1));
    settings.setPenAndButtonSlateTipFeel(37);
    settings.setPenAndButtonCalligraphicInkDefault(true);
    settings.setPenAndButtonChanged(false);
    const Group before = Stored(board);
    CSlatePenTrayTab& tab = Open(board);
    QSignalSpy changed(&tab, &CSettingsPage::SettingsChanged);
    tab.show();
    EXPECT_EQ(Top()->currentText(), "Right-click");
    EXPECT_FALSE(Button("customizeEraserButton")->isEnabled());
    EXPECT_EQ(Box("customizePenCombo")->currentText(), "Eraser");
    EXPECT_TRUE(Button("customizePenButton")->isEnabled());
    EXPECT_EQ(Box("leftCombo")->currentText(), "Disabled");
    EXPECT_EQ(Box("rightCombo")->currentText(), "Print page");
    EXPECT_EQ(Get<QSlider>("tipFeelSlider")->value(), 37);
    EXPECT_TRUE(Get<QCheckBox>("calligraphicInkCheckbox")->isChecked());
    const Group after = Stored(board);
    EXPECT_EQ(after.SlateTipFeel, 37);
    EXPECT_EQ(after.SlateTopPenButton, before.SlateTopPenButton);
    EXPECT_FALSE(after.Changed);
    EXPECT_EQ(changed.count(), 0);
}

TEST_P(SlateTabTest, AnActionOutsideTheListLeavesNoItemAndIsKept)
{
    const struct {
        const char* box;
        int action;
        void (CSettings::*store)(ZBSDK_BUTTON_ACTION);
        ZBSDK_BUTTON_ACTION Group::*field;
    } cases[] = {
        {GetParam().topBox, 12, &CSettings::setPenAndButtonSlateTopPenButton, &Group::SlateTopPenButton},
        {GetParam().topBox, 15, &CSettings::setPenAndButtonSlateTopPenButton, &Group::SlateTopPenButton},
        {"customizePenCombo", 16, &CSettings::setPenAndButtonSlateBottomPenButton, &Group::SlateBottomPenButton},
        {"customizePenCombo", 17, &CSettings::setPenAndButtonSlateBottomPenButton, &Group::SlateBottomPenButton},
        {"customizePenCombo", 0, &CSettings::setPenAndButtonSlateBottomPenButton, &Group::SlateBottomPenButton},
        {"leftCombo", 13, &CSettings::setPenAndButtonSlateLeftButton, &Group::SlateLeftButton},
        {"rightCombo", 14, &CSettings::setPenAndButtonSlateRightButton, &Group::SlateRightButton},
        {"rightCombo", 12, &CSettings::setPenAndButtonSlateRightButton, &Group::SlateRightButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.action));
        const boost::shared_ptr<CZentaBoard> board = Slate(GetParam().model);
        // Both pen buttons first on an action that turns Customize... on.
        board->getSettings()->setPenAndButtonSlateTopPenButton(ZBSDK_BUTTON_ACTION(14));
        board->getSettings()->setPenAndButtonSlateBottomPenButton(ZBSDK_BUTTON_ACTION(13));
        (board->getSettings().get()->*c.store)(ZBSDK_BUTTON_ACTION(c.action));
        board->getSettings()->setPenAndButtonChanged(false);
        CSlatePenTrayTab& tab = Open(board);
        QSignalSpy changed(&tab, &CSettingsPage::SettingsChanged);
        EXPECT_EQ(Box(c.box)->currentIndex(), -1);
        EXPECT_TRUE(Box(c.box)->currentText().isEmpty());
        for (const PenBox& pen : PenBoxes())
            if (std::string(pen.box) == c.box)
                EXPECT_FALSE(Button(pen.button)->isEnabled());
        EXPECT_EQ(Stored(board).*c.field, c.action);
        EXPECT_FALSE(Stored(board).Changed);
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST_P(SlateTabTest, EachBoxStoresItsActionAtOnceAndOnlyEraserAndPenTurnCustomizeOn)
{
    const struct {
        const char* box;
        const char* button;
        ZBSDK_BUTTON_ACTION Group::*field;
        const char* title;
        int action;
        bool customize;
    } cases[] = {
        {GetParam().topBox, "customizeEraserButton", &Group::SlateTopPenButton, "Pen", 14, true},
        {GetParam().topBox, "customizeEraserButton", &Group::SlateTopPenButton, "Floating mouse", 7, false},
        {"customizePenCombo", "customizePenButton", &Group::SlateBottomPenButton, "Eraser", 13, true},
        {"customizePenCombo", "customizePenButton", &Group::SlateBottomPenButton, "Disabled", 18, false},
        {"leftCombo", nullptr, &Group::SlateLeftButton, "Middle-click", 6, false},
        {"rightCombo", nullptr, &Group::SlateRightButton, "Screen Capture toolbar", 11, false},
    };
    const ZBSDK_BUTTON_ACTION Group::*fields[] = {&Group::SlateTopPenButton, &Group::SlateBottomPenButton,
                                                  &Group::SlateLeftButton, &Group::SlateRightButton,
                                                  &Group::SlateTailPenButton, &Group::SlateMiddleButton};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.title);
        const boost::shared_ptr<CZentaBoard> board = Slate(GetParam().model);
        board->getSettings()->setPenAndButtonSlateTopPenButton(ZBSDK_BUTTON_ACTION(3));
        board->getSettings()->setPenAndButtonSlateBottomPenButton(ZBSDK_BUTTON_ACTION(4));
        board->getSettings()->setPenAndButtonChanged(false);
        CSlatePenTrayTab& tab = Open(board);
        const Group before = Stored(board);
        QSignalSpy changed(&tab, &CSettingsPage::SettingsChanged);
        Choose(Box(c.box), c.title);
        const Group after = Stored(board);
        for (auto field : fields)
            EXPECT_EQ(after.*field, field == c.field ? c.action : before.*field);
        EXPECT_TRUE(after.Changed);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_FALSE(changed.at(0).at(0).toBool()) << "waits for Apply";
        if (c.button)
            EXPECT_EQ(Button(c.button)->isEnabled(), c.customize);
    }
}

// A language in which "Next page" reads as "Print page", in force while it lives.
class SameTitleCatalogue : public QTranslator {
public:
    SameTitleCatalogue() { QCoreApplication::installTranslator(this); }
    ~SameTitleCatalogue() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1String(context) == QLatin1String("CResourceManager") &&
            QLatin1String(source) == QLatin1String("Next page"))
            return QStringLiteral("Print page");
        return QString();
    }
};

TEST_P(SlateTabTest, TwoActionsWithOneTitleStoreTheLowerOne)
{
    const SameTitleCatalogue catalogue;
    const boost::shared_ptr<CZentaBoard> board = Slate(GetParam().model);
    board->getSettings()->setPenAndButtonSlateTopPenButton(ZBSDK_BUTTON_ACTION(5));
    board->getSettings()->setPenAndButtonSlateLeftButton(ZBSDK_BUTTON_ACTION(5));
    board->getSettings()->setPenAndButtonChanged(false);
    Open(board);
    const struct {
        const char* box;
        decltype(&Group::SlateTopPenButton) stored;
    } rows[] = {{GetParam().topBox, &Group::SlateTopPenButton}, {"leftCombo", &Group::SlateLeftButton}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.box);
        QComboBox* box = Box(c.box);
        ASSERT_EQ(box->itemText(0), "Print page");
        ASSERT_EQ(box->itemText(1), "Print page");
        box->setCurrentIndex(1);
        EXPECT_EQ(Stored(board).*c.stored, 1) << "the second item has the title of action 1 too";
    }
}

TEST_P(SlateTabTest, CustomizeAsksTheEraserPageOfTheBoardOrEditsTheBlackPen)
{
    for (const PenBox& pen : PenBoxes()) {
        SCOPED_TRACE(pen.box);
        const boost::shared_ptr<CZentaBoard> board = Slate(GetParam().model);
        CSlatePenTrayTab& tab = Open(board);
        QSignalSpy selected(&tab, &CSettingsPage::ControlSelected);
        QSignalSpy changed(&tab, &CSettingsPage::SettingsChanged);
        Choose(Box(pen.box), "Eraser");
        QTest::mouseClick(Button(pen.button), Qt::LeftButton);
        ASSERT_EQ(selected.count(), 1);
        EXPECT_EQ(selected.at(0).at(0).toUInt(), 13u);
        EXPECT_EQ(selected.at(0).at(1).toUInt(), 2u);

        Choose(Box(pen.box), "Pen");
        unsigned long shown = 0;
        pen_test_support::WindowScript script([&](ZMPropertiesTabWindow& window) {
            shown = ConvertUtils::convertQColorToRGB(
                window.findChild<ZMColorFillWidget*>("ColorFillControl")->currentColor());
        });
        const int changes = changed.count();
        QTest::mouseClick(Button(pen.button), Qt::LeftButton);
        ASSERT_TRUE(script.Ran());
        EXPECT_EQ(shown, kColours[0]) << "slot 0, the black pen";
        EXPECT_EQ(selected.count(), 1);
        EXPECT_EQ(changed.count(), changes) << "a closed window changes nothing";
    }
}

TEST_P(SlateTabTest, TheSliderWritesEveryValueItPasses)
{
    const boost::shared_ptr<CZentaBoard> board = Slate(GetParam().model);
    board->getSettings()->setPenAndButtonSlateTipFeel(10);
    CSlatePenTrayTab& tab = Open(board);
    QSlider* slider = Get<QSlider>("tipFeelSlider");
    ASSERT_EQ(slider->value(), 10);
    std::vector<int> written;
    QObject::connect(&tab, &CSettingsPage::SettingsChanged, [&](bool now) {
        EXPECT_FALSE(now);
        written.push_back(Stored(board).SlateTipFeel);
    });
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    for (int step = 0; step < 100; ++step)
        QTest::keyClick(slider, Qt::Key_Right);
    std::vector<int> expected;
    for (int value = 0; value <= 100; ++value)
        expected.push_back(value);
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(Stored(board).Changed);
}

TEST_P(SlateTabTest, CalligraphicInkIsOneValueForEveryBoard)
{
    const boost::shared_ptr<CZentaBoard> other = Slate(GetParam().model);
    const boost::shared_ptr<CZentaBoard> board = Slate(GetParam().model);
    CSlatePenTrayTab& tab = Open(board);
    QSignalSpy changed(&tab, &CSettingsPage::SettingsChanged);
    QTest::mouseClick(Get<QCheckBox>("calligraphicInkCheckbox"), Qt::LeftButton);
    EXPECT_TRUE(Stored(other).CalligraphicInkDefault);
    EXPECT_TRUE(Stored(board).Changed);
    EXPECT_FALSE(Stored(other).Changed);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_P(SlateTabTest, DefaultsReplaceTheWholeGroupWithTheFactoryRecord)
{
    const boost::shared_ptr<CZentaBoard> board = Slate(GetParam().model);
    CSlatePenTrayTab& tab = Open(board);
    const Group factory = tab.DefaultSettings();
    CSettings& settings = *board->getSettings();
    settings.setPenAndButtonSlateTopPenButton(ZBSDK_BUTTON_ACTION(1));
    settings.setPenAndButtonSlateLeftButton(ZBSDK_BUTTON_ACTION(2));
    settings.setPenAndButtonSlateTipFeel(90);
    settings.setPenAndButtonEraserThickness(100);
    settings.setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION(3));
    settings.setPenAndButtonCalligraphicInkDefault(true);
    tab.SetControlsToSettings();
    QSignalSpy changed(&tab, &CSettingsPage::SettingsChanged);
    QTest::mouseClick(Button("defaultsButton"), Qt::LeftButton);
    const Group now = Stored(board);
    for (auto field : {&Group::SlateTopPenButton, &Group::SlateBottomPenButton, &Group::SlateLeftButton,
                       &Group::SlateRightButton, &Group::SlateTailPenButton, &Group::SlateMiddleButton,
                       &Group::KeyboardIconAction})
        EXPECT_EQ(now.*field, factory.*field);
    EXPECT_EQ(now.SlateTipFeel, 10);
    EXPECT_EQ(now.EraserThickness, factory.EraserThickness);
    EXPECT_FALSE(now.CalligraphicInkDefault);
    EXPECT_EQ(pen_test_support::Colour(pen_test_support::Pen(board, ZB_PEN_BLACK)),
              pen_test_support::Colour(factory.PenArray->GetAt(0)))
        << "the factory pens";
    EXPECT_NE(pen_test_support::Colour(pen_test_support::Pen(board, ZB_PEN_BLACK)), kColours[0]);
    EXPECT_TRUE(now.Changed);
    ASSERT_EQ(changed.count(), 1) << "filling again writes nothing more";
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(Get<QSlider>("tipFeelSlider")->value(), 10);
    EXPECT_FALSE(Get<QCheckBox>("calligraphicInkCheckbox")->isChecked());
    EXPECT_EQ(Box("customizePenCombo")->currentText(), "Pen");
}

TEST_P(SlateTabTest, TheModelsFactoryRecordIsShownByDefaults)
{
    const boost::shared_ptr<CZentaBoard> board = Slate(GetParam().model);
    Open(board);
    QTest::mouseClick(Button("defaultsButton"), Qt::LeftButton);
    const bool slate64 = GetParam().model == 64;
    EXPECT_EQ(Top()->currentText(), slate64 ? "Eraser" : "Right-click");
    EXPECT_EQ(Button("customizeEraserButton")->isEnabled(), slate64);
    EXPECT_EQ(Box("customizePenCombo")->currentText(), "Pen");
    EXPECT_EQ(Box("leftCombo")->currentText(), slate64 ? "Hoverdeck" : "Previous page");
    EXPECT_EQ(Box("rightCombo")->currentText(), slate64 ? "ZENTA Quillon software" : "Next page");
}

TEST_P(SlateTabTest, WithoutABoardOrRecordNothingIsAskedOrWritten)
{
    const boost::shared_ptr<CZentaBoard> bare = Slate(GetParam().model);
    bare->setSettings(boost::shared_ptr<CSettings>());
    for (const boost::shared_ptr<CZentaBoard>& board : {boost::shared_ptr<CZentaBoard>(), bare}) {
        SCOPED_TRACE(board ? "no record" : "no board");
        CSlatePenTrayTab& tab = Open(board);
        EXPECT_EQ(Top()->currentIndex(), 0) << "the first title, as filled";
        QSignalSpy changed(&tab, &CSettingsPage::SettingsChanged);
        QSignalSpy selected(&tab, &CSettingsPage::ControlSelected);
        pen_test_support::WindowScript script([](ZMPropertiesTabWindow&) {});
        Choose(Top(), "Eraser");
        Choose(Box("leftCombo"), "Next page");
        tab.customizePenButtons(Top());
        QTest::keyClick(Get<QSlider>("tipFeelSlider"), Qt::Key_Right);
        QTest::mouseClick(Get<QCheckBox>("calligraphicInkCheckbox"), Qt::LeftButton);
        QTest::mouseClick(Button("defaultsButton"), Qt::LeftButton);
        Choose(Top(), "Pen");
        tab.customizePenButtons(Top());
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(selected.count(), board ? 1 : 0) << "the eraser page asked only of a board";
        EXPECT_FALSE(script.Ran());
        EXPECT_FALSE(CSettings::m_bCalligraphicInkDefault);
    }
}

TEST_P(SlateTabTest, TurningTheControlsOffLeavesTheLabels)
{
    CSlatePenTrayTab& tab = Open(Slate(GetParam().model));
    tab.EnableAllControls(false);
    for (QWidget* widget : tab.findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QSlider*>(widget))
            EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
        else if (qobject_cast<QLabel*>(widget))
            EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    }
    EXPECT_TRUE(page_test_support::ControlsOff(tab));
    tab.EnableAllControls(true);
    EXPECT_TRUE(Button("customizePenButton")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SlateTabTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

class SlateTabHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(SlateTabHelpTest, HelpOpensTheProgramsTopic)
{
    EXPECT_EQ(TopicOpened([] {
        CSettingsSlatePenTray(boost::shared_ptr<CZentaBoard>(), "tab", nullptr).LaunchHelp();
    }), "TWTunewell");
}

// ---- Through the main window, with a stand-in service

void NoExit(int) {}

constexpr int kStandInWaitMs = 20000;

// The printable characters of a request, its wide text among them.
std::string Printable(const std::string& bytes)
{
    std::string text;
    for (char c : bytes)
        if (c >= ' ' && c <= '~')
            text += c;
    return text;
}

// A model-64 slate, board 1: every button reported as Right-click, every pen tray slot empty.
void ServeSlate(RecordingSdkServer& server)
{
    tagZBSDK_BOARD_SETTINGS record = page_test_support::Record(1, 64, 0);
    server.SetBoardList({record});
    for (int id : {152, 168, 172, 176, 181, 195, 197, 199, 201, 217, 224, 230, 326}) {
        const int value = id == 152 ? 5 : 0;
        server.SetReply(id, [id, value](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, id + 1, blocking, 1, value);
        });
    }
    for (int id : {149, 179, 203, 270})
        server.SetReply(id, [id](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CStringResponseMessage::CreateW(out, id + 1, blocking, L"<no_tool />");
        });
    server.SetReply(191, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        CVariableIntResponseMessage::Create(out, 192, blocking, 2, 1, 1);
    });
    server.SetReply(213, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        CVariableIntResponseMessage::Create(out, 214, blocking, 5, 0, 0, 0, 0, 0);
    });
}

template <typename T>
T* Shown(QWidget& window)
{
    for (T* each : window.findChildren<T*>())
        if (each->isVisible())
            return each;
    return nullptr;
}

TEST(SlateTabInTheMainWindow, TheTopButtonSetToEraserOfSize75ReachesTheServiceWhenApplied)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    QtTestApplication application("minimal", "Tunewell");
    zbsettings::RegisterSignalTypes();
    RecordingSdkServer server;
    ServeSlate(server);
    server.Start();
    SetTunewellExit(&NoExit);
    {
        Tunewell window;
        window.show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                window.OnZBSDKBoardStatusChange();
                return window.BoardList()->count() == 1;
            },
            kStandInWaitMs));
        window.onBoardSelected(1, 0);
        CSettingsSlatePenTray* tab = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (tab = Shown<CSettingsSlatePenTray>(window)) != nullptr; },
                                    kStandInWaitMs));
        QComboBox* top = tab->form().cuztomizeEraserCombo;
        ASSERT_EQ(top->currentText(), "Right-click");
        top->setCurrentText("Eraser");
        ASSERT_TRUE(tab->form().customizeEraserButton->isEnabled());
        QTest::mouseClick(tab->form().customizeEraserButton, Qt::LeftButton);
        CustomizeEraserDialog* eraser = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (eraser = Shown<CustomizeEraserDialog>(window)) != nullptr; },
                                    kStandInWaitMs));
        EXPECT_EQ(eraser->SelectedSize(), 50) << "the service's empty slot";
        QTest::mouseClick(eraser->form().eraserButton4, Qt::LeftButton);
        QTest::mouseClick(eraser->form().okButton, Qt::LeftButton);
        ASSERT_TRUE(window.Form().applyButton->isEnabled());
        server.ClearRequests();
        QTest::mouseClick(window.Form().applyButton, Qt::LeftButton);

        // Button actions (151) carry the board, the button, the projection and the action last; a
        // pen tray slot's text (148) its XML. Only the button changed is written, before the eraser.
        const std::string eraserText = "<eraser_tool stroke-width=\"75\" auto-size=\"0\" />";
        std::vector<std::vector<int>> buttons;
        int erasers = 0;
        const bool arrived = zbtest::Eventually(
            [&] {
                buttons.clear();
                erasers = 0;
                for (const std::string& bytes : server.RawRequests()) {
                    if (RequestIdOf(bytes) == 151)
                        buttons.push_back({ArgumentFromEnd(bytes, 4), ArgumentFromEnd(bytes, 3),
                                           ArgumentFromEnd(bytes, 1)});
                    if (RequestIdOf(bytes) == 148)
                        erasers += Printable(bytes.substr(4)).find(eraserText) != std::string::npos;
                }
                return erasers >= 1;
            },
            kStandInWaitMs);
        ASSERT_TRUE(arrived) << buttons.size() << " " << erasers;
        EXPECT_EQ(buttons, (std::vector<std::vector<int>>{{1, 4, 13}}));
        EXPECT_EQ(erasers, 1);
    }
    SetTunewellExit(nullptr);
}

}  // namespace slate_pen_tray_test
