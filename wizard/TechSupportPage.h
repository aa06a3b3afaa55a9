#pragma once
// The wizard page of the technical support: for now a page with its title that leads on to the end of
// the unresolved paths.

#include "QtWizardPage.h"

class TechSupportPage : public QtWizardPage {
    Q_OBJECT
public:
    explicit TechSupportPage(QWidget* parent);

    int nextId() const override;
};
