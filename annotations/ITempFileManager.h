#pragma once
// A host's store of a document's media files under stored names. No program of the system
// supplies one: every holder may be null and the annotations keep their own file copies then.
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "WinDefs.h"

class CAnnotationArray;

class ITempFileManager {
public:
    virtual ~ITempFileManager() = default;
    // The file kept under a stored name.
    virtual CZentaFilePath GetFilePath(const CAtlString& storedName) = 0;
    virtual CZentaFilePath GetFolder() = 0;
    // Adds a copy of the file and answers its stored name.
    virtual CAtlString AddFile(const CZentaFilePath& file, const CAtlString& baseName) = 0;
    // Appends the annotations made of the files (a gallery item package gives the annotations of
    // its page, their media kept under stored names); a host that cannot import makes none.
    // A video's content: the manager sets contentPath for the stored reference and takes the
    // saved state and the state text handed over. A manager that keeps no videos does nothing.
    // The movie of a Flash panel type: 0 with file set, or a negative answer (a manager that keeps
    // no panel movies answers E_NOTIMPL).
    virtual HRESULT GetFlashPanelFile(const CAtlString& /*panelType*/, CZentaFilePath& /*file*/) { return E_NOTIMPL; }
    virtual void PrepareVideoFile(const CAtlString& /*reference*/, CZentaFilePath& /*contentPath*/,
                                  const CAtlString& /*state*/, const CAtlString& /*stateText*/) {}
    virtual void ImportFiles(const CZentaFilePathArray& /*files*/, CAnnotationArray& /*annotations*/) {}
};
