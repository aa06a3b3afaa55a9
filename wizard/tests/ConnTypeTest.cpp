// The connection type page as a user meets it: the question with its two choices and pictures,
// USB first, routing to the USB cable checks or the serial port page, and the choice kept after
// going back.

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "ConnTestSupport.h"
#include "ConnectionType.h"
#include "LinkmedicTestSupport.h"

namespace conntypetest {

using linkmedictest::LinkmedicStubTest;

TEST_F(LinkmedicStubTest, ConnectionTypeRoutesByTheChoiceAndKeepsItAfterBack)
{
    EnterPage(2);
    ASSERT_TRUE(conntest::Exposed(Wizard()));
    auto& page = conntest::PageOf<ConnectionType>(Wizard(), 2);
    EXPECT_EQ(page.title(), "Connection Type");
    EXPECT_FALSE(page.pixmap(QtWizard::WatermarkPixmap).isNull());
    EXPECT_TRUE(page.usbButton()->isChecked());
    EXPECT_EQ(page.usbButton()->text(), "USB connection");
    EXPECT_EQ(page.serialButton()->text(), "Serial connection");
    QList<QLabel*> pictures;
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->pixmap() && !label->pixmap()->isNull())
            pictures.append(label);
    ASSERT_EQ(pictures.size(), 2) << "one picture under each choice";
    for (QLabel* picture : pictures)
        EXPECT_LE(picture->pixmap()->width() / picture->pixmap()->devicePixelRatio(), 100);
    EXPECT_EQ(conntest::VisibleButtons(Wizard()), "Back- Next+ Cancel+");
    EXPECT_EQ(conntest::CutOffTexts(page), "");
    EXPECT_TRUE(Screenshot("connection-type"));

    // Untouched: the USB cable checks.
    EXPECT_EQ(Next(), 3);
    Wizard().back();
    ASSERT_EQ(Wizard().currentId(), 2);
    EXPECT_TRUE(page.usbButton()->isChecked());

    // The serial choice, by a click: the port page, also after coming back.
    ASSERT_TRUE(conntest::Click(*page.serialButton()));
    ASSERT_TRUE(page.serialButton()->isChecked());
    EXPECT_FALSE(page.usbButton()->isChecked()) << "the two choices exclude each other";
    EXPECT_EQ(Next(), 4);
    Wizard().back();
    ASSERT_EQ(Wizard().currentId(), 2);
    EXPECT_TRUE(page.serialButton()->isChecked()) << "the choice is kept";
    EXPECT_EQ(Next(), 4);
}

}  // namespace conntypetest
