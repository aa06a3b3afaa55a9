#pragma once
// A file path value in normal form: '/' is the only separator and one trailing '/' is dropped.
// File system queries hand the C library the path's UTF-8 form and fail quietly.

#include "CAtlString.h"

#include <cstdint>

class CZentaDirectoryPath;

class CZentaFilePath {
public:
    // Prefix of the temporary image files of the annotation code: "QLKImageTemp".
    static const CAtlString CS_TEMP_FILE_NAME_PREFIX;

    CZentaFilePath() = default;
    CZentaFilePath(const CAtlString& path);

    CAtlString GetFilePathString() const { return m_path; }
    // UTF-8.
    CAtlStringA GetFilePathStringA() const;
    bool IsEmptyPath() const { return m_path.IsEmpty(); }
    void Empty() { m_path.Empty(); }

    // Whether any entry of this name exists (false for an empty path).
    bool FileExists() const;
    // True for a missing file; else whether the file has any write permission bit.
    bool CanFileBeWrittenTo() const;
    bool IsDirectory() const;
    // False for a folder; else whether the owner may execute it.
    bool IsExecutable() const;

    // The text after the last '/' (the whole path without one).
    CAtlString GetFileName() const;
    CAtlStringA GetFileNameA() const;
    // The file name without the text from its last '.' on.
    CAtlString GetBaseFileName() const;
    // From the last '.' of the last component on, '.' included; empty when there is none.
    CAtlString GetFileExtension() const;
    // Replaces the extension (from its '.'), or appends ext when there is none; ext has its '.'.
    void RenameFileExtension(const CAtlString& ext);
    bool IsURLShortCut() const;  // extension ".url", any case
    bool IsShortCut() const;     // extension ".lnk", any case
    // The text before the last '/' (empty without one).
    CZentaDirectoryPath GetDirectoryPath() const;
    // Whole paths compared ignoring case.
    bool IsEqualPath(const CZentaFilePath& other) const;

    // Size in bytes of an existing non-folder entry; -1 otherwise or when it cannot be opened.
    long long GetFileSize() const;
    // CalculateCRC32 over the content; 0 when the file cannot be opened or mapped (or is empty).
    uint32_t GetFileChecksum() const;
    // Whole days since the last access; 0 when the status cannot be read.
    int GetNumberOfDaysOld() const;

    bool IsValidForCrossPlatform() const;
    // Removes the characters invalid on any platform from the file name; an empty name becomes
    // defaultName and a name beginning with '.' gets defaultName in front. A path without '/'
    // stays a bare name.
    void MakeValidForCrossPlatform(const CAtlString& defaultName);
    // name without any of < > : " / \ | ? *
    static CAtlString MakeNameLegal(const CAtlString& name);

    // Sets the path from a "file:" URL (percent-decoded, "//" after the scheme dropped). False,
    // path unchanged, when the URL holds no "file:" or decodes to text holding a NUL.
    bool createFromFileURL(const CAtlString& url);

    // A name in the temporary-file folder that did not exist when tested: prefix + extension,
    // else prefix(n) + extension for random n. "QLKTemp" for an empty prefix. Creates nothing.
    static CZentaFilePath CreateTempFileName(const CAtlString& extension, const CAtlString& prefix);

private:
    CAtlString m_path;
};
