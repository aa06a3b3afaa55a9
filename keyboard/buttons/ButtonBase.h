#pragma once
// The base of every tool button: a push button that also carries the tool-view part through which
// the controller reaches it. It takes its size and face from its tool model, sends its clicks to
// the controller and shows its tool tip a moment after the pointer comes to it. GUI thread only.

#include <QPoint>
#include <QPushButton>
#include <QString>

#include "ToolView.h"

class QEvent;
class QIcon;
class QMouseEvent;

class CButtonBase : public QPushButton, public CToolView {
    Q_OBJECT
public:
    // No parent; clicked() goes to OnButtonClick(); mouse tracking on; an empty tool tip.
    CButtonBase();
    ~CButtonBase() override;

    // Stores model and controller (also when null). A null model stops there; otherwise the button
    // becomes Size by Size. A null icon stops there; otherwise it is the face, inset on every side
    // by a tenth of the size, truncated. The icon stays owned by the caller.
    void CreateButton(CToolModel* model, CBaseController* controller, QIcon* icon);
    // The model's tool type, 0 without a model.
    int GetToolType() const;
    void SetToolTip(const QString& text);
    // A hook; does nothing.
    void mouseDragged(QEvent* event);

    // A new icon of the numbered picture (":" and the number); an empty icon when there is no such
    // picture. The caller owns it.
    static QIcon* NumberedIcon(int number);

    void mouseMoveEvent(QMouseEvent* event) override;

    QString m_toolTipText;
    QIcon* m_faceIcon = nullptr;  // owned by the derived button that made it
    QPoint m_lastPointerPos;      // global
    bool m_toolTipPending = false;
    // How long the pointer rests before the tip shows; tests shorten it.
    int m_toolTipDelayMs = 1000;

public Q_SLOTS:
    // To the controller's OnButtonClick(this) when there is a controller.
    virtual void OnButtonClick();
    // Clears the pending flag; shows a non-empty tip when the pointer is still over the button.
    void ShowToolTip();
};
