#pragma once
// The base of every annotation: identity, counting, geometry, handles, hit tests, common
// properties and attributes, and the decorations drawn over an annotation.
#include <functional>

#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CZentaFilePath.h"
#include "CAnnotationDrawingHelper.h"
#include "IAnnotation4Base.h"

class ITempFileManager;

class CAnnotationBase : public IAnnotation4Base {
public:
    explicit CAnnotationBase(ITempFileManager* manager);
    ~CAnnotationBase() override;
    CAnnotationBase(const CAnnotationBase&) = delete;
    CAnnotationBase& operator=(const CAnnotationBase&) = delete;

    // Rectangle tests of an annotation against a rubber band.
    class CAnnotationHitTester {
    public:
        static HITTEST DoHitTest(const RectF& object, const RectF& test);
        static HITTEST HitTestCheckForZeroDimension(RectF& out, const RectF& object,
                                                    const RectF& test);
    };

    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    void CalculateAppropriateScaledBoundingRect(CFontInfo*) override {}
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT LoadFromISF(long*, int, long, float, long) override { return E_NOTIMPL; }
    void setNewGuidNeeded(bool needed) override { m_newGuidNeeded = needed; }
    bool isNewGuidNeeded() override { return m_newGuidNeeded; }
    tagRECT get_RedrawRect(bool withHandles, float scale) override;
    RectF get_RedrawRectF() override;
    HITTEST HitTestAnnotationAgainstPoint(tagPOINT p, float scale, unsigned long flags,
                                          CAtlString& out) override;
    HITTEST HitTestAnnotationAgainstBoundingRect(const tagRECT& r) override;
    HITTEST HitTestAnnotationAgainstRedrawRect(const tagRECT& r) override;
    HITTEST HitTestAnnotationAgainstSnapRect(const tagRECT&) override { return HT_NOTHING; }
    HRESULT EraseCircle(tagPOINT, int, CRect* changed) override;
    HRESULT EraseRegion(SDRegion&, CRect* changed) override;
    HRESULT ErasePolygon(const PointF*, CRect* changed) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, tagRECT* clip, bool emphasis,
                           float scale) override;
    using IAnnotation4Base::DrawAnnotation;
    HRESULT GetAnnotationAsVectorList(bool, CAtlArray<tagPenPointF>&, bool) override { return E_NOTIMPL; }
    HRESULT InitializeAnnotationFromVectorList(CAtlArray<PointF>&) override { return E_NOTIMPL; }
    HRESULT OnCreateButtonDown(const SDGraphicsContextPtr&, float, float, unsigned int,
                               float) override { return E_NOTIMPL; }
    HRESULT OnCreateMouseMove(const SDGraphicsContextPtr&, float, float, unsigned int, float,
                              tagRECT*) override { return E_NOTIMPL; }
    HRESULT OnCreateButtonUp(const SDGraphicsContextPtr&, float, float, float) override
    {
        return E_NOTIMPL;
    }
    HRESULT RestoreFromErasing(bool* changed, CAnnotationArray&) override;
    HRESULT DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float scale,
                                         unsigned long flags, bool active) override;
    HRESULT DrawAnnotationLinkAnimation(const SDGraphicsContextPtr& ctx, float scale,
                                        unsigned long startTick) override;
    HRESULT DrawAnnotationQuestionChoiceSelectedAnimation(const SDGraphicsContextPtr& ctx,
                                                          float scale,
                                                          unsigned long startTick) override;
    HRESULT DrawAnnotationHighlight(const SDGraphicsContextPtr& ctx, float scale) override;
    HRESULT PositionHandle(HITTEST handle, float scale, int x, int y, bool proportional,
                           float* out) override;
    void moveResizeHandleByDistance(PointF& out, PointF delta, float scale) override;
    HRESULT ResizeAnnotationAsPartOfGroup(float oldL, float oldT, float oldR, float oldB,
                                          float newL, float newT, float newR, float newB,
                                          float groupRotation) override;
    HRESULT get_RawPosition(float* left, float* top, float* right, float* bottom) override;
    HRESULT get_RawPosition(RectF* rect) override;
    HRESULT put_RawPosition(float left, float top, float right, float bottom) override;
    HRESULT put_RawPosition(RectF rect) override;
    HRESULT OffsetBoundingRect(float dx, float dy) override;
    float get_Rotation() override { return m_rotation; }
    HRESULT put_Rotation(float degrees) override;
    HRESULT DrawLink(const SDGraphicsContextPtr& ctx, float scale) override;
    HRESULT DrawSound(const SDGraphicsContextPtr& ctx, float scale) override;
    HITTEST ATSelectAnnotationIfHit(PointF) override { return HT_NOTHING; }
    void GoingOutOfScope() override {}
    void GenerateGUID() override;
    HRESULT DrawInformation(const SDGraphicsContextPtr& ctx, float scale) override;

    // Added by the base, in slot order.
    virtual bool NeedsLegacySave(XSAVE mode) const;
    virtual SizeF GetMinimumSize() const { return SizeF(0.1f, 0.1f); }
    virtual HITTEST HitTestResizeHandles(PointF q, float scale, unsigned long flags);
    virtual HITTEST HitTestShortcutButton(unsigned long flags, PointF q, float scale, CAtlString& out);
    virtual HITTEST HitTestSoundButton(unsigned long flags, PointF q, float scale, CAtlString& out);
    virtual HITTEST HitTestContextButton(PointF q, float scale);
    virtual HITTEST HitTestMoveButton(PointF q, float scale);
    virtual HITTEST HitTestBody(PointF q, float scale, unsigned long flags);
    virtual HITTEST HitTestLearningObjectButton(unsigned long flags, PointF q, float scale,
                                                CAtlString& out);
    virtual HITTEST HitTestInformationButton(unsigned long flags, PointF q, float scale);
    virtual void AdjustSelectionRectToBoundingRect(RectF&, float) {}
    virtual PointF GetContextButtonLocation(float scale);
    virtual RectF GetLinkLocation(float scale);
    virtual RectF GetSoundLocation(float scale);
    virtual void AdjustBoundingRectToSelectionRect(RectF&, float) {}
    virtual bool AllowResize() { return (m_lockFlags & 4) == 0; }
    virtual bool AllowRotate() { return true; }
    virtual bool HasMoveHandle() { return false; }

    // Link and sound.
    void SetShortcutValue(const CAtlString& link);
    void SetLinkLaunchTypeValue(long value);
    void SetSoundLaunchTypeValue(const CAnnProp& property);
    CZentaFilePath GetPathToSoundFile();

    // Geometry.
    PointF GetCenter() const;
    void Transform2DCoordinate(PointF& p) const;
    void Untransform2DCoordinate(PointF& p) const;
    void TransformAroundPoint(PointF& p, PointF c) const;
    void UntransformAroundPoint(PointF& p, PointF c) const;
    // Corners top-left, top-right, bottom-left, bottom-right, interior to page.
    void Transform2dRectangle(const RectF& r, PointF (&corners)[4]) const;
    void Transform2dRectangle(CRect* r) const;
    void MirrorPointIfNeeded(PointF& p) const;
    void MirrorRectangleIfNeeded(CRect& r) const;
    void ApplySelectionDrawingMatrix(const SDGraphicsContextPtr& ctx);
    void ApplyFlipDrawingMatrix(const SDGraphicsContextPtr& ctx);
    void ApplyInteriorDrawingMatrix(const SDGraphicsContextPtr& ctx, RectF* clip);
    static void AdjustSelectionRectToResizeHandleRect(RectF& r, float scale);
    static void AdjustResizeHandleRectToSelectionRect(RectF& r, float scale);
    void MakeResizeHandles(float scale, PointF& resize, RectF& selection, PointF& rotate);
    PointF GetMoveButtonLocation(float scale);
    static PointF FitToPage(PointF& p, float margin);
    bool IsBigEnoughForClickFunnel(float scale) const;
    bool IsTinyAnnotation(float scale) const;
    bool IsBigEnoughForRecognition(float scale);
    HRESULT StampAnnotationOrUpdateBoundingRect(const PointF& start, PointF& end, float size);
    void DrawButton(const SDGraphicsContextPtr& ctx, float scale, PointF p, bool move);

    // Document.
    void AddAttributes(XSAVE mode, IZENTAXMLWriter* writer);
    CAtlStringA FormatTransform() const;
    // The raw position a reader rebuilds from the element as written, so that what is derived
    // from it (the rotation centre) is written again alike; the raw position itself by default.
    virtual RectF GetWrittenRawRect() const { return m_rawRect; }
    HRESULT WriteStartLinkTagIfNeeded(XSAVE mode, IZENTAXMLWriter* writer, long page);
    HRESULT WriteEndLinkTagIfNeeded(XSAVE mode, IZENTAXMLWriter* writer, long page);
    // The annotation as a picture element, for legacy saves of mirrored annotations.
    HRESULT SaveLegacyAnnotation(IZENTAXMLWriter* writer);

    // Read access for the classes over the base and for tests.
    // Made on first use unless one was read or set first.
    const CAtlString& GetIdString() const;
    long GetLockFlags() const { return m_lockFlags; }
    long GetAlpha() const { return m_alpha; }
    bool GetMirrorX() const { return m_mirrorX; }
    bool GetMirrorY() const { return m_mirrorY; }
    void SetMirror(bool x, bool y) { m_mirrorX = x; m_mirrorY = y; }
    tagLINK_TYPE GetLinkType() const { return m_linkType; }
    const CAtlString& GetShortcut() const { return m_shortcut; }
    long GetRefCount() const { return m_refCount; }
    void SetCreateTick(unsigned long tick) { m_createTick = tick; }
    // The clock that times a creation press; GetTickCount when none is given.
    void SetTickSource(std::function<unsigned long()> ticks) { m_ticks = std::move(ticks); }
    unsigned long CurrentTick() const;

protected:
    // The bounding box of the rectangle's corners mapped interior to page.
    RectF PageBoundsOf(const RectF& r) const;
    HRESULT WriteLinkTagIfNeeded(XSAVE mode, IZENTAXMLWriter* writer, long page, bool start);
    HRESULT AddRedrawCorners(RectF r, tagRECT& out) const;
    HITTEST HitInLinkSquare(PointF q, float scale, float left) ;
    PointF ButtonLocation(float scale, bool topRight, float margin);
    HITTEST HitButtonSquare(PointF b, PointF q, float scale);
    RectF PositionMoveHandle(float scale, PointF q, bool proportional, float* out);
    float CalculateProportionalResize(RectF& r, PointF q, bool small);
    void RotateAbout(PointF& p, PointF c, float degrees) const;

    ITempFileManager* m_tempFileManager;
    mutable CAtlString m_id;
    mutable bool m_idPending = true;
    CAtlString m_loadedXmlId;
    bool m_newGuidNeeded = false;
    tagANNOTATION_ID m_annotationId = -1;
    bool m_fixedRatio = false;
    long m_lockFlags = 0;
    bool m_groupable = true;
    bool m_cloner = false;
    long m_downloadTag = -1;
    CAtlString m_onClick, m_onMouseUp, m_onMouseMove, m_onMouseDown;
    CAtlString m_animationType, m_animationPath;
    long m_animationSpeed = -1, m_animationOptions = -1, m_animationOccurs = -1;
    long m_animationRepeats = -99;
    unsigned long m_colour = 0xFFFFFFFE;
    RectF m_rawRect{0, 0, 640, 480};
    float m_selectionMargin = 5.0f;
    CAtlStringA m_snapToHint;
    CAtlString m_comment;
    CAtlString m_shortcut;
    CAtlString m_soundToken;
    CAtlString m_learningObjectTarget;
    bool m_dualLaunch = false;
    tagLINK_TYPE m_linkType = LINK_WEB;
    long m_linkLaunch = 0;
    long m_soundLaunch = 0;
    bool m_information = false;
    long m_alpha = 255;
    unsigned long m_createTick = 0;
    std::function<unsigned long()> m_ticks;
    SDMatrixPtr m_workMatrix;
    CAtlString m_prometheanData;
    CAtlString m_metadataToken;
    bool m_mirrorX = false;
    bool m_mirrorY = false;
    float m_rotation = 0;
    long m_refCount = 1;
};
