#include "CLockBoardDlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CBoardLockController.h"

namespace {

QHBoxLayout* CentredRow(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

}  // namespace

QPushButton* BuildUnlockFrame(QDialog& dialog, const QString& picture, QLabel*& label)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    dialog.setFixedSize(160, 100);
    auto* button = new QPushButton(&dialog);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(48, 48));
    button->setFixedSize(55, 55);
    label = new QLabel(&dialog);
    auto* column = new QVBoxLayout(&dialog);
    column->addLayout(CentredRow(button));
    column->addLayout(CentredRow(label));
    return button;
}

CLockBoardDlg::CLockBoardDlg(CBoardLockController* owner) : QDialog(nullptr), m_owner(owner)
{
    QLabel* label = nullptr;
    m_button = BuildUnlockFrame(*this, QStringLiteral(":BoardUnlock"), label);
    setWindowTitle(tr("Boards Locked"));
    m_button->setToolTip(tr("Unlock Boards"));
    label->setText(tr("Click to unlock."));
    connect(m_button, &QPushButton::clicked, this, &CLockBoardDlg::OnButtonClick);
}

void CLockBoardDlg::OnButtonClick()
{
    if (m_owner)
        m_owner->FindAllBoardsAndMute(false);
    hide();
}
