#include "ZMPropertiesTabWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QSlider>

#include <vector>

#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CFontInfoProp.h"
#include "CPropertiesTab.h"
#include "CPropertiesTabFactory.h"
#include "ConvertUtils.h"
#include "GuiDrawing.h"
#include "GuiSizes.h"
#include "IPropertiesChangeNotifier.h"
#include "PropertiesTabGroupMetadata.h"
#include "PropertiesTabItemView.h"
#include "PropertiesTabView.h"
#include "PropertyValueTables.h"
#include "Ui_PropertiesDialog.h"
#include "ZMChoiceButtonsWidget.h"
#include "ZMColorFillWidget.h"
#include "ZMEyedropper.h"
#include "ZMGradientFillWidget.h"
#include "ZMImageFillWidget.h"
#include "ZMPatternFillWidget.h"
#include "ZMPropertyWidget.h"
#include "ZMSolidFillWidget.h"

namespace {

// Property ids sent.
constexpr tag_PROPERTYID kColourId = 0, kWidthId = 2, kAlphaId = 3, kStartCapId = 19, kEndCapId = 20,
                         kDashStyleId = 21, kSpeedId = 67, kOccursId = 69, kRepeatsId = 70;

const char* const kDemoAnimation = "Document.current.selected_annotations.each do |a| a.demo_animation end";

const char* const kSpeeds[] = {"Slow", "Normal", "Fast"};
const char* const kOccurs[] = {"When the object is clicked", "When the page is entered"};

// The fill setting of a fill kind: solid, texture, gradient, hatch, transparent.
const unsigned long long kFillMasks[] = {SettingCase::SolidFill, SettingCase::ImageFill, SettingCase::GradientFill,
                                         SettingCase::PatternFill, SettingCase::SolidFill};

// Page recording is on; shared by every window of the process.
bool g_recording = false;

CFontInfo FontWith(unsigned long mask)
{
    CFontInfo font;
    font.mask = mask;
    return font;
}

}  // namespace

ZMPropertiesTabWindow::ZMPropertiesTabWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_form(new Ui_PropertiesDialog)
{
    m_form->setupUi(this);
    setSizeGripEnabled(false);
    m_eyedropper = new ZMEyedropper(this);
}

ZMPropertiesTabWindow::~ZMPropertiesTabWindow()
{
    m_tab.reset();
    m_notifier.reset();
    delete m_form;
}

void ZMPropertiesTabWindow::Initialize(PropertiesTabView* view, bool withAnimationAndRecording)
{
    m_view = view;
    m_view->Setup(tr("Save Tool Properties"));
    for (QWidget* pane : std::vector<QWidget*>{m_form->LineProperties, m_form->FillProperties, m_form->TextStyle,
                                               m_form->ObjectAnimationBox, m_form->PageRecordingBox})
        pane->hide();
    if (QLayout* layout = m_form->LineThicknessPicker->layout()) {
        layout->setSpacing(0);
        layout->setContentsMargins(2, 2, 2, 2);
    }
    fillDashStyleComboBox(m_form->LineStyleCombo);
    fillLineCapComboBox(m_form->LineStartCapCombo, true);
    fillLineCapComboBox(m_form->LineEndCapCombo, false);
    ConvertUtils::addFontAndSizeToCombos(m_form->FontFaceCombo, m_form->FontSizeCombo);
    initializeObjectAnimationCombos();
    setupSignalSlotConnections();

    std::vector<PropertiesTabGroupMetadataPtr> groups;
    auto group = [&](const QString& title, QWidget* mainView, enPROPTABITEM type,
                     std::initializer_list<std::pair<QWidget*, bool>> elements) {
        PropertiesTabGroupMetadataPtr record(new PropertiesTabGroupMetadata);
        record->setTitle(ConvertQStringToCAtlString(title));
        record->setMainView(mainView);
        record->setGroupType(type);
        for (const auto& element : elements)
            record->addGroupElement(element.first, nullptr, element.second);
        groups.push_back(record);
    };
    const Ui_PropertiesDialog& f = *m_form;
    group(tr("Fill Effects"), f.FillProperties, PROPTABITEM_FILL_EFFECTS,
          {{f.TransparencyPicker, true},
           {f.FillEffectChoiceControl, false},
           {f.SolidFillControl, false},
           {f.GradientFillControl, false},
           {f.PatternFillControl, false},
           {f.ImageFillControl, false}});
    group(tr("Line Style"), f.LineProperties, PROPTABITEM_LINE_STYLE,
          {{f.ColorFillControl, true},
           {f.LineThicknessPicker, true},
           {f.LineStyleCombo, true},
           {f.LineStartCapCombo, true},
           {f.LineEndCapCombo, true}});
    group(tr("Text Style"), f.TextStyle, PROPTABITEM_TEXT_STYLE,
          {{f.FontFaceCombo, true}, {f.FontSizeCombo, true}, {f.FontStyleButtons, true}});
    group(tr("Object Animation"), f.ObjectAnimationBox, PROPTABITEM_OBJECT_ANIMATION, {});
    group(tr("Page Recording"), f.PageRecordingBox, PROPTABITEM_PAGE_RECORDING, {});
    m_tab = CPropertiesTabFactory::GenerateDefaultPropertiesTabUIModel(view, groups, withAnimationAndRecording);

    if (m_notifier) {
        m_notifier->SetPropertiesTab(m_tab);
        m_view->SetChangeNotifier(m_notifier);
    }
}

void ZMPropertiesTabWindow::Setup(boost::shared_ptr<IPropertiesChangeNotifier> notifier)
{
    m_notifier = notifier;
    m_form->ImageFillControl->setChangeNotifier(m_notifier.get());
    if (m_view) {
        m_view->SetChangeNotifier(m_notifier);
        if (m_notifier)
            m_notifier->SetPropertiesTab(m_tab);
    }
}

void ZMPropertiesTabWindow::setupSignalSlotConnections()
{
    const Ui_PropertiesDialog& f = *m_form;
    connect(f.ColorFillControl, SIGNAL(colorChanged(const QColor&)), SLOT(onOutlineColorChange(QColor)));
    connect(f.LineThicknessPicker, SIGNAL(propertyValueChanged(int)), SLOT(onLineThicknessChange(int)));
    connect(f.LineStyleCombo, SIGNAL(activated(int)), SLOT(onLineStyleChange(int)));
    connect(f.LineStartCapCombo, SIGNAL(activated(int)), SLOT(onLineStartCapChange(int)));
    connect(f.LineEndCapCombo, SIGNAL(activated(int)), SLOT(onLineEndCapChange(int)));
    for (QWidget* page : std::vector<QWidget*>{f.SolidFillControl, f.GradientFillControl, f.PatternFillControl,
                                               f.ImageFillControl})
        connect(page, SIGNAL(brushChanged(SDBrushConfigure*)), SLOT(onBrushChange(SDBrushConfigure*)));
    connect(f.FillEffectChoiceControl, SIGNAL(choiceChanged(int)), SLOT(onFillChoiceChanged(int)));
    connect(f.TransparencyDecrease, SIGNAL(clicked(bool)), SLOT(onTransparencyDecrease()));
    connect(f.TransparencyIncrease, SIGNAL(clicked(bool)), SLOT(onTransparencyIncrease()));
    connect(f.TransparencyPicker, SIGNAL(valueChanged(int)), SLOT(onTransparencyChange(int)));
    connect(f.FontFaceCombo, SIGNAL(activated(int)), SLOT(onFontFaceChange(int)));
    connect(f.FontSizeCombo, SIGNAL(activated(int)), SLOT(onFontSizeChange(int)));
    connect(f.BoldButton, SIGNAL(toggled(bool)), SLOT(onFontBoldChange(bool)));
    connect(f.ItalicButton, SIGNAL(toggled(bool)), SLOT(onFontItalicChange(bool)));
    connect(f.UnderlineButton, SIGNAL(toggled(bool)), SLOT(onFontUnderlineChange(bool)));
    connect(f.SubscriptButton, SIGNAL(toggled(bool)), SLOT(onFontSubscriptChange(bool)));
    connect(f.SuperscriptButton, SIGNAL(toggled(bool)), SLOT(onFontSuperscriptChange(bool)));
    connect(f.recordButton, SIGNAL(clicked(bool)), SLOT(onPageRecordButton()));
    connect(f.playButton, SIGNAL(clicked(bool)), SLOT(onPagePlayButton()));
    connect(f.typeCombo, SIGNAL(activated(int)), SLOT(onAnimationTypeChange(int)));
    connect(f.directionCombo, SIGNAL(activated(int)), SLOT(onAnimationOptionsChange(int)));
    connect(f.speedCombo, SIGNAL(activated(int)), SLOT(onAnimationSpeedChange(int)));
    connect(f.occursCombo, SIGNAL(activated(int)), SLOT(onAnimationOccursChange(int)));
    connect(f.repeatsCombo, SIGNAL(activated(int)), SLOT(onAnimationRepeatsChange(int)));
}

void ZMPropertiesTabWindow::fillLineCapComboBox(QComboBox* list, bool start)
{
    const QSize size(75, 20);
    list->setIconSize(size);
    for (int i = 0; i < GuiSizes::numberOfLineCaps(); ++i) {
        const eSDLineCap cap = ConvertUtils::indexToLineCap(i);
        list->insertItem(i, QIcon(GuiDrawing::renderLineCap(size, cap, start)), QString(), int(cap));
    }
}

void ZMPropertiesTabWindow::fillDashStyleComboBox(QComboBox* list)
{
    list->setIconSize(QSize(75, 20));
    for (int i = 0; i < GuiSizes::numberOfLineStyles(); ++i)
        list->insertItem(i, QIcon(GuiDrawing::renderLineStyleItem(10, 0, QSize(70, 20), eSDDashStyle(i))), QString(),
                         i);
}

void ZMPropertiesTabWindow::initializeObjectAnimationCombos()
{
    if (m_animationsListed)
        return;
    QStringList names;
    if (m_notifier) {
        CAtlArray<CAtlString> animations;
        m_notifier->GetAvailableAnimations(animations);
        for (unsigned i = 0; i < animations.GetCount(); ++i)
            names << QObject::tr(ConvertCAtlStringToQString(animations[i]).toUtf8().constData());
        m_animationsListed = !names.isEmpty();
    }
    const Ui_PropertiesDialog& f = *m_form;
    f.typeCombo->clear();
    f.typeCombo->addItem(QString::fromLatin1("None"));
    f.typeCombo->addItems(names);
    f.speedCombo->clear();
    for (const char* speed : kSpeeds)
        f.speedCombo->addItem(QString::fromLatin1(speed));
    f.occursCombo->clear();
    for (const char* occurs : kOccurs)
        f.occursCombo->addItem(QString::fromLatin1(occurs));
    f.repeatsCombo->clear();
    for (const AnimationRepeatsItem& repeats : kAnimationRepeats)
        f.repeatsCombo->addItem(QString::fromLatin1(repeats.text));
    enableAnimationSettings(false);
}

int ZMPropertiesTabWindow::CalculateTransparencyValueFromPos(int position) { return AlphaOfSliderPosition(position); }

void ZMPropertiesTabWindow::send(const CAnnProp& property) { m_notifier->OnPropertyChanged(property, true, m_tab); }

void ZMPropertiesTabWindow::runScript(const char* script) { m_notifier->OnRunRubyScript(script); }

void ZMPropertiesTabWindow::pushAndSendLong(unsigned long long mask, int id, int value)
{
    m_tab->ChangeSetting(mask, value);
    send(CLongProp(tag_PROPERTYID(id), value));
}

void ZMPropertiesTabWindow::pushAndSendFont(unsigned long long mask, bool on, const CFontInfo& font)
{
    if (!ready())
        return;
    m_tab->ChangeSetting(mask, on);
    send(CFontInfoProp(font));
}

void ZMPropertiesTabWindow::enableAnimationSettings(bool enabled)
{
    for (QComboBox* list : {m_form->speedCombo, m_form->occursCombo, m_form->repeatsCombo})
        list->setEnabled(enabled);
}

void ZMPropertiesTabWindow::onOutlineColorChange(QColor color)
{
    if (!ready())
        return;
    const unsigned long value = ConvertUtils::convertQColorToRGB(color);
    m_tab->ChangeSetting(SettingCase::LineColor, value);
    send(CColorProp(kColourId, value));
}

void ZMPropertiesTabWindow::onLineThicknessChange(int thickness)
{
    if (ready())
        pushAndSendLong(SettingCase::LineThickness, kWidthId, thickness);
}

template <class Property, class Value>
void ZMPropertiesTabWindow::pushAndSendItem(QComboBox* list, int index, unsigned long long mask, int id)
{
    if (!ready())
        return;
    const int value = list->itemData(index).toInt();
    m_tab->ChangeSetting(mask, value);
    send(Property(tag_PROPERTYID(id), Value(value)));
}

void ZMPropertiesTabWindow::onLineStyleChange(int index)
{
    pushAndSendItem<CDashStyleProp, eSDDashStyle>(m_form->LineStyleCombo, index, SettingCase::LinePattern,
                                                  kDashStyleId);
}

void ZMPropertiesTabWindow::onLineStartCapChange(int index)
{
    pushAndSendItem<CLineCapProp, eSDLineCap>(m_form->LineStartCapCombo, index, SettingCase::LineStartCap, kStartCapId);
}

void ZMPropertiesTabWindow::onLineEndCapChange(int index)
{
    pushAndSendItem<CLineCapProp, eSDLineCap>(m_form->LineEndCapCombo, index, SettingCase::LineEndCap, kEndCapId);
}

void ZMPropertiesTabWindow::onBrushChange(SDBrushConfigure* pBrush)
{
    if (!pBrush)
        return;
    const int kind = pBrush->GetActiveBrushType();
    if (kind < 0 || kind > 4 || !ready())
        return;
    m_tab->ChangeSetting(kFillMasks[kind], *pBrush);
    send(CBrushProperties(*pBrush));
}

void ZMPropertiesTabWindow::onFillChoiceChanged(int nType)
{
    const Ui_PropertiesDialog& f = *m_form;
    QWidget* const pages[] = {f.SolidFillControl, f.ImageFillControl, f.GradientFillControl, f.PatternFillControl};
    if (nType < 0) {
        for (QWidget* page : pages)
            page->hide();
        f.FillEffectChoiceControl->hide();
        return;
    }
    if (nType <= 4) {
        QWidget* shown = pages[nType == 4 ? 0 : nType];
        for (QWidget* page : pages)
            page->setVisible(page == shown);
    }
    if (m_view)
        m_view->doLayout();
}

void ZMPropertiesTabWindow::onTransparencyChange(int value)
{
    if (!ready())
        return;
    const int alpha = CalculateTransparencyValueFromPos(value);
    m_tab->ChangeSetting(SettingCase::Transparency, alpha);
    send(CColorProp(kAlphaId, static_cast<unsigned long>(alpha)));
}

void ZMPropertiesTabWindow::onTransparencyDecrease()
{
    QSlider* slider = m_form->TransparencyPicker;
    if (slider->value() != slider->minimum())
        slider->setValue(slider->value() - 1);
}

void ZMPropertiesTabWindow::onTransparencyIncrease()
{
    QSlider* slider = m_form->TransparencyPicker;
    if (slider->value() != slider->maximum())
        slider->setValue(slider->value() + 1);
}

void ZMPropertiesTabWindow::onFontFaceChange(int)
{
    if (!ready())
        return;
    CAtlString face = ConvertQStringToCAtlString(m_form->FontFaceCombo->currentText());
    m_tab->ChangeSetting(SettingCase::FontFace, face);
    CFontInfo font = FontWith(CFontInfo::MASK_FACE);
    font.faceName = face;
    send(CFontInfoProp(font));
}

void ZMPropertiesTabWindow::onFontSizeChange(int)
{
    bool number = false;
    const int size = m_form->FontSizeCombo->currentText().toInt(&number, 10);
    if (!number || size < 1 || !ready())
        return;
    m_tab->ChangeSetting(SettingCase::FontSize, size);
    CFontInfo font = FontWith(CFontInfo::MASK_SIZE);
    font.size = float(size);
    send(CFontInfoProp(font));
}

void ZMPropertiesTabWindow::onFontBoldChange(bool bBold)
{
    CFontInfo font = FontWith(CFontInfo::MASK_BOLD);
    font.bold = bBold;
    pushAndSendFont(SettingCase::Bold, bBold, font);
}

void ZMPropertiesTabWindow::onFontItalicChange(bool bItalic)
{
    CFontInfo font = FontWith(CFontInfo::MASK_ITALIC);
    font.italic = bItalic;
    pushAndSendFont(SettingCase::Italic, bItalic, font);
}

void ZMPropertiesTabWindow::onFontUnderlineChange(bool bUnderline)
{
    CFontInfo font = FontWith(CFontInfo::MASK_UNDERLINE);
    font.underline = bUnderline;
    pushAndSendFont(SettingCase::Underline, bUnderline, font);
}

void ZMPropertiesTabWindow::onFontSubscriptChange(bool bSubscript)
{
    CFontInfo font = FontWith(CFontInfo::MASK_SUBSCRIPT | CFontInfo::MASK_SUPERSCRIPT);
    font.subscript = bSubscript;
    font.superscript = bSubscript ? false : m_form->SuperscriptButton->isChecked();
    pushAndSendFont(SettingCase::Subscript, bSubscript, font);
}

void ZMPropertiesTabWindow::onFontSuperscriptChange(bool bSuperscript)
{
    CFontInfo font = FontWith(CFontInfo::MASK_SUBSCRIPT | CFontInfo::MASK_SUPERSCRIPT);
    font.superscript = bSuperscript;
    font.subscript = bSuperscript ? false : m_form->SubscriptButton->isChecked();
    pushAndSendFont(SettingCase::Superscript, bSuperscript, font);
}

void ZMPropertiesTabWindow::onAnimationTypeChange(int index)
{
    if (!ready())
        return;
    initializeObjectAnimationCombos();
    const Ui_PropertiesDialog& f = *m_form;
    CAtlString name = ConvertQStringToCAtlString(f.typeCombo->itemText(index));
    if (index != 0) {
        CAtlArray<CAtlString> options;
        m_notifier->GetAvailableOptionsForAnimation(name, options);
        f.directionCombo->clear();
        for (unsigned i = 0; i < options.GetCount(); ++i)
            f.directionCombo->addItem(QObject::tr(ConvertCAtlStringToQString(options[i]).toUtf8().constData()));
        if (options.IsEmpty())
            f.directionCombo->addItem(QString::fromLatin1("-"));
        f.directionCombo->setEnabled(!options.IsEmpty());
    }
    enableAnimationSettings(index != 0);
    // A host that has no property for the animation hears nothing of the choice: no reset, no demo.
    CAnnProp* property = m_notifier->PropertyForAnimation(name);
    if (!property)
        return;
    m_tab->ChangeSetting(SettingCase::AnimationType, name);
    send(*property);
    if (index == 0)
        return;
    onAnimationRepeatsChange(0);
    onAnimationOccursChange(0);
    onAnimationSpeedChange(1);
    runScript(kDemoAnimation);
}

void ZMPropertiesTabWindow::onAnimationOptionsChange(int index)
{
    if (!ready())
        return;
    const CAtlString animation = ConvertQStringToCAtlString(m_form->typeCombo->currentText());
    const CAtlString option = ConvertQStringToCAtlString(m_form->directionCombo->itemText(index));
    // The option's property holds its value as a long; without one nothing is pushed or sent.
    const auto* property = dynamic_cast<const CLongProp*>(m_notifier->PropertyForOption(animation, option));
    if (!property)
        return;
    m_tab->ChangeSetting(SettingCase::AnimationOptions, int(property->m_value));
    send(*property);
    runScript(kDemoAnimation);
}

void ZMPropertiesTabWindow::onAnimationSpeedChange(int index)
{
    if (!ready())
        return;
    pushAndSendLong(SettingCase::AnimationSpeed, kSpeedId, 2 - index);
    runScript(kDemoAnimation);
}

void ZMPropertiesTabWindow::onAnimationOccursChange(int index)
{
    if (ready())
        pushAndSendLong(SettingCase::AnimationOccurrence, kOccursId, index >= 0 && index < 2 ? index : -1);
}

void ZMPropertiesTabWindow::onAnimationRepeatsChange(int index)
{
    if (!ready())
        return;
    pushAndSendLong(SettingCase::AnimationRepeats, kRepeatsId,
                    index >= 0 && index < kAnimationRepeatsCount ? kAnimationRepeats[index].value : 0);
}

void ZMPropertiesTabWindow::onPageRecordButton()
{
    if (!m_notifier)
        return;
    runScript(g_recording ? "Recorder.stop_recording" : "Recorder.start_recording");
    m_form->recordButton->setText(g_recording ? tr("Start Recording") : tr("Stop Recording"));
    g_recording = !g_recording;
}

void ZMPropertiesTabWindow::onPagePlayButton()
{
    if (m_notifier)
        runScript("Recorder.play_recording");
}
