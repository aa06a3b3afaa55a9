// The hardware layer root: what it creates and the order in which it lets go.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CHAL.h"
#include "CKeyboard.h"
#include "CMouse.h"
#include "CZBEnumerator.h"
#include "HalLogProducer.h"

namespace {

std::vector<std::string> destructionOrder;

struct SpyMouse : CMouse {
    ~SpyMouse() override { destructionOrder.push_back("mouse"); }
};
struct SpyKeyboard : CKeyboard {
    ~SpyKeyboard() override { destructionOrder.push_back("keyboard"); }
};
struct SpyEnumerator : CZBEnumerator {
    ~SpyEnumerator() override { destructionOrder.push_back("enumerator"); }
};

TEST(HalTest, CreatesTheMouseKeyboardAndEnumeratorAndDeletesThemInThatOrder)
{
    auto* hal = new CHAL;
    EXPECT_NE(dynamic_cast<CMouse*>(hal->m_pMouse), nullptr);
    EXPECT_NE(dynamic_cast<CKeyboard*>(hal->m_pKeyboard), nullptr);
    EXPECT_NE(dynamic_cast<CZBEnumerator*>(hal->m_pEnumerator), nullptr);
    EXPECT_EQ(hal->m_pMouse->m_nScreen, 0);
    EXPECT_EQ(hal->m_pMouse->m_nPointerID, 0);

    delete hal->m_pMouse;
    delete hal->m_pKeyboard;
    delete hal->m_pEnumerator;
    hal->m_pMouse = new SpyMouse;
    hal->m_pKeyboard = new SpyKeyboard;
    hal->m_pEnumerator = new SpyEnumerator;
    destructionOrder.clear();
    delete hal;
    EXPECT_EQ(destructionOrder, std::vector<std::string>({"mouse", "keyboard", "enumerator"}));
}

TEST(HalTest, TheKeyboardDoesNothingAndTheLogProducerIsTheDeviceLayers)
{
    // This platform's keyboard injects nothing (no key reaches an X server, so there is nothing
    // a private Xvfb could show); the call only has to return without touching a display.
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
    CKeyboard keyboard;
    keyboard.SystemKeyboardEvent(0x41, 0x1E, 0);
    keyboard.SystemKeyboardEvent(0x41, 0x1E, 2);
    EXPECT_EQ(CHAL::GetLogProducer(), &halLogProducer_G);
}

}  // namespace
