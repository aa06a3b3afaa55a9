#include "AboutBoxQt.h"

bool CAboutBoxQt::LaunchAboutBox(QWidget*, const QString&, const QString&, const QString&, const QString&)
{
    return false;
}

CAboutBoxDialog::CAboutBoxDialog(QWidget*, const QString&, const QString&, const QString&, const QString&) {}
void CAboutBoxDialog::setDescriptionTabVisible(bool) {}
void CAboutBoxDialog::setLicenseTabVisible(bool) {}
void CAboutBoxDialog::setIntellectTabVisible(bool) {}
void CAboutBoxDialog::setTechnicalTabVisible(bool) {}
void CAboutBoxDialog::on_okButton_clicked() {}
void CAboutBoxDialog::setupDialog(QWidget*, const QString&, const QString&, const QString&, const QString&) {}
void CAboutBoxDialog::setTabVisible(AboutTabWidget*, int, const QString&, bool) {}
