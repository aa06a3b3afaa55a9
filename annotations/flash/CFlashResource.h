#pragma once
// The resource files of a Flash content: three parallel lists, entry i one file with its id
// (unique), full path and type, and their "resource" elements.
#include "CAtlArray.h"
#include "CAtlString.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "WinDefs.h"

class IZENTAXMLWriter;
class TiXmlElement;

class CFlashResource {
public:
    virtual ~CFlashResource() = default;

    // One "resource" element per entry: "id", "type" and "xlink:href" (folderName "/" file name).
    HRESULT ToXML(IZENTAXMLWriter* writer, CAtlString& folderName);
    // Rebuilds the lists from first and its following "resource" siblings (any letter case);
    // an href is taken relative to folder. An href that is absolute or climbs out with ".."
    // keeps its entry without a path. A repeated id replaces the earlier entry's type and path.
    void FromXML(TiXmlElement* first, CZentaDirectoryPath folder);
    void RemoveAll();

    unsigned GetCount() const { return m_ids.GetCount(); }
    bool IsEmpty() const { return m_ids.GetCount() == 0; }
    // Whether any entry's path equals path.
    bool HasPath(const CZentaFilePath& path) const;

    CAtlArray<CAtlString> m_ids;
    CAtlArray<CZentaFilePath> m_paths;
    CAtlArray<CAtlString> m_types;
};
