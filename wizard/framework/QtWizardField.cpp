#include "QtWizardField.h"

#include <QMetaObject>
#include <QObject>

QtWizardField::QtWizardField(QtWizardPage* page, const QString& registration, QObject* object,
                             const char* property, const char* changedSignal)
    : page(page), name(registration), object(object), property(property), changedSignal(changedSignal)
{
    if (name.endsWith(QLatin1Char('*'))) {
        name.chop(1);
        mandatory = true;
    }
}

void QtWizardField::resolve(const QVector<QtWizardDefaultProperty>& defaultPropertyTable)
{
    if (property.isEmpty() && object) {
        // Nearest class first; within one class the row added last wins.
        bool found = false;
        for (const QMetaObject* meta = object->metaObject(); meta && !found;
             meta = meta->superClass()) {
            for (int i = defaultPropertyTable.size() - 1; i >= 0; --i) {
                const QtWizardDefaultProperty& row = defaultPropertyTable.at(i);
                if (row.className == meta->className()) {
                    property = row.property;
                    changedSignal = row.changedSignal;
                    found = true;
                    break;
                }
            }
        }
    }
    metaProperty = QMetaProperty();
    initialValue = QVariant();
    if (!object || property.isEmpty())
        return;
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(property.constData());
    if (index < 0)
        return;
    metaProperty = meta->property(index);
    initialValue = metaProperty.read(object);
}
