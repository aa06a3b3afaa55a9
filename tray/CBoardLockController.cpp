#include "CBoardLockController.h"

CBoardLockController::CBoardLockController(CLaunchdeckController* owner, CZBSDK2* sdk, CZBSDK2Advanced* advanced,
                                           CZBSDK2BoardSettings* settings)
    : m_owner(owner), m_sdk(sdk), m_advanced(advanced), m_settings(settings)
{
}
