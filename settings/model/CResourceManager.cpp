#include "CResourceManager.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

#include "AppInfoHelper.h"
#include "CAtlString.h"

namespace {

struct StringEntry {
    int id;
    const char* text;
    bool translated;
};

// A text the installation gives, read from the settings store at each lookup.
struct InstalledEntry {
    int id;
    CAtlString (*value)();
    bool translated;
};

struct CommandEntry {
    const wchar_t* name;
    int textID;
};

struct PictureEntry {
    int id;
    const char* path;
};

#include "CResourceManagerTables.inc"

template <class Entry, size_t N>
const Entry* FindID(const Entry (&table)[N], int id)
{
    const Entry* end = table + N;
    const Entry* found = std::lower_bound(table, end, id, [](const Entry& e, int key) { return e.id < key; });
    return found != end && found->id == id ? found : nullptr;
}

}  // namespace

QString CResourceManager::LoadStringFromID(int id)
{
    if (const InstalledEntry* installed = FindID(kInstalledStrings, id)) {
        const QString text = installed->value();
        return installed->translated ? tr(text.toUtf8().constData(), nullptr) : text;
    }
    const StringEntry* entry = FindID(kStrings, id);
    if (!entry)
        return tr("", nullptr);
    return entry->translated ? tr(entry->text, nullptr) : QString::fromLatin1(entry->text);
}

QString CResourceManager::LoadStringFromID(CAtlString commandName)
{
    for (const CommandEntry& command : kCommands)
        if (commandName == command.name)
            return LoadStringFromID(command.textID);
    return QString();
}

QString CResourceManager::LoadImageFromID(int id)
{
    const PictureEntry* entry = FindID(kPictures, id);
    return entry ? QString::fromLatin1(entry->path) : QString();
}

QString NotAvailableText()
{
    return CResourceManager::tr("Not available", nullptr);
}

void InitSettingsResources()
{
    artwork::InitArtwork();
}
