// The cut-off check the page tests use, on push buttons held narrower than their style's usual
// minimum width: a text that fits inside the frame passes, one that does not is named.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "FrameworkTestSupport.h"
#include "WidgetChecks.h"

namespace cutoffcheck {

class CutOffCheckTest : public frameworktest::FrameworkTest {};

TEST_F(CutOffCheckTest, ANarrowPushButtonIsJudgedByTheRoomOfItsText)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* fits = new QPushButton(QStringLiteral("Veraze"), &window);
    auto* tooLong = new QPushButton(QStringLiteral("Veraze every board at once"), &window);
    for (QPushButton* button : {fits, tooLong}) {
        button->setMaximumWidth(70);
        layout->addWidget(button);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    ASSERT_GT(fits->sizeHint().width(), fits->width()) << "the style's minimum is wider than the button";

    const QStringList cutOff = zbtest::CutOffTexts(window);
    ASSERT_EQ(cutOff.size(), 1) << cutOff.join('\n').toStdString();
    EXPECT_TRUE(cutOff.front().startsWith(QStringLiteral("QPushButton \"Veraze every board"))) << cutOff.front().toStdString();
}

}  // namespace cutoffcheck
