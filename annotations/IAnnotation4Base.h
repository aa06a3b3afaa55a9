#pragma once
// The annotation interface: every operation a program calls on an annotation, in slot order.
#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "SDHandles.h"
#include "SDTypes.h"
#include "Unknwn.h"
#include "WinGeometry.h"

class CAnnProp;
class CAnnotationArray;
class CAtlString;
class CFontInfo;
class CRect;
class IZENTAXMLWriter;
class SDRegion;
class TiXmlElement;

extern const _GUID UUID_IAnnotation4Base;
extern const _GUID UUID_IAnnotation4List;
extern const _GUID UUID_IFileBasedAnnotation;
extern const _GUID UUID_IAnnotation4ActiveContent;
extern const _GUID UUID_IFlashPanel;
extern const _GUID UUID_IFlashAnnotation;
extern const _GUID UUID_IDropTargetAnnotation;
extern const _GUID UUID_IAnnotation4Table;
extern const _GUID UUID_IAnnotationMatching;
extern const _GUID UUID_IAnnotationOrdering;
extern const _GUID UUID_IAnnotationQuestionChoice;

class IAnnotation4Base : public IUnknown {
public:
    virtual HRESULT PutProperty(const CAnnProp& property) = 0;
    virtual HRESULT GetProperty(CAnnProp* property) = 0;
    virtual void CalculateAppropriateScaledBoundingRect(CFontInfo* font) = 0;
    virtual HRESULT LoadFromXML(TiXmlElement* element) = 0;
    virtual HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) = 0;
    virtual HRESULT LoadFromISF(long* points, int count, long colour, float width,
                                long transparency) = 0;
    virtual void setNewGuidNeeded(bool needed) = 0;
    virtual bool isNewGuidNeeded() = 0;
    virtual tagRECT get_RedrawRect(bool withHandles, float scale) = 0;
    virtual RectF get_RedrawRectF() = 0;
    virtual HITTEST HitTestAnnotationAgainstPoint(tagPOINT p, float scale, unsigned long flags,
                                                  CAtlString& out) = 0;
    virtual HITTEST HitTestAnnotationAgainstBoundingRect(const tagRECT& r) = 0;
    virtual HITTEST HitTestAnnotationAgainstRedrawRect(const tagRECT& r) = 0;
    virtual HITTEST HitTestAnnotationAgainstSnapRect(const tagRECT& r) = 0;
    virtual HRESULT EraseCircle(tagPOINT centre, int radius, CRect* changed) = 0;
    virtual HRESULT EraseRegion(SDRegion& region, CRect* changed) = 0;
    virtual HRESULT ErasePolygon(const PointF* polygon, CRect* changed) = 0;
    virtual HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, tagRECT* clip, bool emphasis,
                                   float scale) = 0;
    virtual HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis,
                                   float scale) = 0;
    virtual HRESULT GetAnnotationAsVectorList(bool forErasing, CAtlArray<tagPenPointF>& points,
                                              bool transformed) = 0;
    virtual HRESULT InitializeAnnotationFromVectorList(CAtlArray<PointF>& points) = 0;
    virtual HRESULT OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y,
                                       unsigned int keys, float scale) = 0;
    virtual HRESULT OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y,
                                      unsigned int keys, float scale, tagRECT* changed) = 0;
    virtual HRESULT OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y,
                                     float scale) = 0;
    virtual HRESULT RestoreFromErasing(bool* changed, CAnnotationArray& fragments) = 0;
    virtual HRESULT DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float scale,
                                                 unsigned long flags, bool active) = 0;
    virtual HRESULT DrawAnnotationLinkAnimation(const SDGraphicsContextPtr& ctx, float scale,
                                                unsigned long startTick) = 0;
    virtual HRESULT DrawAnnotationQuestionChoiceSelectedAnimation(const SDGraphicsContextPtr& ctx,
                                                                  float scale,
                                                                  unsigned long startTick) = 0;
    virtual HRESULT DrawAnnotationHighlight(const SDGraphicsContextPtr& ctx, float scale) = 0;
    virtual HRESULT PositionHandle(HITTEST handle, float scale, int x, int y, bool proportional,
                                   float* out) = 0;
    virtual void moveResizeHandleByDistance(PointF& out, PointF delta, float scale) = 0;
    virtual HRESULT ResizeAnnotationAsPartOfGroup(float oldL, float oldT, float oldR, float oldB,
                                                  float newL, float newT, float newR, float newB,
                                                  float groupRotation) = 0;
    virtual HRESULT get_RawPosition(float* left, float* top, float* right, float* bottom) = 0;
    virtual HRESULT get_RawPosition(RectF* rect) = 0;
    virtual HRESULT put_RawPosition(float left, float top, float right, float bottom) = 0;
    virtual HRESULT put_RawPosition(RectF rect) = 0;
    virtual HRESULT OffsetBoundingRect(float dx, float dy) = 0;
    virtual float get_Rotation() = 0;
    virtual HRESULT put_Rotation(float degrees) = 0;
    virtual HRESULT DrawLink(const SDGraphicsContextPtr& ctx, float scale) = 0;
    virtual HRESULT DrawSound(const SDGraphicsContextPtr& ctx, float scale) = 0;
    virtual ANNOTATION_TYPE GetAnnotationType() = 0;
    virtual HITTEST ATSelectAnnotationIfHit(PointF p) = 0;
    virtual void GoingOutOfScope() = 0;
    virtual void GenerateGUID() = 0;
    virtual HRESULT DrawInformation(const SDGraphicsContextPtr& ctx, float scale) = 0;
};
