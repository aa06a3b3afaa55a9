#pragma once
// What the about box tests share: running the box with steps from a timer inside its modal loop,
// the user's language, documentation folders in the sandbox and real clicks through xdotool.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "AboutBoxQt.h"
#include "AboutTabWidgetImpl.h"
#include "CLanguageTools.h"
#include "CZENTALanguageSettingsCache.h"
#include "QtEventually.h"
#include "RunProgram.h"
#include "SettingsStore.h"
#include "TestSandbox.h"

namespace aboutboxtest {

constexpr int kWaitMs = 20000;

constexpr const wchar_t kInstallKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";

// A warning box that showed while the about box was built or ran.
struct Warning {
    QString title;
    QString text;
};

// A languages list of English and German in the sandbox, used in place of the installed one.
inline void UseTestLanguagesList()
{
    const std::string folder = zbtest::SandboxPath("languages");
    ASSERT_TRUE(zbtest::WriteText(folder + "/languages.xml",
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LanguagePacks>\n"
                                  "  <EnglishUS ID=\"0409\" Code=\"en_US\" EnglishName=\"English\"/>\n"
                                  "  <German ID=\"0407\" Code=\"de_DE\" EnglishName=\"German\"/>\n"
                                  "</LanguagePacks>\n"));
    CLanguageTools::OverrideLanguagesXMLPath(CAtlString(folder.c_str()));
}

// Sets the user's interface language ("0407": de_DE) and has the language cache read it again.
inline void SetUserLanguage(const QString& languageId)
{
    const std::unique_ptr<SettingsStore> store =
        CreateQSettingsObject(1, QStringLiteral("ZENTA Technologies"), QStringLiteral("Language Setup"));
    ASSERT_TRUE(store->setValue(QStringLiteral("LanguageID"), languageId));
    CZENTALanguageSettingsCache::GetInstance(CAtlString())->RefreshCurrentUILanguageCache();
}

// A value of the installation's information (system scope).
inline void SetInstallValue(const wchar_t* name, const QString& value)
{
    ASSERT_EQ(WritePreferenceString(0, kInstallKey, name, CAtlString(value), CAtlString()), kSettingsOk);
}

// Writes the files (paths relative to `folder`) with their texts; a text of null makes a folder of
// that name instead.
inline void WriteDocuments(const std::string& folder, const std::vector<std::pair<std::string, const char*>>& files)
{
    for (const auto& file : files) {
        const std::string path = folder + "/" + file.first;
        if (file.second)
            ASSERT_TRUE(zbtest::WriteText(path, file.second)) << path;
        else
            ASSERT_EQ(zbtest::RunProgram({"mkdir", "-p", path}, environ, kWaitMs), 0) << path;
    }
}

// The box's pages in tab order.
inline std::vector<AboutTabWidget*> Pages(CAboutBoxDialog& dialog)
{
    std::vector<AboutTabWidget*> pages;
    auto* tabs = dialog.findChild<QTabWidget*>();
    for (int at = 0; tabs && at < tabs->count(); ++at)
        pages.push_back(qobject_cast<AboutTabWidget*>(tabs->widget(at)));
    return pages;
}

inline QStringList TabLabels(CAboutBoxDialog& dialog)
{
    QStringList labels;
    if (auto* tabs = dialog.findChild<QTabWidget*>())
        for (int at = 0; at < tabs->count(); ++at)
            labels << tabs->tabText(at);
    return labels;
}

// The one text area of a page; its text.
inline QString PageText(AboutTabWidget* page)
{
    auto* edit = page ? page->findChild<QTextEdit*>() : nullptr;
    return edit ? edit->toPlainText() : QStringLiteral("<no text area>");
}

inline bool Exposed(QWidget& widget)
{
    return widget.isVisible() && widget.windowHandle() && widget.windowHandle()->isExposed();
}

// Moves the pointer onto the widget's centre and, when asked, clicks there (X test events).
inline bool PointAt(QWidget& widget, bool click)
{
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    std::vector<std::string> command = {"xdotool", "mousemove", std::to_string(centre.x()), std::to_string(centre.y())};
    if (click)
        command.insert(command.end(), {"click", "1"});
    return zbtest::RunProgram(command, environ, kWaitMs) == 0;
}

// Runs LaunchAboutBox with those arguments. Warning boxes on the way are noted and answered with OK;
// once the box is on screen, `whileShown` runs inside its modal loop. A box still open afterwards
// is closed by its OK button. The box's answer; `shown` tells whether it came up at all.
struct AboutRun {
    bool answer = true;
    bool shown = false;
    std::vector<Warning> warnings;
};

inline AboutRun RunAboutBox(QWidget* parent, const QString& installPath,
                            const std::function<void(CAboutBoxDialog&)>& whileShown,
                            const QString& windowTitle = QStringLiteral("About Testing Tool"),
                            const QString& appTitle = QStringLiteral("Testing Tool"),
                            const QString& description = QStringLiteral("A tool to try the about box with."))
{
    AboutRun run;
    QTimer timer;
    timer.setInterval(20);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->isVisible()) {
                run.warnings.push_back({box->windowTitle(), box->text()});
                box->button(QMessageBox::Ok)->click();
            }
            return;
        }
        auto* dialog = qobject_cast<CAboutBoxDialog*>(modal);
        if (!dialog || !Exposed(*dialog)) {
            if (clock.elapsed() > kWaitMs && modal) {
                ADD_FAILURE() << "the about box did not come up";
                modal->close();
            }
            return;
        }
        timer.stop();
        run.shown = true;
        whileShown(*dialog);
        if (dialog->isVisible())
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    timer.start();
    run.answer = CAboutBoxQt::LaunchAboutBox(parent, windowTitle, appTitle, description, installPath);
    return run;
}

}  // namespace aboutboxtest
