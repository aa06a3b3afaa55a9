// Pen-tray buttons: the default action of every button per product, store keys for all 22
// buttons once the pen tray is loaded, stored actions winning, and the older profile's readers.
#include <gtest/gtest.h>

#include "ServiceWideTestSupport.h"

namespace {

using svctest::BoardKey;

class ButtonsDefaultsTest : public svcwide::OneBoardTest {
};

TEST_F(ButtonsDefaultsTest, DefaultActionsPerProduct)
{
    const struct {
        const char* product;
        unsigned short pid;
        bool slate;
        bool rk640;
        int projected[11];
        int nonProjected[11];
    } cases[] = {
        {"ordinary board", 98, false, false, {8, 5, 10, 11, 12, 8, 8, 15, 17, 18, 16},
         {2, 1, 10, 11, 12, 2, 2, 15, 17, 18, 16}},
        {"board 110", 110, false, false, {8, 5, 10, 14, 12, 8, 8, 15, 17, 18, 16},
         {2, 1, 10, 14, 12, 2, 2, 15, 17, 18, 16}},
        {"slate 129", 129, true, false, {11, 10, 10, 15, 14, 11, 11, 15, 17, 18, 16},
         {11, 10, 10, 15, 14, 11, 11, 15, 17, 18, 16}},
        {"slate 130", 130, true, false, {3, 2, 14, 15, 5, 10, 11, 15, 17, 18, 16},
         {3, 2, 14, 15, 5, 10, 11, 15, 17, 18, 16}},
        {"other slate", 131, true, false, {11, 5, 10, 15, 12, 11, 11, 15, 17, 18, 16},
         {11, 1, 10, 15, 12, 11, 11, 15, 17, 18, 16}},
        {"RK640", 202, false, true, {8, 5, 14, 15, 5, 12, 10, 15, 17, 18, 16},
         {2, 1, 10, 11, 12, 2, 2, 15, 17, 18, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        settings.SetBoardUSBProductID(1, c.pid);
        settings.SetBoardIsWirelessSlate(1, c.slate);
        settings.SetBoardIsDraviumRK640(1, c.rk640);
        for (int button = 0; button <= 10; ++button) {
            settings.LoadBoardButtonActionReg(1, button, true);
            settings.LoadBoardButtonActionReg(1, button, false);
            EXPECT_EQ(settings.GetBoardButtonAction(1, button, true), c.projected[button]) << "projected " << button;
            EXPECT_EQ(settings.GetBoardButtonAction(1, button, false), c.nonProjected[button])
                << "non-projected " << button;
        }
    }
}

TEST_F(ButtonsDefaultsTest, LoadingThePenTrayGivesEveryButtonAKey)
{
    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(1), L"ButtonNonprojected_5", 9);
    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(1), L"ButtonProjected_10", 3);
    settings.LoadPentraySettings(1);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 5, false), 9);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 10, true), 3);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 7, false), 15);

    for (int button : {2, 7, 10}) {
        settings.SetBoardButtonAction(1, button, static_cast<ZENTABoardPrivate::BUTTONACTION>(4), false);
        settings.SaveBoardButtonAction(1, button, false);
        CAtlString name;
        name.Format(L"ButtonNonprojected_%d", button);
        EXPECT_EQ(storage.Int(BoardKey(1), name), 4) << button;
    }

    // Buttons outside 0 .. 10 and unknown boards are left alone.
    settings.LoadBoardButtonActionReg(1, 11, true);
    settings.LoadBoardButtonActionReg(2, 0, true);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 11, true), 0);
}

TEST_F(ButtonsDefaultsTest, OlderProfileGivesItsDefaults)
{
    const struct {
        int tool;
        unsigned long colour;
    } pens[] = {{2, 0x000000}, {3, 0xFF0000}, {4, 0x0000FF}, {5, 0x00FF00}};
    for (const auto& pen : pens) {
        settings.SetBoardToolColor(1, pen.tool, 0x123456);
        settings.SetBoardToolIsTransparent(1, pen.tool, true);
        settings.LoadBoardToolColor(1, pen.tool);
        settings.LoadBoardToolWidth(1, pen.tool);
        settings.LoadBoardToolIsTransparent(1, pen.tool);
        EXPECT_EQ(settings.GetBoardToolColor(1, pen.tool), pen.colour) << pen.tool;
        EXPECT_EQ(settings.GetBoardToolWidth(1, pen.tool), 2) << pen.tool;
        EXPECT_FALSE(settings.GetBoardToolIsTransparent(1, pen.tool)) << pen.tool;
    }
    for (int tool : {1, 6}) {
        settings.SetBoardToolColor(1, tool, 0x123456);
        settings.LoadBoardToolColor(1, tool);
        settings.LoadBoardToolWidth(1, tool);
        EXPECT_EQ(settings.GetBoardToolColor(1, tool), 0x123456ul) << tool;
        EXPECT_EQ(settings.GetBoardToolWidth(1, tool), 3) << tool;
    }

    settings.LoadBoardButtonAction(1, 1, true);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 1, true), 0);
    EXPECT_EQ(svcwide::Text(settings.GetDefaultToolbar(L"Default")), "Default");
}

}  // namespace
