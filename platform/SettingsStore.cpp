#include "SettingsStore.h"

#include "TextConversion.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

const wchar_t DefaultOrganizationName[] = L"ZENTA Technologies";

namespace {

constexpr int kMachineScope = 0;

QString SettingsRoot()
{
    return QFile::decodeName(qgetenv(kSettingsRootEnvironment));
}

QString MachineFolder()
{
    const QString root = SettingsRoot();
    return root.isEmpty() ? QStringLiteral("/etc/xdg") : root + QStringLiteral("/xdg");
}

// Where Qt keeps user settings on Linux, unless the root variable moves it.
QString UserFolder()
{
    const QString root = SettingsRoot();
    if (!root.isEmpty())
        return root + QStringLiteral("/config");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : config;
}

// The application file (when there is an application) and the organisation file of one folder.
void AddFiles(QStringList& files, const QString& folder, const SettingsNames& names)
{
    if (!names.application.isEmpty())
        files << folder + QLatin1Char('/') + names.organisation + QLatin1Char('/') + names.application +
                     QStringLiteral(".conf");
    files << folder + QLatin1Char('/') + names.organisation + QStringLiteral(".conf");
}

QStringList SearchList(bool userScope, const SettingsNames& names)
{
    QStringList files;
    if (userScope)
        AddFiles(files, UserFolder(), names);
    AddFiles(files, MachineFolder(), names);
    return files;
}

QString ValueKey(const CAtlString& keyPath, const CAtlString& valueName)
{
    return ConvertSeparators(AtlString2QString(keyPath)) + QLatin1Char('/') + AtlString2QString(valueName);
}

// A reader's common steps: the value or the fallback, and the status.
QVariant ReadValue(const SettingsNames& names, int scope, const CAtlString& keyPath,
                   const CAtlString& valueName, const QVariant& fallback, unsigned long& status)
{
    const QString key = ValueKey(keyPath, valueName);
    status = kSettingsOk;
    const std::unique_ptr<SettingsStore> store = CreateQSettingsObject(scope, names.organisation, names.application);
    if (!store->contains(key))
        status = kSettingsNotFound;
    return store->value(key, fallback);
}

DWORD WriteValue(const SettingsNames& names, int scope, const CAtlString& keyPath, const CAtlString& valueName,
                 const QVariant& value)
{
    const std::unique_ptr<SettingsStore> store = CreateQSettingsObject(scope, names.organisation, names.application);
    return store->setValue(ValueKey(keyPath, valueName), value) ? kSettingsOk : kSettingsNotFound;
}

DWORD RemoveKey(const SettingsNames& names, int scope, const QString& key)
{
    const std::unique_ptr<SettingsStore> store = CreateQSettingsObject(scope, names.organisation, names.application);
    return store->remove(key) ? kSettingsOk : kSettingsNotFound;
}

// The probe name: the folder part of path, then the local time in asctime's form without its line feed.
QByteArray ProbeName(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    const time_t now = time(nullptr);
    struct tm local;
    char text[32] = {};
    if (!localtime_r(&now, &local) || !asctime_r(&local, text))
        return QByteArray();
    QByteArray stamp(text);
    while (stamp.endsWith('\n'))
        stamp.chop(1);
    return path.left(slash + 1) + stamp;
}

}  // namespace

SettingsNames SettingsNames::InForce()
{
    SettingsNames names{QCoreApplication::organizationName(), QCoreApplication::applicationName()};
    if (QCoreApplication::instance()) {
        const QStringList arguments = QCoreApplication::arguments();
        if (!arguments.isEmpty() && names.application == QFileInfo(arguments.first()).fileName())
            names.application.clear();
    }
    return names;
}

SettingsStore::SettingsStore(int scope, const SettingsNames& names)
{
    const auto open = [this](const QStringList& files) {
        m_files.clear();
        for (const QString& file : files)
            m_files.push_back(std::make_unique<QSettings>(file, QSettings::IniFormat));
    };
    open(SearchList(scope != kMachineScope, names));
    if (scope == kMachineScope && !m_files.front()->isWritable())
        open(SearchList(true, names));
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::fileName() const
{
    return m_files.front()->fileName();
}

bool SettingsStore::contains(const QString& key) const
{
    return std::any_of(m_files.begin(), m_files.end(), [&key](const auto& file) { return file->contains(key); });
}

QVariant SettingsStore::value(const QString& key, const QVariant& fallback) const
{
    for (const auto& file : m_files)
        if (file->contains(key))
            return file->value(key);
    return fallback;
}

bool SettingsStore::setValue(const QString& key, const QVariant& value)
{
    m_files.front()->setValue(key, value);
    return Save();
}

bool SettingsStore::remove(const QString& key)
{
    m_files.front()->remove(key);
    return Save();
}

QStringList SettingsStore::childGroups(const QString& group) const
{
    return Children(group, true);
}

QStringList SettingsStore::childKeys(const QString& group) const
{
    return Children(group, false);
}

QStringList SettingsStore::Children(const QString& group, bool groups) const
{
    QStringList names;
    for (const auto& file : m_files) {
        file->beginGroup(group);
        names << (groups ? file->childGroups() : file->childKeys());
        file->endGroup();
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool SettingsStore::Save()
{
    m_files.front()->sync();
    return m_files.front()->status() == QSettings::NoError;
}

QString ConvertSeparators(const QString& keyPath)
{
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    int first = 0;
    int end = path.size();
    while (first < end && path[first] == QLatin1Char('/'))
        ++first;
    while (end > first && path[end - 1] == QLatin1Char('/'))
        --end;
    return path.mid(first, end - first);
}

std::unique_ptr<SettingsStore> CreateQSettingsObject(int scope)
{
    const SettingsNames names = SettingsNames::InForce();
    return CreateQSettingsObject(scope, names.organisation, names.application);
}

std::unique_ptr<SettingsStore> CreateQSettingsObject(int scope, const QString& organisation,
                                                     const QString& application)
{
    SettingsNames names{organisation, application};
    if (names.organisation.isEmpty() || names.organisation == QLatin1String("korvix"))
        names.organisation = QString::fromWCharArray(DefaultOrganizationName);
    return std::make_unique<SettingsStore>(scope, names);
}

CAtlString GetPreferenceString(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                               const CAtlString& defaultValue, unsigned long& status, const CAtlString&)
{
    return GetPreferenceString(SettingsNames::InForce(), scope, keyPath, valueName, defaultValue, status);
}

CAtlString GetPreferenceString(const SettingsNames& names, int scope, const CAtlString& keyPath,
                               const CAtlString& valueName, const CAtlString& defaultValue,
                               unsigned long& status)
{
    return QString2AtlString(
        ReadValue(names, scope, keyPath, valueName, AtlString2QString(defaultValue), status).toString());
}

int GetPreferenceInt(int scope, const CAtlString& keyPath, const CAtlString& valueName, int defaultValue,
                     unsigned long& status, const CAtlString&)
{
    return GetPreferenceInt(SettingsNames::InForce(), scope, keyPath, valueName, defaultValue, status);
}

int GetPreferenceInt(const SettingsNames& names, int scope, const CAtlString& keyPath,
                     const CAtlString& valueName, int defaultValue, unsigned long& status)
{
    return ReadValue(names, scope, keyPath, valueName, defaultValue, status).toInt();
}

DWORD GetPreferenceBinaryData(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                              unsigned long& size, BYTE** data, const CAtlString&)
{
    return GetPreferenceBinaryData(SettingsNames::InForce(), scope, keyPath, valueName, size, data);
}

DWORD GetPreferenceBinaryData(const SettingsNames& names, int scope, const CAtlString& keyPath,
                              const CAtlString& valueName, unsigned long& size, BYTE** data)
{
    unsigned long status = kSettingsOk;
    const QByteArray bytes = ReadValue(names, scope, keyPath, valueName, QVariant(), status).toByteArray();
    if (status != kSettingsOk || bytes.isEmpty())
        return kSettingsNotFound;
    BYTE* copy = new BYTE[bytes.size()];
    std::memcpy(copy, bytes.constData(), bytes.size());
    size = static_cast<unsigned long>(bytes.size());
    *data = copy;
    return kSettingsOk;
}

DWORD WritePreferenceString(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                            const CAtlString& value, const CAtlString&)
{
    return WritePreferenceString(SettingsNames::InForce(), scope, keyPath, valueName, value);
}

DWORD WritePreferenceString(const SettingsNames& names, int scope, const CAtlString& keyPath,
                            const CAtlString& valueName, const CAtlString& value)
{
    return WriteValue(names, scope, keyPath, valueName, AtlString2QString(value));
}

DWORD WritePreferenceInt(int scope, const CAtlString& keyPath, const CAtlString& valueName, int value,
                         const CAtlString&)
{
    return WritePreferenceInt(SettingsNames::InForce(), scope, keyPath, valueName, value);
}

DWORD WritePreferenceInt(const SettingsNames& names, int scope, const CAtlString& keyPath,
                         const CAtlString& valueName, int value)
{
    return WriteValue(names, scope, keyPath, valueName, value);
}

DWORD WritePreferenceBinaryData(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                                unsigned long size, const BYTE* data, const CAtlString&)
{
    return WritePreferenceBinaryData(SettingsNames::InForce(), scope, keyPath, valueName, size, data);
}

DWORD WritePreferenceBinaryData(const SettingsNames& names, int scope, const CAtlString& keyPath,
                                const CAtlString& valueName, unsigned long size, const BYTE* data)
{
    if ((data == nullptr && size != 0) || size > static_cast<unsigned long>(INT_MAX))
        return kSettingsNotFound;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    return WriteValue(names, scope, keyPath, valueName, bytes);
}

DWORD DeletePreference(int scope, const CAtlString& keyPath, const CAtlString& valueName, const CAtlString&)
{
    return DeletePreference(SettingsNames::InForce(), scope, keyPath, valueName);
}

DWORD DeletePreference(const SettingsNames& names, int scope, const CAtlString& keyPath,
                       const CAtlString& valueName)
{
    if (valueName.IsEmpty())
        return kSettingsNotFound;
    return RemoveKey(names, scope, ValueKey(keyPath, valueName));
}

DWORD RecursivePreferenceDelete(int scope, const CAtlString& keyPath, const CAtlString&)
{
    return RecursivePreferenceDelete(SettingsNames::InForce(), scope, keyPath);
}

DWORD RecursivePreferenceDelete(const SettingsNames& names, int scope, const CAtlString& keyPath)
{
    return RemoveKey(names, scope, ConvertSeparators(AtlString2QString(keyPath)));
}

void ListPreferences(int scope, const CAtlString& keyPath, CAtlArray<CAtlString>& names, const CAtlString&)
{
    ListPreferences(SettingsNames::InForce(), scope, keyPath, names);
}

void ListPreferences(const SettingsNames& settingsNames, int scope, const CAtlString& keyPath,
                     CAtlArray<CAtlString>& names)
{
    const std::unique_ptr<SettingsStore> store =
        CreateQSettingsObject(scope, settingsNames.organisation, settingsNames.application);
    const QString group = ConvertSeparators(AtlString2QString(keyPath));
    // A name whose slot cannot be allocated is left out.
    for (const QString& name : store->childGroups(group) + store->childKeys(group))
        names.Add(QString2AtlString(name));
}

bool CanWriteToDefaultSettingsPath(const SettingsStore* settings, const QString& organisation,
                                   const QString& application)
{
    QString path;
    if (settings)
        path = settings->fileName();
    else
        path = MachineFolder() + QLatin1Char('/') + organisation +
               (application.isEmpty() ? QString() : QLatin1Char('/') + application) + QStringLiteral(".conf");

    const QByteArray file = QFile::encodeName(path);
    if (access(file.constData(), R_OK | W_OK) == 0)
        return true;

    const QByteArray probe = ProbeName(file);
    if (probe.isEmpty())
        return false;
    const int fd = open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.constData());
    return true;
}
