#include "SettingsStore.h"

#include "TextConversion.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QEvent>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <vector>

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

// The calling thread's open batches and the files its batched writes changed.
thread_local int batchDepth = 0;
thread_local std::set<QString> batchFiles;
// The cause of the calling thread's last failed write.
thread_local QString lastError;

QString ErrnoText(int error)
{
    char buffer[256];
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

constexpr off_t kProbeGrowth = 4096;

// The file's folder, or its nearest ancestor that exists when the folder is still to be made
// (then the ancestor is where the write must make room); empty with the errno of a path that
// cannot become a folder.
QString ExistingFolder(const QString& path, int& error)
{
    QString folder = QFileInfo(path).absolutePath();
    for (;;) {
        const int fd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
            return folder;
        }
        error = errno;
        const QString parent = QFileInfo(folder).absolutePath();
        if (error != ENOENT || parent == folder)
            return QString();
        folder = parent;
    }
}

// A new file of a unique name beside `name` in `folder`, its name in `probe`; -1 with errno when
// none can be made.
int MakeProbe(const QString& folder, const QString& name, QByteArray& probe)
{
    probe = QFile::encodeName(folder + QLatin1Char('/') + name) + ".XXXXXX";
    return mkostemp(probe.data(), O_CLOEXEC);
}

// Whether the file, which does not exist, could be made: a new file can be made in its folder, or
// in the nearest ancestor that exists when the folder is still to be made. Makes no folder.
bool CanMakeFile(const QString& path)
{
    int error = 0;
    const QString folder = ExistingFolder(path, error);
    if (folder.isEmpty())
        return false;
    QByteArray probe;
    const int fd = MakeProbe(folder, QFileInfo(path).fileName(), probe);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.constData());
    return true;
}

// The errno of the first step of writing the file that fails now: reaching its folder, making a
// new file there, giving that file room for the settings file; 0 when all of them succeed.
int ProbeWriteFailure(const QString& path)
{
    const QFileInfo info(path);
    int error = 0;
    const QString folder = ExistingFolder(path, error);
    if (folder.isEmpty())
        return error;
    QByteArray probe;
    const int fd = MakeProbe(folder, info.fileName(), probe);
    if (fd < 0)
        return errno;
    // Room for the file as it is and some more, which a write that failed needed.
    const off_t size = static_cast<off_t>(info.size()) + kProbeGrowth;
    error = posix_fallocate(fd, 0, size);
    if (error == EOPNOTSUPP || error == EINVAL) {
        const std::vector<char> zeros(static_cast<size_t>(size));
        error = write(fd, zeros.data(), zeros.size()) == static_cast<ssize_t>(zeros.size()) ? 0 : errno;
    }
    close(fd);
    unlink(probe.constData());
    return error;
}

QString WriteFailureCause(const QString& path, QSettings::Status status)
{
    const int error = ProbeWriteFailure(path);
    if (error != 0)
        return ErrnoText(error);
    return status == QSettings::FormatError ? QStringLiteral("the settings file has a format error")
                                            : QStringLiteral("the settings file could not be accessed");
}

// Held around every write of a settings file: an exclusive lock on the file's folder, which every
// writer of the suite takes, so that no writer of ours is between making Qt's "<file>.lock" and
// filling it in. An empty lock file found then was left by a writer that died in that moment:
// it is removed, since Qt would take it for a live writer's until it is 30 s old.
class FolderWriteLock {
public:
    explicit FolderWriteLock(const QString& path)
    {
        const QFileInfo info(path);
        m_fd = open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return;  // no folder yet: the write makes it, and no lock file can be there
        while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        const QByteArray lockFile = QFile::encodeName(path + QStringLiteral(".lock"));
        struct stat status {};
        if (stat(lockFile.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0)
            unlink(lockFile.constData());
    }
    ~FolderWriteLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FolderWriteLock(const FolderWriteLock&) = delete;
    FolderWriteLock& operator=(const FolderWriteLock&) = delete;

private:
    int m_fd = -1;
};

// A settings object that only the store writes: the update request Qt posts to itself after a change
// is dropped, so that no event loop writes the file outside the store's lock.
class StoreSettings : public QSettings {
public:
    explicit StoreSettings(const QString& file) : QSettings(file, QSettings::IniFormat) {}

protected:
    bool event(QEvent* event) override
    {
        return event->type() == QEvent::UpdateRequest ? true : QSettings::event(event);
    }
};

// Whether two values are written as the same text: equal values of one type, or text and integers
// with the same decimal text (a written integer reads back from the file as its text).
bool SameText(const QVariant& stored, const QVariant& value)
{
    const auto textOrInteger = [](const QVariant& v) {
        return v.userType() == QMetaType::QString || v.userType() == QMetaType::Int;
    };
    if (textOrInteger(stored) && textOrInteger(value))
        return stored.toString() == value.toString();
    return stored.userType() == value.userType() && stored == value;
}

// The process's parsed settings files, one settings object per file, made on first use and kept.
// Every member but Instance and Lock needs Lock() held.
class SettingsFiles {
public:
    // Never destroyed: writers may still run while static objects are destroyed.
    static SettingsFiles& Instance()
    {
        static SettingsFiles* const files = new SettingsFiles;
        return *files;
    }

    std::mutex& Lock() { return m_lock; }

    // An existing file is asked each time; for one still to be made, the answer for its folder is
    // kept for the process (a store opened for an absent machine file asks at every start-up read).
    bool IsWritable(const QString& path)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (QFileInfo::exists(path))
            return Object(path).isWritable();
        const QString folder = QFileInfo(path).absolutePath();
        const auto known = m_folderWritable.find(folder);
        if (known != m_folderWritable.end())
            return known->second;
        const bool writable = CanMakeFile(path);
        m_folderWritable.emplace(folder, writable);
        return writable;
    }

    // The file's object, read again first when the file changed on disk and holds no unwritten
    // changes.
    QSettings& Fresh(const QString& path)
    {
        Entry& entry = Get(path);
        if (!entry.unwritten) {
            entry.settings->sync();
            DropUpdateRequests(*entry.settings);
            if (entry.settings->status() != QSettings::NoError)
                return Remake(path);
        }
        return *entry.settings;
    }

    // The object a write changes (the write itself merges what changed on disk).
    QSettings& ForWriting(const QString& path) { return Object(path); }

    // Whether the file on disk holds the key with the text the value would be written as; never
    // while the file has changes not yet written.
    bool Holds(const QString& path, const QString& key, const QVariant& value)
    {
        QSettings& settings = Fresh(path);
        return !Get(path).unwritten && settings.contains(key) && SameText(settings.value(key), value);
    }

    // After a change: writes the file now, or when the calling thread's batch ends. False when it
    // could not be written.
    bool Changed(const QString& path)
    {
        lastError.clear();
        Get(path).unwritten = true;
        if (batchDepth > 0) {
            batchFiles.insert(path);
            return true;
        }
        return WriteIfChanged(path);
    }

    // Writes the file when it holds unwritten changes. On failure the changes are dropped with the
    // object and the cause is kept for LastSettingsError.
    bool WriteIfChanged(const QString& path)
    {
        const auto found = m_files.find(path);
        if (found == m_files.end() || !found->second.unwritten)
            return true;
        QSettings& settings = *found->second.settings;
        {
            FolderWriteLock folderLock(path);
            settings.sync();
        }
        DropUpdateRequests(settings);
        found->second.unwritten = false;
        const QSettings::Status status = settings.status();
        if (status == QSettings::NoError)
            return true;
        lastError = WriteFailureCause(path, status);
        m_files.erase(found);
        return false;
    }

private:
    struct Entry {
        std::unique_ptr<StoreSettings> settings;
        bool unwritten = false;  // changes not yet written to the file
    };

    Entry& Get(const QString& path)
    {
        Entry& entry = m_files[path];
        if (!entry.settings)
            entry.settings = std::make_unique<StoreSettings>(path);
        return entry;
    }

    QSettings& Object(const QString& path) { return *Get(path).settings; }

    // A fresh object in place of one whose file could not be read (its error would stick to it).
    QSettings& Remake(const QString& path)
    {
        m_files.erase(path);
        return Object(path);
    }

    // The requests Qt posted are never wanted (see StoreSettings); removing them keeps them from
    // piling up on threads without an event loop.
    static void DropUpdateRequests(QSettings& settings)
    {
        QCoreApplication::removePostedEvents(&settings, QEvent::UpdateRequest);
    }

    std::mutex m_lock;  // guards m_files and every object in it
    std::map<QString, Entry> m_files;
    std::map<QString, bool> m_folderWritable;  // whether a file can be made in each folder asked
};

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
    bool found = false;
    const QVariant value = store->value(key, fallback, &found);
    if (!found)
        status = kSettingsNotFound;
    return value;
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
    m_files = SearchList(scope != kMachineScope, names);
    if (scope == kMachineScope && !SettingsFiles::Instance().IsWritable(m_files.front()))
        m_files = SearchList(true, names);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::fileName() const
{
    return m_files.front();
}

bool SettingsStore::contains(const QString& key) const
{
    SettingsFiles& files = SettingsFiles::Instance();
    std::lock_guard<std::mutex> guard(files.Lock());
    return std::any_of(m_files.begin(), m_files.end(),
                       [&](const QString& file) { return files.Fresh(file).contains(key); });
}

QVariant SettingsStore::value(const QString& key, const QVariant& fallback, bool* found) const
{
    SettingsFiles& files = SettingsFiles::Instance();
    std::lock_guard<std::mutex> guard(files.Lock());
    for (const QString& file : m_files) {
        QSettings& settings = files.Fresh(file);
        if (settings.contains(key)) {
            if (found)
                *found = true;
            return settings.value(key);
        }
    }
    if (found)
        *found = false;
    return fallback;
}

bool SettingsStore::setValue(const QString& key, const QVariant& value)
{
    SettingsFiles& files = SettingsFiles::Instance();
    std::lock_guard<std::mutex> guard(files.Lock());
    // A value the file on disk already holds needs no rewrite.
    if (files.Holds(m_files.front(), key, value)) {
        lastError.clear();
        return true;
    }
    files.ForWriting(m_files.front()).setValue(key, value);
    return files.Changed(m_files.front());
}

bool SettingsStore::remove(const QString& key)
{
    SettingsFiles& files = SettingsFiles::Instance();
    std::lock_guard<std::mutex> guard(files.Lock());
    files.ForWriting(m_files.front()).remove(key);
    return files.Changed(m_files.front());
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
    SettingsFiles& files = SettingsFiles::Instance();
    std::lock_guard<std::mutex> guard(files.Lock());
    QStringList names;
    for (const QString& file : m_files) {
        QSettings& settings = files.Fresh(file);
        settings.beginGroup(group);
        names << (groups ? settings.childGroups() : settings.childKeys());
        settings.endGroup();
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

SettingsBatch::SettingsBatch()
{
    ++batchDepth;
}

SettingsBatch::~SettingsBatch()
{
    Finish();
}

bool SettingsBatch::Finish()
{
    if (m_bFinished)
        return true;
    m_bFinished = true;
    if (--batchDepth > 0)
        return true;
    std::set<QString> changed;
    changed.swap(batchFiles);
    SettingsFiles& files = SettingsFiles::Instance();
    std::lock_guard<std::mutex> guard(files.Lock());
    bool written = true;
    for (const QString& file : changed)
        written = files.WriteIfChanged(file) && written;
    return written;
}

QString LastSettingsError()
{
    return lastError;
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
