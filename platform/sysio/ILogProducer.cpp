#include "ILogProducer.h"

#include <cstdarg>

#include "CAtlString.h"

bool ILogProducer::WantsLevel(unsigned char level) const
{
    ILogConsumer* consumer = m_pConsumer.load();
    return consumer && consumer->WantsLevel(level);
}

void ILogProducer::SendLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* format, ...)
{
    ILogConsumer* consumer = m_pConsumer.load();
    if (!consumer || !format || !consumer->WantsLevel(level))
        return;
    CAtlString text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    consumer->OnReceiveLog(file, line, level, text);
}
