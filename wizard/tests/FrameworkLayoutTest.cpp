// The window's arrangement by widget geometry: the connection wizard's Modern arrangement with its
// watermark column, the header of pages with a subtitle, the size floors of an empty Modern and a
// Mac wizard, changes of the current page shown at once, and a screenshot of each style.

#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "FrameworkTestSupport.h"
#include "QtWizardHeader.h"
#include "QtWizardRuler.h"
#include "TestOutput.h"
#include "WidgetChecks.h"

namespace frameworklayouttest {

using frameworktest::HookLog;
using frameworktest::RecordingPage;
using frameworktest::TwoColourPixmap;

class FrameworkLayoutTest : public frameworktest::FrameworkTest {
protected:
    // A page as the connection wizard builds them: a title, a watermark, some text.
    RecordingPage* MakePage(const QString& title, const QPixmap& watermark = QPixmap(),
                            const QString& subTitle = QString())
    {
        auto* page = new RecordingPage(&m_log, title);
        page->setTitle(title);
        page->setSubTitle(subTitle);
        if (!watermark.isNull())
            page->setPixmap(QtWizard::WatermarkPixmap, watermark);
        auto* layout = new QVBoxLayout(page);
        auto* text = new QLabel("Connect the cable of your board to the computer.", page);
        text->setWordWrap(true);
        layout->addWidget(text);
        return page;
    }

    // The widget's rectangle in the wizard's coordinates.
    static QRect InWizard(const QWidget* widget, const QtWizard& wizard)
    {
        return QRect(widget->mapTo(&wizard, QPoint()), widget->size());
    }

    template <class T>
    static T* WindowPart(const QtWizard& wizard, const char* name)
    {
        return wizard.findChild<T*>(QLatin1String(name));
    }

    static int Metric(const QtWizard& wizard, QStyle::PixelMetric metric)
    {
        return wizard.style()->pixelMetric(metric, nullptr, &wizard);
    }

    // The narrowest width, up to 512 or two thirds of the desktop, at which a label like `label`
    // shows its text in the height of two lines, found by trying every width on a fresh label.
    static int NarrowestTwoLineWidth(const QLabel& label)
    {
        QLabel probe;
        probe.setFont(label.font());
        probe.setWordWrap(true);
        probe.setText(QStringLiteral("Pq\nPq"));
        const int twoLines = probe.sizeHint().height();
        probe.setText(label.text());
        const int widest = std::min(512, 2 * QGuiApplication::primaryScreen()->virtualGeometry().width() / 3);
        int width = widest;
        while (width > 1 && probe.heightForWidth(width - 1) <= twoLines)
            --width;
        return width;
    }

    static void SaveScreenshot(QtWizard& wizard, const std::string& name)
    {
        const std::string path = zbtest::TestOutputFolder() + "/" + name + ".png";
        EXPECT_TRUE(wizard.grab().save(QString::fromStdString(path))) << path;
    }

    HookLog m_log;
};

TEST_F(FrameworkLayoutTest, TheConnectionWizardsModernArrangement)
{
    QtWizard wizard;
    wizard.setWizardStyle(QtWizard::ModernStyle);
    const QPixmap watermark = TwoColourPixmap(164, 314);
    wizard.addPage(MakePage("Check the cable", watermark));
    wizard.addPage(MakePage("Check the power", watermark));
    ASSERT_TRUE(ShowWizard(wizard));
    const int M = Metric(wizard, QStyle::PM_DefaultTopLevelMargin);

    auto* mark = WindowPart<QLabel>(wizard, "watermarkLabel");
    auto* above = WindowPart<QWidget>(wizard, "placeholderAboveTitle");
    auto* title = WindowPart<QLabel>(wizard, "titleLabel");
    auto* below = WindowPart<QWidget>(wizard, "placeholderBelowTitle");
    auto* frame = WindowPart<QFrame>(wizard, "pageFrame");
    auto* ruler = wizard.findChild<QtWizardRuler*>();
    ASSERT_TRUE(mark && above && title && below && frame && ruler);
    for (QWidget* part : {static_cast<QWidget*>(mark), above, static_cast<QWidget*>(title), below,
                          static_cast<QWidget*>(frame), static_cast<QWidget*>(ruler)})
        EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
    EXPECT_EQ(wizard.findChild<QtWizardHeader*>("wizardHeader"), nullptr);
    EXPECT_EQ(WindowPart<QLabel>(wizard, "subTitleLabel"), nullptr);

    // The watermark column, from the top down to the page frame.
    const QRect markRect = InWizard(mark, wizard);
    const QRect frameRect = InWizard(frame, wizard);
    EXPECT_EQ(markRect.topLeft(), QPoint(0, 0));
    EXPECT_EQ(markRect.width(), watermark.width());
    EXPECT_EQ(markRect.bottom(), frameRect.bottom());
    EXPECT_EQ(mark->pixmap()->cacheKey(), watermark.cacheKey());

    // The page column: placeholder M + 2, the title, placeholder 5, the page frame.
    const QRect aboveRect = InWizard(above, wizard);
    const QRect titleRect = InWizard(title, wizard);
    const QRect belowRect = InWizard(below, wizard);
    EXPECT_EQ(aboveRect.topLeft(), QPoint(markRect.right() + 1, 0));
    EXPECT_EQ(aboveRect.height(), M + 2);
    EXPECT_EQ(titleRect.top(), aboveRect.bottom() + 1);
    EXPECT_EQ(belowRect.top(), titleRect.bottom() + 1);
    EXPECT_EQ(belowRect.height(), 5);
    EXPECT_EQ(frameRect.top(), belowRect.bottom() + 1);
    for (const QRect& rect : {titleRect, belowRect, frameRect}) {
        EXPECT_EQ(rect.left(), aboveRect.left());
        EXPECT_EQ(rect.right(), wizard.width() - 1);
    }
    EXPECT_EQ(title->text(), "Check the cable");
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().pointSize(), wizard.font().pointSize() + 4);
    EXPECT_EQ(title->indent(), M);

    // All of it on the base background.
    for (QWidget* part : {static_cast<QWidget*>(mark), above, static_cast<QWidget*>(title), below,
                          static_cast<QWidget*>(frame)}) {
        EXPECT_TRUE(part->autoFillBackground()) << part->objectName().toStdString();
        EXPECT_EQ(part->backgroundRole(), QPalette::Base) << part->objectName().toStdString();
    }

    // The ruler and then the buttons across both columns at the bottom.
    const QRect rulerRect = InWizard(ruler, wizard);
    EXPECT_EQ(rulerRect, QRect(0, frameRect.bottom() + 1, wizard.width(), 2));
    const QRect backRect = InWizard(wizard.button(QtWizard::BackButton), wizard);
    const QRect cancelRect = InWizard(wizard.button(QtWizard::CancelButton), wizard);
    EXPECT_EQ(backRect.top(), rulerRect.bottom() + 1 + M);
    EXPECT_EQ(cancelRect.right(), wizard.width() - 1 - M);
    EXPECT_EQ(wizard.height() - 1 - M, cancelRect.bottom());

    // With a watermark the height is fixed; the width may vary.
    EXPECT_EQ(wizard.minimumHeight(), wizard.maximumHeight());
    EXPECT_EQ(wizard.height(), wizard.minimumHeight());
    EXPECT_LT(wizard.minimumWidth(), wizard.maximumWidth());
    SaveScreenshot(wizard, "modern-watermark");
}

TEST_F(FrameworkLayoutTest, AWatermarkPageWithLongWrappedTextGetsTheHeightTheTextNeedsAtTheWindowWidth)
{
    // Narrower and wider than the width the label would pick for itself.
    for (int width : {700, 1100}) {
        SCOPED_TRACE(width);
        QtWizard wizard;
        wizard.setWizardStyle(QtWizard::ModernStyle);
        RecordingPage* page = MakePage("Check the cameras", TwoColourPixmap(164, 60));
        QString longText;
        for (int i = 0; i < 40; ++i)
            longText += QStringLiteral("Each camera needs its cable pushed fully into the board's socket. ");
        auto* text = new QLabel(longText, page);
        text->setWordWrap(true);
        page->layout()->addWidget(text);
        wizard.addPage(page);
        wizard.resize(width, 300);
        ASSERT_TRUE(ShowWizard(wizard));
        ASSERT_EQ(wizard.width(), width);

        EXPECT_EQ(wizard.minimumHeight(), wizard.maximumHeight());
        const int needed = text->heightForWidth(text->width());
        EXPECT_GE(text->height(), needed) << "every line of the text shows";
        EXPECT_LT(text->height() - needed, text->fontMetrics().lineSpacing()) << "no empty lines below the text";
        SaveScreenshot(wizard, "modern-watermark-text-" + std::to_string(width));
    }
}

TEST_F(FrameworkLayoutTest, APageWithoutWatermarkLetsTheHeightVary)
{
    QtWizard wizard;
    wizard.setWizardStyle(QtWizard::ModernStyle);
    wizard.addPage(MakePage("Watermarked", TwoColourPixmap(164, 314)));
    wizard.addPage(MakePage("Plain"));
    ASSERT_TRUE(ShowWizard(wizard));
    ASSERT_EQ(wizard.minimumHeight(), wizard.maximumHeight());

    Click(wizard, QtWizard::NextButton);
    EXPECT_LT(wizard.minimumHeight(), wizard.maximumHeight());
    EXPECT_FALSE(WindowPart<QLabel>(wizard, "watermarkLabel")->isVisible());
    // One column: the title and the page frame start at the left edge.
    EXPECT_EQ(InWizard(WindowPart<QLabel>(wizard, "titleLabel"), wizard).left(), 0);
    EXPECT_EQ(InWizard(WindowPart<QFrame>(wizard, "pageFrame"), wizard).left(), 0);
}

TEST_F(FrameworkLayoutTest, AnEmptyModernWizardIsAtLeast680By480)
{
    for (bool withPage : {false, true}) {
        SCOPED_TRACE(withPage ? "one small page" : "no pages");
        QtWizard wizard;
        wizard.setWizardStyle(QtWizard::ModernStyle);
        if (withPage)
            wizard.addPage(new RecordingPage(&m_log, "tiny"));
        EXPECT_GE(wizard.sizeHint().width(), 680);
        EXPECT_GE(wizard.sizeHint().height(), 480);
        ASSERT_TRUE(ShowWizard(wizard));
        EXPECT_GE(wizard.width(), 680);
        EXPECT_GE(wizard.height(), 480);
    }
}

TEST_F(FrameworkLayoutTest, TheMacFloorComesFromTheBackgroundPixmap)
{
    struct Case {
        const char* name;
        QSize background;  // empty: none
        QSize atLeast;
        int exactHeight;   // 0: not checked
    };
    const Case cases[] = {
        {"no background", QSize(), QSize(616, 480), 0},
        {"wide background", QSize(1000, 700), QSize(1000, 700), 700},
        {"tall background", QSize(300, 760), QSize(616, 760), 760},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        wizard.setWizardStyle(QtWizard::MacStyle);
        RecordingPage* page = MakePage("Mac page");
        if (!c.background.isEmpty()) {
            // Dark red with a white band at its top.
            QPixmap background(c.background);
            background.fill(Qt::darkRed);
            QPainter painter(&background);
            painter.fillRect(0, 0, background.width(), 10, Qt::white);
            page->setPixmap(QtWizard::BackgroundPixmap, background);
        }
        wizard.addPage(page);
        ASSERT_TRUE(ShowWizard(wizard));
        const QSize hint = wizard.sizeHint();
        EXPECT_GE(hint.width(), c.atLeast.width());
        EXPECT_GE(hint.height(), c.atLeast.height());
        if (c.exactHeight)
            EXPECT_EQ(hint.height(), c.exactHeight);
        if (!c.background.isEmpty()) {
            // The pixmap is drawn at the left, centred vertically, where no widget covers it.
            wizard.resize(hint);
            const QImage shot = wizard.grab().toImage();
            const int top = (wizard.height() - c.background.height()) / 2;
            EXPECT_EQ(QColor(shot.pixel(2, top + c.background.height() / 2)), QColor(Qt::darkRed));
            EXPECT_EQ(QColor(shot.pixel(2, top + 2)), QColor(Qt::white));
        }
    }
}

TEST_F(FrameworkLayoutTest, APageWithASubtitleGetsTheHeaderInClassicAndModern)
{
    struct Case {
        const char* name;
        QtWizard::WizardStyle style;
        QtWizard::WizardOptions options;
        bool header;
        bool subTitleInFrame;
        bool title;
    };
    const Case cases[] = {
        {"Classic", QtWizard::ClassicStyle, {}, true, false, false},
        {"Modern", QtWizard::ModernStyle, {}, true, false, false},
        {"Modern, IgnoreSubTitles", QtWizard::ModernStyle, QtWizard::IgnoreSubTitles, false, false, true},
        {"Mac", QtWizard::MacStyle, {}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        wizard.setWizardStyle(c.style);
        wizard.setOptions(c.options);
        wizard.addPage(MakePage("Orientation", QPixmap(),
                                "Touch the targets in the order they appear on the screen."));
        ASSERT_TRUE(ShowWizard(wizard));
        const int M = Metric(wizard, QStyle::PM_DefaultTopLevelMargin);
        const int C = Metric(wizard, QStyle::PM_DefaultChildMargin);

        auto* header = wizard.findChild<QtWizardHeader*>("wizardHeader");
        EXPECT_EQ(header && header->isVisible(), c.header);
        auto* subTitle = WindowPart<QLabel>(wizard, "subTitleLabel");
        EXPECT_EQ(subTitle && subTitle->isVisible(), c.subTitleInFrame);
        auto* title = WindowPart<QLabel>(wizard, "titleLabel");
        EXPECT_EQ(title && title->isVisible(), c.title);
        auto* frame = WindowPart<QFrame>(wizard, "pageFrame");
        if (c.header) {
            EXPECT_EQ(InWizard(header, wizard).top(), c.style == QtWizard::ClassicStyle ? M : 0);
            EXPECT_EQ(header->findChild<QLabel*>("headerTitle")->text(), "Orientation");
            const auto* headerSub = header->findChild<QLabel*>("headerSubTitle");
            EXPECT_EQ(headerSub->text(), "Touch the targets in the order they appear on the screen.");
            EXPECT_GT(headerSub->minimumWidth(), 0);
            EXPECT_LE(headerSub->minimumWidth(), 512);
            EXPECT_LE(headerSub->heightForWidth(headerSub->minimumWidth()), headerSub->minimumHeight());
            EXPECT_EQ(headerSub->minimumWidth(), NarrowestTwoLineWidth(*headerSub));
            EXPECT_EQ(header->autoFillBackground(), c.style == QtWizard::ModernStyle);
            const QMargins expected = c.style == QtWizard::ModernStyle
                                          ? QMargins(M, M - C, M, M - C)
                                          : QMargins(M - C + 4, 0, M - C + 4, 0);
            EXPECT_EQ(frame->contentsMargins(), expected);
        }
        if (c.subTitleInFrame) {
            EXPECT_EQ(subTitle->parentWidget(), frame);
            EXPECT_EQ(subTitle->text(), "Touch the targets in the order they appear on the screen.");
            // Below the frame's line and the page box margin, after a spacer of the child margin.
            EXPECT_EQ(subTitle->y(), 1 + 10 + C);
            EXPECT_EQ(subTitle->indent(), C);
        }
        if (c.style == QtWizard::MacStyle) {
            EXPECT_EQ(frame->frameShape(), QFrame::Box);
            EXPECT_GE(InWizard(frame, wizard).left(), 181);
            EXPECT_FALSE(wizard.findChild<QtWizardRuler*>() &&
                         wizard.findChild<QtWizardRuler*>()->isVisible());
        }
    }
}

TEST_F(FrameworkLayoutTest, EachStyleKeepsItsMarginsAroundTitlePageAndButtons)
{
    // M, C: the style's top-level and child margins. Positions in the wizard's coordinates.
    struct Expected {
        QPoint titleTopLeft;
        int frameLeft, frameRightGap;     // gap: from the frame's right edge to the window's
        int pageInFrame;                  // the page's left edge inside the frame
        int cancelRightGap, cancelBottomGap;
        bool ruler;
    };
    struct Case {
        const char* name;
        QtWizard::WizardStyle style;
        std::function<Expected(int M, int C)> expected;
    };
    const Case cases[] = {
        {"Classic", QtWizard::ClassicStyle,
         [](int M, int) { return Expected{{M, M}, M, M, 0, M, M, true}; }},
        {"Modern", QtWizard::ModernStyle,
         [](int M, int C) { return Expected{{0, M + 2}, 0, 0, M - C, M, M, true}; }},
        {"Mac", QtWizard::MacStyle,
         [](int M, int C) { return Expected{{181, M + 1}, 181, 21, 1 + 10, 13, C, false}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        wizard.setWizardStyle(c.style);
        RecordingPage* page = MakePage("Margins");
        wizard.addPage(page);
        ASSERT_TRUE(ShowWizard(wizard));
        const Expected e = c.expected(Metric(wizard, QStyle::PM_DefaultTopLevelMargin),
                                      Metric(wizard, QStyle::PM_DefaultChildMargin));

        EXPECT_EQ(InWizard(WindowPart<QLabel>(wizard, "titleLabel"), wizard).topLeft(), e.titleTopLeft);
        const QRect frame = InWizard(WindowPart<QFrame>(wizard, "pageFrame"), wizard);
        EXPECT_EQ(frame.left(), e.frameLeft);
        EXPECT_EQ(wizard.width() - 1 - frame.right(), e.frameRightGap);
        EXPECT_EQ(InWizard(page, wizard).left() - frame.left(), e.pageInFrame);
        const QRect cancel = InWizard(wizard.button(QtWizard::CancelButton), wizard);
        EXPECT_EQ(wizard.width() - 1 - cancel.right(), e.cancelRightGap);
        EXPECT_EQ(wizard.height() - 1 - cancel.bottom(), e.cancelBottomGap);
        auto* ruler = wizard.findChild<QtWizardRuler*>();
        EXPECT_EQ(ruler && ruler->isVisible(), e.ruler);
        if (e.ruler) {
            const QRect line = InWizard(ruler, wizard);
            EXPECT_EQ(line.left(), e.frameLeft);
            EXPECT_EQ(line.right(), frame.right());
            EXPECT_EQ(line.height(), 2);
        }
    }
}

TEST_F(FrameworkLayoutTest, ThePageFramesBackgroundFollowsStyleAndHeader)
{
    const QColor macWash(255, 255, 255, 153);
    struct Case {
        const char* name;
        QList<QtWizard::WizardStyle> styles;  // set one after the other while the page shows
        bool subTitle;
        QPalette::ColorRole role;
        bool fills;
        bool washed;  // the Mac style's translucent white
    };
    const Case cases[] = {
        {"Classic", {QtWizard::ClassicStyle}, false, QPalette::Window, false, false},
        {"Modern", {QtWizard::ModernStyle}, false, QPalette::Base, true, false},
        {"Modern with a header", {QtWizard::ModernStyle}, true, QPalette::Window, false, false},
        {"Mac", {QtWizard::MacStyle}, false, QPalette::Window, true, true},
        {"Mac, then Modern", {QtWizard::MacStyle, QtWizard::ModernStyle}, false, QPalette::Base, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        wizard.addPage(MakePage("Background", QPixmap(), c.subTitle ? "A subtitle." : QString()));
        ASSERT_TRUE(ShowWizard(wizard));
        for (QtWizard::WizardStyle style : c.styles)
            wizard.setWizardStyle(style);
        const auto* frame = WindowPart<QFrame>(wizard, "pageFrame");
        EXPECT_EQ(frame->autoFillBackground(), c.fills);
        if (c.washed) {
            EXPECT_EQ(frame->palette().color(QPalette::Window), macWash);
        } else {
            EXPECT_EQ(frame->backgroundRole(), c.role);
            // A palette left from the Mac style goes back to the default one.
            EXPECT_FALSE(frame->testAttribute(Qt::WA_SetPalette));
            EXPECT_NE(frame->palette().color(QPalette::Window), macWash);
        }
    }
}

TEST_F(FrameworkLayoutTest, TheHeaderPlacesTitleAndSubtitleByStyle)
{
    struct Case {
        const char* name;
        QtWizard::WizardStyle style;
        std::function<QPoint(int M)> titleAt;    // in the header
        std::function<int(int M)> subTitleIndent; // from the title's left edge
    };
    const Case cases[] = {
        {"Classic", QtWizard::ClassicStyle, [](int) { return QPoint(0, 0); },
         [](int M) { return M + 4; }},
        {"Modern", QtWizard::ModernStyle, [](int M) { return QPoint(2 * M, 2 + M - 3); },
         [](int M) { return 2 * M + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWizard wizard;
        wizard.setWizardStyle(c.style);
        wizard.addPage(MakePage("Header", QPixmap(), "The subtitle sits below the title, indented."));
        ASSERT_TRUE(ShowWizard(wizard));
        const int M = Metric(wizard, QStyle::PM_DefaultTopLevelMargin);
        auto* header = wizard.findChild<QtWizardHeader*>("wizardHeader");
        ASSERT_NE(header, nullptr);
        const auto* title = header->findChild<QLabel*>("headerTitle");
        const auto* subTitle = header->findChild<QLabel*>("headerSubTitle");
        EXPECT_EQ(title->pos(), c.titleAt(M));
        EXPECT_TRUE(title->font().bold());
        EXPECT_EQ(subTitle->x() - title->x(), c.subTitleIndent(M));
        // A row of 1 pixel between them.
        EXPECT_EQ(subTitle->y(), title->geometry().bottom() + 2);
        EXPECT_EQ(header->maximumHeight(), header->minimumHeight());
        EXPECT_EQ(header->height(), header->minimumHeight());
    }
}

TEST_F(FrameworkLayoutTest, AnExtendedWatermarkReachesDownBesideRulerAndButtons)
{
    QtWizard wizard;
    wizard.setWizardStyle(QtWizard::ModernStyle);
    wizard.addPage(MakePage("Extended", TwoColourPixmap(164, 314)));
    ASSERT_TRUE(ShowWizard(wizard));
    auto* mark = WindowPart<QLabel>(wizard, "watermarkLabel");
    auto* ruler = wizard.findChild<QtWizardRuler*>();
    ASSERT_TRUE(mark && ruler);
    ASSERT_EQ(InWizard(ruler, wizard).left(), 0);

    wizard.setOption(QtWizard::ExtendedWatermarkPixmap);
    const QRect markRect = InWizard(mark, wizard);
    EXPECT_EQ(markRect.topLeft(), QPoint(0, 0));
    EXPECT_EQ(markRect.bottom(), wizard.height() - 1);
    const QRect rulerRect = InWizard(ruler, wizard);
    EXPECT_EQ(rulerRect.left(), markRect.right() + 1);
    EXPECT_EQ(rulerRect.right(), wizard.width() - 1);
    const QRect backRect = InWizard(wizard.button(QtWizard::BackButton), wizard);
    EXPECT_GT(backRect.left(), markRect.right());
    EXPECT_EQ(backRect.top(), rulerRect.bottom() + 1 + Metric(wizard, QStyle::PM_DefaultTopLevelMargin));

    wizard.setOption(QtWizard::ExtendedWatermarkPixmap, false);
    EXPECT_EQ(InWizard(ruler, wizard).left(), 0);
    EXPECT_LT(InWizard(mark, wizard).bottom(), InWizard(ruler, wizard).top());
}

TEST_F(FrameworkLayoutTest, EverySubtitleGetsTheHeaderWidthItNeeds)
{
    const QString subTitles[] = {
        "A long subtitle that takes most of the header's width before it wraps to a second line.",
        "Another subtitle of some length, with its own width.",
        "Short.",
    };
    QtWizard wizard;
    wizard.setWizardStyle(QtWizard::ModernStyle);
    for (const QString& subTitle : subTitles)
        wizard.addPage(MakePage("Subtitle", QPixmap(), subTitle));
    ASSERT_TRUE(ShowWizard(wizard));
    auto* header = wizard.findChild<QtWizardHeader*>("wizardHeader");
    ASSERT_NE(header, nullptr);
    const auto* label = header->findChild<QLabel*>("headerSubTitle");
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        if (page > 0)
            Click(wizard, QtWizard::NextButton);
        ASSERT_EQ(label->text(), subTitles[page]);
        EXPECT_EQ(label->minimumWidth(), NarrowestTwoLineWidth(*label));
    }
    // Back to the long one: its width again.
    Click(wizard, QtWizard::BackButton);
    Click(wizard, QtWizard::BackButton);
    EXPECT_EQ(label->minimumWidth(), NarrowestTwoLineWidth(*label));
}

TEST_F(FrameworkLayoutTest, ABannerFixesTheHeaderAndTheWindowWidth)
{
    QtWizard wizard;
    wizard.setWizardStyle(QtWizard::ModernStyle);
    RecordingPage* page = MakePage("Banner", QPixmap(), "A subtitle under the banner.");
    page->setPixmap(QtWizard::BannerPixmap, TwoColourPixmap(720, 60));
    wizard.addPage(page);
    ASSERT_TRUE(ShowWizard(wizard));
    auto* header = wizard.findChild<QtWizardHeader*>("wizardHeader");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->size(), QSize(720, 62));
    EXPECT_EQ(wizard.minimumWidth(), 720);
    EXPECT_EQ(wizard.maximumWidth(), 720);
    EXPECT_EQ(wizard.width(), 720);
}

TEST_F(FrameworkLayoutTest, ChangesOfTheCurrentPageShowAtOnce)
{
    QtWizard wizard;
    wizard.setWizardStyle(QtWizard::ModernStyle);
    RecordingPage* page = MakePage("Before", TwoColourPixmap(164, 314));
    wizard.addPage(page);
    wizard.addPage(MakePage("Other"));
    ASSERT_TRUE(ShowWizard(wizard));
    auto* title = WindowPart<QLabel>(wizard, "titleLabel");
    auto* mark = WindowPart<QLabel>(wizard, "watermarkLabel");

    page->setTitle("<b>After</b>");
    EXPECT_EQ(title->text(), "<b>After</b>");
    wizard.setTitleFormat(Qt::PlainText);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);

    const QPixmap other = TwoColourPixmap(120, 314, Qt::darkGreen);
    page->setPixmap(QtWizard::WatermarkPixmap, other);
    EXPECT_EQ(mark->pixmap()->cacheKey(), other.cacheKey());

    // A subtitle turns the title into a header.
    page->setSubTitle("Now with a subtitle.");
    auto* header = wizard.findChild<QtWizardHeader*>("wizardHeader");
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isVisible());
    EXPECT_FALSE(title->isVisible());

    // The wizard-wide watermark serves a page without its own.
    const QPixmap shared = TwoColourPixmap(100, 314, Qt::darkCyan);
    wizard.setPixmap(QtWizard::WatermarkPixmap, shared);
    Click(wizard, QtWizard::NextButton);
    EXPECT_EQ(mark->pixmap()->cacheKey(), shared.cacheKey());
    EXPECT_EQ(wizard.page(1)->pixmap(QtWizard::WatermarkPixmap).cacheKey(), shared.cacheKey());
}

// A style with wider margins than the platform's.
class WideMarginStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_DefaultTopLevelMargin)
            return 30;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

TEST_F(FrameworkLayoutTest, AStyleChangeRebuildsTheArrangementWithTheNewMargins)
{
    QtWizard wizard;
    wizard.setWizardStyle(QtWizard::ModernStyle);
    wizard.addPage(MakePage("Margins", TwoColourPixmap(164, 314)));
    ASSERT_TRUE(ShowWizard(wizard));
    auto* above = WindowPart<QWidget>(wizard, "placeholderAboveTitle");
    ASSERT_EQ(above->height(), Metric(wizard, QStyle::PM_DefaultTopLevelMargin) + 2);

    WideMarginStyle style;
    wizard.setStyle(&style);
    QCoreApplication::processEvents();
    EXPECT_EQ(above->height(), 32);
    EXPECT_EQ(WindowPart<QLabel>(wizard, "titleLabel")->indent(), 30);
    EXPECT_EQ(wizard.height() - 1 - 30, InWizard(wizard.button(QtWizard::CancelButton), wizard).bottom());
    wizard.setStyle(nullptr);
}

TEST_F(FrameworkLayoutTest, ScreenshotsOfTheThreeStyles)
{
    struct Case {
        const char* file;
        QtWizard::WizardStyle style;
        QString subTitle;
    };
    const Case cases[] = {
        {"classic", QtWizard::ClassicStyle, "Classic style with its header."},
        {"modern", QtWizard::ModernStyle, QString()},
        {"mac", QtWizard::MacStyle, "Mac style with the subtitle in the page."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QtWizard wizard;
        wizard.setWizardStyle(c.style);
        wizard.setOption(QtWizard::HaveHelpButton);
        RecordingPage* page = MakePage("Check the cable length", TwoColourPixmap(164, 314), c.subTitle);
        page->setPixmap(QtWizard::BackgroundPixmap, TwoColourPixmap(300, 500, Qt::darkGray));
        wizard.addPage(page);
        wizard.addPage(MakePage("Next page"));
        ASSERT_TRUE(ShowWizard(wizard));
        // Every button of the row fits its text.
        for (QtWizard::WizardButton id : {QtWizard::HelpButton, QtWizard::BackButton,
                                          QtWizard::NextButton, QtWizard::CancelButton}) {
            const QAbstractButton* button = wizard.button(id);
            EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
        // Nor is any title, subtitle or page text cut off.
        EXPECT_EQ(zbtest::CutOffTexts(wizard), QStringList());
        SaveScreenshot(wizard, c.file);
    }
}

}  // namespace frameworklayouttest
