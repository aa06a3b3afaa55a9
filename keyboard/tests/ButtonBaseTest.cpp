// The button base: size and face from the model, where a click goes, and the delayed tool tip
// under the real pointer.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QIcon>
#include <QSignalSpy>
#include <QToolTip>

#include "ButtonBase.h"
#include "ButtonTestSupport.h"
#include "CommandToolModel.h"
#include "KeyToolModel.h"
#include "StateToolModel.h"

namespace buttonbasetest {

using buttontest::ButtonXvfbTest;
using buttontest::kButtonWaitMs;
using buttontest::MovePointer;
using buttontest::RecordingController;
using zbtest::EventuallyHandlingEvents;

class ButtonBaseFaceTest : public ButtonXvfbTest {};

struct SizeCase {
    int size;
    int iconSide;
};

TEST_F(ButtonBaseFaceTest, ModelSizeFixesTheButtonAndInsetsTheIconByATenth)
{
    const SizeCase cases[] = {{48, 40}, {5, 5}, {9, 9}, {10, 8}, {19, 17}, {32, 26}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.size);
        CCommandToolModel model(c.size, 300, CAtlString(L""));
        RecordingController controller;
        QIcon icon(QStringLiteral(":9"));
        CButtonBase button;
        button.CreateButton(&model, &controller, &icon);
        EXPECT_EQ(button.size(), QSize(c.size, c.size));
        EXPECT_EQ(button.minimumSize(), QSize(c.size, c.size));
        EXPECT_EQ(button.maximumSize(), QSize(c.size, c.size));
        EXPECT_EQ(button.iconSize(), QSize(c.iconSide, c.iconSide));
        EXPECT_EQ(button.m_faceIcon, &icon);
        EXPECT_FALSE(button.icon().isNull());
        EXPECT_EQ(button.m_toolModel, &model);
        EXPECT_EQ(button.m_baseController, &controller);
    }
}

TEST_F(ButtonBaseFaceTest, NullModelStoresOnlyTheControllerAndNullIconGivesNoFace)
{
    RecordingController controller;
    QIcon icon(QStringLiteral(":9"));
    CButtonBase bare;
    const QSize before = bare.size();
    const QSize iconBefore = bare.iconSize();
    bare.CreateButton(nullptr, &controller, &icon);
    EXPECT_EQ(bare.m_baseController, &controller);
    EXPECT_EQ(bare.m_toolModel, nullptr);
    EXPECT_EQ(bare.size(), before);
    EXPECT_EQ(bare.iconSize(), iconBefore);
    EXPECT_TRUE(bare.icon().isNull());
    EXPECT_EQ(bare.m_faceIcon, nullptr);

    CCommandToolModel model(30, 300, CAtlString(L""));
    CButtonBase faceless;
    faceless.CreateButton(&model, nullptr, nullptr);
    EXPECT_EQ(faceless.size(), QSize(30, 30));
    EXPECT_TRUE(faceless.icon().isNull());
    EXPECT_EQ(faceless.m_faceIcon, nullptr);
    EXPECT_EQ(faceless.iconSize(), iconBefore);
    EXPECT_EQ(faceless.m_baseController, nullptr);
}

TEST_F(ButtonBaseFaceTest, ToolTypeIsTheModelsOrZero)
{
    CButtonBase button;
    EXPECT_EQ(button.GetToolType(), 0);
    CStateToolModel state(20, 400, CAtlString(L""));
    button.CreateButton(&state, nullptr, nullptr);
    EXPECT_EQ(button.GetToolType(), CToolModel::TYPE_STATE);
    CKeyToolModel key(20, 0, 38, 0, CAtlString(L""), false, Color(), 0, 0, 0);
    button.CreateButton(&key, nullptr, nullptr);
    EXPECT_EQ(button.GetToolType(), CToolModel::TYPE_KEY);
}

TEST_F(ButtonBaseFaceTest, NumberedIconsComeFromThePicturesAndAMissingOneIsEmpty)
{
    for (int number : {9, 22, 105, 109, 512}) {
        SCOPED_TRACE(number);
        std::unique_ptr<QIcon> icon(CButtonBase::NumberedIcon(number));
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->isNull());
        EXPECT_FALSE(icon->pixmap(16, 16).isNull());
    }
    for (int number : {0, 504, 4242}) {
        SCOPED_TRACE(number);
        std::unique_ptr<QIcon> icon(CButtonBase::NumberedIcon(number));
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->isNull());
    }
}

TEST_F(ButtonBaseFaceTest, StartsWithAnEmptyTipAndMouseTracking)
{
    CButtonBase button;
    EXPECT_TRUE(button.m_toolTipText.isEmpty());
    EXPECT_TRUE(button.hasMouseTracking());
    EXPECT_FALSE(button.m_toolTipPending);
    EXPECT_EQ(button.m_toolTipDelayMs, 1000);
    EXPECT_EQ(button.parent(), nullptr);
    button.SetToolTip(QStringLiteral("Help"));
    EXPECT_EQ(button.m_toolTipText, QStringLiteral("Help"));
}

class ButtonBaseClickTest : public ButtonXvfbTest {
protected:
    void TearDown() override
    {
        m_button.reset();
        ButtonXvfbTest::TearDown();
    }

    // A button of a command tool with the recording controller, shown, the real pointer on it.
    ::testing::AssertionResult PointerOnShownButton()
    {
        m_button = std::make_unique<CButtonBase>();
        m_button->CreateButton(&m_model, &m_controller, nullptr);
        if (!ShowAt(*m_button, QPoint(100, 100)))
            return ::testing::AssertionFailure() << "the button was not shown";
        if (!MovePointer(m_button->mapToGlobal(QPoint(20, 20))))
            return ::testing::AssertionFailure() << "the pointer did not move onto the button";
        return ::testing::AssertionSuccess();
    }

    CCommandToolModel m_model{40, 300, CAtlString(L"")};
    RecordingController m_controller;
    std::unique_ptr<CButtonBase> m_button;
};

TEST_F(ButtonBaseClickTest, ARealClickReachesTheControllerOnce)
{
    ASSERT_TRUE(PointerOnShownButton());
    CButtonBase& button = *m_button;
    const RecordingController& controller = m_controller;
    ASSERT_TRUE(buttontest::Xdotool({"click", "1"}));
    ASSERT_TRUE(EventuallyHandlingEvents([&] { return controller.Count("OnButtonClick") > 0; }, kButtonWaitMs));
    QApplication::processEvents();
    EXPECT_EQ(controller.Count("OnButtonClick"), 1);
    EXPECT_EQ(controller.Last("OnButtonClick")->subject, &button);
}

TEST_F(ButtonBaseClickTest, APressDraggedOffShowsTheButtonUpAndClicksNothing)
{
    ASSERT_TRUE(PointerOnShownButton());
    CButtonBase& button = *m_button;
    const RecordingController& controller = m_controller;
    ASSERT_TRUE(buttontest::Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(EventuallyHandlingEvents([&] { return button.isDown(); }, kButtonWaitMs));
    ASSERT_TRUE(MovePointer(button.mapToGlobal(QPoint(200, 200))));
    EXPECT_TRUE(EventuallyHandlingEvents([&] { return !button.isDown(); }, kButtonWaitMs));
    ASSERT_TRUE(buttontest::Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(MovePointer(button.mapToGlobal(QPoint(20, 20))));
    QApplication::processEvents();
    EXPECT_EQ(controller.Count("OnButtonClick"), 0);
}

TEST_F(ButtonBaseClickTest, MovingThePointerWhereItAlreadyIsReturnsAtOnce)
{
    const QPoint at(321, 123);
    ASSERT_TRUE(MovePointer(at));
    ASSERT_EQ(QCursor::pos(), at);
    QElapsedTimer again;
    again.start();
    EXPECT_TRUE(MovePointer(at));
    EXPECT_LT(again.elapsed(), kButtonWaitMs / 2);
    EXPECT_EQ(QCursor::pos(), at);
}

TEST_F(ButtonBaseClickTest, AClickWithoutControllerIsIgnored)
{
    CButtonBase button;
    QSignalSpy clicks(&button, SIGNAL(clicked()));
    button.click();
    EXPECT_EQ(clicks.count(), 1);
    button.OnButtonClick();
}

// The tip as the user sees it: the real pointer moves over a shown button.
class ButtonBaseTipTest : public ButtonXvfbTest {
protected:
    void SetUp() override
    {
        ButtonXvfbTest::SetUp();
        m_model = std::make_unique<CCommandToolModel>(120, 300, CAtlString(L""));
        m_button = std::make_unique<CButtonBase>();
        m_button->CreateButton(m_model.get(), &m_controller, nullptr);
        m_button->m_toolTipDelayMs = 600;
    }
    void TearDown() override
    {
        QToolTip::hideText();
        m_button.reset();
        ButtonXvfbTest::TearDown();
    }

    static bool TipShows() { return QToolTip::isVisible(); }
    // The tip's window, null when there is none.
    static QWidget* TipWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                return widget;
        return nullptr;
    }
    bool TimerFired() const
    {
        return EventuallyHandlingEvents([&] { return !m_button->m_toolTipPending; }, kButtonWaitMs);
    }
    bool TimerPending() const
    {
        return EventuallyHandlingEvents([&] { return m_button->m_toolTipPending; }, kButtonWaitMs);
    }
    // Shows the button, moves the real pointer onto it and waits until its tip timer runs.
    ::testing::AssertionResult PointerRestsOnButton()
    {
        if (!ShowAt(*m_button, QPoint(200, 200)))
            return ::testing::AssertionFailure() << "the button was not shown";
        if (!MovePointer(m_button->mapToGlobal(QPoint(30, 30))))
            return ::testing::AssertionFailure() << "the pointer did not move onto the button";
        if (!TimerPending())
            return ::testing::AssertionFailure() << "the move started no tip timer";
        return ::testing::AssertionSuccess();
    }

    RecordingController m_controller;
    std::unique_ptr<CCommandToolModel> m_model;
    std::unique_ptr<CButtonBase> m_button;
};

TEST_F(ButtonBaseTipTest, TwoMovesShowTheTipOnceAtTheLastPosition)
{
    // The second move comes well apart from the first, and surely before the first timer fires.
    m_button->m_toolTipDelayMs = 5000;
    const int gapMs = 1500;
    m_button->SetToolTip(QStringLiteral("First"));
    ASSERT_TRUE(ShowAt(*m_button, QPoint(200, 200)));
    const QPoint first = m_button->mapToGlobal(QPoint(10, 10));
    const QPoint last = m_button->mapToGlobal(QPoint(100, 100));
    ASSERT_TRUE(MovePointer(first));
    ASSERT_TRUE(TimerPending());
    EXPECT_FALSE(EventuallyHandlingEvents(TipShows, gapMs));
    ASSERT_TRUE(MovePointer(last));
    ASSERT_TRUE(EventuallyHandlingEvents([&] { return m_button->m_lastPointerPos == last; }, kButtonWaitMs));
    EXPECT_FALSE(TipShows());

    ASSERT_TRUE(EventuallyHandlingEvents(TipShows, kButtonWaitMs));
    EXPECT_FALSE(m_button->m_toolTipPending);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("First"));
    QWidget* tip = TipWindow();
    ASSERT_NE(tip, nullptr);
    const QPoint at = tip->pos();
    EXPECT_LT((at - last).manhattanLength(), (at - first).manhattanLength());
    EXPECT_LE((at - last).manhattanLength(), 40);

    // A second timer of the second move would show the changed text.
    m_button->SetToolTip(QStringLiteral("Second"));
    EXPECT_FALSE(EventuallyHandlingEvents([] { return QToolTip::text() == QStringLiteral("Second"); },
                                          gapMs + 1500));

    // A later move starts a new timer.
    ASSERT_TRUE(MovePointer(first));
    EXPECT_TRUE(TimerPending());
}

TEST_F(ButtonBaseTipTest, AnEmptyTipNeverShows)
{
    ASSERT_TRUE(PointerRestsOnButton());
    ASSERT_TRUE(TimerFired());
    QApplication::processEvents();
    EXPECT_FALSE(TipShows());
}

TEST_F(ButtonBaseTipTest, APointerThatLeftBeforeTheTimerSeesNoTip)
{
    m_button->m_toolTipDelayMs = 4000;
    m_button->SetToolTip(QStringLiteral("Gone"));
    ASSERT_TRUE(PointerRestsOnButton());
    ASSERT_TRUE(MovePointer(QPoint(700, 700)));
    ASSERT_TRUE(EventuallyHandlingEvents([&] { return !m_button->underMouse(); }, kButtonWaitMs));
    ASSERT_TRUE(TimerFired());
    QApplication::processEvents();
    EXPECT_FALSE(TipShows());
}

TEST_F(ButtonBaseTipTest, ATimerOfADestroyedButtonNeverFires)
{
    m_button->m_toolTipDelayMs = 200;
    m_button->SetToolTip(QStringLiteral("Late"));
    ASSERT_TRUE(PointerRestsOnButton());
    m_button.reset();
    EXPECT_FALSE(EventuallyHandlingEvents(TipShows, 1000));
}

TEST_F(ButtonBaseTipTest, ANullMoveChangesNothing)
{
    m_button->mouseMoveEvent(nullptr);
    EXPECT_FALSE(m_button->m_toolTipPending);
    EXPECT_EQ(m_button->m_lastPointerPos, QPoint(0, 0));
}

}  // namespace buttonbasetest
