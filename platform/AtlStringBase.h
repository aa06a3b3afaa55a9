#pragma once
// Buffer logic shared by the wide and the narrow string class: one pointer to the characters,
// preceded by a header {reference count, length, capacity}, copy-before-write sharing, and the
// width-independent members. TString is the derived class (returned by value), Ch its character.
// Lengths past kAtlStringMaxLength throw std::bad_alloc.

#include <cstdarg>

// Header of a string buffer; the characters (capacity + 1 of them) follow it in the same block.
template <typename Ch>
struct CAtlStringDataT {
    int nRefs;         // sharers; -1: locked, or the static empty buffer
    int nDataLength;   // characters in use, terminator not counted
    int nAllocLength;  // characters that fit, terminator not counted

    Ch* data() { return reinterpret_cast<Ch*>(this + 1); }
};

typedef CAtlStringDataT<wchar_t> CAtlStringData;
typedef CAtlStringDataT<char> CAtlStringAData;

// The static empty buffer of one width: header {-1, 0, 0} and a zero character.
template <typename Ch>
struct CAtlStringNilBlock {
    CAtlStringDataT<Ch> header;
    Ch nil;
};

extern CAtlStringNilBlock<wchar_t> _afxInitData;
extern CAtlStringNilBlock<char> _afxInitDataA;
extern const wchar_t* const _afxPchNil;
extern const char* const _afxPchANil;
extern const wchar_t afxChNil;
extern const char afxChANil;

// Largest length of a string buffer.
constexpr int kAtlStringMaxLength = 0x7FFFFFFE;
// n as a buffer length; throws std::bad_alloc when negative or beyond kAtlStringMaxLength.
int AtlStringCheckedLength(long long n);

template <class TString, typename Ch>
class CAtlStringBase {
public:
    typedef CAtlStringDataT<Ch> Data;

    // Points the object at the static empty buffer without releasing anything (raw storage only).
    TString& Init();

    int GetLength() const { return GetData()->nDataLength; }
    int GetAllocLength() const { return GetData()->nAllocLength; }
    bool IsEmpty() const { return GetData()->nDataLength == 0; }
    const Ch* GetString() const { return m_pchData; }
    operator const Ch*() const { return m_pchData; }
    Data* GetData() const { return reinterpret_cast<Data*>(m_pchData) - 1; }

    // Stores ch at i after copy-before-write; i is not checked.
    void SetAt(int i, Ch ch);

    // The character pointer as it is, without copy-before-write.
    Ch* GetBuffer() { return m_pchData; }
    // A private buffer that holds at least n characters; the length is unchanged.
    Ch* GetBuffer(int n);
    // GetBuffer(n), then length n with a zero at n.
    Ch* GetBufferSetLength(int n);
    // Sets the length to n (at most the capacity); n = -1 measures the text up to its first zero
    // within the capacity.
    void ReleaseBuffer(int n = -1);
    // A private buffer that is never shared again until UnlockBuffer.
    Ch* LockBuffer();
    void UnlockBuffer();
    // Moves the characters into a buffer of exactly the length.
    void FreeExtra();
    // Cuts the length to n (never lengthens).
    void Truncate(int n);
    // Back to the static buffer; a locked buffer is kept and emptied.
    void Empty();
    static int SafeStrlen(const Ch* text);

    // Appending; a null text appends nothing.
    TString& Append(const Ch* text);
    TString& Append(const Ch* text, int n);
    TString& Append(const TString& s);
    TString& operator+=(const TString& s);
    TString& operator+=(const Ch* text);
    TString& operator+=(Ch ch);

    // i is clamped into [0, length]; returns the new length.
    int Insert(int i, const Ch* text);
    int Insert(int i, Ch ch);
    // Removes up to n characters at i; returns the length before the deletion.
    int Delete(int i, int n);
    // Replaces every occurrence; returns the count.
    int Replace(Ch chOld, Ch chNew);
    int Replace(const Ch* textOld, const Ch* textNew);

    // C library comparisons over the terminated texts.
    int Compare(const Ch* text) const;
    int Compare(const TString& s) const;
    int CompareNoCase(const Ch* text) const;
    int CompareNoCase(const TString& s) const;
    int Collate(const Ch* text, bool caseSensitive) const;
    int CollateNoCase(const Ch* text) const;

    // Searching: a 0-based index or -1.
    int Find(Ch ch, int start = 0) const;
    int ReverseFind(Ch ch) const;
    int FindOneOf(const Ch* set) const;

    // Extracting; a result equal to the whole string shares the buffer.
    TString Left(int n) const;
    TString Right(int n) const;
    TString Mid(int first, int count) const;
    TString Mid(int first) const;
    // The next token delimited by characters of the set; pos becomes -1 after the last token.
    TString Tokenize(const Ch* set, int& pos) const;

    TString& MakeUpper();
    TString& MakeLower();
    TString& TrimLeft();
    TString& TrimRight();
    TString& Trim();
    TString& TrimLeft(Ch ch);
    TString& TrimRight(Ch ch);
    TString& TrimLeft(const Ch* set);
    TString& TrimRight(const Ch* set);

    // Replace the content with (or append) the C library's formatted output; the wide form reads
    // "%s" as "%ls". On a formatting error or past 16M characters the content is left unchanged.
    void Format(const Ch* fmt, ...);
    void FormatV(const Ch* fmt, va_list args);
    void AppendFormat(const Ch* fmt, ...);
    void AppendFormatV(const Ch* fmt, va_list args);

protected:
    CAtlStringBase();
    CAtlStringBase(const CAtlStringBase& src);
    CAtlStringBase& operator=(const CAtlStringBase& src);
    ~CAtlStringBase();

    TString& Self() { return static_cast<TString&>(*this); }

    // n = 0: the static buffer; otherwise a fresh buffer of exactly n (the old one is not released).
    void AllocBuffer(int n);
    // dest gets a fresh buffer of count + extra characters holding count characters from index.
    void AllocCopy(TString& dest, int count, int index, int extra) const;
    // A private buffer of at least n characters; the content is not kept.
    void AllocBeforeWrite(int n);
    void AssignCopy(int n, const Ch* text);
    // Appends n characters; grows the buffer geometrically when it must reallocate.
    void ConcatInPlace(int n, const Ch* text);
    void CopyBeforeWrite();
    void Release();
    static void Release(Data* data);
    static void FreeData(Data* data);

    // Sets length n and writes the terminator (the buffer holds at least n).
    void SetLength(int n);
    // First occurrence of the text at or after start (start itself for an empty text), or -1.
    int FindText(const Ch* text, int start) const;
    // Removes every occurrence of ch; returns the count.
    int RemoveChar(Ch ch);
    // Reverses the first n characters.
    void ReverseFirst(int n);
    // Whether data is the static empty buffer of this width.
    static bool IsNil(const Data* data);

    Ch* m_pchData;

private:
    // Removes the leading (trailing) run of characters for which the predicate holds.
    template <class Pred>
    TString& TrimLeftIf(Pred inRun);
    template <class Pred>
    TString& TrimRightIf(Pred inRun);
    // Formats and hands the result to sink(count, text); false when the buffer cannot be grown.
    template <class Sink>
    static bool FormatInto(const Ch* fmt, va_list args, Sink sink);
};

// Comparisons of a string with a string or a text of its width, through Compare.
template <class S, typename Ch>
bool operator==(const CAtlStringBase<S, Ch>& a, const CAtlStringBase<S, Ch>& b)
{
    return a.Compare(b.GetString()) == 0;
}
template <class S, typename Ch>
bool operator==(const CAtlStringBase<S, Ch>& a, const Ch* b)
{
    return a.Compare(b) == 0;
}
template <class S, typename Ch>
bool operator==(const Ch* a, const CAtlStringBase<S, Ch>& b)
{
    return b.Compare(a) == 0;
}
template <class S, typename Ch>
bool operator!=(const CAtlStringBase<S, Ch>& a, const CAtlStringBase<S, Ch>& b)
{
    return a.Compare(b.GetString()) != 0;
}
template <class S, typename Ch>
bool operator!=(const CAtlStringBase<S, Ch>& a, const Ch* b)
{
    return a.Compare(b) != 0;
}
template <class S, typename Ch>
bool operator!=(const Ch* a, const CAtlStringBase<S, Ch>& b)
{
    return b.Compare(a) != 0;
}
template <class S, typename Ch>
bool operator<(const CAtlStringBase<S, Ch>& a, const CAtlStringBase<S, Ch>& b)
{
    return a.Compare(b.GetString()) < 0;
}
template <class S, typename Ch>
bool operator<(const CAtlStringBase<S, Ch>& a, const Ch* b)
{
    return a.Compare(b) < 0;
}
template <class S, typename Ch>
bool operator<(const Ch* a, const CAtlStringBase<S, Ch>& b)
{
    return b.Compare(a) > 0;
}
template <class S, typename Ch>
bool operator>(const CAtlStringBase<S, Ch>& a, const CAtlStringBase<S, Ch>& b)
{
    return a.Compare(b.GetString()) > 0;
}
template <class S, typename Ch>
bool operator>(const CAtlStringBase<S, Ch>& a, const Ch* b)
{
    return a.Compare(b) > 0;
}
template <class S, typename Ch>
bool operator>(const Ch* a, const CAtlStringBase<S, Ch>& b)
{
    return b.Compare(a) < 0;
}
template <class S, typename Ch>
bool operator<=(const CAtlStringBase<S, Ch>& a, const CAtlStringBase<S, Ch>& b)
{
    return a.Compare(b.GetString()) <= 0;
}
template <class S, typename Ch>
bool operator<=(const CAtlStringBase<S, Ch>& a, const Ch* b)
{
    return a.Compare(b) <= 0;
}
template <class S, typename Ch>
bool operator<=(const Ch* a, const CAtlStringBase<S, Ch>& b)
{
    return b.Compare(a) >= 0;
}
template <class S, typename Ch>
bool operator>=(const CAtlStringBase<S, Ch>& a, const CAtlStringBase<S, Ch>& b)
{
    return a.Compare(b.GetString()) >= 0;
}
template <class S, typename Ch>
bool operator>=(const CAtlStringBase<S, Ch>& a, const Ch* b)
{
    return a.Compare(b) >= 0;
}
template <class S, typename Ch>
bool operator>=(const Ch* a, const CAtlStringBase<S, Ch>& b)
{
    return b.Compare(a) <= 0;
}
