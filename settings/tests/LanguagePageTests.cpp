// The language page: the installed packs offered after English, the stored choice of this program
// or else of the lesson-document program, the choice stored in both with its box, and the choice
// that the program's next start takes its translation in.

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "CLanguageTools.h"
#include "CPageManager.h"
#include "CResourceManager.h"
#include "CResourceManagerFactory.h"
#include "CResourceManagerLinux.h"
#include "LanguagePage.h"
#include "LanguageSetup.h"
#include "RecordedBoxes.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "WidgetTest.h"
#include "ZMLocale.h"

namespace language_page_test {

const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kLanguageKey[] = L"Software\\ZENTA Technologies\\Language";

const SettingsNames kLessonProgram{QStringLiteral("ZENTA Technologies"), QStringLiteral("ZENTA Quillon")};
const SettingsNames kOrganisation{QStringLiteral("ZENTA Technologies"), QString()};
const SettingsNames kLanguageSetup{QStringLiteral("ZENTA Technologies"), QStringLiteral("Language Setup")};

using recorded_boxes::RecordedBoxes;

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray Pack(const char* name)
{
    return QByteArray("<Language><add key=\"Language\" value=\"") + name +
           "\"/><add key=\"Installed\" value=\"true\"/></Language>";
}

// Removes the empty folder when it goes.
struct EmptyFolderRemover {
    QString path;
    ~EmptyFolderRemover() { QDir().rmdir(path); }
};

struct Identity {
    QString application, organisation, domain;
    bool operator==(const Identity& o) const
    {
        return application == o.application && organisation == o.organisation && domain == o.domain;
    }
    static Identity Now()
    {
        return {QCoreApplication::applicationName(), QCoreApplication::organizationName(),
                QCoreApplication::organizationDomain()};
    }
};

class LanguagePage : public WidgetTest {
protected:
    // The program is named: a program without a name keeps its values in the organisation's file,
    // which every program of the organisation reads as well.
    LanguagePage() : m_savedName(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName("Tunewell");
        m_program = SettingsNames::InForce();
    }
    ~LanguagePage() override { QCoreApplication::setApplicationName(m_savedName); }

    void SetUp() override
    {
        for (const SettingsNames& names : {SettingsNames::InForce(), kLessonProgram})
            DeletePreference(names, 1, kLanguageKey, L"LanguageID");
        const QString languages = m_drivers.filePath("Languages");
        QDir().mkpath(languages);
        WriteFile(languages + "/languages.xml",
                  "<LanguagePacks URL=\"https://example.com\">"
                  "<EnglishUS ID=\"0409\" Code=\"en_US\" EnglishName=\"English\" NativeName=\"English\"/>"
                  "<German ID=\"0407\" Code=\"de_DE\" EnglishName=\"German\" NativeName=\"Deutsch\"/>"
                  "<Arabic ID=\"0401\" Code=\"ar_SA\" EnglishName=\"Arabic\" NativeName=\"Arabi\" RightToLeft=\"1\"/>"
                  "<French ID=\"040C\" Code=\"fr_FR\" EnglishName=\"French\" NativeName=\"Fran\xc3\xa7" "ais\"/>"
                  "</LanguagePacks>");
        WriteFile(languages + "/de_DE.xml", Pack("German"));
        WriteFile(languages + "/fr_FR.xml", Pack("French"));
        SetDrivers(m_drivers.path());
    }

    static void SetDrivers(const QString& folder)
    {
        WritePreferenceString(0, kInstallInformation, L"Drivers Directory", CAtlString(folder), CAtlString());
    }
    static void Store(const SettingsNames& names, const QString& code)
    {
        WritePreferenceString(names, 1, kLanguageKey, L"LanguageID", CAtlString(code));
    }
    static QString Stored(const SettingsNames& names)
    {
        unsigned long status = 0;
        return GetPreferenceString(names, 1, kLanguageKey, L"LanguageID", L"<none>", status);
    }
    static QStringList Items(const QComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i) + "=" + box.itemData(i).toString();
        return items;
    }
    static QString Current(const QComboBox& box) { return box.currentIndex() < 0 ? "none" : box.currentText(); }
    // Shows the page and moves its choice one item down, as the user does with the keyboard.
    static void ChooseTheNextItem(Language& page)
    {
        page.show();
        page.form().comboBox->setFocus();
        QTest::keyClick(page.form().comboBox, Qt::Key_Down);
    }

    QTemporaryDir m_temporary;
    QDir m_drivers{m_temporary.path()};
    QString m_savedName;
    SettingsNames m_program;
    RecordedBoxes m_dialogs;
};

TEST_F(LanguagePage, TheFormAndItsFixedSize)
{
    Language page(nullptr);
    EXPECT_EQ(page.ResourceID(), 2);
    EXPECT_FALSE(page.IsModal());
    EXPECT_EQ(page.size(), QSize(550, 450));
    EXPECT_EQ(page.minimumSize(), page.maximumSize());
    EXPECT_EQ(page.windowTitle(), CResourceManager::LoadStringFromID(11));
    page.show();
    EXPECT_TRUE(page.form().pushButton->isVisible());
    EXPECT_EQ(page.form().pushButton->text(), CResourceManager::LoadStringFromID(2050));
    for (QPushButton* hidden : {page.form().helpButton, page.form().okButton, page.form().cancelButton})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(page.form().label->wordWrap());
    EXPECT_EQ(page.form().label->buddy(), page.form().comboBox);
    QTest::mouseClick(page.form().pushButton, Qt::LeftButton);
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
}

TEST_F(LanguagePage, EnglishFirstThenTheInstalledPacksInFileOrder)
{
    Language page(nullptr);
    const QComboBox& box = *page.form().comboBox;
    EXPECT_EQ(Items(box), QStringList({"English (United States)=true", "Deutsch=de_DE", "Fran\u00e7ais=fr_FR"}));
    EXPECT_EQ(Current(box), "English (United States)") << "no choice stored anywhere";
    page.refreshLanguageList(false);
    EXPECT_EQ(Items(box), QStringList({"English (United States)=true", "German=de_DE", "French=fr_FR"}));
}

TEST_F(LanguagePage, TheStoredChoiceIsThisProgramsElseTheLessonProgramsThenNone)
{
    const struct {
        const char* name;
        QString program, lesson;
        QString selected;
    } cases[] = {
        {"only the lesson program's", "", "fr_FR", "Fran\u00e7ais"},
        {"this program's first", "de_DE", "fr_FR", "Deutsch"},
        {"English stored as true", "true", "", "English (United States)"},
        {"a pack not installed", "ar_SA", "", "none"},
        {"case matters", "FR_fr", "", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& stored : {std::make_pair(m_program, c.program), std::make_pair(kLessonProgram, c.lesson)}) {
            if (stored.second.isEmpty())
                DeletePreference(stored.first, 1, kLanguageKey, L"LanguageID");
            else
                Store(stored.first, stored.second);
        }
        Language page(nullptr);
        EXPECT_EQ(Current(*page.form().comboBox), c.selected);
        EXPECT_TRUE(page.SaveChanges());
        EXPECT_TRUE(m_dialogs.boxes.isEmpty()) << "nothing chosen, nothing stored";
    }
}

TEST_F(LanguagePage, FillingTheListMarksNothing)
{
    Store(m_program, "fr_FR");
    Language page(nullptr);
    QSignalSpy changed(&page, SIGNAL(SettingsChanged(bool)));
    page.refreshLanguageList(false);
    page.refreshLanguageList(true);
    EXPECT_EQ(changed.count(), 0);
    page.SaveChanges();
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
    EXPECT_EQ(Stored(kLessonProgram), "<none>");
}

TEST_F(LanguagePage, EnglishIsStoredAsTrueInBothProgramsWithTheBox)
{
    Store(m_program, "fr_FR");
    Language page(nullptr);
    page.show();
    QComboBox& box = *page.form().comboBox;
    QSignalSpy changed(&page, SIGNAL(SettingsChanged(bool)));
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    ASSERT_EQ(Current(box), "English (United States)");
    ASSERT_GE(changed.count(), 1);
    EXPECT_FALSE(changed.front().front().toBool());
    EXPECT_TRUE(page.SaveChanges());
    EXPECT_EQ(Stored(m_program), "true");
    EXPECT_EQ(Stored(kLessonProgram), "true");
    EXPECT_EQ(m_dialogs.boxes, QStringList({CResourceManager::LoadStringFromID(11) + ": " +
                                            "You have sucessfully selected another language.\n"
                                            "Restart ZENTA Board Software to make the changes take effect."}));
}

TEST_F(LanguagePage, EveryLaterSaveStoresAgainAndShowsTheBoxAgain)
{
    Language page(nullptr);
    ChooseTheNextItem(page);
    ASSERT_EQ(Current(*page.form().comboBox), "Deutsch");
    for (int save = 1; save <= 3; ++save) {
        for (const SettingsNames& names : {m_program, kLessonProgram})
            DeletePreference(names, 1, kLanguageKey, L"LanguageID");
        EXPECT_TRUE(page.SaveChanges());
        EXPECT_EQ(m_dialogs.boxes.size(), save);
        EXPECT_EQ(Stored(m_program), "de_DE");
        EXPECT_EQ(Stored(kLessonProgram), "de_DE");
    }
}

TEST_F(LanguagePage, AFailedWriteForTheLessonProgramShowsNoBox)
{
    // A folder where the lesson program's settings file should be: that file cannot be written.
    const QString blocked = QString::fromLocal8Bit(qgetenv(zbtest::kSettingsRootVariable)) +
                            "/config/ZENTA Technologies/ZENTA Quillon.conf";
    // A file that an earlier case of the same process left there goes first.
    QFile::remove(blocked);
    ASSERT_TRUE(QDir().mkpath(blocked)) << blocked.toStdString();
    const EmptyFolderRemover unblock{blocked};
    Language page(nullptr);
    ChooseTheNextItem(page);
    ASSERT_EQ(Current(*page.form().comboBox), "Deutsch");
    EXPECT_TRUE(page.SaveChanges());
    EXPECT_EQ(Stored(m_program), "de_DE");
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
}

TEST_F(LanguagePage, TheProgramsNamesComeBackAfterEachAccess)
{
    QCoreApplication::setOrganizationDomain("program.example");
    const Identity program = Identity::Now();
    Language page(nullptr);
    EXPECT_TRUE(Identity::Now() == program);
    page.fakeQuillonApp();
    EXPECT_EQ(QCoreApplication::applicationName(), "ZENTA Quillon");
    EXPECT_EQ(QCoreApplication::organizationName(), "ZENTA Technologies");
    // The maker's domain is the packager's value (empty unless set): never this program's.
    EXPECT_NE(QCoreApplication::organizationDomain(), "program.example");
    page.restoreAppSettings();
    EXPECT_TRUE(Identity::Now() == program);

    bool restoredWhileShown = false;
    m_dialogs.whileShown = [&] { restoredWhileShown = Identity::Now() == program; };
    page.setDefaultLanguage("fr_FR");
    EXPECT_TRUE(restoredWhileShown);
    EXPECT_TRUE(Identity::Now() == program);
    EXPECT_EQ(Stored(m_program), "fr_FR");
    EXPECT_EQ(Stored(kLessonProgram), "fr_FR");
    QCoreApplication::setOrganizationDomain(QString());
}

TEST_F(LanguagePage, TheFolderOfTheList)
{
    const QString languages = m_drivers.filePath("Languages");
    {
        SCOPED_TRACE("the drivers' folder itself when it has no \"Languages\"");
        SetDrivers(languages);
        Language page(nullptr);
        EXPECT_EQ(page.form().comboBox->count(), 3);
    }
    {
        SCOPED_TRACE("never the current folder: without a drivers' folder English alone");
        DeletePreference(0, kInstallInformation, L"Drivers Directory", CAtlString());
        const QString saved = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_drivers.path()));
        Language page(nullptr);
        QDir::setCurrent(saved);
        EXPECT_EQ(page.form().comboBox->count(), 1);
    }
    {
        SCOPED_TRACE("an unreadable list offers English alone");
        SetDrivers(m_drivers.path());
        WriteFile(languages + "/languages.xml", "<LanguagePacks><German ID=\"1\" Code=\"de_DE\"/></LanguagePacks>");
        Store(m_program, "de_DE");
        Language page(nullptr);
        EXPECT_EQ(Items(*page.form().comboBox), QStringList({"English (United States)=true"}));
        EXPECT_EQ(Current(*page.form().comboBox), "English (United States)");
    }
}

TEST_F(LanguagePage, ThePageManagerKeepsOneLanguagePage)
{
    QWidget parent;
    CPageManager manager;
    manager.SetPageParent(&parent);
    const boost::shared_ptr<CPage> page = manager.CreateLanguagePage();
    ASSERT_TRUE(dynamic_cast<Language*>(page.get()));
    EXPECT_EQ(page, manager.CreateLanguagePage());
    EXPECT_EQ(page->parentWidget(), &parent);
}

// A catalogue of one translation, UTF-16 with its byte-order mark.
QByteArray Catalogue(const QString& source, const QString& translation)
{
    const QString text = QChar(0xFEFF) + QStringLiteral("\"%1\" = \"%2\";\n").arg(source, translation);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The translation the program installs when it starts (its first step), undone when it goes.
class NextStart {
public:
    NextStart()
    {
        m_installed = LoadTranslator(ZENTA_APP_GROUP_DRIVERS, *qApp, CAtlString(L"Tunewell"));
    }
    ~NextStart()
    {
        QCoreApplication::removeTranslator(&ZMLocale::m_translator);
        CResourceManagerFactory::FreeResourceManager();
    }
    bool Installed() const { return m_installed; }
    static unsigned int Language()
    {
        auto* manager = dynamic_cast<CResourceManagerLinux*>(CResourceManagerFactory::GetResourceManager());
        return manager ? manager->getLanguage() : 0;
    }

private:
    bool m_installed = false;
};

TEST_F(LanguagePage, TheNextStartTakesTheChosenLanguage)
{
    // Where an installed program finds its drivers' folder and, beside its own folder, the list.
    const QString languages = m_drivers.filePath("Languages");
    ASSERT_EQ(WritePreferenceString(kOrganisation, 0, kInstallInformation, L"Drivers Directory",
                                    CAtlString(m_drivers.path())),
              kSettingsOk);
    ASSERT_EQ(WritePreferenceString(kLanguageSetup, 0, L"ZENTA Board", L"LanguagesFolder", CAtlString(languages)),
              kSettingsOk);
    QDir().mkpath(languages + "/de_DE");
    WriteFile(languages + "/de_DE/Tunewell.strings", Catalogue("Language Settings", "Spracheinstellungen"));

    const struct {
        const char* name;
        int key;
        unsigned int language;
        bool installed;
        const char* title;
    } cases[] = {
        {"German", Qt::Key_Down, 0x0407, true, "Spracheinstellungen"},
        {"back to English", Qt::Key_Up, 0x0409, false, "Language Settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Language page(nullptr);
            page.show();
            page.form().comboBox->setFocus();
            QTest::keyClick(page.form().comboBox, c.key);
            ASSERT_TRUE(page.SaveChanges());
        }
        const NextStart start;
        EXPECT_EQ(start.Installed(), c.installed);
        EXPECT_EQ(NextStart::Language(), c.language);
        EXPECT_EQ(CResourceManager::LoadStringFromID(11), c.title);
        // The language the help and the other readers of the setup take.
        EXPECT_EQ(CLanguageTools::GetSystemLanguageID(), c.language);
    }
}

}  // namespace language_page_test
