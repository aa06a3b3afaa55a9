#include "AboutTabWidgetImpl.h"

AboutTabWidget::AboutTabWidget(QString, QWidget* caller) : m_caller(caller) {}
void AboutTabWidget::init(QString) {}
void AboutTabWidget::descriptionSetup(QString) {}
void AboutTabWidget::licenseSetup(QString) {}
void AboutTabWidget::intellectSetup(QString) {}
void AboutTabWidget::technicalSetup() {}
void AboutTabWidget::displayFile(QString, QString, QTextEdit*, QString) {}
void AboutTabWidget::setAppTitleQStr(const QString&) {}
void AboutTabWidget::setAppInstallPath(const QString&) {}
bool AboutTabWidget::licensesFolderExistsInRegistry(QString&) { return false; }
