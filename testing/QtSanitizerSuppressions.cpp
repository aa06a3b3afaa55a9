// Qt's X11 platform and the libraries it loads: the X keyboard library reads past a string it
// duplicates, fontconfig and the session bus keep blocks unreachable at exit, and so does the
// session-bus thread Qt starts for a platform theme. Only errors inside those places are passed
// over. Linked as objects (zbtesting_qt_suppressions) into a test program that starts Qt on X.
extern "C" const char* __asan_default_suppressions()
{
    return "interceptor_via_lib:libxkbcommon-x11.so\n";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
}
