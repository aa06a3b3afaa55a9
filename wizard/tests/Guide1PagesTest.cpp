// The instruction, question, launch and pen tray pages as built: title, watermark, texts, pictures
// by the picture rule, spacers and the launch button, every picture drawn, and a screenshot of
// each page. No service: what the pages show without one.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QStringList>

#include <vector>

#include "AskedPictureChecks.h"
#include "Guide1TestSupport.h"
#include "QtWizardPage.h"
#include "TestPageSupport.h"
#include "WidgetChecks.h"

namespace guide1pagestest {

using zbtest::PictureLabels;
using guide1test::ShowsPicture;
using guide1test::Spacers;
using linkmedictest::LinkmedicStubTest;

struct PageContent {
    int id;
    const char* title;  // as shown at entry without a service
    std::vector<const char*> texts;
    const char* picture;  // null: none
    QSize bound;
    std::vector<QSize> spacers;
};

const PageContent kPages[] = {
    {3, "Check the length of the cable.",
     {"<b>Check that your cable is not longer than the recommended maximum length.</b>"},
     ":/Resources/350seriesLess5.png", {360, 360}, {{30, 50}}},
    {5, "Reset your cable connection.",
     {"<b>Unplug the USB cable at the computer, wait three seconds, and then reconnect it.</b>"},
     ":/Resources/LaptopUSB.png", {300, 300}, {{30, 50}}},
    {10, "Check the length of the cable.",
     {"<b>The cable connecting your ZENTA product to your computer must be shorter than 16' 4 3/4\" (5.0 m).</b>",
      "<b>Note:</b> If you connect your ZENTA product to your laptop, connect your laptop to a power outlet. Do not "
      "operate your laptop in battery mode."},
     ":/Resources/CorvexCableLength.png", {300, 300}, {{30, 10}, {30, 10}}},
    {19, "Cat 5 to USB Extender for the ZENTA Board 520 Series Interactive Whiteboard",
     {"<b>Disconnect the USB cable from the computer, connect the extender to the interactive whiteboard, wait three "
      "seconds, and then connect the extender's USB plug to the computer.</b>"},
     ":/Resources/ExtenderConnectionWithBoard.png", {180, 260}, {}},
    {24, "The interactive whiteboard isn't responding to touch.",
     {"<b>If the Power button and the Ready light are both off, disconnect and then connect the power cable, and "
      "then wait until the Power button and the Ready light are both on.</b>"},
     ":/Resources/Power_Buttons_Off.png", {200, 200}, {{30, 10}, {30, 10}}},
    {25, "The interactive whiteboard isn't responding to touch.",
     {"<b>Ensure that the power cable is connected to the correct receptacle on the back of the pen tray.</b>"},
     ":/Resources/PellionPowerReceptacle.png", {200, 200}, {{30, 10}, {30, 10}}},
    {13, "ZENTA Board 350 Series Pen Tray", {"<b>Check your pen tray connection</b>"},
     ":/Resources/PenTrayConnection.png", {200, 300}, {{30, 30}}},
    {26, "", {"<b>Orientation</b>", "Press Veraze to orient the ZENTA Board interactive whiteboard."}, nullptr, {},
     {{30, 10}, {30, 10}}},
    {27, "ZENTA Board interactive display",
     {"<b>Touch input Settings</b>",
      "You're unable to receive touch input on this computer with the current interactive display configuration.",
      "Press Touch Input Settings to change the configuration."},
     nullptr, {}, {{30, 10}, {30, 10}}},
    {31, "Beamora 70xe interactive projector",
     {"<b>Touch Detection</b>", "Press Touch Detection to optimize the light curtain."}, nullptr, {},
     {{30, 10}, {30, 10}}},
    {32, "Beamora 70xe interactive projector", {"<b>Orientation</b>", "Press Veraze to orient the projector."},
     nullptr, {}, {{30, 10}, {30, 10}}},
};

QStringList LabelTexts(const QWidget& page)
{
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

TEST_F(LinkmedicStubTest, EachPageShowsItsTitleWatermarkTextsPictureAndSpacers)
{
    LinkmedicQt& wizard = MakeWizard();
    for (const PageContent& content : kPages) {
        SCOPED_TRACE(content.id);
        guide1test::Reenter(wizard, content.id);
        ASSERT_EQ(wizard.currentId(), content.id);
        const QtWizardPage& page = *wizard.currentPage();
        EXPECT_EQ(page.title(), QString::fromUtf8(content.title));
        EXPECT_FALSE(page.pixmap(QtWizard::WatermarkPixmap).isNull());
        const QStringList texts = LabelTexts(page);
        for (const char* text : content.texts)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\n in " << texts.join("\n").toStdString();
        const QList<QLabel*> pictures = PictureLabels(page);
        if (content.picture) {
            ASSERT_EQ(pictures.size(), 1);
            EXPECT_TRUE(ShowsPicture(*pictures.front(), content.picture, content.bound)) << content.picture;
            EXPECT_EQ(pictures.front()->pixmap()->size(), content.bound) << "drawn at the size of its bound";
        } else {
            EXPECT_TRUE(pictures.isEmpty());
        }
        EXPECT_EQ(Spacers(page), content.spacers);
        EXPECT_TRUE(zbtest::CutOffTexts(page).isEmpty()) << zbtest::CutOffTexts(page).join("; ").toStdString();
        EXPECT_TRUE(Screenshot("page" + std::to_string(content.id)));
    }
    EXPECT_TRUE(zbtest::UndrawnAskedPictures().isEmpty()) << zbtest::UndrawnAskedPictures().join(", ").toStdString();
}

TEST_F(LinkmedicStubTest, LaunchButtonsKeepTheirNaturalSizeUnderTheirTexts)
{
    const std::pair<int, const char*> buttons[] = {
        {26, "Veraze"}, {27, "Touch Input Settings"}, {31, "Touch Detection"}, {32, "Veraze"}};
    LinkmedicQt& wizard = MakeWizard();
    for (const auto& [id, text] : buttons) {
        SCOPED_TRACE(id);
        guide1test::Reenter(wizard, id);
        const QList<QPushButton*> found = wizard.currentPage()->findChildren<QPushButton*>();
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.front()->text(), text);
        EXPECT_EQ(found.front()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(found.front()->size(), found.front()->sizeHint());
        QLayout* layout = wizard.currentPage()->layout();
        EXPECT_EQ(layout->itemAt(layout->count() - 1)->widget(), found.front()) << "the button comes last";
    }
}

struct PictureRuleCase {
    const char* picture;
    QSize bound;
    QSize shown;
};

TEST_F(LinkmedicStubTest, PicturesFitInsideTheirBoundKeepingProportionsAndAreNeverEnlarged)
{
    const PictureRuleCase cases[] = {
        {":/Resources/350seriesLess5.png", {360, 360}, {360, 360}},
        {":/Resources/350seriesLess5.png", {720, 500}, {360, 360}},
        {":/Resources/350seriesLess5.png", {180, 400}, {180, 180}},
        {":/Resources/MaxCablingBeamora60.png", {360, 300}, {360, 270}},
        {":/Resources/MaxCablingBeamora60.png", {800, 150}, {200, 150}},
        {":/Resources/CableUSB.png", {90, 90}, {90, 90}},
    };
    for (const PictureRuleCase& row : cases) {
        SCOPED_TRACE(row.picture);
        SCOPED_TRACE(row.bound.width());
        const QPixmap shown = TestPageSupport::PagePicture(row.picture, row.bound);
        EXPECT_EQ(shown.size() / shown.devicePixelRatio(), row.shown);
        EXPECT_FALSE(zbtest::OneColour(shown.toImage()));
    }
    EXPECT_TRUE(TestPageSupport::PagePicture(":/Resources/NoSuchPicture.png", {100, 100}).isNull());
    QLabel label;
    label.setPixmap(TestPageSupport::PagePicture(":/Resources/CableUSB.png", {100, 100}));
    TestPageSupport::ShowPicture(label, ":/Resources/NoSuchPicture.png", {100, 100});
    EXPECT_TRUE(!label.pixmap() || label.pixmap()->isNull()) << "a missing picture leaves the label empty";
}

}  // namespace guide1pagestest

namespace guide1pagestest {

TEST_F(LinkmedicStubTest, TheConnectionTypeQuestionOffersUsbCheckedBesideTheExtenderEachWithItsPicture)
{
    LinkmedicQt& wizard = MakeWizard();
    guide1test::Reenter(wizard, 18);
    const QtWizardPage& page = *wizard.currentPage();
    EXPECT_EQ(page.title(), "ZENTA Board 520 Series Interactive Whiteboard");
    EXPECT_TRUE(LabelTexts(page).contains("<b>What type of connection are you using?</b>"));
    const QList<QRadioButton*> buttons = page.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "USB connection");
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_EQ(buttons[1]->text(), "ZBX520 LNK4-RM");
    EXPECT_FALSE(buttons[1]->isChecked());
    const QList<QLabel*> pictures = PictureLabels(page);
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_TRUE(ShowsPicture(*pictures[0], ":/Resources/CableUSB.png", {100, 100}));
    EXPECT_TRUE(ShowsPicture(*pictures[1], ":/Resources/CableExtender.png", {90, 90}));
    EXPECT_TRUE(zbtest::CutOffTexts(page).isEmpty()) << zbtest::CutOffTexts(page).join("; ").toStdString();
    EXPECT_TRUE(Screenshot("page18"));
}

TEST_F(LinkmedicStubTest, WithoutAServiceThePenTrayPagesAskTheUserAndRouteToSupport)
{
    LinkmedicQt& wizard = MakeWizard();
    guide1test::Reenter(wizard, 12);
    const QtWizardPage& page = *wizard.currentPage();
    EXPECT_EQ(page.title(), "ZENTA Board 350 Series");
    const QStringList texts = LabelTexts(page);
    EXPECT_TRUE(texts.contains("<b>Pen Tray</b>"));
    EXPECT_TRUE(texts.contains("Not detected"));
    EXPECT_TRUE(texts.contains("<b>Does your ZENTA product have a connected pen tray?</b>"));
    const QList<QRadioButton*> buttons = page.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "Yes");
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_EQ(buttons[1]->text(), "No");
    EXPECT_TRUE(Screenshot("page12"));
    EXPECT_EQ(wizard.nextId(), 13);
    buttons[1]->setChecked(true);
    EXPECT_EQ(wizard.nextId(), 7);
    guide1test::Reenter(wizard, 13);
    EXPECT_EQ(wizard.nextId(), 7);
}

}  // namespace guide1pagestest

namespace guide1pagestest {

// The stub fixture with every widget drawn at twice the size.
class Guide1ScaledFixture : public linkmedictest::LinkmedicStubFixture {
protected:
    void SetUp() override
    {
        setenv("QT_SCALE_FACTOR", "2", 1);
        linkmedictest::LinkmedicStubFixture::SetUp();
    }
};
typedef zbtest::OnXvfb<Guide1ScaledFixture> Guide1ScaledStubTest;

TEST_F(Guide1ScaledStubTest, NoTextIsCutOffAtTwiceTheScale)
{
    LinkmedicQt& wizard = MakeWizard();
    std::vector<int> ids = {12, 18};
    for (const PageContent& content : kPages)
        ids.push_back(content.id);
    for (const int id : ids) {
        SCOPED_TRACE(id);
        guide1test::Reenter(wizard, id);
        EXPECT_TRUE(zbtest::CutOffTexts(*wizard.currentPage()).isEmpty())
            << zbtest::CutOffTexts(*wizard.currentPage()).join("; ").toStdString();
    }
    guide1test::Reenter(wizard, 3);
    EXPECT_TRUE(Screenshot("page3-scaled"));
}

}  // namespace guide1pagestest
