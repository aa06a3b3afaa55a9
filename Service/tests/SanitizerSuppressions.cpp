// The X keyboard library that Qt's X11 platform loads reads past a string it duplicates
// (strndup of a reply field); the address sanitizer's strict string checks stop the X11 tests there.
// Only errors inside that library's string calls are passed over.
extern "C" const char* __asan_default_suppressions()
{
    return "interceptor_via_lib:libxkbcommon-x11.so\n";
}
