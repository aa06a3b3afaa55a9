// Included at the end of a test file that uses Xlib: keeps, then ends, the Xlib macros whose names
// Qt's headers use too, so that a file compiled after it in the same batch can still include Qt.
// XlibMacrosOn.h takes them back for a later file that uses Xlib. No include guard: every such
// file ends them.

#pragma push_macro("Bool")
#pragma push_macro("Status")
#pragma push_macro("CursorShape")
#pragma push_macro("None")
#pragma push_macro("KeyPress")
#pragma push_macro("KeyRelease")
#pragma push_macro("FocusIn")
#pragma push_macro("FocusOut")
#pragma push_macro("FontChange")
#pragma push_macro("Expose")
#pragma push_macro("Unsorted")

#undef Bool
#undef Status
#undef CursorShape
#undef None
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef FontChange
#undef Expose
#undef Unsorted
