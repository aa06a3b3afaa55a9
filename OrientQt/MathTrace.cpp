#include "MathTrace.h"

#include "WinFile.h"

#include <cstdarg>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace nr_c304namespace {

namespace {

TraceSink& sink()
{
    static TraceSink current;
    return current;
}

std::string privateTempFolder()
{
    wchar_t buffer[4096] = {};
    const DWORD length = GetTempPath(4096, buffer);
    if (length == 0 || length >= 4096)
        return {};
    std::string folder;
    for (DWORD i = 0; i < length; ++i) {
        if (buffer[i] > 0x7f)
            return {};
        folder += static_cast<char>(buffer[i]);
    }
    return folder;
}

} // namespace

void setTraceSink(TraceSink next)
{
    sink() = std::move(next);
}

TraceSink standardOutputSink()
{
    return [](const std::string& text) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    };
}

bool traceOn()
{
    return static_cast<bool>(sink());
}

void trace(const char* format, ...)
{
    if (!traceOn())
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed > 0) {
        std::vector<char> text(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        sink()(std::string(text.data(), static_cast<std::size_t>(needed)));
    }
    va_end(args);
}

DiagnosticFolder::DiagnosticFolder()
{
    if (!traceOn())
        return;
    const std::string base = privateTempFolder();
    if (base.empty())
        return;
    std::string pattern = base + (base.back() == '/' ? "" : "/") + "curtain-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        return;
    m_path = name.data();
    trace("\n Diagnostic files in %s\n", m_path.c_str());
}

std::FILE* DiagnosticFolder::open(const char* name) const
{
    if (!active())
        return nullptr;
    const std::string file = m_path + "/" + name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    std::FILE* stream = fdopen(fd, "w");
    if (stream == nullptr)
        ::close(fd);
    return stream;
}

} // namespace nr_c304namespace
