// Button actions between the service's numbering and the SDK's.
#include <iterator>

#include "CBoardZBSDKServer.h"

namespace {
// The service action of SDK actions up to pen mode; the later SDK actions are the service's
// numbers less one.
constexpr int kServiceOfSdk[ZBSDK_BA_PEN_MODE + 1] = {0, 1, 2, 3, 6, 5, 9, 7, 8, 11, 10, 12, 13, 14, 15};
constexpr int kFirstNumbered = ZBSDK_BA_SLATE_PEN_1;
constexpr int kLastNumbered = ZBSDK_BA_LAST;
}  // namespace

ZBSDK_BUTTON_ACTION CBoardZBSDKServer::MapServiceBtnActionToZBSDKBtnAction(int service)
{
    for (int sdk = 0; sdk < static_cast<int>(std::size(kServiceOfSdk)); ++sdk)
        if (kServiceOfSdk[sdk] == service)
            return ZBSDK_BUTTON_ACTION(sdk);
    if (service >= kFirstNumbered + 1 && service <= kLastNumbered + 1)
        return ZBSDK_BUTTON_ACTION(service - 1);
    return ZBSDK_BA_NONE;
}

int CBoardZBSDKServer::MapZBSDKBtnActionToServiceBtnAction(ZBSDK_BUTTON_ACTION sdk)
{
    const int value = static_cast<int>(sdk);
    if (value >= 0 && value < static_cast<int>(std::size(kServiceOfSdk)))
        return kServiceOfSdk[value];
    return value >= kFirstNumbered && value <= kLastNumbered ? value + 1 : 0;
}
