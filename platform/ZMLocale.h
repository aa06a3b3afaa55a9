#pragma once
// Picking the locale code of the user interface, installing the process translator for a project and
// setting the application's layout direction from the languages list ("RightToLeft" "1").
// User-interface thread only.

#include <QString>

#include "QStringsTranslator.h"

class QApplication;
class QWidget;

class ZMLocale {
public:
    static QString GetProjectName();
    static void SetProjectName(const QString& name);

    // A locale code that wins over every other source; an empty code clears it.
    static void OverrideLocale(const QString& code);
    static QString GetOverrideLocale();

    // Does nothing.
    static void AdjustTitlebarLayoutDirection(QWidget* widget);

    // GetSystemLocale; the argument is not used.
    static QString GetCurrentLocaleDirName(const QString& unused);
    // The override locale when set; else the language settings cache's locale code (empty product key)
    // when useLanguageSettings is true, GetSystemLocale when it is false.
    static QString GetCurrentLocaleDirName(bool useLanguageSettings);
    // A text literal would silently pick the bool form.
    static QString GetCurrentLocaleDirName(const char*) = delete;

    // Installs the catalogue's translator from "<Drivers Directory>/Languages/" (machine-scope install
    // information) in GetCurrentLocaleDirName(true), then sets the layout direction by the locale's list
    // entry whether or not that worked. False, and nothing done, without a drivers directory.
    static bool LoadTranslator(const QString& catalogue, QApplication& application);

    // The value from the machine-scope settings at the key path, else from the user-scope ones; whether
    // it is not empty.
    static bool GetPathForApp(QString& out, const QString& keyPath, const QString& valueName);
    // out = the "Code" of the language id (an integer) stored in the user-scope settings at the key path,
    // else GetSystemLocale.
    static void GetLocaleNameForApp(QString& out, const QString& keyPath, const QString& valueName);

    // Installs the catalogue's translator from the "LanguagesFolder" of the key path (GetPathForApp) in
    // the language settings cache's locale; on success the layout direction is set as by
    // LoadTranslator. When that fails a locale beginning with "en" counts as done (left to right).
    static bool LoadExplicitTranslator(const QString& keyPath, const QString& unused, const QString& catalogue,
                                       QApplication& application);
    // Installs the catalogue's translator from the folder in GetCurrentLocaleDirName(useLanguageSettings)
    // and sets the layout direction as LoadTranslator does; whether the translator was installed.
    static bool LoadExplicitTranslator(const QString& folder, const QString& catalogue, QApplication& application,
                                       bool useLanguageSettings);
    // LoadExplicitTranslator from the "Languages" folder of the program's install folder.
    static bool LoadDefaultTranslator(const QString& catalogue, QApplication& application, bool useLanguageSettings);

    // The process translator.
    static QStringsTranslator m_translator;

private:
    // Right to left when the locale's list entry has "RightToLeft" "1", else left to right.
    static void SetLayoutDirection(const QString& localeCode, QApplication& application);

    static QString _ProjectName;
    static QString _overrideLocale;
};
