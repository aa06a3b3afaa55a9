#pragma once
// The plain application font on several widgets at once (the white form: CommonTabLook.h).

#include <initializer_list>

class QWidget;

namespace device_tab_look {

// The application font without bold and underline, at 11 pixels when small, on each widget.
void SetPlainFont(std::initializer_list<QWidget*> widgets, bool small);

}  // namespace device_tab_look
