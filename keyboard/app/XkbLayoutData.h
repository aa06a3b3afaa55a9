#pragma once
// The names of the X keyboard layouts: an XKB layout key ("us", "de(nodeadkeys)") to the language
// and country the keyboard's caption names. A constant table; safe to read from any thread.

#include <cstddef>

// A language and a country as values of QLocale::Language and QLocale::Country; 0 and 0 for a key
// that names no language.
struct CKeyboardLayoutName {
    int language = 0;
    int country = 0;
};

// One row of the layout name table.
struct XkbLayoutRow {
    const char* layout;
    const char* variant;  // "" for the plain layout
    int rightToLeft;      // kept for completeness; the keyboard does not read it
    int language;
    int country;
};

constexpr std::size_t kXkbLayoutRowCount = 220;
extern const XkbLayoutRow xkbLayoutData[kXkbLayoutRowCount];
