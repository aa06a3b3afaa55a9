#pragma once
// A mouse-state tool's button: its release asks the controller to switch the next contact's mouse
// button; the controller presses and releases it through OnButtonToggle. GUI thread only.

#include <QString>

#include "ButtonBase.h"

class CStateToolModel;
class QIcon;

class CStateButton : public CButtonBase {
    Q_OBJECT
public:
    CStateButton(CStateToolModel* model, CBaseController* controller);
    // Stores the id only.
    explicit CStateButton(int id);
    ~CStateButton() override;

    int GetStateToolID() const { return m_stateToolID; }
    // The resource name of the picture the face shows now (":" and the id, or ":2" and the id
    // while pressed); empty before the first face.
    const QString& GetFaceResource() const { return m_faceResource; }

public Q_SLOTS:
    // Does nothing: the release reports to the controller.
    void OnButtonClick() override;
    // On: the pressed picture (":2" and the id) and the mouse state sent; off: the picture of
    // the id.
    virtual void OnButtonToggle(bool on);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetFace(const QString& resource);

    int m_stateToolID = 0;
    QIcon* m_stateIcon = nullptr;  // owned
    QString m_faceResource;
};
