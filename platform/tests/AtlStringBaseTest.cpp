// Behaviour shared by the wide and the narrow string: sharing, buffer control, editing,
// extracting, trimming, growth and size limits. Literals are ASCII, which both classes take.
#include <gtest/gtest.h>

#include "CAtlString.h"

#include <climits>
#include <functional>
#include <new>
#include <thread>
#include <vector>

namespace {

template <class S>
class AtlStringBaseTest : public testing::Test {
protected:
    static S Str(const char* ascii) { return S(ascii); }
    static int Refs(const S& s) { return s.GetData()->nRefs; }
    static const void* Nil();
};

template <>
const void* AtlStringBaseTest<CAtlString>::Nil()
{
    return _afxPchNil;
}

template <>
const void* AtlStringBaseTest<CAtlStringA>::Nil()
{
    return _afxPchANil;
}

typedef testing::Types<CAtlString, CAtlStringA> Widths;
TYPED_TEST_SUITE(AtlStringBaseTest, Widths);

TYPED_TEST(AtlStringBaseTest, CopiesShareTheBufferUntilOneIsWritten)
{
    using S = TypeParam;
    const std::vector<std::pair<const char*, std::function<void(S&)>>> writes = {
        {"SetAt", [](S& s) { s.SetAt(0, 'X'); }},
        {"MakeUpper", [](S& s) { s.MakeUpper(); }},
        {"MakeLower", [](S& s) { s.MakeLower(); }},
        {"MakeReverse", [](S& s) { s.MakeReverse(); }},
        {"Insert", [](S& s) { s.Insert(1, 'X'); }},
        {"Delete", [](S& s) { s.Delete(0, 2); }},
        {"Replace char", [](S& s) { s.Replace('b', 'X'); }},
        {"Replace text", [](S& s) { s.Replace(S("b").GetString(), S("XY").GetString()); }},
        {"Remove", [](S& s) { s.Remove('b'); }},
        {"Trim", [](S& s) { s.Trim(); }},
        {"TrimRight char", [](S& s) { s.TrimRight(' '); }},
        {"ReleaseBuffer", [](S& s) { s.ReleaseBuffer(1); }},
        {"Append", [](S& s) { s += S("tail"); }},
        {"Truncate", [](S& s) { s.Truncate(1); }},
        {"Format", [](S& s) { s.Format(S("%d").GetString(), 7); }},
    };
    for (const auto& [name, write] : writes) {
        S original = this->Str("  abcba  ");
        S copy(original);
        EXPECT_EQ(copy.GetString(), original.GetString()) << name;
        EXPECT_EQ(this->Refs(original), 2) << name;
        write(copy);
        EXPECT_EQ(original, this->Str("  abcba  ")) << name;
        EXPECT_NE(copy.GetString(), original.GetString()) << name;
        EXPECT_EQ(this->Refs(original), 1) << name;
    }
}

TYPED_TEST(AtlStringBaseTest, AssignmentSharesAndReleasesTheOldBuffer)
{
    TypeParam a = this->Str("first");
    TypeParam b = this->Str("second");
    b = a;
    EXPECT_EQ(b.GetString(), a.GetString());
    EXPECT_EQ(this->Refs(a), 2);
    b = *&b;  // self-assignment
    EXPECT_EQ(this->Refs(a), 2);
    a = this->Str("other");
    EXPECT_EQ(this->Refs(b), 1);
    EXPECT_EQ(b, this->Str("first"));
}

TYPED_TEST(AtlStringBaseTest, CopiesOfOneStringComeAndGoOnManyThreads)
{
    // Threads copying, writing and dropping copies of one shared string: every count change must
    // be seen by the release that frees the buffer, or a copy reads freed memory.
    using S = TypeParam;
    const S original = this->Str("device path");
    S shared(original);
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&shared, t] {
            for (int round = 0; round < kRounds; ++round) {
                S copy(shared);
                S assigned;
                assigned = copy;
                if ((round + t) % 4 == 0)
                    assigned.SetAt(0, 'D');
                if ((round + t) % 4 == 1)
                    copy = S("other");
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared, this->Str("device path"));
    EXPECT_EQ(this->Refs(original), 2);
}

TYPED_TEST(AtlStringBaseTest, LockedBufferIsNeverShared)
{
    TypeParam locked = this->Str("abc");
    TypeParam sharer(locked);
    locked.LockBuffer();
    EXPECT_EQ(this->Refs(locked), -1);
    EXPECT_EQ(this->Refs(sharer), 1) << "locking a shared buffer takes a private copy";

    TypeParam copy(locked);
    EXPECT_NE(copy.GetString(), locked.GetString());
    EXPECT_EQ(this->Refs(copy), 1);
    EXPECT_EQ(this->Refs(locked), -1);

    const auto* chars = locked.GetString();
    locked = this->Str("xy");
    EXPECT_EQ(locked.GetString(), chars) << "assignment copies into a locked buffer";
    EXPECT_EQ(locked, this->Str("xy"));
    locked.Empty();
    EXPECT_EQ(locked.GetString(), chars) << "emptying keeps a locked buffer";
    EXPECT_TRUE(locked.IsEmpty());

    locked.UnlockBuffer();
    EXPECT_EQ(this->Refs(locked), 1);
    TypeParam shared(locked);
    EXPECT_EQ(shared.GetString(), locked.GetString());
}

TYPED_TEST(AtlStringBaseTest, EmptyStringsShareTheStaticBufferWithoutCounting)
{
    using S = TypeParam;
    std::vector<S> empties;
    empties.emplace_back();
    empties.emplace_back(this->Str(""));
    empties.push_back(this->Str("abc").Left(0));
    empties.push_back(this->Str("abc").Mid(5));
    S emptied = this->Str("abc");
    emptied.Empty();
    empties.push_back(emptied);
    S truncated = this->Str("abc");
    truncated.Truncate(0);
    truncated.FreeExtra();
    empties.push_back(truncated);
    for (const S& s : empties) {
        EXPECT_EQ(static_cast<const void*>(s.GetString()), this->Nil());
        EXPECT_EQ(s.GetLength(), 0);
        EXPECT_EQ(s.GetAllocLength(), 0);
    }
    S copy(empties.front());
    copy.LockBuffer();
    copy.UnlockBuffer();
    EXPECT_EQ(this->Refs(copy), -1);
    EXPECT_EQ(this->Refs(S()), -1);
}

TYPED_TEST(AtlStringBaseTest, ReleaseBufferMeasuresTheWrittenText)
{
    for (const char* initial : {"abc", ""}) {
        TypeParam s = this->Str(initial);
        auto* buffer = s.GetBuffer(100);
        const TypeParam hello = this->Str("hello world");
        std::copy(hello.GetString(), hello.GetString() + 12, buffer);
        s.ReleaseBuffer();
        EXPECT_EQ(s.GetLength(), 11) << initial;
        EXPECT_EQ(s, hello);
    }
    TypeParam s = this->Str("abc");
    s.GetBuffer(100);
    s.ReleaseBuffer(11);
    EXPECT_EQ(s.GetLength(), 11);

    TypeParam full;
    auto* chars = full.GetBuffer(5);
    std::fill(chars, chars + 6, 'z');  // overwrites the terminator slot too
    full.ReleaseBuffer();
    EXPECT_EQ(full, this->Str("zzzzz")) << "measured within the capacity";
}

TYPED_TEST(AtlStringBaseTest, GetBufferGivesAPrivateBufferOfAtLeastTheRequest)
{
    TypeParam s = this->Str("abc");
    TypeParam sharer(s);
    auto* chars = s.GetBuffer(2);
    EXPECT_NE(chars, sharer.GetString());
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.GetAllocLength(), 3);
    EXPECT_EQ(s.GetBuffer(3), chars) << "a private buffer that is large enough is kept";

    s.GetBufferSetLength(8);
    EXPECT_EQ(s.GetLength(), 8);
    EXPECT_EQ(s[8], 0);
    s.Truncate(2);
    EXPECT_EQ(s, this->Str("ab"));
    EXPECT_EQ(s.GetAllocLength(), 8);
    s.Truncate(20);
    EXPECT_EQ(s.GetLength(), 2) << "truncating never lengthens";
    s.FreeExtra();
    EXPECT_EQ(s.GetAllocLength(), 2);
    EXPECT_EQ(s, this->Str("ab"));
}

TYPED_TEST(AtlStringBaseTest, DeleteAndInsertClampTheirPositions)
{
    struct Case {
        const char* text;
        int at, count;
        const char* after;
        int result;
    };
    const Case deletes[] = {
        {"abcde", 1, 2, "ade", 5}, {"abcde", 3, 10, "abc", 5}, {"abcde", -2, 1, "bcde", 5},
        {"abcde", 5, 1, "abcde", 5}, {"abcde", 1, 0, "abcde", 5}, {"", 0, 1, "", 0},
    };
    for (const Case& c : deletes) {
        TypeParam s = this->Str(c.text);
        EXPECT_EQ(s.Delete(c.at, c.count), c.result) << c.text << " " << c.at;
        EXPECT_EQ(s, this->Str(c.after)) << c.text << " " << c.at;
    }
    struct Insert {
        int at;
        const char* text;
        const char* after;
        int result;
    };
    const Insert inserts[] = {
        {-3, "X", "Xabc", 4}, {10, "XY", "abcXY", 5}, {1, "", "abc", 3}, {1, "--", "a--bc", 5},
    };
    for (const Insert& c : inserts) {
        TypeParam s = this->Str("abc");
        EXPECT_EQ(s.Insert(c.at, this->Str(c.text).GetString()), c.result) << c.at;
        EXPECT_EQ(s, this->Str(c.after));
    }
    TypeParam self = this->Str("abc");
    self.Insert(1, self.GetString() + 1);  // the inserted text lies in the same buffer
    EXPECT_EQ(self, this->Str("abcbc"));
}

TYPED_TEST(AtlStringBaseTest, ReplaceCountsNonOverlappingOccurrences)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* after;
        int count;
    };
    const Case cases[] = {
        {"aaa", "aa", "b", "ba", 1},       {"abc", "", "x", "abc", 0},
        {"abc", "b", "b", "abc", 0},       {"a.b.c", ".", "::", "a::b::c", 2},
        {"abc", "x", "y", "abc", 0},       {"abab", "ab", "", "", 2},
        {"xabcx", "abc", "Z", "xZx", 1},
    };
    for (const Case& c : cases) {
        TypeParam s = this->Str(c.text);
        EXPECT_EQ(s.Replace(this->Str(c.from).GetString(), this->Str(c.to).GetString()), c.count) << c.text;
        EXPECT_EQ(s, this->Str(c.after)) << c.text;
    }
    TypeParam s = this->Str("banana");
    TypeParam sharer(s);
    EXPECT_EQ(s.Replace('a', 'a'), 0);
    EXPECT_EQ(s.GetString(), sharer.GetString()) << "equal characters leave the buffer alone";
    EXPECT_EQ(s.Replace('a', 'o'), 3);
    EXPECT_EQ(s, this->Str("bonono"));
}

TYPED_TEST(AtlStringBaseTest, ExtractingClampsAndSharesWholeResults)
{
    const TypeParam s = this->Str("abcdef");
    struct Case {
        const char* name;
        TypeParam result;
        const char* expected;
    };
    const Case cases[] = {
        {"Mid(-5, 2)", s.Mid(-5, 2), "ab"}, {"Mid(4, 10)", s.Mid(4, 10), "ef"},
        {"Mid(9)", s.Mid(9), ""},           {"Mid(2)", s.Mid(2), "cdef"},
        {"Mid(1, -1)", s.Mid(1, -1), ""},   {"Right(2)", s.Right(2), "ef"},
        {"Right(-1)", s.Right(-1), ""},     {"Left(-1)", s.Left(-1), ""},
        {"Left(3)", s.Left(3), "abc"},      {"Mid(6)", s.Mid(6), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, this->Str(c.expected)) << c.name;
    EXPECT_EQ(s.Left(10).GetString(), s.GetString());
    EXPECT_EQ(s.Right(6).GetString(), s.GetString());
    EXPECT_EQ(s.Mid(-1, 100).GetString(), s.GetString());
    EXPECT_EQ(s.Mid(INT_MIN).GetString(), s.GetString());
}

TYPED_TEST(AtlStringBaseTest, TokenizeReturnsTheLastTokenWithPositionMinusOne)
{
    struct Case {
        const char* text;
        const char* set;
        std::vector<std::pair<const char*, int>> steps;
    };
    const Case cases[] = {
        {"a,,b", ",", {{"a", 3}, {"b", -1}}},
        {",,,", ",", {{"", -1}}},
        {"a,", ",", {{"a", -1}}},
        {"  x y ", " ", {{"x", 4}, {"y", -1}}},
        {"a;b,c", ",;", {{"a", 2}, {"b", 4}, {"c", -1}}},
        {"abc", "", {{"abc", -1}}},
        {"", ",", {{"", -1}}},
    };
    for (const Case& c : cases) {
        const TypeParam s = this->Str(c.text);
        const TypeParam set = this->Str(c.set);
        int pos = 0;
        for (const auto& [token, next] : c.steps) {
            EXPECT_EQ(s.Tokenize(set.GetString(), pos), this->Str(token)) << c.text;
            EXPECT_EQ(pos, next) << c.text << " after " << token;
        }
    }
    int pos = -1;
    EXPECT_TRUE(this->Str("abc").Tokenize(this->Str(",").GetString(), pos).IsEmpty());
    EXPECT_EQ(pos, -1);
    const TypeParam whole = this->Str("abc");
    pos = 0;
    EXPECT_EQ(whole.Tokenize(this->Str(",").GetString(), pos).GetString(), whole.GetString());
}

TYPED_TEST(AtlStringBaseTest, SearchesStopAtTheEnd)
{
    const TypeParam s = this->Str("abcabc");
    EXPECT_EQ(s.Find('c'), 2);
    EXPECT_EQ(s.Find('c', 3), 5);
    EXPECT_EQ(s.Find('c', 6), -1);
    EXPECT_EQ(s.Find('c', 60), -1);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.ReverseFind('a'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    EXPECT_EQ(s.FindOneOf(this->Str("xc").GetString()), 2);
    EXPECT_EQ(s.FindOneOf(this->Str("").GetString()), -1);
}

TYPED_TEST(AtlStringBaseTest, ComparisonsFollowTheCLibrary)
{
    const TypeParam s = this->Str("abc");
    const auto text = [this](const char* t) { return this->Str(t); };
    EXPECT_EQ(s.Compare(text("abc")), 0);
    EXPECT_LT(s.Compare(text("abd")), 0);
    EXPECT_GT(s.Compare(text("ab")), 0);
    EXPECT_EQ(s.CompareNoCase(text("ABC")), 0);
    EXPECT_NE(s.Collate(text("ABC").GetString(), true), 0);
    EXPECT_EQ(s.Collate(text("ABC").GetString(), false), 0);
    EXPECT_EQ(s.CollateNoCase(text("aBc").GetString()), 0);
    EXPECT_TRUE(s == text("abc"));
    EXPECT_TRUE(s != text("abd"));
    EXPECT_TRUE(s < text("abd") && text("abd") > s);
    EXPECT_TRUE(s <= text("abc") && s >= text("abc"));
    EXPECT_TRUE(s == text("abc").GetString() && text("abc").GetString() == s);
    EXPECT_TRUE(s < text("b").GetString() && text("b").GetString() > s);
}

TYPED_TEST(AtlStringBaseTest, TrimmingRemovesRunsAtTheEnds)
{
    struct Case {
        const char* name;
        std::function<void(TypeParam&)> trim;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"Trim", [](TypeParam& s) { s.Trim(); }, " \t ab c \n ", "ab c"},
        {"TrimLeft", [](TypeParam& s) { s.TrimLeft(); }, "  ab  ", "ab  "},
        {"TrimRight", [](TypeParam& s) { s.TrimRight(); }, "  ab  ", "  ab"},
        {"TrimRight all", [](TypeParam& s) { s.TrimRight(); }, "   ", ""},
        {"TrimLeft char", [](TypeParam& s) { s.TrimLeft('x'); }, "xxaxb", "axb"},
        {"TrimRight char", [](TypeParam& s) { s.TrimRight('x'); }, "axbxx", "axb"},
        {"TrimLeft set", [](TypeParam& s) { s.TrimLeft(TypeParam("-+").GetString()); }, "+-+a-b", "a-b"},
        {"TrimRight set", [](TypeParam& s) { s.TrimRight(TypeParam("-+").GetString()); }, "a-b+-", "a-b"},
        {"TrimRight empty set", [](TypeParam& s) { s.TrimRight(TypeParam("").GetString()); }, "ab  ", "ab  "},
    };
    for (const Case& c : cases) {
        TypeParam s = this->Str(c.before);
        c.trim(s);
        EXPECT_EQ(s, this->Str(c.after)) << c.name;
    }
}

TYPED_TEST(AtlStringBaseTest, FormatReplacesAndAppendFormatAppends)
{
    TypeParam s = this->Str("old");
    s.Format(this->Str("%d-%05.1f").GetString(), 42, 3.14159);
    EXPECT_EQ(s, this->Str("42-003.1"));
    s.AppendFormat(this->Str("[%x]").GetString(), 255);
    EXPECT_EQ(s, this->Str("42-003.1[ff]"));
    s.Format(this->Str("%0700d").GetString(), 1);
    EXPECT_EQ(s.GetLength(), 700) << "the buffer doubles past 256 characters";
    EXPECT_EQ(s.Right(2), this->Str("01"));
    s.Format(this->Str("100%%").GetString());
    EXPECT_EQ(s, this->Str("100%"));
}

TYPED_TEST(AtlStringBaseTest, AppendingOneCharacterAtATimeReallocatesLogarithmically)
{
    TypeParam s;
    int reallocations = 0;
    const void* chars = s.GetString();
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        s += static_cast<char>('a' + i % 26);
        if (s.GetString() != chars) {
            ++reallocations;
            chars = s.GetString();
        }
    }
    EXPECT_EQ(s.GetLength(), n);
    EXPECT_EQ(s[n - 1], 'a' + (n - 1) % 26);
    EXPECT_LT(reallocations, 40);
    EXPECT_LE(s.GetAllocLength(), n + n / 2);

    TypeParam reserved;
    const auto* buffer = reserved.GetBuffer(50);
    for (int i = 0; i < 50; ++i)
        reserved += 'x';
    EXPECT_EQ(reserved.GetString(), buffer) << "appends stay in a reserved private buffer";
}

TYPED_TEST(AtlStringBaseTest, OtherOperationsSizeBuffersExactly)
{
    TypeParam s = this->Str("abc");
    s.Insert(1, this->Str("xy").GetString());
    EXPECT_EQ(s.GetAllocLength(), 5);
    const TypeParam joined = s + s;
    EXPECT_EQ(joined.GetAllocLength(), 10);
    TypeParam copy(s);
    copy.MakeUpper();
    EXPECT_EQ(copy.GetAllocLength(), 5);
}

TYPED_TEST(AtlStringBaseTest, LengthsBeyondTheHeaderThrowBadAlloc)
{
    TypeParam s = this->Str("abc");
    const TypeParam x = this->Str("x");
    const auto* text = x.GetString();
    EXPECT_THROW(s.Append(text, INT_MAX), std::bad_alloc);
    EXPECT_THROW(s.Append(text, INT_MAX - 2), std::bad_alloc);
    EXPECT_EQ(s, this->Str("abc")) << "a refused append leaves the string alone";
    EXPECT_THROW(AtlStringCheckedLength(static_cast<long long>(INT_MAX) + 1), std::bad_alloc);
    EXPECT_THROW(AtlStringCheckedLength(-1), std::bad_alloc);
    EXPECT_EQ(AtlStringCheckedLength(kAtlStringMaxLength), kAtlStringMaxLength);
}

TYPED_TEST(AtlStringBaseTest, ElementHelpersWorkOnRawStorage)
{
    alignas(TypeParam) unsigned char raw[3 * sizeof(TypeParam)];
    TypeParam* items = reinterpret_cast<TypeParam*>(raw);
    ConstructElements(items, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<const void*>(items[i].GetString()), this->Nil());
    const TypeParam sources[3] = {this->Str("a"), this->Str("b"), this->Str("c")};
    CopyElements(items, sources, 3);
    EXPECT_EQ(items[1].GetString(), sources[1].GetString());
    EXPECT_EQ(this->Refs(sources[1]), 2);
    DestructElements(items, 3);
    EXPECT_EQ(this->Refs(sources[1]), 1);
}

}  // namespace
