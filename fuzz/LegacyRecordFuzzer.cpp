// Feeds arbitrary messages to the legacy socket SDK's record codec as the listener hands them
// over: one frame, whose length field counts the bytes after it. Loading must stay inside the
// frame whatever the kind, counts and text lengths claim.
#include <cstdint>
#include <vector>

#include "CArchive.h"
#include "CMsg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The listener takes no frame above 1 MiB.
    if (size > (1u << 20) - 4)
        return 0;
    std::vector<uint8_t> frame = {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                                  static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
    frame.insert(frame.end(), data, data + size);
    ZENTABoardPrivate::CMsg record;
    CArchive archive(frame.data(), frame.size());
    record.Serialize(archive);
    return 0;
}
