// The language list and its packs: version numbers, the list's rules, the packs that make an entry
// installed, the pack writer and the shipped list.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>

#include "CLanguageEntry.h"
#include "CLanguagePacks.h"
#include "CVersion.h"
#include "LanguagesList.h"
#include "TestSourceDir.h"

namespace language_pack_test {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Pack(const QByteArray& pairs)
{
    return "<?xml version=\"1.0\"?>\n<Language>\n" + pairs + "</Language>\n";
}

QByteArray Pair(const char* key, const char* value)
{
    return QByteArray("  <add key=\"") + key + "\" value=\"" + value + "\"/>\n";
}

const char kFrench[] = "<French ID=\"040C\" Code=\"fr_FR\" FileName=\"fr.qm\" EnglishName=\"French\" NativeName=\"Fran\xc3\xa7" "ais\"/>";

class Packs : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    // Reads a list of the children (with the root's attributes) from the folder.
    bool ReadList(CLanguagePacks& packs, const QByteArray& children,
                  const QByteArray& root = "Version=\"2.1.0.3\" URL=\"https://example.com/packs\"")
    {
        WriteFile(Path("languages.xml"), "<LanguagePacks " + root + ">\n" + children + "\n</LanguagePacks>\n");
        return packs.read(Path("languages.xml"));
    }

    QTemporaryDir m_temporary;
    QDir m_folder{m_temporary.path()};
};

TEST_F(Packs, VersionTextReadsOnlyThePartsADotFollows)
{
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"1.2", "1.0.0.0"},         {"1.2.3", "1.2.0.0"},   {"1.2.3.4", "1.2.3.4"},
        {"1.2.3.4.5", "1.2.3.0"},   {"7", "0.0.0.0"},       {".1.2.3", "0.0.0.0"},
        {"10..3.4", "10.0.3.4"},    {"-1", "0.0.0.0"},      {"-1.2.3.4", "4294967295.2.3.4"},
        {"a.b.c.d", "0.0.0.0"},     {"", "0.0.0.0"},        {"3.1", "3.0.0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVersion(QString(c.text)).toString().toStdString(), c.read) << c.text;
        CVersion assigned(9, 9, 9, 9);
        assigned = QString(c.text);
        EXPECT_EQ(assigned.toString().toStdString(), c.read) << c.text;
    }
    EXPECT_TRUE(CVersion(QStringLiteral("7")).isEmpty());
    EXPECT_FALSE(CVersion(0, 0, 0, 1).isEmpty());
    CVersion cleared(1, 2, 3, 4);
    cleared.clear();
    EXPECT_TRUE(cleared.isEmpty());
}

TEST_F(Packs, VersionsCompareTheFourthPartBeforeTheThird)
{
    const CVersion low(1, 0, 2, 5), high(1, 0, 1, 6);
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(low <= high);
    EXPECT_TRUE(high > low);
    EXPECT_TRUE(high >= low);
    EXPECT_FALSE(low > high);
    EXPECT_TRUE(low != high);
    const struct {
        CVersion a, b;
        bool less;
    } cases[] = {
        {{1, 9, 9, 9}, {2, 0, 0, 0}, true},
        {{1, 1, 9, 9}, {1, 2, 0, 0}, true},
        {{1, 1, 9, 1}, {1, 1, 0, 2}, true},
        {{1, 1, 1, 2}, {1, 1, 2, 2}, true},
        {{4294967295u, 0, 0, 0}, {1, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less) << c.a.toString().toStdString() << " " << c.b.toString().toStdString();
        EXPECT_EQ(c.b > c.a, c.less);
    }
    const CVersion same(3, 1, 4, 1);
    EXPECT_TRUE(same == CVersion(3, 1, 4, 1));
    EXPECT_FALSE(same < CVersion(3, 1, 4, 1));
    EXPECT_FALSE(same > CVersion(3, 1, 4, 1));
    EXPECT_TRUE(same <= CVersion(3, 1, 4, 1));
    EXPECT_TRUE(same >= CVersion(3, 1, 4, 1));
}

TEST_F(Packs, AListWithoutAnAddressFailsAndReadsNoEntry)
{
    WriteFile(Path("fr_FR.xml"), Pack(Pair("Language", "French") + Pair("Installed", "true")));
    CLanguagePacks packs(m_folder);
    EXPECT_FALSE(ReadList(packs, kFrench, "Version=\"1.0.0.0\""));
    EXPECT_EQ(packs.getErrorMessage(), QStringLiteral("The required URL attribute is missing."));
    EXPECT_TRUE(packs.languages().isEmpty());
    CLanguagePacks empty(m_folder);
    EXPECT_FALSE(ReadList(empty, kFrench, "URL=\"\""));
    EXPECT_TRUE(empty.languages().isEmpty());
}

TEST_F(Packs, TheAddressEndsInASlash)
{
    for (const char* url : {"https://example.com/packs", "https://example.com/packs/"}) {
        CLanguagePacks packs(m_folder);
        ASSERT_TRUE(ReadList(packs, "", QByteArray("URL=\"") + url + "\" Version=\"3.1\"")) << url;
        EXPECT_EQ(packs.getURL(), QStringLiteral("https://example.com/packs/"));
        EXPECT_EQ(packs.getVersion().toString(), QStringLiteral("3.0.0.0"));
    }
    CLanguagePacks unversioned(m_folder);
    ASSERT_TRUE(ReadList(unversioned, "", "URL=\"u\""));
    EXPECT_TRUE(unversioned.getVersion().isEmpty());
    EXPECT_EQ(unversioned.getURL(), QStringLiteral("u/"));
}

TEST_F(Packs, ThePackFileDecidesWhetherALanguageIsInstalled)
{
    const struct {
        const char* name;
        QByteArray pack;  // empty: no pack file
        bool installed;
        const char* version;
    } cases[] = {
        {"no pack", QByteArray(), false, "0.0.0.0"},
        {"installed", Pack(Pair("Language", "French") + Pair("ID", "zz") + Pair("Installed", "true") +
                           Pair("Version", "1.2.3.4")), true, "1.2.3.4"},
        {"another entry's pack", Pack(Pair("Language", "German") + Pair("Installed", "true") +
                                      Pair("Version", "1.2.3.4")), false, "0.0.0.0"},
        {"version kept when the name comes later", Pack(Pair("Version", "5.0.0.1") + Pair("Language", "Germ")),
         false, "0.0.0.0"},
        {"\"True\"", Pack(Pair("Installed", "True") + Pair("Version", "2.0.0.0")), false, "2.0.0.0"},
        {"the last Installed", Pack(Pair("Installed", "true") + Pair("Installed", "false")), false, "0.0.0.0"},
        {"no XML", "not xml", false, "0.0.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Path("fr_FR.xml"));
        if (!c.pack.isEmpty())
            WriteFile(Path("fr_FR.xml"), c.pack);
        CLanguagePacks packs(m_folder);
        ASSERT_TRUE(ReadList(packs, kFrench));
        ASSERT_EQ(packs.languages().size(), 1);
        const CLanguageEntry entry = packs.languages().front();
        EXPECT_EQ(entry.getInstalled(), c.installed);
        EXPECT_EQ(entry.getVersion().toString().toStdString(), c.version);
        EXPECT_EQ(entry.getName(), QStringLiteral("French"));
        EXPECT_EQ(entry.getCode(), QStringLiteral("fr_FR"));
        EXPECT_EQ(entry.getID(), 0x040C);
        EXPECT_EQ(entry.getFileName(), QStringLiteral("fr.qm"));
        EXPECT_EQ(entry.getEnglishName(), QStringLiteral("French"));
        EXPECT_EQ(entry.getNativeName(), QStringLiteral("Fran\u00e7ais"));
        EXPECT_FALSE(entry.getRightToLeft());
    }
    CLanguagePacks packs(m_folder);
    QFile::remove(Path("fr_FR.xml"));
    ASSERT_TRUE(ReadList(packs, kFrench));
    EXPECT_EQ(packs.languages().front().getErrorMessage(), QStringLiteral("Could not open %1.").arg(Path("fr_FR.xml")));
}

// A pack is a plain file name in the folder; a FIFO, a link, a device or a file too large is not
// read (and never blocks); the entry is then not installed and the list reads on.
TEST_F(Packs, OnlyAPlainRegularFileInTheFolderIsReadAsAPack)
{
    const QByteArray installed = Pack(Pair("Language", "French") + Pair("Installed", "true"));
    QTemporaryDir elsewhere;
    WriteFile(elsewhere.filePath("x.xml"), installed);
    const QString outside = QDir(m_folder).relativeFilePath(elsewhere.filePath("x"));
    const QString absolute = elsewhere.filePath("x");
    for (const QString& code : {outside, absolute, QStringLiteral(".."), QStringLiteral("../x")}) {
        SCOPED_TRACE(code.toStdString());
        CLanguagePacks packs(m_folder);
        ASSERT_TRUE(ReadList(packs, "<French ID=\"040C\" Code=\"" + code.toUtf8() + "\"/>"));
        ASSERT_EQ(packs.languages().size(), 1);
        EXPECT_FALSE(packs.languages().front().getInstalled());
    }
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
    } files[] = {
        {"FIFO", [](const QString& path) { ASSERT_EQ(0, mkfifo(path.toUtf8().constData(), 0600)); }},
        {"link", [&](const QString& path) { QFile::link(elsewhere.filePath("x.xml"), path); }},
        {"device", [](const QString& path) { QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"too large", [&](const QString& path) {
             WriteFile(path, installed + QByteArray(int(LanguagesList::kMaxLanguageFileBytes), ' '));
         }},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        QFile::remove(Path("fr_FR.xml"));
        file.make(Path("fr_FR.xml"));
        const auto started = std::chrono::steady_clock::now();
        CLanguagePacks packs(m_folder);
        ASSERT_TRUE(ReadList(packs, kFrench));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        ASSERT_EQ(packs.languages().size(), 1);
        EXPECT_FALSE(packs.languages().front().getInstalled());
    }
    QFile::remove(Path("fr_FR.xml"));
    WriteFile(Path("fr_FR.xml"), installed);
    CLanguagePacks packs(m_folder);
    ASSERT_TRUE(ReadList(packs, kFrench));
    EXPECT_TRUE(packs.languages().front().getInstalled());
}

TEST_F(Packs, APackWhoseRootIsNotLanguageIsReadAsTheEntrysElement)
{
    // Read as a list element, the root renames the entry and, without a code, makes it a message.
    WriteFile(Path("fr_FR.xml"), "<Pack ID=\"9\" EnglishMessage=\"m\" Version=\"3.0.0.1\">" +
                                     Pair("Language", "French") + Pair("Installed", "true") + "</Pack>");
    CLanguagePacks packs(m_folder);
    ASSERT_TRUE(ReadList(packs, kFrench));
    ASSERT_EQ(packs.languages().size(), 1);
    const CLanguageEntry entry = packs.languages().front();
    EXPECT_EQ(entry.getName(), QStringLiteral("Pack"));
    EXPECT_EQ(entry.getCode(), QString());
    EXPECT_EQ(entry.getID(), 9);
    EXPECT_EQ(entry.getEnglishMessage(), QStringLiteral("m"));
    EXPECT_EQ(entry.getVersion(), CVersion(3, 0, 0, 1));
    EXPECT_FALSE(entry.getInstalled());
}

// A pack read as a list element that names its own code, or another pack naming it back, is not
// read again: the reading ends with the entry as the pack's element gave it.
TEST_F(Packs, APackNamingAPackIsNotFollowedAgain)
{
    const struct {
        const char* name;
        QByteArray french;
        QByteArray german;
    } cases[] = {
        {"itself", "<Pack ID=\"9\" Code=\"fr_FR\"/>", ""},
        {"one naming it", "<Pack ID=\"9\" Code=\"de_DE\"/>", "<Other ID=\"7\" Code=\"fr_FR\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path("fr_FR.xml"), c.french);
        if (!c.german.isEmpty())
            WriteFile(Path("de_DE.xml"), c.german);
        CLanguagePacks packs(m_folder);
        ASSERT_TRUE(ReadList(packs, kFrench));
        ASSERT_EQ(packs.languages().size(), 1);
        EXPECT_EQ(packs.languages().front().getName(), QStringLiteral("Pack"));
        EXPECT_FALSE(packs.languages().front().getInstalled());
    }
}

TEST_F(Packs, EntriesKeepFileOrderAndTheirAttributes)
{
    CLanguagePacks packs(m_folder);
    ASSERT_TRUE(ReadList(packs,
                         "<Zulu ID=\"0435\" Code=\"zu_ZA\" RightToLeft=\"1\"/>\n"
                         "<Arabic ID=\"0401\" Code=\"ar_SA\" RightToLeft=\"yes\"/>\n"
                         "<Notice ID=\"7\" EnglishMessage=\"New packs\" NativeMessage=\"Neu\" Version=\"1.0.0.2\"/>\n"
                         "<NoID Code=\"xx_XX\"/>"));
    const QList<CLanguageEntry> entries = packs.languages();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].getName(), QStringLiteral("Zulu"));
    EXPECT_TRUE(entries[0].getRightToLeft());
    EXPECT_FALSE(entries[1].getRightToLeft());
    EXPECT_EQ(entries[2].getCode(), QString());
    EXPECT_EQ(entries[2].getID(), 7);
    EXPECT_EQ(entries[2].getEnglishMessage(), QStringLiteral("New packs"));
    EXPECT_EQ(entries[2].getNativeMessage(), QStringLiteral("Neu"));
    EXPECT_EQ(entries[2].getVersion().toString(), QStringLiteral("1.0.0.2"));
    EXPECT_FALSE(entries[2].getInstalled());
    EXPECT_EQ(entries[3].getID(), 0) << "an absent ID is taken as 0";
    EXPECT_TRUE(ReadList(packs, "<Again ID=\"1\" Code=\"aa\"/>"));
    EXPECT_EQ(packs.languages().size(), 5) << "a second read appends";
}

TEST_F(Packs, AFailingEntryStopsTheListAndKeepsTheEarlierOnes)
{
    const struct {
        const char* entry;
        const char* message;
    } cases[] = {
        {"<Bad ID=\"-1\" Code=\"de_DE\"/>", "Could not find the required ID, Version, or Code attributes."},
        {"<Bad ID=\"1\" EnglishMessage=\"m\"/>", "Could not find the required ID or Version attributes."},
        {"<Bad ID=\"-1\" Version=\"1.0.0.1\"/>", "Could not find the required ID or Version attributes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        CLanguagePacks packs(m_folder);
        EXPECT_FALSE(ReadList(packs, QByteArray(kFrench) + c.entry + "<Later ID=\"2\" Code=\"it_IT\"/>"));
        EXPECT_EQ(packs.getErrorMessage().toStdString(), c.message);
        ASSERT_EQ(packs.languages().size(), 1);
        EXPECT_EQ(packs.languages().front().getName(), QStringLiteral("French"));
    }
}

TEST_F(Packs, UnreadableListsSayWhy)
{
    CLanguagePacks missing(m_folder);
    EXPECT_FALSE(missing.read(Path("none.xml")));
    EXPECT_EQ(missing.getErrorMessage(), QStringLiteral("Could not open %1.").arg(Path("none.xml")));
    // Nested past what is parsed, also with end tags hidden in comments and CDATA.
    const QByteArray deep = "<LanguagePacks>" + QByteArray("<a><!--</a>-->").repeated(70000) +
                            QByteArray("</a>").repeated(70000) + "</LanguagePacks>";
    const QByteArray hidden = "<LanguagePacks>" + QByteArray("<a><![CDATA[</a>]]>").repeated(70000) + "</LanguagePacks>";
    for (const QByteArray& bytes : {QByteArray(), QByteArray("plain text"), deep, hidden}) {
        WriteFile(Path("broken.xml"), bytes);
        CLanguagePacks broken(m_folder);
        EXPECT_FALSE(broken.read(Path("broken.xml")));
        EXPECT_EQ(broken.getErrorMessage(), QStringLiteral("Failed to parse XML content."));
    }
    CLanguagePacks none(m_folder);
    EXPECT_FALSE(none.read(static_cast<QIODevice*>(nullptr)));
    EXPECT_EQ(none.getErrorMessage(), QString());
    CLanguageEntry entry(m_folder);
    EXPECT_FALSE(entry.parse(nullptr));
    EXPECT_EQ(entry.getErrorMessage(), QStringLiteral("Could not parse the language entry."));
}

// TinyXML steps over a UTF-8 sequence as far as its lead byte says, also over the end of a list cut
// inside one; here a NUL byte ends the text and what follows it must not be read.
TEST_F(Packs, AListCutInsideAUtf8SequenceIsReadNoFurther)
{
    const char cut[] = "<German ID=\"0407\" Code=\"de_DE\" NativeName=\"D\xC3\0\" EnglishName=\"beyond\"/>";
    CLanguagePacks packs(m_folder);
    ReadList(packs, QByteArray(kFrench) + QByteArray(cut, sizeof cut - 1));
    for (const CLanguageEntry& entry : packs.languages())
        EXPECT_NE(entry.getEnglishName(), QStringLiteral("beyond")) << entry.getName().toStdString();
}

TEST_F(Packs, TheReadBytesAreWrittenBackAsTheyCame)
{
    CLanguagePacks packs(m_folder);
    ASSERT_TRUE(ReadList(packs, kFrench));
    ASSERT_TRUE(packs.write(Path("copy.xml")));
    EXPECT_EQ(ReadFile(Path("copy.xml")), ReadFile(Path("languages.xml")));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(packs.write(&buffer));
    EXPECT_EQ(buffer.data(), ReadFile(Path("languages.xml")));
    EXPECT_FALSE(packs.write(static_cast<QIODevice*>(nullptr)));
    EXPECT_EQ(packs.getErrorMessage(), QStringLiteral("Could not write the content."));
    EXPECT_FALSE(packs.write(Path("no/such/folder.xml")));
    EXPECT_EQ(packs.getErrorMessage(), QStringLiteral("Could not open %1.").arg(Path("no/such/folder.xml")));
}

TEST_F(Packs, APackIsWrittenByteForByteAndReadsBack)
{
    WriteFile(Path("fr_FR.xml"), Pack(Pair("Language", "French") + Pair("Installed", "true") + Pair("Version", "4.3.2.1")));
    CLanguagePacks packs(m_folder);
    ASSERT_TRUE(ReadList(packs, kFrench));
    CLanguageEntry entry = packs.languages().front();
    ASSERT_TRUE(entry.write(Path("fr_FR.xml")));
    EXPECT_EQ(ReadFile(Path("fr_FR.xml")).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Language>"
              "<add key=\"Language\" value=\"French\"/><add key=\"ID\" value=\"040C\"/>"
              "<add key=\"Installed\" value=\"true\"/><add key=\"Version\" value=\"4.3.2.1\"/></Language>");
    CLanguagePacks again(m_folder);
    ASSERT_TRUE(ReadList(again, kFrench));
    EXPECT_TRUE(again.languages().front().getInstalled());
    EXPECT_EQ(again.languages().front().getVersion(), CVersion(4, 3, 2, 1));

    EXPECT_FALSE(entry.write(Path("no/such/fr_FR.xml")));
    EXPECT_EQ(entry.getErrorMessage(), QStringLiteral("Could not write the XML file %1.").arg(Path("no/such/fr_FR.xml")));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(entry.write(&buffer));
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(Packs, EntriesCompareByTheirElementNameAlone)
{
    CLanguagePacks packs(m_folder);
    WriteFile(Path("fr_FR.xml"), Pack(Pair("Language", "French") + Pair("Installed", "true")));
    ASSERT_TRUE(ReadList(packs, QByteArray(kFrench) + "<French ID=\"1\" Code=\"xx\"/><Frenchb ID=\"1\" Code=\"yy\"/>"
                                                     "<french ID=\"1\" Code=\"zz\"/>"));
    const QList<CLanguageEntry> e = packs.languages();
    ASSERT_EQ(e.size(), 4);
    EXPECT_TRUE(e[0] == e[1]);
    EXPECT_TRUE(e[0] <= e[1] && e[0] >= e[1]);
    EXPECT_FALSE(e[0] < e[1] || e[0] > e[1]);
    EXPECT_TRUE(e[0] < e[2]);
    EXPECT_TRUE(e[0] < e[3]) << "upper case orders first";
    EXPECT_FALSE(e[0] == e[3]);
}

TEST_F(Packs, TheShippedListOffersItsInstalledPacks)
{
    const QDir shipped(QString::fromUtf8(ZB_TEST_SOURCE_DIR) + "/../data/Languages");
    CLanguagePacks packs(shipped);
    ASSERT_TRUE(packs.read(shipped.filePath("languages.xml"))) << packs.getErrorMessage().toStdString();
    QStringList installed;
    for (const CLanguageEntry& entry : packs.languages()) {
        if (entry.getInstalled())
            installed << entry.getCode();
    }
    EXPECT_EQ(installed, QStringList({"fr_FR", "de_DE", "es_ES"}));
    EXPECT_EQ(packs.languages().front().getCode(), QStringLiteral("en_US")) << "English has no pack: the page offers it";
}

}  // namespace language_pack_test
