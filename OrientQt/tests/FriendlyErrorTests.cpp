// The error dialog as a user meets it under the suite's X server: its fixed form, the captions
// that change sides from right to left, OK and Escape, and a screenshot for a reviewer.

#include <gtest/gtest.h>
#include <QIcon>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "QtTestApplication.h"
#include "TestOutput.h"
#include "XvfbFixture.h"
#include "friendly.h"

namespace friendly_error_test {

struct LabelPlace {
    const char* name;
    QRect leftToRight;
    int rightToLeftX;
    const char* formText;  // empty for the four texts given to the dialog
};

const LabelPlace kLabels[] = {
    {"m_qlProblemTextLabel", QRect(150, 10, 330, 60), 40, ""},
    {"m_qlCauseTextLabel", QRect(150, 71, 330, 60), 10, ""},
    {"m_qlSolutionTextLabel", QRect(150, 140, 330, 81), 10, ""},
    {"m_qlOptionsTextLabel", QRect(150, 230, 330, 131), 10, ""},
    {"solutionLabel", QRect(10, 139, 130, 60), 326, "Solution:"},
    {"causeLabel", QRect(10, 71, 130, 60), 326, "Cause:   "},
    {"problemLabel", QRect(10, 10, 130, 60), 326, "Problem: "},
    {"optionsLabel", QRect(10, 230, 130, 60), 326, "Options: "},
};

class FriendlyErrorTest : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite()
    {
        zbtest::XvfbTest::SetUpTestSuite();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        if (ServerRunning())
            Application().reset(new QtTestApplication("xcb", "zborient_tests"));
    }
    static void TearDownTestSuite()
    {
        Application().reset();
        zbtest::XvfbTest::TearDownTestSuite();
    }

protected:
    void TearDown() override { QApplication::setLayoutDirection(Qt::LeftToRight); }

    std::unique_ptr<FriendlyError> Make(const QString& problem = "The board did not answer.")
    {
        QString title = "Orientation";
        QString problemText = problem;
        QString cause = "The board is not connected.";
        QString solution = "Connect the board and start again.";
        QString options = "Press OK to end the orientation.";
        return std::make_unique<FriendlyError>(title, problemText, cause, solution, options, 7u, nullptr);
    }

    static QLabel* Label(FriendlyError& dialog, const char* name) { return dialog.findChild<QLabel*>(name); }
    static QPushButton* Ok(FriendlyError& dialog) { return dialog.findChild<QPushButton*>("m_qpbYesButton"); }

    // Runs the dialog modally and does `act` once it shows; a dialog still open after 10 s ends
    // with -1.
    static int Exec(FriendlyError& dialog, std::function<void()> act)
    {
        std::function<void()> whenShown;
        whenShown = [&]() {
            if (!dialog.isVisible() || !QTest::qWaitForWindowExposed(&dialog, 1000)) {
                QTimer::singleShot(10, &dialog, whenShown);
                return;
            }
            act();
        };
        QTimer::singleShot(0, &dialog, whenShown);
        QTimer::singleShot(10000, &dialog, [&dialog]() { dialog.done(-1); });
        return dialog.exec();
    }

    static void Save(FriendlyError& dialog, const std::string& name)
    {
        const QPixmap shot = dialog.grab();
        const QString file = QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png");
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
    }

private:
    static std::unique_ptr<QtTestApplication>& Application()
    {
        static std::unique_ptr<QtTestApplication> application;
        return application;
    }
};

TEST_F(FriendlyErrorTest, IsAFixedFormWithTheTextsItWasGiven)
{
    std::unique_ptr<FriendlyError> dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_EQ(dialog->objectName(), "FriendlyDialog");
    EXPECT_EQ(dialog->size(), QSize(490, 420));
    EXPECT_EQ(dialog->minimumSize(), QSize(490, 420));
    EXPECT_EQ(dialog->maximumSize(), QSize(490, 420));
    EXPECT_EQ(dialog->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(dialog->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(dialog->windowTitle(), "Orientation");
    EXPECT_EQ(Label(*dialog, "m_qlProblemTextLabel")->text(), "The board did not answer.");
    EXPECT_EQ(Label(*dialog, "m_qlCauseTextLabel")->text(), "The board is not connected.");
    EXPECT_EQ(Label(*dialog, "m_qlSolutionTextLabel")->text(), "Connect the board and start again.");
    EXPECT_EQ(Label(*dialog, "m_qlOptionsTextLabel")->text(), "Press OK to end the orientation.");
    for (const LabelPlace& place : kLabels) {
        QLabel* label = Label(*dialog, place.name);
        ASSERT_NE(label, nullptr) << place.name;
        EXPECT_EQ(label->geometry(), place.leftToRight) << place.name;
        if (*place.formText)
            EXPECT_EQ(label->text(), place.formText) << place.name;
        EXPECT_EQ(label->wordWrap(), !*place.formText) << place.name;
        EXPECT_EQ(label->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop) << place.name;
        EXPECT_EQ(label->font().family(), "Nimbus Roman No9 L") << place.name;
        EXPECT_EQ(label->font().pointSize(), 10) << place.name;
        EXPECT_FALSE(label->font().bold() || label->font().italic() || label->font().underline()) << place.name;
    }
    QPushButton* ok = Ok(*dialog);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), QRect(200, 370, 90, 35));
    EXPECT_EQ(ok->font().pointSize(), 12);
    Save(*dialog, "friendly-error");
}

// The dialog has no icon of its own: it shows the program's.
TEST_F(FriendlyErrorTest, CarriesTheProgramsIcon)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(picture));
    std::unique_ptr<FriendlyError> dialog = Make();
    EXPECT_EQ(dialog->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    QApplication::setWindowIcon(QIcon());
}

TEST_F(FriendlyErrorTest, RightToLeftPutsTheCaptionsOnTheRightAndTheTextsOnTheLeft)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    std::unique_ptr<FriendlyError> dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    for (const LabelPlace& place : kLabels) {
        QRect expected = place.leftToRight;
        expected.moveLeft(place.rightToLeftX);
        EXPECT_EQ(Label(*dialog, place.name)->geometry(), expected) << place.name;
        EXPECT_LE(expected.right(), dialog->width()) << place.name;
    }
    EXPECT_EQ(dialog->size(), QSize(490, 420));
    Save(*dialog, "friendly-error-right-to-left");
}

TEST_F(FriendlyErrorTest, LongTextsWrapInsideTheirLabelsAndTheDialogNeverGrows)
{
    QString longText;
    for (int i = 0; i < 60; ++i)
        longText += "The board did not answer the orientation program in time. ";
    std::unique_ptr<FriendlyError> dialog = Make(longText);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->adjustSize();
    QApplication::processEvents();
    EXPECT_EQ(dialog->size(), QSize(490, 420));
    EXPECT_EQ(Label(*dialog, "m_qlProblemTextLabel")->geometry(), QRect(150, 10, 330, 60));
    EXPECT_EQ(Label(*dialog, "m_qlProblemTextLabel")->text(), longText);
}

TEST_F(FriendlyErrorTest, OkAcceptsAndCloses)
{
    std::unique_ptr<FriendlyError> dialog = Make();
    const int result = Exec(*dialog, [&]() { QTest::mouseClick(Ok(*dialog), Qt::LeftButton); });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(FriendlyErrorTest, EnterPressesOk)
{
    std::unique_ptr<FriendlyError> dialog = Make();
    const int result = Exec(*dialog, [&]() { QTest::keyClick(dialog.get(), Qt::Key_Return); });
    EXPECT_EQ(result, 1);
}

TEST_F(FriendlyErrorTest, EscapeOrTheWindowManagerRejects)
{
    std::unique_ptr<FriendlyError> dialog = Make();
    EXPECT_EQ(Exec(*dialog, [&]() { QTest::keyClick(dialog.get(), Qt::Key_Escape); }), 0);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Exec(*dialog, [&]() { dialog->close(); }), 0);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace friendly_error_test
