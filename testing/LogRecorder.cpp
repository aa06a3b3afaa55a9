#include "LogRecorder.h"

namespace zbtest {

void CLogRecorder::OnReceiveLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* text)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lines.push_back({file ? file : L"", line, level, text ? text : L""});
}

std::vector<CLogRecorder::Line> CLogRecorder::Lines()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lines;
}

std::vector<std::wstring> CLogRecorder::Texts(unsigned char level)
{
    std::vector<std::wstring> texts;
    for (const Line& line : Lines()) {
        if (line.level == level)
            texts.push_back(line.text);
    }
    return texts;
}

bool CLogRecorder::Contains(const std::wstring& text)
{
    for (const Line& line : Lines()) {
        if (line.text == text)
            return true;
    }
    return false;
}

}  // namespace zbtest
