#pragma once
// The player container seen by a Flash or video annotation: player control, placement and
// drawing (IFlashInterfaceBase), notices to ink-enabled content (IFlashInterfaceEnhanced), and
// the side an enhanced container offers its content channel (IFlashParent). Operations are
// declared in slot order. All calls come on the GUI thread.
#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CSize.h"
#include "CZentaFilePath.h"
#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"
#include "WinGeometry.h"

class IAppWindowInformation;

class IFlashInterfaceBase {
public:
    virtual ~IFlashInterfaceBase() = default;
    // Shows the live player again after PauseFlashControl.
    virtual void ResumeFlashControl() = 0;
    // Hides the live player (the annotation is unhooked or paused).
    virtual void PauseFlashControl() = 0;
    virtual HRESULT Play() = 0;
    virtual HRESULT Rewind() = 0;
    virtual HRESULT StepForward() = 0;
    virtual HRESULT StepBack() = 0;
    // Toggles looping.
    virtual HRESULT Loop() = 0;
    virtual HRESULT Stop() = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsLooping() = 0;
    // The content draws at its own pixel size instead of scaling to the rectangle.
    virtual bool IsScaleModeSetToNoScale() = 0;
    // A window message meant for the player.
    virtual void OnFlashWindowMessage(unsigned int message, unsigned int wParam, long lParam) = 0;
    // Opens the player's own context menu.
    virtual HRESULT ShowFlashMenu() = 0;
    // The current frame; empty when there is none.
    virtual SDBitmapPtr GetFlashSnapshotAsSDBitmapPtr(bool flag) = 0;
    // Attaches to the hosting view and starts the movie in rect; 1 hooked, 0 failed. size
    // receives the movie's size when it can be read.
    virtual int HookupFlashControl(const CZentaFilePath& movie, CSize& size,
                                   IAppWindowInformation* window, RectF rect) = 0;
    virtual HRESULT UnhookFlashControl() = 0;
    // The annotation's size on screen changed.
    virtual void ResizeInternalFlashControlToScreenPixels(CSize size) = 0;
    // Draws the container's picture of the content into dest.
    virtual void DrawBitmapIntoGraphics(const SDGraphicsContextPtr& ctx, RectF dest, RectF refresh,
                                        int alpha, bool flag) = 0;
    // The annotation moved.
    virtual void RespondToMove(RectF) {}
    // The owning annotation is being destroyed: it must not be called any more.
    virtual void SetParentInvalid() = 0;
    virtual void SetTransparentWindow() = 0;
    virtual HRESULT SetVariable(int id, const CAtlString& name, const CAtlString& value) = 0;
    // A player of at least this major version is available.
    virtual bool IsFlashInstalled(int majorVersion) = 0;
    virtual void ForceInternalInvalidate(RectF rect) = 0;
    // Replaces the live player by a still picture of it.
    virtual void DisplayBitmap(float zoom, bool resize) = 0;
    // Returns from the still picture to the live player.
    virtual void HideBitmap() = 0;
};

class IFlashInterfaceEnhanced {
public:
    virtual ~IFlashInterfaceEnhanced() = default;
    // Points are in content coordinates (movie pixels).
    virtual void OnPenDown(PointF p, const CAtlString& a, const CAtlString& b, const CAtlString& c,
                           const CAtlString& d, long x, long y, long z) = 0;
    virtual void OnPenUp(PointF p, long x, long y, long z) = 0;
    virtual void OnPenMove(PointF p, long x, long y, long z) = 0;
    virtual void OnPenSelect(const CAtlString& a, const CAtlString& b, const CAtlString& c,
                             const CAtlString& d, const CAtlString& e, long x, long y, long z) = 0;
    virtual void OnFlashEraser(long a, long b) = 0;
    virtual void OnFlashNoTool(long a, long b) = 0;
    virtual void OnSendDesktopBounds(int id, RectF first, RectF second) = 0;
    // The annotation is about to be saved: the content hands over its state.
    virtual void OnWriteState() = 0;
    virtual void addFlashListeners() = 0;
    virtual void removeFlashListeners() = 0;
    virtual bool IsPixelTransparent(PointF p) = 0;
    virtual void OnSendZoomRatio(int id, float zoom) = 0;
    virtual void OnSendHostMessage(const CAtlString& message) = 0;
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
    virtual void OnSelected() = 0;
    virtual void OnUnselected() = 0;
};

// What an annotation holds and owns (deleted through the virtual destructor).
class IFlashInterface : public IFlashInterfaceBase, public IFlashInterfaceEnhanced {
public:
    ~IFlashInterface() override = default;
};

// The side of an enhanced container that its content channel and the host components call.
class IFlashParent {
public:
    virtual ~IFlashParent() = default;
    virtual void InvalidateFlash(RectF rect) = 0;
    // Whether the command was handled.
    virtual bool FSCommandHandler(const CAtlStringA& command, const CAtlStringA& arguments) = 0;
    virtual int GetEnhancedFlashID() = 0;
    virtual void InitializeEnhancedFlash() = 0;
    virtual void blockFlashListeners() = 0;
    virtual void unblockFlashListeners() = 0;
    virtual bool isTransparent() = 0;
    virtual HRESULT SetVariable(int id, const CAtlString& name, const CAtlString& value) = 0;
};
