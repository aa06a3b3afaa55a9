#include "CPrintUnderlayDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CBoardIconStrip.h"
#include "CDialogs.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "QClickableLabel.h"
#include "SettingsGroups.h"

namespace {

const double kSkyquillFraction = 0.94894;
const double kSlateFraction = 0.65789;
const int kPrintSkyquillModel = 64;
const int kFadedPicture = 220;
const int kOpaquePicture = 215;

QClickableLabel* Swatch(QWidget* parent, const char* name)
{
    QClickableLabel* label = NamedChild<QClickableLabel>(parent, name);
    label->setFixedSize(15, 15);
    label->setFrameShape(QFrame::Box);
    return label;
}

QSpacerItem* Gap(bool vertical)
{
    return vertical ? new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding)
                    : new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

}  // namespace

bool PrintUnderlaySheet(QWidget* parent, const QPixmap* sheet, const QString& documentName, double fraction)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOrientation(QPrinter::Landscape);
    printer.setDocName(documentName);
    printer.setCopyCount(1);
    printer.setPageSize(QPrinter::Letter);
    printer.setResolution(600);
    printer.setFullPage(true);
    if (!CDialogs::Current().Print(parent, printer))
        return false;
    QPainter painter(&printer);
    parent->setCursor(Qt::WaitCursor);
    PaintUnderlaySheet(painter, sheet, fraction);
    painter.end();
    parent->setCursor(Qt::ArrowCursor);
    return true;
}

void PaintUnderlaySheet(QPainter& painter, const QPixmap* sheet, double fraction)
{
    const QRect viewport = painter.viewport();
    const QSize size = sheet ? sheet->size() : QSize(0, 0);
    const QSize target = size.scaled(int(viewport.width() * fraction), int(viewport.height() * fraction),
                                     Qt::KeepAspectRatio);
    painter.setViewport(viewport.x(), viewport.y(), target.width(), target.height());
    painter.setWindow(QRect(QPoint(0, 0), size));
    if (sheet)
        painter.drawPixmap(30, 30, *sheet);
}

void Ui_PrintUnderlayForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("PrintUnderlayForm"));
    form->setFixedSize(751, 517);

    frame = NamedChild<QWidget>(form, "frame");
    frame->setGeometry(0, 484, 750, 33);
    QHBoxLayout* buttons = new QHBoxLayout(frame);
    buttons->setSpacing(5);
    buttons->setContentsMargins(5, 3, 5, 3);
    helpButton = NamedChild<QPushButton>(frame, "helpButton");
    printButton = NamedChild<QPushButton>(frame, "printButton");
    okButton = NamedChild<QPushButton>(frame, "okButton");
    closeButton = NamedChild<QPushButton>(frame, "closeButton");
    buttons->addWidget(helpButton);
    buttons->addItem(Gap(false));
    buttons->addWidget(printButton);
    buttons->addWidget(okButton);
    buttons->addWidget(closeButton);

    layoutWidget = NamedChild<QWidget>(form, "layoutWidget");
    layoutWidget->setGeometry(5, 5, 740, 471);
    QHBoxLayout* row = new QHBoxLayout(layoutWidget);
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    underlayBmpLabel = NamedChild<QLabel>(layoutWidget, "underlayBmpLabel");
    underlayBmpLabel->setFixedSize(530, 410);
    underlayBmpLabel->setFrameShape(QFrame::Box);
    underlayBmpLabel->setFrameShadow(QFrame::Sunken);
    row->addWidget(underlayBmpLabel);
    QVBoxLayout* column = new QVBoxLayout();
    row->addLayout(column);

    backgroundGroupBox = NamedChild<QGroupBox>(layoutWidget, "backgroundGroupBox");
    QVBoxLayout* background = new QVBoxLayout(backgroundGroupBox);
    horizontalCheckBox = NamedChild<QCheckBox>(backgroundGroupBox, "horizontalCheckBox");
    verticalCheckBox = NamedChild<QCheckBox>(backgroundGroupBox, "verticalCheckBox");
    background->addWidget(horizontalCheckBox);
    background->addWidget(verticalCheckBox);
    background->addItem(Gap(true));
    QGridLayout* colours = new QGridLayout();
    colours->setSpacing(6);
    sampleBorderColor = Swatch(backgroundGroupBox, "sampleBorderColor");
    borderColorLabel = NamedChild<QClickableLabel>(backgroundGroupBox, "borderColorLabel");
    sampleCenterColor = Swatch(backgroundGroupBox, "sampleCenterColor");
    centerColorLabel = NamedChild<QClickableLabel>(backgroundGroupBox, "centerColorLabel");
    sampleIconStripColor = Swatch(backgroundGroupBox, "sampleIconStripColor");
    iconStripColorLabel = NamedChild<QClickableLabel>(backgroundGroupBox, "iconStripColorLabel");
    iconStripColorLabel->setFrameShape(QFrame::NoFrame);
    colours->addWidget(sampleBorderColor, 0, 0);
    colours->addWidget(borderColorLabel, 0, 1);
    colours->addWidget(sampleCenterColor, 1, 0);
    colours->addWidget(centerColorLabel, 1, 1);
    colours->addWidget(sampleIconStripColor, 2, 0);
    colours->addWidget(iconStripColorLabel, 2, 1);
    background->addLayout(colours);
    column->addWidget(backgroundGroupBox);
    column->addItem(Gap(true));

    imageGroupBox = NamedChild<QGroupBox>(layoutWidget, "imageGroupBox");
    QVBoxLayout* image = new QVBoxLayout(imageGroupBox);
    addImageButton = NamedChild<QPushButton>(imageGroupBox, "addImageButton");
    removeImageButton = NamedChild<QPushButton>(imageGroupBox, "removeImageButton");
    image->addWidget(addImageButton);
    image->addWidget(removeImageButton);
    image->addItem(Gap(true));
    transparencyLabel = NamedChild<QLabel>(imageGroupBox, "transparencyLabel");
    image->addWidget(transparencyLabel);
    QHBoxLayout* slider = new QHBoxLayout();
    percentLabel0 = NamedChild<QLabel>(imageGroupBox, "percentLabel0");
    transparencySlider = NamedChild<QSlider>(imageGroupBox, "transparencySlider");
    transparencySlider->setOrientation(Qt::Horizontal);
    percentLabel100 = NamedChild<QLabel>(imageGroupBox, "percentLabel100");
    slider->addWidget(percentLabel0);
    slider->addWidget(transparencySlider);
    slider->addWidget(percentLabel100);
    image->addLayout(slider);
    image->addItem(Gap(true));
    imagePositionLabel = NamedChild<QLabel>(imageGroupBox, "imagePositionLabel");
    imagePositionComboBox = NamedChild<QComboBox>(imageGroupBox, "imagePositionComboBox");
    image->addWidget(imagePositionLabel);
    image->addWidget(imagePositionComboBox);
    column->addWidget(imageGroupBox);
    column->addItem(Gap(true));
}

CPrintUnderlayDlg::CPrintUnderlayDlg(QWidget* parent)
    : CModalBoardPage(21, parent), m_current(&m_slateBitmap), m_pageFraction(kSlateFraction),
      m_documentName(QStringLiteral("ZENTA Slate underlay"))
{
    m_updating = true;
    setBoard(boost::shared_ptr<CZentaBoard>());
    ui.setupUi(this);
    RetranslateUI();
    ui.imagePositionComboBox->addItem(CResourceManager::LoadStringFromID(714));
    ui.imagePositionComboBox->addItem(CResourceManager::LoadStringFromID(715));
    ui.transparencySlider->setRange(0, 255);
    ui.transparencySlider->setTracking(false);
    ui.underlayBmpLabel->setAlignment(Qt::AlignCenter);
    QFont plain = QApplication::font();
    plain.setBold(false);
    plain.setUnderline(false);
    QFont underlined = plain;
    underlined.setUnderline(true);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui.backgroundGroupBox, ui.imageGroupBox, ui.horizontalCheckBox, ui.verticalCheckBox, ui.addImageButton,
             ui.removeImageButton, ui.transparencyLabel, ui.imagePositionLabel, ui.imagePositionComboBox,
             ui.helpButton, ui.printButton, ui.okButton, ui.closeButton})
        widget->setFont(plain);
    for (QClickableLabel* label : {ui.sampleBorderColor, ui.borderColorLabel, ui.sampleCenterColor,
                                   ui.centerColorLabel, ui.sampleIconStripColor, ui.iconStripColorLabel}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setFont(underlined);
    }
    QMetaObject::connectSlotsByName(this);
    m_updating = false;
}

CPrintUnderlayDlg::~CPrintUnderlayDlg()
{
    m_closing = true;
}

void CPrintUnderlayDlg::RetranslateUI()
{
    setWindowTitle(CResourceManager::LoadStringFromID(700));
    ui.backgroundGroupBox->setTitle(CResourceManager::LoadStringFromID(709));
    ui.horizontalCheckBox->setText(CResourceManager::LoadStringFromID(701));
    ui.verticalCheckBox->setText(CResourceManager::LoadStringFromID(702));
    ui.borderColorLabel->setText(CResourceManager::LoadStringFromID(703));
    ui.centerColorLabel->setText(CResourceManager::LoadStringFromID(704));
    ui.iconStripColorLabel->setText(CResourceManager::LoadStringFromID(705));
    ui.imageGroupBox->setTitle(CResourceManager::LoadStringFromID(710));
    ui.addImageButton->setText(CResourceManager::LoadStringFromID(490));
    ui.removeImageButton->setText(CResourceManager::LoadStringFromID(491));
    ui.transparencyLabel->setText(CResourceManager::LoadStringFromID(708));
    ui.percentLabel0->setPixmap(ResourcePixmap(kFadedPicture));
    ui.percentLabel100->setPixmap(ResourcePixmap(kOpaquePicture));
    ui.imagePositionLabel->setText(CResourceManager::LoadStringFromID(711));
    ui.helpButton->setText(CResourceManager::LoadStringFromID(2000));
    ui.printButton->setText(CResourceManager::LoadStringFromID(1073));
    ui.okButton->setText(CResourceManager::LoadStringFromID(2001));
    ui.closeButton->setText(CResourceManager::LoadStringFromID(2002));
}

void CPrintUnderlayDlg::setBoard(boost::shared_ptr<CZentaBoard> board)
{
    m_board = board;
    RetrieveBoardSettings();
}

void CPrintUnderlayDlg::ResetControls()
{
    RetrieveBoardSettings();
    SetControlsToSettings();
}

void CPrintUnderlayDlg::RetrieveBoardSettings()
{
    if (!m_board || !m_board->getSettings())
        return;
    const boost::shared_ptr<CSettings> settings = m_board->getSettings();
    const bool skyquill = settings->getHardwareSettings().ModelNumber == kPrintSkyquillModel;
    m_current = skyquill ? static_cast<CUnderlayBitmap*>(&m_skyquillBitmap) : &m_slateBitmap;
    m_pageFraction = skyquill ? kSkyquillFraction : kSlateFraction;
    m_documentName = skyquill ? QStringLiteral("Skyquill underlay") : QStringLiteral("ZENTA Slate underlay");
    ui.sampleBorderColor->setEnabled(skyquill);
    ui.borderColorLabel->setEnabled(skyquill);

    const tag_ICON_STRIP_SETTINGS strips = settings->getIconStripSettings();
    m_borderColour = strips.UnderlayBorderColour;
    m_centreColour = strips.UnderlayCentreColour;
    m_stripColour = strips.UnderlayStripColour;
    m_horizontalLines = strips.UnderlayHasHorizontalLines;
    m_verticalLines = strips.UnderlayHasVerticalLines;
    m_stretched = strips.UnderlayHasStretchedImage;
    m_transparency = strips.UnderlayTransparency;
    m_imagePath = strips.UnderlayImagePath;

    const CBoardIconStripPtr strip = FindIconStripFromTitle(m_serviceTitle);
    m_stripPosition = StripSideOf(strip ? strip->getPosition() : CRect(0, 0, 0, 0));
}

CBoardIconStripPtr CPrintUnderlayDlg::FindIconStripFromTitle(CAtlString title)
{
    if (!m_board || !m_board->getSettings())
        return CBoardIconStripPtr();
    return StripWithServiceTitle(m_board->getSettings()->getIconStripSettings().IconStripsList, title);
}

void CPrintUnderlayDlg::SetControlsToSettings()
{
    m_updating = true;
    ui.horizontalCheckBox->setChecked(m_horizontalLines);
    ui.verticalCheckBox->setChecked(m_verticalLines);
    ui.transparencySlider->setValue(m_transparency);
    ui.imagePositionComboBox->setCurrentIndex(m_stretched ? 1 : 0);
    paintLabel(m_borderColour, ui.sampleBorderColor);
    paintLabel(m_centreColour, ui.sampleCenterColor);
    paintLabel(m_stripColour, ui.sampleIconStripColor);
    m_updating = false;

    m_current->SetBorderColor(ColourOfReference(m_borderColour));
    m_current->SetCenterColor(ColourOfReference(m_centreColour));
    m_current->SetIconStripColor(ColourOfReference(m_stripColour));
    m_current->SetIconStrip(FindIconStripFromTitle(m_serviceTitle));
    m_current->SetIconStripOrientation(m_stripPosition);
    m_current->SetImage(QString(m_imagePath));
    m_current->SetImageTransparency(static_cast<unsigned int>(m_transparency));
    m_current->SetImagePosition(m_stretched);
    m_current->SetHorizontalGridLines(m_horizontalLines);
    m_current->SetVerticalGridLines(m_verticalLines);
    m_current->InvalidateUnderlay();
    ui.underlayBmpLabel->setPixmap(
        m_current->GetPixmap()->scaled(ui.underlayBmpLabel->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    UpdateImageProperties();
}

void CPrintUnderlayDlg::UpdateImageProperties()
{
    const bool image = !m_imagePath.IsEmpty();
    ui.addImageButton->setEnabled(!image);
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.removeImageButton, ui.transparencyLabel,
                                                           ui.transparencySlider, ui.percentLabel0,
                                                           ui.percentLabel100, ui.imagePositionLabel,
                                                           ui.imagePositionComboBox})
        widget->setEnabled(image);
}

void CPrintUnderlayDlg::paintLabel(unsigned long colour, QClickableLabel* label)
{
    QPixmap swatch(label->size());
    swatch.fill(ColourOfReference(colour));
    label->setPixmap(swatch);
}

void CPrintUnderlayDlg::on_horizontalCheckBox_clicked(bool checked)
{
    if (m_updating)
        return;
    m_horizontalLines = checked;
    SetControlsToSettings();
}

void CPrintUnderlayDlg::on_verticalCheckBox_clicked(bool checked)
{
    if (m_updating)
        return;
    m_verticalLines = checked;
    SetControlsToSettings();
}

void CPrintUnderlayDlg::ChooseColour(unsigned long& colour)
{
    if (m_updating)
        return;
    const QColor chosen = CDialogs::Current().Color(this, ColourOfReference(colour));
    if (!chosen.isValid() || m_closing)
        return;
    colour = static_cast<unsigned long>(chosen.red()) | (static_cast<unsigned long>(chosen.green()) << 8) |
             (static_cast<unsigned long>(chosen.blue()) << 16);
    SetControlsToSettings();
}

void CPrintUnderlayDlg::on_borderColorLabel_clicked()
{
    ChooseColour(m_borderColour);
}

void CPrintUnderlayDlg::on_centerColorLabel_clicked()
{
    ChooseColour(m_centreColour);
}

void CPrintUnderlayDlg::on_iconStripColorLabel_clicked()
{
    ChooseColour(m_stripColour);
}

void CPrintUnderlayDlg::on_sampleBorderColor_clicked()
{
    ChooseColour(m_borderColour);
}

void CPrintUnderlayDlg::on_sampleCenterColor_clicked()
{
    ChooseColour(m_centreColour);
}

void CPrintUnderlayDlg::on_sampleIconStripColor_clicked()
{
    ChooseColour(m_stripColour);
}

void CPrintUnderlayDlg::on_addImageButton_clicked()
{
    if (m_updating)
        return;
    const QString file = CDialogs::Current().OpenFileName(
        this, QString(), QStringLiteral("/home"), QStringLiteral("Images (*.png *.xpm *.jpg *.gif *.bmp *.jpeg *.tif)"));
    if (file.isEmpty() || m_closing)
        return;
    m_imagePath = CAtlString(file);
    SetControlsToSettings();
}

void CPrintUnderlayDlg::on_removeImageButton_clicked()
{
    if (m_updating)
        return;
    m_imagePath.Empty();
    SetControlsToSettings();
}

void CPrintUnderlayDlg::on_transparencySlider_valueChanged(int value)
{
    if (m_updating)
        return;
    m_transparency = value;
    SetControlsToSettings();
}

void CPrintUnderlayDlg::on_imagePositionComboBox_currentIndexChanged(int index)
{
    if (m_updating)
        return;
    m_stretched = index == 1;
    SetControlsToSettings();
}

void CPrintUnderlayDlg::on_okButton_clicked()
{
    if (m_board && m_board->getSettings()) {
        CSettings& settings = *m_board->getSettings();
        settings.setUnderlayHasHorizontalLines(m_horizontalLines);
        settings.setUnderlayHasVerticalLines(m_verticalLines);
        settings.setUnderlayBorderColour(static_cast<unsigned int>(m_borderColour));
        settings.setUnderlayCentreColour(static_cast<unsigned int>(m_centreColour));
        settings.setUnderlayStripColour(static_cast<unsigned int>(m_stripColour));
        settings.setUnderlayTransparency(m_transparency);
        settings.setUnderlayHasStretchedImage(m_stretched);
        settings.setUnderlayImagePath(m_imagePath);
        settings.setIconStripsChanged(true);
    }
    Q_EMIT CloseChildModalPage(true);
}

void CPrintUnderlayDlg::on_closeButton_clicked()
{
    Q_EMIT CloseChildModalPage(false);
}

void CPrintUnderlayDlg::on_printButton_clicked()
{
    PrintUnderlaySheet(this, m_current->GetPixmap(), m_documentName, m_pageFraction);
}

void CPrintUnderlayDlg::on_helpButton_clicked()
{
    LaunchHelp();
}
