// Button actions between the service's numbering and the SDK's.
#include <iterator>

#include "CBoardZBSDKServer.h"

namespace {
// The service action of SDK actions 0 to 14; SDK 15 to 23 are service 16 to 24.
constexpr int kServiceOfSdk[] = {0, 1, 2, 3, 6, 5, 9, 7, 8, 11, 10, 12, 13, 14, 15};
constexpr int kFirstNumbered = 15;
constexpr int kLastNumbered = 23;
}  // namespace

ZBSDK_BUTTON_ACTION CBoardZBSDKServer::MapServiceBtnActionToZBSDKBtnAction(int service)
{
    for (int sdk = 0; sdk < static_cast<int>(std::size(kServiceOfSdk)); ++sdk)
        if (kServiceOfSdk[sdk] == service)
            return ZBSDK_BUTTON_ACTION(sdk);
    if (service >= kFirstNumbered + 1 && service <= kLastNumbered + 1)
        return ZBSDK_BUTTON_ACTION(service - 1);
    return ZBSDK_BUTTON_ACTION(0);
}

int CBoardZBSDKServer::MapZBSDKBtnActionToServiceBtnAction(ZBSDK_BUTTON_ACTION sdk)
{
    const int value = static_cast<int>(sdk);
    if (value >= 0 && value < static_cast<int>(std::size(kServiceOfSdk)))
        return kServiceOfSdk[value];
    return value >= kFirstNumbered && value <= kLastNumbered ? value + 1 : 0;
}
