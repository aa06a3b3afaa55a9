#pragma once
// The etched line above the button row of the Classic and Modern arrangements: a header without
// labels or layout, 2 pixels high. GUI thread only.

#include "QtWizardHeader.h"

class QtWizardRuler : public QtWizardHeader {
    Q_OBJECT

public:
    explicit QtWizardRuler(QWidget* parent = nullptr);
};
