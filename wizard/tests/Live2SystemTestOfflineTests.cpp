// The two system test pages without a service: every text they share is translated in the page
// class's own context, and with nothing reachable the query ends by its time-out and a reset
// gives up after its polls.

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <string>

#include "Beamora60SystemTest.h"
#include "Live2SystemTestSupport.h"
#include "PellionSystemTest.h"

namespace live2_system_test_offline {

// Marks the shared texts of the one context it serves.
class PageTranslator : public QTranslator {
public:
    explicit PageTranslator(const char* context) : m_context(context) {}
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (m_context != context)
            return QString();
        const std::string source(sourceText);
        if (source == "Test" || source == "Reset" || source == "<b>System test</b>" || source == "Testing..." ||
            source == "Resetting..." || source == "<b>Unable to reset.</b>")
            return QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText));
        return QString();
    }
    bool isEmpty() const override { return false; }

private:
    std::string m_context;
};

class Live2SystemTestOfflineTest : public linkmedictest::LinkmedicStubTest {
protected:
    static QStringList Lines(QTextEdit* view) { return live2_system_test_support::ResultLines(view); }
};

TEST_F(Live2SystemTestOfflineTest, SharedTextsInThePagesContextAndNoServiceEndsByTimeOutAndGivesUp)
{
    struct Case {
        const char* context;
        int id;
        QStringList afterTest;
    };
    const Case cases[] = {
        {"PellionSystemTest", 21,
         {"[Testing...]", "Master or one of the cameras isn't responding.", "Solution: Press Reset."}},
        {"Beamora60SystemTest", 29, {"[Testing...]", "Solution: Press Reset."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        PageTranslator translator(c.context);
        ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
        MakeWizard();
        auto* page = qobject_cast<SystemTestPage*>(Wizard().page(c.id));
        ASSERT_NE(page, nullptr);
        page->m_nErrorsTimeoutMs = 200;
        page->m_nResetPollMs = 50;
        EnterPage(c.id);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Wizard()));
        EXPECT_EQ(page->testButton()->text(), QString("[Test]"));
        EXPECT_EQ(page->resetButton()->text(), QString("[Reset]"));
        bool heading = false;
        for (QLabel* label : page->findChildren<QLabel*>())
            heading = heading || label->text() == "[<b>System test</b>]";
        EXPECT_TRUE(heading);

        QTest::mouseClick(page->testButton(), Qt::LeftButton);
        EXPECT_TRUE(linkmedictest::Within([&] { return page->testButton()->isEnabled(); }));
        EXPECT_EQ(Lines(page->resultView()), c.afterTest);
        ASSERT_TRUE(page->resetButton()->isEnabled());

        // The unknown board's status never counts as back: the fourth poll gives up.
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        EXPECT_TRUE(linkmedictest::Within([&] { return page->testButton()->isEnabled(); }));
        EXPECT_EQ(Lines(page->resultView()), (QStringList{"[Resetting...]", "[Unable to reset.]"}));
        CloseWizard();
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace live2_system_test_offline
