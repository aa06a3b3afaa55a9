#pragma once
// The player container of a Flash or video annotation when the Flash player plug-in can be loaded:
// one plug-in instance for the movie in a plug-in host window, whose native window is embedded
// as a child of the hosting view and kept placed and sized over the annotation; a still picture of
// it stands in while the view needs one (DisplayBitmap). The content channel is the base's; the
// pen and tool notices and IsPixelTransparent do nothing here. The widget itself is never shown.
// GUI thread only; no locks.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <boost/signals2/trackable.hpp>

#include "CEnhancedFlashContainer.h"

class CNSPluginHostCtrl;
class NSPluginHostWnd;

class CNSPluginHostFlashContainer : public QWidget,
                                    public CEnhancedFlashContainer,
                                    public boost::signals2::trackable {
public:
    // Takes one use of the process's plug-in host (the first container loads the plug-in).
    explicit CNSPluginHostFlashContainer(IFlashAnnotation* annotation);
    // Hides the live window, ends the plug-in instance and gives the use back. An embedding widget
    // stays with its parent, hidden.
    ~CNSPluginHostFlashContainer() override;

    // Whether the plug-in is loaded, whatever the version asked for.
    bool IsFlashInstalled(int majorVersion) override;
    // Sizes the plug-in window and the embedding widget, only when size changed.
    void ResizeInternalFlashControlToScreenPixels(CSize size) override;
    void SetTransparentWindow() override {}
    HRESULT SetVariable(int, const CAtlString&, const CAtlString&) override { return S_OK; }
    void ResumeFlashControl() override;
    void PauseFlashControl() override;
    HRESULT Stop() override { return S_OK; }
    HRESULT Play() override { return E_FAIL; }
    HRESULT Rewind() override { return E_FAIL; }
    HRESULT StepForward() override { return E_FAIL; }
    HRESULT StepBack() override { return E_FAIL; }
    HRESULT Loop() override { return E_FAIL; }
    bool IsPlaying() override { return false; }
    bool IsLooping() override { return false; }
    HRESULT ShowFlashMenu() override { return E_FAIL; }
    void InvalidateFlash(RectF) override {}
    void OnFlashWindowMessage(unsigned int, unsigned int, long) override {}
    // Starts the movie in a host window and embeds it at rect (converted with window); 0 when no
    // host window could be made. size receives the movie's size.
    int HookupFlashControl(const CZentaFilePath& movie, CSize& size, IAppWindowInformation* window,
                           RectF rect) override;
    HRESULT UnhookFlashControl() override { return 1; }
    // The still picture into dest while one is shown, else the live window is moved to dest.
    void DrawBitmapIntoGraphics(const SDGraphicsContextPtr& ctx, RectF dest, RectF refresh, int alpha,
                                bool flag) override;
    // A grab of the live window (the last one while it is hidden); empty before the hook-up.
    SDBitmapPtr GetFlashSnapshotAsSDBitmapPtr(bool flag) override;
    bool IsPixelTransparent(PointF) override { return false; }
    void OnPenDown(PointF, const CAtlString&, const CAtlString&, const CAtlString&, const CAtlString&, long, long,
                   long) override {}
    void OnPenUp(PointF, long, long, long) override {}
    void OnPenMove(PointF, long, long, long) override {}
    void OnPenSelect(const CAtlString&, const CAtlString&, const CAtlString&, const CAtlString&, const CAtlString&,
                     long, long, long) override {}
    void OnFlashEraser(long, long) override {}
    void OnFlashNoTool(long, long) override {}
    void ForceInternalInvalidate(RectF) override {}
    void RespondToMove(RectF rect) override;
    // Grabs the live window (resized by zoom first when resize is set) and hides it.
    void DisplayBitmap(float zoom, bool resize) override;
    void HideBitmap() override;

    // For tests and the host: the embedding widget (null before the hook-up), the host window and
    // the still picture.
    QWidget* GetEmbeddingWidget() const { return m_embedding; }
    NSPluginHostWnd* GetHostWindow() const { return m_hostWindow; }
    // The still picture of the last DisplayBitmap; empty before one.
    SDBitmapPtr GetStillPicture() const { return m_snapshot; }

private:
    void LoadPlugin();
    void LoadPluginInstance(QRect rect);
    void GenerateImage(CSize& size);
    void LoadFlashMovie();
    void UnloadPlugin();
    QPoint ToWidgetPoint(RectF rect) const;
    QPixmap GrabLiveWindow() const;

    CNSPluginHostCtrl* m_host = nullptr;
    NSPluginHostWnd* m_hostWindow = nullptr;
    IAppWindowInformation* m_windowInformation = nullptr;
    QPointer<QWidget> m_embedding;  // null again when the host view deletes it
    int m_pluginWidth = -1;
    int m_pluginHeight = -1;
    bool m_stillPictureShown = false;
    bool m_liveWindowVisible = true;
    SDBitmapPtr m_snapshot;
    QPixmap m_lastCapture;
    float m_zoom = 0;
};

// The default container maker (CreateFlashCtrl): the plug-in container when a player of version
// 9 or later is loaded, else the inert one (also in a process without a widget application).
IFlashInterface* MakePluginHostFlashContainer(IFlashAnnotation* annotation, bool& playerMissing);
