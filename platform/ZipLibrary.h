#pragma once
// libzip, opened at its first use rather than when the program loads (it brings libcrypto, bound
// whole at load). The functions are typed by <zip.h>'s own declarations.
// Thread-safe: a library is loaded once in its constructor and only read afterwards.

#include <zip.h>

#include <string>

// The libzip functions the zip layer calls.
#define ZB_ZIP_FUNCTIONS(X)                                                                       \
    X(zip_close) X(zip_discard) X(zip_error_fini) X(zip_error_init) X(zip_fclose) X(zip_file_add) \
    X(zip_file_get_external_attributes) X(zip_file_rename) X(zip_file_replace)                    \
    X(zip_fopen_index) X(zip_fread) X(zip_get_name) X(zip_get_num_entries) X(zip_open)            \
    X(zip_set_file_compression) X(zip_source_file_create) X(zip_source_free) X(zip_stat_index)    \
    X(zip_stat_init)

struct ZipFunctions
{
#define ZB_ZIP_MEMBER(name) decltype(&::name) name = nullptr;
    ZB_ZIP_FUNCTIONS(ZB_ZIP_MEMBER)
#undef ZB_ZIP_MEMBER
};

class ZipLibrary {
public:
    static constexpr const char* kSoname = "libzip.so.4";

    // Opens the library of that name and resolves every function; it stays open.
    explicit ZipLibrary(const char* soname);
    ZipLibrary(const ZipLibrary&) = delete;
    ZipLibrary& operator=(const ZipLibrary&) = delete;

    // Null when the library could not be opened or lacks a function.
    const ZipFunctions* Functions() const { return m_loaded ? &m_functions : nullptr; }
    // Why Functions() is null (the loader's message); empty when loaded.
    const std::string& Error() const { return m_error; }

    // The functions of libzip.so.4, opened at the first call; null, with the reason logged,
    // when it cannot be loaded.
    static const ZipFunctions* Shared();

    // Tests: while one lives, Shared() answers with the given library instead.
    class ScopedOverride {
    public:
        explicit ScopedOverride(const ZipLibrary& library);
        ~ScopedOverride();
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;
    };

private:
    ZipFunctions m_functions;
    std::string m_error;
    bool m_loaded = false;
};
