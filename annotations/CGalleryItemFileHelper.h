#pragma once
// Gallery item packages: a zip of a folder holding a content-packaging manifest, learning-object
// metadata, the page as an annotation document, a preview picture and the page's files. Writing
// and reading the two XML documents, item types, and saving and extracting items.
// Packages are untrusted: members are read within caps, their names never make output paths,
// and local file references of their pages are dropped before annotations are read.
#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "CAtlMap.h"
#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CComPtr.h"
#include "CSize.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "SDHandles.h"
#include "WinDefs.h"

class CAnnotationArray;
class SDBrushConfigure;
class IAnnotation4Base;
class ITempFileManager;
class IZENTAXMLWriter;
class TiXmlDocument;
class TiXmlElement;

enum GalleryItemType : int {
    GALLERY_ITEM_NONE = 0,
    GALLERY_ITEM_TEMPLATE = 1,
    GALLERY_ITEM_BACKGROUND = 2,
    GALLERY_ITEM_TEXT = 3,
    GALLERY_ITEM_INK = 4,
    GALLERY_ITEM_SOUND = 5,
    GALLERY_ITEM_PICTURE = 6,
    GALLERY_ITEM_FLASH = 7,
    GALLERY_ITEM_VIDEO = 8,
    GALLERY_ITEM_TABLE = 9,
    GALLERY_ITEM_THEME = 11,
};

typedef CAtlArray<boost::shared_ptr<CAtlArray<CZentaFilePath>>> CGalleryPageGroups;
typedef CAtlArray<boost::shared_ptr<CAtlArray<CAtlString>>> CGalleryPageGroupNames;

class CGalleryItemFileHelper {
public:
    // Members read into memory are refused beyond this size.
    static const unsigned long MAX_XML_MEMBER = 64ul << 20;

    // True when the file could be created; pages holds at least one page.
    static bool WriteManifestXml(const CZentaFilePath& manifest, const CAtlArray<CZentaFilePath>& pages,
                                 const CAtlArray<CZentaFilePath>& images,
                                 const CAtlArray<CZentaFilePath>& sounds,
                                 const CAtlArray<CAtlString>& attachmentHrefs,
                                 const CAtlArray<CAtlString>& attachmentDescriptions,
                                 const CAtlArray<CZentaFilePath>& flashFiles,
                                 const CAtlArray<CZentaFilePath>& videoFiles,
                                 const CAtlArray<CZentaFilePath>& annotationMetadataFiles,
                                 const CAtlArray<CZentaFilePath>& fillFiles,
                                 const CAtlMap<CAtlString, CAtlString>& groupThemes,
                                 const CAtlMap<CAtlString, CAtlString>& pageThemes,
                                 const CAtlArray<CAtlString>& groupIds,
                                 const CAtlArray<CAtlString>& groupTitles,
                                 const CGalleryPageGroups& groupPages);
    // The first negative writer result, or 0.
    static HRESULT WriteMetadataXml(CComPtr<IZENTAXMLWriter>& writer, const CAtlString& format,
                                    const CAtlString& title, const CAtlString& description,
                                    const CAtlString& version, const CAtlArray<CAtlString>& keywords);
    // Into a new file; 0 also when it cannot be created.
    static HRESULT WriteMetadataXml(const CZentaFilePath& file, const CAtlString& format,
                                    const CAtlString& title, const CAtlString& description,
                                    const CAtlString& version, const CAtlArray<CAtlString>& keywords);
    // Description "", version "1.0", no keywords.
    static HRESULT WriteMetadataXml(const CZentaFilePath& file, const CAtlString& format,
                                    const CAtlString& title);
    // Copies an annotation's metadata file to target, then makes its lom:format text the format
    // through a new temporary file copied over target: when that file cannot be written whole,
    // target keeps the copy. False when a step failed.
    static bool CopyMetadataWithFormat(const CZentaFilePath& source, const CZentaFilePath& target,
                                       const CAtlString& format);
    // The metadata of a new lesson document.
    static boost::shared_ptr<TiXmlDocument> NewQuillonMetadataXml();
    // Sets the editor's minimum version and adds (newFeatures) or removes the core-component
    // requirement.
    static void UpdateMetadataRequirements(boost::shared_ptr<TiXmlDocument>& doc, bool newFeatures);
    // The requirement entry of type and name among requirement and its following requirement
    // siblings; appended to requirement when missing and create is set, else null.
    static TiXmlElement* GetOrComposite(TiXmlElement* requirement, const char* type, const char* name,
                                        bool create);
    // True on success.
    static bool ParseManifestXml(const CZentaFilePath& manifest, CAtlArray<CAtlString>& pages,
                                 CAtlArray<CAtlString>& attachmentHrefs,
                                 CAtlArray<CAtlString>& attachmentDescriptions,
                                 CAtlArray<CAtlString>& groupTitles, CGalleryPageGroupNames& groupPages,
                                 CAtlArray<CAtlString>& dependencies,
                                 CAtlMap<CAtlString, CAtlString>& pageThemes);
    static void SetClientSoftwareVersionInfo(const CAtlStringA& version);

    static GalleryItemType GetGalleryItemType(const wchar_t* format);
    // Read from the package's "metadata.xml"; none when it cannot be read.
    static GalleryItemType GetGalleryItemType(const CZentaFilePath& package);
    static bool HasLinkInAnnotation(const CAtlString& format);
    static bool HasSoundInAnnotation(const CAtlString& format);
    // Parses one member (found ignoring case, at most MAX_XML_MEMBER bytes) into doc.
    static HRESULT GetDocumentForInternalXMLFile(const CZentaFilePath& package, const CAtlString& member,
                                                 const boost::shared_ptr<TiXmlDocument>& doc);
    // The page size written in "page0.svg"; false when that member cannot be read.
    static bool GetDisplaySizeOfPreviewImage(const CZentaFilePath& package, CSize& size);
    // Removes every reference attribute beneath element that names a local file outside the
    // package: an absolute path, a "file:" URL with a path, or a ".." component.
    static void DropLocalFileReferences(TiXmlElement* element);

    // Saving.
    static HRESULT SaveAnnotationToGalleryItemFile(IAnnotation4Base* a, const CZentaFilePath& file);
    // A whole page: its text as given, its preview, its background picture and the files of its
    // annotations. The work folder is used and kept when given, else a new one is removed.
    static HRESULT SavePageToGalleryItemFile(const CZentaFilePath& file, const CAtlStringA& pageSvg,
                                             CAnnotationArray& annotations, const SDImagePtr& preview,
                                             const SDBrushConfigure& background,
                                             CZentaDirectoryPath* workFolder);
    static HRESULT ExtractDependentFilesToFolder(IAnnotation4Base* a, const CZentaDirectoryPath& folder,
                                                 CZentaFilePathArray& pictures, CZentaFilePathArray& sounds,
                                                 CZentaFilePathArray& flashFiles,
                                                 CZentaFilePathArray& videoFiles,
                                                 CZentaFilePathArray& attachments);
    static CAtlString GetAnnotationFormat(IAnnotation4Base* a);

    // Extraction.
    // The preview picture (an empty pointer without one); with fitToPage scaled to the page.
    static SDImagePtr GetPreviewImageFromGalleryItemFile(const CZentaFilePath& file, bool fitToPage,
                                                         float scale);
    static HRESULT ExtractInkFromFile(const CZentaFilePath& file, CAnnotationArray& out);
    static HRESULT ExtractTextFromFile(const CZentaFilePath& file, CAtlString& text);
    // The text as HTML with its fonts.
    static HRESULT ExtractFontFromFile(const CZentaFilePath& file, CAtlString& html);
    // The picture, flash movie or video file the manager keeps for the item's one annotation.
    static HRESULT ExtractImageFromFile(const CZentaFilePath& file, CZentaFilePath& out, ITempFileManager* manager);
    static HRESULT ExtractSWFFromFile(const CZentaFilePath& file, CZentaFilePath& out, ITempFileManager* manager);
    static HRESULT ExtractFLVFromFile(const CZentaFilePath& file, CZentaFilePath& out, ITempFileManager* manager);
    static HRESULT ExtractSoundFromFile(const CZentaFilePath& file, CAtlString& name,
                                        const boost::shared_ptr<ITempFileManager>& manager);

private:
    static CAtlStringA m_csSoftwareVersionInfo;
};
