// The toolbar controller on a private X server: the toolbar built from the shipped or the user's
// document, where it stands, the unpacked documents, the pictures, restoring and saving.
#include "CHoverdeckController.h"
#include "ClientServicePort.h"
#include "CIPCClient.h"
#include "CZentaDirectoryPath.h"
#include "WindowMessages.h"
#include "FileSizeLimit.h"
#include "FtWndController.h"
#include "CFloatingToolWnd.h"
#include "PictureChecks.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "SDImage.h"
#include "TestOutput.h"
#include "XvfbFixture.h"
#include "ZmlButtonView.h"
#include "ZmlDocumentModel.h"
#include "ZmlImageModel.h"
#include "ZmlPanelModel.h"
#include "ZmlStateGroupModel.h"
#include "ZmlSeparatorView.h"
#include "ZmlStateGroupView.h"
#include "ZmlToggleButtonView.h"
#include "ZmlToolbarView.h"
#include "ZmlWindowView.h"
#include "ZmlWidgetModel.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int kSetUpWaitMs = 5000;

QString Q(const CAtlString& text)
{
    return QString::fromWCharArray(text.GetString(), text.GetLength());
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString TempFolder()
{
    return Q(CZentaDirectoryPath::GetTempFileDirectoryPath().GetDirectoryPathString());
}

// The files of the temporary folder whose names begin with the prefix.
QStringList TempFilesNamed(const QString& prefix)
{
    return QDir(TempFolder()).entryList({prefix + "*"}, QDir::Files);
}

// While it lives, the temporary folder lies below a plain file, so nothing can be unpacked.
class NoTempFolder {
public:
    NoTempFolder() : m_saved(CZentaDirectoryPath::GetTempFileDirectoryPath())
    {
        const QString blocker = QDir::homePath() + "/not-a-folder";
        EXPECT_TRUE(WriteAll(blocker, "file"));
        CZentaDirectoryPath::SetTempFileDirectoryPath(
            CZentaDirectoryPath(CAtlString((blocker + "/tmp").toStdWString().c_str())));
    }
    ~NoTempFolder() { CZentaDirectoryPath::SetTempFileDirectoryPath(m_saved); }
    NoTempFolder(const NoTempFolder&) = delete;
    NoTempFolder& operator=(const NoTempFolder&) = delete;

private:
    CZentaDirectoryPath m_saved;
};

class ToolbarSetUpTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbtoolbar_tests");
        QCoreApplication::setOrganizationName("ZENTA Technologies");
    }
    void TearDown() override
    {
        controller.reset();
        m_application.reset();
    }

    // Whatever runs on the machine, the SDK client meets no service.
    zbtest::ClientServicePort m_noService;

    QString UserDocument() const
    {
        return QDir::homePath() + "/.config/ZENTA Technologies/Hoverdeck.xml";
    }
    // The shipped document with the window "main" at (x, y) and its tab right of it, as the
    // user's (as a save leaves them).
    void WriteUserDocumentAt(int x, int y)
    {
        QByteArray text = ReadAll(":HoverdeckDefault.xml");
        ASSERT_FALSE(text.isEmpty());
        const QByteArray place = "id=\"main\" fX=\"50\" fY=\"500\"";
        const QByteArray tab = "id=\"Window.tab\"";
        ASSERT_TRUE(text.contains(place));
        ASSERT_TRUE(text.contains(tab));
        text.replace(place, "id=\"main\" fX=\"" + QByteArray::number(x) + "\" fY=\"" + QByteArray::number(y) + "\"");
        text.replace(tab, tab + " fX=\"" + QByteArray::number(x + 42) + "\" fY=\"" + QByteArray::number(y) + "\"");
        ASSERT_TRUE(WriteAll(UserDocument(), text));
    }
    FtWndController& Start()
    {
        controller = std::make_unique<FtWndController>(nullptr);
        controller->ZmlInitialize();
        return *controller;
    }
    CFloatingToolWnd& ShownWindow()
    {
        CFloatingToolWnd* window = controller->GetFtWndPtr();
        controller->ShowWindow(true);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, kSetUpWaitMs));
        return *window;
    }
    static QRect Screen() { return QApplication::desktop()->screenGeometry(); }

    std::unique_ptr<FtWndController> controller;

private:
    std::unique_ptr<QtTestApplication> m_application;
};

struct ToolCase {
    const wchar_t* id;
    const char* kind;
};

const char* KindOf(ZmlWidgetView* view)
{
    if (dynamic_cast<ZmlToggleButtonView*>(view))
        return "toggle";
    if (dynamic_cast<ZmlButtonView*>(view))
        return "button";
    if (dynamic_cast<ZmlStateGroupView*>(view))
        return "state group";
    if (dynamic_cast<ZmlSeparatorView*>(view))
        return "separator";
    return "other";
}

TEST_F(ToolbarSetUpTest, TheShippedToolbarListsItsToolsTopToBottomWithTheMouseToolChecked)
{
    const ToolCase tools[] = {
        {L"Button.mouse", "toggle"},     {L"Button.pen", "toggle"},    {L"Button.highlighter", "toggle"},
        {L"Button.eraser", "toggle"},    {L"Button.line", "toggle"},   {L"Button.shape", "toggle"},
        {L"RightMouseClick", "state group"}, {L"Button.keyboard", "button"}, {L"Button.quillon", "button"},
        {L"", "separator"},              {L"Button.undo", "button"},   {L"Button.customize", "button"},
    };
    Start();
    const auto toolbar = controller->GetToolbarView();
    ASSERT_TRUE(toolbar);
    const auto& children = *toolbar->WidgetViews();
    ASSERT_EQ(children.size(), std::size(tools));
    float previousY = -1;
    for (size_t i = 0; i < children.size(); ++i) {
        const auto& view = children[i];
        EXPECT_EQ(Q(view->GetId()), QString::fromWCharArray(tools[i].id)) << "tool " << i;
        EXPECT_STREQ(KindOf(view.get()), tools[i].kind) << "tool " << i;
        EXPECT_GT(view->GetViewY(), previousY) << "tool " << i << " below the one before";
        previousY = view->GetViewY();
        if (auto* toggle = dynamic_cast<ZmlToggleButtonView*>(view.get()))
            EXPECT_EQ(toggle->IsChecked(), i == 0) << "tool " << i;
    }
    EXPECT_EQ(controller->GetSelectedTool(), children[0].get());
    EXPECT_FALSE(controller->GetFtWndPtr()->isVisible()) << "hidden until shown";
}

TEST_F(ToolbarSetUpTest, TheShippedToolbarStandsAtTheLeftEdgeCentredVerticallyAndIsSavedAsAScreenshot)
{
    Start();
    CFloatingToolWnd& window = ShownWindow();
    EXPECT_EQ(window.windowTitle(), QString("Hoverdeck"));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.width(), 42);
    EXPECT_GT(window.height(), 12 * 30);
    EXPECT_EQ(window.x(), Screen().left());
    EXPECT_EQ(window.y(), Screen().top() + (Screen().height() - window.height()) / 2);

    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return window.isVisible(); }, kSetUpWaitMs));
    const QImage shot = window.grab().toImage();
    EXPECT_FALSE(zbtest::OneColour(shot));
    EXPECT_TRUE(shot.save(QString::fromStdString(zbtest::TestOutputFolder()) + "/DefaultToolbar.png"));
}

TEST_F(ToolbarSetUpTest, AnUnreadableUserDocumentGivesTheShippedToolbarAtTheLeftEdge)
{
    ASSERT_TRUE(WriteAll(UserDocument(), "<ZMLDocument version=\"2.0\"><Window id=\"main\""));
    Start();
    ASSERT_TRUE(controller->GetToolbarView());
    EXPECT_EQ(controller->GetToolbarView()->WidgetViews()->size(), 12u);
    CFloatingToolWnd& window = ShownWindow();
    EXPECT_EQ(window.x(), Screen().left());
    EXPECT_EQ(window.y(), Screen().top() + (Screen().height() - window.height()) / 2);
}

TEST_F(ToolbarSetUpTest, AUserDocumentPlacesTheToolbarWhereItsMainWindowStands)
{
    WriteUserDocumentAt(300, 200);
    Start();
    CFloatingToolWnd& window = ShownWindow();
    EXPECT_EQ(window.pos(), QPoint(300, 200));
}

TEST_F(ToolbarSetUpTest, MovingTheWindowUpdatesTheMainWindowModel)
{
    WriteUserDocumentAt(300, 200);
    Start();
    CFloatingToolWnd& window = ShownWindow();
    window.move(420, 310);
    const auto model = controller->GetMainView()->GetWidgetModel();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return model->GetX() == 420.0f && model->GetY() == 310.0f; }, kSetUpWaitMs))
        << model->GetX() << "," << model->GetY();
}

TEST_F(ToolbarSetUpTest, AWindowPartlyOffTheScreenIsMovedBackInsideOnShow)
{
    const QPoint places[] = {QPoint(-30, 200), QPoint(1270, 200), QPoint(300, 1000)};
    for (const QPoint& place : places) {
        WriteUserDocumentAt(place.x(), place.y());
        Start();
        CFloatingToolWnd& window = ShownWindow();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Screen().contains(window.geometry()); }, kSetUpWaitMs))
            << place.x() << "," << place.y() << " stays at " << window.x() << "," << window.y();
        controller.reset();
    }
}

TEST_F(ToolbarSetUpTest, TheDefaultIsUnpackedOnceAndALeftoverFileKeepsItsNameAndContent)
{
    const QString leftover = TempFolder() + "/HoverdeckDefault.xml";
    ASSERT_TRUE(WriteAll(leftover, "left over"));
    QString unpacked;
    {
        FtWndController first(nullptr);
        const CZentaFilePath path = first.DefaultToolsetPath();
        unpacked = Q(path.GetFilePathString());
        EXPECT_EQ(Q(first.DefaultToolsetPath().GetFilePathString()), unpacked) << "the second call reuses the path";
        EXPECT_TRUE(QRegExp("HoverdeckDefault\\(\\d+\\)\\.xml").exactMatch(Q(path.GetFileName()))) << unpacked.toStdString();
        EXPECT_EQ(ReadAll(unpacked), ReadAll(":HoverdeckDefault.xml"));
        EXPECT_EQ(ReadAll(leftover), QByteArray("left over"));
    }
    EXPECT_FALSE(QFile::exists(unpacked)) << "the unpacked copy goes with the controller";
    EXPECT_EQ(ReadAll(leftover), QByteArray("left over"));
}

TEST_F(ToolbarSetUpTest, EmbeddedDocumentsAreReadThroughACopyThatIsDeletedAtOnce)
{
    FtWndController embedded(nullptr);
    const auto document = embedded.OpenEmbeddedZmlDocument(L":HoverdeckDefault.xml");
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->GetWidgetWithId(L"main"));
    EXPECT_FALSE(embedded.OpenEmbeddedZmlDocument(L":NoSuchDocument.xml"));
    EXPECT_TRUE(TempFilesNamed("ZmlFile-cache").isEmpty()) << TempFilesNamed("ZmlFile-cache").join(' ').toStdString();
    const CZentaFilePath missing = embedded.UnpackEmbeddedFile(L"NoSuchDocument", L".xml");
    EXPECT_FALSE(missing.IsEmptyPath());
    EXPECT_FALSE(missing.FileExists()) << "nothing written without the resource";
}

TEST_F(ToolbarSetUpTest, WithoutAReadableDocumentNoWindowIsShown)
{
    {
        NoTempFolder none;
        Start();
    }
    EXPECT_FALSE(controller->GetMainView());
    EXPECT_FALSE(controller->GetToolbarView());
    EXPECT_TRUE(TempFilesNamed("HoverdeckDefault").isEmpty()) << "no partial copy left";
    controller->ShowWindow(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->GetFtWndPtr()->isVisible());
    controller->CloseWindow();
    EXPECT_FALSE(QFile::exists(UserDocument())) << "nothing read, nothing saved";
}

TEST_F(ToolbarSetUpTest, WithoutADocumentTheProgramStillAnswersMessages)
{
    std::unique_ptr<CHoverdeckController> program;
    {
        NoTempFolder none;
        program = std::make_unique<CHoverdeckController>(false, false);
    }
    program->ShowFTWnd(false);
    const auto toolbar = program->GetWndControllerPtr();
    ASSERT_FALSE(toolbar->GetMainView());
    // The close message ends the program shortly after.
    bool timedOut = false;
    QTimer::singleShot(kSetUpWaitMs, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    ASSERT_TRUE(CIPCClient::PostMessage(FindWindow(CHoverdeckController::WINDOW_CLASS), 16, nullptr, 0));
    QCoreApplication::exec();
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(toolbar->GetFtWndPtr()->isVisible());
}

TEST_F(ToolbarSetUpTest, ClosingSavesTheUnchangedDocumentIntoANewConfigurationFolder)
{
    ASSERT_FALSE(QDir(QDir::homePath() + "/.config/ZENTA Technologies").exists());
    Start();
    ShownWindow();
    controller->CloseWindow();
    ZmlDocumentModel saved;
    ASSERT_TRUE(saved.InitializeFromFile(CZentaFilePath(CAtlString(UserDocument().toStdWString().c_str()))));
    EXPECT_EQ(Q(saved.GetVersion()), QString("2.0"));
    EXPECT_EQ(Q(saved.GetInfo()), QString("Drivers 10 SP2"));
    const auto main = saved.GetWidgetWithId(L"main");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetX(), float(Screen().left())) << "at the window's place";
    EXPECT_TRUE(saved.GetWidgetWithId(L"Window.tab"));
    EXPECT_TRUE(saved.GetWidgetWithId(L"ScreenTab"));
}

TEST_F(ToolbarSetUpTest, AFailedSaveLeavesThePreviousFile)
{
    WriteUserDocumentAt(300, 200);
    const QByteArray before = ReadAll(UserDocument());
    Start();
    ShownWindow().move(500, 400);
    QCoreApplication::processEvents();
    {
        zbtest::FileSizeLimit full(16);
        ASSERT_TRUE(full.Applied());
        controller->CloseWindow();
    }
    EXPECT_EQ(ReadAll(UserDocument()), before);
}

TEST_F(ToolbarSetUpTest, RestoringTheDefaultRebuildsTheToolbarInCustomisationMode)
{
    QByteArray text = ReadAll(":HoverdeckDefault.xml");
    const int undo = text.indexOf("<Button id=\"Button.undo\"");
    const int end = text.indexOf("</Toolbar>");
    ASSERT_TRUE(undo > 0 && end > undo);
    text.remove(undo, end - undo);
    ASSERT_TRUE(WriteAll(UserDocument(), text));
    Start();
    ASSERT_EQ(controller->GetToolbarView()->WidgetViews()->size(), 10u);
    controller->RestoreDefaultToolset();
    const auto toolbar = controller->GetToolbarView();
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->WidgetViews()->size(), 12u);
    EXPECT_TRUE(toolbar->customizing);
    EXPECT_EQ(Q(controller->GetSelectedTool()->GetId()), QString("Button.mouse"));
    EXPECT_TRUE(controller->GetSelectedTool()->IsChecked());
    EXPECT_EQ(controller->GetFtWndPtr()->GetRootView(), controller->GetMainView());
    EXPECT_EQ(ReadAll(UserDocument()), text) << "the restored document is not saved yet";
}

TEST_F(ToolbarSetUpTest, RestoringTheDefaultLeavesTheToolbarWhereItStands)
{
    WriteUserDocumentAt(300, 200);
    Start();
    CFloatingToolWnd& window = ShownWindow();
    ASSERT_EQ(window.pos(), QPoint(300, 200));
    controller->RestoreDefaultToolset();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.pos(), QPoint(300, 200)) << "not at the shipped document's place";
    const auto model = controller->GetMainView()->GetWidgetModel();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return model->GetX() == 300.0f && model->GetY() == 200.0f; }, kSetUpWaitMs))
        << "the new model keeps the place: " << model->GetX() << "," << model->GetY();
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ToolbarSetUpTest, EveryPictureOfTheShippedDocumentIsADrawingAndMissingOnesAreEmpty)
{
    const wchar_t* pictures[] = {
        L"mouse", L"Pen_48.png", L"Highlighter_48.png", L"Eraser_48.png", L"Line_32.png", L"Shapes_48.png",
        L"right_click_red_24x24.png", L"right_click_green_24x24.png", L"keyboard_24x24.png",
        L"QuillonLaunch_48.png", L"Undo_32.png", L"customize_settings_32x32.png", L"205",
    };
    const QByteArray document = ReadAll(":HoverdeckDefault.xml");
    FtWndController lookups(nullptr);
    for (const wchar_t* picture : pictures) {
        const QString name = QString::fromWCharArray(picture);
        if (name != "205")
            EXPECT_TRUE(document.contains("source=\"#" + name.toUtf8() + "\"")) << name.toStdString();
        const auto image = lookups.GetImageResource(picture);
        ASSERT_TRUE(image && image->GetRawImage()) << name.toStdString();
        const QImage pixels = image->GetRawImage()->toImage();
        EXPECT_FALSE(pixels.isNull()) << name.toStdString();
        EXPECT_FALSE(zbtest::OneColour(pixels)) << name.toStdString();
    }
    const auto missing = lookups.GetImageResource(L"NoSuchPicture.png");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(!missing->GetRawImage() || missing->GetRawImage()->isNull());
    EXPECT_EQ(Q(lookups.GetStringForAlias(L"Pens")), QString("Pens"));
}

// "type target command" of each trigger of the model, one per line.
std::string TriggersOf(const boost::shared_ptr<ZmlWidgetModel>& model)
{
    std::string text;
    for (const auto& trigger : *model->Triggers())
        text += Q(trigger->GetTypeString() + L" " + trigger->GetTarget() + L" " + trigger->GetCommand()).toStdString() +
                "\n";
    return text;
}

// The source of the first picture inside the panel, with its size ("#mouse 24x24").
std::string PictureOf(const boost::shared_ptr<ZmlWidgetModel>& model)
{
    const auto panel = boost::dynamic_pointer_cast<ZmlPanelModel>(model);
    if (!panel)
        return "no panel";
    for (const auto& child : *panel->Widgets())
        if (const auto image = boost::dynamic_pointer_cast<ZmlImageModel>(child))
            return Q(image->GetSource()).toStdString() + " " + std::to_string(int(image->GetWidth())) + "x" +
                   std::to_string(int(image->GetHeight()));
    return "no picture";
}

struct ShippedTool {
    const wchar_t* id;
    const char* picture;
    const char* command;
    bool drag;
};

TEST(ShippedToolbarDocument, EveryToolHasItsPictureCommandAndDragTrigger)
{
    const std::string click = "button.click com.korvix.hoverdeck ";
    const ShippedTool tools[] = {
        {L"Button.mouse", "#mouse 24x24", "notool", false},
        {L"Button.pen", "#Pen_48.png 24x24", "pens", true},
        {L"Button.highlighter", "#Highlighter_48.png 24x24", "highlighters", true},
        {L"Button.eraser", "#Eraser_48.png 24x24", "erasers", true},
        {L"Button.line", "#Line_32.png 24x24", "lines", true},
        {L"Button.shape", "#Shapes_48.png 24x24", "shapes", true},
        {L"Button.keyboard", "#keyboard_24x24.png 24x24", "launch Keyboard", true},
        {L"Button.quillon", "#QuillonLaunch_48.png 24x24", "launch Quillon", true},
        {L"Button.undo", "#Undo_32.png 24x24", "undo", true},
        {L"Button.customize", "#customize_settings_32x32.png 24x24", "customize toolbar", false},
    };
    zbtest::ClientServicePort noService;
    QtTestApplication application("offscreen", "zbtoolbar_tests");
    FtWndController reader(nullptr);
    const auto document = reader.OpenEmbeddedZmlDocument(L":HoverdeckDefault.xml");
    ASSERT_TRUE(document);
    EXPECT_EQ(Q(document->GetVersion()), QString("2.0"));
    EXPECT_EQ(Q(document->GetInfo()), QString("Drivers 10 SP2"));
    const auto main = boost::dynamic_pointer_cast<ZmlPanelModel>(document->GetWidgetWithId(L"main"));
    ASSERT_TRUE(main);
    for (const ShippedTool& tool : tools) {
        const auto model = main->GetWidgetWithId(tool.id);
        ASSERT_TRUE(model) << Q(tool.id).toStdString();
        const std::string triggers = click + tool.command + "\n" + (tool.drag ? "mouse.drag NativeWindow start dnd\n" : "");
        EXPECT_EQ(TriggersOf(model), triggers) << Q(tool.id).toStdString();
        EXPECT_EQ(PictureOf(model), tool.picture) << Q(tool.id).toStdString();
        EXPECT_EQ(model->GetWidth(), 36.0f) << Q(tool.id).toStdString();
        EXPECT_EQ(model->GetHeight(), 36.0f) << Q(tool.id).toStdString();
        EXPECT_EQ(Q(model->GetStyle()), QString("emberon.scratchpad.toolbar")) << Q(tool.id).toStdString();
    }

    EXPECT_EQ(main->GetWidth(), 42.0f);
    EXPECT_EQ(main->GetX(), 50.0f);
    EXPECT_EQ(main->GetY(), 500.0f);
    EXPECT_EQ(Q(main->GetStyle()), QString("emberon.floating.toolbar"));
    EXPECT_EQ(TriggersOf(main->GetWidgetWithId(L"PanelButtons")),
              "dnd.drop com.korvix.hoverdek add tool\n"
              "dnd.finish com.korvix.hoverdeck resize\n"
              "dnd.exit PanelButtons remove tool\n"
              "dnd.exit com.korvix.hoverdeck remove tool\n"
              "mouse.click.right com.korvix.hoverdeck customize toolbar\n");

    const auto rightClick = boost::dynamic_pointer_cast<ZmlStateGroupModel>(main->GetWidgetWithId(L"RightMouseClick"));
    ASSERT_TRUE(rightClick);
    const auto& states = *rightClick->Widgets();
    ASSERT_EQ(states.size(), 2u);
    const char* stateTriggers[] = {"mouse rightclick tool\n", "mouse rightclick tool cancel\nmouse.click.left group.1 next\n"};
    const char* statePictures[] = {"#right_click_red_24x24.png 24x24", "#right_click_green_24x24.png 24x24"};
    for (size_t i = 0; i < states.size(); ++i) {
        const auto state = boost::dynamic_pointer_cast<ZmlPanelModel>(states[i]);
        ASSERT_TRUE(state && state->Widgets()->size() == 1u) << "state " << i;
        EXPECT_EQ(Q(state->GetId()), QString("state.%1").arg(i + 1));
        const auto button = state->Widgets()->front();
        EXPECT_EQ(TriggersOf(button), click + stateTriggers[i]) << "state " << i;
        EXPECT_EQ(PictureOf(button), statePictures[i]) << "state " << i;
    }
}

// A translation of every text in one context, as a loaded translation file would give.
class ContextTranslator : public QTranslator {
public:
    explicit ContextTranslator(const char* context) : m_context(context) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return m_context == context ? QString("[%1]").arg(QString::fromUtf8(source)) : QString();
    }

private:
    QByteArray m_context;
};

TEST(ToolbarTexts, AliasesAreTranslatedInTheQObjectContext)
{
    zbtest::ClientServicePort noService;
    QtTestApplication application("offscreen", "zbtoolbar_tests");
    FtWndController texts(nullptr);
    EXPECT_EQ(Q(texts.GetStringForAlias(L"Stift \u00fc")), QString::fromUtf8("Stift \xc3\xbc")) << "no translation";
    ContextTranslator translator("QObject");
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(Q(texts.GetStringForAlias(L"Stift \u00fc")), QString::fromUtf8("[Stift \xc3\xbc]"));
    QCoreApplication::removeTranslator(&translator);
}

}  // namespace
