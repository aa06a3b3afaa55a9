// The button row as a user sees it: which buttons show and are enabled by routing, final flag and
// completeness (Cancel with Next), the default button, the options, the texts per style, the order
// of the row, custom layouts and buttons, and the signals of Help and the custom buttons.

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <iterator>

#include "FrameworkTestSupport.h"
#include "QtMessageCheck.h"

namespace frameworkbuttonstest {

using frameworktest::ButtonStates;
using frameworktest::HookLog;
using frameworktest::RecordingPage;

const char* const kButtonNames[] = {"Back", "Next", "Finish", "Cancel", "Help",
                                    "Custom1", "Custom2", "Custom3"};

class FrameworkButtonsTest : public frameworktest::FrameworkTest {
protected:
    // Two recording pages under ids 0 and 1.
    void MakePages(QtWizard& wizard)
    {
        m_first = new RecordingPage(&m_log, "p0");
        m_second = new RecordingPage(&m_log, "p1");
        wizard.addPage(m_first);
        wizard.addPage(m_second);
    }

    // The shown buttons of the row, left to right.
    static QStringList RowOrder(const QtWizard& wizard)
    {
        std::vector<std::pair<int, QString>> shown;
        for (int id = QtWizard::BackButton; id <= QtWizard::CustomButton3; ++id) {
            const QAbstractButton* button = wizard.button(QtWizard::WizardButton(id));
            if (button->isVisible())
                shown.emplace_back(button->mapTo(&wizard, QPoint()).x(), kButtonNames[id]);
        }
        std::sort(shown.begin(), shown.end());
        QStringList names;
        for (const auto& entry : shown)
            names << entry.second;
        return names;
    }

    // The room between two shown buttons of the row.
    static int Gap(const QtWizard& wizard, QtWizard::WizardButton left, QtWizard::WizardButton right)
    {
        const QAbstractButton* a = wizard.button(left);
        const QAbstractButton* b = wizard.button(right);
        return b->mapTo(&wizard, QPoint()).x() - (a->mapTo(&wizard, QPoint()).x() + a->width());
    }

    HookLog m_log;
    RecordingPage* m_first = nullptr;
    RecordingPage* m_second = nullptr;
};

TEST_F(FrameworkButtonsTest, RoutingFinalFlagAndCompletenessDecideTheButtons)
{
    struct Case {
        const char* name;
        int next;            // nextId() of the start page
        bool finalOnExecute;
        bool complete;
        const char* states;  // on entry
        const char* defaultButton;
        const char* statesWhenComplete;  // after the page turns complete and says so
    };
    const Case cases[] = {
        {"next id -1", -1, false, true, "Back:v- Next:-- Finish:ve Cancel:v-", "Finish", nullptr},
        {"next id -1, incomplete", -1, false, false, "Back:v- Next:-- Finish:v- Cancel:v-", "Finish",
         "Back:v- Next:-- Finish:ve Cancel:v-"},
        {"setFinal in ExecutePage with a next id", 1, true, true,
         "Back:v- Next:ve Finish:ve Cancel:ve", "Next", nullptr},
        {"setFinal in ExecutePage, incomplete", 1, true, false,
         "Back:v- Next:v- Finish:v- Cancel:v-", "Next", "Back:v- Next:ve Finish:ve Cancel:ve"},
        {"incomplete page with a next id", 1, false, false, "Back:v- Next:v- Finish:-- Cancel:v-",
         "Next", "Back:v- Next:ve Finish:-- Cancel:ve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        MakePages(wizard);
        m_first->next = c.next;
        m_first->finalOnExecute = c.finalOnExecute;
        m_first->complete = c.complete;
        ASSERT_TRUE(ShowWizard(wizard));
        EXPECT_EQ(ButtonStates(wizard), c.states);
        const auto* next = static_cast<QPushButton*>(wizard.button(QtWizard::NextButton));
        const auto* finish = static_cast<QPushButton*>(wizard.button(QtWizard::FinishButton));
        EXPECT_EQ(next->isDefault(), std::string(c.defaultButton) == "Next");
        EXPECT_EQ(finish->isDefault(), std::string(c.defaultButton) == "Finish");
        if (c.statesWhenComplete) {
            m_first->SetComplete(true);
            EXPECT_EQ(wizard.currentId(), 0);
            EXPECT_EQ(ButtonStates(wizard), c.statesWhenComplete);
        }
    }
}

TEST_F(FrameworkButtonsTest, OptionsChangeTheButtonsOfTheShownPage)
{
    struct Case {
        QtWizard::WizardOption option;
        int page;            // 0 the start page, 1 the last page
        const char* states;
    };
    const Case cases[] = {
        {QtWizard::NoBackButtonOnStartPage, 0, "Back:-- Next:ve Finish:-- Cancel:ve"},
        {QtWizard::NoBackButtonOnStartPage, 1, "Back:ve Next:-- Finish:ve Cancel:v-"},
        {QtWizard::NoBackButtonOnLastPage, 1, "Back:-e Next:-- Finish:ve Cancel:v-"},
        {QtWizard::DisabledBackButtonOnLastPage, 1, "Back:v- Next:-- Finish:ve Cancel:v-"},
        {QtWizard::HaveNextButtonOnLastPage, 1, "Back:ve Next:v- Finish:ve Cancel:v-"},
        {QtWizard::HaveFinishButtonOnEarlyPages, 0, "Back:v- Next:ve Finish:v- Cancel:ve"},
        {QtWizard::NoCancelButton, 0, "Back:v- Next:ve Finish:-- Cancel:-e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("option 0x%1 on page %2").arg(int(c.option), 0, 16).arg(c.page).toStdString());
        QtWizard wizard;
        MakePages(wizard);
        ASSERT_TRUE(ShowWizard(wizard));
        if (c.page == 1)
            Click(wizard, QtWizard::NextButton);
        wizard.setOption(c.option);
        EXPECT_TRUE(wizard.testOption(c.option));
        EXPECT_EQ(ButtonStates(wizard), c.states);
    }
}

TEST_F(FrameworkButtonsTest, MacStyleTextsReplaceTheDefaultsButNotTheProgramsOwn)
{
    QtWizard wizard;
    wizard.setOption(QtWizard::HaveHelpButton);
    wizard.setButtonText(QtWizard::NextButton, "Onward");
    struct Row {
        QtWizard::WizardButton which;
        const char* classic;
        const char* mac;
    };
    const Row rows[] = {
        {QtWizard::BackButton, "< &Back", "Go Back"},
        {QtWizard::NextButton, "Onward", "Onward"},
        {QtWizard::FinishButton, "&Finish", "Done"},
        {QtWizard::CancelButton, "Cancel", "Quit"},
        {QtWizard::HelpButton, "&Help", "Help"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(wizard.buttonText(row.which), row.classic) << kButtonNames[row.which];
    wizard.setWizardStyle(QtWizard::MacStyle);
    for (const Row& row : rows)
        EXPECT_EQ(wizard.buttonText(row.which), row.mac) << kButtonNames[row.which];
    wizard.setWizardStyle(QtWizard::ModernStyle);
    for (const Row& row : rows)
        EXPECT_EQ(wizard.buttonText(row.which), row.classic) << kButtonNames[row.which];
}

TEST_F(FrameworkButtonsTest, TheRowFollowsTheOptions)
{
    struct Case {
        const char* name;
        QtWizard::WizardOptions options;
        QStringList order;
    };
    const QtWizard::WizardOptions all = QtWizard::HaveFinishButtonOnEarlyPages;
    const Case cases[] = {
        {"no options", all, {"Back", "Next", "Finish", "Cancel"}},
        {"HaveHelpButton", all | QtWizard::HaveHelpButton, {"Help", "Back", "Next", "Finish", "Cancel"}},
        {"Help on the right", all | QtWizard::HaveHelpButton | QtWizard::HelpButtonOnRight,
         {"Back", "Next", "Finish", "Cancel", "Help"}},
        {"Cancel on the left", all | QtWizard::CancelButtonOnLeft, {"Cancel", "Back", "Next", "Finish"}},
        {"no Cancel", all | QtWizard::NoCancelButton, {"Back", "Next", "Finish"}},
        {"custom buttons 1 and 3", all | QtWizard::HaveCustomButton1 | QtWizard::HaveCustomButton3,
         {"Custom1", "Custom3", "Back", "Next", "Finish", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        MakePages(wizard);
        ASSERT_TRUE(ShowWizard(wizard));
        wizard.setOptions(c.options);
        EXPECT_EQ(RowOrder(wizard), c.order);
    }

    // Help sits apart at the left, after it the stretch; the rest keep together at the right.
    QtWizard wizard;
    MakePages(wizard);
    wizard.setOptions(all | QtWizard::HaveHelpButton);
    ASSERT_TRUE(ShowWizard(wizard));
    EXPECT_GT(Gap(wizard, QtWizard::HelpButton, QtWizard::BackButton), 100);
    EXPECT_LT(Gap(wizard, QtWizard::FinishButton, QtWizard::CancelButton), 30);
}

TEST_F(FrameworkButtonsTest, ACustomLayoutIsCheckedThenLaidOutAsGiven)
{
    QtWizard wizard;
    MakePages(wizard);
    ASSERT_TRUE(ShowWizard(wizard));
    const QStringList defaults = RowOrder(wizard);
    {
        zbtest::ExpectQtWarnings expected({"QtWizard::setButtonLayout: Duplicate button in layout"});
        wizard.setButtonLayout({QtWizard::NextButton, QtWizard::Stretch, QtWizard::NextButton});
        EXPECT_EQ(expected.Seen(), 1u);
    }
    EXPECT_EQ(RowOrder(wizard), defaults);
    wizard.setButtonLayout({QtWizard::BackButton, QtWizard::WizardButton(9)});
    EXPECT_EQ(RowOrder(wizard), defaults);

    wizard.setButtonLayout({QtWizard::CancelButton, QtWizard::Stretch, QtWizard::CustomButton2,
                            QtWizard::NoButton, QtWizard::NextButton, QtWizard::BackButton});
    EXPECT_EQ(RowOrder(wizard), QStringList({"Cancel", "Custom2", "Next", "Back"}));
    // Tab runs through the row in the order given.
    const QtWizard::WizardButton tabOrder[] = {QtWizard::CancelButton, QtWizard::CustomButton2,
                                               QtWizard::NextButton, QtWizard::BackButton};
    for (size_t i = 0; i + 1 < std::size(tabOrder); ++i) {
        EXPECT_EQ(wizard.button(tabOrder[i])->nextInFocusChain(), wizard.button(tabOrder[i + 1]))
            << kButtonNames[tabOrder[i]];
    }
    // Finish is out of the row: it stays hidden on the last page too.
    Click(wizard, QtWizard::NextButton);
    EXPECT_EQ(RowOrder(wizard), QStringList({"Cancel", "Custom2", "Back"}));
    EXPECT_FALSE(wizard.button(QtWizard::FinishButton)->isVisible());
}

TEST_F(FrameworkButtonsTest, HelpAndCustomButtonsSignalAndOutOfRangeIdsDoNothing)
{
    QtWizard wizard;
    MakePages(wizard);
    wizard.setOptions(QtWizard::HaveHelpButton | QtWizard::HaveCustomButton2 | QtWizard::HaveCustomButton3);
    wizard.setButtonText(QtWizard::CustomButton2, "Second");
    ASSERT_TRUE(ShowWizard(wizard));
    QSignalSpy help(&wizard, &QtWizard::helpRequested);
    QSignalSpy custom(&wizard, &QtWizard::customButtonClicked);

    Click(wizard, QtWizard::HelpButton);
    Click(wizard, QtWizard::CustomButton3);
    Click(wizard, QtWizard::CustomButton2);
    EXPECT_EQ(help.size(), 1);
    ASSERT_EQ(custom.size(), 2);
    EXPECT_EQ(custom.at(0).at(0).toInt(), 7);
    EXPECT_EQ(custom.at(1).at(0).toInt(), 6);
    EXPECT_EQ(wizard.currentId(), 0);
    EXPECT_EQ(wizard.buttonText(QtWizard::CustomButton2), "Second");
    EXPECT_EQ(wizard.buttonText(QtWizard::CustomButton3), "");

    for (int id : {-1, 8, 9}) {
        SCOPED_TRACE(id);
        const auto which = QtWizard::WizardButton(id);
        EXPECT_EQ(wizard.button(which), nullptr);
        EXPECT_EQ(wizard.buttonText(which), QString());
        wizard.setButtonText(which, "x");
        wizard.setButton(which, nullptr);
    }
    EXPECT_EQ(RowOrder(wizard), QStringList({"Help", "Custom2", "Custom3", "Back", "Next", "Cancel"}));
}

TEST_F(FrameworkButtonsTest, AButtonOfTheProgramReplacesTheOldOneAndKeepsItsText)
{
    QtWizard wizard;
    MakePages(wizard);
    QPointer<QAbstractButton> old = wizard.button(QtWizard::NextButton);
    auto* mine = new QPushButton("Go on", &wizard);
    wizard.setButton(QtWizard::NextButton, mine);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(wizard.button(QtWizard::NextButton), mine);
    wizard.setWizardStyle(QtWizard::MacStyle);
    EXPECT_EQ(mine->text(), "Go on");
    wizard.setWizardStyle(QtWizard::ClassicStyle);

    ASSERT_TRUE(ShowWizard(wizard));
    EXPECT_TRUE(mine->isVisible());
    EXPECT_TRUE(mine->isEnabled());
    QTest::mouseClick(mine, Qt::LeftButton);
    EXPECT_EQ(wizard.currentId(), 1);
    EXPECT_FALSE(mine->isVisible());
}

TEST_F(FrameworkButtonsTest, SettingTheSameButtonAgainKeepsItAndItsOneConnection)
{
    QtWizard wizard;
    MakePages(wizard);
    wizard.addPage(new RecordingPage(&m_log, "p2"));
    QPointer<QAbstractButton> next = wizard.button(QtWizard::NextButton);
    wizard.setButton(QtWizard::NextButton, next);
    ASSERT_FALSE(next.isNull());
    EXPECT_EQ(wizard.button(QtWizard::NextButton), next.data());

    ASSERT_TRUE(ShowWizard(wizard));
    Click(wizard, QtWizard::NextButton);
    EXPECT_EQ(wizard.currentId(), 1);
}

}  // namespace frameworkbuttonstest
