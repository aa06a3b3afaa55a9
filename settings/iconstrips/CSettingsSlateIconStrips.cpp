#include "CSettingsSlateIconStrips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CBoardIconStrip.h"
#include "CDefaultManager.h"
#include "CIconStripTool.h"
#include "CPrintUnderlayDlg.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CXMLAnnotationHelper.h"
#include "CXmlManager.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"

namespace {

const int kSlateSkyquillModel = 64;
const int kSlatePenPicture = 212;
const ZBSDK_BUTTON_ACTION kSlatePenAction = ZBSDK_BUTTON_ACTION(14);
const wchar_t kToolStrip[] = L"PenTrayStrip";

enum Scheme { kStandard = 0, kTeacher = 1, kBlack = 2, kBlue = 3, kRed = 4, kGreen = 5 };

struct SchemeColours {
    int title;
    bool recolourPens;
    unsigned long pen, border, centre, strip;
};

// By scheme number: its title, the pens' and slate pen's colour and the underlay's colours.
const SchemeColours kSchemes[] = {
    {752, false, 0x000000, 0xC0C1BE, 0xDDDDDB, 0xB2B3B0}, {753, false, 0x000000, 0xC0C1BE, 0xDDDDDB, 0xB2B3B0},
    {754, true, 0x000000, 0x000000, 0xDDDDDB, 0xB2B3B0},  {755, true, 0xBF0021, 0x5C3425, 0x9A807F, 0xC2B3B2},
    {756, true, 0x0710D1, 0x1D1780, 0x889DCF, 0xC3D2ED},  {757, true, 0x4C9F00, 0x38AC36, 0xA8DFB7, 0xD0F0DA},
};

QPushButton* Button(QWidget* form, const char* name, QHBoxLayout* row)
{
    QPushButton* button = NamedChild<QPushButton>(form, name);
    row->addWidget(button);
    return button;
}

}  // namespace

void Ui_SlateIconStripsForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("SlateIconStripsForm"));
    form->resize(514, 289);
    PaintFormWhite(form);
    QVBoxLayout* column = new QVBoxLayout(form);
    column->setSpacing(6);
    column->setContentsMargins(9, 9, 9, 9);

    QHBoxLayout* schemes = new QHBoxLayout();
    templateLabel = NamedChild<QLabel>(form, "templateLabel");
    templateComboBox = NamedChild<QComboBox>(form, "templateComboBox");
    templateComboBox->setMaxVisibleItems(7);
    templateLabel->setBuddy(templateComboBox);
    schemes->addWidget(templateLabel);
    schemes->addWidget(templateComboBox);
    schemes->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(schemes);
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    setupLabel = NamedChild<QLabel>(form, "setupLabel");
    column->addWidget(setupLabel);
    QHBoxLayout* preview = new QHBoxLayout();
    preview->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    underlayBmpLabel = NamedChild<QLabel>(form, "underlayBmpLabel");
    underlayBmpLabel->setFixedSize(200, 150);
    underlayBmpLabel->setFrameShape(QFrame::NoFrame);
    preview->addWidget(underlayBmpLabel);
    penLabel = NamedChild<QLabel>(form, "penLabel");
    preview->addWidget(penLabel);
    preview->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(preview);

    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    iconStripButton = Button(form, "iconStripButton", buttons);
    underlayButton = Button(form, "underlayButton", buttons);
    printButton = Button(form, "printButton", buttons);
    column->addLayout(buttons);
}

CSettingsSlateIconStrips::CSettingsSlateIconStrips(boost::shared_ptr<CZentaBoard> board, QString title,
                                                   QWidget* parent)
    : CSettingsPage(board, title, parent), m_currentUnderlay(&m_slateUnderlay), m_printScale(0.65789),
      m_printDocumentName(QStringLiteral("ZENTA Slate underlay"))
{
    if (HasSettings() && m_board->getSettings()->getHardwareSettings().ModelNumber == kSlateSkyquillModel) {
        m_currentUnderlay = &m_skyquillUnderlay;
        m_printScale = 0.94894;
        m_printDocumentName = QStringLiteral("Skyquill underlay");
    }
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    InitializeTemplateList();
    InitializeTemplateComboBox();
    ui.underlayBmpLabel->setAlignment(Qt::AlignCenter);
    QMetaObject::connectSlotsByName(this);
}

bool CSettingsSlateIconStrips::HasSettings() const
{
    return m_board && m_board->getSettings();
}

void CSettingsSlateIconStrips::RetranslateUI()
{
    ui.templateLabel->setText(CResourceManager::LoadStringFromID(750));
    ui.setupLabel->setText(CResourceManager::LoadStringFromID(2117));
    ui.iconStripButton->setText(CResourceManager::LoadStringFromID(508));
    ui.underlayButton->setText(CResourceManager::LoadStringFromID(2116));
    ui.printButton->setText(CResourceManager::LoadStringFromID(1073));
}

void CSettingsSlateIconStrips::SetFont()
{
    device_tab_look::SetPlainFont({ui.templateLabel, ui.setupLabel, ui.templateComboBox, ui.iconStripButton,
                                   ui.underlayButton, ui.printButton},
                                  true);
}

void CSettingsSlateIconStrips::InitializeTemplateList()
{
    for (int scheme = kStandard; scheme <= kGreen; ++scheme)
        m_templates.insert(scheme, CResourceManager::LoadStringFromID(kSchemes[scheme].title));
}

void CSettingsSlateIconStrips::InitializeTemplateComboBox()
{
    m_fillingComboBox = true;
    for (const QString& title : m_templates)
        ui.templateComboBox->addItem(title, QVariant());
    m_fillingComboBox = false;
}

void CSettingsSlateIconStrips::SelectItemInComboBox(ZB_SKYQUILL_TEMPLATE scheme)
{
    m_fillingComboBox = true;
    const auto title = m_templates.find(static_cast<int>(scheme));
    ui.templateComboBox->setCurrentIndex(
        title == m_templates.end() ? -1 : ui.templateComboBox->findText(*title, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_fillingComboBox = false;
}

int CSettingsSlateIconStrips::GetCurrentSelection()
{
    return m_templates.key(ui.templateComboBox->currentText(), kStandard);
}

void CSettingsSlateIconStrips::on_templateComboBox_currentIndexChanged(int)
{
    if (m_fillingComboBox)
        return;
    const int scheme = GetCurrentSelection();
    if (HasSettings())
        m_board->getSettings()->setIconStripsTemplate(ZB_SKYQUILL_TEMPLATE(scheme));
    AdjustSettingsBasedOnTemplate();
    SetControlsToSettings();
}

void CSettingsSlateIconStrips::AdjustSettingsBasedOnTemplate()
{
    const int scheme = HasSettings() ? static_cast<int>(m_board->getSettings()->getIconStripSettings().IconStripsTemplate)
                                     : kStandard;
    if (scheme < kStandard || scheme > kGreen)
        return;
    const SchemeColours& colours = kSchemes[scheme];
    const boost::shared_ptr<CBoardIconStrip> strip = SetToolsIconStripWithDefaults();
    if (scheme == kTeacher)
        ReplaceTool(strip, L"WB_NO_TOOL", L"MUTE_ALL_SKYQUILLS");
    if (colours.recolourPens)
        SetAllPenToolsToColour(strip, colours.pen);
    SetSlatePenButton(colours.pen, kSlatePenAction);
    SetUnderlayColours(colours.border, colours.centre, colours.strip);
}

boost::shared_ptr<CBoardIconStrip> CSettingsSlateIconStrips::SetToolsIconStripWithDefaults()
{
    boost::shared_ptr<CBoardIconStrip> strip = FindIconStripWithServiceTitle(kToolStrip);
    if (!strip) {
        strip.reset(new CBoardIconStrip(ZB_ICON_STRIP_PENTRAY, CAtlString(CResourceManager::LoadStringFromID(505))));
        strip->setServiceTitle(kToolStrip);
        const bool skyquill =
            HasSettings() && m_board->getSettings()->getHardwareSettings().ModelNumber == kSlateSkyquillModel;
        strip->setPosition(skyquill ? CRect(3821, 1, 4096, 4095) : CRect(3941, 1, 4096, 4413));
        if (HasSettings() && m_board->getSettings()->getIconStripSettings().IconStripsList)
            m_board->getSettings()->getIconStripSettings().IconStripsList->Add(strip);
    }
    CDefaultManager().SetDefaultIconStripTools(strip);
    return strip;
}

boost::shared_ptr<CBoardIconStrip> CSettingsSlateIconStrips::FindIconStripWithServiceTitle(CAtlString title)
{
    if (!HasSettings())
        return boost::shared_ptr<CBoardIconStrip>();
    return StripWithServiceTitle(m_board->getSettings()->getIconStripSettings().IconStripsList, title);
}

void CSettingsSlateIconStrips::ReplaceTool(boost::shared_ptr<CBoardIconStrip> strip, CAtlString oldCommand,
                                           CAtlString newCommand)
{
    if (!strip)
        return;
    const CIconStripToolList tools = strip->getToolsList();
    for (size_t i = 0; i < tools->GetCount(); ++i)
        if (tools->GetAt(i) && tools->GetAt(i)->CommandID() == oldCommand) {
            tools->RemoveAt(i);
            break;
        }
    const boost::shared_ptr<CIconStripTool> replacement = CXmlManager::GetToolWithCommandName(newCommand);
    if (replacement)
        tools->Add(replacement);
}

void CSettingsSlateIconStrips::SetAllPenToolsToColour(boost::shared_ptr<CBoardIconStrip> strip, unsigned long colour)
{
    if (!strip)
        return;
    const CIconStripToolList tools = strip->getToolsList();
    for (size_t i = 0; i < tools->GetCount(); ++i) {
        const boost::shared_ptr<CIconStripTool> tool = tools->GetAt(i);
        if (!tool || !(tool->CommandID() == L"WB_PEN"))
            continue;
        CComPtr<IAnnotation4Base> pen;
        CXMLAnnotationHelper::CreateAnnotationFromXMLText(CAtlStringA(tool->Properties()).GetString(), nullptr, &pen);
        if (!pen)
            continue;
        pen->PutProperty(CColorProp(tag_PROPERTYID(0), colour));
        CComPtr<IZENTAXMLWriter> writer;
        IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
        if (!writer || FAILED(pen->SaveToXML(XSAVE(0), writer, 0)))
            continue;
        tool->SetProperties(CAtlString(writer->get_output()));
    }
}

void CSettingsSlateIconStrips::SetSlatePenButton(unsigned long colour, ZBSDK_BUTTON_ACTION action)
{
    if (!HasSettings())
        return;
    CSettings& settings = *m_board->getSettings();
    settings.setPenAndButtonSlateBottomPenButton(action);
    settings.setPenAndButtonChanged(true);
    const boost::shared_ptr<CAnnotationArray> pens = settings.getPenAndButtonSettings().PenArray;
    if (!pens || pens->GetCount() == 0 || !(*pens)[0])
        return;
    (*pens)[0]->PutProperty(CColorProp(tag_PROPERTYID(0), colour));
    Q_EMIT PenPropertiesChanged(0);
    Q_EMIT SettingsChanged(false);
}

void CSettingsSlateIconStrips::SetUnderlayColours(unsigned long border, unsigned long centre, unsigned long strip)
{
    if (!HasSettings())
        return;
    CSettings& settings = *m_board->getSettings();
    settings.setUnderlayBorderColour(static_cast<unsigned int>(border));
    settings.setUnderlayCentreColour(static_cast<unsigned int>(centre));
    settings.setUnderlayStripColour(static_cast<unsigned int>(strip));
    settings.setIconStripsChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSettingsSlateIconStrips::SetControlsToSettings()
{
    if (!HasSettings())
        return;
    const tag_ICON_STRIP_SETTINGS group = m_board->getSettings()->getIconStripSettings();
    SelectItemInComboBox(group.IconStripsTemplate);
    m_currentUnderlay->SetBorderColor(ColourOfReference(group.UnderlayBorderColour));
    m_currentUnderlay->SetCenterColor(ColourOfReference(group.UnderlayCentreColour));
    m_currentUnderlay->SetIconStripColor(ColourOfReference(group.UnderlayStripColour));
    const boost::shared_ptr<CBoardIconStrip> strip = FindIconStripWithServiceTitle(kToolStrip);
    m_currentUnderlay->SetIconStrip(strip);
    m_currentUnderlay->SetIconStripOrientation(StripSideOf(strip ? strip->getPosition() : CRect(0, 0, 0, 0)));
    SetupUnderlayWithBoardSettings();
    m_currentUnderlay->InvalidateUnderlay();
    ui.underlayBmpLabel->setPixmap(m_currentUnderlay->GetPixmap()->scaled(ui.underlayBmpLabel->size(),
                                                                         Qt::KeepAspectRatio, Qt::FastTransformation));
    DrawSquiggle();
}

void CSettingsSlateIconStrips::SetupUnderlayWithBoardSettings()
{
    const tag_ICON_STRIP_SETTINGS group = m_board->getSettings()->getIconStripSettings();
    m_currentUnderlay->SetImage(QString(group.UnderlayImagePath));
    m_currentUnderlay->SetImageTransparency(static_cast<unsigned int>(group.UnderlayTransparency));
    m_currentUnderlay->SetImagePosition(group.UnderlayHasStretchedImage);
    m_currentUnderlay->SetHorizontalGridLines(group.UnderlayHasHorizontalLines);
    m_currentUnderlay->SetVerticalGridLines(group.UnderlayHasVerticalLines);
}

void CSettingsSlateIconStrips::DrawSquiggle()
{
    const QPixmap pen = ResourcePixelPixmap(kSlatePenPicture);
    QPixmap canvas(pen.width() + 30, pen.height());
    canvas.fill(Qt::white);
    const tag_PEN_AND_BUTTON_SETTINGS pens = m_board->getSettings()->getPenAndButtonSettings();
    QColor colour(255, 23, 65);
    if (pens.PenArray && pens.PenArray->GetCount() > 0 && (*pens.PenArray)[0]) {
        CColorProp property(tag_PROPERTYID(0));
        (*pens.PenArray)[0]->GetProperty(&property);
        colour = ColourOfReference(property.m_value);
    }
    QPainter painter(&canvas);
    if (pens.SlateBottomPenButton == kSlatePenAction) {
        QPainterPath squiggle(QPointF(15, 115));
        squiggle.cubicTo(QPointF(35, 105), QPointF(-5, 95), QPointF(55, 85));
        painter.setPen(QPen(colour, 3));
        painter.drawPath(squiggle);
    }
    painter.drawPixmap(0, 0, pen);
    painter.end();
    ui.penLabel->setPixmap(canvas);
}

void CSettingsSlateIconStrips::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.templateComboBox, ui.iconStripButton,
                                                           ui.underlayButton, ui.printButton})
        widget->setEnabled(on);
}

void CSettingsSlateIconStrips::LaunchHelp()
{
    zbsettings::ShowOnlineHelp(CAtlString("CPTunewell.htm"));
}

void CSettingsSlateIconStrips::on_iconStripButton_clicked()
{
    Q_EMIT ControlSelected(20, 0);
}

void CSettingsSlateIconStrips::on_underlayButton_clicked()
{
    Q_EMIT ControlSelected(21, 0);
}

void CSettingsSlateIconStrips::on_printButton_clicked()
{
    PrintUnderlaySheet(this, m_currentUnderlay->GetPixmap(), m_printDocumentName, m_printScale);
}
