#include "CCaptureMsg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CCaptureMsg::CCaptureMsg(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(tr("ZENTA Marker"));
    InitUI();
    LayoutUI();
}

void CCaptureMsg::SetText(const QString& text)
{
    m_pLabel->setText(text);
}

void CCaptureMsg::accept()
{
    QDialog::accept();
}

void CCaptureMsg::InitUI()
{
    m_pLabel = new QLabel(QString(), this);
    m_pOkButton = new QPushButton(QStringLiteral("Ok"), this);
    connect(m_pOkButton, &QPushButton::clicked, this, &CCaptureMsg::accept);
}

void CCaptureMsg::LayoutUI()
{
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_pLabel);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_pOkButton);
    buttonRow->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(textRow);
    column->addLayout(buttonRow);
}
