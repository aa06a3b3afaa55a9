#include "ServiceMessages.h"

namespace {
struct Message {
    unsigned int id;
    const wchar_t* text;
};

const Message kMessages[] = {
    {IDS_REGISTRY_WRITE_FAILED, L"ERROR: Failed to write registry entry (%s).  Reason: (%s)."},
    {IDS_REGISTRY_READ_FAILED, L"ERROR: Failed to read registry entry (%s).  Reason: (%s)."},
    {IDS_SERVICE_STARTING, L"Starting ZENTA Board software service %s."},
    {IDS_SERVICE_STOPPING, L"Stopping the ZENTA Board software service %s."},
    {IDS_SDK_SERVER_FAILED,
     L"Error: The ZBSDK server could not be created. This can be caused by a problem with TCP/IP sockets. "
     L"Verify that TCP/IP installed on this computer."},
};
}  // namespace

CAtlString MyLoadString(unsigned int id)
{
    for (const Message& message : kMessages)
        if (message.id == id)
            return CAtlString(message.text);
    return CAtlString();
}
