#pragma once
// The settings store: registry-style key paths ("Software\ZENTA Technologies\...") and named string,
// integer and byte-array values, kept in Qt INI files (the format Qt's native settings use on Linux).
//
// Files. Scope 0 is the machine scope, any other value the user scope. Machine files live under
// /etc/xdg, user files under $XDG_CONFIG_HOME (~/.config when unset). When the environment variable
// ZENTA_SETTINGS_ROOT is set, machine files live under "$ZENTA_SETTINGS_ROOT/xdg" and user files under
// "$ZENTA_SETTINGS_ROOT/config" instead. A store object belongs to one organisation and application:
// "<folder>/<organisation>/<application>.conf", or "<folder>/<organisation>.conf" when the application
// is empty. An empty organisation, or "korvix", stands for DefaultOrganizationName.
//
// Search. A user-scope object reads the user application file, then the user organisation file, the
// machine application file and the machine organisation file, and writes the first of them. A
// machine-scope object uses only the two machine files, and the user files instead when the machine
// file cannot be written.
//
// Status codes: kSettingsOk (0) found or done, kSettingsNotFound (2) absent or failed. Every write is on
// disk when the call returns, unless the calling thread holds a SettingsBatch: then it is on disk when
// the thread's outermost batch ends. The last argument of the registry-style functions (the domain) is
// ignored.
//
// Cost. The process keeps one parsed copy of every file it has used. A read checks the file's size and
// time (another program may have changed it; then it is read again) and parses nothing otherwise; a
// write rewrites its file once, and not at all when the file on disk already holds the value. A file
// with changes not yet written is not read again until written. Whether a machine file that does not
// exist yet could be made is asked once per folder for the process, and makes no folder.
//
// Threads: any thread may call the free functions and use a SettingsStore object; one process-wide
// lock, held for each call, guards the parsed files.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "WinDefs.h"

constexpr DWORD kSettingsOk = 0;
constexpr DWORD kSettingsNotFound = 2;

// The environment variable that moves both scopes.
constexpr const char* kSettingsRootEnvironment = "ZENTA_SETTINGS_ROOT";

// The organisation used when none (or "korvix") is in force.
extern const wchar_t DefaultOrganizationName[];

// The organisation and application whose files a store object opens.
struct SettingsNames {
    QString organisation;
    QString application;

    // The names the running program has given its Qt application, read now. Qt 5 gives an application
    // that set no name the name of its executable; that default counts as no name.
    static SettingsNames InForce();
};

// One scope's files of one organisation and application, searched in order (see above).
class SettingsStore {
public:
    // Opens the files; the names are used as given (see CreateQSettingsObject for the mapping).
    SettingsStore(int scope, const SettingsNames& names);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The file that writes go to.
    QString fileName() const;

    // Keys are slash-separated group paths ending in a value name.
    bool contains(const QString& key) const;
    // The value from the first file that has the key, or fallback; whether one had it in `found`.
    QVariant value(const QString& key, const QVariant& fallback = QVariant(), bool* found = nullptr) const;
    // Stores the value in the written file and saves it; false when the file could not be written.
    bool setValue(const QString& key, const QVariant& value);
    // Removes the key, or the group and everything below it, from the written file and saves it; false
    // when the file could not be written. An empty key empties the file.
    bool remove(const QString& key);
    // The sub-groups and the value names directly under group ("" the top level), of all files
    // together, sorted, each once.
    QStringList childGroups(const QString& group) const;
    QStringList childKeys(const QString& group) const;

private:
    QStringList Children(const QString& group, bool groups) const;

    QStringList m_files;  // search order; the first is written
};

// Defers the writes of the thread that makes it: while a batch lives on a thread, that thread's writes
// change the parsed files at once (every reader sees them) and answer 0; when the thread's outermost
// batch ends, every file they changed is written once. Batches nest. Belongs to its thread.
class SettingsBatch {
public:
    SettingsBatch();
    // Finishes the batch unless Finish was called.
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

    // Ends the batch; the outermost one writes the changed files. False when a file could not be
    // written (the cause: LastSettingsError()).
    bool Finish();

private:
    bool m_bFinished = false;
};

// Why the calling thread's last failed write failed: the system's text for the errno of the step
// that fails now (opening the folder, making a new file beside the settings file, giving it room),
// else the settings class's status in words. Empty when the thread's last write succeeded.
QString LastSettingsError();

// Backslashes become slashes, then leading and trailing slashes are trimmed.
QString ConvertSeparators(const QString& keyPath);

// A store object for the names in force (SettingsNames::InForce), or for the given names. Never null.
std::unique_ptr<SettingsStore> CreateQSettingsObject(int scope);
std::unique_ptr<SettingsStore> CreateQSettingsObject(int scope, const QString& organisation,
                                                     const QString& application);

// Readers: the stored value, or defaultValue when absent; status 0 found, 2 absent. A stored integer
// reads as its decimal text; text that is not a number reads as integer 0 (status 0).
CAtlString GetPreferenceString(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                               const CAtlString& defaultValue, unsigned long& status, const CAtlString& domain);
CAtlString GetPreferenceString(const SettingsNames& names, int scope, const CAtlString& keyPath,
                               const CAtlString& valueName, const CAtlString& defaultValue,
                               unsigned long& status);
int GetPreferenceInt(int scope, const CAtlString& keyPath, const CAtlString& valueName, int defaultValue,
                     unsigned long& status, const CAtlString& domain);
int GetPreferenceInt(const SettingsNames& names, int scope, const CAtlString& keyPath,
                     const CAtlString& valueName, int defaultValue, unsigned long& status);

// A non-empty byte-array value: size and a new array (free it with delete[]), result 0. Absent or empty:
// 2, with size and data untouched.
DWORD GetPreferenceBinaryData(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                              unsigned long& size, BYTE** data, const CAtlString& domain);
DWORD GetPreferenceBinaryData(const SettingsNames& names, int scope, const CAtlString& keyPath,
                              const CAtlString& valueName, unsigned long& size, BYTE** data);

// Writers: 0 when the value is on disk, 2 when it could not be written.
DWORD WritePreferenceString(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                            const CAtlString& value, const CAtlString& domain);
DWORD WritePreferenceString(const SettingsNames& names, int scope, const CAtlString& keyPath,
                            const CAtlString& valueName, const CAtlString& value);
DWORD WritePreferenceInt(int scope, const CAtlString& keyPath, const CAtlString& valueName, int value,
                         const CAtlString& domain);
DWORD WritePreferenceInt(const SettingsNames& names, int scope, const CAtlString& keyPath,
                         const CAtlString& valueName, int value);
// Also 2 for null data with a non-zero size, and for sizes beyond what a Qt byte array holds.
DWORD WritePreferenceBinaryData(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                                unsigned long size, const BYTE* data, const CAtlString& domain);
DWORD WritePreferenceBinaryData(const SettingsNames& names, int scope, const CAtlString& keyPath,
                                const CAtlString& valueName, unsigned long size, const BYTE* data);

// Removes one value: 0 removed or nothing to remove, 2 when the file could not be written. An empty value
// name would name the key itself and everything below it, so it removes nothing and answers 2.
DWORD DeletePreference(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                       const CAtlString& domain);
DWORD DeletePreference(const SettingsNames& names, int scope, const CAtlString& keyPath,
                       const CAtlString& valueName);
// Removes the key with all its values and sub-keys; 0 / 2 as above.
DWORD RecursivePreferenceDelete(int scope, const CAtlString& keyPath, const CAtlString& domain);
DWORD RecursivePreferenceDelete(const SettingsNames& names, int scope, const CAtlString& keyPath);

// Appends the sub-key names, then the value names, of the key to names (not cleared first).
void ListPreferences(int scope, const CAtlString& keyPath, CAtlArray<CAtlString>& names,
                     const CAtlString& domain);
void ListPreferences(const SettingsNames& settingsNames, int scope, const CAtlString& keyPath,
                     CAtlArray<CAtlString>& names);

// Whether the settings file can be written: the object's file, or else the machine file of the names.
// True when the file exists and is readable and writable, or when a probe file can be created (and is
// removed again) in its folder.
bool CanWriteToDefaultSettingsPath(const SettingsStore* settings, const QString& organisation,
                                   const QString& application);
