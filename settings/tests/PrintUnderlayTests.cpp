// The underlay printing dialog: the sheet by model, the strip's side, the image and colour
// controls, the slider taken on release, Cancel and OK, and both sheets printed into PDF files.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <boost/make_shared.hpp>

#include <memory>
#include <vector>

#include "CBoardIconStrip.h"
#include "CDialogs.h"
#include "CPrintUnderlayDlg.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "QClickableLabel.h"
#include "SettingsGroups.h"
#include "WidgetTest.h"

namespace print_underlay_test {

// Answers the file, colour and print dialogs as scripted; a print goes into a PDF file.
class Scripted : public CDialogs {
public:
    Scripted() { CDialogs::SetCurrent(this); }
    ~Scripted() override { CDialogs::SetCurrent(nullptr); }
    QString OpenFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        asked.push_back(caption + "|" + folder + "|" + filter);
        return file;
    }
    QColor Color(QWidget*, const QColor& initial) override
    {
        initials.push_back(initial);
        return colour;
    }
    bool Print(QWidget*, QPrinter& printer) override
    {
        printers.push_back({printer.docName(), printer.orientation(), printer.resolution(), printer.pageSize(),
                            printer.fullPage(), printer.copyCount()});
        if (pdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    struct Printer {
        QString name;
        QPrinter::Orientation orientation;
        int resolution;
        QPrinter::PageSize size;
        bool fullPage;
        int copies;
    };
    QString file, pdf;
    QColor colour;
    std::vector<QString> asked;
    std::vector<QColor> initials;
    std::vector<Printer> printers;
};

boost::shared_ptr<CZentaBoard> Board(int model, CRect strip = CRect(3821, 1, 4096, 4095))
{
    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(2));
    board->setSettings(boost::make_shared<CSettings>());
    CSettings& s = *board->getSettings();
    s.setHardwareModelNumber(static_cast<unsigned char>(model));
    s.setUnderlayBorderColour(0x203040);
    s.setUnderlayCentreColour(0xFFFFFF);
    s.setUnderlayStripColour(0xFF0000);
    s.setUnderlayHasHorizontalLines(true);
    s.setUnderlayHasVerticalLines(false);
    s.setUnderlayTransparency(200);
    s.setUnderlayHasStretchedImage(false);
    s.setUnderlayImagePath(CAtlString(L""));
    CBoardIconStripPtr tools = boost::make_shared<CBoardIconStrip>(ZB_ICON_STRIP_PENTRAY, L"Tool Strip");
    tools->setServiceTitle(L"PenTrayStrip");
    tools->setPosition(strip);
    s.getIconStripSettings().IconStripsList->Add(tools);
    s.setIconStripsChanged(false);
    return board;
}

struct Dialog {
    explicit Dialog(int model, CRect strip = CRect(3821, 1, 4096, 4095)) : board(Board(model, strip))
    {
        dialog = std::make_unique<CPrintUnderlayDlg>(nullptr);
        dialog->setServiceTitle(L"PenTrayStrip");
        dialog->setBoard(board);
        dialog->ResetControls();
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    template <typename T = QPushButton>
    T* Get(const char* name) const
    {
        T* child = dialog->findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }
    void Click(const char* name) { QTest::mouseClick(Get<QWidget>(name), Qt::LeftButton); }
    QImage Preview() const { return Get<QLabel>("underlayBmpLabel")->pixmap()->toImage(); }
    tag_ICON_STRIP_SETTINGS stored() const { return board->getSettings()->getIconStripSettings(); }

    boost::shared_ptr<CZentaBoard> board;
    std::unique_ptr<CPrintUnderlayDlg> dialog;
};

const char* const kImageControls[] = {"removeImageButton", "transparencyLabel", "transparencySlider",
                                      "percentLabel0",     "percentLabel100",   "imagePositionLabel",
                                      "imagePositionComboBox"};

class PrintUnderlayTest : public WidgetTest {};

}  // namespace print_underlay_test

using namespace print_underlay_test;

TEST_F(PrintUnderlayTest, TheSheetAndTheBorderChoiceFollowTheModel)
{
    const struct {
        int model;
        const char* name;
        double fraction;
        QSize sheet, preview;
    } cases[] = {{64, "Skyquill underlay", 0.94894, QSize(1988, 1536), QSize(530, 410)},
                 {70, "ZENTA Slate underlay", 0.65789, QSize(2012, 1284), QSize(530, 338)}};
    for (const auto& c : cases) {
        Dialog d(c.model);
        EXPECT_EQ(c.name, d.dialog->DocumentName());
        EXPECT_DOUBLE_EQ(c.fraction, d.dialog->PageFraction());
        EXPECT_EQ(c.sheet, d.dialog->CurrentBitmap()->GetPixmap()->size());
        EXPECT_EQ(c.model == 64, d.Get<QWidget>("sampleBorderColor")->isEnabled());
        EXPECT_EQ(c.model == 64, d.Get<QWidget>("borderColorLabel")->isEnabled());
        EXPECT_TRUE(d.Get<QWidget>("centerColorLabel")->isEnabled());
        EXPECT_EQ(c.preview, d.Preview().size());
        // The writing area white in the middle, the strip red at the right.
        EXPECT_EQ(QColor(255, 255, 255), d.Preview().pixelColor(200, c.preview.height() / 2 + 3));
        EXPECT_EQ(QColor(0, 0, 255), d.Preview().pixelColor(c.model == 64 ? 460 : 520, c.preview.height() / 2 + 3));
        EXPECT_EQ(d.dialog->windowTitle(), "Customize And Print Underlays");
        EXPECT_EQ(QSize(751, 517), d.dialog->size());
        EXPECT_TRUE(d.dialog->IsModal());
        EXPECT_EQ(21, d.dialog->ResourceID());
    }
}

TEST_F(PrintUnderlayTest, TheStripsRectangleGivesItsSide)
{
    const struct {
        CRect strip;
        ZB_SKYQUILL_STRIP_POSITION side;
    } cases[] = {{CRect(3000, 0, 3100, 4000), ZB_STRIP_RIGHT},  {CRect(0, 3000, 4000, 4095), ZB_STRIP_BOTTOM},
                 {CRect(100, 0, 1001, 500), ZB_STRIP_RIGHT},    {CRect(0, 0, 1000, 2999), ZB_STRIP_LEFT},
                 {CRect(0, 2999, 1000, 4095), ZB_STRIP_LEFT}};
    for (const auto& c : cases) {
        Dialog d(64, c.strip);
        EXPECT_EQ(c.side, d.dialog->CurrentBitmap()->GetIconStripOrientation()) << c.strip.left << "," << c.strip.top;
    }
    // A title the board has no strip for: no strip, the left side.
    Dialog d(64, CRect(3821, 1, 4096, 4095));
    d.dialog->setServiceTitle(L"penTrayStrip");
    d.dialog->ResetControls();
    EXPECT_EQ(ZB_STRIP_LEFT, d.dialog->CurrentBitmap()->GetIconStripOrientation());
    EXPECT_FALSE(d.dialog->FindIconStripFromTitle(L"penTrayStrip"));
}

TEST_F(PrintUnderlayTest, OnlyAddIsOfferedUntilAPictureIsChosen)
{
    Scripted dialogs;
    Dialog d(64);
    auto expectImage = [&](bool image) {
        EXPECT_EQ(!image, d.Get<QWidget>("addImageButton")->isEnabled());
        for (const char* name : kImageControls)
            EXPECT_EQ(image, d.Get<QWidget>(name)->isEnabled()) << name;
    };
    expectImage(false);
    d.Click("addImageButton");
    ASSERT_EQ(1u, dialogs.asked.size());
    EXPECT_EQ("|/home|Images (*.png *.xpm *.jpg *.gif *.bmp *.jpeg *.tif)", dialogs.asked[0]);
    expectImage(false);

    QTemporaryDir folder;
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    dialogs.file = folder.filePath("green.png");
    ASSERT_TRUE(picture.save(dialogs.file));
    d.Click("addImageButton");
    expectImage(true);
    EXPECT_TRUE(d.dialog->CurrentBitmap()->HasImage());
    // Centred at twice its size: the middle of the writing area is green, with transparency 200.
    const QColor middle = d.dialog->CurrentBitmap()->GetPixmap()->toImage().pixelColor(940, 756);
    EXPECT_NEAR(55, middle.red(), 2);
    EXPECT_NEAR(212, middle.green(), 2);

    d.Get<QComboBox>("imagePositionComboBox")->setCurrentIndex(1);
    d.Click("okButton");
    EXPECT_TRUE(d.stored().UnderlayHasStretchedImage);
    EXPECT_TRUE(d.stored().UnderlayImagePath == CAtlString(dialogs.file));

    d.Click("removeImageButton");
    expectImage(false);
    EXPECT_FALSE(d.dialog->CurrentBitmap()->HasImage());
}

TEST_F(PrintUnderlayTest, TheSliderIsTakenWhenItsHandleIsReleased)
{
    Dialog d(64);
    QSlider* slider = d.Get<QSlider>("transparencySlider");
    EXPECT_EQ(200, slider->value());
    EXPECT_FALSE(slider->hasTracking());
    slider->setSliderDown(true);
    slider->setSliderPosition(40);
    d.Click("okButton");
    EXPECT_EQ(200, d.stored().UnderlayTransparency);
    slider->setSliderDown(false);
    d.Click("okButton");
    EXPECT_EQ(40, d.stored().UnderlayTransparency);
}

TEST_F(PrintUnderlayTest, AColourLabelOrSwatchAsksForAColourAndKeepsItUnlessCancelled)
{
    Scripted dialogs;
    Dialog d(64);
    dialogs.colour = QColor(1, 2, 3);
    d.Click("centerColorLabel");
    d.Click("sampleIconStripColor");
    d.Click("borderColorLabel");
    ASSERT_EQ(3u, dialogs.initials.size());
    EXPECT_EQ(QColor(255, 255, 255), dialogs.initials[0]);
    EXPECT_EQ(QColor(0, 0, 255), dialogs.initials[1]);
    EXPECT_EQ(QColor(0x40, 0x30, 0x20), dialogs.initials[2]);
    EXPECT_EQ(QColor(1, 2, 3), d.Get<QLabel>("sampleCenterColor")->pixmap()->toImage().pixelColor(7, 7));
    dialogs.colour = QColor();
    d.Click("sampleCenterColor");
    d.Click("okButton");
    EXPECT_EQ(0x030201u, d.stored().UnderlayCentreColour);
    EXPECT_EQ(0x030201u, d.stored().UnderlayStripColour);
    EXPECT_EQ(0x030201u, d.stored().UnderlayBorderColour);
}

TEST_F(PrintUnderlayTest, CancelLeavesTheRecordAndTheNextShowingReadsIt)
{
    Dialog d(64);
    QSignalSpy closed(d.dialog.get(), SIGNAL(CloseChildModalPage(bool)));
    QCheckBox* horizontal = d.Get<QCheckBox>("horizontalCheckBox");
    QCheckBox* vertical = d.Get<QCheckBox>("verticalCheckBox");
    EXPECT_TRUE(horizontal->isChecked());
    EXPECT_FALSE(vertical->isChecked());
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, QPoint(8, horizontal->height() / 2));
    QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(8, vertical->height() / 2));
    EXPECT_FALSE(horizontal->isChecked());
    d.Click("closeButton");
    ASSERT_EQ(1, closed.count());
    EXPECT_FALSE(closed.at(0).at(0).toBool());
    EXPECT_TRUE(d.stored().UnderlayHasHorizontalLines);
    EXPECT_FALSE(d.stored().UnderlayHasVerticalLines);
    EXPECT_FALSE(d.stored().Changed);
    d.dialog->ResetControls();
    EXPECT_TRUE(horizontal->isChecked());
    EXPECT_FALSE(vertical->isChecked());
}

TEST_F(PrintUnderlayTest, OKWritesTheEightValuesAndMarksTheGroup)
{
    Scripted dialogs;
    Dialog d(70);
    QSignalSpy closed(d.dialog.get(), SIGNAL(CloseChildModalPage(bool)));
    QTemporaryDir folder;
    dialogs.file = folder.filePath("absent.png");
    dialogs.colour = QColor(10, 20, 30);
    d.Click("addImageButton");
    d.Click("iconStripColorLabel");
    QCheckBox* vertical = d.Get<QCheckBox>("verticalCheckBox");
    QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(8, vertical->height() / 2));
    d.Click("okButton");
    ASSERT_EQ(1, closed.count());
    EXPECT_TRUE(closed.at(0).at(0).toBool());
    const tag_ICON_STRIP_SETTINGS s = d.stored();
    EXPECT_TRUE(s.UnderlayHasHorizontalLines);
    EXPECT_TRUE(s.UnderlayHasVerticalLines);
    EXPECT_EQ(0x203040u, s.UnderlayBorderColour);
    EXPECT_EQ(0xFFFFFFu, s.UnderlayCentreColour);
    EXPECT_EQ(0x1E140Au, s.UnderlayStripColour);
    EXPECT_EQ(200, s.UnderlayTransparency);
    EXPECT_FALSE(s.UnderlayHasStretchedImage);
    EXPECT_TRUE(s.UnderlayImagePath == CAtlString(dialogs.file));
    EXPECT_TRUE(s.Changed);
}

TEST_F(PrintUnderlayTest, BothSheetsPrintOnALandscapeLetterPage)
{
    QTemporaryDir folder;
    for (int model : {64, 70}) {
        Scripted dialogs;
        Dialog d(model);
        d.Click("printButton");
        ASSERT_EQ(1u, dialogs.printers.size());
        EXPECT_FALSE(QFile::exists(folder.filePath("none.pdf")));
        dialogs.pdf = folder.filePath(QStringLiteral("underlay%1.pdf").arg(model));
        d.Click("printButton");
        ASSERT_EQ(2u, dialogs.printers.size());
        const Scripted::Printer& p = dialogs.printers[1];
        EXPECT_EQ(d.dialog->DocumentName(), p.name);
        EXPECT_EQ(QPrinter::Landscape, p.orientation);
        EXPECT_EQ(600, p.resolution);
        EXPECT_EQ(QPrinter::Letter, p.size);
        EXPECT_TRUE(p.fullPage);
        EXPECT_EQ(1, p.copies);
        QFile pdf(dialogs.pdf);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << model;
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF")) << model;
        const int box = bytes.indexOf("/MediaBox");
        EXPECT_TRUE(bytes.mid(box, 30).contains("792")) << bytes.mid(box, 40).toStdString();
        EXPECT_TRUE(bytes.contains("/Image")) << model;
        EXPECT_EQ(Qt::ArrowCursor, d.dialog->cursor().shape());
    }
}

TEST_F(PrintUnderlayTest, TheSheetFillsItsShareOfThePageWithItsProportions)
{
    const QColor green(0, 200, 0);
    QPixmap sheet(1988, 1536);
    sheet.fill(green);
    const struct {
        double fraction;
        QPoint inside, outside;
    } cases[] = {{0.94894, QPoint(1050, 810), QPoint(1065, 830)}, {0.65789, QPoint(725, 560), QPoint(740, 575)}};
    for (const auto& c : cases) {
        QImage page(1100, 850, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PaintUnderlaySheet(painter, &sheet, c.fraction);
        painter.end();
        EXPECT_EQ(QColor(Qt::white), page.pixelColor(10, 10)) << c.fraction;
        EXPECT_EQ(green, page.pixelColor(20, 20)) << c.fraction;
        EXPECT_EQ(green, page.pixelColor(c.inside)) << c.fraction;
        EXPECT_EQ(QColor(Qt::white), page.pixelColor(c.outside)) << c.fraction;
        EXPECT_EQ(QColor(Qt::white), page.pixelColor(c.inside.x(), c.outside.y())) << c.fraction;
        EXPECT_EQ(QColor(Qt::white), page.pixelColor(c.outside.x(), c.inside.y())) << c.fraction;
    }
}
