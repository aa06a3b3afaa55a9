#pragma once
// A bitmap picture in a box: kept as the annotation's own file copy (one read from data waits in
// memory until the file is asked for) or under a stored name of the host's temp-file manager;
// drawn with rotation, mirroring and transparency; animated GIF pictures step through their
// frames on a Qt timer while a redraw sink is registered.
#include <memory>
#include <vector>

#include "AnnotationTimer.h"
#include "CAnnotationBase.h"
#include "IAnnotation4ActiveContent.h"
#include "IFileBasedAnnotation.h"

class CAnnotationFileReference;

class CoAnnotationRasterImage : public CAnnotationBase, public IAnnotation4ActiveContent, public IFileBasedAnnotation {
public:
    // Picture types (property 59).
    enum { TYPE_UNKNOWN = 0, TYPE_JPEG = 1, TYPE_PNG = 2, TYPE_GIF = 3, TYPE_ANIMATED_GIF = 4, TYPE_TIFF = 5 };

    explicit CoAnnotationRasterImage(ITempFileManager* manager);
    ~CoAnnotationRasterImage() override;

    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    ULONG AddRef() override { return CAnnotationBase::AddRef(); }
    ULONG Release() override { return CAnnotationBase::Release(); }
    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    // The element's reading; a local path is followed only in text made in process
    // (CXMLAnnotationHelper::GetOrigin).
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    // The box as the element writes it.
    RectF GetWrittenRawRect() const override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_RASTERIMAGE; }
    void GoingOutOfScope() override { RegisterRedrawAdvise(nullptr); }
    bool NeedsLegacySave(XSAVE mode) const override;
    HITTEST HitTestBody(PointF q, float scale, unsigned long flags) override;
    void AdjustSelectionRectToBoundingRect(RectF& r, float scale) override;
    void AdjustBoundingRectToSelectionRect(RectF& r, float scale) override;

    HRESULT CreateCopyOfTempFile(CZentaFilePath* out) override;
    HRESULT RegisterRedrawAdvise(IRedrawAdvise* sink) override;

    // The type by the path's extension; E_INVALIDARG, type unchanged, for another extension.
    HRESULT RoughlyCheckImageType(const CAtlString& path);
    CZentaFilePath GetPathToTempFile(bool);
    // Copies the file in as the image's own file and loads it.
    HRESULT HandleImageInternallySinceNoTempFileManager(const CZentaFilePath& source);
    void CancelAnimatedGIFTimer();
    void ResumeAnimatedGIFTimer();
    void OnTimer();

    int GetFrameIndex() const { return m_frameIndex; }
    const CAtlArray<long>& GetFrameDelays() const { return m_frameDelays; }
    // The own file; a picture read from data writes it here when first asked.
    const CZentaFilePath& GetOwnFile() { return OwnFile(); }
    const CAtlString& GetStoredName() const { return m_storedName; }

protected:
    // The destination of the picture: the box's size centred on the rotated box's centre.
    RectF DestinationRect() const;
    bool OutsideRedraw(const RectF& clip);
    // Writes the `image` element.
    HRESULT SaveImageToXML(XSAVE mode, IZENTAXMLWriter* writer);
    // Reads the box; false when an attribute is missing.
    bool ReadBox(TiXmlElement* element);
    // `fixedratio`, the common attributes and the box.
    HRESULT ReadAttributesAndBox(TiXmlElement* element);
    // Keeps a stored name; a decoded or local file is given to the manager, or made the own file;
    // data decoded into memory stays there.
    void TakeReference(CAnnotationFileReference& reference);
    // Makes `source` the image's own file, taking over the file `decoded` holds when it can,
    // else copying it in; a GIF is loaded at once (its frames decide its type), a still picture
    // when it is first needed.
    HRESULT OwnImageFile(const CZentaFilePath& source, CAnnotationFileReference* decoded);
    // Keeps the picture read from data in memory; a GIF gets its own file and is loaded at once.
    void KeepPictureData(CAnnotationFileReference& reference);
    // Forgets the picture: its own file is deleted, its bytes and loaded image dropped.
    void DropPicture();
    // A GIF is loaded at once (its frames decide its type), a still picture when first needed.
    void LoadGifOrWait();
    // The own file, written from the picture's bytes first when they wait in memory; empty when
    // there is none or it cannot be made.
    const CZentaFilePath& OwnFile();
    // The picture, the own file's first loaded here when it waits.
    const SDImagePtr& Image();
    // `xlink:href` as base64 data of the picture: its bytes while they wait in memory, else the
    // file it keeps (which the program may have changed since).
    HRESULT WritePictureData(IZENTAXMLWriter* writer);
    HRESULT WriteAnimationFrames(IZENTAXMLWriter* writer);

    CAtlString m_storedName;
    std::unique_ptr<AnnotationTimer<CoAnnotationRasterImage>> m_timer;
    long m_imageType = TYPE_UNKNOWN;
    SDImagePtr m_image;
    bool m_imageWaits = false;  // the own file is not loaded yet
    IRedrawAdvise* m_redrawAdvise = nullptr;
    CAtlArray<long> m_frameDelays;
    int m_frameIndex = 0;
    GUID m_frameDimension{};
    CZentaFilePath m_ownFile;
    bool m_pictureInMemory = false;  // a picture read from data until its own file is asked for
    std::vector<BYTE> m_pictureBytes;  // none for an empty picture
    CAtlString m_pictureExtension;
};
