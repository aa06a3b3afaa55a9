#include "KeyButton.h"

#include <QFocusEvent>
#include <QFont>
#include <QIcon>
#include <QMouseEvent>

#include "BaseController.h"
#include "KeyToolModel.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A key of fixed role: shown by a picture (its number) or a text of a point size, never by what
// X gives for it.
struct FixedKey {
    int keyCode;
    bool holdKey;
    int picture;       // 0: shown by the text
    const char* text;  // null: shown by the picture
    int pointSize;
};

// Right Ctrl is 105 in the evdev keymap; it keeps the right-Ctrl picture, as picture 105 is the
// menu button's. 109 keeps its row for layouts that still name it.
const FixedKey kFixedKeys[] = {
    {9, false, 9, nullptr, 0},     {22, false, 22, nullptr, 0},   {23, false, 23, nullptr, 0},
    {36, false, 36, nullptr, 0},   {37, true, 37, nullptr, 0},    {50, true, 50, nullptr, 0},
    {62, true, 62, nullptr, 0},    {64, true, 64, nullptr, 0},    {65, false, 65, nullptr, 0},
    {66, false, 66, nullptr, 0},   {78, false, 0, "ScrLK", 6},    {105, true, 109, nullptr, 0},
    {107, false, 0, "PrtScn", 6},  {108, true, 108, nullptr, 0},  {109, true, 109, nullptr, 0},
    {110, false, 110, nullptr, 0}, {111, false, 111, nullptr, 0}, {112, false, 112, nullptr, 0},
    {113, false, 113, nullptr, 0}, {114, false, 114, nullptr, 0}, {115, false, 115, nullptr, 0},
    {116, false, 116, nullptr, 0}, {117, false, 117, nullptr, 0}, {118, false, 118, nullptr, 0},
    {119, false, 119, nullptr, 0}, {127, false, 0, "Pause", 6},   {133, true, 133, nullptr, 0},
    {134, true, 134, nullptr, 0},  {135, false, 135, nullptr, 0},
    {CKeyButton::KEYCODE_FN, true, 0, "Fn", 9},
};

const FixedKey* FindFixedKey(int keyCode)
{
    for (const FixedKey& key : kFixedKeys)
        if (key.keyCode == keyCode)
            return &key;
    return nullptr;
}

const int kMaxKeyTextBytes = 16;
const int kModifierWithShift = 2;

}  // namespace

CKeyButton::CKeyButton(CKeyToolModel* model, CBaseController* controller, int height)
{
    if (model) {
        m_keyModel = model;
        m_keyCode = model->m_vk;
        m_modifier = model->m_modifier;
        UpdateFace(0);
        const FixedKey* fixed = FindFixedKey(m_keyCode);
        m_holdKey = fixed && fixed->holdKey;
        CreateButton(model, controller, m_keyFaceIcon);
        setFixedSize(model->m_size, height);
    }
    setObjectName(QStringLiteral("OnScreenKeyButton"));
}

CKeyButton::~CKeyButton()
{
    delete m_keyFaceIcon;
}

bool CKeyButton::IsKeyPrintable() const
{
    return FindFixedKey(m_keyCode) == nullptr;
}

void CKeyButton::UpdateFace(unsigned int modifierState)
{
    const FixedKey* fixed = FindFixedKey(m_keyCode);
    if (!fixed)
        SetPrintableFace(modifierState);
    else if (fixed->text)
        SetTextFace(fixed->text, fixed->pointSize);
    else
        SetPictureFace();
}

void CKeyButton::SetPictureFace()
{
    const FixedKey* fixed = FindFixedKey(m_keyCode);
    // A new picture each time; the base's face follows when it was the old one.
    QIcon* previous = m_keyFaceIcon;
    m_keyFaceIcon = NumberedIcon(fixed->picture);
    if (m_faceIcon == previous && previous)
        m_faceIcon = m_keyFaceIcon;
    setIcon(*m_keyFaceIcon);
    delete previous;
}

void CKeyButton::SetTextFace(const char* text, int pointSize)
{
    QFont font(QStringLiteral("AnyStyle"), pointSize, QFont::Normal, false);
    setFont(font);
    setText(QString::fromLatin1(text));
}

void CKeyButton::SetPrintableFace(unsigned int modifierState)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    unsigned int state = modifierState;
    if (m_modifier == kModifierWithShift)
        state |= STATE_SHIFT;

    XKeyEvent event{};
    event.type = KeyPress;
    event.display = display;
    event.keycode = static_cast<unsigned int>(m_keyCode);
    event.state = state;
    char bytes[kMaxKeyTextBytes + 1] = {};
    KeySym keySym = 0;
    int count = XLookupString(&event, bytes, kMaxKeyTextBytes, &keySym, nullptr);
    if (count < 0)
        count = 0;

    QString text = QString::fromUtf8(bytes, count);
    if (text == QLatin1String("&"))
        text += QLatin1Char('&');
    setText(text);
    setEnabled(!text.isEmpty());
    XCloseDisplay(display);
}

void CKeyButton::mousePressEvent(QMouseEvent* event)
{
    if (!event)
        return;
    m_pressRect = contentsRect();
    QPushButton::mousePressEvent(event);
    m_pointerDown = true;
}

void CKeyButton::mouseMoveEvent(QMouseEvent* event)
{
    if (event && m_pointerDown && m_baseController)
        m_baseController->OnHoldKeyButtonChange(event, this);
}

void CKeyButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!event)
        return;
    // QRect::contains takes the last column and row (right(), bottom()) as inside.
    if (m_baseController && m_pressRect.contains(event->pos()))
        m_baseController->KeyButtonUp(this);
    m_pointerDown = false;
}

void CKeyButton::focusInEvent(QFocusEvent* event)
{
    if (event && m_baseController)
        m_baseController->OnKeyButtonFocusIn();
}

void CKeyButton::focusOutEvent(QFocusEvent* event)
{
    if (!event)
        return;
    const bool down = isDown();
    QPushButton::focusOutEvent(event);
    if (down != isDown())
        setDown(down);
}

void CKeyButton::HoldMouseUpEvent()
{
    if (m_baseController)
        m_baseController->SetIsKeyboardModifierUsed(true);
    m_latched = true;
    setDown(true);
}

void CKeyButton::ReleaseKey()
{
    if (m_baseController)
        m_baseController->SetIsKeyboardModifierUsed(false);
    m_latched = false;
    setDown(false);
}

bool CKeyButton::IfContains(QPoint globalPoint) const
{
    const QPoint topLeft = mapToGlobal(contentsRect().topLeft());
    return topLeft.x() < globalPoint.x() && globalPoint.x() < topLeft.x() + width() &&
           topLeft.y() < globalPoint.y() && globalPoint.y() < topLeft.y() + height();
}
