#pragma once
// One key of the on-screen keyboard: labels itself with what the X keymap gives for its key code
// (or a fixed picture or text), and reports press, slide and release to the controller, which
// sends the key to X. GUI thread only; labelling opens its own short X connection.

#include <QRect>

#include "ButtonBase.h"

class CKeyToolModel;
class QFocusEvent;

class CKeyButton : public CButtonBase {
    Q_OBJECT
public:
    // The X modifier mask bits the controller passes to UpdateFace.
    enum : unsigned int { STATE_SHIFT = 0x1, STATE_LOCK = 0x2, STATE_MOD5 = 0x80 };
    // A key code that no real key has.
    enum { KEYCODE_FN = 254 };

    // A null model leaves a bare button. Otherwise the face comes from UpdateFace(0) and the
    // button is the model's Size wide by height tall. Object name "OnScreenKeyButton" in any case.
    CKeyButton(CKeyToolModel* model, CBaseController* controller, int height);
    ~CKeyButton() override;

    // Relabels a printable key for an X modifier state; a key shown by a fixed picture or text
    // ignores the state. Without an X display a printable key keeps its face.
    void UpdateFace(unsigned int modifierState);
    // False for the keys of fixed role (Escape, the arrows, the modifiers, ...), true otherwise.
    bool IsKeyPrintable() const;
    // Latch: SetIsKeyboardModifierUsed(true), latched, shown down.
    void HoldMouseUpEvent();
    // Unlatch: SetIsKeyboardModifierUsed(false), not latched, shown up.
    void ReleaseKey();
    // True when the global point lies inside the key; its leftmost column and top row are outside.
    bool IfContains(QPoint globalPoint) const;

    int GetKeyCode() const { return m_keyCode; }
    int GetModifier() const { return m_modifier; }
    bool IsHoldKey() const { return m_holdKey; }
    bool IsLatched() const { return m_latched; }

    // Null events are ignored by all of these.
    void mousePressEvent(QMouseEvent* event) override;
    // While down: the controller's OnHoldKeyButtonChange; never a tool tip.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Inside the press rectangle (edges included): the controller's KeyButtonUp. Never clicked().
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Losing the focus leaves the key's look as it was: down stays down until the controller
    // lets the key go (the push button alone would show a latched key up).
    void focusOutEvent(QFocusEvent* event) override;

    QIcon* m_keyFaceIcon = nullptr;  // owned
    CKeyToolModel* m_keyModel = nullptr;
    int m_keyCode = 0;
    int m_modifier = 0;
    bool m_latched = false;
    bool m_holdKey = false;
    bool m_pointerDown = false;
    QRect m_pressRect;

private:
    void SetPictureFace();
    void SetTextFace(const char* text, int pointSize);
    void SetPrintableFace(unsigned int modifierState);
};
