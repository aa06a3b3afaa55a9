#pragma once
// The language chosen with the language setup program, the languages list seen from the free
// functions, and the process translator.
//
// The language setup keeps its values in the settings of organisation "ZENTA Technologies",
// application "Language Setup": "LanguageID" (hexadecimal id) in the group of a product ("ZENTA Board",
// "Quillon"), and in the machine file "Path" and "<product>/LanguagesFolder", the folders of the master
// languages list. Everything here runs on the user-interface thread.

#include <QString>

#include "CAtlString.h"

class QApplication;

// The application groups of LoadTranslator.
enum eZentaAppGroup : int {
    ZENTA_APP_GROUP_DRIVERS = 0,
    ZENTA_APP_GROUP_QUILLON = 1,
};

// The hexadecimal value of the leading hexadecimal digits of the text (it stops at the first other
// character).
unsigned int AsciiHexToLangID(const CAtlString& text);
// The "ID" of the list entry whose "Code" is the locale code (0 when there is none).
unsigned int GetLangId(const CAtlString& localeCode);

// The wanted attribute of the first entry whose key attribute equals value (no case), from the master
// list of GetMasterLanguagesXMLFile, else the program's installed list. Empty when no entry matches;
// value itself when neither list can be read.
CAtlString GetAttributeFromLanguagesXML(const CAtlString& value, const CAtlString& keyAttribute,
                                        const CAtlString& wantedAttribute);
// The same by "ID", with id written "%.4X".
CAtlString GetAttributeFromLanguagesXML(unsigned int id, const CAtlString& wantedAttribute);

// From the machine-scope language setup file: the first existing of "<Path>/Languages/languages.xml",
// "<Quillon/LanguagesFolder>/languages.xml" and "<ZENTA Board/LanguagesFolder>/languages.xml"; empty
// when none exists. Relative folders are not used.
CAtlString GetMasterLanguagesXMLFile();

// out = the value "Software/<key>" of the machine-scope file of organisation "ZENTA Technologies"
// (no application), or empty.
void GetInstallPath(const CAtlString& key, CAtlString& out);

// GetPreferenceString of the language setup's settings (explicit names; nothing process-wide changes).
CAtlString GetPreferenceStringFromLanguageSetup(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                                                const CAtlString& defaultValue, unsigned long& status);

// out = the locale code for a locale name: "C" gives "en_CA"; otherwise "no_NO" is taken as "nb_NO" and
// the name is matched against the codes of the master list (CQStringFallback, separator '_', default
// "en_US").
void GetSupportedLocaleCode(const CAtlString& localeName, CAtlString& out);
// GetSupportedLocaleCode of the system locale's name; always 1.
int GetSystemLocale(CAtlString& out);

// Stores the language id ("%.4X") as the product's choice in the user's language setup settings,
// under both names its readers take it by ("LanguageID" and "LanguageId"). False when it could not
// be written.
bool StoreLanguageInLanguageSetup(const CAtlString& product, unsigned int id);

// out = ZMLocale's override locale when set; else the locale code of the language setup's "LanguageId"
// (lower-case d) of the product's group, or GetSystemLocale when that is 0.
void GetLangCodeInLanguageSetup(const CAtlString& product, CAtlString& out);

// Loads the process translator with the catalogue of the locale from the folder and installs it in the
// application. False, and nothing installed, for an empty catalogue or a translator that cannot load.
bool InstallTranslator(const QString& localeCode, const QString& catalogue, const QString& folder,
                       QApplication& application);

// Installs the translator of an application group: the drivers' (catalogue "Mirelund" by default, from
// "<Drivers Directory>/Languages/") or Quillon's (catalogue "Quillon" by default, from
// "<QuillonExePath>/bin/Quillon/resources/Languages/" for that catalogue and "<QuillonExePath>/Languages/"
// for others), in the language the setup chose for the product. False for an unknown group.
bool LoadTranslator(eZentaAppGroup group, QApplication& application, CAtlString catalogue);

// LoadTranslator's two steps, for a program that reads its translations on a thread of its own while
// it sets up its window. ReadTranslator loads the process translator with the group's catalogue, as
// LoadTranslator does (any thread, once the application object exists, while no other thread
// translates, reads or installs translations); false, and nothing loaded, where LoadTranslator would
// install nothing. InstallLoadedTranslator then installs the process translator in the application
// (the GUI thread).
bool ReadTranslator(eZentaAppGroup group, CAtlString catalogue);
bool InstallLoadedTranslator(QApplication& application);

// The resource manager's translation of the text (UTF-8); the second text is not used.
QString GetTranslatedString(const char* sourceText, const char* unused = nullptr);
