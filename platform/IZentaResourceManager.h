#pragma once
// Run-time translation of user-interface texts.

#include "CAtlString.h"

class IZentaResourceManager {
public:
    virtual ~IZentaResourceManager() = default;
    // The translation of a UTF-8 text; the text itself when there is none.
    virtual CAtlString GetTranslatedString(const char* text, const char* context) = 0;
    virtual CAtlString GetTranslatedString(const CAtlString& text, const char* context) = 0;
    // A "yyyy-M-d" date in the current locale's long form.
    virtual CAtlString GetTranslatedDate(const char* date) = 0;
    // The source text of a translation; the text itself when there is none.
    virtual CAtlString GetUnTranslatedString(const CAtlString& text) = 0;
};
