#include "CAtlString.h"
#include "CResourceManager.h"
#include "QtTestApplication.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QImage>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// A small catalogue: French for a few source texts of the context.
class TestCatalogue : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("CResourceManager"))
            return QString();
        const QString text = QString::fromLatin1(source);
        if (text == QLatin1String("Help"))
            return QStringLiteral("Aide");
        if (text == QLatin1String("Eraser"))
            return QStringLiteral("Gomme");
        if (text == QLatin1String("ZENTA Settings"))
            return QStringLiteral("Paramètres ZENTA");
        if (text == QLatin1String("Right-click"))
            return QStringLiteral("Clic droit");
        if (text == QLatin1String("BA_RMOUSE") || text == QLatin1String("---"))
            return QStringLiteral("traduit");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

class Resources : public ::testing::Test {
protected:
    QtTestApplication m_application{"minimal", "Tunewell"};
};

}  // namespace

TEST_F(Resources, IdsTheTableLacksGiveEmptyText)
{
    std::vector<int> ids = {12, 9, 4241, -1, 169, 1079};
    for (int id = 20; id <= 49; ++id)
        ids.push_back(id);
    for (int id = 160; id <= 166; ++id)
        ids.push_back(id);
    for (int id : ids)
        EXPECT_TRUE(CResourceManager::LoadStringFromID(id).isEmpty()) << id;
}

TEST_F(Resources, TextsByIdAndCommandName)
{
    const struct {
        int id;
        const char* text;
    } byID[] = {{10, "ZENTA Settings"}, {100, "---"}, {252, "not installed"}, {1000, "BA_RMOUSE"},
                {1070, "Right-click"}, {4215, "VGA (Switch with USB 1)"}, {4226, "DVI (Switch with USB 2)"},
                {4232, "DVI (Switch with USB 3)"}, {505, "Tool Strip"}};
    for (const auto& c : byID)
        EXPECT_EQ(QString::fromLatin1(c.text), CResourceManager::LoadStringFromID(c.id)) << c.id;

    const struct {
        const wchar_t* name;
        const char* text;
    } byName[] = {{L"HOVER", "Hover"}, {L"hover", ""}, {L"HOVER ", ""}, {L"", ""},
                  {L"NULL_DISPLAY_COMMAND", ""}, {L"VORKEL_ACTION", "Start/Stop Vorkel Quiz"},
                  {L"BA_RMOUSE", "Right-click"}};
    for (const auto& c : byName)
        EXPECT_EQ(QString::fromLatin1(c.text), CResourceManager::LoadStringFromID(CAtlString(c.name)))
            << QString::fromWCharArray(c.name).toStdString();
}

TEST_F(Resources, SupportAddressesAreTheInstallationsAndEmptyWithoutIt)
{
    for (int id : {227, 228, 238, 248})
        EXPECT_TRUE(CResourceManager::LoadStringFromID(id).isEmpty()) << id << ": nothing installed";
    EXPECT_EQ(CResourceManager::tr("Not available"), NotAvailableText());

    const wchar_t drivers[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
    WritePreferenceString(0, drivers, L"Support E-mail Address", L"help@zenta.test", L"");
    WritePreferenceString(0, drivers, L"Support Telephone", L"+1 800 100 or +1 800 200", L"");
    WritePreferenceString(0, drivers, L"Support Postal Address", L"ZENTA\nStreet 2\nCity, AB T2L\nCountry", L"");
    EXPECT_EQ(CResourceManager::LoadStringFromID(228), "help@zenta.test");
    EXPECT_EQ(CResourceManager::LoadStringFromID(238), "+1 800 100 or +1 800 200");
    EXPECT_EQ(CResourceManager::LoadStringFromID(248), "ZENTA\nStreet 2\nCity, AB T2L\nCountry");
    // The contact page lies at the root of the support site, whatever path the site has.
    for (const wchar_t* site : {L"https://support.zenta.test/", L"https://support.zenta.test", L"https://support.zenta.test/en/"}) {
        WritePreferenceString(0, drivers, L"Support Web Address", site, L"");
        EXPECT_EQ(CResourceManager::LoadStringFromID(227), "https://support.zenta.test/contactsupport")
            << QString::fromWCharArray(site).toStdString();
    }
}

TEST_F(Resources, EntriesWithOneSourceTextShareATranslation)
{
    TestCatalogue catalogue;
    QCoreApplication::installTranslator(&catalogue);
    const struct {
        std::vector<int> ids;
        const char* text;
    } cases[] = {{{1078, 1091, 2000}, "Aide"}, {{120, 1097, 2135}, "Gomme"}, {{10, 1090}, "Paramètres ZENTA"},
                 {{1070}, "Clic droit"}, {{1000}, "BA_RMOUSE"}, {{100}, "---"}};
    for (const auto& c : cases)
        for (int id : c.ids)
            EXPECT_EQ(QString::fromUtf8(c.text), CResourceManager::LoadStringFromID(id)) << id;
    EXPECT_EQ(QStringLiteral("Clic droit"), CResourceManager::LoadStringFromID(CAtlString(L"BA_RMOUSE")));
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_EQ(QStringLiteral("Help"), CResourceManager::LoadStringFromID(2000));
}

TEST_F(Resources, EveryPicturePathLoads)
{
    InitSettingsResources();
    int pictures = 0;
    for (int id = -1; id <= 5000; ++id) {
        const QString path = CResourceManager::LoadImageFromID(id);
        if (path.isEmpty())
            continue;
        ++pictures;
        EXPECT_FALSE(QImage(path).isNull()) << id << " " << path.toStdString();
    }
    EXPECT_EQ(200, pictures);
    for (int id : {99, 132, 140, 148, 175, 179, 204, 423})
        EXPECT_TRUE(CResourceManager::LoadImageFromID(id).isEmpty()) << id;
    EXPECT_EQ(QStringLiteral(":/Icons/MouseRight"), CResourceManager::LoadImageFromID(100));
    EXPECT_EQ(QStringLiteral(":/Pen/ZBRPentrayEraserDown"), CResourceManager::LoadImageFromID(422));
}
