// Named fields across the pages of a wizard: mandatory fields keeping a page incomplete, a radio
// button read from another page, a validated line edit, values restored by Back, the default
// property table and the warnings for duplicate and unknown names.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "FrameworkTestSupport.h"
#include "QtMessageCheck.h"

namespace frameworkfieldstest {

using frameworktest::ButtonStates;
using frameworktest::HookLog;
using frameworktest::RecordingPage;

// A page that judges its completeness itself, as the intro page does.
class SelfJudgingPage : public RecordingPage {
public:
    using RecordingPage::RecordingPage;
    bool isComplete() const override { return true; }
};

class FrameworkFieldsTest : public frameworktest::FrameworkTest {
protected:
    HookLog m_log;
};

TEST_F(FrameworkFieldsTest, AMandatoryProgressBarKeepsItsPageIncomplete)
{
    struct Case {
        const char* name;
        bool selfJudging;
        const char* states;
    };
    const Case cases[] = {
        {"default isComplete", false, "Back:v- Next:v- Finish:-- Cancel:v-"},
        {"page that overrides isComplete", true, "Back:v- Next:ve Finish:-- Cancel:ve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        RecordingPage* page = c.selfJudging ? new SelfJudgingPage(&m_log, "p0")
                                            : new RecordingPage(&m_log, "p0");
        auto* bar = new QProgressBar(page);
        bar->setRange(0, 100);
        page->registerField("mProgressBar*", bar);
        wizard.addPage(page);
        wizard.addPage(new RecordingPage(&m_log, "p1"));
        ASSERT_TRUE(ShowWizard(wizard));
        EXPECT_EQ(ButtonStates(wizard), c.states);

        // The bar is of no class of the table: it has no property to read, write or watch.
        bar->setValue(60);
        Q_EMIT page->completeChanged();
        EXPECT_EQ(ButtonStates(wizard), c.states);
        EXPECT_FALSE(wizard.field("mProgressBar").isValid());
        zbtest::ExpectQtWarnings expected({"QtWizard::setField: Couldn't write to property"});
        wizard.setField("mProgressBar", 10);
        EXPECT_EQ(expected.Seen(), 1u);
        EXPECT_EQ(bar->value(), 60);
    }
}

TEST_F(FrameworkFieldsTest, ARadioButtonIsReadFromAnotherPage)
{
    QtWizard wizard;
    auto* first = new RecordingPage(&m_log, "p0");
    auto* layout = new QVBoxLayout(first);
    auto* nearButton = new QRadioButton("Near", first);
    auto* farButton = new QRadioButton("Far", first);
    layout->addWidget(nearButton);
    layout->addWidget(farButton);
    nearButton->setChecked(true);
    // One registered before the page joins the wizard, one after.
    first->registerField("nearButton", nearButton);
    wizard.addPage(first);
    first->registerField("farButton", farButton);
    auto* second = new RecordingPage(&m_log, "p1");
    QVariant seen;
    second->onExecute = [&] { seen = second->field("farButton"); };
    wizard.addPage(second);
    ASSERT_TRUE(ShowWizard(wizard));
    EXPECT_EQ(first->field("farButton"), QVariant(false));

    QTest::mouseClick(farButton, Qt::LeftButton, Qt::NoModifier, QPoint(8, farButton->height() / 2));
    ASSERT_TRUE(farButton->isChecked());
    Click(wizard, QtWizard::NextButton);
    ASSERT_EQ(wizard.currentId(), 1);
    EXPECT_EQ(seen.type(), QVariant::Bool);
    EXPECT_TRUE(seen.toBool());
    EXPECT_FALSE(second->field("nearButton").toBool());
}

TEST_F(FrameworkFieldsTest, AValidatedLineEditCompletesItsPageWhenChangedAndAcceptable)
{
    QtWizard wizard;
    auto* page = new RecordingPage(&m_log, "p0");
    auto* edit = new QLineEdit("ab", page);
    edit->setValidator(new QRegExpValidator(QRegExp("[a-z]{2,5}"), edit));
    page->registerField("code*", edit);
    wizard.addPage(page);
    wizard.addPage(new RecordingPage(&m_log, "p1"));
    ASSERT_TRUE(ShowWizard(wizard));
    QSignalSpy changes(page, &QtWizardPage::completeChanged);
    edit->setFocus();
    edit->end(false);

    struct Step {
        const char* keys;  // typed; "\b" is Backspace
        const char* text;
        int emitted;       // completeChanged() so far
        bool nextEnabled;
    };
    // The first evaluation always reports; later ones only a change of completeness.
    const Step steps[] = {
        {"c", "abc", 1, true},   {"d", "abcd", 1, true}, {"\b", "abc", 1, true},
        {"\b", "ab", 2, false},  // the initial text again
        {"\b", "a", 2, false},   // not acceptable, still incomplete
        {"x", "ax", 3, true},    {"9", "ax", 3, true},   // refused by the validator
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        if (std::string(step.keys) == "\b")
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, step.keys);
        EXPECT_EQ(edit->text(), step.text);
        EXPECT_EQ(changes.size(), step.emitted);
        EXPECT_EQ(wizard.button(QtWizard::NextButton)->isEnabled(), step.nextEnabled);
        EXPECT_EQ(wizard.button(QtWizard::CancelButton)->isEnabled(), step.nextEnabled);
    }
    EXPECT_EQ(wizard.field("code"), QVariant("ax"));
}

TEST_F(FrameworkFieldsTest, BackRestoresTheInitialValuesUnlessPagesAreIndependent)
{
    for (bool independent : {false, true}) {
        SCOPED_TRACE(independent ? "IndependentPages" : "no options");
        QtWizard wizard;
        wizard.setOption(QtWizard::IndependentPages, independent);
        wizard.addPage(new RecordingPage(&m_log, "p0"));
        auto* page = new RecordingPage(&m_log, "p1");
        auto* layout = new QVBoxLayout(page);
        auto* count = new QSpinBox(page);
        count->setValue(3);
        auto* flag = new QCheckBox("Flag", page);
        layout->addWidget(count);
        layout->addWidget(flag);
        page->registerField("count", count);
        page->registerField("flag", flag);
        wizard.addPage(page);
        ASSERT_TRUE(ShowWizard(wizard));
        Click(wizard, QtWizard::NextButton);

        wizard.setField("count", 7);
        QTest::mouseClick(flag, Qt::LeftButton, Qt::NoModifier, QPoint(8, flag->height() / 2));
        ASSERT_EQ(count->value(), 7);
        ASSERT_TRUE(flag->isChecked());

        Click(wizard, QtWizard::BackButton);
        EXPECT_EQ(wizard.field("count"), QVariant(independent ? 7 : 3));
        EXPECT_EQ(wizard.field("flag"), QVariant(independent));
    }
}

TEST_F(FrameworkFieldsTest, TheNearestClassOfTheDefaultTableWinsAndLaterRowsReplaceEarlierOnes)
{
    QtWizard wizard;
    auto* page = new RecordingPage(&m_log, "p0");
    wizard.addPage(page);
    auto* spin = new QSpinBox(page);
    spin->setRange(-5, 50);
    spin->setValue(12);
    auto* decimal = new QDoubleSpinBox(page);
    decimal->setValue(2.5);

    // A row for the base class: QSpinBox keeps its own nearer row; QDoubleSpinBox takes it.
    wizard.setDefaultProperty("QAbstractSpinBox", "text", SIGNAL(editingFinished()));
    page->registerField("spin", spin);
    page->registerField("decimal", decimal);
    EXPECT_EQ(wizard.field("spin"), QVariant(12));
    EXPECT_EQ(wizard.field("decimal"), QVariant(decimal->text()));

    // A later QSpinBox row replaces the built-in one for fields added afterwards.
    wizard.setDefaultProperty("QSpinBox", "minimum", SIGNAL(valueChanged(int)));
    page->registerField("spinMinimum", spin);
    EXPECT_EQ(wizard.field("spinMinimum"), QVariant(-5));
    EXPECT_EQ(wizard.field("spin"), QVariant(12));

    // A property given by the caller is used as it stands.
    page->registerField("spinMaximum", spin, "maximum");
    EXPECT_EQ(wizard.field("spinMaximum"), QVariant(50));
}

TEST_F(FrameworkFieldsTest, DuplicateAndUnknownNamesWarnAndChangeNothing)
{
    QtWizard wizard;
    auto* page = new RecordingPage(&m_log, "p0");
    auto* first = new QLineEdit("first", page);
    auto* second = new QLineEdit("second", page);
    page->registerField("name", first);
    page->registerField("name*", second);
    {
        zbtest::ExpectQtWarnings expected({"QtWizard::addField: Duplicate field 'name'"});
        wizard.addPage(page);
        EXPECT_EQ(expected.Seen(), 1u);
    }
    EXPECT_EQ(wizard.field("name"), QVariant("first"));
    {
        zbtest::ExpectQtWarnings expected({"QtWizard::addField: Duplicate field 'name'"});
        page->registerField("name", second);
        EXPECT_EQ(expected.Seen(), 1u);
    }
    {
        zbtest::ExpectQtWarnings expected({"QtWizard::field: No such field 'nope'",
                                           "QtWizard::setField: No such field 'nope'"});
        EXPECT_FALSE(wizard.field("nope").isValid());
        wizard.setField("nope", "x");
        EXPECT_EQ(expected.Seen(), 2u);
    }
    {
        auto* spin = new QSpinBox(page);
        page->registerField("spin", spin);
        zbtest::ExpectQtWarnings expected({"QtWizard::setField: Couldn't write to property"});
        wizard.setField("spin", QVariant::fromValue(QSize(1, 2)));
        EXPECT_EQ(expected.Seen(), 1u);
        EXPECT_EQ(spin->value(), 0);
    }
    // The mandatory duplicate was dropped: the page is complete.
    EXPECT_TRUE(page->isComplete());

    // A page outside a wizard reads nothing and writes nothing, silently.
    RecordingPage alone(&m_log, "alone");
    auto* box = new QCheckBox(&alone);
    alone.registerField("box*", box);
    EXPECT_FALSE(alone.field("box").isValid());
    alone.setField("box", true);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(alone.isComplete());
}

TEST_F(FrameworkFieldsTest, AFieldWhoseWidgetIsGoneReadsNothingAndBackStillWorks)
{
    QtWizard wizard;
    wizard.addPage(new RecordingPage(&m_log, "p0"));
    auto* page = new RecordingPage(&m_log, "p1");
    auto* box = new QCheckBox("Rebuilt on every visit", page);
    page->registerField("box", box);
    wizard.addPage(page);
    ASSERT_TRUE(ShowWizard(wizard));
    Click(wizard, QtWizard::NextButton);
    ASSERT_EQ(wizard.field("box"), QVariant(false));

    delete box;
    Click(wizard, QtWizard::BackButton);
    EXPECT_EQ(wizard.currentId(), 0);
    EXPECT_FALSE(wizard.field("box").isValid());
    zbtest::ExpectQtWarnings expected({"QtWizard::setField: Couldn't write to property"});
    wizard.setField("box", true);
    EXPECT_EQ(expected.Seen(), 1u);
}

}  // namespace frameworkfieldstest
