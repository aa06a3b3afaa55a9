#pragma once
// Reference-counted string of wide characters (UTF-32), shared with copy-before-write.
// Narrow (char) arguments are UTF-8 text, single chars are sign-extended.
// A string and every string sharing its buffer belong to one thread at a time.

#include "AtlStringBase.h"

#include <QString>

class CAtlStringA;
class CAtlString;

class CAtlString : public CAtlStringBase<CAtlString, wchar_t> {
    typedef CAtlStringBase<CAtlString, wchar_t> Base;
    friend Base;

public:
    CAtlString() = default;
    CAtlString(const CAtlString& src) = default;
    CAtlString(const wchar_t* text);
    CAtlString(const wchar_t* text, int n);
    CAtlString(const char* utf8);
    CAtlString(const char* utf8, int n);
    CAtlString(char ch, int n);
    CAtlString(wchar_t ch, int n);
    explicit CAtlString(const CAtlStringA& s);
    CAtlString(const QString& q);
    ~CAtlString() = default;

    CAtlString& operator=(const CAtlString& src) = default;
    CAtlString& operator=(const wchar_t* text);
    CAtlString& operator=(const char* utf8);
    CAtlString& operator=(wchar_t ch);
    CAtlString& operator=(char ch);
    CAtlString& operator=(const CAtlStringA& s);
    CAtlString& operator=(const QString& q);

    wchar_t GetAt(int i) const { return m_pchData[i]; }
    wchar_t operator[](int i) const { return m_pchData[i]; }

    using Base::Append;
    using Base::operator+=;
    // Appends the UTF-8 text decoded; the char form sign-extends.
    CAtlString& Append(const char* utf8);
    CAtlString& Append(const char* utf8, int n);
    CAtlString& operator+=(const char* utf8);
    CAtlString& operator+=(char ch);

    using Base::Insert;
    // Returns the number removed.
    int Remove(wchar_t ch);

    using Base::Find;
    int Find(char ch, int start) const;
    // -1 for an empty text.
    int Find(const wchar_t* text, int start = 0) const;
    int Find(const CAtlString& s, int start = 0) const;
    int Find(const char* utf8, int start = 0) const;
    using Base::FindOneOf;
    int FindOneOf(const CAtlString& set) const;
    int FindOneOf(const char* utf8Set) const;

    // Reverses the whole length.
    CAtlString& MakeReverse();

    using Base::TrimLeft;
    using Base::TrimRight;
    // The byte decoded as UTF-8 first (a byte that is no complete sequence trims nothing).
    CAtlString& TrimLeft(char ch);
    CAtlString& TrimRight(char ch);
    CAtlString& TrimLeft(const char* utf8Set);
    CAtlString& TrimRight(const char* utf8Set);

    // The characters before the first zero character.
    operator QString() const;

private:
    // Replaces the content with the UTF-8 bytes decoded.
    void AssignUtf8(int n, const char* utf8);
    // Appends the UTF-8 bytes decoded.
    void ConcatUtf8(int n, const char* utf8);
};

extern template class CAtlStringBase<CAtlString, wchar_t>;

// An empty string on the static buffer.
CAtlString AfxGetEmptyString();

// A new wide string of exactly the combined length; UTF-8 parts decoded, char parts sign-extended.
CAtlString operator+(const CAtlString& a, const CAtlString& b);
CAtlString operator+(const CAtlString& a, const wchar_t* b);
CAtlString operator+(const wchar_t* a, const CAtlString& b);
CAtlString operator+(const CAtlString& a, wchar_t b);
CAtlString operator+(wchar_t a, const CAtlString& b);
CAtlString operator+(const CAtlString& a, char b);
CAtlString operator+(char a, const CAtlString& b);
CAtlString operator+(const CAtlString& a, const char* utf8);
CAtlString operator+(const char* utf8, const CAtlString& b);


// Element helpers of the array containers.
void ConstructElements(CAtlString* p, int n);          // n raw objects become empty strings
void CopyElements(CAtlString* dst, const CAtlString* src, int n);  // assigns (sharing buffers)
void DestructElements(CAtlString* p, int n);           // destroys n strings

// The text as UTF-8 in a narrow string of each overload and thread, valid until the calling
// thread's next call of the same overload; threads never share it.
const char* CAtlStringToAscii(const CAtlString& s);
const char* CAtlStringToAscii(const wchar_t* text);

#include "CAtlStringA.h"
