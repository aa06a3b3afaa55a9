// What pages and the wizard window build on: the fixed values of the enumerations, the members of
// the meta-objects, the wizard-level hooks (ExecutePage of the page called directly), the context
// of the button texts' translation, a new wizard's state, and where a page goes in the page frame.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTranslator>
#include <QVBoxLayout>

#include "FrameworkTestSupport.h"

namespace frameworkcontracttest {

using frameworktest::HookLog;
using frameworktest::RecordingPage;

class FrameworkContractTest : public frameworktest::FrameworkTest {
protected:
    HookLog m_log;
};

TEST_F(FrameworkContractTest, TheEnumerationsKeepTheirValues)
{
    struct Row {
        const char* name;
        int value;
        int expected;
    };
    const Row rows[] = {
        {"BackButton", QtWizard::BackButton, 0},
        {"NextButton", QtWizard::NextButton, 1},
        {"FinishButton", QtWizard::FinishButton, 2},
        {"CancelButton", QtWizard::CancelButton, 3},
        {"HelpButton", QtWizard::HelpButton, 4},
        {"CustomButton1", QtWizard::CustomButton1, 5},
        {"CustomButton3", QtWizard::CustomButton3, 7},
        {"Stretch", QtWizard::Stretch, 8},
        {"NoButton", QtWizard::NoButton, -1},
        {"WatermarkPixmap", QtWizard::WatermarkPixmap, 0},
        {"BannerPixmap", QtWizard::BannerPixmap, 2},
        {"BackgroundPixmap", QtWizard::BackgroundPixmap, 3},
        {"ClassicStyle", QtWizard::ClassicStyle, 0},
        {"ModernStyle", QtWizard::ModernStyle, 1},
        {"MacStyle", QtWizard::MacStyle, 2},
        {"Backward", QtWizard::Backward, 0},
        {"Forward", QtWizard::Forward, 1},
        {"IndependentPages", QtWizard::IndependentPages, 0x1},
        {"NoDefaultButton", QtWizard::NoDefaultButton, 0x8},
        {"DisabledBackButtonOnLastPage", QtWizard::DisabledBackButtonOnLastPage, 0x40},
        {"HaveFinishButtonOnEarlyPages", QtWizard::HaveFinishButtonOnEarlyPages, 0x100},
        {"NoCancelButton", QtWizard::NoCancelButton, 0x200},
        {"HelpButtonOnRight", QtWizard::HelpButtonOnRight, 0x1000},
        {"HaveCustomButton3", QtWizard::HaveCustomButton3, 0x8000},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.value, row.expected) << row.name;
}

TEST_F(FrameworkContractTest, TheMetaObjectsCarryTheSignalsSlotsAndProperties)
{
    struct Row {
        const QMetaObject* meta;
        const char* kind;  // "signal", "slot" or "property"
        const char* name;
    };
    const QMetaObject* wizard = &QtWizard::staticMetaObject;
    const QMetaObject* page = &QtWizardPage::staticMetaObject;
    const Row rows[] = {
        {wizard, "signal", "currentIdChanged(int)"},
        {wizard, "signal", "helpRequested()"},
        {wizard, "signal", "customButtonClicked(int)"},
        {wizard, "slot", "back()"},
        {wizard, "slot", "next()"},
        {wizard, "slot", "restart()"},
        {wizard, "slot", "emitCustomButtonClicked()"},
        {wizard, "slot", "updateButtonsEnabledState()"},
        {wizard, "property", "wizardStyle"},
        {wizard, "property", "options"},
        {wizard, "property", "titleFormat"},
        {wizard, "property", "subTitleFormat"},
        {wizard, "property", "startId"},
        {wizard, "property", "currentId"},
        {page, "signal", "completeChanged()"},
        {page, "slot", "maybeEmitCompleteChanged()"},
        {page, "slot", "updateCachedCompleteState()"},
        {page, "property", "title"},
        {page, "property", "subTitle"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.meta->className()) + " " + row.name);
        const std::string kind = row.kind;
        if (kind == "property") {
            EXPECT_GE(row.meta->indexOfProperty(row.name), row.meta->propertyOffset());
            continue;
        }
        const int index = row.meta->indexOfMethod(row.name);
        ASSERT_GE(index, row.meta->methodOffset());
        EXPECT_EQ(row.meta->method(index).methodType(),
                  kind == "signal" ? QMetaMethod::Signal : QMetaMethod::Slot);
    }
    // Nothing else: the classes add no methods of their own beyond these (overrides of QDialog's
    // slots stay QDialog's).
    for (const QMetaObject* meta : {wizard, page}) {
        QStringList own;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            own << QString::fromLatin1(meta->method(i).methodSignature());
        QStringList listed;
        for (const Row& row : rows) {
            if (row.meta == meta && std::string(row.kind) != "property")
                listed << QLatin1String(row.name);
        }
        own.sort();
        listed.sort();
        EXPECT_EQ(own, listed) << meta->className();
    }
    // currentId is read-only and notified by currentIdChanged.
    const QMetaProperty current = wizard->property(wizard->indexOfProperty("currentId"));
    EXPECT_FALSE(current.isWritable());
    EXPECT_EQ(current.notifySignal().methodSignature(), "currentIdChanged(int)");
}

TEST_F(FrameworkContractTest, ANewWizardStartsClassicWithoutOptions)
{
    QtWizard wizard;
    EXPECT_EQ(wizard.wizardStyle(), QtWizard::ClassicStyle);
    EXPECT_EQ(wizard.options(), QtWizard::WizardOptions());
    EXPECT_EQ(wizard.titleFormat(), Qt::AutoText);
    EXPECT_EQ(wizard.subTitleFormat(), Qt::AutoText);
    EXPECT_EQ(wizard.currentId(), -1);
    EXPECT_EQ(wizard.currentPage(), nullptr);
    for (int which = QtWizard::WatermarkPixmap; which <= QtWizard::BackgroundPixmap; ++which)
        EXPECT_TRUE(wizard.pixmap(QtWizard::WizardPixmap(which)).isNull()) << which;
    EXPECT_EQ(wizard.buttonText(QtWizard::BackButton), "< &Back");
    EXPECT_EQ(wizard.buttonText(QtWizard::NextButton), "&Next >");
    EXPECT_EQ(wizard.buttonText(QtWizard::FinishButton), "&Finish");
    EXPECT_EQ(wizard.buttonText(QtWizard::CancelButton), "Cancel");

    // A page outside a wizard: no routing, final, complete, pixmaps of its own only.
    RecordingPage page(&m_log, "alone");
    EXPECT_EQ(page.wizard(), nullptr);
    EXPECT_EQ(page.nextId(), -1);
    EXPECT_TRUE(page.isFinal());
    EXPECT_TRUE(page.isComplete());
    EXPECT_TRUE(page.pixmap(QtWizard::LogoPixmap).isNull());
}

// A wizard window that overrides every wizard-level hook.
class OverridingWizard : public QtWizard {
public:
    explicit OverridingWizard(HookLog* log) : m_log(log) {}

    int skipFrom = -1;  // nextId() leads from this page to the one after the next

    void initializePage(int id) override
    {
        m_log->lines << QStringLiteral("wizard-init %1").arg(id);
        QtWizard::initializePage(id);
    }
    void cleanupPage(int id) override
    {
        m_log->lines << QStringLiteral("wizard-cleanup %1").arg(id);
        QtWizard::cleanupPage(id);
    }
    int nextId() const override
    {
        return currentId() == skipFrom ? currentId() + 2 : QtWizard::nextId();
    }
    void ExecutePage(int id) override
    {
        m_log->lines << QStringLiteral("wizard-exec %1").arg(id);
        QtWizard::ExecutePage(id);
    }

private:
    HookLog* m_log;
};

TEST_F(FrameworkContractTest, WizardLevelHooksAreConsultedButExecutePageGoesToThePage)
{
    OverridingWizard wizard(&m_log);
    wizard.skipFrom = 0;
    for (int i = 0; i < 3; ++i)
        wizard.addPage(new RecordingPage(&m_log, QStringLiteral("p%1").arg(i)));
    ASSERT_TRUE(ShowWizard(wizard));
    Click(wizard, QtWizard::NextButton);
    EXPECT_EQ(wizard.currentId(), 2);
    Click(wizard, QtWizard::BackButton);

    EXPECT_EQ(m_log.Of({"wizard-init", "wizard-cleanup", "wizard-exec", "init", "exec", "cleanup"}),
              QStringList({"wizard-init 0", "init p0 cur=0 hist=", "exec p0 cur=0 hist=0",
                           "wizard-init 2", "init p2 cur=2 hist=0", "exec p2 cur=2 hist=0,2",
                           "wizard-cleanup 2", "cleanup p2 cur=2 hist=0,2",
                           "exec p0 cur=0 hist=0"}));
    m_log.Clear();
    wizard.ExecutePage(1);
    EXPECT_EQ(m_log.Of({"wizard-exec", "exec"}), QStringList({"wizard-exec 1", "exec p1 cur=0 hist=0"}));
}

// Answers for the context "QtWizard" only.
class WizardTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        if (QLatin1String(context) != QLatin1String("QtWizard"))
            return QString();
        if (QLatin1String(sourceText) == QLatin1String("&Next >"))
            return QStringLiteral("&Weiter >");
        if (QLatin1String(sourceText) == QLatin1String("Quit"))
            return QStringLiteral("Beenden");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

TEST_F(FrameworkContractTest, ButtonTextsAreTranslatedInTheContextQtWizard)
{
    WizardTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    QtWizard wizard;
    EXPECT_EQ(wizard.buttonText(QtWizard::NextButton), "&Weiter >");
    EXPECT_EQ(wizard.buttonText(QtWizard::BackButton), "< &Back");
    wizard.setWizardStyle(QtWizard::MacStyle);
    EXPECT_EQ(wizard.buttonText(QtWizard::CancelButton), "Beenden");
    QCoreApplication::removeTranslator(&translator);
}

TEST_F(FrameworkContractTest, APageThatGrowsVerticallyTakesTheRoomOfThePageFrame)
{
    QtWizard wizard;
    auto* growing = new RecordingPage(&m_log, "growing");
    auto* layout = new QVBoxLayout(growing);
    layout->addWidget(new QPlainTextEdit(growing));
    growing->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* plain = new RecordingPage(&m_log, "plain");
    wizard.addPage(growing);
    wizard.addPage(plain);

    auto* box = qobject_cast<QBoxLayout*>(wizard.findChild<QFrame*>("pageFrame")->layout());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->stretch(box->indexOf(growing)), 65536);
    EXPECT_EQ(box->stretch(box->indexOf(plain)), 0);
    // The pages sit between the top spacer and the bottom stretch.
    EXPECT_EQ(box->indexOf(growing), 1);
    EXPECT_EQ(box->indexOf(plain), 2);
    EXPECT_EQ(box->count(), 4);

    ASSERT_TRUE(ShowWizard(wizard));
    wizard.resize(wizard.width(), wizard.height() + 200);
    QCoreApplication::processEvents();
    const QWidget* frame = wizard.findChild<QFrame*>("pageFrame");
    EXPECT_GE(growing->height(), frame->height() - 10);
}

}  // namespace frameworkcontracttest
