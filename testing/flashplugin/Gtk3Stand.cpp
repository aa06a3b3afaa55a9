// A library that answers to GTK 3's name (its soname) and holds nothing else: a test loads it to
// have "GTK 3 in the process" without GTK 3 itself.

extern "C" __attribute__((visibility("default"))) int ZbGtk3Stand()
{
    return 3;
}
