#pragma once
// Log texts that come from the data files and are filled with values. Such a text is never handed
// to printf as it stands: it is checked against the arguments it will get, and rendered one
// conversion at a time. Pure functions; any thread.
//
// A conversion is '%', optional flags "-+ #0", a width and a precision of at most two digits each,
// and one letter: 's' (a text; no flags, width or precision), "diuxXo" (an integer) or "fFeEgG"
// (a real). "%%" is a percent sign. Anything else (length modifiers, '*', positional arguments,
// 'n', 'c', 'p') does not fit.

#include <vector>

#include "CAtlString.h"

namespace sp2text {

enum class ArgKind { Text, Integer, Real };

struct Arg {
    ArgKind kind;
    CAtlString text;
    long long integer = 0;
    double real = 0;

    static Arg Text(const CAtlString& value) { return Arg{ArgKind::Text, value}; }
    static Arg Integer(long long value) { return Arg{ArgKind::Integer, CAtlString(), value}; }
    static Arg Real(double value) { return Arg{ArgKind::Real, CAtlString(), 0, value}; }
};

// True when the conversions of `format`, in order, take the first of `kinds` (fewer conversions
// than kinds is fine; more is not).
bool FitsArguments(const CAtlString& format, const std::vector<ArgKind>& kinds);

// The format filled with the arguments; false, `out` empty, when the format does not fit them.
bool Render(const CAtlString& format, const std::vector<Arg>& args, CAtlString& out);

}  // namespace sp2text
