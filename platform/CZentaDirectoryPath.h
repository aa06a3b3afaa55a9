#pragma once
// A folder path value in normal form: '/' is the only separator and it never ends in '/'.
// Builds derived paths, lists folders and names the product's temporary folders. Listings
// never follow symbolic links below the folder itself and skip names beginning with '.'.

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CZentaFilePath.h"

// File paths as the folder listings hand them out; appending copies the path.
typedef CAtlArray<CZentaFilePath> CZentaFilePathArray;

class CZentaDirectoryPath {
public:
    CZentaDirectoryPath() = default;
    CZentaDirectoryPath(const CAtlString& path);
    // A new path value; nothing is created on disk.
    static CZentaDirectoryPath CreateDirectoryPath(const CAtlString& path);

    CAtlString GetDirectoryPathString() const { return m_path; }
    // UTF-8.
    CAtlStringA GetDirectoryPathStringA() const;
    bool IsEmptyPath() const { return m_path.IsEmpty(); }
    void Empty() { m_path.Empty(); }

    // Whether any entry of this name exists (a plain file counts too); false when empty.
    bool DirectoryExists() const;
    // Whether the process may write into the folder.
    bool CanDirectoryBeWrittenTo() const;
    int GetNumberOfDaysOld() const;

    // Whole paths compared ignoring case.
    bool IsEqualPath(const CZentaDirectoryPath& other) const;
    // Whether this folder is other or lies beneath it (ignoring case); the text of other must be
    // followed by '/' in this path. False when either is empty.
    bool IsSubdirectoryOf(const CZentaDirectoryPath& other) const;
    // The text after the last '/'.
    CAtlString GetLastDirectoryName() const;
    // Appends '/' and name (nothing for an empty name) and keeps the normal form.
    void AddDirectoryToPath(const CAtlString& name);
    // Cuts the path before its last '/'; false when it has none.
    bool RemoveLastSubdirectoryFromPath();
    // This folder + '/' + name.
    CZentaFilePath CreateFilePath(const CAtlString& name) const;
    // folder/prefix + extension, else folder/prefix(n) + extension for random n, whichever did
    // not exist when tested. Creates nothing.
    CZentaFilePath CreateTempFileNameInDirectory(const CAtlString& prefix,
                                                 const CAtlString& extension) const;
    // parent/name, else parent/name1, parent/name2, ... whichever does not exist. Creates nothing.
    static CZentaDirectoryPath CreateUniqueSubDirectoryPath(const CZentaDirectoryPath& parent,
                                                            const CAtlString& name);

    // Appends the sub-folders whose names match the shell pattern (recursively into every
    // sub-folder when asked), then sorts the whole array with SortPaths.
    void ListSubDirectories(const CAtlString& pattern, CAtlArray<CZentaDirectoryPath>& paths,
                            bool recursive) const;
    // Appends the non-folder entries whose names match the shell pattern, in directory order.
    void FindFilesInDirectory(const CAtlString& pattern, CZentaFilePathArray& paths) const;
    // Sorts by last folder name, case-sensitively; not stable.
    static void SortPaths(CAtlArray<CZentaDirectoryPath>& paths);

    bool IsValidForCrossPlatform() const;
    void MakeValidForCrossPlatform();

    // The user's temporary folder (GetTempPath), in normal form.
    static CZentaDirectoryPath GetTempDirectoryPath();
    // The temporary folder + "ZENTA Technologies".
    static CZentaDirectoryPath GetZENTADirectoryPath();
    // GetZENTADirectoryPath() + application ("ZENTA Quillon SE" for "ZENTA Quillon" in the
    // student edition) + "TempFiles".
    static CZentaDirectoryPath GetApplicationTempFileDirectoryPath(const CAtlString& application);
    // GetZENTADirectoryPath() + "ZENTA Quillon" (or "ZENTA Quillon SE" in the student edition).
    static CZentaDirectoryPath GetQuillonTempDirectoryPath();
    // The override set by SetTempFileDirectoryPath, else GetTempDirectoryPath().
    static CZentaDirectoryPath GetTempFileDirectoryPath();
    // Set before other threads ask for temporary names; no lock.
    static void SetTempFileDirectoryPath(const CZentaDirectoryPath& folder);

private:
    static CZentaDirectoryPath my_GlobalTempFilePath;

    CAtlString m_path;
};
