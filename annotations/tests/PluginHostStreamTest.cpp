// The streams a plug-in host window serves the test plug-in: page-location answers, files of the
// movie's folder in chunks of at most 1 MiB, and the requests it drops.

#include "MimeType.h"
#include "PluginHostTestSupport.h"

#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The plug-in host, GTK and the Qt platform are set up once per process.
RUN_CASES_IN_PROCESSES_OF_THEIR_OWN(PluginHostStream);

constexpr uint32_t kEveryStreamEnd = 9869;

QByteArray PatternBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

// Each write starts where the last one ended.
bool WritesFollowEachOther(const zbtest::PluginStream& stream)
{
    int32_t offset = 0;
    for (size_t i = 0; i < stream.writeOffsets.size(); ++i) {
        if (stream.writeOffsets[i] != offset)
            return false;
        offset += stream.writeLengths[i];
    }
    return true;
}

}  // namespace

class PluginHostStream : public zbtest::PluginHostWindowTest {
protected:
    // Asks for the URL as the plug-in does, then for a page location as a marker, and waits until
    // both were handled. Returns the index of the URL's stream, -1 when none was made for it.
    int RequestThroughPlugin(const std::string& url, void* notifyData)
    {
        const size_t before = m_record->streams.size();
        EXPECT_EQ(NPERR_NO_ERROR, m_record->browser->geturlnotify(m_record->instance, url.c_str(), nullptr, notifyData));
        const int markers = Notifications(&m_marker);
        EXPECT_EQ(NPERR_NO_ERROR, m_record->browser->geturlnotify(m_record->instance, "javascript:top.location",
                                                                  nullptr, &m_marker));
        EXPECT_EQ(before, m_record->streams.size()) << "nothing is served inside the plug-in's call";
        EXPECT_TRUE(NotifiedWithin(&m_marker, markers + 1)) << url;
        const size_t made = m_record->streams.size() - before;
        return made == 2 ? static_cast<int>(before) : -1;
    }

    QString PageLocationAnswer() const { return "file://" + m_folder + "/test.html__flashplugin_unique__"; }

    int m_marker = 0;
};

TEST_F(PluginHostStream, PageLocationIsAnsweredInChunks)
{
    int askedOnNew = 0;
    m_record->requestsOnNew = {{"javascript:top.location+\"__flashplugin_unique__\"", &askedOnNew}};
    m_record->writeReady = 7;
    StartInstance();
    EXPECT_EQ(std::vector<NPError>{NPERR_NO_ERROR}, m_record->requestAnswers);
    EXPECT_TRUE(m_record->streams.empty()) << "served from a timer, not inside new-instance";
    ASSERT_TRUE(NotifiedWithin(&askedOnNew));

    struct Row {
        std::string url;
        int32_t writeReady;
    };
    const Row rows[] = {
        {"javascript:top.location+\"__flashplugin_unique__\"", 7},
        {"javascript:window.location.href", 1 << 20},
        {"javascript:top.location", 1},
    };
    const std::string answer = PageLocationAnswer().toStdString();
    const size_t first = m_record->streams.size() - 1;
    for (const Row& row : rows) {
        if (&row != rows) {
            m_record->writeReady = row.writeReady;
            const int before = Notifications(const_cast<Row*>(&row));
            ASSERT_EQ(NPERR_NO_ERROR,
                      m_record->browser->geturlnotify(m_record->instance, row.url.c_str(), nullptr, (void*)&row));
            ASSERT_TRUE(NotifiedWithin((void*)&row, before + 1)) << row.url;
        }
        const size_t index = first + static_cast<size_t>(&row - rows);
        ASSERT_LT(index, m_record->streams.size());
        const zbtest::PluginStream& stream = m_record->streams[index];
        EXPECT_EQ(row.url, stream.url);
        EXPECT_EQ("text/plain", stream.mimeType);
        EXPECT_FALSE(stream.seekable);
        EXPECT_EQ(kEveryStreamEnd, stream.end);
        EXPECT_EQ(0u, stream.lastModified);
        EXPECT_EQ(answer, stream.data) << row.url;
        const size_t chunks = (answer.size() + row.writeReady - 1) / row.writeReady;
        EXPECT_EQ(chunks, stream.writeLengths.size()) << row.url;
        for (int32_t length : stream.writeLengths)
            EXPECT_LE(length, row.writeReady);
        EXPECT_EQ(static_cast<int32_t>(answer.size()),
                  std::accumulate(stream.writeLengths.begin(), stream.writeLengths.end(), 0));
        EXPECT_TRUE(WritesFollowEachOther(stream));
        EXPECT_EQ(NPRES_DONE, stream.destroyReason);
    }
    ASSERT_EQ(3u, m_record->notifications.size()) << "one notice a request";
    EXPECT_EQ(&askedOnNew, m_record->notifications[0].notifyData);
    EXPECT_EQ(rows[0].url, m_record->notifications[0].url);
    for (const zbtest::PluginUrlNotify& notify : m_record->notifications)
        EXPECT_EQ(NPRES_DONE, notify.reason);
}

TEST_F(PluginHostStream, RequestedFilesComeOnlyFromTheMovieFolder)
{
    const QString outside = QString::fromStdString(zbtest::SandboxPath("outside"));
    zbtest::WritePluginTestFile(m_folder + "/CLIP.FLV", "flv-data");
    zbtest::WritePluginTestFile(m_folder + "/README", "readme");
    zbtest::WritePluginTestFile(m_folder + "/.hidden", "hidden");
    zbtest::WritePluginTestFile(m_folder + "/Javascript:top.location", "not a query");
    zbtest::WritePluginTestFile(m_folder + "/inside.png", "png");
    zbtest::WritePluginTestFile(m_folder + "/sub/deep.xml", "<x/>");
    zbtest::WritePluginTestFile(outside + "/secret.txt", "secret");
    ASSERT_EQ(0, symlink("../outside/secret.txt", (m_folder + "/link.txt").toLocal8Bit().constData()));
    ASSERT_EQ(0, symlink("../outside", (m_folder + "/linkdir").toLocal8Bit().constData()));
    StartInstance();

    struct Row {
        std::string url;
        bool served;
        std::string mimeType;
        std::string data;
    };
    const std::string folder = m_folder.toStdString();
    const Row rows[] = {
        {"CLIP.FLV", true, "video/x-flv", "flv-data"},
        {"README", true, "application/octet-stream", "readme"},
        {".hidden", true, "application/octet-stream", "hidden"},
        {"Javascript:top.location", true, "application/octet-stream", "not a query"},
        {folder + "/inside.png", true, "image/png", "png"},
        {"sub/deep.xml", true, "application/xml", "<x/>"},
        {"sub/../inside.png", true, "image/png", "png"},
        {"missing.swf", false, "", ""},
        {"../outside/secret.txt", false, "", ""},
        {outside.toStdString() + "/secret.txt", false, "", ""},
        {"link.txt", false, "", ""},
        {"linkdir/secret.txt", false, "", ""},
        {"", false, "", ""},
    };
    for (const Row& row : rows) {
        const int index = RequestThroughPlugin(row.url, (void*)&row);
        if (!row.served) {
            EXPECT_EQ(-1, index) << row.url;
            EXPECT_EQ(0, Notifications((void*)&row)) << "a dropped request is not told: " << row.url;
            continue;
        }
        ASSERT_GE(index, 0) << row.url;
        const zbtest::PluginStream& stream = m_record->streams[index];
        EXPECT_EQ(row.url, stream.url);
        EXPECT_EQ(row.mimeType, stream.mimeType) << row.url;
        EXPECT_TRUE(stream.seekable);
        EXPECT_EQ(kEveryStreamEnd, stream.end);
        EXPECT_EQ(row.data, stream.data) << row.url;
        EXPECT_EQ(NPRES_DONE, stream.destroyReason);
        EXPECT_EQ(1, Notifications((void*)&row)) << row.url;
    }
}

TEST_F(PluginHostStream, FilesComeInChunksOfAtMostOneMebibyte)
{
    StartInstance();
    struct Row {
        int size;
        int32_t writeReady;
        std::vector<int32_t> writes;
    };
    const Row rows[] = {
        {1048576, 0x7fffffff, {1048576}},
        {1048577, 0x7fffffff, {1048576, 1}},
        {0, 0x7fffffff, {}},
        {5, 2, {2, 2, 1}},
        {3, -1, {}},
    };
    for (const Row& row : rows) {
        const QString name = QString("size-%1.bin").arg(row.size);
        const QByteArray bytes = PatternBytes(row.size);
        zbtest::WritePluginTestFile(m_folder + "/" + name, bytes);
        m_record->writeReady = row.writeReady;
        const int index = RequestThroughPlugin(name.toStdString(), (void*)&row);
        ASSERT_GE(index, 0) << row.size;
        const zbtest::PluginStream& stream = m_record->streams[index];
        EXPECT_EQ("application/octet-stream", stream.mimeType);
        EXPECT_EQ(kEveryStreamEnd, stream.end) << "whatever the size";
        EXPECT_EQ(row.writes, stream.writeLengths) << row.size << " bytes, ready for " << row.writeReady;
        if (row.writeReady > 0) {
            EXPECT_TRUE(stream.data == bytes.toStdString()) << row.size;
            EXPECT_TRUE(WritesFollowEachOther(stream));
            EXPECT_EQ(NPRES_DONE, stream.destroyReason);
        }
    }
}

// A plug-in that is never ready would otherwise be asked for ever.
TEST_F(PluginHostStream, WriteReadyOfZeroOrLessEndsTheStream)
{
    NSPluginHostWnd& window = StartInstance();
    zbtest::WritePluginTestFile(m_folder + "/CLIP.FLV", "flv-data");
    struct Row {
        QString url;
        int32_t writeReady;
    };
    const Row rows[] = {
        {"CLIP.FLV", 0},
        {"CLIP.FLV", -1},
        {"javascript:top.location", 0},
        {"javascript:window.location", -5},
    };
    for (const Row& row : rows) {
        m_record->writeReady = row.writeReady;
        const size_t index = m_record->streams.size();
        EXPECT_EQ(NPERR_GENERIC_ERROR, window.newStream(row.url, (void*)&row)) << row.url.toStdString();
        ASSERT_EQ(index + 1, m_record->streams.size());
        const zbtest::PluginStream& stream = m_record->streams[index];
        EXPECT_EQ(1, stream.writeReadyCalls);
        EXPECT_TRUE(stream.writeLengths.empty());
        EXPECT_EQ(NPRES_NETWORK_ERR, stream.destroyReason);
        ASSERT_EQ(1, Notifications((void*)&row));
        EXPECT_EQ(NPRES_NETWORK_ERR, m_record->notifications.back().reason);
    }
}

// The container streams the movie itself, even when the movie is a link to elsewhere.
TEST_F(PluginHostStream, MovieStreamIsServedDirectly)
{
    NSPluginHostWnd& window = StartInstance();
    ASSERT_EQ(NPERR_NO_ERROR, window.newStream(m_movie, nullptr));
    ASSERT_EQ(1u, m_record->streams.size());
    const zbtest::PluginStream& stream = m_record->streams[0];
    EXPECT_EQ(m_movie.toStdString(), stream.url);
    EXPECT_EQ("application/x-shockwave-flash", stream.mimeType);
    EXPECT_TRUE(stream.seekable);
    EXPECT_EQ(kEveryStreamEnd, stream.end);
    EXPECT_EQ(nullptr, stream.notifyData);
    EXPECT_TRUE(stream.data == m_movieBytes.toStdString());
    EXPECT_EQ(NPRES_DONE, stream.destroyReason);
    EXPECT_TRUE(m_record->notifications.empty()) << "no notice without notify data";

    const QString elsewhere = QString::fromStdString(zbtest::SandboxPath("elsewhere/real.swf"));
    zbtest::WritePluginTestFile(elsewhere, "real movie");
    const QString linked = m_folder + "/linked.swf";
    ASSERT_EQ(0, symlink(elsewhere.toLocal8Bit().constData(), linked.toLocal8Bit().constData()));
    m_window = std::make_unique<NSPluginHostWnd>(QRect(0, 0, 100, 50), m_folder, linked);
    ASSERT_EQ(NPERR_NO_ERROR, m_window->CreatePluginInstance(QRect(0, 0, 100, 50)));
    ASSERT_EQ(NPERR_NO_ERROR, m_window->newStream(linked, nullptr));
    ASSERT_EQ(2u, m_record->streams.size());
    EXPECT_EQ("real movie", m_record->streams[1].data);
}

// Paths go to the plug-in and come back in the file names' own encoding (UTF-8), so a movie in a
// folder named outside Latin-1 gets its real path and the files it asks for by it.
TEST_F(PluginHostStream, PathsOutsideLatin1KeepTheirNames)
{
    const QString folder = m_folder + QString::fromUtf8("/\xd0\xa4\xd0\xb8\xd0\xbb\xd1\x8c\xd0\xbc");
    const QString movie = folder + "/movie.swf";
    zbtest::WritePluginTestFile(movie, m_movieBytes);
    zbtest::WritePluginTestFile(folder + "/clip.flv", "flv-data");
    m_window = std::make_unique<NSPluginHostWnd>(QRect(0, 0, 100, 50), folder, movie);
    ASSERT_EQ(NPERR_NO_ERROR, m_window->CreatePluginInstance(QRect(0, 0, 100, 50)));
    ASSERT_EQ(1u, m_record->news.size());
    ASSERT_FALSE(m_record->news[0].arguments.empty());
    EXPECT_EQ(movie.toStdString(), m_record->news[0].arguments[0].second);

    int notify = 0;
    const int index = RequestThroughPlugin((folder + "/clip.flv").toStdString(), &notify);
    ASSERT_GE(index, 0);
    EXPECT_EQ("flv-data", m_record->streams[index].data);
    EXPECT_EQ("file://" + folder.toStdString() + "/test.html__flashplugin_unique__",
              m_record->streams[index + 1].data);
}

// Data is written whatever new-stream answered; a refused file stream ends unannounced with the
// plug-in's code, a refused page location as usual.
TEST_F(PluginHostStream, RefusedNewStream)
{
    NSPluginHostWnd& window = StartInstance();
    zbtest::WritePluginTestFile(m_folder + "/CLIP.FLV", "flv-data");
    m_record->newStreamAnswer = NPERR_GENERIC_ERROR;
    int fileNotify = 0;
    EXPECT_EQ(NPERR_GENERIC_ERROR, window.newStream("CLIP.FLV", &fileNotify));
    ASSERT_EQ(1u, m_record->streams.size());
    EXPECT_EQ("flv-data", m_record->streams[0].data);
    EXPECT_EQ(-1, m_record->streams[0].destroyReason);
    EXPECT_EQ(0, Notifications(&fileNotify));

    int pageNotify = 0;
    EXPECT_EQ(NPERR_GENERIC_ERROR, window.newStream("javascript:top.location", &pageNotify));
    ASSERT_EQ(2u, m_record->streams.size());
    EXPECT_EQ(PageLocationAnswer().toStdString(), m_record->streams[1].data);
    EXPECT_EQ(NPRES_DONE, m_record->streams[1].destroyReason);
    EXPECT_EQ(1, Notifications(&pageNotify));
}

TEST(PluginHostMimeType, ByExtensionInAnyCase)
{
    const std::pair<const char*, const char*> rows[] = {
        {"swf", "application/x-shockwave-flash"}, {"FLV", "video/x-flv"}, {"Jpeg", "image/jpeg"},
        {"htm", "text/html"}, {"xhtml", "application/xhtml+xml"}, {"js", "application/x-javascript"},
        {"text", "text/plain"}, {"TIF", "image/tiff"}, {"svg", "image/svg+xml"},
        {"rss", "application/rss+xml"}, {"xsl", "text/xsl"}, {"mng", "video/x-mng"},
        {"mp3", "application/octet-stream"}, {"", "application/octet-stream"},
        {"swf ", "application/octet-stream"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(QString(row.second), MimeType::getMimeTypeForExtension(row.first)) << row.first;
}
