#pragma once
// The SDK's string holder: one pointer to a zero-terminated text allocated with array new
// (null for a null string).

#include <cstddef>

// Number of characters of a wide text, terminator not counted (0 for null).
int ZBSDKStringLenW(const wchar_t* text);
// Copies a wide text with its terminator; the destination must be large enough.
void ZBSDKStringCopyW(wchar_t* destination, const wchar_t* source);
// The same for narrow (UTF-8) text: its byte count, and a copy with its terminator.
int ZBSDKStringLenA(const char* text);
void ZBSDKStringCopyA(char* destination, const char* source);

template <typename Ch>
class CZBSDKStringT {
public:
    CZBSDKStringT() = default;
    // Takes ownership of a text allocated with array new.
    explicit CZBSDKStringT(Ch* owned) : m_pszString(owned) {}
    CZBSDKStringT(const CZBSDKStringT& other) : m_pszString(Duplicate(other.m_pszString)) {}
    CZBSDKStringT(CZBSDKStringT&& other) noexcept : m_pszString(other.m_pszString) { other.m_pszString = nullptr; }
    CZBSDKStringT& operator=(const CZBSDKStringT& other)
    {
        if (this != &other)
            Reset(Duplicate(other.m_pszString));
        return *this;
    }
    CZBSDKStringT& operator=(CZBSDKStringT&& other) noexcept
    {
        if (this != &other) {
            Reset(other.m_pszString);
            other.m_pszString = nullptr;
        }
        return *this;
    }
    // Copies the text (CopyString).
    CZBSDKStringT& operator=(const Ch* text)
    {
        CopyString(text);
        return *this;
    }
    ~CZBSDKStringT() { Reset(nullptr); }

    // Frees the text, then holds a copy of `text` (nothing for null).
    void CopyString(const Ch* text) { Reset(Duplicate(text)); }
    // The text, null when there is none.
    operator const Ch*() const { return m_pszString; }

    // Frees the text and takes a new one (allocated with array new, or null).
    void Reset(Ch* owned)
    {
        delete[] m_pszString;
        m_pszString = owned;
    }

    Ch* m_pszString = nullptr;

private:
    static Ch* Duplicate(const Ch* text)
    {
        if (!text)
            return nullptr;
        std::size_t n = 0;
        while (text[n])
            ++n;
        Ch* copy = new Ch[n + 1];
        for (std::size_t i = 0; i <= n; ++i)
            copy[i] = text[i];
        return copy;
    }
};

typedef CZBSDKStringT<wchar_t> CZBSDKStringW;
