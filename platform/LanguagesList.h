#pragma once
// The languages list ("languages.xml"): where the program's installed copy lives, and reading its
// entries. The root element holds one child element per language with the attributes "ID"
// (hexadecimal), "Code" (locale code), "NativeName" (UTF-8) and "RightToLeft" ("1" or absent).
// Only absolute paths are read: a relative one would depend on the current folder.

#include <tinyxml.h>

#include "CAtlString.h"

namespace LanguagesList {

// The "Languages" folder of the program's install folder: the parent of the running program's
// folder, followed by "/Languages". Empty when the program's path is unknown.
CAtlString InstalledLanguagesFolder();
// InstalledLanguagesFolder() + "/languages.xml", or empty.
CAtlString InstalledLanguagesXMLFile();

// The value of a hexadecimal digit (either case); -1 for any other character.
int HexDigitValue(wchar_t ch);
// A language id as list text: "%.4X".
CAtlString IdText(unsigned int id);

// Whether the path is absolute and names an existing entry.
bool IsInstalledFile(const CAtlString& path);

// The largest language list or pack that is read.
constexpr size_t kMaxLanguageFileBytes = 4u << 20;

// Reads the file whole and parses it into document with the encoding. False for an empty or relative
// path, a file that is not a regular file of this user or root (a FIFO does not block), one larger
// than kMaxLanguageFileBytes, or a document that nests too deep or has an error.
bool Load(const CAtlString& path, TiXmlDocument& document, TiXmlEncoding encoding);

// The attribute decoded from UTF-8; empty when absent.
CAtlString Attribute(const TiXmlElement& entry, const char* name);

enum class Match { First, Last };

// Looks through the root's child elements for those whose key attribute (absent counts as empty)
// equals value without regard to case, and sets out to the wanted attribute of the first or the last
// of them. False, out untouched, when none matches.
bool FindAttribute(const TiXmlDocument& document, const CAtlString& value, const CAtlString& key,
                   const CAtlString& wanted, Match match, CAtlString& out);

// Switches TinyXML's process-wide white-space condensing for the life of the object and restores the
// previous setting afterwards.
class CondenseWhiteSpaceScope {
public:
    explicit CondenseWhiteSpaceScope(bool condense);
    ~CondenseWhiteSpaceScope();
    CondenseWhiteSpaceScope(const CondenseWhiteSpaceScope&) = delete;
    CondenseWhiteSpaceScope& operator=(const CondenseWhiteSpaceScope&) = delete;

private:
    bool m_previous;
};

}  // namespace LanguagesList
