// The fill pages and the choice buttons: which user actions change the working fill and announce
// it, and which leave it alone.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "PropertiesTabTestSupport.h"
#include "TestSandbox.h"
#include "ZMChoiceButtonsWidget.h"
#include "ZMColorFillWidget.h"
#include "ZMColorPicker.h"
#include "ZMGradientFillWidget.h"
#include "ZMImageFillWidget.h"
#include "ZMImagePicker.h"
#include "ZMPatternFillWidget.h"
#include "ZMPatternPicker.h"
#include "ZMSolidFillWidget.h"

namespace fill_page_test {

constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kNone = 0xFFFFFFFFu;

// The middle of colour cell (row, column) and of pattern cell (row, column).
QPoint ColourCell(int row, int column) { return QPoint(column * 22 + 11, row * 22 + 11); }
QPoint PatternCell(int row, int column) { return QPoint(column * 48 + 24, row * 48 + 24); }

SDBrushConfigure Fill(int kind, uint32_t colour = kBlack)
{
    SDBrushConfigure fill;
    fill.SetActiveBrushType(kind);
    fill.solid.colour = colour;
    fill.hatch.fore = colour;
    return fill;
}

// A host whose image query answers as told, putting a picture into the fill when it accepts.
class ImageHost : public SilentNotifier {
public:
    ImageHost(bool accept, QString picture) : m_accept(accept), m_picture(std::move(picture)) {}
    bool OnQueryBrush(eSDBrushType kind, SDBrushConfigure& fill) override
    {
        ++queries;
        EXPECT_EQ(kind, eSDBrushTypeTexture);
        if (m_accept)
            fill.texture.imagePath = CAtlString(m_picture);
        return m_accept;
    }
    int queries = 0;

private:
    bool m_accept;
    QString m_picture;
};

// How the test answers the colour dialog a click opens.
struct DialogAnswer {
    bool accept = false;
    QColor colour;
};

// Every page and the choice buttons, with a count of all their announcements.
struct Pages {
    Pages()
    {
        auto count = [this] { ++announcements; };
        QObject::connect(&solid, &ZMSolidFillWidget::brushChanged, count);
        QObject::connect(&gradient, &ZMGradientFillWidget::brushChanged, count);
        QObject::connect(&pattern, &ZMPatternFillWidget::brushChanged, count);
        QObject::connect(&image, &ZMImageFillWidget::brushChanged, count);
        QObject::connect(&colour, &ZMColorFillWidget::colorChanged, count);
        QObject::connect(&choice, &ZMChoiceButtonsWidget::choiceChanged, [this](int kind) {
            ++announcements;
            lastChoice = kind;
        });
    }
    // Clicks the page's button, answering the colour dialog it opens as told.
    void Click(QWidget& page, const char* button, DialogAnswer answer = {})
    {
        QTimer answerer;
        answerer.setInterval(5);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++dialogs;
            initialColour = dialog->currentColor();
            if (answer.accept) {
                dialog->setCurrentColor(answer.colour);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        answerer.start();
        QTest::mouseClick(Child<QAbstractButton>(page, button), Qt::LeftButton);
        answerer.stop();
    }
    void ClickGrid(QWidget& page, const char* grid, QPoint at)
    {
        QTest::mouseClick(Child<QWidget>(page, grid), Qt::LeftButton, Qt::NoModifier, at);
    }
    ZMColorPicker* Grid(QWidget& page, const char* name) { return Child<ZMColorPicker>(page, name); }

    ZMSolidFillWidget solid;
    ZMGradientFillWidget gradient;
    ZMPatternFillWidget pattern;
    ZMImageFillWidget image;
    ZMColorFillWidget colour;
    ZMChoiceButtonsWidget choice;
    int announcements = 0;
    int lastChoice = -1;
    int dialogs = 0;
    QColor initialColour;
};

struct FillCase {
    const char* name;
    std::function<void(Pages&)> act;
    int announcements;
    std::function<void(Pages&)> check;
};

class FillPageActionTest : public OffscreenWidgetTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillPageActionTest, AnnouncesOnlyRealChanges)
{
    Pages pages;
    GetParam().act(pages);
    EXPECT_EQ(pages.announcements, GetParam().announcements);
    GetParam().check(pages);
}

SDBrushConfigure& SolidFill(Pages& p) { return *p.solid.getSolidFillBrush(); }
SDBrushConfigure& GradientFill(Pages& p) { return *p.gradient.getGradientFillBrush(); }
SDBrushConfigure& PatternFill(Pages& p) { return *p.pattern.getPatternFillBrush(); }

QString RedPicture()
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    const QString path = QString::fromStdString(zbtest::SandboxPath("texture.png"));
    EXPECT_TRUE(picture.save(path));
    return path;
}

bool PreviewShowsRed(Pages& p)
{
    return Child<ZMImagePicker>(p.image, "ImageFillPicker")->grab().toImage().pixelColor(64, 64) == QColor(255, 0, 0);
}

const FillCase kCases[] = {
    {"SolidSameColourAgain",
     [](Pages& p) {
         p.solid.setSolidFillBrush(Fill(eSDBrushTypeSolid, kRed));
         p.ClickGrid(p.solid, "SolidFillColorPicker", ColourCell(2, 0));
     },
     0, [](Pages& p) { EXPECT_EQ(p.Grid(p.solid, "SolidFillColorPicker")->currentColorIndex(), 16); }},
    {"SolidFromTransparent",
     [](Pages& p) { p.ClickGrid(p.solid, "SolidFillColorPicker", ColourCell(0, 0)); }, 1,
     [](Pages& p) {
         EXPECT_EQ(SolidFill(p).GetActiveBrushType(), eSDBrushTypeSolid);
         EXPECT_EQ(SolidFill(p).solid.colour.GetValue(), kBlack);
         EXPECT_EQ(SolidFill(p).alpha, 0) << "the working fill's flag byte";
     }},
    {"SolidShownFillSelectsItsColour",
     [](Pages& p) {
         p.solid.setSolidFillBrush(Fill(eSDBrushTypeSolid, kRed));
         EXPECT_EQ(p.Grid(p.solid, "SolidFillColorPicker")->currentColorIndex(), 16);
         p.solid.setSolidFillBrush(Fill(eSDBrushTypeHatch, kBlack));
         EXPECT_EQ(p.Grid(p.solid, "SolidFillColorPicker")->currentColorIndex(), 16) << "other kinds leave the grid";
         p.solid.setSolidFillBrush(Fill(eSDBrushTypeTransparent, kRed));
     },
     0, [](Pages& p) { EXPECT_EQ(p.Grid(p.solid, "SolidFillColorPicker")->currentColorIndex(), -1); }},
    {"NoFillOnTransparentOnlyHoldsTheButton",
     [](Pages& p) { p.Click(p.solid, "SolidFillNoButton"); }, 0,
     [](Pages& p) { EXPECT_TRUE(Child<QPushButton>(p.solid, "SolidFillNoButton")->isDown()); }},
    {"NoFillTwiceOnSolid",
     [](Pages& p) {
         p.solid.setSolidFillBrush(Fill(eSDBrushTypeSolid, kRed));
         p.Click(p.solid, "SolidFillNoButton");
         p.Click(p.solid, "SolidFillNoButton");
     },
     1,
     [](Pages& p) {
         EXPECT_EQ(SolidFill(p).GetActiveBrushType(), eSDBrushTypeTransparent);
         EXPECT_EQ(SolidFill(p).solid.colour.GetValue(), kNone);
         EXPECT_EQ(p.Grid(p.solid, "SolidFillColorPicker")->currentColorIndex(), -1);
         EXPECT_TRUE(Child<QPushButton>(p.solid, "SolidFillNoButton")->isDown());
     }},
    {"ColourAfterNoFillReleasesTheButton",
     [](Pages& p) {
         p.Click(p.solid, "SolidFillNoButton");
         p.ClickGrid(p.solid, "SolidFillColorPicker", ColourCell(1, 1));
     },
     1, [](Pages& p) { EXPECT_FALSE(Child<QPushButton>(p.solid, "SolidFillNoButton")->isDown()); }},
    {"SolidMoreAccepted",
     [](Pages& p) { p.Click(p.solid, "SolidFillMoreButton", {true, QColor(0x12, 0x34, 0x56)}); }, 1,
     [](Pages& p) {
         EXPECT_EQ(p.dialogs, 1);
         EXPECT_EQ(p.initialColour, QColor(Qt::black)) << "the grid's colour";
         EXPECT_EQ(SolidFill(p).solid.colour.GetValue(), 0xFF123456u);
         EXPECT_EQ(p.Grid(p.solid, "SolidFillColorPicker")->currentColorIndex(), -1);
     }},
    {"SolidMoreAcceptedWithATableColour",
     [](Pages& p) { p.Click(p.solid, "SolidFillMoreButton", {true, QColor(255, 0, 0)}); }, 1,
     [](Pages& p) { EXPECT_EQ(p.Grid(p.solid, "SolidFillColorPicker")->currentColorIndex(), 16); }},
    {"SolidMoreCancelled",
     [](Pages& p) { p.Click(p.solid, "SolidFillMoreButton"); }, 0,
     [](Pages& p) {
         EXPECT_EQ(p.dialogs, 1);
         EXPECT_EQ(SolidFill(p).GetActiveBrushType(), eSDBrushTypeTransparent);
     }},
    {"GradientSameColourOne",
     [](Pages& p) { p.ClickGrid(p.gradient, "GradientColorOnePicker", ColourCell(0, 0)); }, 0,
     [](Pages& p) { EXPECT_EQ(Child<QComboBox>(p.gradient, "")->currentIndex(), 0); }},
    {"GradientFromAnotherKind",
     [](Pages& p) {
         p.gradient.setGradientFillBrush(Fill(eSDBrushTypeSolid));
         p.ClickGrid(p.gradient, "GradientColorOnePicker", ColourCell(2, 0));
     },
     1,
     [](Pages& p) {
         EXPECT_EQ(GradientFill(p).GetActiveBrushType(), eSDBrushTypeLinearGradient);
         EXPECT_EQ(GradientFill(p).gradient.first.GetValue(), kRed);
         EXPECT_EQ(GradientFill(p).gradient.second.GetValue(), kNone);
         EXPECT_EQ(GradientFill(p).gradient.mode, 0);
         EXPECT_EQ(p.Grid(p.gradient, "GradientColorTwoPicker")->currentColorIndex(), 39) << "none shows as white";
     }},
    {"GradientNoFillTwoTwice",
     [](Pages& p) {
         p.Click(p.gradient, "GradientColorTwoNoButton");
         p.Click(p.gradient, "GradientColorTwoNoButton");
     },
     2, [](Pages& p) { EXPECT_EQ(GradientFill(p).gradient.second.GetValue(), kNone); }},
    {"GradientNoFillTwoOnAnotherKind",
     [](Pages& p) {
         p.gradient.setGradientFillBrush(Fill(eSDBrushTypeSolid));
         p.Click(p.gradient, "GradientColorTwoNoButton");
     },
     0, [](Pages& p) { EXPECT_TRUE(Child<QPushButton>(p.gradient, "GradientColorTwoNoButton")->isDown()); }},
    {"GradientStyleTwiceTheSame",
     [](Pages& p) {
         Child<QComboBox>(p.gradient, "")->setCurrentIndex(2);
         Child<QComboBox>(p.gradient, "")->setCurrentIndex(2);
     },
     1, [](Pages& p) { EXPECT_EQ(GradientFill(p).gradient.mode, 2); }},
    {"GradientStyleOnAnotherKind",
     [](Pages& p) {
         p.gradient.setGradientFillBrush(Fill(eSDBrushTypeHatch));
         Child<QComboBox>(p.gradient, "")->setCurrentIndex(1);
     },
     1,
     [](Pages& p) {
         EXPECT_EQ(GradientFill(p).GetActiveBrushType(), eSDBrushTypeLinearGradient);
         EXPECT_EQ(GradientFill(p).gradient.first.GetValue(), kNone);
         EXPECT_EQ(GradientFill(p).gradient.mode, 1);
     }},
    {"GradientMoreTwoCancelled", [](Pages& p) { p.Click(p.gradient, "GradientColorTwoMoreButton"); }, 0,
     [](Pages& p) { EXPECT_EQ(p.dialogs, 1); }},
    {"PatternOnAnotherKindKeepsTheHatchColour",
     [](Pages& p) {
         p.pattern.setPatternFillBrush(Fill(eSDBrushTypeSolid, kRed));
         p.ClickGrid(p.pattern, "PatternFillPicker", PatternCell(1, 1));
     },
     1,
     [](Pages& p) {
         EXPECT_EQ(PatternFill(p).GetActiveBrushType(), eSDBrushTypeHatch);
         EXPECT_EQ(PatternFill(p).hatch.style, 6);
         EXPECT_EQ(PatternFill(p).hatch.fore.GetValue(), kRed);
     }},
    {"PatternReleasedBeyondThePatterns",
     [](Pages& p) {
         QWidget* picker = Child<QWidget>(p.pattern, "PatternFillPicker");
         QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, PatternCell(0, 0));
         QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, PatternCell(3, 3));
     },
     1, [](Pages& p) { EXPECT_EQ(PatternFill(p).hatch.style, 53); }},
    {"PatternColourOffHatch",
     [](Pages& p) {
         p.pattern.setPatternFillBrush(Fill(eSDBrushTypeSolid));
         p.Click(p.pattern, "PatternColorButton", {true, QColor(255, 0, 0)});
     },
     0, [](Pages& p) { EXPECT_EQ(p.dialogs, 0); }},
    {"PatternColourAccepted", [](Pages& p) { p.Click(p.pattern, "PatternColorButton", {true, QColor(255, 0, 0)}); },
     1,
     [](Pages& p) {
         EXPECT_EQ(PatternFill(p).hatch.fore.GetValue(), kRed);
         EXPECT_EQ(Child<ZMPatternPicker>(p.pattern, "PatternFillPicker")->currentColor(), QColor(255, 0, 0));
     }},
    {"BrowseWithoutANotifier", [](Pages& p) { p.Click(p.image, "ImageBrowseButton"); }, 0,
     [](Pages& p) { EXPECT_FALSE(PreviewShowsRed(p)); }},
    {"BrowseDeclined",
     [](Pages& p) {
         static ImageHost host(false, QString());
         p.image.setChangeNotifier(&host);
         p.Click(p.image, "ImageBrowseButton");
         EXPECT_EQ(host.queries, 1);
     },
     0, [](Pages& p) { EXPECT_FALSE(PreviewShowsRed(p)); }},
    {"BrowseAccepted",
     [](Pages& p) {
         static ImageHost host(true, RedPicture());
         p.image.setChangeNotifier(&host);
         p.Click(p.image, "ImageBrowseButton");
     },
     1, [](Pages& p) { EXPECT_TRUE(PreviewShowsRed(p)); }},
    {"ImageOfAnotherKindShowsNoPicture",
     [](Pages& p) {
         SDBrushConfigure texture = Fill(eSDBrushTypeTexture);
         texture.texture.imagePath = CAtlString(RedPicture());
         p.image.setImageFillBrush(texture);
         EXPECT_TRUE(PreviewShowsRed(p));
         SDBrushConfigure solid = Fill(eSDBrushTypeSolid);
         solid.texture.imagePath = texture.texture.imagePath;
         p.image.setImageFillBrush(solid);
     },
     0, [](Pages& p) { EXPECT_FALSE(PreviewShowsRed(p)); }},
    {"PatternShownFillColoursThePicker",
     [](Pages& p) {
         p.pattern.setPatternFillBrush(Fill(eSDBrushTypeHatch, kRed));
         EXPECT_EQ(Child<ZMPatternPicker>(p.pattern, "PatternFillPicker")->currentColor(), QColor(255, 0, 0));
         p.pattern.setPatternFillBrush(Fill(eSDBrushTypeSolid, kRed));
     },
     0,
     [](Pages& p) {
         EXPECT_FALSE(Child<ZMPatternPicker>(p.pattern, "PatternFillPicker")->currentColor().isValid());
         EXPECT_EQ(Child<ZMPatternPicker>(p.pattern, "PatternFillPicker")->currentPatternIndex(), -1);
     }},
    {"ColourPageSameColourTwice",
     [](Pages& p) {
         p.ClickGrid(p.colour, "ColorFillColorPicker", ColourCell(0, 1));
         p.ClickGrid(p.colour, "ColorFillColorPicker", ColourCell(0, 1));
     },
     2, [](Pages& p) { EXPECT_EQ(p.colour.currentColor(), QColor(0xa5, 0x2a, 0x00)); }},
    {"ColourPageSetColourOutsideTheTable", [](Pages& p) { p.colour.setColor(QColor(0x12, 0x34, 0x56)); }, 0,
     [](Pages& p) { EXPECT_EQ(p.Grid(p.colour, "ColorFillColorPicker")->currentColorIndex(), -1); }},
    {"ColourPageMoreAccepted",
     [](Pages& p) { p.Click(p.colour, "SolidFillMoreButton", {true, QColor(0x12, 0x34, 0x56)}); }, 1,
     [](Pages& p) { EXPECT_EQ(p.colour.currentColor(), QColor(0x12, 0x34, 0x56)); }},
    {"ChoiceFourThenSolidFill",
     [](Pages& p) {
         p.choice.SetFillEffectType(eSDBrushTypeTransparent);
         QTest::mouseClick(Child<QRadioButton>(p.choice, ""), Qt::LeftButton);
     },
     0, [](Pages&) {}},
    {"ChoiceResetToTheSameStillAnnounces",
     [](Pages& p) {
         p.choice.ResetFillEffectType(0);
         p.choice.ResetFillEffectType(0);
     },
     2, [](Pages& p) { EXPECT_EQ(p.lastChoice, 0); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, FillPageActionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

class FillPageTest : public OffscreenWidgetTest {};

TEST_F(FillPageTest, ChoiceButtonsFollowTheChosenKind)
{
    Pages pages;
    const QList<QRadioButton*> buttons = pages.choice.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_TRUE(buttons[0]->isChecked()) << "solid at first";
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(pages.lastChoice, eSDBrushTypeHatch);
    QTest::mouseClick(buttons[3], Qt::LeftButton);
    EXPECT_EQ(pages.lastChoice, eSDBrushTypeTexture);
    QTest::mouseClick(buttons[3], Qt::LeftButton);
    EXPECT_EQ(pages.announcements, 2);
    pages.choice.SetFillEffectType(eSDBrushTypeLinearGradient);
    EXPECT_TRUE(buttons[1]->isChecked());
    pages.choice.SetFillEffectType(7);
    EXPECT_TRUE(buttons[1]->isChecked()) << "an unknown kind leaves the buttons";
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(pages.lastChoice, eSDBrushTypeSolid);
    EXPECT_EQ(pages.announcements, 3);
}

TEST_F(FillPageTest, PagesAreVisibleForTheKindsTheyEdit)
{
    Pages pages;
    EXPECT_TRUE(pages.solid.shouldBeVisible()) << "transparent at first";
    EXPECT_TRUE(pages.gradient.shouldBeVisible());
    EXPECT_TRUE(pages.pattern.shouldBeVisible());
    EXPECT_TRUE(pages.image.shouldBeVisible());
    pages.solid.setSolidFillBrush(Fill(eSDBrushTypeHatch));
    EXPECT_FALSE(pages.solid.shouldBeVisible());
    pages.solid.setSolidFillBrush(Fill(eSDBrushTypeSolid));
    EXPECT_TRUE(pages.solid.shouldBeVisible());
    pages.gradient.setGradientFillBrush(Fill(eSDBrushTypeSolid));
    EXPECT_FALSE(pages.gradient.shouldBeVisible());
    pages.image.setImageFillBrush(Fill(eSDBrushTypeHatch));
    EXPECT_FALSE(pages.image.shouldBeVisible());
    pages.pattern.setPatternFillBrush(Fill(eSDBrushTypeTexture));
    EXPECT_FALSE(pages.pattern.shouldBeVisible());
    EXPECT_EQ(pages.announcements, 0) << "pushed fills are not announced";
}

TEST_F(FillPageTest, StartingFillsShowInTheControls)
{
    Pages pages;
    EXPECT_EQ(pages.Grid(pages.gradient, "GradientColorOnePicker")->currentColorIndex(), 0);
    EXPECT_EQ(pages.Grid(pages.gradient, "GradientColorTwoPicker")->currentColorIndex(), 0);
    EXPECT_EQ(Child<ZMPatternPicker>(pages.pattern, "PatternFillPicker")->currentPatternIndex(), 13);
    EXPECT_EQ(GradientFill(pages).alpha, 0);
    EXPECT_EQ(PatternFill(pages).alpha, 0);

    SDBrushConfigure pushed = Fill(eSDBrushTypeLinearGradient);
    pushed.gradient.second = kNone;
    pushed.gradient.mode = 3;
    pages.gradient.setGradientFillBrush(pushed);
    EXPECT_EQ(pages.Grid(pages.gradient, "GradientColorTwoPicker")->currentColorIndex(), 39);
    EXPECT_EQ(Child<QComboBox>(pages.gradient, "")->currentIndex(), 3);
    pages.gradient.setGradientFillBrush(Fill(eSDBrushTypeSolid));
    EXPECT_EQ(Child<QComboBox>(pages.gradient, "")->currentIndex(), -1);
    EXPECT_EQ(pages.Grid(pages.gradient, "GradientColorOnePicker")->currentColorIndex(), -1);
    EXPECT_EQ(pages.announcements, 0);
}

struct NamedControl {
    const char* name;
    QSize size;
};

TEST_F(FillPageTest, PagesCarryTheirNamedControlsAndScreenshots)
{
    Pages pages;
    const std::pair<QWidget*, std::vector<NamedControl>> layout[] = {
        {&pages.solid,
         {{"SolidFillColorPicker", {176, 110}}, {"SolidEyeDropperButton", {21, 21}},
          {"SolidFillMoreButton", {50, 21}}, {"SolidFillNoButton", {45, 26}}}},
        {&pages.gradient,
         {{"GradientColorOnePicker", {176, 110}}, {"GradientEyeDropperButtonOne", {21, 21}},
          {"GradientColorOneMoreButton", {50, 21}}, {"GradientColorTwoPicker", {176, 110}},
          {"GradientColorTwoNoButton", {45, 26}}, {"GradientEyeDropperButtonTwo", {21, 21}},
          {"GradientColorTwoMoreButton", {50, 21}}}},
        {&pages.pattern, {{"PatternColorButton", {50, 21}}, {"PatternFillPicker", {192, 192}}}},
        {&pages.image, {{"ImageFillPicker", {128, 128}}, {"ImageBrowseButton", {50, 21}}}},
        {&pages.colour,
         {{"ColorFillColorPicker", {176, 110}},
          {"ColorEyeDropperButton", {21, 21}},
          {"SolidFillMoreButton", {50, 21}}}},
    };
    for (const auto& page : layout)
        for (const NamedControl& control : page.second)
            if (QWidget* child = Child<QWidget>(*page.first, control.name))
                EXPECT_EQ(child->size(), control.size) << control.name;
    EXPECT_EQ(pages.solid.sizeHint(), QSize(250, 180));
    EXPECT_EQ(pages.gradient.sizeHint(), QSize(250, 560));
    EXPECT_EQ(pages.pattern.sizeHint(), QSize(250, 400));
    EXPECT_EQ(pages.image.sizeHint(), QSize(250, 250));
    EXPECT_EQ(pages.colour.sizeHint(), QSize(250, 180));
    EXPECT_EQ(pages.choice.sizeHint(), QSize(250, 80));
    EXPECT_FALSE(Child<QPushButton>(pages.solid, "SolidEyeDropperButton")->icon().isNull()) << "the bundle's icon";
    EXPECT_EQ(Child<QPushButton>(pages.solid, "SolidFillMoreButton")->focusPolicy(), Qt::TabFocus);

    KeepScreenshot(pages.solid, "solid-fill-page");
    KeepScreenshot(pages.gradient, "gradient-fill-page");
    KeepScreenshot(pages.pattern, "pattern-fill-page");
    KeepScreenshot(pages.image, "image-fill-page");
    KeepScreenshot(pages.colour, "colour-fill-page");
    KeepScreenshot(pages.choice, "fill-choice-buttons");
}

}  // namespace fill_page_test
