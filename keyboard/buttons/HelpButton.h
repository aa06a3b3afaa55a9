#pragma once
// The help button: opens the online help at the topic of the controller's program. GUI thread
// only.

#include <QString>

#include "ButtonBase.h"

class CCommandToolModel;
class QIcon;

class CHelpButton : public CButtonBase {
    Q_OBJECT
public:
    // With a model: string id and face by its tool id, sized by the model. Without: string id and
    // icon 512, 28 by 28 with a 26 by 26 icon. Tip from the controller's table when there is one.
    CHelpButton(CCommandToolModel* model, CBaseController* controller);
    ~CHelpButton() override;

    int GetStringID() const { return m_stringID; }
    // The help topic for an application id: 200 the keyboard's page, 205 the toolbar's, other
    // ids empty (the start page).
    static QString HelpTopicFor(int applicationId);

public Q_SLOTS:
    void OnButtonClick() override;

private:
    int m_stringID = 512;
    QIcon* m_helpIcon = nullptr;  // owned
};
