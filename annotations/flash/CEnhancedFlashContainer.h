#pragma once
// The content channel of a player container: what ink-enabled Flash content says to its host and
// hears from it. Notices go to the host components (FlashHostComponents.h) with the container's
// flash id; listeners registered there call back with an id and are ignored unless it is this
// container's id. A missing component skips the operation silently. Player control and placement
// are the subclass's. GUI thread only; no locks.
#include <memory>
#include <vector>

#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CZentaFilePath.h"
#include "IFlashInterface.h"

class IFlashAnnotation;
class IWindowControlHostComponent;
class IZENTAInkRecognizer;

class CEnhancedFlashContainer : public IFlashInterface, public IFlashParent {
public:
    // annotation is not owned and may be null.
    explicit CEnhancedFlashContainer(IFlashAnnotation* annotation);
    ~CEnhancedFlashContainer() override;

    // IFlashInterfaceBase parts of the channel.
    void SetActive(bool active) override { m_active = active; }
    bool IsScaleModeSetToNoScale() override { return m_noScale; }
    void SetParentInvalid() override { m_annotation = nullptr; }

    // Pen and tool notices to the pen and pen-tray components (while the annotation is set).
    void OnPenDown(PointF p, const CAtlString& a, const CAtlString& b, const CAtlString& c, const CAtlString& d,
                   long x, long y, long z) override;
    void OnPenUp(PointF p, long x, long y, long z) override;
    void OnPenMove(PointF p, long x, long y, long z) override;
    void OnPenSelect(const CAtlString& a, const CAtlString& b, const CAtlString& c, const CAtlString& d,
                     const CAtlString& e, long x, long y, long z) override;
    void OnFlashEraser(long a, long b) override;
    void OnFlashNoTool(long a, long b) override;
    // View notices to the window-control, message and persistence components.
    void OnSendDesktopBounds(int id, RectF first, RectF second) override;
    void OnWriteState() override;
    void addFlashListeners() override;
    void removeFlashListeners() override;
    // The snapshot's pixel at p equals the transparent colour.
    bool IsPixelTransparent(PointF p) override;
    void OnSendZoomRatio(int id, float zoom) override;
    void OnSendHostMessage(const CAtlString& message) override;
    void OnEnter() override;
    void OnLeave() override;
    void OnSelected() override;
    void OnUnselected() override;

    // IFlashParent
    // Handles the content's command (names compare without case) and forwards every command to
    // the communication component; always true.
    bool FSCommandHandler(const CAtlStringA& command, const CAtlStringA& arguments) override;
    // The annotation's flash id, -1 without an annotation.
    int GetEnhancedFlashID() override;
    void InitializeEnhancedFlash() override {}
    void blockFlashListeners() override {}
    void unblockFlashListeners() override {}
    // The annotation's transparency, or true once a transparent colour was received.
    bool isTransparent() override;
    // One body serves both bases; the set-variable listener calls it.
    HRESULT SetVariable(int id, const CAtlString& name, const CAtlString& value) override = 0;

    // Comma-separated numbers read as x, y pairs (a missing last y is 0); stops at the first
    // empty item.
    static std::vector<PointF> ParsePoints(const CAtlString& text);

    bool IsActive() const { return m_active; }
    unsigned int GetBackgroundColour() const { return m_backgroundColour; }
    unsigned int GetTransparentColour() const { return m_transparentColour; }

protected:
    IFlashAnnotation* m_annotation;
    CZentaFilePath m_movieFile;
    bool m_active = true;
    unsigned int m_backgroundColour = 0xFFFFFF;   // 0x00RRGGBB
    unsigned int m_transparentColour = 0xFFFFFF;  // from the movie, or 0x00BBGGRR from the listener
    bool m_transparentColourReceived = false;
    bool m_noScale = false;

private:
    enum ListenerSlot { kSetVariable, kOpenSession, kGetText, kGetOptions, kStroke, kSetState,
                        kTransparentColour, kScaleMode, kSlotCount };

    bool IsMine(int id) { return id == GetEnhancedFlashID(); }
    // The notice with the container's id to the window-control component.
    void NotifyWindowControl(void (IWindowControlHostComponent::*notice)(int));
    void OnTransparentColour(int id, int red, int green, int blue, bool flag);
    void OnScaleMode(int id, bool noScale);
    void OnOpenSession(int id, int);
    void OnStroke(int id, int, int, CAtlString points);
    void OnGetText(int id, int request);
    void OnGetOptions(int id, int request);
    void OnSetState(int id, CAtlString name, CAtlString value);
    int OnSetVariable(int id, CAtlString name, CAtlString value);
    // Closes the session and sends its answers with code through send.
    template <class Send>
    void SendAnswers(Send send);

    int m_handles[kSlotCount];
    std::unique_ptr<IZENTAInkRecognizer> m_recognizer;
};
