#pragma once
// The caption's menu button: its picture stretched over the button, and a click that pops the
// menu up below the button, or above it when the menu would pass the bottom of the desktop.
// GUI thread.

#include "ButtonBase.h"

class QIcon;
class QMenu;

class CToolCaptionButton : public CButtonBase {
    Q_OBJECT
public:
    // The menu is not owned; the icon, when given, is the button's face.
    CToolCaptionButton(QMenu* menu, QIcon* icon);
    ~CToolCaptionButton() override;

    // Where the menu opens for a button whose contents rectangle is `button` in screen
    // coordinates, given the menu's and the desktop's height.
    static QPoint MenuPosition(const QRect& button, int menuHeight, int desktopHeight);

public Q_SLOTS:
    // Pops the menu up below the button, or above it near the bottom of the desktop; nothing
    // without a menu or while it is open (a click sends both released() and clicked() here).
    void OnButtonClick() override;

protected:
    void paintEvent(QPaintEvent* event) override;

public:
    QMenu* m_menu = nullptr;  // not owned
};
