#pragma once
// Operations on folders named by CZentaDirectoryPath: create with parents, remove, empty, and
// copy or move a tree. Trees are walked without following symbolic links: a link inside a tree
// is removed, moved or copied as an entry, never entered.

#include "CZentaDirectoryPath.h"
#include "WinDefs.h"

class CDirectoryManipulator {
public:
    // True when the folder exists or was created (its parents first).
    static bool CreateDirectory(const CZentaDirectoryPath& folder);
    // True when the folder is missing or was empty and is removed.
    static bool RemoveDirectory(const CZentaDirectoryPath& folder);
    // Deletes the files of the folder that match the shell pattern; always true.
    static bool RemoveFilesFromDirectory(const CZentaDirectoryPath& folder,
                                         const CAtlString& pattern);
    // Removes every entry beneath the folder except those whose names begin with '.' (and the
    // folders that hold one); always true.
    static bool RemoveAllFilesAndSubDirectories(const CZentaDirectoryPath& folder);
    // Empties the folder, then removes it; whether it is gone.
    static bool RemoveDirectoryAndContents(const CZentaDirectoryPath& folder);
    // Copies (or moves the files of) the tree into target, overwriting same-named files.
    // E_FAIL when the source is missing or the target lies inside the source; else S_OK.
    static HRESULT RecursivelyCopyDirectory(const CZentaDirectoryPath& source,
                                            const CZentaDirectoryPath& target, bool move);
};
