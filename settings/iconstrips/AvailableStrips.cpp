#include "AvailableStrips.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include "CDefaultManager.h"
#include "CResourceManager.h"
#include "CommonTabLook.h"

void Ui_AvailableStrips::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("AvailableStrips"));
    dialog->resize(262, 156);
    QVBoxLayout* column = new QVBoxLayout(dialog);
    column->setSpacing(6);
    column->setContentsMargins(9, 9, 9, 9);
    listWidget = NamedChild<QListWidget>(dialog, "listWidget");
    column->addWidget(listWidget);
    QHBoxLayout* row = new QHBoxLayout;
    row->setSpacing(5);
    row->setContentsMargins(5, 2, 5, 2);
    row->addSpacerItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = NamedChild<QPushButton>(dialog, "okButton");
    cancelButton = NamedChild<QPushButton>(dialog, "cancelButton");
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    column->addLayout(row);
    QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

AvailableStrips::AvailableStrips(bool customStripsOnly, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint), m_customStripsOnly(customStripsOnly)
{
    ui.setupUi(this);
    setWindowTitle(CResourceManager::LoadStringFromID(516));
    ui.okButton->setText(CResourceManager::LoadStringFromID(2001));
    ui.cancelButton->setText(CResourceManager::LoadStringFromID(2002));
    setMinimumSize(size());
    setMaximumSize(size());
}

AvailableStrips::~AvailableStrips()
{
    clearAvailableStripList();
}

void AvailableStrips::clearAvailableStripList()
{
    m_availableStrips.clear();
}

int AvailableStrips::getIndexOfObject(const CBoardIconStripPtr& strip) const
{
    if (!strip)
        return -1;
    for (int i = 0; i < m_availableStrips.size(); ++i)
        if (m_availableStrips[i]->getType() == strip->getType() &&
            m_availableStrips[i]->getServiceTitle() == strip->getServiceTitle())
            return i;
    return -1;
}

void AvailableStrips::setAvailableIconStripList(CBoardIconStripList strips)
{
    clearAvailableStripList();
    const QString tool = CResourceManager::LoadStringFromID(505);
    const QString custom = CResourceManager::LoadStringFromID(506);
    static const wchar_t* const kServiceTitles[] = {L"PenTrayStrip", L"DisplayStrip", L"CustomStrip"};
    for (int slot = 0; slot < 3; ++slot) {
        CBoardIconStripPtr strip;
        if (slot == 0 && !m_customStripsOnly)
            strip = boost::make_shared<CBoardIconStrip>(ZB_ICON_STRIP_PENTRAY, CAtlString(tool));
        else
            strip = boost::make_shared<CBoardIconStrip>(
                ZB_ICON_STRIP_CUSTOM, CAtlString(custom + " " + QString::number(m_customStripsOnly ? slot + 1 : slot)));
        strip->setServiceTitle(kServiceTitles[slot]);
        m_availableStrips << strip;
    }
    for (unsigned i = 0; strips && i < strips->GetCount(); ++i) {
        const int found = getIndexOfObject(strips->GetAt(i));
        if (found >= 0)
            m_availableStrips.removeAt(found);
    }
    ui.listWidget->clear();
    for (const CBoardIconStripPtr& strip : m_availableStrips)
        ui.listWidget->addItem(QString(strip->getTitle()));
    ui.listWidget->setCurrentRow(0);
}

CBoardIconStripPtr AvailableStrips::getSelectedObject()
{
    const int row = m_customStripsOnly ? 0 : ui.listWidget->currentRow();
    if (row < 0 || ui.listWidget->count() == 0 || row >= m_availableStrips.size())
        return NULL_CBoardIconStripPtr;
    CBoardIconStripPtr strip = boost::make_shared<CBoardIconStrip>(m_availableStrips[row]);
    if (!m_customStripsOnly)
        CDefaultManager().SetDefaultIconStripTools(strip);
    return strip;
}

void AvailableStrips::on_okButton_clicked()
{
    accept();
}

void AvailableStrips::on_cancelButton_clicked()
{
    reject();
}
