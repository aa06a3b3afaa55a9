// Qt's platforms and the libraries they load: the X keyboard library reads past a string it
// duplicates; fontconfig, the session bus, the session-bus thread Qt starts for a platform theme
// and the offscreen platform's screens keep blocks unreachable at exit. Only errors inside those
// places are passed over. Linked as objects (zbtesting_qt_suppressions) into every test program.
extern "C" const char* __asan_default_suppressions()
{
    return "interceptor_via_lib:libxkbcommon-x11.so\n";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\nleak:libqoffscreen.so\n";
}
