#pragma once
#include "MessagingTestDoubles.h"  // BufferOf
// One sample of every board SDK message class, the bytes an independent script wrote for each
// (data/sdk_messages.hex, from data/sdk_messages.py) and small helpers around them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CSmartPointer.h"
#include "MessageBufferIntf.h"
#include "MessageIntf.h"
#include "MessagingTestDoubles.h"

struct SdkSample {
    const char* name;
    // The message built with the sample's values.
    std::function<CSmartPointer<MessageIntf>()> build;
    // An empty message of the same class and id, ready to read.
    std::function<CSmartPointer<MessageIntf>()> empty;
    // Expects the sample's values in a message that has read the sample's bytes.
    std::function<void(MessageIntf*)> check;
    // Zero bytes at the end that only pad the declared size.
    size_t padding = 0;
    // Offsets (in the message bytes) of the counts that size what follows, with their width.
    std::vector<std::pair<size_t, int>> counts = {};
};

const std::vector<SdkSample>& SdkSamples();
// The script's bytes by sample name.
const std::map<std::string, std::string>& SdkExpectedBytes();
