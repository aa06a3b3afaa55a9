#include "CAtlString.h"

#include "TextConversion.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

wchar_t Widened(char ch)
{
    return static_cast<wchar_t>(static_cast<signed char>(ch));
}

int Utf8Length(const char* utf8)
{
    return utf8 ? AtlStringCheckedLength(static_cast<long long>(std::strlen(utf8))) : 0;
}

// A new string of exactly the combined length.
CAtlString Joined(const wchar_t* a, int na, const wchar_t* b, int nb)
{
    CAtlString result;
    wchar_t* out = result.GetBufferSetLength(AtlStringCheckedLength(static_cast<long long>(na) + nb));
    std::copy(b, b + nb, std::copy(a, a + na, out));
    return result;
}

}  // namespace

CAtlString::CAtlString(const wchar_t* text)
{
    AssignCopy(SafeStrlen(text), text);
}

CAtlString::CAtlString(const wchar_t* text, int n)
{
    AssignCopy(n, text);
}

CAtlString::CAtlString(const char* utf8)
{
    AssignUtf8(Utf8Length(utf8), utf8);
}

CAtlString::CAtlString(const char* utf8, int n)
{
    AssignUtf8(n, utf8);
}

CAtlString::CAtlString(char ch, int n) : CAtlString(Widened(ch), n)
{
}

CAtlString::CAtlString(wchar_t ch, int n)
{
    if (n < 1)
        return;
    AllocBuffer(n);
    std::fill(m_pchData, m_pchData + n, ch);
}

CAtlString::CAtlString(const CAtlStringA& s)
{
    AssignUtf8(s.GetLength(), s.GetString());
}

CAtlString::CAtlString(const QString& q)
{
    *this = q;
}

CAtlString& CAtlString::operator=(const wchar_t* text)
{
    AssignCopy(SafeStrlen(text), text);
    return *this;
}

CAtlString& CAtlString::operator=(const char* utf8)
{
    AssignUtf8(Utf8Length(utf8), utf8);
    return *this;
}

CAtlString& CAtlString::operator=(wchar_t ch)
{
    AssignCopy(1, &ch);
    return *this;
}

CAtlString& CAtlString::operator=(char ch)
{
    return *this = Widened(ch);
}

CAtlString& CAtlString::operator=(const CAtlStringA& s)
{
    AssignUtf8(s.GetLength(), s.GetString());
    return *this;
}

CAtlString& CAtlString::operator=(const QString& q)
{
    if (q.isEmpty()) {
        Empty();
        return *this;
    }
    AllocBeforeWrite(q.size());
    SetLength(q.toWCharArray(m_pchData));
    return *this;
}

void CAtlString::AssignUtf8(int n, const char* utf8)
{
    if (n <= 0 || !utf8) {
        Empty();
        return;
    }
    AllocBeforeWrite(n);
    SetLength(CAtoWCA32(utf8, m_pchData, n));
}

void CAtlString::ConcatUtf8(int n, const char* utf8)
{
    const CAtlString decoded(utf8, n);
    ConcatInPlace(decoded.GetLength(), decoded.GetString());
}

CAtlString& CAtlString::Append(const char* utf8)
{
    ConcatUtf8(Utf8Length(utf8), utf8);
    return *this;
}

CAtlString& CAtlString::Append(const char* utf8, int n)
{
    ConcatUtf8(n, utf8);
    return *this;
}

CAtlString& CAtlString::operator+=(const char* utf8)
{
    return Append(utf8);
}

CAtlString& CAtlString::operator+=(char ch)
{
    return *this += Widened(ch);
}

int CAtlString::Remove(wchar_t ch)
{
    return RemoveChar(ch);
}

int CAtlString::Find(char ch, int start) const
{
    return Find(Widened(ch), start);
}

int CAtlString::Find(const wchar_t* text, int start) const
{
    return SafeStrlen(text) == 0 ? -1 : FindText(text, start);
}

int CAtlString::Find(const CAtlString& s, int start) const
{
    return Find(s.GetString(), start);
}

int CAtlString::Find(const char* utf8, int start) const
{
    return Find(CAtlString(utf8), start);
}

int CAtlString::FindOneOf(const CAtlString& set) const
{
    return FindOneOf(set.GetString());
}

int CAtlString::FindOneOf(const char* utf8Set) const
{
    return FindOneOf(CAtlString(utf8Set));
}

CAtlString& CAtlString::MakeReverse()
{
    ReverseFirst(GetLength());
    return *this;
}

CAtlString& CAtlString::TrimLeft(char ch)
{
    const CAtlString decoded(&ch, 1);
    return decoded.IsEmpty() ? *this : TrimLeft(decoded[0]);
}

CAtlString& CAtlString::TrimRight(char ch)
{
    const CAtlString decoded(&ch, 1);
    return decoded.IsEmpty() ? *this : TrimRight(decoded[0]);
}

CAtlString& CAtlString::TrimLeft(const char* utf8Set)
{
    return TrimLeft(CAtlString(utf8Set).GetString());
}

CAtlString& CAtlString::TrimRight(const char* utf8Set)
{
    return TrimRight(CAtlString(utf8Set).GetString());
}

CAtlString::operator QString() const
{
    return QString::fromWCharArray(m_pchData, static_cast<int>(std::wcslen(m_pchData)));
}

CAtlString AfxGetEmptyString()
{
    return CAtlString();
}

CAtlString operator+(const CAtlString& a, const CAtlString& b)
{
    return Joined(a, a.GetLength(), b, b.GetLength());
}

CAtlString operator+(const CAtlString& a, const wchar_t* b)
{
    return Joined(a, a.GetLength(), b, CAtlString::SafeStrlen(b));
}

CAtlString operator+(const wchar_t* a, const CAtlString& b)
{
    return Joined(a, CAtlString::SafeStrlen(a), b, b.GetLength());
}

CAtlString operator+(const CAtlString& a, wchar_t b)
{
    return Joined(a, a.GetLength(), &b, 1);
}

CAtlString operator+(wchar_t a, const CAtlString& b)
{
    return Joined(&a, 1, b, b.GetLength());
}

CAtlString operator+(const CAtlString& a, char b)
{
    return a + Widened(b);
}

CAtlString operator+(char a, const CAtlString& b)
{
    return Widened(a) + b;
}

CAtlString operator+(const CAtlString& a, const char* utf8)
{
    return a + CAtlString(utf8);
}

CAtlString operator+(const char* utf8, const CAtlString& b)
{
    return CAtlString(utf8) + b;
}


void ConstructElements(CAtlString* p, int n)
{
    for (int i = 0; i < n; ++i)
        new (p + i) CAtlString();
}

void CopyElements(CAtlString* dst, const CAtlString* src, int n)
{
    std::copy(src, src + n, dst);
}

void DestructElements(CAtlString* p, int n)
{
    for (int i = 0; i < n; ++i)
        p[i].~CAtlString();
}

const char* CAtlStringToAscii(const CAtlString& s)
{
    thread_local CAtlStringA text;
    text = s;
    return text.GetString();
}

const char* CAtlStringToAscii(const wchar_t* text)
{
    thread_local CAtlStringA narrow;
    narrow = text;
    return narrow.GetString();
}
