// The page framework and the intro, warning and final pages inside the updater window: which page
// follows which, what each sets on the window's buttons, the caution box gating Next, the closing
// Finish, Escape, and the question when the window is closed during a flash.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "CFindDevice.h"
#include "CFirmwareCheck.h"
#include "CIntroPage.h"
#include "CPellionWarningPage.h"
#include "CZB6WarningPage.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "StubConnection.h"
#include "TestSourceDir.h"
#include "TestOutput.h"
#include "PictureChecks.h"
#include "WidgetChecks.h"
#include "WindowFixture.h"

namespace flash_pages_test {

// The window's SDK client finds only services of the case's own.
RUN_CASES_INSIDE_NET_NAMESPACE(PagesFlowTest, PagesFlowScaledTest);

using flash_window_test::FlashWindowTest;

// A page that counts its cancels and stays on every button.
class CountingPage : public CPage {
public:
    explicit CountingPage(CDeviceFlashWizardQt* owner, int* cancels) : CPage(owner), m_cancels(cancels) {}
    void clickCancelBtn() override { ++*m_cancels; }
    int* m_cancels;
};

class ClosedConnection : public zbtest::StubConnection {
public:
    explicit ClosedConnection(int* closes, bool* deleted) : m_closes(closes), m_deleted(deleted) {}
    ~ClosedConnection() override { *m_deleted = true; }
    void Close() override { ++*m_closes; }
    int* m_closes;
    bool* m_deleted;
};

class PagesFlowTest : public FlashWindowTest {
protected:
    // An interactive window with one image, so that the intro page comes up.
    CDeviceFlashWizardQt& OpenInteractive(const QList<unsigned char>& models = {})
    {
        Image("program/60-1.0.0.1-APP.hex");
        CDeviceFlashWizardQt& window = Open();
        window.m_connectedModels = models;
        window.addPage(new CIntroPage(&window, models));
        return window;
    }
    // Walks every page and the close question, each checked for cut-off texts and saved as
    // "<name><suffix>.png".
    void SaveEveryPage(const std::string& suffix)
    {
        CDeviceFlashWizardQt& window = OpenInteractive({143});
        window.show();
        const std::string folder = zbtest::TestOutputFolder();
        auto save = [&](QWidget& widget, const char* name) {
            QApplication::processEvents();
            const QImage picture = widget.grab().toImage();
            EXPECT_FALSE(picture.isNull()) << name;
            EXPECT_EQ(zbtest::CutOffTexts(widget).join("|").toStdString(), "") << name;
            EXPECT_TRUE(picture.save(QString::fromStdString(folder + "/" + name + suffix + ".png"))) << name;
        };
        save(window, "intro");
        window.m_pNextButton->click();
        save(window, "qc9-warning");
        window.m_pNextButton->click();
        save(window, "device-search");
        CDeviceInformation device;
        window.addPage(new CPellionWarningPage(&window, device, window.m_firmwareList.value(0), 0, {}, nullptr));
        save(window, "camera-caution");
        dynamic_cast<CPellionWarningPage*>(window.currentPage())->m_pMessageReadBox->setChecked(true);
        window.m_pNextButton->click();
        save(window, "firmware-check");
        window.addPage(new CFinalPage(&window, QString()));
        save(window, "final");

        window.flashDeviceBegin();
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            save(*box, "close-question");
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
        });
        window.close();
        window.flashDeviceDone(true);
        window.close();

        CDeviceFlashWizardQt& failed = Open("0", Image("files/60-1.0.0.1-APP.hex").c_str());
        failed.show();
        save(failed, "automatic-failure");
    }
};

// The same pages at twice the scale.
class PagesFlowScaledTest : public PagesFlowTest {
protected:
    void SetUp() override
    {
        setenv("QT_SCALE_FACTOR", "2", 1);
        PagesFlowTest::SetUp();
    }
    void TearDown() override
    {
        PagesFlowTest::TearDown();
        unsetenv("QT_SCALE_FACTOR");
    }
};

TEST_F(PagesFlowTest, TheWindowFrameAndItsButtons)
{
    CDeviceFlashWizardQt& window = OpenInteractive();
    EXPECT_EQ(window.windowTitle(), "ZENTA Firmware Upgrade Wizard");
    EXPECT_EQ(window.minimumSize(), QSize(705, 420));
    EXPECT_EQ(window.maximumSize(), QSize(705, 420));
    EXPECT_EQ(window.windowIcon().pixmap(52, 52).size(), QSize(52, 52));
    EXPECT_FALSE(zbtest::OneColour(window.windowIcon().pixmap(52, 52).toImage()));
    EXPECT_EQ(window.m_pSidePicture->pixmap()->size(), QSize(174, 330));
    EXPECT_FALSE(zbtest::OneColour(window.m_pSidePicture->pixmap()->toImage()));
    EXPECT_EQ(window.m_pBackButton->text(), "< &Back");
    EXPECT_EQ(window.m_pNextButton->text(), "&Next >");
    EXPECT_EQ(window.m_pCancelButton->text(), "&Cancel");
    EXPECT_TRUE(window.m_pNextButton->isDefault());
    const struct {
        QWidget* widget;
        int row, column, rows, columns;
    } cells[] = {
        {window.m_pSidePicture, 0, 0, 4, 2}, {window.m_pSeparator, 4, 0, 1, 8}, {window.m_pBackButton, 5, 5, 1, 1},
        {window.m_pNextButton, 5, 6, 1, 1},  {window.m_pCancelButton, 5, 7, 1, 1}, {window.currentPage(), 0, 2, 4, 6},
    };
    for (const auto& cell : cells) {
        const int index = window.m_pGrid->indexOf(cell.widget);
        ASSERT_GE(index, 0);
        int row, column, rows, columns;
        window.m_pGrid->getItemPosition(index, &row, &column, &rows, &columns);
        EXPECT_EQ(QList<int>({row, column, rows, columns}), QList<int>({cell.row, cell.column, cell.rows, cell.columns}))
            << cell.widget->metaObject()->className();
    }
    EXPECT_EQ(window.m_pSeparator->frameShape(), QFrame::HLine);
    EXPECT_EQ(window.m_pSeparator->frameShadow(), QFrame::Sunken);
}

// The entry the install puts into the desktop's menus, and the icon beside it as
// "kavioflashwizard.svg": the drawing the window carries.
TEST_F(PagesFlowTest, TheDesktopEntryStartsTheProgramUnderTheWindowTitleWithItsIcon)
{
    const QString source = QString::fromUtf8(zbtest::TestSourceDir()) + QStringLiteral("/../..");
    QFile entry(source + QStringLiteral("/artwork/desktop/kavioflashwizard.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_EQ(lines.value(0), "[Desktop Entry]");
    for (const char* line : {"Type=Application", "Name=ZENTA Firmware Upgrade Wizard", "Exec=KavioFlashWizard",
                             "Icon=kavioflashwizard", "Terminal=false"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    Open();  // the window registers its pictures
    QFile icon(source + QStringLiteral("/artwork/pictures/KavioFlashWizard/AppIcon.svg"));
    QFile carried(QStringLiteral(":/Resources/Diagnostics.png"));
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    ASSERT_TRUE(carried.open(QIODevice::ReadOnly));
    EXPECT_EQ(icon.readAll(), carried.readAll()) << "the installed icon is the window's";
}

TEST_F(PagesFlowTest, ButtonsAskTheCurrentPageAndNullKeepsIt)
{
    CDeviceFlashWizardQt& window = OpenInteractive();
    int cancels = 0;
    auto* page = new CountingPage(&window, &cancels);
    QPointer<CPage> previous = window.currentPage();
    window.addPage(nullptr);
    EXPECT_EQ(window.currentPage(), previous.data()) << "null is ignored";
    window.addPage(page);
    EXPECT_TRUE(previous.isNull()) << "the old page is deleted";
    EXPECT_EQ(page->parentWidget(), window.m_pCentralWidget);
    QPointer<CPage> guard(page);
    window.m_pBackButton->setEnabled(true);
    window.m_pBackButton->click();
    window.m_pNextButton->click();
    EXPECT_EQ(window.currentPage(), page);
    EXPECT_FALSE(guard.isNull());
    EXPECT_EQ(page->kindName(4), "File System");
    EXPECT_EQ(page->kindName(9), "");

    window.show();
    window.m_pCancelButton->click();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(window.isVisible()) << "Cancel closes without a flash running";
}

TEST_F(PagesFlowTest, IntroLeadsToTheQC9WarningOnlyWithAModel143Board)
{
    const struct {
        QList<unsigned char> models;
        bool warning;
    } cases[] = {{{}, false}, {{0x93, 0x8E}, false}, {{0x96, 143}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.models.size());
        CDeviceFlashWizardQt& window = OpenInteractive(c.models);
        EXPECT_FALSE(window.m_pBackButton->isEnabled());
        EXPECT_TRUE(window.m_pNextButton->isEnabled());
        EXPECT_TRUE(window.m_pCancelButton->isEnabled());
        window.m_pNextButton->click();
        if (!c.warning) {
            EXPECT_NE(dynamic_cast<CFindDevice*>(window.currentPage()), nullptr);
            continue;
        }
        ASSERT_NE(dynamic_cast<CZB6WarningPage*>(window.currentPage()), nullptr);
        EXPECT_TRUE(window.m_pBackButton->isEnabled());
        window.m_pBackButton->click();
        auto* intro = dynamic_cast<CIntroPage*>(window.currentPage());
        ASSERT_NE(intro, nullptr) << "Back gives a fresh intro";
        EXPECT_TRUE(intro->isQC9Connected());
        window.m_pNextButton->click();
        window.m_pNextButton->click();
        EXPECT_NE(dynamic_cast<CFindDevice*>(window.currentPage()), nullptr);
    }
}

TEST_F(PagesFlowTest, CautionBoxGatesNextAndBackClosesTheConnection)
{
    CDeviceFlashWizardQt& window = OpenInteractive();
    int closes = 0;
    bool deleted = false;
    CDeviceInformation device;
    device.m_pZBConnection = new ClosedConnection(&closes, &deleted);
    device.m_ucDeviceType = 0x60;
    CFirmwareObject* main = window.m_firmwareList.value(0);
    window.addPage(new CPellionWarningPage(&window, device, main, 0x3, {"1.0.0.0"}, nullptr));
    auto* caution = dynamic_cast<CPellionWarningPage*>(window.currentPage());
    ASSERT_NE(caution, nullptr);
    EXPECT_FALSE(window.m_pNextButton->isEnabled());
    EXPECT_TRUE(window.m_pBackButton->isEnabled());
    caution->m_pMessageReadBox->setChecked(true);
    EXPECT_TRUE(window.m_pNextButton->isEnabled());
    caution->m_pMessageReadBox->setChecked(false);
    EXPECT_FALSE(window.m_pNextButton->isEnabled());
    // A click on the box's text ticks it.
    EXPECT_TRUE(caution->m_pMessageReadLabel->wordWrap());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(caution->m_pMessageReadLabel, &release);
    EXPECT_TRUE(caution->m_pMessageReadBox->isChecked());
    EXPECT_TRUE(window.m_pNextButton->isEnabled());
    EXPECT_EQ(window.focusWidget(), caution->m_pMessageReadBox) << "the box takes the focus, as from its own text";
    // From the keyboard: Tab reaches the box and Space ticks it or takes the tick away.
    EXPECT_TRUE(caution->m_pMessageReadBox->focusPolicy() & Qt::TabFocus);
    QList<QWidget*> tabs;
    for (QWidget* widget = caution->m_pMessageReadBox->nextInFocusChain(); widget != caution->m_pMessageReadBox;
         widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus)
            tabs.append(widget);
    EXPECT_EQ(tabs, (QList<QWidget*>{window.m_pBackButton, window.m_pNextButton, window.m_pCancelButton}))
        << "Tab from the box goes the way the buttons read";
    for (bool ticked : {false, true}) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(caution->m_pMessageReadBox, &space);
        }
        EXPECT_EQ(caution->m_pMessageReadBox->isChecked(), ticked);
        EXPECT_EQ(window.m_pNextButton->isEnabled(), ticked);
    }
    window.m_pNextButton->click();
    auto* check = dynamic_cast<CFirmwareCheck*>(window.currentPage());
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->m_deviceInformation.m_pZBConnection, device.m_pZBConnection) << "handed on, not closed";
    EXPECT_EQ(check->m_pMainFirmware, main);
    EXPECT_EQ(check->m_nCameraMask, 0x3);
    EXPECT_EQ(check->m_cameraVersions, QStringList{"1.0.0.0"});
    EXPECT_EQ(closes, 0);

    window.addPage(new CPellionWarningPage(&window, device, main, 0x3, {}, nullptr));
    window.m_pBackButton->click();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(deleted);
    EXPECT_NE(dynamic_cast<CFindDevice*>(window.currentPage()), nullptr);
}

TEST_F(PagesFlowTest, FinalPageFinishesAfterTheClickAndBackRestoresNext)
{
    CDeviceFlashWizardQt& window = OpenInteractive();
    window.show();
    window.addPage(new CFinalPage(&window, QString()));
    CFinalPage* final = Final();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->m_pHeadingLabel->text(), "Firmware upgrade complete");
    EXPECT_EQ(window.m_pNextButton->text(), "Finish");
    EXPECT_FALSE(window.m_pBackButton->isEnabled());
    EXPECT_FALSE(window.m_pCancelButton->isEnabled());
    EXPECT_TRUE(window.m_pNextButton->isDefault());

    window.m_pBackButton->setEnabled(true);
    window.m_pBackButton->click();
    EXPECT_EQ(window.m_pNextButton->text(), "&Next >");
    EXPECT_NE(dynamic_cast<CIntroPage*>(window.currentPage()), nullptr);

    window.addPage(new CFinalPage(&window, "Upgrade failed"));
    EXPECT_EQ(Final()->m_pHeadingLabel->text(), "Upgrade failed");
    window.m_pNextButton->click();
    EXPECT_TRUE(window.isVisible()) << "never closed during the click";
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !window.isVisible(); }, 5000));
}

TEST_F(PagesFlowTest, QuietFinalPageClicksFinishByItself)
{
    CFinalPage::m_nAutoClickMs = 10;
    CDeviceFlashWizardQt& window = Open("xyz", Image("files/60-1.0.0.1-APP.hex").c_str(), nullptr, true);
    CFinalPage::m_nAutoClickMs = 100;
    window.show();
    ASSERT_NE(Final(), nullptr);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !window.isVisible(); }, 5000));
}

TEST_F(PagesFlowTest, EscapeDoesNothingAndClosingDuringAFlashAsks)
{
    CDeviceFlashWizardQt& window = OpenInteractive();
    window.show();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent escape(type, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &escape);
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(dynamic_cast<CIntroPage*>(window.currentPage()), nullptr);

    window.flashDeviceBegin();
    EXPECT_TRUE(window.m_bFlashing);
    QString asked;
    auto answer = [&](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&asked, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = box->text();
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
            box->button(button)->click();
        });
    };
    answer(QMessageBox::No);
    window.m_pCancelButton->click();
    EXPECT_EQ(asked, "The device could become inoperable if you cancel the upgrade.\r\nAre you sure you want to cancel?");
    EXPECT_TRUE(window.isVisible()) << "No keeps the flash and the window";
    answer(QMessageBox::Yes);
    window.close();
    EXPECT_FALSE(window.isVisible());

    window.show();
    window.flashDeviceDone(false);
    EXPECT_FALSE(window.m_bFlashing);
    window.close();
    EXPECT_FALSE(window.isVisible()) << "no question without a flash";
}

TEST_F(PagesFlowTest, EveryPageIsSavedAsAPicture)
{
    SaveEveryPage("");
}

TEST_F(PagesFlowScaledTest, EveryPageKeepsItsTextsAtTwiceTheScale)
{
    SaveEveryPage("-scale-2");
}

}  // namespace flash_pages_test
