// The capture of the inked screen under Xvfb, in namespaces of its own (its processes, its
// loopback), with a stub lesson program that the real launcher starts and a message server of
// the test's as "QuillonUniqueClass": a capture writes a PNG file and a gallery item package of
// it, puts the package on the clipboard, and then posts the paste message to a running lesson
// program after the recorded second, or starts it with "--capture" and blocks 4 s; a lesson
// program gone by then brings the problem message. A capture that cannot grab or write its
// picture changes nothing.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CCaptureController.h"
#include "CCaptureView.h"
#include "CMarkerDlg.h"
#include "CZentaDirectoryPath.h"
#include "ClientServicePort.h"
#include "FixedWait.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingIpcServer.h"
#include "TestOutput.h"
#include "RunProgram.h"
#include "ScreenGrab.h"
#include "TestPython.h"
#include "WindowMessages.h"
#include "XvfbFixture.h"

namespace marker_capture_tests {

constexpr int kNamespaceTimeMs = 60000;
constexpr int kWaitMs = 20000;

// The files of a folder whose names begin with `prefix` and end with `extension`.
std::set<std::string> FilesIn(const std::string& folder, const std::string& prefix, const std::string& extension)
{
    std::set<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() >= prefix.size() + extension.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
                files.insert(folder + "/" + name);
        }
        closedir(dir);
    }
    return files;
}

std::set<std::string> Without(const std::set<std::string>& all, const std::set<std::string>& before)
{
    std::set<std::string> added;
    for (const std::string& file : all)
        if (!before.count(file))
            added.insert(file);
    return added;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

unsigned Mode(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0xFFFFu;
}

// Fires a started timer now, as its time-out would.
void FireTimer(QTimer* timer)
{
    ASSERT_TRUE(timer && timer->isActive());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// What the next modal dialog showed; it is closed with its "Ok" as soon as it is up.
struct ModalAnswer {
    QString title;
    QStringList texts;
    Qt::WindowFlags flags;
    bool okCentred = false;
    bool answered = false;
    QPixmap picture;
};

void AnswerNextModal(ModalAnswer& answer)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        answer.title = modal->windowTitle();
        answer.flags = modal->windowFlags();
        answer.picture = modal->grab();
        for (QLabel* label : modal->findChildren<QLabel*>())
            answer.texts << label->text();
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("Ok")) {
                answer.okCentred = std::abs(button->geometry().center().x() - modal->rect().center().x()) <= 1;
                answer.answered = true;
                button->click();
            }
    });
    poll->start(10);
}

// The lines `python3 -c <program> <file>` printed.
std::string PythonOutput(const std::string& folder, const std::vector<std::string>& arguments)
{
    const std::string output = folder + "/python.out";
    std::vector<std::string> command = {zbtest::Python3()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(0, zbtest::RunProgram(command, environ, kWaitMs, output));
    return ReadFile(output);
}

class MarkerCaptureTest : public launchertest::LauncherTest {
protected:
    // Inside the namespaces: the X server, the application, the stub lesson program and the
    // controller with a parent widget.
    void StartDesktop()
    {
        m_server = std::make_unique<zbtest::XvfbServer>();
        ASSERT_TRUE(m_server->Running()) << m_server->Error();
        setenv("DISPLAY", m_server->Display().c_str(), 1);
        m_app = std::make_unique<QtTestApplication>("xcb", "zbmarker_tests");
        m_quillon = Stub("editor/bin/quillon");
        m_tempFolder = static_cast<const char*>(CZentaDirectoryPath::GetTempFileDirectoryPath().GetDirectoryPathStringA());
        m_pngsBefore = Pngs();
        m_itemsBefore = Items();
        m_parent = std::make_unique<QWidget>();
        m_controller = std::make_unique<CCaptureController>(m_parent.get());
    }

    void TearDown() override
    {
        m_controller.reset();
        m_parent.reset();
        m_app.reset();
        m_server.reset();
        launchertest::LauncherTest::TearDown();
    }

    // A lesson program that runs until Release, started and recorded before the capture.
    void RunQuillon()
    {
        Hold();
        ASSERT_EQ(0, m_launcher.StartQuillon(SW_SHOWNORMAL, false, L""));
        ASSERT_EQ(1u, Calls(1).size());
        ASSERT_TRUE(m_controller->IsQuillonRunning());
    }

    void Capture() { m_controller->CaptureScreen(CPoint(40, 30)); }

    QTimer* Timer(const char* name) const { return m_parent->findChild<QTimer*>(QString::fromLatin1(name)); }

    std::set<std::string> Pngs() const { return Without(FilesIn(m_tempFolder, "QLKTemp", ".png"), m_pngsBefore); }
    std::set<std::string> Items() const
    {
        return Without(FilesIn(m_tempFolder, "CaptureTemp", ".galleryitem"), m_itemsBefore);
    }

    static QString ClipboardItem()
    {
        const QString mark = QStringLiteral("application/marker-screen-capture");
        const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (!data || !data->hasFormat(mark) || !data->data(mark).isEmpty() || data->urls().size() != 1)
            return QString();
        return data->urls()[0].toLocalFile();
    }

    // Nothing of a stopped capture is kept: the clipboard still "before", no capture files, no
    // notice armed and no wait.
    void ExpectNothingKept() const
    {
        EXPECT_EQ(QString::fromLatin1("before"), QApplication::clipboard()->text());
        EXPECT_TRUE(Pngs().empty());
        EXPECT_TRUE(Items().empty());
        EXPECT_FALSE(Timer(CCaptureController::kNotifyTimerName));
        EXPECT_TRUE(m_waits.Waits().empty());
    }

    static UINT PasteMessage() { return RegisterIPCMessage(L"UM_BOARE_MARKER_PASTE"); }

    std::unique_ptr<zbtest::XvfbServer> m_server;
    std::unique_ptr<QtTestApplication> m_app;
    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<CCaptureController> m_controller;
    FixedWait::RecordedWaits m_waits;
    std::string m_quillon;
    std::string m_tempFolder;
    std::set<std::string> m_pngsBefore;
    std::set<std::string> m_itemsBefore;
};

TEST_F(MarkerCaptureTest, ARunningLessonProgramGetsOnePasteWithOneAfterTheSecondAndNothingIsStarted)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
    RecordingIpcServer quillon(L"QuillonUniqueClass");
    ASSERT_NO_FATAL_FAILURE(RunQuillon());

    Capture();
    EXPECT_FALSE(ClipboardItem().isEmpty()) << "the clipboard is set before the lesson program is told";
    EXPECT_TRUE(quillon.Messages().empty()) << "nothing is posted before the second is up";
    QTimer* notify = Timer(CCaptureController::kNotifyTimerName);
    ASSERT_TRUE(notify);
    EXPECT_TRUE(notify->isSingleShot());
    EXPECT_EQ(1000, notify->interval());
    ASSERT_NO_FATAL_FAILURE(FireTimer(notify));

    ASSERT_EQ(1u, quillon.WaitForIds(1).size());
    const std::vector<RecordingIpcServer::Message> messages = quillon.Messages();
    EXPECT_EQ(PasteMessage(), messages[0].id);
    EXPECT_EQ(std::vector<int>{1}, messages[0].arguments);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !Timer(CCaptureController::kNotifyTimerName); }, kWaitMs))
        << "a fired delay goes";
    EXPECT_FALSE(Timer(CCaptureController::kAlertTimerName));
    EXPECT_TRUE(m_waits.Waits().empty());
    EXPECT_TRUE(Calls(0).empty()) << "nothing started";
    Release();
}

// Through the marker dialog, as the ink layer asks for it.
TEST_F(MarkerCaptureTest, ALessonProgramThatDoesNotRunIsStartedOnceWithCaptureAndTheThreadBlocksFourSeconds)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
    RecordingIpcServer quillon(L"QuillonUniqueClass");
    zbtest::ClientServicePort noService;
    CMarkerDlg dialog;

    dialog.CaptureMarkerFromPoint(CPoint(700, 500));
    EXPECT_EQ(std::vector<unsigned long>{4000}, m_waits.Waits());
    const std::vector<launchertest::Call> calls = Calls(1);
    EXPECT_EQ((std::vector<launchertest::Call>{{m_quillon, "--capture", "--minimize"}}), calls);
    EXPECT_FALSE(dialog.findChild<QTimer*>(QString::fromLatin1(CCaptureController::kNotifyTimerName)));
    EXPECT_EQ(1u, Items().size());
    EXPECT_EQ(1u, Pngs().size());
    EXPECT_FALSE(ClipboardItem().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(quillon.Messages().empty()) << "no message when it was started";
}

TEST_F(MarkerCaptureTest, ALessonProgramGoneBeforeTheNoticeBringsTheProblemMessageASecondLater)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
    RecordingIpcServer quillon(L"QuillonUniqueClass");
    ASSERT_NO_FATAL_FAILURE(RunQuillon());
    Capture();
    const QString item = ClipboardItem();
    Release();
    ASSERT_TRUE(Ended(m_quillon));

    ASSERT_NO_FATAL_FAILURE(FireTimer(Timer(CCaptureController::kNotifyTimerName)));
    QTimer* alert = Timer(CCaptureController::kAlertTimerName);
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isSingleShot());
    EXPECT_EQ(1000, alert->interval());
    ModalAnswer answer;
    AnswerNextModal(answer);
    ASSERT_NO_FATAL_FAILURE(FireTimer(alert));

    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(QString::fromLatin1("ZENTA Marker"), answer.title);
    EXPECT_EQ(Qt::Tool, answer.flags & Qt::WindowType_Mask);
    EXPECT_TRUE(answer.flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(answer.okCentred);
    EXPECT_EQ(QStringList{QString::fromLatin1("There was a problem starting Quillon.  Annotations have not been saved")},
              answer.texts);
    EXPECT_TRUE(answer.picture.save(QString::fromStdString(zbtest::TestOutputFolder() + "/capture-problem.png")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(quillon.Messages().empty());
    EXPECT_EQ(item, ClipboardItem()) << "the clipboard stays";
    EXPECT_EQ(1u, Items().size());
    EXPECT_EQ(1u, Pngs().size());
    EXPECT_TRUE(Calls(0).empty()) << "nothing started";
}

// The start and the notice on their own: what each reports, what it starts, posts and waits.
TEST_F(MarkerCaptureTest, TheStartAndTheNoticeReportWhatHappened)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
    RecordingIpcServer quillon(L"QuillonUniqueClass");

    // A start that fails is not reported by the capture, but still blocks.
    ASSERT_EQ(0, std::remove(m_quillon.c_str()));
    EXPECT_FALSE(m_controller->StartQuillon());
    EXPECT_EQ(std::vector<unsigned long>{4000}, m_waits.Waits());
    m_waits.Clear();
    EXPECT_FALSE(m_controller->NotifyQuillonOfCapture()) << "nothing runs";
    EXPECT_TRUE(Timer(CCaptureController::kAlertTimerName)) << "the problem message is armed";

    Stub("editor/bin/quillon");
    Hold();
    EXPECT_TRUE(m_controller->StartQuillon());
    EXPECT_EQ(std::vector<unsigned long>{4000}, m_waits.Waits());
    EXPECT_EQ((std::vector<launchertest::Call>{{m_quillon, "--capture", "--minimize"}}), Calls(1));
    ASSERT_TRUE(m_controller->IsQuillonRunning());
    m_waits.Clear();

    EXPECT_TRUE(m_controller->StartQuillon()) << "it runs already";
    EXPECT_TRUE(m_waits.Waits().empty());
    EXPECT_TRUE(m_controller->NotifyQuillonOfCapture());
    ASSERT_EQ(1u, quillon.WaitForIds(1).size());
    EXPECT_EQ(PasteMessage(), quillon.Messages()[0].id);
    EXPECT_TRUE(Calls(0).empty()) << "started once";
    Release();
}

// The view goes with the widget it was made with: the controller then does nothing at all.
TEST_F(MarkerCaptureTest, WithoutItsViewTheControllerDoesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
    RecordingIpcServer quillon(L"QuillonUniqueClass");
    QApplication::clipboard()->setText(QString::fromLatin1("before"));
    m_parent.reset();

    Capture();
    EXPECT_FALSE(m_controller->CaptureScreenToGalleryItem(CPoint(0, 0)));
    EXPECT_FALSE(m_controller->StartQuillon());
    EXPECT_FALSE(m_controller->NotifyQuillonOfCapture());
    m_controller.reset();

    EXPECT_TRUE(Pngs().empty());
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(QString::fromLatin1("before"), QApplication::clipboard()->text());
    EXPECT_TRUE(m_waits.Waits().empty());
    EXPECT_TRUE(Calls(0).empty()) << "nothing started";
    QCoreApplication::processEvents();
    EXPECT_TRUE(quillon.Messages().empty());
}

TEST_F(MarkerCaptureTest, TwoCapturesMakeTwoPairsOfOwnerOnlyFilesAndTheClipboardHoldsTheLast)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
    Capture();
    const QString first = ClipboardItem();
    Capture();
    const QString second = ClipboardItem();

    EXPECT_EQ(2u, Pngs().size());
    const std::set<std::string> items = Items();
    EXPECT_EQ((std::set<std::string>{first.toStdString(), second.toStdString()}), items);
    EXPECT_NE(first, second);
    for (const std::set<std::string>& files : {Pngs(), items})
        for (const std::string& file : files)
            EXPECT_EQ(0600u, Mode(file)) << file;
    EXPECT_EQ((std::vector<unsigned long>{4000, 4000}), m_waits.Waits());
    EXPECT_EQ(2u, Calls(2).size());
}

// The package holds the photograph of screen 0 with what is on it, as an image annotation that
// names the PNG file; the picture was read from the PNG file's full path.
TEST_F(MarkerCaptureTest, ThePackageHoldsAnImageAnnotationOfThePhotographOfScreenZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
    QWidget ink(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    ink.setGeometry(100, 200, 300, 150);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(250, 20, 10));
    ink.setPalette(palette);
    ink.setAutoFillBackground(true);
    ink.show();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            QImage screen;
            return GrabScreen(screen, 0, 150, 250, 1, 1) && screen.pixel(0, 0) == qRgb(250, 20, 10);
        },
        kWaitMs));

    EXPECT_TRUE(m_controller->CaptureScreenToGalleryItem(CPoint(40, 30)));
    ASSERT_EQ(1u, Pngs().size());
    const std::string png = *Pngs().begin();
    const QImage photograph(QString::fromStdString(png));
    ASSERT_EQ(QSize(1280, 1024), photograph.size());
    EXPECT_EQ(qRgb(250, 20, 10), photograph.pixel(250, 275));
    EXPECT_EQ(qRgb(250, 20, 10), photograph.pixel(100, 200));
    EXPECT_NE(qRgb(250, 20, 10), photograph.pixel(99, 200));

    const std::string item = ClipboardItem().toStdString();
    ASSERT_FALSE(item.empty());
    const std::string listing = PythonOutput(m_root, {"-m", "zipfile", "-l", item});
    EXPECT_NE(std::string::npos, listing.find("page0.svg")) << listing;
    EXPECT_NE(std::string::npos, listing.find("imsmanifest.xml")) << listing;
    EXPECT_NE(std::string::npos, listing.find("metadata.xml")) << listing;
    const std::string page = PythonOutput(
        m_root, {"-c", "import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('page0.svg').decode())",
                 item});
    const std::string name = png.substr(png.rfind('/') + 1);
    EXPECT_NE(std::string::npos, page.find("<image")) << page;
    EXPECT_NE(std::string::npos, page.find("comment=\"" + name + "\"")) << page;
    EXPECT_NE(std::string::npos, page.find("width=\"1280.00\" height=\"1024.00\"")) << page;
    EXPECT_EQ(std::string::npos, page.find(m_tempFolder)) << "no local path in the package: " << page;
    // The package's picture is the PNG file, read through the path the annotation was given.
    const std::string picture = m_root + "/picture.png";
    PythonOutput(m_root, {"-c",
                          "import sys, zipfile\n"
                          "z = zipfile.ZipFile(sys.argv[1])\n"
                          "n = [n for n in z.namelist() if n.startswith('images/')]\n"
                          "open(sys.argv[2], 'wb').write(z.read(n[0]) if len(n) == 1 else b'')",
                          item, picture});
    EXPECT_EQ(ReadFile(png), ReadFile(picture));
}

TEST_F(MarkerCaptureTest, ACaptureThatCannotGrabOrWriteItsPictureChangesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
    RecordingIpcServer quillon(L"QuillonUniqueClass");
    QApplication::clipboard()->setText(QString::fromLatin1("before"));
    const std::string display = m_server->Display();

    const std::string runtime = getenv("XDG_RUNTIME_DIR");
    const std::string open = m_root + "/open";
    ASSERT_EQ(0, ::mkdir(open.c_str(), 0755));
    // Capture files that fell into the root folder (taken away again).
    const auto inRoot = [] {
        std::set<std::string> files = FilesIn("/", "QLKTemp", ".png");
        files.merge(FilesIn("/", "CaptureTemp", ".galleryitem"));
        return files;
    };
    const std::set<std::string> rootBefore = inRoot();
    enum Fault { kNoDisplay, kNoFolder, kNoPrivateFolder };
    struct Case {
        const char* what;
        Fault fault;
    };
    for (const Case c : {Case{"no display", kNoDisplay}, Case{"no folder for the picture", kNoFolder},
                         Case{"no private temporary folder", kNoPrivateFolder}}) {
        SCOPED_TRACE(c.what);
        if (c.fault == kNoDisplay)
            setenv("DISPLAY", ":9999", 1);
        else if (c.fault == kNoFolder)
            CZentaDirectoryPath::SetTempFileDirectoryPath(CZentaDirectoryPath(CAtlString((m_root + "/gone/deeper").c_str())));
        else
            setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_controller->CaptureScreenToGalleryItem(CPoint(0, 0)));
        Capture();
        const std::string errors = testing::internal::GetCapturedStderr();
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        CZentaDirectoryPath::SetTempFileDirectoryPath(CZentaDirectoryPath());

        const std::set<std::string> strays = Without(inRoot(), rootBefore);
        for (const std::string& stray : strays)
            std::remove(stray.c_str());
        EXPECT_TRUE(strays.empty()) << "capture files in the root folder";
        EXPECT_NE(std::string::npos, errors.find("Marker: the screen capture stopped")) << errors;
        ExpectNothingKept();
    }
    EXPECT_TRUE(Calls(0).empty()) << "nothing started";
    QCoreApplication::processEvents();
    EXPECT_TRUE(quillon.Messages().empty());
}

// A package that cannot be made (every name of its work folder is taken) stops the capture as
// well: its PNG file goes with it and nothing is handed on.
TEST_F(MarkerCaptureTest, ACaptureWhosePackageCannotBeMadeLeavesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
    RecordingIpcServer quillon(L"QuillonUniqueClass");
    QApplication::clipboard()->setText(QString::fromLatin1("before"));
    const std::string folder = m_tempFolder.back() == '/' ? m_tempFolder : m_tempFolder + "/";
    std::vector<std::string> taken;
    for (int n = 0; n < 1000; ++n) {
        taken.push_back(folder + "zentagallery" + (n > 0 ? std::to_string(n) : std::string()));
        ASSERT_TRUE(std::ofstream(taken.back()).good()) << taken.back();
    }
    testing::internal::CaptureStderr();
    Capture();
    const std::string errors = testing::internal::GetCapturedStderr();
    for (const std::string& file : taken)
        std::remove(file.c_str());

    EXPECT_NE(std::string::npos, errors.find("the gallery item file could not be made")) << errors;
    ExpectNothingKept();
    EXPECT_TRUE(Calls(0).empty()) << "nothing started";
    QCoreApplication::processEvents();
    EXPECT_TRUE(quillon.Messages().empty());
}

}  // namespace marker_capture_tests
