#include <gtest/gtest.h>

#include "WinDefs.h"

TEST(WinDefs, ResultCodesCarryTheirWin32Meaning)
{
    EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
    EXPECT_EQ(static_cast<uint32_t>(HRESULT_FROM_WIN32(2)), 0x80070002u);
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
}

TEST(WinDefs, HresultFromWin32KeepsZeroAndNegativeValues)
{
    static_assert(HRESULT_FROM_WIN32(5) == static_cast<HRESULT>(0x80070005u), "usable in constants");
    struct Case
    {
        int32_t code;
        uint32_t result;
    };
    const Case cases[] = {
        {5, 0x80070005u},  {0, 0u}, {-3, static_cast<uint32_t>(-3)}, {0x12345, 0x80072345u},
        {static_cast<int32_t>(0x80004005u), 0x80004005u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(HRESULT_FROM_WIN32(c.code)), c.result) << c.code;
}
