#pragma once
// Shows the properties window for one annotation and puts into it what the user saves.

#include <QObject>
#include <QRect>

#include <boost/shared_ptr.hpp>

#include "CComPtr.h"

class CPropertiesNotifier;
class IAnnotation4Base;

class CPropertiesTabDlg : public QObject {
    Q_OBJECT
public:
    explicit CPropertiesTabDlg(QObject* parent = nullptr);

    // Runs the window modally beside the frame's right edge; true when the user saved, and the
    // annotation itself then has the edits.
    bool LaunchPropertiesTab(CComPtr<IAnnotation4Base> annotation, QRect frame);
    // Shows the annotation's own values in the notifier's tab.
    void SetUpPropertiesTab(CComPtr<IAnnotation4Base> annotation, boost::shared_ptr<CPropertiesNotifier> notifier);
    // The groups the annotation's kind is shown with.
    unsigned long long GetSettingCase(CComPtr<IAnnotation4Base> annotation);
};
