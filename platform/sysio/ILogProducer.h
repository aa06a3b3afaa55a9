#pragma once
// Log sources, forwarding to an attached consumer.

#include <atomic>

// Receives log lines; called from several threads at once.
class ILogConsumer {
public:
    virtual void OnReceiveLog(const wchar_t* file, unsigned long line, unsigned char level,
                              const wchar_t* text) = 0;
    // Whether a line of the level would be kept; producers format nothing for a level it drops.
    virtual bool WantsLevel(unsigned char level) const
    {
        (void)level;
        return true;
    }
    virtual ~ILogConsumer() = default;
};

class ILogProducer {
public:
    ILogProducer() = default;
    virtual ~ILogProducer() = default;
    ILogProducer(const ILogProducer&) = delete;
    ILogProducer& operator=(const ILogProducer&) = delete;

    // Attaches the consumer (not owned); null detaches.
    void SetLogConsumer(ILogConsumer* consumer) { m_pConsumer.store(consumer); }
    ILogConsumer* GetLogConsumer() const { return m_pConsumer.load(); }
    // Whether a consumer is attached that keeps lines of the level.
    bool WantsLevel(unsigned char level) const;

    // Formats the message (printf style, "%s" a wide text) and hands it to the consumer with the
    // file, line and level (one trace-flag bit). Without a consumer that keeps the level nothing
    // is formatted.
    void SendLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* format, ...);

private:
    std::atomic<ILogConsumer*> m_pConsumer{nullptr};
};
