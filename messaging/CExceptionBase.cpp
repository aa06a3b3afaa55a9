#include "CExceptionBase.h"

#include <cstring>

#include "CErrorLoggerIntf.h"
#include "TextConversion.h"

const wchar_t* const CExceptionBase::DEFAULT_DESCRIPTION = L"Unknown error";

namespace {

template <typename Ch>
std::unique_ptr<Ch[]> CopyText(const Ch* text, size_t length)
{
    std::unique_ptr<Ch[]> copy(new Ch[length + 1]);
    std::memcpy(copy.get(), text, length * sizeof(Ch));
    copy[length] = 0;
    return copy;
}

// The locale conversions hand back arrays from new[]; adopt them.
std::unique_ptr<wchar_t[]> ToWide(const char* text)
{
    wchar_t* wide = nullptr;
    MultiByteToUnicode(text, &wide);
    return std::unique_ptr<wchar_t[]>(wide);
}

std::unique_ptr<char[]> ToNarrow(const wchar_t* text)
{
    char* narrow = nullptr;
    UnicodeToMultiByte(text, &narrow);
    return std::unique_ptr<char[]>(narrow);
}

}  // namespace

std::unique_ptr<char[]> GetSystemErrorDescriptionA(int code)
{
    char buffer[256];
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return CopyText(text, std::strlen(text));
}

std::unique_ptr<wchar_t[]> GetSystemErrorDescriptionW(int code)
{
    return ToWide(GetSystemErrorDescriptionA(code).get());
}

std::unique_ptr<wchar_t[]> GetInternalErrorDescriptionW(int)
{
    return CopyText(CExceptionBase::DEFAULT_DESCRIPTION, std::wcslen(CExceptionBase::DEFAULT_DESCRIPTION));
}

std::unique_ptr<char[]> GetInternalErrorDescriptionA(int)
{
    return ToNarrow(CExceptionBase::DEFAULT_DESCRIPTION);
}

CExceptionBase::CExceptionBase(EXCEPTION_TYPE type, int code) : m_code(code), m_type(type) {}

CExceptionBase::CExceptionBase(const CExceptionBase& other) : m_code(other.m_code), m_type(other.m_type) {}

CExceptionBase& CExceptionBase::operator=(const CExceptionBase& other)
{
    m_code = other.m_code;
    m_type = other.m_type;
    ClearDescriptionBuffer();
    return *this;
}

CExceptionBase::~CExceptionBase() = default;

void CExceptionBase::ClearDescriptionBuffer()
{
    m_wideDescription.reset();
    m_narrowDescription.reset();
}

const wchar_t* CExceptionBase::GetErrorDescriptionW()
{
    ClearDescriptionBuffer();
    m_wideDescription = m_type == EXCEPTION_TYPE_SYSTEM ? GetSystemErrorDescriptionW(m_code)
                                                        : GetInternalErrorDescriptionW(m_code);
    return m_wideDescription.get();
}

const char* CExceptionBase::GetErrorDescriptionA()
{
    ClearDescriptionBuffer();
    m_narrowDescription = m_type == EXCEPTION_TYPE_SYSTEM ? GetSystemErrorDescriptionA(m_code)
                                                          : GetInternalErrorDescriptionA(m_code);
    return m_narrowDescription.get();
}

void CExceptionBase::PrintDebugTrace()
{
    const char* description = GetErrorDescriptionA();
    LogError("Exception (Error code = %d) : %s\n", m_code, description ? description : "<null>");
}
