#include "AtlStringBase.h"

#include "CAtlString.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <strings.h>
#include <vector>

CAtlStringNilBlock<wchar_t> _afxInitData = {{-1, 0, 0}, 0};
CAtlStringNilBlock<char> _afxInitDataA = {{-1, 0, 0}, 0};
const wchar_t* const _afxPchNil = &_afxInitData.nil;
const char* const _afxPchANil = &_afxInitDataA.nil;
const wchar_t afxChNil = 0;
const char afxChANil = 0;

static_assert(sizeof(CAtlStringData) == 12 && sizeof(CAtlStringAData) == 12, "12-byte header");
static_assert(offsetof(CAtlStringNilBlock<wchar_t>, nil) == sizeof(CAtlStringData), "no padding");
static_assert(offsetof(CAtlStringNilBlock<char>, nil) == sizeof(CAtlStringAData), "no padding");

int AtlStringCheckedLength(long long n)
{
    if (n < 0 || n > kAtlStringMaxLength)
        throw std::bad_alloc();
    return static_cast<int>(n);
}

namespace {

// Formatting gives up beyond this many characters.
constexpr int kFormatLimit = 1 << 24;

template <typename Ch>
struct Chars;

template <>
struct Chars<wchar_t> {
    static CAtlStringNilBlock<wchar_t>& Nil() { return _afxInitData; }
    static size_t Len(const wchar_t* s) { return std::wcslen(s); }
    static size_t LenMax(const wchar_t* s, size_t n) { return wcsnlen(s, n); }
    static int Cmp(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
    static int CmpNoCase(const wchar_t* a, const wchar_t* b) { return wcscasecmp(a, b); }
    static const wchar_t* Chr(const wchar_t* s, wchar_t c) { return std::wcschr(s, c); }
    static const wchar_t* RChr(const wchar_t* s, wchar_t c) { return std::wcsrchr(s, c); }
    static const wchar_t* Str(const wchar_t* s, const wchar_t* t) { return std::wcsstr(s, t); }
    static const wchar_t* PBrk(const wchar_t* s, const wchar_t* set) { return std::wcspbrk(s, set); }
    static size_t Spn(const wchar_t* s, const wchar_t* set) { return std::wcsspn(s, set); }
    static size_t CSpn(const wchar_t* s, const wchar_t* set) { return std::wcscspn(s, set); }
    static bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)); }
    static wchar_t Upper(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }
    static wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }
    static int Print(wchar_t* buf, size_t n, const wchar_t* fmt, va_list args)
    {
        return std::vswprintf(buf, n, fmt, args);
    }
    // Every "%s" becomes "%ls" so that a %s argument is a wide text; "%%" stays a literal.
    static std::wstring AdaptFormat(const wchar_t* fmt)
    {
        std::wstring out;
        for (const wchar_t* p = fmt; *p; ++p) {
            out += *p;
            if (*p != L'%' || !p[1])
                continue;
            if (p[1] == L's')
                out += L'l';
            else if (p[1] == L'%')
                out += *++p;
        }
        return out;
    }
};

template <>
struct Chars<char> {
    static CAtlStringNilBlock<char>& Nil() { return _afxInitDataA; }
    static size_t Len(const char* s) { return std::strlen(s); }
    static size_t LenMax(const char* s, size_t n) { return strnlen(s, n); }
    static int Cmp(const char* a, const char* b) { return std::strcmp(a, b); }
    static int CmpNoCase(const char* a, const char* b) { return strcasecmp(a, b); }
    static const char* Chr(const char* s, char c) { return std::strchr(s, c); }
    static const char* RChr(const char* s, char c) { return std::strrchr(s, c); }
    static const char* Str(const char* s, const char* t) { return std::strstr(s, t); }
    static const char* PBrk(const char* s, const char* set) { return std::strpbrk(s, set); }
    static size_t Spn(const char* s, const char* set) { return std::strspn(s, set); }
    static size_t CSpn(const char* s, const char* set) { return std::strcspn(s, set); }
    static bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)); }
    static char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
    static char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
    static int Print(char* buf, size_t n, const char* fmt, va_list args)
    {
        return std::vsnprintf(buf, n, fmt, args);
    }
    static std::string AdaptFormat(const char* fmt) { return fmt; }
};

template <typename Ch>
const Ch* TextOrEmpty(const Ch* text)
{
    return text ? text : &Chars<Ch>::Nil().nil;
}

template <typename Ch>
bool InSet(const Ch* set, Ch c)
{
    return c != 0 && Chars<Ch>::Chr(set, c) != nullptr;
}

// Reference counts are shared between threads that hold copies of one string: every change is
// atomic, as the release that frees a buffer must see every other sharer's release.
template <typename Ch>
int Refs(const CAtlStringDataT<Ch>* data)
{
    return __atomic_load_n(&data->nRefs, __ATOMIC_ACQUIRE);
}

template <typename Ch>
void AddRef(CAtlStringDataT<Ch>* data)
{
    __atomic_add_fetch(&data->nRefs, 1, __ATOMIC_RELAXED);
}

template <typename Ch>
int DropRef(CAtlStringDataT<Ch>* data)
{
    return __atomic_sub_fetch(&data->nRefs, 1, __ATOMIC_ACQ_REL);
}

template <typename Ch>
void SetRefs(CAtlStringDataT<Ch>* data, int refs)
{
    __atomic_store_n(&data->nRefs, refs, __ATOMIC_RELEASE);
}

}  // namespace

#define ATL_STRING_TEMPLATE template <class TString, typename Ch>
#define ATL_STRING CAtlStringBase<TString, Ch>

// ---- construction and sharing ----

ATL_STRING_TEMPLATE
ATL_STRING::CAtlStringBase() : m_pchData(&Chars<Ch>::Nil().nil)
{
}

ATL_STRING_TEMPLATE
ATL_STRING::CAtlStringBase(const CAtlStringBase& src) : m_pchData(&Chars<Ch>::Nil().nil)
{
    Data* data = src.GetData();
    if (Refs(data) > 0) {
        m_pchData = src.m_pchData;
        AddRef(data);
    } else {
        AssignCopy(data->nDataLength, src.m_pchData);
    }
}

ATL_STRING_TEMPLATE
ATL_STRING& ATL_STRING::operator=(const CAtlStringBase& src)
{
    if (m_pchData == src.m_pchData)
        return *this;
    Data* own = GetData();
    Data* data = src.GetData();
    if ((Refs(own) < 0 && !IsNil(own)) || Refs(data) < 0) {
        AssignCopy(data->nDataLength, src.m_pchData);
    } else {
        Release();
        m_pchData = src.m_pchData;
        AddRef(data);
    }
    return *this;
}

ATL_STRING_TEMPLATE
ATL_STRING::~CAtlStringBase()
{
    Release(GetData());
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::Init()
{
    m_pchData = &Chars<Ch>::Nil().nil;
    return Self();
}

ATL_STRING_TEMPLATE
bool ATL_STRING::IsNil(const Data* data)
{
    return data == &Chars<Ch>::Nil().header;
}

ATL_STRING_TEMPLATE
void ATL_STRING::AllocBuffer(int n)
{
    if (n == 0) {
        Init();
        return;
    }
    const size_t bytes = sizeof(Data) + (static_cast<size_t>(AtlStringCheckedLength(n)) + 1) * sizeof(Ch);
    Data* data = new (::operator new[](bytes)) Data{1, n, n};
    m_pchData = data->data();
    m_pchData[n] = 0;
}

ATL_STRING_TEMPLATE
void ATL_STRING::FreeData(Data* data)
{
    ::operator delete[](data);
}

ATL_STRING_TEMPLATE
void ATL_STRING::Release(Data* data)
{
    if (IsNil(data))
        return;
    if (DropRef(data) <= 0)
        FreeData(data);
}

ATL_STRING_TEMPLATE
void ATL_STRING::Release()
{
    Release(GetData());
    Init();
}

ATL_STRING_TEMPLATE
void ATL_STRING::SetLength(int n)
{
    Data* data = GetData();
    if (IsNil(data))
        return;
    data->nDataLength = n;
    m_pchData[n] = 0;
}

ATL_STRING_TEMPLATE
void ATL_STRING::CopyBeforeWrite()
{
    Data* old = GetData();
    if (Refs(old) <= 1)
        return;
    // Copy before letting go: another sharer may free the old buffer as soon as it is released.
    AllocBuffer(old->nDataLength);
    std::memcpy(m_pchData, old->data(), (old->nDataLength + 1) * sizeof(Ch));
    Release(old);
}

ATL_STRING_TEMPLATE
void ATL_STRING::AllocBeforeWrite(int n)
{
    Data* data = GetData();
    if (Refs(data) > 1 || n > data->nAllocLength) {
        Release();
        AllocBuffer(n);
    }
}

ATL_STRING_TEMPLATE
void ATL_STRING::AssignCopy(int n, const Ch* text)
{
    if (n <= 0 || !text) {
        AllocBeforeWrite(0);
        SetLength(0);
        return;
    }
    Data* old = GetData();
    if (Refs(old) > 1 || n > old->nAllocLength) {
        // The text may lie in the old buffer, which another sharer may free once it is released.
        AllocBuffer(n);
        std::memcpy(m_pchData, text, n * sizeof(Ch));
        Release(old);
    } else {
        std::memmove(m_pchData, text, n * sizeof(Ch));
    }
    SetLength(n);
}

ATL_STRING_TEMPLATE
void ATL_STRING::AllocCopy(TString& dest, int count, int index, int extra) const
{
    const int total = AtlStringCheckedLength(static_cast<long long>(count) + extra);
    dest.AllocBuffer(total);
    if (count > 0)
        std::memcpy(dest.m_pchData, m_pchData + index, count * sizeof(Ch));
}

ATL_STRING_TEMPLATE
void ATL_STRING::ConcatInPlace(int n, const Ch* text)
{
    if (n <= 0 || !text)
        return;
    Data* old = GetData();
    const int length = old->nDataLength;
    const int needed = AtlStringCheckedLength(static_cast<long long>(length) + n);
    if (Refs(old) <= 1 && needed <= old->nAllocLength) {
        std::memmove(m_pchData + length, text, n * sizeof(Ch));
        SetLength(needed);
        return;
    }
    // Geometric growth keeps appending one character at a time linear.
    const long long grown = std::min<long long>(old->nAllocLength + old->nAllocLength / 2LL, kAtlStringMaxLength);
    AllocBuffer(static_cast<int>(std::max<long long>(needed, grown)));
    std::memcpy(m_pchData, old->data(), length * sizeof(Ch));
    std::memcpy(m_pchData + length, text, n * sizeof(Ch));
    SetLength(needed);
    Release(old);
}

// ---- buffer control ----

ATL_STRING_TEMPLATE
void ATL_STRING::SetAt(int i, Ch ch)
{
    CopyBeforeWrite();
    m_pchData[i] = ch;
}

ATL_STRING_TEMPLATE
Ch* ATL_STRING::GetBuffer(int n)
{
    Data* old = GetData();
    if (Refs(old) <= 1 && old->nAllocLength >= n)
        return m_pchData;
    const int length = old->nDataLength;
    AllocBuffer(std::max(n, length));
    std::memcpy(m_pchData, old->data(), (length + 1) * sizeof(Ch));
    SetLength(length);
    Release(old);
    return m_pchData;
}

ATL_STRING_TEMPLATE
Ch* ATL_STRING::GetBufferSetLength(int n)
{
    n = std::max(n, 0);
    GetBuffer(n);
    SetLength(n);
    return m_pchData;
}

ATL_STRING_TEMPLATE
void ATL_STRING::ReleaseBuffer(int n)
{
    CopyBeforeWrite();
    const int capacity = GetAllocLength();
    if (n < 0)
        n = static_cast<int>(Chars<Ch>::LenMax(m_pchData, capacity));
    SetLength(std::min(n, capacity));
}

ATL_STRING_TEMPLATE
Ch* ATL_STRING::LockBuffer()
{
    Ch* chars = GetBuffer(0);
    if (!IsNil(GetData()))
        SetRefs(GetData(), -1);
    return chars;
}

ATL_STRING_TEMPLATE
void ATL_STRING::UnlockBuffer()
{
    if (!IsNil(GetData()))
        SetRefs(GetData(), 1);
}

ATL_STRING_TEMPLATE
void ATL_STRING::FreeExtra()
{
    Data* old = GetData();
    if (old->nAllocLength == old->nDataLength)
        return;
    AllocBuffer(old->nDataLength);
    std::memcpy(m_pchData, old->data(), (old->nDataLength + 1) * sizeof(Ch));
    Release(old);
}

ATL_STRING_TEMPLATE
void ATL_STRING::Truncate(int n)
{
    // Never past the characters in use, so no unwritten characters become visible.
    n = std::clamp(n, 0, GetLength());
    GetBuffer(n);
    ReleaseBuffer(n);
}

ATL_STRING_TEMPLATE
void ATL_STRING::Empty()
{
    Data* data = GetData();
    if (data->nDataLength == 0)
        return;
    if (Refs(data) < 0)
        AssignCopy(0, nullptr);
    else
        Release();
}

ATL_STRING_TEMPLATE
int ATL_STRING::SafeStrlen(const Ch* text)
{
    return text ? AtlStringCheckedLength(static_cast<long long>(Chars<Ch>::Len(text))) : 0;
}

// ---- appending, inserting, deleting ----

ATL_STRING_TEMPLATE
TString& ATL_STRING::Append(const Ch* text)
{
    ConcatInPlace(SafeStrlen(text), text);
    return Self();
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::Append(const Ch* text, int n)
{
    ConcatInPlace(n, text);
    return Self();
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::Append(const TString& s)
{
    ConcatInPlace(s.GetLength(), s.m_pchData);
    return Self();
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::operator+=(const TString& s)
{
    return Append(s);
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::operator+=(const Ch* text)
{
    return Append(text);
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::operator+=(Ch ch)
{
    ConcatInPlace(1, &ch);
    return Self();
}

ATL_STRING_TEMPLATE
int ATL_STRING::Insert(int i, const Ch* text)
{
    const int n = SafeStrlen(text);
    Data* old = GetData();
    const int length = old->nDataLength;
    if (n == 0)
        return length;
    i = std::clamp(i, 0, length);
    const std::less_equal<const Ch*> notAfter;
    if (notAfter(old->data(), text) && notAfter(text, old->data() + old->nAllocLength)) {
        const TString copy(text, n);  // the text lies inside this buffer
        return Insert(i, copy.m_pchData);
    }
    const int total = AtlStringCheckedLength(static_cast<long long>(length) + n);
    if (Refs(old) <= 1 && total <= old->nAllocLength) {
        std::memmove(m_pchData + i + n, m_pchData + i, (length - i) * sizeof(Ch));
    } else {
        AllocBuffer(total);
        std::memcpy(m_pchData, old->data(), i * sizeof(Ch));
        std::memcpy(m_pchData + i + n, old->data() + i, (length - i) * sizeof(Ch));
        Release(old);
    }
    std::memcpy(m_pchData + i, text, n * sizeof(Ch));
    SetLength(total);
    return total;
}

ATL_STRING_TEMPLATE
int ATL_STRING::Insert(int i, Ch ch)
{
    const Ch text[2] = {ch, 0};
    return Insert(i, text);
}

ATL_STRING_TEMPLATE
int ATL_STRING::Delete(int i, int n)
{
    const int length = GetLength();
    i = std::max(i, 0);
    if (i < length && n > 0) {
        n = std::min(n, length - i);
        CopyBeforeWrite();
        std::memmove(m_pchData + i, m_pchData + i + n, (length - i - n) * sizeof(Ch));
        SetLength(length - n);
    }
    return length;
}

ATL_STRING_TEMPLATE
int ATL_STRING::RemoveChar(Ch ch)
{
    const int length = GetLength();
    const int kept = static_cast<int>(std::count_if(m_pchData, m_pchData + length, [ch](Ch c) { return c != ch; }));
    if (kept == length)
        return 0;
    CopyBeforeWrite();
    std::remove(m_pchData, m_pchData + length, ch);
    SetLength(kept);
    return length - kept;
}

ATL_STRING_TEMPLATE
int ATL_STRING::Replace(Ch chOld, Ch chNew)
{
    if (chOld == chNew)
        return 0;
    const int length = GetLength();
    const int count = static_cast<int>(std::count(m_pchData, m_pchData + length, chOld));
    if (count == 0)
        return 0;
    CopyBeforeWrite();
    std::replace(m_pchData, m_pchData + length, chOld, chNew);
    return count;
}

ATL_STRING_TEMPLATE
int ATL_STRING::Replace(const Ch* textOld, const Ch* textNew)
{
    const int oldLength = SafeStrlen(textOld);
    textNew = TextOrEmpty(textNew);
    const int newLength = SafeStrlen(textNew);
    if (oldLength == 0 || Chars<Ch>::Cmp(textOld, textNew) == 0)
        return 0;
    std::vector<int> hits;
    for (const Ch* p = Chars<Ch>::Str(m_pchData, textOld); p; p = Chars<Ch>::Str(p + oldLength, textOld))
        hits.push_back(static_cast<int>(p - m_pchData));
    if (hits.empty())
        return 0;
    const int length = GetLength();
    const long long count = static_cast<long long>(hits.size());
    TString result;
    Ch* out = result.GetBufferSetLength(AtlStringCheckedLength(length + count * (newLength - oldLength)));
    int from = 0;
    for (int hit : hits) {
        out = std::copy(m_pchData + from, m_pchData + hit, out);
        out = std::copy(textNew, textNew + newLength, out);
        from = hit + oldLength;
    }
    std::copy(m_pchData + from, m_pchData + length, out);
    Self() = result;
    return static_cast<int>(count);
}

// ---- comparing and searching ----

ATL_STRING_TEMPLATE
int ATL_STRING::Compare(const Ch* text) const
{
    return Chars<Ch>::Cmp(m_pchData, TextOrEmpty(text));
}

ATL_STRING_TEMPLATE
int ATL_STRING::Compare(const TString& s) const
{
    return Compare(s.m_pchData);
}

ATL_STRING_TEMPLATE
int ATL_STRING::CompareNoCase(const Ch* text) const
{
    return Chars<Ch>::CmpNoCase(m_pchData, TextOrEmpty(text));
}

ATL_STRING_TEMPLATE
int ATL_STRING::CompareNoCase(const TString& s) const
{
    return CompareNoCase(s.m_pchData);
}

ATL_STRING_TEMPLATE
int ATL_STRING::Collate(const Ch* text, bool caseSensitive) const
{
    return caseSensitive ? Compare(text) : CompareNoCase(text);
}

ATL_STRING_TEMPLATE
int ATL_STRING::CollateNoCase(const Ch* text) const
{
    return CompareNoCase(text);
}

ATL_STRING_TEMPLATE
int ATL_STRING::Find(Ch ch, int start) const
{
    start = std::max(start, 0);
    if (ch == 0 || start > GetLength())
        return -1;
    const Ch* p = Chars<Ch>::Chr(m_pchData + start, ch);
    return p ? static_cast<int>(p - m_pchData) : -1;
}

ATL_STRING_TEMPLATE
int ATL_STRING::FindText(const Ch* text, int start) const
{
    start = std::max(start, 0);
    if (start > GetLength())
        return -1;
    const Ch* p = Chars<Ch>::Str(m_pchData + start, TextOrEmpty(text));
    return p ? static_cast<int>(p - m_pchData) : -1;
}

ATL_STRING_TEMPLATE
int ATL_STRING::ReverseFind(Ch ch) const
{
    const Ch* p = ch ? Chars<Ch>::RChr(m_pchData, ch) : nullptr;
    return p ? static_cast<int>(p - m_pchData) : -1;
}

ATL_STRING_TEMPLATE
int ATL_STRING::FindOneOf(const Ch* set) const
{
    const Ch* p = Chars<Ch>::PBrk(m_pchData, TextOrEmpty(set));
    return p ? static_cast<int>(p - m_pchData) : -1;
}

// ---- extracting ----

ATL_STRING_TEMPLATE
TString ATL_STRING::Left(int n) const
{
    return Mid(0, n);
}

ATL_STRING_TEMPLATE
TString ATL_STRING::Right(int n) const
{
    const int length = GetLength();
    n = std::clamp(n, 0, length);
    return Mid(length - n, n);
}

ATL_STRING_TEMPLATE
TString ATL_STRING::Mid(int first, int count) const
{
    const int length = GetLength();
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first > length)
        return TString();
    count = std::min(count, length - first);
    if (first == 0 && count == length)
        return static_cast<const TString&>(*this);
    TString result;
    AllocCopy(result, count, first, 0);
    return result;
}

ATL_STRING_TEMPLATE
TString ATL_STRING::Mid(int first) const
{
    first = std::max(first, 0);
    return Mid(first, GetLength() - first);
}

ATL_STRING_TEMPLATE
TString ATL_STRING::Tokenize(const Ch* set, int& pos) const
{
    if (pos < 0 || pos >= GetLength()) {
        pos = -1;
        return TString();
    }
    set = TextOrEmpty(set);
    const Ch* token = m_pchData + pos + Chars<Ch>::Spn(m_pchData + pos, set);
    const int tokenLength = static_cast<int>(Chars<Ch>::CSpn(token, set));
    const Ch* end = token + tokenLength;
    const Ch* next = *end ? end + Chars<Ch>::Spn(end, set) : end;
    pos = *next ? static_cast<int>(next - m_pchData) : -1;
    return Mid(static_cast<int>(token - m_pchData), tokenLength);
}

// ---- case, order and trimming ----

ATL_STRING_TEMPLATE
TString& ATL_STRING::MakeUpper()
{
    CopyBeforeWrite();
    std::transform(m_pchData, m_pchData + GetLength(), m_pchData, &Chars<Ch>::Upper);
    return Self();
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::MakeLower()
{
    CopyBeforeWrite();
    std::transform(m_pchData, m_pchData + GetLength(), m_pchData, &Chars<Ch>::Lower);
    return Self();
}

ATL_STRING_TEMPLATE
void ATL_STRING::ReverseFirst(int n)
{
    CopyBeforeWrite();
    std::reverse(m_pchData, m_pchData + n);
}

ATL_STRING_TEMPLATE
template <class Pred>
TString& ATL_STRING::TrimLeftIf(Pred inRun)
{
    const Ch* p = m_pchData;
    while (*p && inRun(*p))
        ++p;
    const int skipped = static_cast<int>(p - m_pchData);
    if (skipped > 0)
        Delete(0, skipped);
    return Self();
}

ATL_STRING_TEMPLATE
template <class Pred>
TString& ATL_STRING::TrimRightIf(Pred inRun)
{
    const Ch* runStart = nullptr;
    for (const Ch* p = m_pchData; *p; ++p) {
        if (!inRun(*p))
            runStart = nullptr;
        else if (!runStart)
            runStart = p;
    }
    if (runStart) {
        const int keep = static_cast<int>(runStart - m_pchData);
        CopyBeforeWrite();
        SetLength(keep);
    }
    return Self();
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::TrimLeft()
{
    return TrimLeftIf(&Chars<Ch>::IsSpace);
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::TrimRight()
{
    return TrimRightIf(&Chars<Ch>::IsSpace);
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::Trim()
{
    TrimRight();
    return TrimLeft();
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::TrimLeft(Ch ch)
{
    return TrimLeftIf([ch](Ch c) { return c == ch; });
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::TrimRight(Ch ch)
{
    return TrimRightIf([ch](Ch c) { return c == ch; });
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::TrimLeft(const Ch* set)
{
    set = TextOrEmpty(set);
    return TrimLeftIf([set](Ch c) { return InSet(set, c); });
}

ATL_STRING_TEMPLATE
TString& ATL_STRING::TrimRight(const Ch* set)
{
    set = TextOrEmpty(set);
    return TrimRightIf([set](Ch c) { return InSet(set, c); });
}

// ---- formatting ----

ATL_STRING_TEMPLATE
template <class Sink>
bool ATL_STRING::FormatInto(const Ch* fmt, va_list args, Sink sink)
{
    const auto format = Chars<Ch>::AdaptFormat(TextOrEmpty(fmt));
    try {
        for (int size = 256; size <= kFormatLimit; size *= 2) {
            const std::unique_ptr<Ch[]> buffer(new Ch[size]);
            va_list attempt;
            va_copy(attempt, args);
            const int written = Chars<Ch>::Print(buffer.get(), size, format.c_str(), attempt);
            va_end(attempt);
            if (written >= 0 && written < size) {
                sink(written, buffer.get());
                return true;
            }
        }
    } catch (const std::bad_alloc&) {
    }
    return false;
}

ATL_STRING_TEMPLATE
void ATL_STRING::FormatV(const Ch* fmt, va_list args)
{
    FormatInto(fmt, args, [this](int n, const Ch* text) { AssignCopy(n, text); });
}

ATL_STRING_TEMPLATE
void ATL_STRING::AppendFormatV(const Ch* fmt, va_list args)
{
    FormatInto(fmt, args, [this](int n, const Ch* text) { ConcatInPlace(n, text); });
}

ATL_STRING_TEMPLATE
void ATL_STRING::Format(const Ch* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

ATL_STRING_TEMPLATE
void ATL_STRING::AppendFormat(const Ch* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    AppendFormatV(fmt, args);
    va_end(args);
}

template class CAtlStringBase<CAtlString, wchar_t>;
template class CAtlStringBase<CAtlStringA, char>;
