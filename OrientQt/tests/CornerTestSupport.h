#pragma once
// What the corner orientations left in the service, read back by a client of its own (a private
// client core, so nothing the program under test cached answers).

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "OrientServiceFixture.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "XvfbFixture.h"

namespace cornertest {

constexpr int kReadBackMs = 30000;

// Board 1's full-scale data: top offset, left offset, height, width.
inline std::vector<int> StoredFullScale()
{
    CZBSDK2 sdk(true);
    CZBSDK2BoardSettings settings(&sdk);
    std::vector<int> values(4, -1);
    zbtest::Eventually([&] { return sdk.ZBSDKGetBoardCount() >= 1; }, kReadBackMs);
    settings.ZBSDKGetBoardFullScaleCalData(1, values[0], values[1], values[2], values[3]);
    return values;
}

// Board 1's strip of that name: top, left, bottom, right and the fifth value.
inline std::vector<int> StoredStrip(const wchar_t* name)
{
    CZBSDK2 sdk(true);
    CZBSDK2BoardSettings settings(&sdk);
    std::vector<int> values(5, -1);
    zbtest::Eventually([&] { return sdk.ZBSDKGetBoardCount() >= 1; }, kReadBackMs);
    settings.ZBSDKGetBoardStripDimensionsW(1, name, values[0], values[1], values[2], values[3], values[4]);
    return values;
}

// Stores the strip through a client of its own and waits until the service holds it.
inline bool StoreStrip(const wchar_t* name, const std::vector<int>& values)
{
    CZBSDK2 sdk(true);
    CZBSDK2BoardSettings settings(&sdk);
    if (!zbtest::Eventually([&] { return sdk.ZBSDKGetBoardCount() >= 1; }, kReadBackMs))
        return false;
    settings.ZBSDKSetBoardStripDimensionsW(1, name, values[0], values[1], values[2], values[3], values[4]);
    return zbtest::Eventually([&] { return StoredStrip(name) == values; }, kReadBackMs);
}

// A case of that base with the real service on its private X server and board 1 on the
// controller simulator, not projected.
template <class Base>
class CornerCase : public Base {
protected:
    // Starts them (on an X server of those screens when given) and waits until the board is open
    // and the service can be found.
    void StartServiceWithABoard(const std::optional<zbtest::XvfbScreens>& screens = std::nullopt)
    {
        ASSERT_NO_FATAL_FAILURE(this->PrepareScreens(screens));
        this->EnterBoard(Base::Simulator(zbtest::QuickStandardProtocol2Profile()));
        ASSERT_NO_FATAL_FAILURE(this->StartAndAwaitBoards(kReadBackMs));
    }
};

using CornerServiceTest = CornerCase<orienttest::OrientServiceTest>;
// With a widget application and a client of the service in the test's own process.
using CornerClientTest = CornerCase<orienttest::OrientClientTest>;

}  // namespace cornertest
