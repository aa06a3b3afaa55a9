#pragma once
// A button that makes an annotation tool current: a left click selects the tool through the
// controller; a double click or a right click asks the controller to customise it. The button is
// checkable; its tool tip is the controller's string for the tool. GUI thread only.

#include <memory>

#include "ButtonBase.h"

class CBaseController;
class CDrawToolModel;
class QContextMenuEvent;
class QIcon;
class QMouseEvent;

class CAnnotToolButton : public CButtonBase {
    Q_OBJECT
public:
    // String id: the tool id, or 327 for a highlighter annotation. Icon number: 111 for string
    // ids 115 and 327, none (0) for 501, 502, 503 and 505, the string id otherwise.
    CAnnotToolButton(CDrawToolModel* model, CBaseController* controller);
    ~CAnnotToolButton() override;

    // The string id the tool tip is taken from, and the icon number for it.
    static int StringIdFor(CDrawToolModel* model);
    static int IconNumberFor(int stringId);

    int m_iconNumber = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The face handed to CreateButton; null without a model.
    std::unique_ptr<QIcon> m_ownedFace;
};
