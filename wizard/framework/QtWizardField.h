#pragma once
// A registered field of a wizard and a row of the wizard's default property table. Both are kept
// by value; GUI thread only.

#include <QByteArray>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

class QtWizardPage;

struct QtWizardDefaultProperty {
    QtWizardDefaultProperty() = default;
    QtWizardDefaultProperty(const char* className, const char* property, const char* changedSignal)
        : className(className), property(property), changedSignal(changedSignal)
    {
    }

    QByteArray className;
    QByteArray property;
    QByteArray changedSignal;     // in SIGNAL() notation
};

struct QtWizardField {
    QtWizardField() = default;
    // `registration` is the registration text: a trailing "*" makes the field mandatory and is dropped
    // from the name. Null `property` and `changedSignal` mean "take them from the default table".
    QtWizardField(QtWizardPage* page, const QString& registration, QObject* object, const char* property,
                  const char* changedSignal);

    // Fills property name and changed signal from the table row whose class is nearest to the
    // object's own class (a later row of the same class wins), when no property name was given.
    // Then looks the property up and, when found, reads the initial value.
    void resolve(const QVector<QtWizardDefaultProperty>& defaultPropertyTable);

    QtWizardPage* page = nullptr;
    QString name;
    bool mandatory = false;
    QPointer<QObject> object;     // null once the widget is gone: reads invalid, writes fail
    QByteArray property;
    QMetaProperty metaProperty;   // invalid when the property could not be found
    QByteArray changedSignal;     // in SIGNAL() notation; may be empty
    QVariant initialValue;        // invalid when the property could not be found
};
