#include "WebsiteLinkDialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CResourceManager.h"
#include "CommonTabLook.h"

void Ui_WebsiteLinkDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("WebsiteLinkDialog"));
    dialog->resize(400, 85);
    dialog->setMaximumSize(400, 85);
    dialog->setFont(QFont(QStringLiteral("Sans Serif"), 9));
    QVBoxLayout* column = new QVBoxLayout(dialog);
    websiteEdit = NamedChild<QLineEdit>(dialog, "websiteEdit");
    column->addWidget(websiteEdit);
    QHBoxLayout* row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    okButton = NamedChild<QPushButton>(dialog, "okButton");
    cancelButton = NamedChild<QPushButton>(dialog, "cancelButton");
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    column->addLayout(row);
    QWidget::setTabOrder(websiteEdit, okButton);
    QWidget::setTabOrder(okButton, cancelButton);
    QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

WebsiteLinkDialog::WebsiteLinkDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    ui.setupUi(this);
    setMinimumSize(minimumSizeHint());
    ui.websiteEdit->clear();
    setWindowTitle(CResourceManager::LoadStringFromID(499));
    ui.okButton->setText(CResourceManager::LoadStringFromID(2001));
    ui.cancelButton->setText(CResourceManager::LoadStringFromID(2002));
}

int WebsiteLinkDialog::exec()
{
    ui.websiteEdit->clear();
    m_url.clear();
    return QDialog::exec();
}

void WebsiteLinkDialog::on_okButton_clicked()
{
    m_url = ui.websiteEdit->text();
    if (!m_url.isEmpty() && !m_url.startsWith(QStringLiteral("http://"), Qt::CaseSensitive))
        m_url.prepend(QStringLiteral("http://"));
}

void WebsiteLinkDialog::on_cancelButton_clicked()
{
    ui.websiteEdit->clear();
    m_url.clear();
}
