#pragma once
// What an ink layer window asks of the marker program's central object. Every operation has an
// empty body (a getter leaves its output untouched), so an implementer overrides only what it
// needs.
//
// Threads: the GUI thread.

#include "CPoint.h"

class CDeadDisplayView;
class CDisplayView;
class QIcon;

class CMarkerInterface {
public:
    virtual ~CMarkerInterface() = default;

    // A layer was closed; with sendNoTool the service is told that no tool is active.
    virtual void OnEscKeyPressed(bool sendNoTool) { (void)sendNoTool; }
    virtual void OnDetachAnnWnd(int board) { (void)board; }
    virtual void OnClear(int pointerId) { (void)pointerId; }
    virtual void OnRestore(int unused) { (void)unused; }
    virtual void OnShowCallout(int board, QIcon* picture)
    {
        (void)board;
        (void)picture;
    }
    virtual void OnSetUseHoverdeck(bool on) { (void)on; }
    virtual void OnSetUseRestore(bool on) { (void)on; }
    virtual void OnSetShowBorder(bool on) { (void)on; }
    virtual void GetTouchAndHold(bool* out) { (void)out; }
    virtual void GetHardwarePopups(bool* out) { (void)out; }
    virtual void GetShowBorder(bool* out) { (void)out; }
    virtual void GetUseHoverdeck(bool* out) { (void)out; }
    virtual void AddSetupDeadDisplay(CDisplayView* layer, int reason)
    {
        (void)layer;
        (void)reason;
    }
    virtual void RestoreDeadLayerAnnotations(CDisplayView* layer, CDeadDisplayView* dead)
    {
        (void)layer;
        (void)dead;
    }
    virtual void ToggleFocus(CDisplayView* layer) { (void)layer; }
    virtual void GetForceTopmost(bool* out) { (void)out; }
    virtual void MakeHoverdeckTopmost() {}
    virtual void GetWaitingForToolChange(bool* out) { (void)out; }
    virtual void CaptureMarkerFromPoint(CPoint point) { (void)point; }
    virtual void RedrawDisplayViews() {}
};
