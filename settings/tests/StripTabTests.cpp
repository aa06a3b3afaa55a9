// The strip tabs: the slate's colour schemes, preview, squiggle and printing, with the shipped
// catalogues, and the Blue scheme reaching a stand-in service for a model-64 slate.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <boost/make_shared.hpp>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "CAnnProp.h"
#include "AvailableStrips.h"
#include "CAnnotationArray.h"
#include "CBoardIconStrip.h"
#include "CBoardSettingsHelper.h"
#include "CDefaultManager.h"
#include "CDialogs.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CSettingsIconStrips.h"
#include "CSettingsSlateIconStrips.h"
#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CXMLAnnotationHelper.h"
#include "CZBSDK2.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "IAnnotation4Base.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SettingsGroups.h"
#include "ShippedCatalogues.h"
#include "TabHelpTest.h"
#include "TestSandbox.h"
#include "WidgetTest.h"

namespace strip_tab_test {

// The shipped catalogues; `defaults` replaces the default strips when given.
void InstallCatalogues(const std::string& defaults = std::string())
{
    shipped_catalogues::Install();
    if (defaults.empty())
        return;
    const QString drivers = QString::fromStdString(zbtest::SandboxPath("drivers"));
    ASSERT_TRUE(zbtest::WriteText((drivers + "/Default Profiles and Layouts/DefaultIconStripTools.xml").toStdString(),
                                  defaults));
}

std::vector<std::string> Commands(const CBoardIconStripPtr& strip)
{
    std::vector<std::string> commands;
    for (unsigned i = 0; strip && i < strip->getToolsList()->GetCount(); ++i)
        commands.push_back(CAtlStringA(strip->getToolsList()->GetAt(i)->CommandID()).GetString());
    return commands;
}

unsigned long ColourOf(IAnnotation4Base* annotation)
{
    CColorProp colour(tag_PROPERTYID(0));
    annotation->GetProperty(&colour);
    return colour.m_value;
}

unsigned long ColourOfXml(const CAtlString& xml)
{
    CComPtr<IAnnotation4Base> annotation;
    CXMLAnnotationHelper::CreateAnnotationFromXMLText(CAtlStringA(xml).GetString(), nullptr, &annotation);
    return annotation ? ColourOf(annotation) : 0xFFFFFFFF;
}

boost::shared_ptr<CZentaBoard> Slate(int model, int number = 3)
{
    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE_SKYQUILL);
    board->setSettings(boost::make_shared<CSettings>());
    board->setBoardNumber(number);
    CSettings& s = *board->getSettings();
    s.setHardwareModelNumber(static_cast<unsigned char>(model));
    CDefaultManager().getDefaultPenAnnotations(s.getPenAndButtonSettings().PenArray);
    s.setPenAndButtonSlateBottomPenButton(ZBSDK_BUTTON_ACTION(3));
    s.setPenAndButtonChanged(false);
    s.setIconStripsChanged(false);
    return board;
}

CBoardIconStripPtr AddStrip(const boost::shared_ptr<CZentaBoard>& board, CRect position,
                            const wchar_t* title = L"PenTrayStrip")
{
    CBoardIconStripPtr strip = boost::make_shared<CBoardIconStrip>(ZB_ICON_STRIP_PENTRAY, L"Mine");
    strip->setServiceTitle(title);
    strip->setPosition(position);
    strip->getToolsList()->Add(boost::make_shared<CIconStripTool>(L"UNDO", L"Undo", 125, ZB_BOARD_ICON_TOOL, L""));
    board->getSettings()->getIconStripSettings().IconStripsList->Add(strip);
    return strip;
}

CBoardIconStripPtr ToolStrip(const boost::shared_ptr<CZentaBoard>& board)
{
    const CBoardIconStripList list = board->getSettings()->getIconStripSettings().IconStripsList;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->GetAt(i)->getServiceTitle() == L"PenTrayStrip")
            return list->GetAt(i);
    return CBoardIconStripPtr();
}

// Prints into a PDF file when given one, cancels otherwise.
class Printing : public CDialogs {
public:
    explicit Printing(QString file) : m_file(file) { CDialogs::SetCurrent(this); }
    ~Printing() override { CDialogs::SetCurrent(nullptr); }
    bool Print(QWidget*, QPrinter& printer) override
    {
        names.push_back(printer.docName());
        if (m_file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_file);
        return true;
    }
    std::vector<QString> names;

private:
    QString m_file;
};

struct SlateTab {
    explicit SlateTab(boost::shared_ptr<CZentaBoard> slate) : board(slate)
    {
        tab = std::make_unique<CSettingsSlateIconStrips>(board, "Set Up Underlay and Icon Strip", nullptr);
        tab->SetControlsToSettings();
    }
    template <typename T = QPushButton>
    T* Get(const char* name) const
    {
        T* child = tab->findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }
    void Choose(const char* title) { Get<QComboBox>("templateComboBox")->setCurrentText(title); }
    CSettings& settings() { return *board->getSettings(); }
    QImage Pen() const { return Get<QLabel>("penLabel")->pixmap()->toImage(); }

    boost::shared_ptr<CZentaBoard> board;
    std::unique_ptr<CSettingsSlateIconStrips> tab;
};

class SlateStripTabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        InstallCatalogues();
    }
};


// What a tab asked of the frame, in order: "page argument" of each ControlSelected, "message
// x,y" of each MessageToMain and "position title side" of each IconStripPositionChanged.
struct Asked {
    explicit Asked(CSettingsIconStrips& tab)
    {
        QObject::connect(&tab, &CSettingsPage::ControlSelected,
                         [this](UINT page, UINT argument) { said << QStringLiteral("%1 %2").arg(page).arg(argument); });
        QObject::connect(&tab, &CSettingsPage::MessageToMain, [this](UINT message, QVariant value) {
            said << QStringLiteral("message %1 %2,%3").arg(message).arg(value.toPoint().x()).arg(value.toPoint().y());
        });
        QObject::connect(&tab, &CSettingsIconStrips::IconStripPositionChanged, [this](CAtlString title, int side) {
            said << QStringLiteral("position %1 %2").arg(QString(title)).arg(side);
        });
        QObject::connect(&tab, &CSettingsPage::SettingsChanged, [this](bool) { ++changes; });
    }
    QStringList said;
    int changes = 0;
};

struct StripsTab {
    explicit StripsTab(boost::shared_ptr<CZentaBoard> strips) : board(strips)
    {
        tab = std::make_unique<CSettingsIconStrips>(board, "Icon Strips", nullptr);
        tab->SetControlsToSettings();
        tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    }
    QPushButton* Button(const char* name) const { return tab->findChild<QPushButton*>(name); }
    QStringList Rows() const
    {
        return static_cast<QStringListModel*>(tab->form().listView->model())->stringList();
    }
    void Pick(int row)
    {
        QListView* list = tab->form().listView;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    }
    // Clicks Add and, once the offered strips show, takes the given row.
    void AddTaking(int row)
    {
        QTimer::singleShot(0, [this, row] {
            tab->availableStripsDialog()->form().listWidget->setCurrentRow(row);
            tab->availableStripsDialog()->accept();
        });
        Button("addButton")->click();
    }
    bool Enabled(const char* name) const { return Button(name)->isEnabled(); }
    CBoardIconStripList strips() const { return board->getSettings()->getIconStripSettings().IconStripsList; }

    boost::shared_ptr<CZentaBoard> board;
    std::unique_ptr<CSettingsIconStrips> tab;
};

boost::shared_ptr<CZentaBoard> StripBoard(int type, std::initializer_list<const wchar_t*> titles)
{
    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(type));
    board->setSettings(boost::make_shared<CSettings>());
    board->setBoardNumber(4);
    for (const wchar_t* title : titles)
        AddStrip(board, CRect(10, 20, 30, 40), title);
    board->getSettings()->setIconStripsChanged(false);
    return board;
}

class StripsTabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        InstallCatalogues();
        qRegisterMetaType<UINT>("UINT");
    }
};

}  // namespace strip_tab_test

using namespace strip_tab_test;

TEST_F(SlateStripTabTest, TheSheetAndTheSchemesAreTheModels)
{
    SlateTab skyquill(Slate(64));
    EXPECT_EQ(QSize(1988, 1536), skyquill.tab->CurrentUnderlay()->GetPixmap()->size());
    EXPECT_DOUBLE_EQ(0.94894, skyquill.tab->PrintScale());
    EXPECT_EQ("Skyquill underlay", skyquill.tab->PrintDocumentName());
    QComboBox* schemes = skyquill.Get<QComboBox>("templateComboBox");
    QStringList titles;
    for (int i = 0; i < schemes->count(); ++i)
        titles << schemes->itemText(i);
    EXPECT_EQ((QStringList{"Standard", "Teacher", "Black", "Blue", "Red", "Green"}), titles);
    EXPECT_EQ(7, schemes->maxVisibleItems());
    EXPECT_EQ("Select a color scheme:", skyquill.Get<QLabel>("templateLabel")->text());
    EXPECT_EQ("Configure Icon Strip", skyquill.Get<QPushButton>("iconStripButton")->text());
    EXPECT_EQ("Customize Underlay", skyquill.Get<QPushButton>("underlayButton")->text());
    EXPECT_EQ(QSize(200, 150), skyquill.Get<QLabel>("underlayBmpLabel")->size());
    EXPECT_EQ(QSize(194, 150), skyquill.Get<QLabel>("underlayBmpLabel")->pixmap()->size());
    EXPECT_FALSE(skyquill.settings().getIconStripSettings().Changed) << "showing changes nothing";

    SlateTab slate(Slate(70));
    EXPECT_EQ(QSize(2012, 1284), slate.tab->CurrentUnderlay()->GetPixmap()->size());
    EXPECT_DOUBLE_EQ(0.65789, slate.tab->PrintScale());
    EXPECT_EQ("ZENTA Slate underlay", slate.tab->PrintDocumentName());

    CSettingsSlateIconStrips none(boost::shared_ptr<CZentaBoard>(), "tab", nullptr);
    none.SetControlsToSettings();
    EXPECT_EQ(QSize(2012, 1284), none.CurrentUnderlay()->GetPixmap()->size());
    EXPECT_FALSE(none.findChild<QLabel*>("underlayBmpLabel")->pixmap());
}

TEST_F(SlateStripTabTest, ASchemeResetsTheToolStripAndSetsItsColours)
{
    const struct {
        const char* title;
        int scheme;
        std::vector<std::string> tools;
        unsigned long pen, border, centre, strip;
    } cases[] = {
        {"Standard", 0, {"WB_PEN", "WB_NO_TOOL", "WB_ERASER", "WB_NO_TOOL"}, 0x000000, 0xC0C1BE, 0xDDDDDB, 0xB2B3B0},
        {"Teacher", 1, {"WB_PEN", "WB_ERASER", "WB_NO_TOOL", "MUTE_ALL_SKYQUILLS"}, 0x000000, 0xC0C1BE, 0xDDDDDB,
         0xB2B3B0},
        {"Black", 2, {"WB_PEN", "WB_NO_TOOL", "WB_ERASER", "WB_NO_TOOL"}, 0x000000, 0x000000, 0xDDDDDB, 0xB2B3B0},
        {"Blue", 3, {"WB_PEN", "WB_NO_TOOL", "WB_ERASER", "WB_NO_TOOL"}, 0xBF0021, 0x5C3425, 0x9A807F, 0xC2B3B2},
        {"Red", 4, {"WB_PEN", "WB_NO_TOOL", "WB_ERASER", "WB_NO_TOOL"}, 0x0710D1, 0x1D1780, 0x889DCF, 0xC3D2ED},
        {"Green", 5, {"WB_PEN", "WB_NO_TOOL", "WB_ERASER", "WB_NO_TOOL"}, 0x4C9F00, 0x38AC36, 0xA8DFB7, 0xD0F0DA},
    };
    InstallCatalogues(R"(<DefaultIconStripTools><Strip title="PenTrayStrip">
      <Tool name="WB_PEN"><Properties string="&lt;polyline points=&quot;0,0 9,9 &quot; stroke=&quot;#123456&quot; stroke-width=&quot;2&quot;/&gt;"/></Tool>
      <Tool name="WB_NO_TOOL"/><Tool name="WB_ERASER"/><Tool name="WB_NO_TOOL"/>
    </Strip></DefaultIconStripTools>)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        boost::shared_ptr<CZentaBoard> board = Slate(64);
        board->getSettings()->setIconStripsTemplate(ZB_SKYQUILL_TEMPLATE(c.scheme == 0 ? 1 : 0));
        const CBoardIconStripPtr mine = AddStrip(board, CRect(3000, 1, 3100, 4095));
        SlateTab slate(board);
        QSignalSpy changed(slate.tab.get(), SIGNAL(SettingsChanged(bool)));
        QSignalSpy penChanged(slate.tab.get(), SIGNAL(PenPropertiesChanged(int)));
        slate.Choose(c.title);
        const tag_ICON_STRIP_SETTINGS group = slate.settings().getIconStripSettings();
        EXPECT_EQ(c.scheme, static_cast<int>(group.IconStripsTemplate));
        EXPECT_EQ(mine, ToolStrip(board)) << "the strip is reset in place";
        EXPECT_EQ(c.tools, Commands(mine));
        const CAtlString pen = mine->getToolsList()->GetAt(0)->Properties();
        if (c.scheme >= 2)
            EXPECT_EQ(c.pen, ColourOfXml(pen));
        else
            EXPECT_TRUE(pen == L"<polyline points=\"0,0 9,9 \" stroke=\"#123456\" stroke-width=\"2\"/>");
        EXPECT_EQ(c.pen, ColourOf((*slate.settings().getPenAndButtonSettings().PenArray)[0]));
        EXPECT_EQ(ZBSDK_BUTTON_ACTION(14), slate.settings().getPenAndButtonSettings().SlateBottomPenButton);
        EXPECT_TRUE(slate.settings().getPenAndButtonSettings().Changed);
        EXPECT_EQ(c.border, group.UnderlayBorderColour);
        EXPECT_EQ(c.centre, group.UnderlayCentreColour);
        EXPECT_EQ(c.strip, group.UnderlayStripColour);
        EXPECT_TRUE(group.Changed);
        EXPECT_EQ(2, changed.count());
        ASSERT_EQ(1, penChanged.count());
        EXPECT_EQ(0, penChanged.at(0).at(0).toInt());
        // The preview follows: the writing area in the centre colour, the strip at the right.
        const QImage preview = slate.Get<QLabel>("underlayBmpLabel")->pixmap()->toImage();
        EXPECT_EQ(QColor(c.centre & 0xFF, (c.centre >> 8) & 0xFF, c.centre >> 16), preview.pixelColor(60, 90));
        EXPECT_EQ(QColor(c.strip & 0xFF, (c.strip >> 8) & 0xFF, c.strip >> 16), preview.pixelColor(134, 20));
    }
}

TEST_F(SlateStripTabTest, TeacherAppendsMuteAllWithoutANoToolToRemove)
{
    SlateTab slate(Slate(70));
    slate.Choose("Teacher");
    EXPECT_EQ((std::vector<std::string>{"WB_PEN", "WB_HIGHLIGHTER", "WB_ERASER", "BA_RMOUSE", "BA_KEYBOARD", "F1_HELP",
                                        "MUTE_ALL_SKYQUILLS"}),
              Commands(ToolStrip(slate.board)));
}

TEST_F(SlateStripTabTest, AMissingToolStripIsMadeWhereTheModelKeepsIt)
{
    const struct {
        int model;
        CRect position;
    } cases[] = {{64, CRect(3821, 1, 4096, 4095)}, {70, CRect(3941, 1, 4096, 4413)}};
    for (const auto& c : cases) {
        SlateTab slate(Slate(c.model));
        AddStrip(slate.board, CRect(1, 2, 3, 4), L"CustomStrip");
        slate.Choose("Red");
        const CBoardIconStripPtr strip = ToolStrip(slate.board);
        ASSERT_TRUE(strip) << c.model;
        EXPECT_TRUE(strip->getPosition() == c.position) << c.model;
        EXPECT_EQ(ZB_ICON_STRIP_PENTRAY, strip->getType());
        EXPECT_TRUE(strip->getTitle() == L"Tool Strip");
        EXPECT_EQ(2u, slate.settings().getIconStripSettings().IconStripsList->GetCount());
        EXPECT_EQ(6u, strip->getToolsList()->GetCount());
    }
    // Without a record nothing is kept.
    CSettingsSlateIconStrips none(boost::shared_ptr<CZentaBoard>(), "tab", nullptr);
    none.findChild<QComboBox*>("templateComboBox")->setCurrentText("Blue");
}

TEST_F(SlateStripTabTest, TheStripsRectangleGivesItsSideOnTheSheet)
{
    const struct {
        CRect position;
        ZB_SKYQUILL_STRIP_POSITION side;
    } cases[] = {{CRect(3000, 0, 3100, 100), ZB_STRIP_RIGHT}, {CRect(100, 3000, 4000, 4095), ZB_STRIP_BOTTOM},
                 {CRect(0, 0, 1001, 100), ZB_STRIP_RIGHT},    {CRect(0, 0, 1000, 2999), ZB_STRIP_LEFT}};
    for (const auto& c : cases) {
        boost::shared_ptr<CZentaBoard> board = Slate(64);
        AddStrip(board, c.position);
        SlateTab slate(board);
        EXPECT_EQ(c.side, slate.tab->CurrentUnderlay()->GetIconStripOrientation()) << c.position.left;
    }
    SlateTab none(Slate(64));
    EXPECT_EQ(ZB_STRIP_LEFT, none.tab->CurrentUnderlay()->GetIconStripOrientation());
}

TEST_F(SlateStripTabTest, ThePreviewShowsTheBoardsPictureAsStored)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    ASSERT_TRUE(picture.save(path));
    const struct {
        const wchar_t* path;
        bool stretched;
        int transparency;
        bool shown;
    } cases[] = {{L"", true, 255, false}, {nullptr, true, 255, true}, {nullptr, true, 0, false},
                 {nullptr, false, 255, false}};
    for (const auto& c : cases) {
        boost::shared_ptr<CZentaBoard> board = Slate(64);
        CSettings& settings = *board->getSettings();
        settings.setUnderlayCentreColour(0xFFFFFF);
        settings.setUnderlayImagePath(c.path ? CAtlString(c.path) : CAtlString(path));
        settings.setUnderlayHasStretchedImage(c.stretched);
        settings.setUnderlayTransparency(c.transparency);
        SlateTab slate(board);
        EXPECT_EQ(c.path == nullptr, slate.tab->CurrentUnderlay()->HasImage());
        // Near the writing area's left edge: covered only by the stretched picture.
        const QColor seen = slate.Get<QLabel>("underlayBmpLabel")->pixmap()->toImage().pixelColor(30, 90);
        EXPECT_EQ(c.shown ? QColor(0, 200, 0) : QColor(255, 255, 255), seen)
            << c.stretched << " " << c.transparency;
    }
}

TEST_F(SlateStripTabTest, ShowingTheStoredSchemeSelectsItWithoutApplyingIt)
{
    boost::shared_ptr<CZentaBoard> board = Slate(64);
    board->getSettings()->setIconStripsTemplate(ZB_SKYQUILL_TEMPLATE(3));
    board->getSettings()->setIconStripsChanged(false);
    SlateTab slate(board);
    QSignalSpy changed(slate.tab.get(), SIGNAL(SettingsChanged(bool)));
    slate.tab->SetControlsToSettings();
    EXPECT_EQ("Blue", slate.Get<QComboBox>("templateComboBox")->currentText());
    const tag_ICON_STRIP_SETTINGS group = slate.settings().getIconStripSettings();
    EXPECT_FALSE(group.Changed);
    EXPECT_EQ(0xFFFFFFu, group.UnderlayBorderColour);
    EXPECT_FALSE(ToolStrip(board));
    EXPECT_FALSE(slate.settings().getPenAndButtonSettings().Changed);
    EXPECT_EQ(0, changed.count());
}

TEST_F(SlateStripTabTest, TheSquiggleShowsOnlyWithThePenAction)
{
    SlateTab slate(Slate(64));
    const QImage pen = QImage(CResourceManager::LoadImageFromID(212));
    const QImage plain = slate.Pen();
    EXPECT_EQ(QSize(pen.width() + 30, pen.height()), plain.size());
    auto coloured = [](const QImage& image, QColor colour) {
        int count = 0;
        for (int y = 80; y < 120; ++y)
            for (int x = 0; x < 60; ++x) {
                const QColor p = image.pixelColor(x, y);
                count += std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                             std::abs(p.blue() - colour.blue()) <
                         40;
            }
        return count;
    };
    EXPECT_EQ(0, coloured(plain, QColor(0, 0, 0)));
    EXPECT_EQ(QColor(Qt::white), plain.pixelColor(40, 100));
    slate.Choose("Blue");
    EXPECT_GT(coloured(slate.Pen(), QColor(33, 0, 191)), 20);
    // The first pen gone, the squiggle takes its own colour.
    slate.settings().getPenAndButtonSettings().PenArray->RemoveAll();
    slate.tab->SetControlsToSettings();
    EXPECT_GT(coloured(slate.Pen(), QColor(255, 23, 65)), 20);
}

TEST_F(SlateStripTabTest, TheButtonsAskForTheDialogsAndTurnOff)
{
    qRegisterMetaType<UINT>("UINT");
    SlateTab slate(Slate(64));
    QSignalSpy selected(slate.tab.get(), SIGNAL(ControlSelected(UINT, UINT)));
    slate.Get<QPushButton>("iconStripButton")->click();
    slate.Get<QPushButton>("underlayButton")->click();
    ASSERT_EQ(2, selected.count());
    EXPECT_EQ(20u, selected.at(0).at(0).toUInt());
    EXPECT_EQ(0u, selected.at(0).at(1).toUInt());
    EXPECT_EQ(21u, selected.at(1).at(0).toUInt());
    slate.tab->EnableAllControls(false);
    for (const char* name : {"templateComboBox", "iconStripButton", "underlayButton", "printButton"})
        EXPECT_FALSE(slate.Get<QWidget>(name)->isEnabled()) << name;
    slate.tab->EnableAllControls(true);
    EXPECT_TRUE(slate.Get<QWidget>("printButton")->isEnabled());
}

TEST_F(SlateStripTabTest, PrintingWritesTheSheetUnlessCancelled)
{
    QTemporaryDir folder;
    {
        Printing cancelled{QString()};
        SlateTab slate(Slate(64));
        slate.Get<QPushButton>("printButton")->click();
        EXPECT_EQ(std::vector<QString>{"Skyquill underlay"}, cancelled.names);
    }
    for (int model : {64, 70}) {
        const QString file = folder.filePath(QStringLiteral("tab%1.pdf").arg(model));
        Printing printing(file);
        SlateTab slate(Slate(model));
        slate.Get<QPushButton>("printButton")->click();
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << model;
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF")) << model;
        EXPECT_TRUE(bytes.contains("/Image")) << model;
        EXPECT_EQ(Qt::ArrowCursor, slate.tab->cursor().shape());
    }
}

class SlateStripTabHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(SlateStripTabHelpTest, HelpOpensTheProgramsTopic)
{
    EXPECT_EQ(TopicOpened([] {
        CSettingsSlateIconStrips(boost::shared_ptr<CZentaBoard>(), "tab", nullptr).LaunchHelp();
    }), "CPTunewell");
}

// A model-64 slate on a stand-in service: the Blue scheme, applied, sends the recoloured pens
// and the scheme and underlay colours as int settings 36 to 39.
TEST(SlateStripTabServiceTest, TheBlueSchemeAppliedReachesTheService)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    RecordingSdkServer server;
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = 1;
    record.modelNumber = 64;
    record.status = ZB_BOARD_STATUS(0);
    server.SetBoardList({record});
    for (int id : {152, 168, 172, 176, 181, 195, 197, 199, 201, 217, 224, 230, 326})
        server.SetReply(id, [id](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, id + 1, blocking, 1, 0);
        });
    for (int id : {149, 179, 203, 270})
        server.SetReply(id, [id](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CStringResponseMessage::CreateW(out, id + 1, blocking, L"<no_tool />");
        });
    server.SetReply(213, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        CVariableIntResponseMessage::Create(out, 214, blocking, 5, 0, 0, 0, 0, 0);
    });
    server.Start();
    QtTestApplication application("minimal", "zbsettings_tests");
    InstallCatalogues();
    CBoardSettingsHelper bridge(false);
    bridge.setDelay([](int) {});
    ASSERT_TRUE(zbtest::Eventually([&] { return bridge.getZBSDK()->ZBSDKGetBoardCount() == 1; }, 20000));
    boost::shared_ptr<CZentaBoard> board = Slate(64, 1);
    bridge.SetBoard(board);
    CSettingsSlateIconStrips tab(board, "Set Up Underlay and Icon Strip", nullptr);
    tab.SetControlsToSettings();
    tab.findChild<QComboBox*>("templateComboBox")->setCurrentText("Blue");
    server.ClearRequests();
    EXPECT_TRUE(bridge.saveBoardSettingsToService());

    // Int settings (229) carry the setting, the board and the value last; a pen's text (148) its
    // XML, wide.
    std::vector<std::vector<int>> ints;
    std::vector<std::string> pens;
    const bool arrived = zbtest::Eventually(
        [&] {
            ints.clear();
            pens.clear();
            for (const std::string& bytes : server.RawRequests()) {
                if (RequestIdOf(bytes) == 229)
                    ints.push_back({ArgumentFromEnd(bytes, 3), ArgumentFromEnd(bytes, 2), ArgumentFromEnd(bytes, 1)});
                if (RequestIdOf(bytes) == 148) {
                    std::string text;
                    for (char c : bytes.substr(4))
                        if (c >= ' ' && c <= '~')
                            text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    pens.push_back(text);
                }
            }
            return ints.size() >= 4 && pens.size() >= 4;
        },
        20000);
    ASSERT_TRUE(arrived) << ints.size() << " " << pens.size();
    EXPECT_EQ((std::vector<std::vector<int>>{{36, 1, 3}, {38, 1, 0x5C3425}, {37, 1, 0x9A807F}, {39, 1, 0xC2B3B2}}),
              ints);
    EXPECT_NE(pens[0].find("2100bf"), std::string::npos) << pens[0];
    for (size_t i = 1; i < pens.size(); ++i)
        EXPECT_EQ(pens[i].find("2100bf"), std::string::npos) << pens[i];
}

TEST_F(StripsTabTest, ThreeStripsDisableAddAndRemoveEmptiesTheStripForEveryHolder)
{
    StripsTab strips(StripBoard(3, {L"PenTrayStrip", L"DisplayStrip", L"CustomStrip"}));
    Asked asked(*strips.tab);
    EXPECT_EQ((QStringList{"Mine", "Mine", "Mine"}), strips.Rows());
    EXPECT_FALSE(strips.Enabled("addButton"));
    for (const char* name : {"removeButton", "editButton", "positionStripButton"})
        EXPECT_FALSE(strips.Enabled(name)) << name << " without a row";
    strips.Pick(1);
    for (const char* name : {"removeButton", "editButton", "positionStripButton"})
        EXPECT_TRUE(strips.Enabled(name)) << name;

    const CBoardIconStripPtr held = strips.strips()->GetAt(1);
    strips.Button("removeButton")->click();
    EXPECT_EQ(2u, strips.strips()->GetCount());
    EXPECT_EQ(0u, held->getToolsList()->GetCount()) << "a second holder sees an empty strip";
    EXPECT_TRUE(held->getPosition().IsRectNull());
    EXPECT_TRUE(strips.strips()->GetAt(1)->getServiceTitle() == L"CustomStrip");
    EXPECT_EQ(2, strips.Rows().size());
    EXPECT_TRUE(strips.Enabled("addButton"));
    for (const char* name : {"removeButton", "editButton", "positionStripButton"})
        EXPECT_FALSE(strips.Enabled(name)) << name << " after Remove";
    EXPECT_TRUE(strips.board->getSettings()->getIconStripSettings().Changed);
    EXPECT_EQ(1, asked.changes);
}

TEST_F(StripsTabTest, EditAndPositionAskForTheStripsDialogAndItsMode)
{
    const struct {
        const wchar_t* title;
        int mode;
    } cases[] = {{L"PenTrayStrip", 4}, {L"DisplayStrip", 5}, {L"CustomStrip", 6}, {L"OtherStrip", 0}};
    for (const auto& c : cases) {
        StripsTab strips(StripBoard(3, {L"CustomStrip", c.title}));
        Asked asked(*strips.tab);
        strips.Button("editButton")->click();
        strips.Button("positionStripButton")->click();
        EXPECT_TRUE(asked.said.isEmpty()) << "nothing without a row";
        strips.Pick(1);
        strips.Button("editButton")->click();
        strips.Button("positionStripButton")->click();
        EXPECT_EQ((QStringList{"20 1", QStringLiteral("10 %1").arg(c.mode), "message 7 4,1"}), asked.said);
        EXPECT_FALSE(strips.board->getSettings()->getIconStripSettings().Changed);
    }
}

TEST_F(StripsTabTest, AToolStripIsAppendedAndPositioned)
{
    StripsTab strips(StripBoard(3, {L"CustomStrip"}));
    Asked asked(*strips.tab);
    strips.AddTaking(0);
    ASSERT_EQ(2u, strips.strips()->GetCount());
    const CBoardIconStripPtr added = strips.strips()->GetAt(1);
    EXPECT_TRUE(added->getServiceTitle() == L"PenTrayStrip");
    EXPECT_EQ(ZB_ICON_STRIP_PENTRAY, added->getType());
    EXPECT_EQ(6u, added->getToolsList()->GetCount()) << "with its default tools";
    EXPECT_EQ((QStringList{"Mine", "Tool Strip"}), strips.Rows());
    EXPECT_EQ((QStringList{"10 4", "position PenTrayStrip 1"}), asked.said);
    EXPECT_TRUE(strips.board->getSettings()->getIconStripSettings().Changed);
    EXPECT_EQ(1, asked.changes);
}

TEST_F(StripsTabTest, ACustomStripOpensOnACopyThenOnTheOneInTheList)
{
    // Offered as custom strips: "Custom Strip 1" (display strip) and "Custom Strip 2" (custom strip).
    StripsTab strips(StripBoard(3, {L"PenTrayStrip"}));
    Asked asked(*strips.tab);
    strips.AddTaking(1);
    ASSERT_EQ(2u, strips.strips()->GetCount());
    EXPECT_TRUE(strips.strips()->GetAt(1)->getServiceTitle() == L"CustomStrip");
    EXPECT_EQ(ZB_ICON_STRIP_CUSTOM, strips.strips()->GetAt(1)->getType());
    EXPECT_EQ((QStringList{"10 6", "20 1"}), asked.said);
    EXPECT_EQ(1, asked.changes);

    // A slate's direct way: the first custom slot is taken unasked, here the pen tray's, which
    // the board has as a tool strip: the dialog opens on it and nothing is added.
    StripsTab direct(StripBoard(7, {L"DisplayStrip", L"PenTrayStrip"}));
    Asked directAsked(*direct.tab);
    direct.Button("addButton")->click();
    EXPECT_EQ(2u, direct.strips()->GetCount());
    EXPECT_EQ((QStringList{"20 1"}), directAsked.said);
    EXPECT_FALSE(direct.board->getSettings()->getIconStripSettings().Changed);
    // Without it, the copy is added first.
    StripsTab fresh(StripBoard(7, {}));
    Asked freshAsked(*fresh.tab);
    fresh.Button("addButton")->click();
    ASSERT_EQ(1u, fresh.strips()->GetCount());
    EXPECT_TRUE(fresh.strips()->GetAt(0)->getServiceTitle() == L"PenTrayStrip");
    EXPECT_EQ((QStringList{"10 4", "20 0"}), freshAsked.said);
    EXPECT_TRUE(fresh.board->getSettings()->getIconStripSettings().Changed);
}

TEST_F(StripsTabTest, ACancelledChoiceChangesNothing)
{
    StripsTab strips(StripBoard(3, {L"CustomStrip"}));
    Asked asked(*strips.tab);
    QTimer::singleShot(0, [&strips] { strips.tab->availableStripsDialog()->reject(); });
    strips.Button("addButton")->click();
    EXPECT_EQ(1u, strips.strips()->GetCount());
    EXPECT_TRUE(asked.said.isEmpty());
    EXPECT_FALSE(strips.board->getSettings()->getIconStripSettings().Changed);
    // Without a board Add only makes the dialog.
    CSettingsIconStrips none(boost::shared_ptr<CZentaBoard>(), "Icon Strips", nullptr);
    none.findChild<QPushButton*>("addButton")->click();
    EXPECT_TRUE(none.availableStripsDialog());
    EXPECT_TRUE(none.availableStripsDialog()->isHidden());
}

TEST_F(StripsTabTest, ThePenColoursFollowTheBoardsPens)
{
    boost::shared_ptr<CZentaBoard> board = Slate(70);
    StripsTab strips(board);
    std::unique_ptr<QList<QColor>> colours(strips.tab->getPenColours());
    ASSERT_EQ(4, colours->size());
    for (int i = 0; i < 4; ++i) {
        const unsigned long colour = ColourOf((*board->getSettings()->getPenAndButtonSettings().PenArray)[i]);
        EXPECT_EQ(ColourOfReference(colour), colours->at(i)) << i;
    }
    CSettingsIconStrips none(boost::shared_ptr<CZentaBoard>(), "Icon Strips", nullptr);
    std::unique_ptr<QList<QColor>> empty(none.getPenColours());
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(SlateStripTabHelpTest, TheStripsTabsHelpIsItsOwn)
{
    EXPECT_EQ(TopicOpened([] {
        CSettingsIconStrips(boost::shared_ptr<CZentaBoard>(), "tab", nullptr).LaunchHelp();
    }), "CPChangingIconStrip");
}
