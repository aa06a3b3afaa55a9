#pragma once
// A menu tool's button: pops up a menu of commands below (or beside) itself; the items run the
// controller's command table or open an about box. GUI thread only.

#include <QPoint>
#include <QRect>
#include <QSize>

#include "ButtonBase.h"
#include "CAtlArray.h"

class CMenuToolModel;
class QAction;
class QIcon;
class QMenu;

class CMenuButton : public CButtonBase {
    Q_OBJECT
public:
    CMenuButton(CMenuToolModel* model, CBaseController* controller, int iconNumber);
    ~CMenuButton() override;

    // Builds the menu once: string id 401 is a separator, other items are actions with the
    // controller's text and the id as data.
    void CreateMenuFromModel(CMenuToolModel* model);
    void SetButtonMenu(QMenu* menu) { m_buttonMenu = menu; }
    QMenu* GetButtonMenu() const { return m_buttonMenu; }
    CAtlArray<QAction*, CElementTraits<QAction*>>* GetActionArray() const { return m_actionArray; }
    int GetIconNumber() const { return m_iconNumber; }

    // Where a menu of the given size pops up for a point below the button: moved left by its
    // width when it would pass the desktop's right edge, up by its height at the bottom edge.
    static QPoint MenuPlacement(QPoint below, QSize menu, const QRect& desktop);

public Q_SLOTS:
    // Pops the menu up when there is a controller and a menu.
    void OnButtonClick() override;
    void OnMenuTriggered(QAction* action);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowAboutBox(const char* title, const char* product, const char* description);

    QMenu* m_buttonMenu = nullptr;                                      // owned
    CAtlArray<QAction*, CElementTraits<QAction*>>* m_actionArray = nullptr;  // owned, with its actions
    CBaseController* m_menuController = nullptr;                        // not owned
    int m_iconNumber = 0;
    QIcon* m_menuIcon = nullptr;                                        // owned
};
