// Fontconfig, which Qt's font database opens, keeps blocks of its caches unreachable at exit; only
// leaks that end in that library are passed over.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
