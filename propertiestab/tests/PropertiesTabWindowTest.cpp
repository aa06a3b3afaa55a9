// The properties tab window driven as its hosts drive it, with the real form, real annotations and
// a recording host: which pages show, and how each edit is pushed into the tab and then reported.
#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AnnotationFactory.h"
#include "CQtPropertiesTabConfigurator.h"
#include "IAnnotation4Base.h"
#include "PropertiesTabTestSupport.h"
#include "PropertiesTabView.h"
#include "RecordingNotifier.h"
#include "ZMChoiceButtonsWidget.h"
#include "ZMColorFillWidget.h"
#include "ZMGradientFillWidget.h"
#include "ZMImageFillWidget.h"
#include "ZMPatternFillWidget.h"
#include "ZMPropertiesTabWindow.h"
#include "ZMPropertyItem.h"
#include "ZMPropertyWidget.h"
#include "ZMSolidFillWidget.h"

namespace properties_tab_window_test {

using recording_notifier::RecordingNotifier;
typedef std::vector<std::string> Calls;

const std::string kDemo = "script Document.current.selected_annotations.each do |a| a.demo_animation end";

template <class Widget = QWidget>
Widget* Control(QWidget& window, const char* name)
{
    Widget* control = window.findChild<Widget*>(QLatin1String(name));
    if (!control)
        ADD_FAILURE() << name;
    return control;
}

// The middle of colour cell (row, column) and of pattern cell (row, column).
QPoint ColourCell(int row, int column) { return QPoint(column * 22 + 11, row * 22 + 11); }
QPoint PatternCell(int row, int column) { return QPoint(column * 48 + 24, row * 48 + 24); }

unsigned long LineColour(QWidget& window)
{
    return ConvertUtils::convertQColorToRGB(Control<ZMColorFillWidget>(window, "ColorFillControl")->currentColor());
}

// What the window pushed lands in the same kind of control of a second window: its reading for a
// property that the window sends.
std::string Reading(QWidget& mirror, const CAnnProp& property)
{
    auto checked = [&](const char* name) {
        return std::to_string(int(Control<QPushButton>(mirror, name)->isChecked()));
    };
    // The kind of the fill control's fill when it holds the fill sent.
    auto fillKind = [&](SDBrushConfigure* fill) {
        if (!fill->IsSame(static_cast<const CBrushProperties&>(property).m_setting))
            return std::string("another fill");
        return std::to_string(fill->GetActiveBrushType());
    };
    switch (int(property.GetID())) {
    case 0: {
        char text[16];
        snprintf(text, sizeof text, "0x%lx", LineColour(mirror));
        return text;
    }
    case 2: return std::to_string(Control<ZMPropertyWidget>(mirror, "LineThicknessPicker")->currentPropertyValue());
    case 3: return std::to_string(int((5 - Control<QSlider>(mirror, "TransparencyPicker")->value()) / 5.0 * 255));
    case 19: return Control<QComboBox>(mirror, "LineStartCapCombo")->currentData().toString().toStdString();
    case 20: return Control<QComboBox>(mirror, "LineEndCapCombo")->currentData().toString().toStdString();
    case 21: return Control<QComboBox>(mirror, "LineStyleCombo")->currentData().toString().toStdString();
    case 29: {
        const unsigned long mask = static_cast<const CFontInfoProp&>(property).m_font.mask;
        if (mask & CFontInfo::MASK_FACE)
            return Control<QComboBox>(mirror, "FontFaceCombo")->currentText().toStdString();
        if (mask & CFontInfo::MASK_SIZE)
            return Control<QComboBox>(mirror, "FontSizeCombo")->currentText().toStdString();
        if (mask & CFontInfo::MASK_BOLD)
            return checked("BoldButton");
        if (mask & CFontInfo::MASK_ITALIC)
            return checked("ItalicButton");
        if (mask & CFontInfo::MASK_UNDERLINE)
            return checked("UnderlineButton");
        return "sub " + checked("SubscriptButton") + " super " + checked("SuperscriptButton");
    }
    case 79:
        switch (static_cast<const CBrushProperties&>(property).m_setting.GetActiveBrushType()) {
        case 0:
        case 4: return fillKind(Control<ZMSolidFillWidget>(mirror, "SolidFillControl")->getSolidFillBrush());
        case 1: return fillKind(Control<ZMImageFillWidget>(mirror, "ImageFillControl")->getImageFillBrush());
        case 2: return fillKind(Control<ZMGradientFillWidget>(mirror, "GradientFillControl")->getGradientFillBrush());
        case 3: return fillKind(Control<ZMPatternFillWidget>(mirror, "PatternFillControl")->getPatternFillBrush());
        default: return "?";
        }
    case 66: return Control<QComboBox>(mirror, "typeCombo")->currentText().toStdString();
    case 67: return std::to_string(2 - Control<QComboBox>(mirror, "speedCombo")->currentIndex());
    case 69: return std::to_string(Control<QComboBox>(mirror, "occursCombo")->currentIndex());
    case 70: return Control<QComboBox>(mirror, "repeatsCombo")->currentText().toStdString();
    default: return "nowhere";
    }
}

class WindowTest : public OffscreenWidgetTest {
protected:
    WindowTest() : m_notifier(new RecordingNotifier), m_mirrorNotifier(new RecordingNotifier)
    {
        for (RecordingNotifier* host : {m_notifier.get(), m_mirrorNotifier.get()}) {
            host->animations = {L"Fly", L"Fade"};
            host->options[L"Fly"] = {L"Left", L"Right"};
        }
    }

    // The hosts' sequence: view and window, Initialize(view, false), Setup, placing, save flags,
    // the annotation's values pushed, the configurator's layout for the view case.
    void Host(IAnnotation4Base* annotation, unsigned long long viewCase)
    {
        MakeWindow();
        m_window->Initialize(m_view, false);
        m_window->Setup(m_notifier);
        Place();
        if (annotation)
            PushValues(annotation);
        m_configurator.SetPropertiesTab(m_notifier->tab);
        m_configurator.LayoutPropertiesTab(viewCase);
        m_window->show();
    }

    // Setup before Initialize, with the animation and recording pages; all panes shown.
    void HostWithAnimations()
    {
        MakeWindow();
        m_window->Setup(m_notifier);
        m_window->Initialize(m_view, true);
        Place();
        m_window->show();
        ShowAllPanes(*m_window);
    }

    // A second window whose controls take every push of the first one's tab.
    void Mirror()
    {
        m_mirror.reset(new ZMPropertiesTabWindow);
        auto* view = new PropertiesTabView(m_mirror.get());
        m_mirror->Setup(m_mirrorNotifier);
        m_mirror->Initialize(view, true);
        const boost::shared_ptr<CPropertiesTab>& tab = m_notifier->tab;
        CAtlArray<CPropertiesTabGroupPtr> groups;
        m_mirrorNotifier->tab->GetPropertyGroups(groups);
        for (unsigned i = 0; i < groups.GetCount(); ++i) {
            CAtlString title = CAtlString(L"Mirror ") + groups[i]->GetTitle();
            groups[i]->SetTitle(title);
            groups[i]->SetViewCases(0);
            tab->AddPropertyGroup(groups[i]);
        }
        CPropertiesTabGroupPtr animation(new CPropertiesTabGroup);
        CAtlString title(L"Mirror animation lists");
        animation->SetTitle(title);
        const std::pair<const char*, unsigned long long> kLists[] = {
            {"typeCombo", 0x8000}, {"speedCombo", 0x400000}, {"occursCombo", 0x800000}, {"repeatsCombo", 0x1000000}};
        for (const auto& list : kLists) {
            CPropertiesTabGroupElementPtr element(
                new CPropertiesTabGroupElement(0, list.second, Control(*m_mirror, list.first), false));
            animation->AddGroupElement(element);
        }
        tab->AddPropertyGroup(animation);
        m_notifier->probe = [this](const CAnnProp& property) { return Reading(*m_mirror, property); };
    }

    static void ShowAllPanes(QWidget& window)
    {
        for (const char* pane :
             {"LineProperties", "FillProperties", "TextStyle", "ObjectAnimationBox", "PageRecordingBox"})
            Control(window, pane)->show();
    }

    // The notifier's calls since the last look.
    Calls Taken()
    {
        Calls calls;
        calls.swap(m_notifier->calls);
        return calls;
    }

    QWidget& W() { return *m_window; }

    boost::shared_ptr<RecordingNotifier> m_notifier, m_mirrorNotifier;
    std::unique_ptr<ZMPropertiesTabWindow> m_window, m_mirror;
    PropertiesTabView* m_view = nullptr;
    CQtPropertiesTabConfigurator m_configurator;

private:
    void MakeWindow()
    {
        m_view = new PropertiesTabView;
        m_window.reset(new ZMPropertiesTabWindow);
    }

    void Place()
    {
        m_window->move(100, 25);
        m_window->resize(280, 600);
        m_view->setParent(m_window.get());
        m_view->setGeometry(m_window->rect());
        m_notifier->tab->SetSaveToolSettingsVisible(true);
        m_notifier->tab->SetSaveToolSettingsEnabled(false, false);
    }

    // As the settings program pushes a pen's values: each property the annotation gives.
    void PushValues(IAnnotation4Base* annotation)
    {
        CPropertiesTab& tab = *m_notifier->tab;
        for (const auto& colour : {std::make_pair(0, 0x1ull), std::make_pair(1, 0x2ull)}) {
            CColorProp property(tag_PROPERTYID(colour.first));
            if (SUCCEEDED(annotation->GetProperty(&property)))
                tab.ChangeSetting(colour.second, property.m_value);
        }
        for (const auto& value : {std::make_pair(2, 0x8ull), std::make_pair(3, 0x4ull)}) {
            CLongProp property(tag_PROPERTYID(value.first));
            if (SUCCEEDED(annotation->GetProperty(&property)))
                tab.ChangeSetting(value.second, int(property.m_value));
        }
        for (const auto& cap : {std::make_pair(19, 0x10ull), std::make_pair(20, 0x20ull)}) {
            CLineCapProp property(tag_PROPERTYID(cap.first));
            if (SUCCEEDED(annotation->GetProperty(&property)))
                tab.ChangeSetting(cap.second, int(property.m_value));
        }
        CDashStyleProp dash(tag_PROPERTYID(21));
        if (SUCCEEDED(annotation->GetProperty(&dash)))
            tab.ChangeSetting(0x40, int(dash.m_value));
        CBrushProperties fill;
        if (SUCCEEDED(annotation->GetProperty(&fill)))
            for (unsigned long long bit : {0x10000ull, 0x20000ull, 0x40000ull, 0x80000ull})
                tab.ChangeSetting(bit, fill.m_setting);
    }
};

// The controls of a pane that are not hidden inside it.
std::set<std::string> Shown(QWidget& window, const char* pane, const std::vector<const char*>& controls)
{
    std::set<std::string> shown;
    QWidget* page = Control(window, pane);
    for (const char* name : controls)
        if (Control(window, name)->isVisibleTo(page))
            shown.insert(name);
    return shown;
}

const std::vector<const char*> kFillControls = {"TransparencyPicker", "FillEffectChoiceControl", "SolidFillControl",
                                                "GradientFillControl", "PatternFillControl", "ImageFillControl"};
const std::vector<const char*> kLineControls = {"ColorFillControl", "LineThicknessPicker", "LineStyleCombo",
                                                "LineStartCapCombo", "LineEndCapCombo"};
const std::set<std::string> kFullLine(kLineControls.begin(), kLineControls.end());
const std::set<std::string> kColourAndThickness = {"ColorFillControl", "LineThicknessPicker"};

TEST_F(WindowTest, EachHostSituationShowsItsPagesAndThePushedValuesWithoutReportingThem)
{
    const struct {
        ANNOTATION_TYPE type;
        unsigned long long viewCase;
        std::vector<QString> pages;
        std::set<std::string> fill, line;
        bool colour;   // the annotation has a line colour
        int position;  // of the slider: 2 for the alpha 153 where the annotation has one
    } kSituations[] = {
        {ANNOTATION_PEN, 0x100000, {"Fill Effects", "Line Style"}, {"TransparencyPicker"}, kFullLine, true, 2},
        {ANNOTATION_SHAPE, 0x4000000, {"Fill Effects", "Line Style"},
         {"TransparencyPicker", "FillEffectChoiceControl", "SolidFillControl"},
         {"ColorFillControl", "LineThicknessPicker", "LineStyleCombo"}, true, 2},
        {ANNOTATION_STRAIGHTLINE, 0x1000000, {"Fill Effects", "Line Style"}, {"TransparencyPicker"}, kFullLine,
         true, 2},
        {ANNOTATION_HILIGHTER, 0x200000, {"Line Style"}, {}, kColourAndThickness, true, 0},
        {ANNOTATION_FANCYPEN, 0x400000, {"Line Style"}, {}, kColourAndThickness, false, 0},
    };
    for (const auto& situation : kSituations) {
        SCOPED_TRACE(situation.viewCase);
        CComPtr<IAnnotation4Base> annotation = CreateAnnotationObject(situation.type, nullptr);
        ASSERT_TRUE(annotation);
        annotation->PutProperty(CLongProp(tag_PROPERTYID(2), 10));
        annotation->PutProperty(CColorProp(tag_PROPERTYID(0), 0x71b33c));
        annotation->PutProperty(CLongProp(tag_PROPERTYID(3), 153));
        Host(annotation, situation.viewCase);
        EXPECT_EQ(Taken(), Calls{"tab"}) << "pushes come back only through the style buttons";

        const QList<QString> pages = m_view->propertyGroups().keys();
        EXPECT_EQ(std::set<QString>(pages.begin(), pages.end()),
                  std::set<QString>(situation.pages.begin(), situation.pages.end()));
        EXPECT_EQ(m_view->selectedPropertyGroup(), situation.pages.front());
        if (!situation.fill.empty())
            EXPECT_EQ(Shown(W(), "FillProperties", kFillControls), situation.fill);
        EXPECT_EQ(Shown(W(), "LineProperties", kLineControls), situation.line);
        EXPECT_TRUE(m_view->isSaveToolSettingsVisible());
        EXPECT_FALSE(m_view->isSaveToolSettingsEnabled());
        EXPECT_EQ(Control<ZMPropertyWidget>(W(), "LineThicknessPicker")->currentPropertyValue(), 10);
        if (situation.colour)
            EXPECT_EQ(LineColour(W()), 0x71b33cul);
        EXPECT_EQ(Control<QSlider>(W(), "TransparencyPicker")->value(), situation.position);
        for (const char* pane : {"TextStyle", "ObjectAnimationBox", "PageRecordingBox"})
            EXPECT_FALSE(Control(W(), pane)->isVisible()) << pane;
        KeepScreenshot(W(), QString("window-%1").arg(situation.viewCase, 0, 16));
    }
}

TEST_F(WindowTest, APushedStyleThatDiffersFromItsButtonIsReportedAsAnEdit)
{
    Host(nullptr, 0x100000);
    Taken();
    CPropertiesTab& tab = *m_notifier->tab;
    tab.ChangeSetting(0x200, true);
    EXPECT_EQ(Taken(), Calls{"property 29:bold=1"});
    EXPECT_TRUE(Control<QPushButton>(W(), "BoldButton")->isChecked());
    tab.ChangeSetting(0x200, true);
    tab.ChangeSetting(0x10, 18);
    tab.ChangeSetting(0x8, 6);
    EXPECT_EQ(Taken(), Calls{});
}

// One user action and what the host hears of it, in order.
struct Edit {
    const char* name;
    std::function<void(QWidget&)> act;
    Calls calls;
};

void Key(QWidget& window, const char* list, Qt::Key key) { QTest::keyClick(Control(window, list), key); }
void Click(QWidget& window, const char* name, QPoint at = QPoint(5, 5))
{
    QTest::mouseClick(Control(window, name), Qt::LeftButton, Qt::NoModifier, at);
}
// Activates the list item of that text, as the keyboard does from the item above it.
void Choose(QWidget& window, const char* list, const QString& text)
{
    auto* combo = Control<QComboBox>(window, list);
    const int index = combo->findText(text);
    ASSERT_GT(index, 0) << text.toStdString();
    combo->setCurrentIndex(index - 1);
    QTest::keyClick(combo, Qt::Key_Down);
}

class EditTest : public WindowTest {
protected:
    EditTest()
    {
        HostWithAnimations();
        Mirror();
        Taken();
    }

    void Run(const std::vector<Edit>& edits)
    {
        for (const Edit& edit : edits) {
            edit.act(W());
            EXPECT_EQ(Taken(), edit.calls) << edit.name;
        }
    }
};

TEST_F(EditTest, LineAndFillEditsArePushedThenReported)
{
    Run({
        {"colour cell", [](QWidget& w) { Click(w, "ColorFillColorPicker", ColourCell(2, 3)); },
         {"property 0:0x71b33c pushed 0x71b33c"}},
        {"thickness",
         [](QWidget& w) { LeftClick(Control(w, "LineThicknessPicker")->findChildren<ZMPropertyItem*>()[3], {5, 5}); },
         {"property 2:6 pushed 6"}},
        {"dash style", [](QWidget& w) { Key(w, "LineStyleCombo", Qt::Key_Down); }, {"property 21:1 pushed 1"}},
        {"start cap", [](QWidget& w) { Key(w, "LineStartCapCombo", Qt::Key_End); }, {"property 19:20 pushed 20"}},
        {"end cap", [](QWidget& w) { Key(w, "LineEndCapCombo", Qt::Key_Down); }, {"property 20:17 pushed 17"}},
        {"solid colour", [](QWidget& w) { Click(w, "SolidFillColorPicker", ColourCell(0, 1)); },
         {"property 79:kind 0 pushed 0"}},
        {"no fill is transparent under the solid mask", [](QWidget& w) { Click(w, "SolidFillNoButton"); },
         {"property 79:kind 4 pushed 4"}},
        {"pattern", [](QWidget& w) { Click(w, "PatternFillPicker", PatternCell(0, 1)); },
         {"property 79:kind 3 pushed 3"}},
        {"gradient colour", [](QWidget& w) { Click(w, "GradientColorOnePicker", ColourCell(1, 2)); },
         {"property 79:kind 2 pushed 2"}},
        {"image browse asks the host, which declines", [](QWidget& w) { Click(w, "ImageBrowseButton"); },
         {"query brush 1"}},
    });
    m_notifier->answersBrushQuery = true;
    Run({
        {"image browse answered", [](QWidget& w) { Click(w, "ImageBrowseButton"); },
         {"query brush 1", "property 79:kind 1 pushed 1"}},
    });
}

TEST_F(EditTest, TransparencyPositionsSendTheirAlphaAndTheEndsNothing)
{
    auto right = [](QWidget& w) { Key(w, "TransparencyPicker", Qt::Key_Right); };
    Run({
        {"decrease at 0", [](QWidget& w) { Click(w, "TransparencyDecrease"); }, {}},
        {"1", right, {"property 3:0xcc pushed 204"}},
        {"2", right, {"property 3:0x99 pushed 153"}},
        {"3", [](QWidget& w) { Click(w, "TransparencyIncrease"); }, {"property 3:0x66 pushed 102"}},
        {"4", right, {"property 3:0x33 pushed 51"}},
        {"5", right, {"property 3:0x0 pushed 0"}},
        {"increase at 5", [](QWidget& w) { Click(w, "TransparencyIncrease"); }, {}},
        {"back to 4", [](QWidget& w) { Click(w, "TransparencyDecrease"); }, {"property 3:0x33 pushed 51"}},
        {"0", [](QWidget& w) { Key(w, "TransparencyPicker", Qt::Key_Home); }, {"property 3:0xff pushed 255"}},
    });
}

TEST_F(EditTest, TextEditsSendAFontOfTheChangedFieldOnly)
{
    Run({
        {"face", [](QWidget& w) { Choose(w, "FontFaceCombo", "Times New Roman"); },
         {"property 29:face=Times New Roman pushed Times New Roman"}},
        {"size", [](QWidget& w) { Choose(w, "FontSizeCombo", "12"); }, {"property 29:size=12 pushed 12"}},
        {"bold", [](QWidget& w) { Click(w, "BoldButton"); }, {"property 29:bold=1 pushed 1"}},
        {"bold off", [](QWidget& w) { Click(w, "BoldButton"); }, {"property 29:bold=0 pushed 0"}},
        {"italic", [](QWidget& w) { Click(w, "ItalicButton"); }, {"property 29:italic=1 pushed 1"}},
        {"underline", [](QWidget& w) { Click(w, "UnderlineButton"); }, {"property 29:underline=1 pushed 1"}},
        {"subscript", [](QWidget& w) { Click(w, "SubscriptButton"); },
         {"property 29:sub=1 super=0 pushed sub 1 super 0"}},
        {"superscript on clears subscript in the font only", [](QWidget& w) { Click(w, "SuperscriptButton"); },
         {"property 29:sub=0 super=1 pushed sub 1 super 1"}},
        {"superscript off sends the subscript button", [](QWidget& w) { Click(w, "SuperscriptButton"); },
         {"property 29:sub=1 super=0 pushed sub 1 super 0"}},
        {"subscript off", [](QWidget& w) { Click(w, "SubscriptButton"); },
         {"property 29:sub=0 super=0 pushed sub 0 super 0"}},
    });
    auto* sizes = Control<QComboBox>(W(), "FontSizeCombo");
    sizes->addItem("0");
    sizes->addItem("large");
    Run({
        {"size 0", [](QWidget& w) { Choose(w, "FontSizeCombo", "0"); }, {}},
        {"size not a number", [](QWidget& w) { Choose(w, "FontSizeCombo", "large"); }, {}},
    });
}

TEST_F(EditTest, AnimationListsSendTheirValuesAndDemoTheAnimation)
{
    auto* options = Control<QComboBox>(W(), "directionCombo");
    auto* speed = Control<QComboBox>(W(), "speedCombo");
    EXPECT_FALSE(speed->isEnabled());
    Run({
        {"Fly", [](QWidget& w) { Key(w, "typeCombo", Qt::Key_Down); },
         {"options of Fly", "property for Fly", "property 66:Fly pushed Fly", "property 70:0 pushed None",
          "property 69:0 pushed 0", "property 67:1 pushed 1", kDemo, kDemo}},
    });
    EXPECT_TRUE(speed->isEnabled());
    EXPECT_TRUE(options->isEnabled());
    EXPECT_EQ(options->count(), 2);
    Run({
        {"option", [](QWidget& w) { Key(w, "directionCombo", Qt::Key_Down); },
         {"property for Fly Right", "property 68:2 pushed nowhere", kDemo}},
        {"Fast", [](QWidget& w) { Key(w, "speedCombo", Qt::Key_End); }, {"property 67:0 pushed 0", kDemo}},
        {"Slow", [](QWidget& w) { Key(w, "speedCombo", Qt::Key_Home); }, {"property 67:2 pushed 2", kDemo}},
        {"when the page is entered", [](QWidget& w) { Key(w, "occursCombo", Qt::Key_Down); },
         {"property 69:1 pushed 1"}},
        {"until clicked", [](QWidget& w) { Key(w, "repeatsCombo", Qt::Key_Down); },
         {"property 70:-2 pushed Until the object is clicked"}},
        {"forever", [](QWidget& w) { Key(w, "repeatsCombo", Qt::Key_Down); }, {"property 70:-1 pushed Forever"}},
        {"once", [](QWidget& w) { Key(w, "repeatsCombo", Qt::Key_Down); }, {"property 70:2 pushed Once"}},
        {"twice", [](QWidget& w) { Key(w, "repeatsCombo", Qt::Key_Down); }, {"property 70:3 pushed Twice"}},
        {"Fade has no options", [](QWidget& w) { Key(w, "typeCombo", Qt::Key_Down); },
         {"options of Fade", "property for Fade", "property 66:Fade pushed Fade", "property 70:0 pushed None",
          "property 69:0 pushed 0", "property 67:1 pushed 1", kDemo, kDemo}},
    });
    EXPECT_EQ(options->count(), 1);
    EXPECT_EQ(options->itemText(0), "-");
    EXPECT_FALSE(options->isEnabled());
    Run({
        {"None", [](QWidget& w) { Key(w, "typeCombo", Qt::Key_Home); },
         {"property for None", "property 66:None pushed None"}},
    });
    for (const char* list : {"speedCombo", "occursCombo", "repeatsCombo"})
        EXPECT_FALSE(Control(W(), list)->isEnabled()) << list;
}

TEST_F(EditTest, AHostWithoutAnimationPropertiesHearsNoAnimationOrOption)
{
    m_notifier->offersProperties = false;
    Run({
        {"Fly", [](QWidget& w) { Key(w, "typeCombo", Qt::Key_Down); }, {"options of Fly", "property for Fly"}},
        {"option", [](QWidget& w) { Key(w, "directionCombo", Qt::Key_Down); }, {"property for Fly Right"}},
        {"None", [](QWidget& w) { Key(w, "typeCombo", Qt::Key_Home); }, {"property for None"}},
    });
    EXPECT_EQ(Control<QComboBox>(*m_mirror, "typeCombo")->currentText(), "None") << "nothing pushed";
    for (const char* list : {"speedCombo", "occursCombo", "repeatsCombo"})
        EXPECT_EQ(Control<QComboBox>(*m_mirror, list)->currentIndex(), 0) << list << ": no reset pushed";
}

TEST_F(EditTest, RecordingTogglesAndPlaySendsItsCommand)
{
    auto* record = Control<QPushButton>(W(), "recordButton");
    Run({
        {"record", [](QWidget& w) { Click(w, "recordButton"); }, {"script Recorder.start_recording"}},
    });
    EXPECT_EQ(record->text(), "Stop Recording");
    Run({
        {"stop", [](QWidget& w) { Click(w, "recordButton"); }, {"script Recorder.stop_recording"}},
        {"play", [](QWidget& w) { Click(w, "playButton"); }, {"script Recorder.play_recording"}},
        {"play automatically", [](QWidget& w) { Click(w, "playAutomaticallyCheckBox"); }, {}},
    });
    EXPECT_EQ(record->text(), "Start Recording");
}

TEST_F(EditTest, TheFillChoiceShowsTheControlOfItsKind)
{
    auto* choice = Control<ZMChoiceButtonsWidget>(W(), "FillEffectChoiceControl");
    const struct {
        int kind;
        const char* shown;
    } kChoices[] = {{2, "GradientFillControl"}, {4, "SolidFillControl"}, {3, "PatternFillControl"},
                    {1, "ImageFillControl"},    {0, "SolidFillControl"}, {7, "SolidFillControl"}};
    for (const auto& c : kChoices) {
        choice->ResetFillEffectType(c.kind);
        for (const char* page : {"SolidFillControl", "GradientFillControl", "PatternFillControl", "ImageFillControl"})
            EXPECT_EQ(!Control(W(), page)->isHidden(), std::string(page) == c.shown) << c.kind << " " << page;
    }
    LeftClick(choice->findChildren<QRadioButton*>().at(1), QPoint(5, 5));
    EXPECT_FALSE(Control(W(), "GradientFillControl")->isHidden());
    choice->ResetFillEffectType(-1);
    for (const char* control : {"SolidFillControl", "GradientFillControl", "PatternFillControl", "ImageFillControl",
                                "FillEffectChoiceControl"})
        EXPECT_TRUE(Control(W(), control)->isHidden()) << control;
    EXPECT_EQ(Taken(), Calls{});
}

TEST_F(WindowTest, OnlyAChoiceOfNoFillLeavesTheViewUnlaidOut)
{
    Host(nullptr, 0x4000000);
    Taken();
    auto* choice = Control<ZMChoiceButtonsWidget>(W(), "FillEffectChoiceControl");
    QPushButton* button = nullptr;
    for (QPushButton* b : m_view->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->text() == "Fill Effects")
            button = b;
    ASSERT_TRUE(button);
    const QRect laidOut = button->geometry();
    const QRect moved = laidOut.translated(0, 300);
    const struct {
        int kind;
        bool relaidOut;
    } kChoices[] = {{-1, false}, {4, true}, {7, true}, {2, true}};
    for (const auto& c : kChoices) {
        button->setGeometry(moved);
        choice->ResetFillEffectType(c.kind);
        EXPECT_EQ(button->geometry(), c.relaidOut ? laidOut : moved) << c.kind;
    }
    EXPECT_EQ(Taken(), Calls{});
}

TEST_F(WindowTest, APushedFillShowsItsControlOnceTheConfiguratorLaysTheTabOut)
{
    CComPtr<IAnnotation4Base> shape = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
    ASSERT_TRUE(shape);
    CBrushProperties gradient;
    gradient.m_setting.SetActiveBrushType(eSDBrushTypeLinearGradient);
    ASSERT_TRUE(SUCCEEDED(shape->PutProperty(gradient)));
    Host(shape, 0x4000000);
    EXPECT_EQ(Taken(), Calls{"tab"});
    EXPECT_EQ(Shown(W(), "FillProperties", kFillControls),
              (std::set<std::string>{"TransparencyPicker", "FillEffectChoiceControl", "GradientFillControl"}));
}

TEST_F(WindowTest, AnAnnotationWithoutViewCaseShowsNoPage)
{
    CComPtr<IAnnotation4Base> text = CreateAnnotationObject(ANNOTATION_TEXT, nullptr);
    ASSERT_TRUE(text);
    Host(text, 0);
    EXPECT_EQ(Taken(), Calls{"tab"});
    EXPECT_TRUE(m_view->propertyGroups().isEmpty());
    EXPECT_TRUE(m_view->isSaveToolSettingsVisible());
    for (const char* pane : {"FillProperties", "LineProperties", "TextStyle", "ObjectAnimationBox", "PageRecordingBox"})
        EXPECT_FALSE(Control(W(), pane)->isVisible()) << pane;
    KeepScreenshot(W(), "window-0");
}

TEST_F(WindowTest, TheListsHoldTheirValuesAndLineSamples)
{
    Host(nullptr, 0x100000);
    const struct {
        const char* list;
        int first;
    } kLineLists[] = {{"LineStyleCombo", 0}, {"LineStartCapCombo", 16}, {"LineEndCapCombo", 16}};
    for (const auto& l : kLineLists) {
        auto* list = Control<QComboBox>(W(), l.list);
        ASSERT_EQ(list->count(), 5) << l.list;
        EXPECT_EQ(list->iconSize(), QSize(75, 20));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(list->itemData(i).toInt(), l.first + i) << l.list;
            EXPECT_TRUE(list->itemText(i).isEmpty());
            EXPECT_FALSE(list->itemIcon(i).isNull()) << l.list << " " << i;
        }
    }
    auto picture = [&](const char* list, int item) {
        return Control<QComboBox>(W(), list)->itemIcon(item).pixmap(75, 20).toImage();
    };
    EXPECT_NE(picture("LineStyleCombo", 0), picture("LineStyleCombo", 1));
    EXPECT_NE(picture("LineStartCapCombo", 4), picture("LineEndCapCombo", 4)) << "the arrow at either end";
    EXPECT_EQ(picture("LineStartCapCombo", 0), picture("LineEndCapCombo", 0)) << "no anchor at either end";

    const std::vector<std::pair<const char*, QStringList>> kAnimationLists = {
        {"typeCombo", {"None"}},
        {"speedCombo", {"Slow", "Normal", "Fast"}},
        {"occursCombo", {"When the object is clicked", "When the page is entered"}},
        {"repeatsCombo",
         {"None", "Until the object is clicked", "Forever", "Once", "Twice", "Five Times", "Ten Times"}},
    };
    for (const auto& l : kAnimationLists) {
        auto* list = Control<QComboBox>(W(), l.first);
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        EXPECT_EQ(texts, l.second) << l.first;
        EXPECT_EQ(list->isEnabled(), std::string(l.first) == "typeCombo") << l.first;
    }
    QLayout* strip = Control(W(), "LineThicknessPicker")->layout();
    EXPECT_EQ(strip->spacing(), 0);
    EXPECT_EQ(strip->contentsMargins(), QMargins(2, 2, 2, 2));
    EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QStringList buttons;
    for (QPushButton* button : m_view->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        buttons << button->text();
    EXPECT_TRUE(buttons.contains("Save Tool Properties")) << buttons.join(", ").toStdString();
}

TEST_F(WindowTest, ALaterWindowOfTheProcessListsTheAnimationsToo)
{
    HostWithAnimations();
    Mirror();
    for (QWidget* window : {static_cast<QWidget*>(m_window.get()), static_cast<QWidget*>(m_mirror.get())}) {
        auto* types = Control<QComboBox>(*window, "typeCombo");
        ASSERT_EQ(types->count(), 3);
        EXPECT_EQ(types->itemText(2), "Fade");
    }
    EXPECT_EQ(m_mirrorNotifier->calls, (Calls{"animations", "tab"}));
}

TEST_F(WindowTest, HandlersBeforeSetupDoNothing)
{
    ZMPropertiesTabWindow early;
    for (const char* slot : {"onPageRecordButton", "onPagePlayButton", "onTransparencyIncrease"})
        EXPECT_TRUE(QMetaObject::invokeMethod(&early, slot)) << slot;
    EXPECT_TRUE(QMetaObject::invokeMethod(&early, "onFontBoldChange", Q_ARG(bool, true)));
    EXPECT_TRUE(QMetaObject::invokeMethod(&early, "onAnimationTypeChange", Q_ARG(int, 1)));
    EXPECT_TRUE(QMetaObject::invokeMethod(&early, "onBrushChange", Q_ARG(SDBrushConfigure*, nullptr)));
    EXPECT_EQ(Control<QPushButton>(early, "recordButton")->text(), "Start Recording");

    auto* view = new PropertiesTabView(&early);
    early.Initialize(view, true);
    ShowAllPanes(early);
    early.show();
    Click(early, "BoldButton");
    Click(early, "recordButton");
    Key(early, "LineStyleCombo", Qt::Key_Down);
    Key(early, "TransparencyPicker", Qt::Key_Right);
    Click(early, "SolidFillNoButton");
    Click(early, "ColorFillColorPicker", ColourCell(1, 1));
    EXPECT_EQ(Control<QPushButton>(early, "recordButton")->text(), "Start Recording");
    early.Setup(m_notifier);
    EXPECT_EQ(m_notifier->calls, Calls{"tab"});
}

}  // namespace properties_tab_window_test
