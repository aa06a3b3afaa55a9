#include "CPositionSpinBox.h"

CPositionSpinBox::CPositionSpinBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State CPositionSpinBox::validate(QString& text, int&) const
{
    const bool name = text == tr("Single") || text == tr("Left") || text == tr("Middle") || text == tr("Right");
    return name ? QValidator::Acceptable : QValidator::Invalid;
}

int CPositionSpinBox::valueFromText(const QString& text) const
{
    if (text == tr("Middle"))
        return 1;
    if (text == tr("Right"))
        return 2;
    if (text == tr("Left"))
        return 0;
    return -1;
}

QString CPositionSpinBox::textFromValue(int value) const
{
    switch (value) {
    case 0:
        return tr("Left");
    case 1:
        return tr("Middle");
    case 2:
        return tr("Right");
    default:
        return tr("Single");
    }
}
