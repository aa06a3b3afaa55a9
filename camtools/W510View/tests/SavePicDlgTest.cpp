// The timed capture under a private X server with a shortened count-down: what is captured when,
// the "Save As" proposal and the PNG written, the failure box, closing early, and the geometry on
// one and two screens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CCorvexBoard.h"
#include "CSavePicDlg.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"

namespace save_pic_dlg_test {

// A board whose captures hand over the given bytes at the given size, counted.
class CCapturingBoard : public CCorvexBoard {
public:
    HRESULT CaptureImage(unsigned char which, unsigned short& width, unsigned short& height,
                         unsigned char** buffer) override
    {
        ++captures;
        lastWhich = which;
        if (fail)
            return E_FAIL;
        width = this->width;
        height = this->height;
        *buffer = new unsigned char[bytes.size()];
        std::memcpy(*buffer, bytes.data(), bytes.size());
        return S_OK;
    }

    std::vector<unsigned char> bytes;
    unsigned short width = 0, height = 0;
    bool fail = false;
    int captures = 0;
    int lastWhich = -1;
};

void Shot(QWidget& widget, const std::string& name)
{
    widget.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
}

class SavePicDlgTest : public zbtest::XvfbTest {
protected:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"1920x1080"}, false}); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        const char* home = std::getenv("HOME");
        m_savedHome = home ? home : "";
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_home = zbtest::SandboxPath(std::string(info->test_suite_name()) + "." + info->name());
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_home)));
        setenv("HOME", m_home.c_str(), 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "W510View");
        m_answer = new QTimer(qApp);
        QObject::connect(m_answer, &QTimer::timeout, [this] { Answer(); });
        m_answer->start(20);
    }

    void TearDown() override
    {
        delete m_answer;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_application.reset();
        setenv("HOME", m_savedHome.c_str(), 1);
    }

    // Deals with the modal window up now: boxes are recorded and closed, a save dialog is
    // recorded and given m_saveAs (empty: cancelled).
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_boxes.push_back(box->text().toStdString());
            Shot(*box, "save-failed");
            box->done(QMessageBox::Ok);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            m_saveTitle = dialog->windowTitle().toStdString();
            const QStringList selected = dialog->selectedFiles();
            m_proposed = selected.isEmpty() ? std::string() : selected.first().toStdString();
            m_filter = dialog->selectedNameFilter().toStdString();
            Shot(*dialog, "save-as");
            if (m_saveAs.empty()) {
                dialog->reject();
            } else {
                dialog->selectFile(QString::fromStdString(m_saveAs));
                static_cast<QDialog*>(dialog)->accept();
            }
        }
    }

    // Runs the dialog to its end (closed, and the save dialog or box answered).
    static bool RunToEnd(QPointer<CSavePicDlg>& dialog)
    {
        return zbtest::EventuallyHandlingEvents([&] { return dialog.isNull(); }, 20000);
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::string m_savedHome, m_home;
    QTimer* m_answer = nullptr;
    std::vector<std::string> m_boxes;
    std::string m_saveTitle, m_proposed, m_filter, m_saveAs;
};

TEST_F(SavePicDlgTest, CameraImageProposesItsNameAndSavesAnIndexedGreyPng)
{
    CCapturingBoard board;
    board.width = 7;
    board.height = 3;
    for (int i = 0; i < 21; ++i)
        board.bytes.push_back(static_cast<unsigned char>(i * 12));
    m_saveAs = m_home + "/right.png";
    QPointer<CSavePicDlg> dialog = new CSavePicDlg(1, &board, nullptr, 10);
    dialog->showFullScreen();
    ASSERT_TRUE(RunToEnd(dialog));
    EXPECT_EQ(1, board.captures);
    EXPECT_EQ(1, board.lastWhich);
    EXPECT_EQ("Save As", m_saveTitle);
    EXPECT_EQ(m_home + "/RightCameraView.png", m_proposed);
    EXPECT_EQ("*.png", m_filter);
    QImage saved(QString::fromStdString(m_saveAs), "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(QSize(7, 3), saved.size());
    EXPECT_TRUE(saved.isGrayscale());
    EXPECT_TRUE(saved.format() == QImage::Format_Indexed8 || saved.format() == QImage::Format_Grayscale8);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(qRgb(i * 12, i * 12, i * 12), saved.pixel(i % 7, i / 7)) << i;
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(SavePicDlgTest, StripViewIsSavedAsThirtyTwoBitPixelsOfTheCapturedBytes)
{
    CCapturingBoard board;
    board.width = 4;
    board.height = 2;
    for (int i = 0; i < 24; ++i)
        board.bytes.push_back(static_cast<unsigned char>(10 + i * 9));
    m_saveAs = m_home + "/strip.png";
    QPointer<CSavePicDlg> dialog = new CSavePicDlg(2, &board, nullptr, 10);
    dialog->showFullScreen();
    ASSERT_TRUE(RunToEnd(dialog));
    EXPECT_EQ(m_home + "/StripView.png", m_proposed);
    QImage saved(QString::fromStdString(m_saveAs), "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(QSize(4, 2), saved.size());
    const QImage pixels = saved.convertToFormat(QImage::Format_ARGB32);
    for (int p = 0; p < 8; ++p) {
        const unsigned char* in = board.bytes.data() + 3 * p;
        // In memory blue, green, red, 255: the captured bytes in order.
        EXPECT_EQ(qRgba(in[2], in[1], in[0], 255), pixels.pixel(p % 4, p / 4)) << p;
    }
}

TEST_F(SavePicDlgTest, FailuresEndInTheBoxAndNothingIsSaved)
{
    struct Case {
        const char* name;
        bool withBoard;
    };
    for (const Case& c : {Case{"capture refused", true}, Case{"no board", false}}) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        m_proposed.clear();
        CCapturingBoard board;
        board.fail = true;
        QPointer<CSavePicDlg> dialog = new CSavePicDlg(0, c.withBoard ? &board : nullptr, nullptr, 10);
        dialog->showFullScreen();
        ASSERT_TRUE(RunToEnd(dialog));
        EXPECT_EQ(c.withBoard ? 1 : 0, board.captures);
        EXPECT_EQ(std::vector<std::string>{"The save operation is failed."}, m_boxes);
        EXPECT_TRUE(m_proposed.empty()) << "no save dialog";
    }
}

TEST_F(SavePicDlgTest, EscapeDuringTheCountCapturesNothing)
{
    CCapturingBoard board;
    QPointer<CSavePicDlg> dialog = new CSavePicDlg(2, &board, nullptr, 100);
    dialog->showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    QLabel* count = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->size() == QSize(40, 40))
            count = label;
    ASSERT_NE(nullptr, count);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return count->text() == "5"; }, 20000));
    Shot(*dialog, "count-down");
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    ASSERT_TRUE(RunToEnd(dialog)) << "Escape closes the dialog";
    QTest::qWait(300);
    EXPECT_EQ(0, board.captures);
    EXPECT_TRUE(m_proposed.empty());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(SavePicDlgTest, TargetPromptAndCountAreLaidOutOnTheScreen)
{
    QPointer<CSavePicDlg> dialog = new CSavePicDlg(2, nullptr, nullptr, 100000);
    dialog->showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    EXPECT_EQ(QRect(0, 0, 1920, 1080), dialog->geometry());
    QLabel* target = nullptr;
    QLabel* prompt = nullptr;
    QLabel* count = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->pixmap())
            target = label;
        else if (label->text().startsWith("Press and hold your pen on the target."))
            prompt = label;
        else
            count = label;
    }
    ASSERT_TRUE(target && prompt && count);
    EXPECT_EQ(QPoint(960, 390), target->pos());
    EXPECT_EQ(QSize(64, 64), target->pixmap()->size());
    EXPECT_EQ(target->pixmap()->size(), target->size());
    const int w = prompt->sizeHint().width();
    EXPECT_EQ(QRect((1920 - w) / 2, 540, w, 40), prompt->geometry());
    EXPECT_EQ(QRect((1920 - w) / 2 + w, 540, 40, 40), count->geometry());
    EXPECT_EQ("Helvetica", prompt->font().family().toStdString());
    EXPECT_EQ(18, prompt->font().pointSize());
    EXPECT_TRUE(prompt->font().bold());
    // One screen: Space changes nothing.
    QTest::keyClick(dialog.data(), Qt::Key_Space);
    EXPECT_EQ(QRect(0, 0, 1920, 1080), dialog->geometry());
    Shot(*dialog, "capture");
    dialog->close();
}

class SavePicDlgTwoScreenTest : public SavePicDlgTest {
protected:
    static void SetUpTestSuite()
    {
        zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"1280x1024", "1024x768"}, true});
    }
};

TEST_F(SavePicDlgTwoScreenTest, SpaceMovesToTheOtherScreenAndBack)
{
    QDesktopWidget* desktop = QApplication::desktop();
    ASSERT_EQ(2, desktop->screenCount());
    QPointer<CSavePicDlg> dialog = new CSavePicDlg(2, nullptr, nullptr, 100000);
    dialog->showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    const int first = desktop->primaryScreen();
    const int second = (first + 1) % 2;
    EXPECT_EQ(desktop->screenGeometry(first).size(), dialog->geometry().size());
    QTest::keyClick(dialog.data(), Qt::Key_Space);
    EXPECT_EQ(desktop->screenGeometry(second), dialog->geometry());
    QTest::keyClick(dialog.data(), Qt::Key_Space);
    EXPECT_EQ(desktop->screenGeometry(first), dialog->geometry());
    dialog->close();
}

}  // namespace save_pic_dlg_test
