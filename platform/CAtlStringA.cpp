#include "CAtlStringA.h"

#include "TextConversion.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>

namespace {

int WideLength(const wchar_t* text)
{
    return text ? AtlStringCheckedLength(static_cast<long long>(std::wcslen(text))) : 0;
}

// A new string of exactly the combined length.
CAtlStringA Joined(const char* a, int na, const char* b, int nb)
{
    CAtlStringA result;
    char* out = result.GetBufferSetLength(AtlStringCheckedLength(static_cast<long long>(na) + nb));
    std::copy(b, b + nb, std::copy(a, a + na, out));
    return result;
}

CAtlStringA Joined(const CAtlStringA& a, const CAtlStringA& b)
{
    return Joined(a, a.GetLength(), b, b.GetLength());
}

}  // namespace

CAtlStringA::CAtlStringA(const char* text)
{
    AssignCopy(SafeStrlen(text), text);
}

CAtlStringA::CAtlStringA(const char* text, int n)
{
    AssignCopy(n, text);
}

CAtlStringA::CAtlStringA(const wchar_t* text)
{
    AssignWide(WideLength(text), text);
}

CAtlStringA::CAtlStringA(const wchar_t* text, int n)
{
    AssignWide(n, text);
}

CAtlStringA::CAtlStringA(char ch, int n)
{
    if (n < 1)
        return;
    AllocBuffer(n);
    std::fill(m_pchData, m_pchData + n, ch);
}

CAtlStringA::CAtlStringA(wchar_t ch, int n)
{
    if (n < 1)
        return;
    const CAtlStringA one(&ch, 1);
    const int size = one.GetLength();
    AllocBuffer(AtlStringCheckedLength(static_cast<long long>(size) * n));
    for (int i = 0; i < n; ++i)
        std::memcpy(m_pchData + i * size, one.GetString(), size);
}

CAtlStringA::CAtlStringA(const CAtlString& s)
{
    AssignWide(s.GetLength(), s.GetString());
}

CAtlStringA::CAtlStringA(const QString& q)
{
    *this = q;
}

CAtlStringA& CAtlStringA::operator=(const char* text)
{
    AssignCopy(SafeStrlen(text), text);
    return *this;
}

CAtlStringA& CAtlStringA::operator=(const wchar_t* text)
{
    AssignWide(WideLength(text), text);
    return *this;
}

CAtlStringA& CAtlStringA::operator=(char ch)
{
    AssignCopy(1, &ch);
    return *this;
}

CAtlStringA& CAtlStringA::operator=(wchar_t ch)
{
    AssignWide(1, &ch);
    return *this;
}

CAtlStringA& CAtlStringA::operator=(const CAtlString& s)
{
    AssignWide(s.GetLength(), s.GetString());
    return *this;
}

CAtlStringA& CAtlStringA::operator=(const QString& q)
{
    if (q.isEmpty()) {
        Empty();
        return *this;
    }
    const QByteArray utf8 = q.toUtf8();
    AssignCopy(utf8.size(), utf8.constData());
    return *this;
}

void CAtlStringA::AssignWide(int n, const wchar_t* text)
{
    if (n <= 0 || !text) {
        AssignCopy(0, nullptr);
        return;
    }
    const int size = Utf8Text::EncodedLength(text, n);
    AllocBeforeWrite(size);
    SetLength(Utf8Text::Encode(text, n, m_pchData));
}

void CAtlStringA::ConcatWide(int n, const wchar_t* text)
{
    const CAtlStringA encoded(text, n);
    ConcatInPlace(encoded.GetLength(), encoded.GetString());
}

CAtlStringA& CAtlStringA::operator+=(const wchar_t* text)
{
    ConcatWide(WideLength(text), text);
    return *this;
}

CAtlStringA& CAtlStringA::operator+=(wchar_t ch)
{
    ConcatWide(1, &ch);
    return *this;
}

CAtlStringA& CAtlStringA::operator+=(const CAtlString& s)
{
    ConcatWide(s.GetLength(), s.GetString());
    return *this;
}

void CAtlStringA::Remove(char ch)
{
    RemoveChar(ch);
}

int CAtlStringA::Compare(const wchar_t* text) const
{
    return Compare(CAtlStringA(text));
}

int CAtlStringA::CompareNoCase(const wchar_t* text) const
{
    return CompareNoCase(CAtlStringA(text));
}

int CAtlStringA::Collate(const wchar_t* text, bool caseSensitive) const
{
    return Collate(CAtlStringA(text).GetString(), caseSensitive);
}

int CAtlStringA::CollateNoCase(const wchar_t* text) const
{
    return CollateNoCase(CAtlStringA(text).GetString());
}

int CAtlStringA::Find(const char* text, int start) const
{
    if (SafeStrlen(text) == 0)
        return start;
    return start < GetLength() ? FindText(text, start) : -1;
}

int CAtlStringA::Find(const CAtlStringA& s, int start) const
{
    return Find(s.GetString(), start);
}

CAtlStringA CAtlStringA::Tokenize(const wchar_t* set, int& pos) const
{
    return Tokenize(CAtlStringA(set).GetString(), pos);
}

CAtlStringA CAtlStringA::SpanIncluding(const char* set) const
{
    return Left(static_cast<int>(std::strspn(m_pchData, set ? set : "")));
}

CAtlStringA CAtlStringA::SpanExcluding(const char* set) const
{
    return Left(static_cast<int>(std::strcspn(m_pchData, set ? set : "")));
}

CAtlStringA& CAtlStringA::MakeReverse()
{
    ReverseFirst(static_cast<int>(std::strlen(m_pchData)));
    return *this;
}

CAtlStringA::operator QString() const
{
    return QString::fromUtf8(m_pchData, static_cast<int>(std::strlen(m_pchData)));
}

CAtlStringA::operator CAtlString() const
{
    return CAtlString(*this);
}

CAtlStringA AfxGetEmptyStringA()
{
    return CAtlStringA();
}

CAtlStringA operator+(const CAtlStringA& a, const CAtlStringA& b)
{
    return Joined(a, b);
}

CAtlStringA operator+(const CAtlStringA& a, const char* b)
{
    return Joined(a, a.GetLength(), b, CAtlStringA::SafeStrlen(b));
}

CAtlStringA operator+(const char* a, const CAtlStringA& b)
{
    return Joined(a, CAtlStringA::SafeStrlen(a), b, b.GetLength());
}

CAtlStringA operator+(const CAtlStringA& a, char b)
{
    return Joined(a, a.GetLength(), &b, 1);
}

CAtlStringA operator+(char a, const CAtlStringA& b)
{
    return Joined(&a, 1, b, b.GetLength());
}

CAtlStringA operator+(const CAtlStringA& a, const wchar_t* b) { return Joined(a, CAtlStringA(b)); }
CAtlStringA operator+(const wchar_t* a, const CAtlStringA& b) { return Joined(CAtlStringA(a), b); }
CAtlStringA operator+(const CAtlStringA& a, wchar_t b) { return Joined(a, CAtlStringA(&b, 1)); }
CAtlStringA operator+(wchar_t a, const CAtlStringA& b) { return Joined(CAtlStringA(&a, 1), b); }
CAtlStringA operator+(const CAtlString& a, const CAtlStringA& b) { return Joined(CAtlStringA(a), b); }
CAtlStringA operator+(const CAtlStringA& a, const CAtlString& b) { return Joined(a, CAtlStringA(b)); }


void ConstructElements(CAtlStringA* p, int n)
{
    for (int i = 0; i < n; ++i)
        new (p + i) CAtlStringA();
}

void CopyElements(CAtlStringA* dst, const CAtlStringA* src, int n)
{
    std::copy(src, src + n, dst);
}

void DestructElements(CAtlStringA* p, int n)
{
    for (int i = 0; i < n; ++i)
        p[i].~CAtlStringA();
}
