#pragma once
// Helpers over the languages list: language ids (hexadecimal text), locale codes, native names,
// the installed languages of a folder and the system's language id.
// The list read by the lookups is the program's installed copy (see LanguagesList.h), else the master
// list; both are used from the user-interface thread only.

#include "CAtlArray.h"
#include "CAtlString.h"

// One language of a list.
struct LANG_INFO {
    unsigned int languageId = 0;
    bool installed = false;
    CAtlString nativeName;
    CAtlString localeCode;
};

class CLanguageTools {
public:
    // The hexadecimal value of the text (digits, A-F in either case); 0 for an empty text or as soon as
    // any other character occurs.
    static unsigned int AsciiHexToLangID(const CAtlString& text);
    // AsciiHexToLangID of the text.
    static unsigned int GetLangId(const CAtlString& text);

    // The override folder of the master list; empty until set.
    static CAtlString GetOverridePath();
    static void OverrideLanguagesXMLPath(const CAtlString& folder);
    static void ResetOverrideLanguagesXMLPath();

    // The override folder + "/languages.xml" when set (not tested for existence); otherwise the first
    // existing "<folder>/Languages/languages.xml" of the machine-scope settings "Path" (Language Setup),
    // "QuillonExePath" (Quillon install information) and "Drivers Directory" (drivers install
    // information); empty when none exists.
    static CAtlString GetMasterLanguagesXMLFile();

    // The wanted attribute of the last entry whose key attribute equals value (no case), decoded from
    // UTF-8; value itself when no list can be read or no entry matches. The installed list is read,
    // else the master list.
    static CAtlString GetAttributeFromLanguagesXML(const CAtlString& value, const CAtlString& keyAttribute,
                                                   const CAtlString& wantedAttribute);
    // The same by "ID", with id written "%.4X".
    static CAtlString GetAttributeFromLanguagesXML(unsigned int id, const CAtlString& wantedAttribute);

    // The "Code" of the id text left-padded with '0' to four characters.
    static CAtlString GetLangCode(const CAtlString& idText);
    // "NativeName" of the id.
    static CAtlString GetLangDescription(unsigned int id);
    // "Code" of the id.
    static CAtlString GetLocaleName(unsigned int id);

    // Appends the languages of "<folder>/Languages/languages.xml" (nothing when it does not exist):
    // entries with a non-zero "ID", installed when "<code>.xml" exists beside the list, named by
    // GetLangDescription. The list is parsed with TinyXML's white-space condensing on, restored after.
    static void GetZENTALanguageList(const CAtlString& folder, CAtlArray<LANG_INFO>& list);
    // Empties list, adds English (0x1009, "English(US)", "en_US", installed) and then the installed
    // languages of the folder; the count, or -1 for a null list.
    static int GetInstalledLanguages(const CAtlString& folder, CAtlArray<LANG_INFO>* list);

    // The user's language for the product of the running program: the language setup's "LanguageID",
    // else the first KDE language (when KDE_FULL_SESSION is set), else the system locale, each mapped
    // to its id through the languages list; 0x1009 when that gives no id.
    static unsigned int GetSystemLanguageID();

private:
    static CAtlString& OverrideFolder();
};
