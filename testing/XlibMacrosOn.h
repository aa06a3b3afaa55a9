// Takes back the Xlib macros that XlibMacrosOff.h ended at the end of an earlier test file of the
// same batch (nothing to take back otherwise). Included by a test file that uses Xlib after its Qt
// headers and before its first Xlib one. No include guard: every such file takes them back.

#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wignored-pragmas"  // a pop with nothing pushed is expected here
#endif
#pragma pop_macro("Bool")
#pragma pop_macro("Status")
#pragma pop_macro("CursorShape")
#pragma pop_macro("None")
#pragma pop_macro("KeyPress")
#pragma pop_macro("KeyRelease")
#pragma pop_macro("FocusIn")
#pragma pop_macro("FocusOut")
#pragma pop_macro("FontChange")
#pragma pop_macro("Expose")
#pragma pop_macro("Unsorted")
#ifdef __clang__
#pragma clang diagnostic pop
#endif
