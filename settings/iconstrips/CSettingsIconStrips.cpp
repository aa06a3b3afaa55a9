#include "CSettingsIconStrips.h"

#include <QColor>
#include <QGridLayout>
#include <QList>
#include <QListView>
#include <QPoint>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringListModel>
#include <QVBoxLayout>

#include "AppInfoHelper.h"
#include "AvailableStrips.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CUnderlayBitmap.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "IAnnotation4Base.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "ZBBoardType.h"

namespace {

const UINT kConfigurationPage = 20;
const UINT kOrientationPage = 10;
const UINT kReadStripRectangle = 7;
const unsigned kMostStrips = 3;

// The orientation program's mode that positions a strip of that service title.
UINT PositionMode(const CAtlString& serviceTitle)
{
    if (serviceTitle == L"PenTrayStrip")
        return 4;
    if (serviceTitle == L"DisplayStrip")
        return 5;
    if (serviceTitle == L"CustomStrip")
        return 6;
    return 0;
}

}  // namespace

void Ui_IconStripForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("IconStripForm"));
    form->resize(525, 315);
    PaintFormWhite(form);
    QGridLayout* grid = new QGridLayout(form);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    listView = NamedChild<QListView>(form, "listView");
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(listView, 1, 1);
    QVBoxLayout* buttons = new QVBoxLayout();
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    addButton = NamedChild<QPushButton>(form, "addButton");
    removeButton = NamedChild<QPushButton>(form, "removeButton");
    editButton = NamedChild<QPushButton>(form, "editButton");
    positionStripButton = NamedChild<QPushButton>(form, "positionStripButton");
    for (QPushButton* button : {addButton, removeButton, editButton, positionStripButton})
        buttons->addWidget(button);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addLayout(buttons, 1, 2);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
}

CSettingsIconStrips::CSettingsIconStrips(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent), m_defaultSettings()
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    m_stripTitles = new QStringListModel(ui.listView);
    ui.listView->setModel(m_stripTitles);
    connect(ui.listView, &QListView::activated, this, &CSettingsIconStrips::stripSelected);
    connect(ui.listView, &QListView::clicked, this, &CSettingsIconStrips::stripSelected);
    QMetaObject::connectSlotsByName(this);
}

CSettingsIconStrips::~CSettingsIconStrips()
{
    if (m_availableStrips) {
        m_availableStrips->done(0);
        delete m_availableStrips;
    }
}

void CSettingsIconStrips::RetranslateUI()
{
    ui.addButton->setText(CResourceManager::LoadStringFromID(490));
    ui.removeButton->setText(CResourceManager::LoadStringFromID(491));
    ui.editButton->setText(CResourceManager::LoadStringFromID(492));
    ui.positionStripButton->setText(CResourceManager::LoadStringFromID(493));
}

void CSettingsIconStrips::SetFont()
{
    device_tab_look::SetPlainFont({ui.addButton, ui.removeButton, ui.editButton, ui.positionStripButton}, true);
}

CBoardIconStripList CSettingsIconStrips::Strips() const
{
    if (!m_board || !m_board->getSettings())
        return CBoardIconStripList();
    return m_board->getSettings()->getIconStripSettings().IconStripsList;
}

void CSettingsIconStrips::SetControlsToSettings()
{
    if (m_board && m_board->getSettings())
        initializeIconStripList();
    enableAndDisableButtons();
}

void CSettingsIconStrips::EnableAllControls(bool on)
{
    for (QPushButton* button : {ui.addButton, ui.removeButton, ui.editButton, ui.positionStripButton})
        button->setEnabled(on);
}

void CSettingsIconStrips::LaunchHelp()
{
    zbsettings::ShowOnlineHelp(CAtlString("CPChangingIconStrip.htm"));
}

void CSettingsIconStrips::SetDefaultSettings(tag_ICON_STRIP_SETTINGS defaults)
{
    m_defaultSettings = defaults;
}

void CSettingsIconStrips::initializeIconStripList()
{
    QStringList titles;
    const CBoardIconStripList strips = Strips();
    for (unsigned i = 0; strips && i < strips->GetCount(); ++i)
        if (strips->GetAt(i))
            titles << QString(strips->GetAt(i)->getTitle());
    m_stripTitles->setStringList(titles);
}

void CSettingsIconStrips::enableAndDisableButtons()
{
    const CBoardIconStripList strips = Strips();
    const unsigned count = strips ? strips->GetCount() : 0;
    ui.addButton->setEnabled(count < kMostStrips);
    const bool chosen = count >= 1 && m_selectedRow >= 0;
    for (QPushButton* button : {ui.removeButton, ui.editButton, ui.positionStripButton})
        button->setEnabled(chosen);
}

void CSettingsIconStrips::stripSelected(const QModelIndex& index)
{
    m_selectedRow = index.row();
    enableAndDisableButtons();
}

void CSettingsIconStrips::MarkChanged()
{
    m_board->getSettings()->setIconStripsChanged(true);
}

void CSettingsIconStrips::on_addButton_clicked()
{
    const bool direct = (m_board && m_board->getType() == ZB_BOARD_TYPE(7)) || IsPedagonInstalled();
    if (!m_availableStrips)
        m_availableStrips = new AvailableStrips(direct, nullptr);
    if (!m_board || !m_board->getSettings())
        return;
    m_availableStrips->setAvailableIconStripList(Strips());
    if (direct) {
        const CBoardIconStripPtr strip = m_availableStrips->getSelectedObject();
        if (strip)
            openEditSheetDialog(strip);
    } else if (m_availableStrips->exec() == QDialog::Accepted) {
        availableStripsDialogOnOK();
    }
}

void CSettingsIconStrips::availableStripsDialogOnOK()
{
    const CBoardIconStripPtr strip = m_availableStrips->getSelectedObject();
    if (!strip)
        return;
    if (strip->getType() == ZB_ICON_STRIP_CUSTOM) {
        openEditSheetDialog(strip);
    } else {
        Strips()->Add(strip);
        initializeIconStripList();
        positionStrip(strip);
        Q_EMIT IconStripPositionChanged(strip->getServiceTitle(), 1);
    }
    MarkChanged();
    Q_EMIT SettingsChanged(false);
    enableAndDisableButtons();
}

void CSettingsIconStrips::openEditSheetDialog(CBoardIconStripPtr strip)
{
    if (!strip)
        return;
    int index = isStripInList(strip);
    if (index == -1) {
        const CBoardIconStripPtr copy(new CBoardIconStrip(strip));
        Strips()->Add(copy);
        initializeIconStripList();
        positionStrip(copy);
        index = isStripInList(strip);
        MarkChanged();
    }
    Q_EMIT ControlSelected(kConfigurationPage, static_cast<UINT>(index));
    enableAndDisableButtons();
}

int CSettingsIconStrips::isStripInList(CBoardIconStripPtr strip)
{
    return strip ? IndexOfStripWithServiceTitle(Strips(), strip->getServiceTitle()) : -1;
}

void CSettingsIconStrips::positionStrip(CBoardIconStripPtr strip)
{
    if (strip)
        Q_EMIT ControlSelected(kOrientationPage, PositionMode(strip->getServiceTitle()));
}

void CSettingsIconStrips::on_positionStripButton_clicked()
{
    if (!m_board || !m_board->getSettings() || m_selectedRow < 0)
        return;
    const CBoardIconStripList strips = Strips();
    positionStrip(strips && static_cast<unsigned>(m_selectedRow) < strips->GetCount() ? strips->GetAt(m_selectedRow)
                                                                                      : CBoardIconStripPtr());
    Q_EMIT MessageToMain(kReadStripRectangle, QPoint(m_board->getBoardNumber(), m_selectedRow));
}

void CSettingsIconStrips::on_editButton_clicked()
{
    const CBoardIconStripList strips = Strips();
    if (strips && m_selectedRow >= 0 && static_cast<unsigned>(m_selectedRow) < strips->GetCount())
        Q_EMIT ControlSelected(kConfigurationPage, static_cast<UINT>(m_selectedRow));
}

void CSettingsIconStrips::on_removeButton_clicked()
{
    const CBoardIconStripList strips = Strips();
    if (!strips)
        return;
    if (m_selectedRow >= 0 && static_cast<unsigned>(m_selectedRow) < strips->GetCount() &&
        strips->GetAt(m_selectedRow)) {
        const CBoardIconStripPtr strip = strips->GetAt(m_selectedRow);
        strip->setPosition(CRect(0, 0, 0, 0));
        strip->removeAllTools();
        strips->RemoveAt(static_cast<unsigned>(m_selectedRow));
        initializeIconStripList();
        m_selectedRow = -1;
    }
    enableAndDisableButtons();
    MarkChanged();
    Q_EMIT SettingsChanged(false);
}

QList<QColor>* CSettingsIconStrips::getPenColours()
{
    QList<QColor>* colours = new QList<QColor>();
    if (!m_board || !m_board->getSettings())
        return colours;
    const boost::shared_ptr<CAnnotationArray> pens = m_board->getSettings()->getPenAndButtonSettings().PenArray;
    for (unsigned i = 0; pens && i < pens->GetCount(); ++i) {
        if (!(*pens)[i])
            continue;
        CColorProp colour(tag_PROPERTYID(0));
        (*pens)[i]->GetProperty(&colour);
        colours->append(ColourOfReference(colour.m_value));
    }
    return colours;
}
