#pragma once
// Operations on single files named by CZentaFilePath: open, read or write whole, copy, move,
// delete, and the plain-text shortcut files of this platform.

#include "CAtlString.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "WinDefs.h"

#include <cstdio>

class CFileManipulator {
public:
    // fopen of the path's UTF-8 form; null on failure.
    static FILE* OpenFile(const CZentaFilePath& path, const char* mode);
    // *buffer = a new[] array holding the file (the caller delete[]s it); returns the bytes read.
    // 0 and a null buffer when the file cannot be opened or its size is 0 or unknown.
    static long long ReadFileIntoBuffer(const CZentaFilePath& path, unsigned char** buffer);
    // text = prefix (when given) followed by the file's bytes, cut at the first NUL byte.
    // E_INVALIDARG for an empty path or a file that cannot be read, E_UNEXPECTED when fewer bytes
    // than the size were read (the part read stays), else S_OK.
    static HRESULT ReadAsciiFileIntoAsciiString(const CZentaFilePath& path, CAtlStringA& text,
                                                const char* prefix = nullptr);
    // Creates or truncates the file with the length bytes. E_INVALIDARG for no data, an empty
    // path, a file that cannot be opened or a short write (nothing is touched for no data).
    static HRESULT WriteAsciiStringToFile(const CZentaFilePath& path, const char* data,
                                          unsigned int length);

    // The emulated CopyFile: false for equal paths or, with failIfExists, an existing target.
    static bool CopyFileTo(const CZentaFilePath& source, const CZentaFilePath& targetFile,
                           bool failIfExists);
    // The same into targetFolder under the source's name.
    static bool CopyFileTo(const CZentaFilePath& source, const CZentaDirectoryPath& targetFolder,
                           bool failIfExists);
    // The emulated MoveFile: rename, or copy and delete across file systems.
    static bool MoveFileTo(const CZentaFilePath& source, const CZentaFilePath& target);
    // True when the file is gone: a read-only file is made writable first; a symbolic link is
    // removed itself, never its target.
    static bool DeleteFile(const CZentaFilePath& path);

    // Writes the target's UTF-8 path as the whole content of the shortcut file.
    static HRESULT CreateShortcut(const CZentaFilePath& shortcutFile, const CZentaFilePath& target);
    // The path held by a shortcut file (one trailing line feed dropped); empty when unreadable.
    static CZentaFilePath ResolveShortcut(const CZentaFilePath& shortcutFile);
    // Writes "[InternetShortcut]\nURL=<url>\n" with the URL shaped by MakeValidHyperlink. S_OK
    // without writing when the file exists; E_INVALIDARG for an empty path or a folder; E_FAIL
    // when it cannot be opened.
    static HRESULT CreateURLShortcut(const CAtlString& url, const CZentaFilePath& shortcutFile);
    // The URL of a URL shortcut file; empty when missing, unreadable or malformed.
    static CAtlString ResolveURLShortcut(const CZentaFilePath& shortcutFile);
};
