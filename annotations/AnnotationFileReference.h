#pragma once
// The file an element of a file-keeping annotation names in `xlink:href` (or `cachedfile`).
#include <vector>

#include "CAtlString.h"
#include "CZentaFilePath.h"
#include "SDHandles.h"
#include "WinDefs.h"

class TiXmlElement;

class CAnnotationFileReference {
public:
    enum Kind {
        MISSING,    // nothing usable: no reference, or a path this text may not follow
        DATA,       // a data reference, decoded into `file`
        STORED,     // a stored name of the document's media, in `storedName`
        LOCAL,      // a local file, in `file`; only from text made in process
    };

    CAnnotationFileReference() = default;
    // Removes the file a data reference was decoded into.
    ~CAnnotationFileReference();
    CAnnotationFileReference(const CAnnotationFileReference&) = delete;
    CAnnotationFileReference& operator=(const CAnnotationFileReference&) = delete;

    // Reads `reference` (UTF-8) of the element: a data reference is decoded (its failure is the
    // answer); a reference beginning with `storedPrefix` (any case) is a stored name, missing
    // when it holds a ".." component; anything else is a local path, followed only when the
    // element's document was read as made in process (CXMLAnnotationHelper::GetOrigin).
    // A data reference's file is named as MoveDecodedFile(decodedPrefix) would name it.
    HRESULT Read(TiXmlElement* element, const char* reference, const wchar_t* storedPrefix,
                 const CAtlString& decodedPrefix = CAtlString());
    // As Read, but a data reference keeps its decoded bytes in `bytes` with the extension their
    // signature gives, and no file is made (`file` stays empty).
    HRESULT ReadKeepingData(TiXmlElement* element, const char* reference, const wchar_t* storedPrefix);
    // A plain local path (UTF-8), followed only in text made in process.
    void ReadLocalPath(TiXmlElement* element, const char* path);
    // Renames the decoded file to a new name made exclusively in the private temporary folder,
    // which the caller then owns; false (nothing changed) when there is none or it cannot move.
    // A file decoded under the same prefix is handed over where it is.
    bool MoveDecodedFile(const CAtlString& prefix, CZentaFilePath& moved);

    Kind kind = MISSING;
    CZentaFilePath file;
    CAtlString storedName;
    std::vector<BYTE> bytes;
    CAtlString extension;

private:
    HRESULT ReadReference(TiXmlElement* element, const char* reference, const wchar_t* storedPrefix,
                          const CAtlString* decodedPrefix);

    bool m_decoded = false;
    CAtlString m_decodedPrefix;
};

// A relative name of plain components beneath a document's folder: no root, drive letter, URL
// scheme or ".." component.
bool IsNameBeneathFolder(const CAtlString& name);

// The picture saved as PNG into a new file made exclusively in the private temporary folder; on
// failure no file is left.
HRESULT SavePictureToNewTempFile(const SDImagePtr& picture, CZentaFilePath& file);

// A copy of the file under a new name made exclusively in the private temporary folder, with the
// source's extension; false (and no file left) when it cannot be made.
bool CopyToNewTempFile(const CZentaFilePath& source, const CAtlString& prefix, CZentaFilePath& copy);
