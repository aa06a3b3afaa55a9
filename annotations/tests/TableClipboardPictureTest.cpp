// Pictures of the clipboard HTML of a table: files in a temporary folder whose path holds blanks
// and an ampersand, "src" as an encoded local URL, and the files of one export removed by the next.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "CTableData.h"
#include "CZentaDirectoryPath.h"
#include "TableTestSupport.h"

namespace table_clipboard_picture_test {
using namespace table_test_support;

// Temporary files go to a folder "clip board & more" below the private one while it lives.
class OddTempFolder {
public:
    OddTempFolder()
    {
        const QString base = QString::fromStdWString(
            std::wstring(CZentaDirectoryPath::GetTempDirectoryPath().GetDirectoryPathString().GetString()));
        m_path = QDir(base).filePath("clip board & more");
        QDir().mkpath(m_path);
        CZentaDirectoryPath::SetTempFileDirectoryPath(CZentaDirectoryPath(CAtlString(m_path.toStdWString().c_str())));
    }
    ~OddTempFolder()
    {
        CZentaDirectoryPath::SetTempFileDirectoryPath(CZentaDirectoryPath());
        QDir(m_path).removeRecursively();
    }
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// The "src" of every img of the body, as written.
std::vector<std::string> PictureSources(const std::string& body)
{
    TiXmlDocument document;
    document.Parse(body.c_str());
    std::vector<std::string> sources;
    TiXmlElement* table = document.FirstChildElement("TABLE");
    if (!table)
        return sources;
    for (TiXmlElement* tr = table->FirstChildElement("TR"); tr; tr = tr->NextSiblingElement("TR"))
        for (TiXmlElement* td = tr->FirstChildElement("TD"); td; td = td->NextSiblingElement("TD"))
            for (TiXmlElement* span = td->FirstChildElement("span"); span; span = span->NextSiblingElement("span"))
                if (TiXmlElement* img = span->FirstChildElement("img"))
                    sources.push_back(img->Attribute("src") ? img->Attribute("src") : "");
    return sources;
}

// The export's picture files in the folder, sorted (pictures read for the cells keep files of
// their own there).
QStringList ExportPictures(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QStringList() << "QLKTemp*.png", QDir::Files);
    files.sort();
    return files;
}

QString LocalFile(const std::string& source) { return QUrl::fromEncoded(QByteArray(source.c_str())).toLocalFile(); }

TEST(TableClipboardPicture, SourceIsTheEncodedUrlOfAFileInAFolderWithBlanks)
{
    const OddTempFolder folder;
    CTableData table(nullptr, 400, 200, 1, 2);
    table.SetCellContent(0, MakePicture(40, 20, 0, 0, 40, 20), nullptr, nullptr);
    // Placing fitted it to its cell; the export draws it at the raw size that fits.
    table.GetCell(0)->GetContent()->put_RawPosition(0, 0, 40, 20);
    const std::string body = table.CreateHTMLBody().GetString();
    const std::vector<std::string> sources = PictureSources(body);
    ASSERT_EQ(1u, sources.size()) << body;
    const std::string& src = sources[0];
    EXPECT_EQ(0u, src.rfind("file:///", 0)) << src;
    EXPECT_NE('/', src.at(8)) << "three slashes, not four: " << src;
    EXPECT_EQ(std::string::npos, src.find(' ')) << "blanks are encoded: " << src;
    EXPECT_NE(std::string::npos, src.find("clip%20board")) << src;
    const QString path = LocalFile(src);
    EXPECT_EQ(folder.path(), QFileInfo(path).absolutePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("QLKTemp"));
    const QImage picture(path, "PNG");
    EXPECT_EQ(QSize(40, 20), picture.size());
}

TEST(TableClipboardPicture, EachExportReplacesAllPicturesOfThePreviousOne)
{
    const OddTempFolder folder;
    CTableData table(nullptr, 400, 200, 1, 2);
    table.SetCellContent(0, MakePicture(40, 20, 0, 0, 40, 20), nullptr, nullptr);
    table.SetCellContent(1, MakePicture(30, 30, 0, 0, 30, 30), nullptr, nullptr);
    const std::vector<std::string> first = PictureSources(table.CreateHTMLBody().GetString());
    ASSERT_EQ(2u, first.size());
    EXPECT_NE(first[0], first[1]) << "one file per picture";
    for (const std::string& src : first)
        EXPECT_TRUE(QFileInfo::exists(LocalFile(src))) << src;

    EXPECT_EQ(2, ExportPictures(folder.path()).size());

    // The clipboard string is an export too; names may be given again, but only its own files stay.
    const std::string html = table.GetHTMLString().GetString();
    const std::vector<std::string> second = PictureSources(html.substr(html.find("<TABLE")));
    ASSERT_EQ(2u, second.size()) << html;
    QStringList expected;
    for (const std::string& src : second)
        expected << QFileInfo(LocalFile(src)).fileName();
    expected.sort();
    EXPECT_EQ(expected, ExportPictures(folder.path()));

    // Another table's export removes this one's pictures as well.
    CTableData other(nullptr, 100, 100, 1, 1);
    other.CreateHTMLBody();
    EXPECT_TRUE(ExportPictures(folder.path()).isEmpty()) << ExportPictures(folder.path()).join(", ").toStdString();
}

}  // namespace table_clipboard_picture_test
