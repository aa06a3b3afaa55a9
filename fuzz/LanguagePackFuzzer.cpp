// The language list and its packs from arbitrary files: the input up to its first NUL byte is
// "Languages/languages.xml" of a private folder, the rest "Languages/de_DE.xml", the pack an entry
// of code "de_DE" reads. Both readers of the list go over them: the settings program's (list,
// entries, their packs) and the suite's language list of a drivers folder.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <QDir>
#include <QString>

#include "CLanguagePacks.h"
#include "CLanguageTools.h"
#include "PathHelpers.h"

#include "FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& root = fuzzfiles::PrivateFolder("zb-language-fuzz");
    const std::string folder = root + "/Languages";
    mkdir(folder.c_str(), 0700);
    const std::string list = folder + "/languages.xml";
    const uint8_t* end = static_cast<const uint8_t*>(memchr(data, 0, size));
    const size_t listSize = end ? size_t(end - data) : size;
    fuzzfiles::WriteWhole(list, data, listSize);
    const size_t packStart = end ? listSize + 1 : size;
    fuzzfiles::WriteWhole(folder + "/de_DE.xml", data + packStart, size - packStart);

    CLanguagePacks packs{QDir(QString::fromStdString(folder))};
    if (packs.read(QString::fromStdString(list))) {
        for (const CLanguageEntry& entry : packs.languages())
            (void)entry.getNativeMessage();
        (void)packs.getVersion();
        (void)packs.getURL();
    }

    CAtlArray<LANG_INFO> languages;
    CLanguageTools::GetZENTALanguageList(MakeWideStringFromUTF8String(root.c_str()), languages);
    return 0;
}
