#pragma once
// Exceptions of the messaging framework and the texts that describe them.

#include <memory>

// What kind of error an exception carries.
enum EXCEPTION_TYPE {
    EXCEPTION_TYPE_INTERNAL = 0,  // the framework's own; the code is DEFAULT_ERROR_CODE
    EXCEPTION_TYPE_SYSTEM = 1,    // the code is the system error number
};

// Base of every exception the framework throws (thrown by value, caught by reference).
class CExceptionBase {
public:
    static constexpr int DEFAULT_ERROR_CODE = 0;
    // The description of every internal error: "Unknown error".
    static const wchar_t* const DEFAULT_DESCRIPTION;

    CExceptionBase(EXCEPTION_TYPE type, int code);
    // A copy has the type and code; its description is built anew when asked for.
    CExceptionBase(const CExceptionBase& other);
    CExceptionBase& operator=(const CExceptionBase& other);
    virtual ~CExceptionBase();

    // Writes "Exception (Error code = <code>) : <description>" through LogError.
    virtual void PrintDebugTrace();

    int GetErrorCode() const { return m_code; }
    EXCEPTION_TYPE GetExceptionType() const { return m_type; }

    // Each call frees the earlier description and builds a new one, owned by the exception and
    // valid until the next call or its destruction; null when it cannot be built.
    const wchar_t* GetErrorDescriptionW();
    const char* GetErrorDescriptionA();
    const wchar_t* GetErrorDescription() { return GetErrorDescriptionW(); }
    void ClearDescriptionBuffer();

private:
    int m_code;
    EXCEPTION_TYPE m_type;
    // The last description built, wide or narrow (at most one is set).
    std::unique_ptr<wchar_t[]> m_wideDescription;
    std::unique_ptr<char[]> m_narrowDescription;
};

// Description texts; each result is a new array owned by the caller, null when none.
// The system's message for an error number, as wide or narrow text.
std::unique_ptr<wchar_t[]> GetSystemErrorDescriptionW(int code);
std::unique_ptr<char[]> GetSystemErrorDescriptionA(int code);
// "Unknown error", whatever the code.
std::unique_ptr<wchar_t[]> GetInternalErrorDescriptionW(int code);
std::unique_ptr<char[]> GetInternalErrorDescriptionA(int code);
