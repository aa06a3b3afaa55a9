// The orientation tab: precision choices and their pictures, the mode and its question, the
// factory orientation, and each family's adjustments, on hand-built boards.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <boost/make_shared.hpp>

#include <memory>
#include <utility>
#include <vector>

#include "CBoardSettingsHelper.h"
#include "CDefaultManager.h"
#include "CDialogs.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CSettingsOrient.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDK2.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SettingsGroups.h"
#include "SignalWiring.h"
#include "TabHelpTest.h"
#include "WidgetTest.h"

namespace orient_tab_test {

// Answers each question with the scripted button and keeps its text.
class Answering : public CDialogs {
public:
    explicit Answering(QMessageBox::StandardButton answer) : m_answer(answer) { CDialogs::SetCurrent(this); }
    ~Answering() override { CDialogs::SetCurrent(nullptr); }
    QMessageBox::StandardButton Question(QWidget*, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton first) override
    {
        asked.push_back(title + "|" + text);
        EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(first, QMessageBox::Yes);
        return m_answer;
    }
    std::vector<QString> asked;

private:
    QMessageBox::StandardButton m_answer;
};

struct OrientTab {
    explicit OrientTab(int type = 3, int model = 143, bool projected = true, bool eighty = true)
        : board(boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(type)))
    {
        board->setSettings(boost::make_shared<CSettings>());
        board->setBoardNumber(5);
        CSettings& s = *board->getSettings();
        s.setHardwareModelNumber(static_cast<unsigned char>(model));
        s.setHardwareIsProjected(projected);
        s.setOrientPrecision(1);
        tag_ORIENT_SETTINGS orient = s.getOrientSettings();
        orient.Is80PointPrecisionVisible = eighty;
        orient.Spotlight = false;
        s.setOrientSettings(orient);
        s.setOrientChanged(false);
        s.setHardwareChanged(false);
        tab = std::make_unique<CSettingsOrient>(board, "Orientation", nullptr);
        tab->SetDefaultSettings(CDefaultManager().getDefaultOrientSettings(board));
        if (type != 10)
            tab->AdjustControls(ZB_BOARD_TYPE(type));
        tab->SetControlsToSettings();
        tab->QWidget::show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    }
    CSettings& settings() { return *board->getSettings(); }
    template <typename T = QRadioButton>
    T* Get(const char* name) const { return tab->findChild<T*>(name); }
    // On the indicator: a stretched button takes clicks on its indicator and text only.
    void Click(const char* name)
    {
        QAbstractButton* button = Get<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    QImage Picture() const { return Get<QLabel>("orientImage")->pixmap()->toImage(); }

    boost::shared_ptr<CZentaBoard> board;
    std::unique_ptr<CSettingsOrient> tab;
};

QImage Image(int id)
{
    return QPixmap(CResourceManager::LoadImageFromID(id)).toImage();
}

typedef std::vector<std::pair<UINT, int>> Told;

class OrientTabTest : public WidgetTest {};

TEST_F(OrientTabTest, APrecisionChoiceStoresItsCodeAndShowsItsPicture)
{
    const struct {
        int type;
        const char* button;
        int code, picture;
    } cases[] = {
        {3, "quickButton", 0, 195},     {3, "standardButton", 1, 196}, {3, "radioButton_2", 7, 197},
        {3, "fineButton", 2, 198},      {3, "precisionButton", 5, 199}, {4, "fineButton", 2, 193},
        {4, "radioButton_2", 7, 192},   {4, "quickButton", 0, 190},
    };
    for (const auto& c : cases) {
        OrientTab orient(c.type);
        EXPECT_EQ(orient.tab->objectName(), "OrientForm");
        QSignalSpy changed(orient.tab.get(), SIGNAL(SettingsChanged(bool)));
        orient.Click(c.button);
        EXPECT_EQ(orient.settings().getOrientSettings().Precision, c.code) << c.button;
        EXPECT_TRUE(orient.settings().getOrientSettings().Changed) << c.button;
        EXPECT_TRUE(orient.Get(c.button)->isChecked()) << c.button;
        EXPECT_EQ(orient.Picture(), Image(c.picture)) << c.type << " " << c.button;
        ASSERT_EQ(changed.count(), 1) << c.button;
        EXPECT_FALSE(changed[0][0].toBool());
    }
}

TEST_F(OrientTabTest, ClickingTheStoredPrecisionStillMarksAndSignals)
{
    OrientTab orient;
    ASSERT_TRUE(orient.Get("standardButton")->isChecked());
    QSignalSpy changed(orient.tab.get(), SIGNAL(SettingsChanged(bool)));
    orient.Click("standardButton");
    EXPECT_TRUE(orient.settings().getOrientSettings().Changed);
    EXPECT_EQ(changed.count(), 1);
    // A code outside the table shows as standard.
    orient.settings().setOrientPrecision(42);
    orient.tab->SetControlsToSettings();
    EXPECT_TRUE(orient.Get("standardButton")->isChecked());
    EXPECT_EQ(orient.Picture(), Image(196));
}

TEST_F(OrientTabTest, ProjectedWhenProjectedDoesNothing)
{
    OrientTab orient;
    QSignalSpy changed(orient.tab.get(), SIGNAL(SettingsChanged(bool)));
    zbsettings::RegisterSignalTypes();  // a spy records UINT arguments only once the type is known
    QSignalSpy told(orient.tab.get(), SIGNAL(MessageToMain(UINT, QVariant)));
    orient.Click("projectedRadioButton");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(told.count(), 0);
    EXPECT_FALSE(orient.settings().getHardwareSettings().Changed);
}

TEST_F(OrientTabTest, TheNonProjectedQuestionIsAskedLaterAndItsAnswerKept)
{
    for (QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
        Answering dialogs(answer);
        OrientTab orient;
        std::vector<std::pair<UINT, int>> told;
        QObject::connect(orient.tab.get(), &CSettingsPage::MessageToMain,
                         [&told](UINT id, QVariant data) { told.emplace_back(id, data.toInt()); });
        orient.Click("nonProjectedRadioButton");
        EXPECT_TRUE(dialogs.asked.empty()) << "asked after the click";
        EXPECT_TRUE(orient.Get("nonProjectedRadioButton")->isChecked());
        ASSERT_TRUE(zbtest::Eventually([&] {
            QCoreApplication::processEvents();
            return !dialogs.asked.empty();
        }, 20000));
        EXPECT_EQ(dialogs.asked[0], CResourceManager::LoadStringFromID(10) + "|" + CResourceManager::LoadStringFromID(70));
        const bool yes = answer == QMessageBox::Yes;
        EXPECT_EQ(orient.settings().getHardwareIsProjected(), !yes);
        EXPECT_EQ(orient.Get("projectedRadioButton")->isChecked(), !yes);
        EXPECT_EQ(orient.settings().getHardwareSettings().Changed, yes);
        const std::vector<std::pair<UINT, int>> expected = yes ? Told{{2u, 5}} : Told{};
        EXPECT_EQ(told, expected);
    }
}

TEST_F(OrientTabTest, DefaultsRestoreTheFactoryPrecisionAndProjectedMode)
{
    OrientTab orient(3, 143, false);
    orient.Click("fineButton");
    std::vector<std::pair<UINT, int>> told;
    QObject::connect(orient.tab.get(), &CSettingsPage::MessageToMain,
                     [&told](UINT id, QVariant data) { told.emplace_back(id, data.toInt()); });
    orient.Click("defaultsButton");
    EXPECT_EQ(orient.settings().getOrientSettings().Precision,
              CDefaultManager().getDefaultOrientSettings(orient.board).Precision);
    EXPECT_TRUE(orient.settings().getOrientSettings().Is80PointPrecisionVisible) << "the board's own flag kept";
    EXPECT_TRUE(orient.settings().getOrientSettings().Changed);
    EXPECT_TRUE(orient.settings().getHardwareIsProjected());
    EXPECT_TRUE(orient.Get("projectedRadioButton")->isChecked());
    EXPECT_EQ(told, (std::vector<std::pair<UINT, int>>{{2u, 5}}));
}

TEST_F(OrientTabTest, TheEightyPointChoiceShowsWhereTheServiceAllowsIt)
{
    const struct {
        int type, model;
        bool eighty, visible;
    } cases[] = {
        {3, 143, true, true}, {3, 150, true, false}, {3, 143, false, false},
        {8, 144, true, true}, {8, 144, false, false},
    };
    for (const auto& c : cases) {
        OrientTab orient(c.type, c.model, true, c.eighty);
        EXPECT_EQ(!orient.Get("precisionButton")->isHidden(), c.visible) << c.type << " " << c.model;
    }
    // A VELKA board other than 143 loses the wide and fine choices too; 154 keeps them but not its mode.
    OrientTab other(3, 150);
    EXPECT_TRUE(other.Get("radioButton_2")->isHidden());
    EXPECT_TRUE(other.Get("fineButton")->isHidden());
    OrientTab mode(3, 154);
    EXPECT_FALSE(mode.Get("fineButton")->isHidden());
    EXPECT_FALSE(mode.Get("projectedRadioButton")->isEnabled());
}

TEST_F(OrientTabTest, ANewerLecternHasEveryChoiceDisabled)
{
    OrientTab lectern(15);
    for (const char* name : {"quickButton", "standardButton", "radioButton_2", "fineButton", "precisionButton",
                             "defaultsButton", "projectedRadioButton", "nonProjectedRadioButton"})
        EXPECT_FALSE(lectern.Get<QWidget>(name)->isEnabled()) << name;
    OrientTab rt920(6);
    EXPECT_TRUE(rt920.Get("quickButton")->isEnabled());
    EXPECT_FALSE(rt920.Get("standardButton")->isEnabled());
    EXPECT_TRUE(rt920.Get("projectedRadioButton")->isEnabled());
}

TEST_F(OrientTabTest, FamiliesThatCannotSwitchTheirModeHaveTheModeLocked)
{
    const struct {
        int type, model;
        bool locked;
    } cases[] = {
        {1, 139, true}, {7, 40, true},  {8, 144, true}, {12, 153, true}, {20, 171, true},
        {0, 146, false}, {3, 143, false}, {6, 142, false}, {13, 159, false}, {18, 68, false},
    };
    for (const auto& c : cases) {
        OrientTab orient(c.type, c.model);
        for (const char* name : {"projectedRadioButton", "nonProjectedRadioButton"})
            EXPECT_EQ(!orient.Get(name)->isEnabled(), c.locked) << c.type << " " << name;
        EXPECT_TRUE(orient.Get("quickButton")->isEnabled()) << c.type;
    }
}

TEST_F(OrientTabTest, WithoutABoardNothingChanges)
{
    CSettingsOrient empty(boost::shared_ptr<CZentaBoard>(), "Orientation", nullptr);
    QSignalSpy changed(&empty, SIGNAL(SettingsChanged(bool)));
    empty.EnableAllControls(false);
    for (const char* name : {"quickButton", "defaultsButton", "projectedRadioButton"})
        EXPECT_FALSE(empty.findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_TRUE(empty.findChild<QWidget*>("chkCroppingEnabled")->isEnabled());
    empty.SetControlsToSettings();
    EXPECT_TRUE(empty.findChild<QRadioButton*>("quickButton")->isChecked());
    empty.EnableAllControls(true);
    QTest::mouseClick(empty.findChild<QRadioButton*>("fineButton"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(changed.count(), 0);
}

class OrientTabHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(OrientTabHelpTest, HelpOpensTheOrientationTopic)
{
    EXPECT_EQ(TopicOpened([] {
        CSettingsOrient(boost::shared_ptr<CZentaBoard>(), "Orientation", nullptr).LaunchHelp();
    }), "TWChangingOrientationLevel");
}

// A camera board's calibration type, setting 58, answered by a stand-in service.
class CameraOrientTest : public ::testing::TestWithParam<int> {};

TEST_P(CameraOrientTest, TheCalibrationTypeDecidesTheChoices)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    const int calibration = GetParam();
    RecordingSdkServer server;
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = 1;
    record.modelNumber = 150;
    record.status = ZB_BOARD_STATUS(0);
    server.SetBoardList({record});
    server.SetReply(230, [&server, calibration](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        const std::string bytes = server.RawRequests().back();
        const size_t at = bytes.size() - 8;
        int setting = 0;
        for (size_t i = at; i < at + 4; ++i)
            setting = setting << 8 | static_cast<unsigned char>(bytes[i]);
        CVariableIntResponseMessage::Create(out, 231, blocking, 1, setting == 58 ? calibration : 0);
    });
    server.Start();
    QtTestApplication application("minimal", "zbsettings_tests");
    CBoardSettingsHelper bridge(false);
    ASSERT_TRUE(zbtest::Eventually([&] { return bridge.getZBSDK()->ZBSDKGetBoardCount() == 1; }, 20000));

    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(10));
    board->setSettings(boost::make_shared<CSettings>());
    board->setBoardNumber(1);
    board->getSettings()->setOrientPrecision(15);
    board->getSettings()->setOrientSpotlight(true);
    // The service's 80 points never reach a camera board.
    board->getSettings()->set80PointPrecisionVisible(true);
    board->getSettings()->setOrientChanged(false);
    CSettingsOrient tab(board, "Orientation", nullptr);
    tab.AdjustControls(ZB_BOARD_TYPE(10));
    tab.SetControlsToSettings();
    auto hidden = [&tab](const char* name) { return tab.findChild<QWidget*>(name)->isHidden(); };
    for (const char* name : {"modeLbl", "projectedRadioButton", "nonProjectedRadioButton", "radioButton_2", "fineButton",
                             "precisionButton"})
        EXPECT_TRUE(hidden(name)) << name;
    auto* quick = tab.findChild<QRadioButton*>("quickButton");
    EXPECT_EQ(quick->text(), "Standard (6 points)");
    EXPECT_EQ(tab.findChild<QRadioButton*>("standardButton")->text(), "Fine (15 points)");
    for (const char* name : {"standardButton", "defaultsButton", "chkCroppingEnabled"})
        EXPECT_EQ(hidden(name), calibration == 1) << name;
    EXPECT_TRUE(tab.findChild<QCheckBox*>("chkCroppingEnabled")->isChecked());
    const QImage picture = tab.findChild<QLabel*>("orientImage")->pixmap()->toImage();
    if (calibration == 1) {
        EXPECT_TRUE(quick->isChecked()) << "whatever is stored";
        EXPECT_EQ(picture, Image(189));
        quick->click();
        EXPECT_EQ(board->getSettings()->getOrientSettings().Precision, 15) << "nothing written";
        EXPECT_FALSE(board->getSettings()->getOrientSettings().Changed);
    } else {
        EXPECT_TRUE(tab.findChild<QRadioButton*>("standardButton")->isChecked());
        EXPECT_EQ(picture, Image(188));
        quick->click();
        EXPECT_EQ(board->getSettings()->getOrientSettings().Precision, 6);
        EXPECT_TRUE(board->getSettings()->getOrientSettings().Changed);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, CameraOrientTest, ::testing::Values(0, 1));

}  // namespace orient_tab_test
