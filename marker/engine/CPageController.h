#pragma once
// Changes a page: adds and removes annotations, erases under a circle, a quadrilateral or a region,
// and after an eraser stroke replaces every erased annotation, groups included, by the fragments
// that remain of it. Neither the model nor the page parent is owned. GUI thread only.
#include "CComPtr.h"
#include "IPageController.h"

class CPageModel;
class IAnnotation4List;

class CPageController : public IPageController {
public:
    CPageController(CPageModel* model, IPageParent* parent);
    CPageController(const CPageController&) = delete;
    CPageController& operator=(const CPageController&) = delete;

    HRESULT AddToForeground(tagANNOTATION_ID id, unsigned int index) override;
    HRESULT DoEraseCircleInForegroundList(PointF centre, float radius, CRect* out) override;
    HRESULT DoErasePolygonInForegroundList(PointF* corners, CRect* out) override;
    HRESULT DoEraseRegionInForegroundList(SDRegion& region, CRect* out) override;
    HRESULT CleanupEraserMess(float zoom) override;
    tagANNOTATION_ID AddToMasterList(IAnnotation4Base* annotation) override;
    void RemoveFromMasterList(unsigned long id) override;
    void RequestRedraw(CRect rect) override;
    void SetPageParent(IPageParent* parent) override;

    // Empties the page and repaints it whole.
    void ClearMasterList();
    CComPtr<IAnnotation4List> GetMasterList();
    unsigned GetForegroundAnnotationCount();

    // Copies the first n members of the source into the target, each placed relative to the
    // parent (its mirroring and rotation applied). True.
    static bool CreatePartialCollection(IAnnotation4List* target, IAnnotation4List* source, unsigned n,
                                        IAnnotation4Base* parent);

private:
    template <class Erase>
    void EraseInForegroundList(Erase erase, CRect* out);
    // -1 when the annotation was replaced by its fragments, 0 when it was not erased.
    int CleanUpSingleAnnotationEraserMess(CComPtr<IAnnotation4Base>& annotation);
    // How many members went into the rebuilt group; 0 when nothing in the group changed (started
    // stays false) or when nothing of it remains (started true).
    unsigned CleanupCompoundAnnotationEraserMess(CComPtr<IAnnotation4Base>& group,
                                                 CComPtr<IAnnotation4List>& rebuilt, bool& started);

    CPageModel* m_model;
    IPageParent* m_pageParent;
};
