#pragma once
// Records the lines a log producer sends while the object lives.

#include <mutex>
#include <string>
#include <vector>

#include "ILogProducer.h"

namespace zbtest {

class CLogRecorder : public ILogConsumer {
public:
    struct Line {
        std::wstring file;
        unsigned long line;
        unsigned char level;
        std::wstring text;
    };

    // Attaches itself to the producer until destroyed.
    explicit CLogRecorder(ILogProducer& producer) : m_producer(producer) { m_producer.SetLogConsumer(this); }
    ~CLogRecorder() override { m_producer.SetLogConsumer(nullptr); }
    CLogRecorder(const CLogRecorder&) = delete;
    CLogRecorder& operator=(const CLogRecorder&) = delete;

    void OnReceiveLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* text) override;
    std::vector<Line> Lines();
    // The texts of the lines at this level, in order.
    std::vector<std::wstring> Texts(unsigned char level);
    bool Contains(const std::wstring& text);

private:
    ILogProducer& m_producer;
    std::mutex m_lock;
    std::vector<Line> m_lines;  // guarded by m_lock
};

}  // namespace zbtest
