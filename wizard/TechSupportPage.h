#pragma once
// The technical support page (id 7), where every path without a working board ends: the
// program's version and build date, the maker's postal address and support telephone, and a link
// to the maker's contact-support web page, opened in the desktop's browser. The address and the
// telephone are the installation's (its install information), shown as "Not available" when it
// gives none; the link is the contact-support page of the installation's support site, else the
// one the wizard's Help button opens. Final page. GUI thread only.

#include <QString>

#include "QtWizardPage.h"

class QClickableUrl;
class QGridLayout;
class QLabel;
class QVBoxLayout;

class TechSupportPage : public QtWizardPage {
    Q_OBJECT
public:
    explicit TechSupportPage(QWidget* parent);

    // -1: no next page.
    int nextId() const override;

    // The contact-support address the link shows and opens.
    QString webAddress() const { return m_webAddress; }
    QLabel* versionLabel() const { return m_versionLabel; }
    QLabel* addressLabel() const { return m_addressLabel; }
    QLabel* telephoneLabel() const { return m_telephoneLabel; }
    QClickableUrl* webLink() const { return m_webLink; }

public Q_SLOTS:
    // Opens the support address with xdg-open; the page stays as it is.
    void on_web_clicked1();

private:
    void initUI();

    QString m_webAddress;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_addressLabel = nullptr;
    QLabel* m_telephoneLabel = nullptr;
    QClickableUrl* m_webLink = nullptr;
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_addressBlock = nullptr;
};
