// The navigation bar's back and forward buttons: an enabled arrow stands out dark and a disabled one
// plainly fainter; enabled, they are drawn as any push button.

#include <QIcon>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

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

    struct States {
        QImage enabled, disabled;
    };
    // The button with the picture, grabbed enabled and then disabled.
    static States Drawn(QPushButton& button, int picture)
    {
        button.setIcon(ResourceIcon(picture));
        button.setEnabled(true);
        States drawn{Grab(button), QImage()};
        button.setEnabled(false);
        drawn.disabled = Grab(button);
        return drawn;
    }

    // The back and forward buttons with their left-to-right pictures.
    std::vector<std::pair<QPushButton*, int>> Buttons() const
    {
        return {{m_form.previousNavButton, 352}, {m_form.forwardNavButton, 353}};
    }

    // Each pixel's grey distance, over the icon's square, from the face beside the square on its row.
    static std::vector<int> Distances(const QImage& image, const QSize& iconSize)
    {
        QRect square(QPoint(), iconSize + QSize(2, 2));
        square.moveCenter(image.rect().center());
        std::vector<int> distances;
        for (int y = square.top(); y <= square.bottom(); ++y) {
            const int face = qGray(image.pixel(square.left() - 2, y));
            for (int x = square.left(); x <= square.right(); ++x)
                distances.push_back(std::abs(qGray(image.pixel(x, y)) - face));
        }
        return distances;
    }

    // How far the icon stands out of the button's face: the sum of the distances.
    static long Ink(const QImage& image, const QSize& iconSize)
    {
        const std::vector<int> distances = Distances(image, iconSize);
        return std::accumulate(distances.begin(), distances.end(), 0L);
    }

    // The darkest stroke's distance from the face.
    static int Strongest(const QImage& image, const QSize& iconSize)
    {
        const std::vector<int> distances = Distances(image, iconSize);
        return distances.empty() ? 0 : *std::max_element(distances.begin(), distances.end());
    }

    QMainWindow m_window;
    Ui_TunewellClass m_form;
};

TEST_F(NavigationBar, ADisabledArrowIsPlainlyFainterThanAnEnabledOne)
{
    for (const auto& [button, picture] : Buttons()) {
        SCOPED_TRACE(button->objectName().toStdString());
        const States drawn = Drawn(*button, picture);
        const long enabled = Ink(drawn.enabled, button->iconSize());
        const long disabled = Ink(drawn.disabled, button->iconSize());
        EXPECT_GT(enabled, 0);
        EXPECT_LT(disabled, enabled / 2) << "enabled " << enabled << ", disabled " << disabled;
        EXPECT_GT(disabled, enabled / 20) << "the disabled arrow is still drawn";
    }
}

// Under the theme the program names, an enabled arrow stands out dark from the face, so that the
// faded disabled one reads as off beside it (a pale arrow and a paler one look alike).
TEST_F(NavigationBar, UnderTheNamedThemeAnEnabledArrowIsDarkAndADisabledOnePlainlyLighter)
{
    ASSERT_EQ(QStringLiteral("Adwaita"), QIcon::themeName());
    for (const auto& [button, picture] : Buttons()) {
        SCOPED_TRACE(button->objectName().toStdString());
        const States drawn = Drawn(*button, picture);
        const int enabled = Strongest(drawn.enabled, button->iconSize());
        const int disabled = Strongest(drawn.disabled, button->iconSize());
        EXPECT_GE(enabled, 128) << "the enabled arrow is pale";
        EXPECT_LE(disabled, enabled / 2) << "enabled " << enabled << ", disabled " << disabled;
        EXPECT_GT(disabled, 0);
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
