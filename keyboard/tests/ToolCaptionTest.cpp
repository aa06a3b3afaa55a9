// Captions of a tool window on a private X server: where their buttons go, the gradient by
// position, the title, dragging the window by the real pointer with magnetic screen edges, the
// right release that opens the custom dialog, and the caption's menu button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QRegion>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "CaptionButtons.h"
#include "CaptionModel.h"
#include "DockableWnd.h"
#include "PictureChecks.h"
#include "ToolCaption.h"
#include "ToolCaptionButton.h"

namespace toolcaptiontest {

const QColor kDark(64, 64, 80);
const QColor kLight(180, 180, 180);

// A window that keeps the snap state, as the tool window does.
class SnappingWindow : public QWidget, public DockableWndState {};

// Gradient ends may round a step apart from the colours they were given.
constexpr int kColourTolerance = 6;

std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

class ToolCaptionXvfbTest : public buttontest::ButtonXvfbTest {
protected:
    void TearDown() override
    {
        m_window.reset();
        m_caption.reset();
        m_controller.reset();
        buttontest::ButtonXvfbTest::TearDown();
    }

    // A caption on its own, shown at the size.
    CToolCaption& ShowCaption(QSize size, CCaptionModel* model, QString* title = nullptr)
    {
        m_caption = std::make_unique<CToolCaption>(23, nullptr, model, m_controller.get(), title);
        m_caption->resize(size);
        EXPECT_TRUE(ShowAt(*m_caption, QPoint(100, 100)));
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_caption->size() == size; },
                                                     buttontest::kButtonWaitMs));
        return *m_caption;
    }

    // A window of one caption, as a tool window carries it, shown at the screen position.
    CToolCaption& ShowWindowWithCaption(QPoint at)
    {
        m_window = std::make_unique<SnappingWindow>();
        m_window->setWindowFlags(Qt::FramelessWindowHint);
        auto* box = new QHBoxLayout(m_window.get());
        box->setContentsMargins(0, 0, 0, 0);
        auto* caption = new CToolCaption(23, m_window.get(), &m_model, m_controller.get(), nullptr);
        box->addWidget(caption);
        m_window->resize(200, 23);
        EXPECT_TRUE(ShowAt(*m_window, at));
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->pos() == at; }, buttontest::kButtonWaitMs));
        return *caption;
    }

    // Waits until the caption has placed its children (painting places them).
    static bool Painted(CToolCaption& caption, const std::function<bool()>& placed)
    {
        caption.update();
        return zbtest::EventuallyHandlingEvents(placed, buttontest::kButtonWaitMs);
    }

    CCaptionModel m_model;
    std::unique_ptr<buttontest::RecordingController> m_controller =
        std::make_unique<buttontest::RecordingController>();
    std::unique_ptr<CToolCaption> m_caption;
    std::unique_ptr<SnappingWindow> m_window;
};

TEST_F(ToolCaptionXvfbTest, ACaptionStartsAsTheLeadingBarOfItsThickness)
{
    QString title("Keyboard");
    CToolCaption caption(23, nullptr, &m_model, m_controller.get(), &title);
    EXPECT_EQ(caption.parentWidget(), nullptr);
    EXPECT_EQ(caption.minimumSize(), QSize(23, 23));
    EXPECT_EQ(caption.GetCaptionPosition(), CToolCaption::POSITION_LEADING);
    EXPECT_TRUE(caption.GetGradientDirection());
    EXPECT_EQ(caption.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(caption.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(caption.GetCaptionTitle(), "Keyboard");
    ASSERT_NE(caption.m_titleLabel, nullptr);
    EXPECT_EQ(caption.m_titleLabel->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(caption.m_closeButton, nullptr) << "buttons only on demand";
    EXPECT_EQ(caption.m_minimizeButton, nullptr);
    EXPECT_EQ(caption.m_collapseButton, nullptr);
    EXPECT_EQ(caption.m_captionButton, nullptr);
}

TEST_F(ToolCaptionXvfbTest, CloseAndMinimiseSitAtTheRightEndByTheirIndex)
{
    const struct {
        int closeIndex;
        int minimizeIndex;
        int closeX;
        int minimizeX;
    } cases[] = {
        {1, 2, 86, 72},  // as the window makes them: close rightmost
        {2, 1, 72, 86},
        {3, 3, 86, 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("close " + std::to_string(c.closeIndex) + ", minimise " + std::to_string(c.minimizeIndex));
        CToolCaption& caption = ShowCaption(QSize(100, 23), &m_model);
        caption.EnableCloseButton(c.closeIndex);
        caption.EnableMinimizeButton(c.minimizeIndex);
        auto* close = caption.findChild<CCloseButton*>("CloseButton");
        auto* minimize = caption.findChild<CMinimizeButton*>("MinimizeButton");
        ASSERT_NE(close, nullptr);
        ASSERT_NE(minimize, nullptr);
        const QRect closeAt(c.closeX, 1, 13, 13);
        const QRect minimizeAt(c.minimizeX, 1, 13, 13);
        EXPECT_TRUE(Painted(caption,
                            [&] { return close->geometry() == closeAt && minimize->geometry() == minimizeAt; }))
            << "close at " << Describe(close->geometry()) << ", minimise at " << Describe(minimize->geometry());
        EXPECT_TRUE(close->isVisible());
        EXPECT_TRUE(minimize->isVisible());
        EXPECT_TRUE(buttontest::SaveScreenshot(caption, "buttons-" + std::to_string(c.closeIndex)));
    }
}

TEST_F(ToolCaptionXvfbTest, TheCollapseSquareIsCentredAlongTheLongSide)
{
    const struct {
        QSize caption;
        QRect square;
    } cases[] = {
        {{100, 23}, {39, 1, 21, 21}},
        {{23, 100}, {1, 39, 21, 21}},
        {{23, 23}, {1, 1, 21, 21}},
        {{60, 30}, {16, 1, 28, 28}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(QRect(QPoint(), c.caption)));
        CToolCaption& caption = ShowCaption(c.caption, &m_model);
        caption.EnableCollapseButton(m_controller.get());
        CCollapseButton* collapse = caption.m_collapseButton;
        ASSERT_NE(collapse, nullptr);
        EXPECT_EQ(collapse->GetBaseController(), m_controller.get());
        EXPECT_EQ(collapse->GetOrientation(), 0) << "arrows across the bar";
        EXPECT_TRUE(Painted(caption, [&] { return collapse->geometry() == c.square; }))
            << Describe(collapse->geometry());
        EXPECT_TRUE(collapse->isVisible());
    }
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_caption, "collapse"));
}

TEST_F(ToolCaptionXvfbTest, EnablingAgainShowsTheSameButton)
{
    CToolCaption& caption = ShowCaption(QSize(100, 23), &m_model);
    struct Kind {
        const char* name;
        std::function<void()> enable;
        std::function<void()> disable;
        std::function<QWidget*()> button;
    };
    const std::vector<Kind> kinds = {
        {"close", [&] { caption.EnableCloseButton(1); }, [&] { caption.DisableCloseButton(); },
         [&] { return caption.m_closeButton; }},
        {"minimise", [&] { caption.EnableMinimizeButton(2); }, [&] { caption.DisableMinimizeButton(); },
         [&] { return caption.m_minimizeButton; }},
        {"collapse", [&] { caption.EnableCollapseButton(m_controller.get()); },
         [&] { caption.DisableCollapseButton(); },
         [&] { return caption.m_collapseButton; }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        kind.disable();  // before it exists: nothing
        EXPECT_EQ(kind.button(), nullptr);
        kind.enable();
        QWidget* first = kind.button();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->parentWidget(), &caption);
        kind.disable();
        EXPECT_FALSE(first->isVisible());
        kind.enable();
        EXPECT_EQ(kind.button(), first);
        EXPECT_TRUE(first->isVisible());
    }
    EXPECT_EQ(caption.findChildren<CCloseButton*>().size(), 1);
    EXPECT_EQ(caption.findChildren<CMinimizeButton*>().size(), 1);
    EXPECT_EQ(caption.findChildren<CCollapseButton*>().size(), 1);
}

TEST_F(ToolCaptionXvfbTest, TheGradientIsDarkestAtTheWindowsOuterEdge)
{
    CCaptionModel vertical;
    vertical.m_vertical = true;
    const struct {
        const char* name;
        int position;
        CCaptionModel* model;
        bool darkFirst;
    } cases[] = {
        {"leading, along", 2, &m_model, true},
        {"trailing, along", 3, &m_model, false},
        {"position 1, along", 1, &m_model, false},
        {"leading, across", 2, &vertical, true},
        {"trailing, across", 3, &vertical, false},
        {"no model, trailing", 3, nullptr, false},
        {"no model, leading", 2, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CToolCaption& caption = ShowCaption(QSize(200, 40), c.model);
        caption.SetCaptionPosition(c.position);
        EXPECT_EQ(caption.GetGradientDirection(), c.darkFirst);
        const QImage picture = caption.grab().toImage();
        const bool along = c.model && !c.model->m_vertical;
        const QPoint start = along ? QPoint(0, 20) : QPoint(100, 0);
        const QPoint end = along ? QPoint(199, 20) : QPoint(100, 39);
        const QColor first = picture.pixelColor(start);
        const QColor last = picture.pixelColor(end);
        EXPECT_TRUE(zbtest::Near(first, c.darkFirst ? kDark : kLight, kColourTolerance)) << first.name().toStdString();
        EXPECT_TRUE(zbtest::Near(last, c.darkFirst ? kLight : kDark, kColourTolerance)) << last.name().toStdString();
        const QColor otherAxis = picture.pixelColor(along ? QPoint(0, 39) : QPoint(199, 0));
        EXPECT_TRUE(zbtest::Near(otherAxis, first, kColourTolerance)) << "the colour changes along one axis only";
        picture.save(QString::fromStdString(zbtest::TestOutputFolder() + "/gradient-" +
                                            std::to_string(&c - &cases[0]) + ".png"));
    }
}

TEST_F(ToolCaptionXvfbTest, SetColorReplacesTheDarkEnd)
{
    CToolCaption& caption = ShowCaption(QSize(200, 23), &m_model);
    caption.SetColor(QColor(200, 0, 0));
    const QImage picture = caption.grab().toImage();
    EXPECT_TRUE(zbtest::Near(picture.pixelColor(0, 10), QColor(200, 0, 0), kColourTolerance));
    EXPECT_TRUE(zbtest::Near(picture.pixelColor(199, 10), kLight, kColourTolerance));
}

TEST_F(ToolCaptionXvfbTest, TheTitleFillsTheCaptionOnlyWhenThereIsALabel)
{
    CToolCaption& untitled = ShowCaption(QSize(150, 23), &m_model);
    untitled.SetCaptionTitle("ignored");
    EXPECT_EQ(untitled.GetCaptionTitle(), "");
    EXPECT_EQ(untitled.findChild<QLabel*>(), nullptr);

    QString title("Keyboard");
    CToolCaption& titled = ShowCaption(QSize(150, 23), &m_model, &title);
    titled.SetCaptionTitle("Keyboard -- English (United States)");
    EXPECT_EQ(titled.GetCaptionTitle(), "Keyboard -- English (United States)");
    EXPECT_TRUE(Painted(titled, [&] { return titled.m_titleLabel->geometry() == QRect(0, 0, 150, 23); }))
        << Describe(titled.m_titleLabel->geometry());
    EXPECT_TRUE(titled.m_titleLabel->isVisible());
    EXPECT_TRUE(buttontest::SaveScreenshot(titled, "title"));
}

// A title wider than the caption's room is elided clear of the buttons at either end, whole in
// the tooltip; one that fits is shown whole.
TEST_F(ToolCaptionXvfbTest, ATitleTooWideIsElidedClearOfTheButtons)
{
    const QString wide("Keyboard -- English (United States)");
    const struct {
        const char* name;
        int width;
        bool elided;
    } cases[] = {
        {"narrow", 120, true},
        {"wide", 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString title("Keyboard");
        CToolCaption& caption = ShowCaption(QSize(c.width, 23), &m_model, &title);
        caption.EnableMinimizeButton(2);
        caption.EnableCloseButton(1);
        caption.SetCaptionTitle(wide);
        QLabel* label = caption.m_titleLabel;
        ASSERT_NE(label, nullptr);
        const int minimizeLeft = c.width - 28;
        EXPECT_TRUE(Painted(caption, [&] {
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            return (label->text() != wide) == c.elided && (c.width + textWidth) / 2 < minimizeLeft;
        })) << label->text().toStdString();
        EXPECT_EQ(caption.GetCaptionTitle(), wide);
        EXPECT_EQ(label->toolTip(), c.elided ? wide : QString());
        EXPECT_TRUE(caption.m_closeButton->isVisible());
        EXPECT_TRUE(caption.m_minimizeButton->isVisible());
        EXPECT_TRUE(buttontest::SaveScreenshot(caption, std::string("title-") + c.name));
    }
}

TEST_F(ToolCaptionXvfbTest, SetRectMovesAndSizesAndAddToRegionAddsTheRectangle)
{
    CToolCaption caption(23, nullptr, &m_model, nullptr, nullptr);
    caption.SetRect(10, 20, 110, 43);
    EXPECT_EQ(caption.pos(), QPoint(10, 20));
    EXPECT_EQ(caption.minimumSize(), QSize(100, 23));
    caption.SetRect(130, 60, 30, 30);
    EXPECT_EQ(caption.pos(), QPoint(130, 60));
    EXPECT_EQ(caption.minimumSize(), QSize(100, 30)) << "reversed corners give the same size";

    caption.resize(100, 30);
    QRegion region(QRect(0, 0, 5, 5));
    caption.AddToRegion(&region, 7);
    EXPECT_EQ(region, QRegion(QRect(0, 0, 5, 5)) + QRegion(QRect(130, 60, 100, 30)));
    caption.AddToRegion(nullptr, 0);
}

TEST_F(ToolCaptionXvfbTest, DraggingByThePointerSnapsPullsApartAndStaysOnScreen)
{
    CToolCaption& caption = ShowWindowWithCaption(QPoint(300, 300));
    SnappingWindow& window = *m_window;
    const QPoint grip = caption.mapToGlobal(QPoint(50, 10));
    ASSERT_TRUE(buttontest::MovePointer(grip));
    ASSERT_TRUE(buttontest::Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return caption.m_dragging; }, buttontest::kButtonWaitMs));
    EXPECT_EQ(window.m_anchorX, grip.x());
    EXPECT_EQ(window.m_anchorY, grip.y());

    // A plain move follows the pointer.
    ASSERT_TRUE(buttontest::MovePointer(grip + QPoint(-100, 40)));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return window.pos() == QPoint(200, 340); },
                                                 buttontest::kButtonWaitMs))
        << window.x() << "," << window.y();

    // Within 15 pixels of the left edge, the edge catches the window.
    ASSERT_TRUE(buttontest::MovePointer(grip + QPoint(-290, 40)));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return window.pos() == QPoint(0, 340); },
                                                 buttontest::kButtonWaitMs))
        << window.x() << "," << window.y();
    EXPECT_TRUE(window.m_edges & DOCK_EDGE_LEFT);
    EXPECT_TRUE(buttontest::SaveScreenshot(window, "snapped"));

    // Pulling the pointer away from the edge lets go of it.
    ASSERT_TRUE(buttontest::MovePointer(grip + QPoint(-270, 40)));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !(window.m_edges & DOCK_EDGE_LEFT); },
                                                 buttontest::kButtonWaitMs));
    EXPECT_GE(window.x(), 15) << "the window stands off the edge";

    // Dragged past the right end of the screen, where no edge catches it, the release brings it
    // back on.
    const int desktopWidth = QApplication::desktop()->width();
    ASSERT_TRUE(buttontest::MovePointer(QPoint(desktopWidth - 1, grip.y() + 40)));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return window.x() + window.width() > desktopWidth + 100; },
                                                 buttontest::kButtonWaitMs))
        << window.x() << "," << window.y();
    ASSERT_TRUE(buttontest::Xdotool({"mouseup", "1"}));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return !caption.m_dragging && window.x() + window.width() <= desktopWidth; }, buttontest::kButtonWaitMs))
        << window.x() << "," << window.y();
    EXPECT_GT(window.x(), desktopWidth - window.width() - 16) << "at the right end";
    EXPECT_EQ(window.y(), 340);
    EXPECT_TRUE(buttontest::SaveScreenshot(window, "released"));
}

TEST_F(ToolCaptionXvfbTest, APressAnchorsTheDragAndClearsTheCatchDistancesButKeepsTheEdges)
{
    CToolCaption& caption = ShowWindowWithCaption(QPoint(300, 300));
    SnappingWindow& window = *m_window;
    window.m_edges = DOCK_EDGE_BOTTOM | DOCK_EDGE_RIGHT;
    for (int& distance : window.m_catchDistance)
        distance = 7;
    const QPoint grip = caption.mapToGlobal(QPoint(60, 12));
    ASSERT_TRUE(buttontest::MovePointer(grip));
    ASSERT_TRUE(buttontest::Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return caption.m_dragging; }, buttontest::kButtonWaitMs));
    EXPECT_EQ(QPoint(window.m_anchorX, window.m_anchorY), grip);
    for (int edge = 0; edge < 4; ++edge)
        EXPECT_EQ(window.m_catchDistance[edge], 0) << "edge " << edge;
    EXPECT_EQ(window.m_edges, DOCK_EDGE_BOTTOM | DOCK_EDGE_RIGHT);
    EXPECT_EQ(QPoint(caption.m_lastPointerX, caption.m_lastPointerY), grip);
    EXPECT_EQ(QPoint(caption.m_windowX, caption.m_windowY), QPoint(300, 300));
    ASSERT_TRUE(buttontest::Xdotool({"mouseup", "1"}));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !caption.m_dragging; }, buttontest::kButtonWaitMs));
    EXPECT_EQ(window.pos(), QPoint(300, 300)) << "a press and release in place leaves the window";
}

TEST_F(ToolCaptionXvfbTest, ARightReleaseOpensTheCustomDialog)
{
    QWidget owner;
    ASSERT_TRUE(ShowAt(owner, QPoint(600, 600)));
    QDialog dialog(&owner);
    m_controller->m_customDlg = &dialog;
    CToolCaption& caption = ShowWindowWithCaption(QPoint(300, 300));
    const QPoint grip = caption.mapToGlobal(QPoint(50, 10));
    ASSERT_TRUE(buttontest::MovePointer(grip));

    ASSERT_TRUE(buttontest::Xdotool({"click", "1"}));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->m_anchorX == grip.x() && !caption.m_dragging; },
                                                 buttontest::kButtonWaitMs));
    EXPECT_TRUE(owner.isVisible()) << "a left release opens nothing";
    EXPECT_EQ(m_controller->Count("OnCustomDlgOpen"), 0);

    ASSERT_TRUE(buttontest::Xdotool({"click", "3"}));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return dialog.isVisible(); }, buttontest::kButtonWaitMs));
    EXPECT_FALSE(owner.isVisible());
    EXPECT_FALSE(caption.m_dragging);
    ASSERT_EQ(m_controller->Count("OnCustomDlgOpen"), 1);
    EXPECT_EQ(m_controller->Last("OnCustomDlgOpen")->subject, nullptr);
    EXPECT_EQ(m_window->pos(), QPoint(300, 300)) << "a click does not move the window";
    dialog.hide();

    m_controller->m_customDlg = nullptr;
    ASSERT_TRUE(buttontest::MovePointer(grip + QPoint(5, 0)));
    ASSERT_TRUE(buttontest::Xdotool({"click", "3"}));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return m_window->m_anchorX == grip.x() + 5 && !caption.m_dragging; }, buttontest::kButtonWaitMs));
    EXPECT_EQ(m_controller->Count("OnCustomDlgOpen"), 1) << "without a dialog nothing opens";
}

TEST_F(ToolCaptionXvfbTest, TheMenuButtonComesOnlyWithAModelAndOnce)
{
    QMenu menu;
    QMenu other;
    CToolCaption& modelless = ShowCaption(QSize(100, 23), nullptr);
    modelless.EnableCaptionButton(&menu, nullptr);
    EXPECT_EQ(modelless.m_captionButton, nullptr);

    CToolCaption& caption = ShowCaption(QSize(100, 23), &m_model);
    caption.EnableCaptionButton(&menu, nullptr);
    CToolCaptionButton* button = caption.m_captionButton;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_menu, &menu);
    caption.EnableCaptionButton(&other, nullptr);
    EXPECT_EQ(caption.m_captionButton, button);
    EXPECT_EQ(button->m_menu, &menu);
    EXPECT_TRUE(Painted(caption, [&] { return button->geometry() == QRect(1, 0, 16, 16); }))
        << Describe(button->geometry());
    EXPECT_TRUE(button->isVisible()) << "made on a caption already shown";
}

TEST_F(ToolCaptionXvfbTest, TheMenuOpensBelowTheButtonOrAboveItNearTheBottom)
{
    const int desktopHeight = QApplication::desktop()->height();
    const struct {
        const char* name;
        int y;
        bool above;
    } cases[] = {{"high on the screen", 100, false}, {"near the bottom", desktopHeight - 30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMenu menu;
        for (int i = 0; i < 6; ++i)
            menu.addAction(QString("Item %1").arg(i));
        int shown = 0;
        QObject::connect(&menu, &QMenu::aboutToShow, [&] { ++shown; });
        CToolCaptionButton button(&menu, nullptr);
        button.resize(16, 16);
        ASSERT_TRUE(ShowAt(button, QPoint(400, c.y)));
        ASSERT_TRUE(buttontest::MovePointer(button.mapToGlobal(QPoint(8, 8))));
        ASSERT_TRUE(buttontest::Xdotool({"click", "1"}));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return menu.isVisible(); }, buttontest::kButtonWaitMs));
        const QRect onScreen(button.mapToGlobal(QPoint(0, 0)), button.size());
        const QRect at = menu.geometry();
        EXPECT_EQ(at.x(), onScreen.x());
        if (c.above)
            EXPECT_EQ(at.bottom(), onScreen.top() - 1) << Describe(at);
        else
            EXPECT_EQ(at.top(), onScreen.bottom() + 1) << Describe(at);
        EXPECT_LE(at.bottom(), desktopHeight - 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, 1) << "one click, one menu";
        menu.hide();
    }
    EXPECT_EQ(CToolCaptionButton::MenuPosition(QRect(10, 900, 16, 16), 100, 1024), QPoint(10, 916));
    EXPECT_EQ(CToolCaptionButton::MenuPosition(QRect(10, 908, 16, 16), 101, 1024), QPoint(10, 807));
}

TEST_F(ToolCaptionXvfbTest, AMenuButtonWithoutAMenuDoesNothing)
{
    CToolCaptionButton button(nullptr, nullptr);
    button.resize(16, 16);
    ASSERT_TRUE(ShowAt(button, QPoint(400, 400)));
    button.click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(&button));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(ToolCaptionXvfbTest, TheMenuButtonStretchesItsPictureOverItself)
{
    QPixmap small(4, 4);
    small.fill(Qt::red);
    QIcon icon(small);
    CToolCaptionButton button(nullptr, &icon);
    button.resize(16, 16);
    button.setIconSize(QSize(4, 4));
    ASSERT_TRUE(ShowAt(button, QPoint(400, 400)));
    const QImage picture = button.grab().toImage();
    for (QPoint at : {QPoint(1, 1), QPoint(8, 8), QPoint(14, 14), QPoint(14, 1)})
        EXPECT_EQ(picture.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
    picture.save(QString::fromStdString(zbtest::TestOutputFolder() + "/menu-button.png"));
}

}  // namespace toolcaptiontest
