#pragma once
// Numbers in document text, always in the C locale's form (a decimal point) whatever LC_NUMERIC
// says: formatting through std::to_chars, reading through std::from_chars.

#include <initializer_list>

#include "CAtlStringA.h"

// Appends printf's "%.<decimals>f" of the value as the C locale writes it (decimals 0 to 20).
void AppendFixedNumber(CAtlStringA& text, double value, int decimals);
// Writes that text into [at, end) and answers its end; at least kFixedNumberRoom characters of
// room hold any value (sign, 309 digits, point, 20 decimals).
constexpr int kFixedNumberRoom = 1 + 309 + 1 + 20;
char* WriteFixedNumber(char* at, char* end, double value, int decimals);
// Appends printf's "%g" of the value as the C locale writes it.
void AppendGeneralNumber(CAtlStringA& text, double value);
// The text of AppendFixedNumber alone.
CAtlStringA FixedNumber(double value, int decimals);

// Appends the values as AppendFixedNumber writes them, with a comma between two.
void AppendNumberList(CAtlStringA& text, std::initializer_list<double> values, int decimals);

struct NumberAttribute {
    const char* name;
    double value;
};
// Appends ` name="value"` for each, the values as AppendFixedNumber writes them.
void AppendNumberAttributes(CAtlStringA& text, std::initializer_list<NumberAttribute> attributes, int decimals);

// Reads a number as strtod does in the C locale: leading white space, a sign, decimal or
// hexadecimal digits with an exponent, "inf", "infinity", "nan"; ±HUGE_VAL past the range.
// `end`, when given, receives where reading stopped (the start when nothing was read, then 0).
// `last` bounds the text; without it the text ends at its zero.
double ParseNumber(const char* text, const char** end = nullptr);
double ParseNumber(const char* text, const char* last, const char** end);
// Reads as sscanf does in the C locale a format whose only conversions are "%f" (a blank in the
// format takes any white space, other characters themselves) into the floats in turn: a number
// takes what sscanf takes ("1e" whole, "0x" alone not at all) and is read as strtod reads that;
// the count of floats read (0, not EOF, at the end of the text).
int ScanNumbers(const char* text, const char* format, std::initializer_list<float*> into);
// The same as sscanf's "%lf" reads into doubles (strtod's reading of the same text).
int ScanNumbers(const char* text, const char* format, std::initializer_list<double*> into);
// True, with the number in *value, when sscanf's "%lf" reads one from the text; false, leaving
// *value alone, for a null text or one without.
bool ReadNumber(const char* text, double* value);
