#pragma once
// What the device tabs' forms share: a white background and the plain application font.

#include <initializer_list>

class QWidget;

namespace device_tab_look {

// The Base and Window roles of every colour group white, the background filled.
void PaintWhite(QWidget* form);

// The application font without bold and underline, at 11 pixels when small, on each widget.
void SetPlainFont(std::initializer_list<QWidget*> widgets, bool small);

}  // namespace device_tab_look
