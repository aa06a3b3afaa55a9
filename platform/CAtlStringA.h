#pragma once
// Reference-counted string of bytes holding UTF-8, shared with copy-before-write.
// Every conversion from wide text encodes UTF-8; an unpaired surrogate becomes U+FFFD.
// A string and every string sharing its buffer belong to one thread at a time.

#include "AtlStringBase.h"

#include <QString>

class CAtlString;
class CAtlStringA;

class CAtlStringA : public CAtlStringBase<CAtlStringA, char> {
    typedef CAtlStringBase<CAtlStringA, char> Base;
    friend Base;

public:
    CAtlStringA() = default;
    CAtlStringA(const CAtlStringA& src) = default;
    CAtlStringA(const char* text);
    CAtlStringA(const char* text, int n);
    CAtlStringA(const wchar_t* text);
    CAtlStringA(const wchar_t* text, int n);
    CAtlStringA(char ch, int n);
    CAtlStringA(wchar_t ch, int n);
    CAtlStringA(const CAtlString& s);
    CAtlStringA(const QString& q);
    ~CAtlStringA() = default;

    CAtlStringA& operator=(const CAtlStringA& src) = default;
    CAtlStringA& operator=(const char* text);
    CAtlStringA& operator=(const wchar_t* text);
    CAtlStringA& operator=(char ch);
    CAtlStringA& operator=(wchar_t ch);
    CAtlStringA& operator=(const CAtlString& s);
    CAtlStringA& operator=(const QString& q);

    // The byte zero-extended (0 to 255); i is not checked.
    int GetAt(int i) const { return static_cast<unsigned char>(m_pchData[i]); }
    int operator[](int i) const { return static_cast<unsigned char>(m_pchData[i]); }

    using Base::operator+=;
    // Appends the wide text (or character) encoded as UTF-8.
    CAtlStringA& operator+=(const wchar_t* text);
    CAtlStringA& operator+=(wchar_t ch);
    CAtlStringA& operator+=(const CAtlString& s);

    void Remove(char ch);

    using Base::Compare;
    using Base::CompareNoCase;
    using Base::Collate;
    using Base::CollateNoCase;
    // The wide text encoded as UTF-8, then compared.
    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;
    int Collate(const wchar_t* text, bool caseSensitive) const;
    int CollateNoCase(const wchar_t* text) const;

    using Base::Find;
    // start for an empty text; -1 when start is not below the length (start is not checked).
    int Find(const char* text, int start = 0) const;
    int Find(const CAtlStringA& s, int start = 0) const;

    using Base::Tokenize;
    // The wide set is encoded as UTF-8 first.
    CAtlStringA Tokenize(const wchar_t* set, int& pos) const;
    // Left of the initial run of bytes inside (resp. outside) the set.
    CAtlStringA SpanIncluding(const char* set) const;
    CAtlStringA SpanExcluding(const char* set) const;

    // Reverses the bytes before the first zero byte.
    CAtlStringA& MakeReverse();

    // The UTF-8 bytes before the first zero byte.
    operator QString() const;
    // The bytes decoded from UTF-8.
    operator CAtlString() const;

private:
    // Replaces the content with (or appends) n wide characters encoded as UTF-8.
    void AssignWide(int n, const wchar_t* text);
    void ConcatWide(int n, const wchar_t* text);
};

extern template class CAtlStringBase<CAtlStringA, char>;

// An empty string on the static buffer.
CAtlStringA AfxGetEmptyStringA();

// A new narrow string of exactly the combined length; wide parts encoded as UTF-8.
CAtlStringA operator+(const CAtlStringA& a, const CAtlStringA& b);
CAtlStringA operator+(const CAtlStringA& a, const char* b);
CAtlStringA operator+(const char* a, const CAtlStringA& b);
CAtlStringA operator+(const CAtlStringA& a, char b);
CAtlStringA operator+(char a, const CAtlStringA& b);
CAtlStringA operator+(const CAtlStringA& a, const wchar_t* b);
CAtlStringA operator+(const wchar_t* a, const CAtlStringA& b);
CAtlStringA operator+(const CAtlStringA& a, wchar_t b);
CAtlStringA operator+(wchar_t a, const CAtlStringA& b);
CAtlStringA operator+(const CAtlString& a, const CAtlStringA& b);
CAtlStringA operator+(const CAtlStringA& a, const CAtlString& b);


// Element helpers of the array containers.
void ConstructElements(CAtlStringA* p, int n);
void CopyElements(CAtlStringA* dst, const CAtlStringA* src, int n);
void DestructElements(CAtlStringA* p, int n);

#include "CAtlString.h"
