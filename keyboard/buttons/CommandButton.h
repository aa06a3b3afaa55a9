#pragma once
// A command tool's button: runs the controller's command for its id, or (id 199) starts the
// program of its command line, with the picture file of the model as its face. GUI thread only.

#include <QString>

#include "ButtonBase.h"

class CCommandToolModel;
class QIcon;

class CCommandButton : public CButtonBase {
    Q_OBJECT
public:
    // The sub-panel always passes a model; the controller may be null.
    CCommandButton(CCommandToolModel* model, CBaseController* controller);
    ~CCommandButton() override;

    int GetCommandID() const { return m_commandID; }
    bool IsProgram() const { return m_isProgram; }
    const QString& GetProgramPath() const { return m_programPath; }
    const QString& GetIconPath() const { return m_iconPath; }

public Q_SLOTS:
    // Hands the button to the controller's OnCommandButton.
    void OnButtonClick() override;

private:
    int m_commandID = 0;
    QIcon* m_commandIcon = nullptr;  // owned
    bool m_isProgram = false;
    QString m_programPath;
    QString m_iconPath;
};
