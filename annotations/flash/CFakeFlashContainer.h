#pragma once
// The inert player container, used when no player can be loaded: it plays nothing, reads the
// movie's size and background colour when hooked up, and draws the resource provider's
// placeholder picture in the annotation's place.
#include <cstdint>

#include "IFlashInterface.h"

class IFlashAnnotation;

class CFakeFlashContainer : public IFlashInterface {
public:
    // The annotation is not owned and never called.
    explicit CFakeFlashContainer(IFlashAnnotation* annotation) : m_annotation(annotation) {}

    void ResumeFlashControl() override {}
    void PauseFlashControl() override {}
    HRESULT Play() override { return E_FAIL; }
    HRESULT Rewind() override { return E_FAIL; }
    HRESULT StepForward() override { return E_FAIL; }
    HRESULT StepBack() override { return E_FAIL; }
    HRESULT Loop() override { return E_FAIL; }
    HRESULT Stop() override { return E_FAIL; }
    void SetActive(bool) override {}
    bool IsPlaying() override { return false; }
    bool IsLooping() override { return false; }
    bool IsScaleModeSetToNoScale() override { return false; }
    void OnFlashWindowMessage(unsigned int, unsigned int, long) override {}
    HRESULT ShowFlashMenu() override { return S_OK; }
    SDBitmapPtr GetFlashSnapshotAsSDBitmapPtr(bool) override { return m_snapshot; }
    // 0 for a missing file and for a movie under 10 x 10 (size then holds what was read).
    int HookupFlashControl(const CZentaFilePath& movie, CSize& size, IAppWindowInformation* window,
                           RectF rect) override;
    HRESULT UnhookFlashControl() override { return S_OK; }
    void ResizeInternalFlashControlToScreenPixels(CSize size) override { m_movieSize = size; }
    // The provider's placeholder, opaque, into dest; nothing without a context or provider.
    void DrawBitmapIntoGraphics(const SDGraphicsContextPtr& ctx, RectF dest, RectF refresh, int alpha,
                                bool flag) override;
    void SetParentInvalid() override {}
    void SetTransparentWindow() override {}
    HRESULT SetVariable(int, const CAtlString&, const CAtlString&) override { return E_NOTIMPL; }
    bool IsFlashInstalled(int) override { return false; }
    void ForceInternalInvalidate(RectF) override {}
    void DisplayBitmap(float, bool) override {}
    void HideBitmap() override {}

    void OnPenDown(PointF, const CAtlString&, const CAtlString&, const CAtlString&, const CAtlString&, long,
                   long, long) override {}
    void OnPenUp(PointF, long, long, long) override {}
    void OnPenMove(PointF, long, long, long) override {}
    void OnPenSelect(const CAtlString&, const CAtlString&, const CAtlString&, const CAtlString&,
                     const CAtlString&, long, long, long) override {}
    void OnFlashEraser(long, long) override {}
    void OnFlashNoTool(long, long) override {}
    void OnSendDesktopBounds(int, RectF, RectF) override {}
    void OnWriteState() override {}
    void addFlashListeners() override {}
    void removeFlashListeners() override {}
    bool IsPixelTransparent(PointF) override { return false; }
    void OnSendZoomRatio(int, float) override {}
    void OnSendHostMessage(const CAtlString&) override {}
    void OnEnter() override {}
    void OnLeave() override {}
    void OnSelected() override {}
    void OnUnselected() override {}

    // Read access for tests.
    IFlashAnnotation* GetAnnotation() const { return m_annotation; }
    const CZentaFilePath& GetMovieFile() const { return m_movie; }
    CSize GetMovieSize() const { return m_movieSize; }
    uint32_t GetBackgroundColor() const { return m_background; }

private:
    IFlashAnnotation* m_annotation;
    SDBitmapPtr m_snapshot;
    CZentaFilePath m_movie;
    CSize m_movieSize{0, 0};
    uint32_t m_background = 0xFFFFFF;
};
