// The navigation bar's back and forward buttons: disabled, their arrows are plainly fainter than
// enabled; enabled, they are drawn as any push button.

#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <utility>

#include "CResourceManager.h"
#include "Ui_Tunewell.h"
#include "WidgetTest.h"

namespace {

class NavigationBar : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        if (!ServerRunning())
            GTEST_SKIP() << "no X server";
        InitSettingsResources();
        m_form.setupUi(&m_window);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // The button's picture as the screen gets it.
    static QImage Grab(QPushButton& button) { return button.grab().toImage(); }

    // How far the icon stands out of the button's face: over the icon's square, the sum of each
    // pixel's grey distance from the face beside the square on its row.
    static long Ink(const QImage& image, const QSize& iconSize)
    {
        QRect square(QPoint(), iconSize + QSize(2, 2));
        square.moveCenter(image.rect().center());
        long ink = 0;
        for (int y = square.top(); y <= square.bottom(); ++y) {
            const int face = qGray(image.pixel(square.left() - 2, y));
            for (int x = square.left(); x <= square.right(); ++x)
                ink += std::abs(qGray(image.pixel(x, y)) - face);
        }
        return ink;
    }

    QMainWindow m_window;
    Ui_TunewellClass m_form;
};

TEST_F(NavigationBar, ADisabledArrowIsPlainlyFainterThanAnEnabledOne)
{
    for (const auto& button : {std::make_pair(m_form.previousNavButton, 352), std::make_pair(m_form.forwardNavButton, 353)}) {
        SCOPED_TRACE(button.first->objectName().toStdString());
        button.first->setIcon(ResourceIcon(button.second));
        button.first->setEnabled(true);
        const long enabled = Ink(Grab(*button.first), button.first->iconSize());
        button.first->setEnabled(false);
        const long disabled = Ink(Grab(*button.first), button.first->iconSize());
        EXPECT_GT(enabled, 0);
        EXPECT_LT(disabled, enabled / 2) << "enabled " << enabled << ", disabled " << disabled;
        EXPECT_GT(disabled, enabled / 20) << "the disabled arrow is still drawn";
    }
}

TEST_F(NavigationBar, AnEnabledButtonIsDrawnAsAPlainPushButton)
{
    QPushButton& back = *m_form.previousNavButton;
    back.setIcon(ResourceIcon(352));
    back.setEnabled(true);
    const QImage drawn = Grab(back);
    QPushButton plain(m_form.navigationFrame);
    plain.setIcon(back.icon());
    plain.setGeometry(back.geometry());
    plain.show();
    EXPECT_EQ(Grab(plain), drawn);
}

}  // namespace
