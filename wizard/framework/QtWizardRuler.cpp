#include "QtWizardRuler.h"

QtWizardRuler::QtWizardRuler(QWidget* parent)
    : QtWizardHeader(Ruler, parent)
{
    setFixedHeight(2);
}
