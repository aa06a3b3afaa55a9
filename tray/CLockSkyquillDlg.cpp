#include "CLockSkyquillDlg.h"

#include <QLabel>
#include <QPushButton>

#include "CBoardLockController.h"
#include "CLockBoardDlg.h"

CLockSkyquillDlg::CLockSkyquillDlg(CBoardLockController* owner) : QDialog(nullptr), m_owner(owner)
{
    m_button = BuildUnlockFrame(*this, QStringLiteral(":SkyquillUnlock"), m_label);
    setWindowTitle(tr("Skyquills Locked"));
    m_button->setToolTip(tr("Unlock Skyquills"));
    m_label->setText(tr("Click to unlock"));
    connect(m_button, &QPushButton::clicked, this, &CLockSkyquillDlg::OnButtonClick);
}

void CLockSkyquillDlg::OnButtonClick()
{
    if (m_owner)
        m_owner->FindAllSkyquillsAndMute(false, 0);
}

void CLockSkyquillDlg::display(bool zentaSlates)
{
    setWindowTitle(zentaSlates ? tr("ZENTA Slates Locked") : tr("Skyquills Locked"));
    m_button->setToolTip(zentaSlates ? tr("Unlock ZENTA Slates") : tr("Unlock Skyquills"));
    m_label->setText(tr("Click to unlock"));
    show();
}
