// The pen properties dialog: the properties window run modally on a board's own pen and driven
// through its controls' signals and its save button; the notifier's queue, save and image browse.

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "AnnotationFactory.h"
#include "CBrushProperties.h"
#include "CDialogs.h"
#include "CPropertiesNotifier.h"
#include "CPropertiesTab.h"
#include "CPropertiesTabDlg.h"
#include "CSettingsPage.h"
#include "ConvertUtils.h"
#include "PenTestSupport.h"
#include "WidgetTest.h"
#include "ZMColorFillWidget.h"
#include "ZMGradientFillWidget.h"
#include "ZMImageFillWidget.h"
#include "ZMPatternFillWidget.h"
#include "ZMPropertyWidget.h"
#include "ZMSolidFillWidget.h"

namespace properties_dialog_test {

using pen_test_support::BoardWithPens;
using pen_test_support::Colour;
using pen_test_support::Pen;
using pen_test_support::SaveButton;
using pen_test_support::Width;
using pen_test_support::WindowScript;

// Answers the open-file dialog with a set name and keeps what it was asked.
class FileAnswer : public CDialogs {
public:
    explicit FileAnswer(QString answer) : m_answer(std::move(answer)) { SetCurrent(this); }
    ~FileAnswer() override { SetCurrent(nullptr); }
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
    {
        asked << (parent ? "parent" : "no parent") << caption << folder << filter;
        return m_answer;
    }
    QStringList asked;

private:
    QString m_answer;
};

void SetWidth(ZMPropertiesTabWindow& window, int width)
{
    Q_EMIT window.findChild<ZMPropertyWidget*>("LineThicknessPicker")->propertyValueChanged(width);
}

class PropertiesDialogTest : public WidgetTest {
protected:
    boost::shared_ptr<CZentaBoard> m_board = BoardWithPens(ZB_BOARD_TYPE(3));
    CSettingsPage m_tab{m_board, QStringLiteral("Pen and Button Settings"), nullptr};
};

TEST_F(PropertiesDialogTest, AWindowClosedWithoutSavingChangesNothing)
{
    QSignalSpy changed(&m_tab, SIGNAL(SettingsChanged(bool)));
    for (bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        bool saveEnabled = true;
        WindowScript script([&](ZMPropertiesTabWindow& window) {
            saveEnabled = SaveButton(window)->isEnabled();
            if (edited)
                SetWidth(window, 8);
            window.close();
        });
        EXPECT_FALSE(m_tab.customizePen(ZB_PEN_BLUE));
        EXPECT_TRUE(script.Ran());
        EXPECT_FALSE(saveEnabled) << "nothing to save before an edit";
        EXPECT_EQ(Width(Pen(m_board, ZB_PEN_BLUE)), 3);
        EXPECT_EQ(Colour(Pen(m_board, ZB_PEN_BLUE)), 0xFF0000u);
        EXPECT_FALSE(m_board->getSettings()->penAndButtonSettingsChanged());
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST_F(PropertiesDialogTest, SavedEditsLandInTheBoardsOwnPenInTheirOrder)
{
    QSignalSpy changed(&m_tab, SIGNAL(SettingsChanged(bool)));
    WindowScript script([](ZMPropertiesTabWindow& window) {
        SetWidth(window, 8);
        SetWidth(window, 5);
        Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(QColor(0x3c, 0xb3, 0x71));
        ASSERT_TRUE(SaveButton(window)->isEnabled());
        QTest::mouseClick(SaveButton(window), Qt::LeftButton);
    });
    EXPECT_TRUE(m_tab.customizePen(ZB_PEN_RED));
    EXPECT_EQ(Width(Pen(m_board, ZB_PEN_RED)), 5);
    EXPECT_EQ(Colour(Pen(m_board, ZB_PEN_RED)), 0x71b33cu);
    EXPECT_EQ(Width(Pen(m_board, ZB_PEN_BLUE)), 3) << "only the slot's pen";
    EXPECT_TRUE(m_board->getSettings()->penAndButtonSettingsChanged());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool()) << "applied at once";
}

// The window sends each control's own kind of property; the pen takes each as its own value.
TEST_F(PropertiesDialogTest, TransparencyCapsAndDashStyleFromTheWindowLandInThePen)
{
    int startCap = -1, endCap = -1, dash = -1;
    WindowScript script([&](ZMPropertiesTabWindow& window) {
        // Two steps towards transparent: alpha (5 - 2) / 5 of 255.
        window.findChild<QSlider*>("TransparencyPicker")->setValue(2);
        const auto choose = [&window](const char* name) {
            QComboBox* list = window.findChild<QComboBox*>(name);
            const int last = list->count() - 1;
            Q_EMIT list->activated(last);
            return list->itemData(last).toInt();
        };
        startCap = choose("LineStartCapCombo");
        endCap = choose("LineEndCapCombo");
        dash = choose("LineStyleCombo");
        QTest::mouseClick(SaveButton(window), Qt::LeftButton);
    });
    EXPECT_TRUE(m_tab.customizePen(ZB_PEN_BLACK));
    const CComPtr<IAnnotation4Base> pen = Pen(m_board, ZB_PEN_BLACK);
    CLongProp alpha(3);
    pen->GetProperty(&alpha);
    EXPECT_EQ(alpha.m_value, 153);
    CLineCapProp cap(19);
    pen->GetProperty(&cap);
    EXPECT_EQ(int(cap.m_value), startCap);
    cap.m_id = 20;
    pen->GetProperty(&cap);
    EXPECT_EQ(int(cap.m_value), endCap);
    CDashStyleProp style(21);
    pen->GetProperty(&style);
    EXPECT_EQ(int(style.m_value), dash);
    EXPECT_NE(dash, int(eSDDashStyleSolid)) << "a style other than the pen's own";
}

TEST_F(PropertiesDialogTest, TheWindowStandsBesideTheFramesRightEdgeAndShowsThePensValues)
{
    const CComPtr<IAnnotation4Base> pen = Pen(m_board, ZB_PEN_GREEN);
    pen->PutProperty(CLongProp(2, 10));
    const QRect frame(100, 50, 750, 550);
    QPoint place;
    QSize size, viewSize;
    int width = 0;
    unsigned long colour = 0;
    bool saveVisible = false;
    WindowScript script([&](ZMPropertiesTabWindow& window) {
        place = window.pos();
        size = window.size();
        PropertiesTabView* view = window.findChild<PropertiesTabView*>();
        viewSize = view->geometry().size();
        saveVisible = view->isSaveToolSettingsVisible() && !view->isSaveToolSettingsEnabled();
        width = window.findChild<ZMPropertyWidget*>("LineThicknessPicker")->currentPropertyValue();
        colour =
            ConvertUtils::convertQColorToRGB(window.findChild<ZMColorFillWidget*>("ColorFillControl")->currentColor());
    });
    EXPECT_FALSE(CPropertiesTabDlg().LaunchPropertiesTab(pen, frame));
    EXPECT_EQ(place, QPoint(frame.right() - 305, frame.top() + 25));
    EXPECT_EQ(size, QSize(280, 600));
    EXPECT_EQ(viewSize, QSize(280, 600));
    EXPECT_TRUE(saveVisible) << "shown, off until an edit";
    EXPECT_EQ(width, 10);
    EXPECT_EQ(colour, 0x009300u);
}

// Beside the frame where that fits on the screen, moved the least onto the screen where it does not.
TEST_F(PropertiesDialogTest, TheWindowIsMovedOntoTheScreenWhereBesideTheFrameItIsNot)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const CComPtr<IAnnotation4Base> pen = Pen(m_board, ZB_PEN_GREEN);
    const struct {
        const char* what;
        QRect frame;
        QPoint place;
    } cases[] = {
        {"fits", QRect(100, 50, 750, 550), QPoint(100 + 749 - 305, 75)},
        {"below the bottom", QRect(100, screen.bottom() - 300, 750, 550),
         QPoint(100 + 749 - 305, screen.bottom() + 1 - 600)},
        {"left of the screen", QRect(-700, 50, 750, 550), QPoint(screen.left(), 75)},
        {"right of the screen", QRect(screen.right() + 200, 50, 750, 550), QPoint(screen.right() + 1 - 280, 75)},
        {"above the screen", QRect(100, -400, 750, 550), QPoint(100 + 749 - 305, screen.top())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QRect shown;
        WindowScript script([&](ZMPropertiesTabWindow& window) { shown = window.geometry(); });
        EXPECT_FALSE(CPropertiesTabDlg().LaunchPropertiesTab(pen, c.frame));
        EXPECT_EQ(shown.topLeft(), c.place);
        EXPECT_EQ(shown.size(), QSize(280, 600));
        EXPECT_TRUE(screen.contains(shown));
    }
}

TEST_F(PropertiesDialogTest, EachKindOfAnnotationIsShownWithItsOwnGroups)
{
    const struct {
        ANNOTATION_TYPE type;
        unsigned long long viewCase;
    } cases[] = {
        {ANNOTATION_PEN, 0x100000},       {ANNOTATION_SHAPE, 0x4000000},   {ANNOTATION_STRAIGHTLINE, 0x1000000},
        {ANNOTATION_HILIGHTER, 0x200000}, {ANNOTATION_FANCYPEN, 0x400000}, {ANNOTATION_TYPE(5), 0},
        {ANNOTATION_TYPE(1), 0}};
    CPropertiesTabDlg dialog;
    for (const auto& c : cases) {
        const CComPtr<IAnnotation4Base> annotation = CreateAnnotationObject(c.type, nullptr);
        ASSERT_TRUE(annotation) << int(c.type);
        EXPECT_EQ(dialog.GetSettingCase(annotation), c.viewCase) << int(c.type);
    }
    // A pen shows its line style; a collection no group at all.
    for (ANNOTATION_TYPE type : {ANNOTATION_PEN, ANNOTATION_TYPE(5)}) {
        int groups = -1;
        WindowScript script([&](ZMPropertiesTabWindow& window) {
            groups = window.findChild<PropertiesTabView*>()->numberOfPropertyGroups();
        });
        EXPECT_FALSE(dialog.LaunchPropertiesTab(CreateAnnotationObject(type, nullptr), QRect(0, 0, 750, 550)));
        EXPECT_EQ(groups > 0, type == ANNOTATION_PEN) << int(type) << " " << groups;
    }
}

TEST_F(PropertiesDialogTest, AStraightLinesDirectionIsNotShownAsItsLineStyle)
{
    const CComPtr<IAnnotation4Base> line = CreateAnnotationObject(ANNOTATION_STRAIGHTLINE, nullptr);
    line->PutProperty(CDashStyleProp(21, eSDDashStyleDot));
    line->PutProperty(CLongProp(34, 3));
    int shown = -1;
    WindowScript script([&](ZMPropertiesTabWindow& window) {
        shown = window.findChild<QComboBox*>("LineStyleCombo")->currentData().toInt();
    });
    EXPECT_FALSE(CPropertiesTabDlg().LaunchPropertiesTab(line, QRect(0, 0, 750, 550)));
    EXPECT_EQ(shown, int(eSDDashStyleDot));
}

// The fill each page of the window holds: solid, gradient, pattern, image.
std::vector<SDBrushConfigure> FillPages(ZMPropertiesTabWindow& window)
{
    const SDBrushConfigure* pages[] = {
        window.findChild<ZMSolidFillWidget*>("SolidFillControl")->getSolidFillBrush(),
        window.findChild<ZMGradientFillWidget*>("GradientFillControl")->getGradientFillBrush(),
        window.findChild<ZMPatternFillWidget*>("PatternFillControl")->getPatternFillBrush(),
        window.findChild<ZMImageFillWidget*>("ImageFillControl")->getImageFillBrush()};
    std::vector<SDBrushConfigure> fills;
    for (const SDBrushConfigure* page : pages)
        fills.push_back(page ? *page : SDBrushConfigure());
    return fills;
}

TEST_F(PropertiesDialogTest, AShapesFillIsWhereEveryFillPageStarts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = QDir(folder.path()).filePath("fill.png");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(picture));
    SDBrushConfigure solid;
    solid.SetActiveBrushType(eSDBrushTypeSolid);
    solid.solid.colour = Color(0xFF3CB371u);
    SDBrushConfigure image;
    image.SetActiveBrushType(eSDBrushTypeTexture);
    image.texture.imagePath = CAtlString(picture.toUtf8().constData());
    for (const SDBrushConfigure& fill : {solid, image}) {
        SCOPED_TRACE(fill.GetActiveBrushType());
        const CComPtr<IAnnotation4Base> shape = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
        ASSERT_EQ(shape->PutProperty(CBrushProperties(fill)), S_OK);
        CBrushProperties held;
        ASSERT_EQ(shape->GetProperty(&held), S_OK);
        ASSERT_FALSE(held.m_setting.texture.imagePath.IsEmpty() && fill.GetActiveBrushType() == eSDBrushTypeTexture);
        std::vector<SDBrushConfigure> shown;
        WindowScript script([&](ZMPropertiesTabWindow& window) { shown = FillPages(window); });
        EXPECT_FALSE(CPropertiesTabDlg().LaunchPropertiesTab(shape, QRect(0, 0, 750, 550)));
        ASSERT_EQ(shown.size(), 4u);
        for (size_t page = 0; page < shown.size(); ++page) {
            EXPECT_EQ(shown[page].GetActiveBrushType(), fill.GetActiveBrushType()) << page;
            EXPECT_EQ(shown[page].solid.colour.GetValue(), fill.solid.colour.GetValue()) << page;
            EXPECT_EQ(QString(shown[page].texture.imagePath), QString(held.m_setting.texture.imagePath)) << page;
        }
    }
}

TEST_F(PropertiesDialogTest, TheNotifierQueuesWhatThePenTakesAndEnablesSavingForAnyEdit)
{
    CPropertiesNotifier notifier;
    boost::shared_ptr<CPropertiesTab> tab(new CPropertiesTab);
    notifier.SetPropertiesTab(tab);
    notifier.OnPropertyChanged(CLongProp(34, 1), true, tab);
    EXPECT_TRUE(tab->IsSaveToolSettingsEnabled());
    EXPECT_EQ(notifier.PendingCount(), 0u) << "an orientation is not queued";
    notifier.OnPropertyChanged(CColorProp(0, 0x0000FF), true, tab);
    notifier.OnPropertyChanged(CLongProp(2, 8), true, tab);
    notifier.OnPropertyChanged(CLineCapProp(19, eSDLineCapRound), true, tab);
    notifier.OnPropertyChanged(CDashStyleProp(21, eSDDashStyleDot), true, tab);
    notifier.OnPropertyChanged(CLongProp(2, 5), true, tab);
    notifier.OnPropertyChanged(CBrushProperties(), true, tab);
    EXPECT_EQ(notifier.PendingCount(), 6u);

    const CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
    notifier.SetAnnotationProperties(pen);
    EXPECT_EQ(notifier.PendingCount(), 0u);
    EXPECT_EQ(Colour(pen), 0x0000FFu);
    EXPECT_EQ(Width(pen), 5);
    CLineCapProp cap(19);
    pen->GetProperty(&cap);
    EXPECT_EQ(cap.m_value, eSDLineCapRound);
    CDashStyleProp dash(21);
    pen->GetProperty(&dash);
    EXPECT_EQ(dash.m_value, eSDDashStyleDot);
}

TEST_F(PropertiesDialogTest, SavingAcceptsTheWindowAndTheAnimationQuestionsGetEmptyAnswers)
{
    CPropertiesNotifier notifier;
    QDialog window;
    notifier.SetPropertiesTabWindow(&window);
    notifier.OnSaveToolSettings();
    EXPECT_EQ(window.result(), QDialog::Accepted);

    CAtlArray<CAtlString> answers;
    answers.Add(CAtlString(L"kept"));
    notifier.GetAvailableAnimations(answers);
    notifier.GetAvailableOptionsForAnimation(CAtlString(L"Fly"), answers);
    EXPECT_EQ(answers.GetCount(), 1u);
    EXPECT_EQ(notifier.PropertyForAnimation(CAtlString(L"Fly")), nullptr);
    EXPECT_EQ(notifier.PropertyForOption(CAtlString(L"Fly"), CAtlString(L"Left")), nullptr);
}

TEST_F(PropertiesDialogTest, AnImageFillTakesOnlyAnExistingChosenFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = QDir(folder.path()).filePath("fill.png");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    const struct {
        QString answer;
        bool taken;
    } cases[] = {{QString(), false}, {QDir(folder.path()).filePath("missing.png"), false}, {picture, true}};
    CPropertiesNotifier notifier;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        FileAnswer answer(c.answer);
        SDBrushConfigure fill;
        fill.texture.imagePath = CAtlString(L"before.bmp");
        EXPECT_EQ(notifier.OnQueryBrush(eSDBrushTypeTexture, fill), c.taken);
        EXPECT_EQ(QString(fill.texture.imagePath), c.taken ? picture : QStringLiteral("before.bmp"));
        EXPECT_EQ(answer.asked,
                  (QStringList{"no parent", "Open", "/home",
                               "Windows Bitmap (*.bmp);;JPEG Format (*.jpeg);;Tiff (*.tiff);;Portable Network "
                               "Graphic (*.png);;GIF (*.gif)"}));
    }
}

}  // namespace properties_dialog_test
