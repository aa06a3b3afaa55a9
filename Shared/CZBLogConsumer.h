#pragma once
// Takes the device layer's log lines into the service log.

#include "ILogProducer.h"

class CZBLogConsumer : public ILogConsumer {
public:
    // Queues the line when its level passes the trace flags.
    void OnReceiveLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* text) override;
    // The service log's trace flags decide.
    bool WantsLevel(unsigned char level) const override;
};
