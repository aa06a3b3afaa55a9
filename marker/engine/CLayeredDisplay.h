#pragma once
// The engine of one ink page: a chain of page layers that takes pointer input at its head and
// renders from its tail up, a point filter that thins out late moves, and the gathering of redraw
// requests into repaints of the page parent, held back while redraws are locked.
// GUI thread only; the redraw lock is a nesting counter, not a thread lock.
#include <map>

#include "ILayeredDisplay.h"
#include "ILayeredDisplayUtilities.h"

class CLayeredDisplay : public ILayeredDisplay, public ILayeredDisplayUtilities {
public:
    CLayeredDisplay();
    CLayeredDisplay(const CLayeredDisplay&) = delete;
    CLayeredDisplay& operator=(const CLayeredDisplay&) = delete;
    // Destroys the chain; controller, model and page parent are not owned.
    ~CLayeredDisplay() override;

    void DrawLayer(const SDGraphicsContextPtr& context, CRect rect) override;
    void Delete() override;
    HRESULT OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned flags, tagPOINT point,
                        unsigned long lagMs) override;
    HRESULT Initialize(IPageController* controller, IPageModel* model, IPageParent* parent) override;
    void SetAnnotationCallback(IAnnotationCallbackLD* callback) override;
    HRESULT OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned flags, tagPOINT point,
                          CURSORACTION& action, SPECIAL_STATE state) override;
    HRESULT OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned flags,
                        tagPOINT point) override;
    bool IsAnnotatingSimpleInk(int board) override;
    bool IsAnnotating(short pointerId) override;
    bool IsErasing(short pointerId) override;
    HRESULT OnRButtonDown(unsigned flags, tagPOINT point) override;
    HRESULT OnRButtonUp(unsigned flags, tagPOINT point) override;
    HRESULT SetCurrentToolXML(int board, CAtlStringA toolXml, int pointerId, bool bellagonBoard) override;
    void AddLayer(CPageLayer* layer) override;
    HRESULT EnableLayer(LAYERTYPE type, bool enable) override;
    bool DidBitmapChange() override;
    CRect* GetRedrawRect() override;
    void BitmapChanged(bool changed, CRect* rect) override;
    HRESULT InsertAnnotation(CAtlStringA xml, bool add) override;
    HRESULT RemoveAnnotation(unsigned long id) override;
    bool TerminateAnnotationCreation(short pointerId) override;
    void PrepareToolsForInputStream(int board, int pointerId) override;
    void PrepareToolsForKavioInputStream(int board, int pointerId) override;
    void SetPageParent(IPageParent* parent) override;

    float GetRawZoom() override;
    IPageController* GetPageController() override;
    IPageModel* GetPageModel() override;
    void RequestPageRedraw(CRect* rect, bool fast) override;
    int LockPageRedraw() override;
    void UnlockPageRedraw() override;

    // Whether a pointer of the board has a tool, as the annotation creation layer at the head of
    // the chain answers; false with another layer or none at the head.
    bool BoardHasToolUp(int board);
    // The pointer's last point passed on, (0, 0) for a pointer not seen yet.
    tagPOINT GetLastPoint(short pointerId) const;
    // |dx| + |dy| from the pointer's last point.
    long long EstimateDistanceMoved(short pointerId, tagPOINT point) const;

private:
    // Whether the move is dropped; takes or gives back the display's own redraw lock by the lag.
    bool ShouldFilterPoint(short pointerId, tagPOINT point, unsigned long lagMs);
    bool AddRedrawLock();
    bool RemoveRedrawLock();
    static void SetSmoothing(const SDGraphicsContextPtr& context);

    CPageLayer* m_firstLayer = nullptr;
    IPageController* m_pageController = nullptr;
    IPageModel* m_pageModel = nullptr;
    float m_rawZoom = 1.0f;
    int m_lockCount = 0;
    CRect m_pendingRect{0, 0, 0, 0};
    IPageParent* m_pageParent = nullptr;
    bool m_bitmapChanged = true;
    std::map<int, tagPOINT> m_lastPoints;
    bool m_holdsOwnLock = false;
    CRect m_redrawRect{0, 0, 0, 0};
    bool m_fullRedrawPending = false;
};
