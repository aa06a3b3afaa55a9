#pragma once
// What the wizard framework tests share: a widget application on the suite's Xvfb, pages that
// record each hook with the wizard's current id and history, and a compact view of the state of
// the navigation buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QPainter>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

#include "QtTestApplication.h"
#include "QtWizard.h"
#include "QtWizardPage.h"
#include "XvfbFixture.h"

#include <ostream>

// GoogleTest prints Qt's strings as text.
#ifndef ZB_WIZARD_TEST_QSTRING_PRINTERS
#define ZB_WIZARD_TEST_QSTRING_PRINTERS
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << "{";
    for (int i = 0; i < list.size(); ++i)
        *out << (i ? ", " : " ") << '"' << list.at(i).toStdString() << '"';
    *out << " }";
}
#endif

namespace frameworktest {

// The hooks run so far, one line each: "<hook> <page> cur=<currentId> hist=<history>".
struct HookLog {
    QStringList lines;

    // The lines of the given hooks only, in order.
    QStringList Of(const QStringList& hooks) const
    {
        QStringList kept;
        for (const QString& line : lines) {
            if (hooks.contains(line.section(QLatin1Char(' '), 0, 0)))
                kept << line;
        }
        return kept;
    }
    // The lines of every hook but nextId and isComplete, which the wizard asks often.
    QStringList Visits() const { return Of({"init", "exec", "cleanup", "validate"}); }
    void Clear() { lines.clear(); }
};

constexpr int kBaseNextId = -2;  // RecordingPage::next: use the base class's routing

class RecordingPage : public QtWizardPage {
public:
    RecordingPage(HookLog* log, const QString& name, QWidget* parent = nullptr)
        : QtWizardPage(parent), m_log(log), m_name(name)
    {
        setTitle(name);
    }

    // Routing and answers the test sets.
    int next = kBaseNextId;
    bool finalOnExecute = false;
    bool complete = true;
    bool validates = true;
    std::function<void()> onExecute;

    // Changes the page's own completeness and tells the wizard, as a page author would.
    void SetComplete(bool on)
    {
        complete = on;
        Q_EMIT completeChanged();
    }

    void initializePage() override
    {
        Record("init");
        QtWizardPage::initializePage();
    }
    void cleanupPage() override
    {
        Record("cleanup");
        QtWizardPage::cleanupPage();
    }
    bool validatePage() override
    {
        Record("validate");
        return validates;
    }
    bool isComplete() const override
    {
        Record("isComplete");
        return complete && QtWizardPage::isComplete();
    }
    int nextId() const override
    {
        Record("nextId");
        return next == kBaseNextId ? QtWizardPage::nextId() : next;
    }
    void ExecutePage() override
    {
        Record("exec");
        if (finalOnExecute)
            setFinal(true);
        if (onExecute)
            onExecute();
    }

private:
    void Record(const char* hook) const
    {
        QStringList history;
        if (wizard()) {
            for (int id : wizard()->visitedPages())
                history << QString::number(id);
        }
        m_log->lines << QStringLiteral("%1 %2 cur=%3 hist=%4")
                            .arg(QLatin1String(hook), m_name)
                            .arg(wizard() ? wizard()->currentId() : -9)
                            .arg(history.join(QLatin1Char(',')));
    }

    HookLog* m_log;
    QString m_name;
};

// "Back:ve Next:v- Finish:-- Cancel:v-": per button v when shown (not hidden itself: the window
// may be hidden or its contents held back during a page switch), e when enabled, "-" else.
inline QString ButtonStates(const QtWizard& wizard, const QList<QtWizard::WizardButton>& which = {
                                QtWizard::BackButton, QtWizard::NextButton, QtWizard::FinishButton,
                                QtWizard::CancelButton})
{
    static const char* const names[] = {"Back", "Next", "Finish", "Cancel", "Help",
                                        "Custom1", "Custom2", "Custom3"};
    QStringList parts;
    for (QtWizard::WizardButton id : which) {
        const QAbstractButton* button = wizard.button(id);
        parts << QStringLiteral("%1:%2%3")
                     .arg(QLatin1String(names[id]))
                     .arg(!button->isHidden() ? QLatin1Char('v') : QLatin1Char('-'))
                     .arg(button->isEnabled() ? QLatin1Char('e') : QLatin1Char('-'));
    }
    return parts.join(QLatin1Char(' '));
}

// A picture of two colours and the given size.
inline QPixmap TwoColourPixmap(int width, int height, Qt::GlobalColor colour = Qt::darkBlue)
{
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(width / 4, height / 4, width / 2, height / 2, colour);
    return picture;
}

// The suite's X server and one widget application per case.
class FrameworkTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        m_app = std::make_unique<QtTestApplication>("xcb", "zbwizard_tests");
    }
    void TearDown() override { m_app.reset(); }

    // Shows the wizard and waits until its window is on the screen.
    static ::testing::AssertionResult ShowWizard(QtWizard& wizard)
    {
        wizard.show();
        if (!QTest::qWaitForWindowExposed(&wizard, 10000))
            return ::testing::AssertionFailure() << "the wizard window never showed";
        return ::testing::AssertionSuccess();
    }

    static void Click(QtWizard& wizard, QtWizard::WizardButton which)
    {
        QTest::mouseClick(wizard.button(which), Qt::LeftButton);
    }

    std::unique_ptr<QtTestApplication> m_app;
};

}  // namespace frameworktest
