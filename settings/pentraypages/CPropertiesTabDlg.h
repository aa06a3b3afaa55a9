#pragma once
// Shows the properties tab for one annotation and applies what the user accepts.

#include <QObject>
#include <QRect>

#include "CComPtr.h"

class IAnnotation4Base;

class CPropertiesTabDlg : public QObject {
    Q_OBJECT
public:
    explicit CPropertiesTabDlg(QObject* parent = nullptr);

    // True when the user accepted new properties, which the annotation then has; frame places
    // the window. No properties window yet: the annotation stays as it was.
    bool LaunchPropertiesTab(CComPtr<IAnnotation4Base> annotation, QRect frame);
};
