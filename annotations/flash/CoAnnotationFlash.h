#pragma once
// A Flash movie (type 8) or Flash video (type 11) on a page. The object owns one player container
// (the inert one when no player is available), forwards input to it, draws its picture, takes
// drops onto the content, keeps the content's saved state with its resource files, and reads and
// writes its document element. GUI thread only; no locks.
#include <boost/signals2/trackable.hpp>
#include <functional>

#include "CAnnotationBase.h"
#include "CAtlArray.h"
#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CFlashResource.h"
#include "CMovingExpAverageFilter.h"
#include "CSize.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "IAnnotation4ActiveContent.h"
#include "IFileBasedAnnotation.h"
#include "IFlashAnnotation.h"
#include "IFlashInterface.h"

class CAnnProp;
class IAppWindowInformation;
class IRedrawAdvise;
class IZENTAXMLWriter;
class TiXmlElement;

// When true a missing player is not reported: the host drives the player. Nothing in the system
// sets it.
extern bool bBinderCallsFlashPlugin_g;

// Destroys every non-null element and leaves the array empty with no capacity.
void DeleteAnnPropArray(CAtlArray<CAnnProp*>& properties);

// Writes text as UTF-8, replacing the file "startingfile.txt" in folder; the file argument is
// not used. The write's result.
HRESULT CreateXBFFile(const CZentaFilePath& file, const CZentaDirectoryPath& folder, const CAtlString& text);

class CoAnnotationFlash : public CAnnotationBase,
                          public virtual IAnnotation4ActiveContent,
                          public virtual IFileBasedAnnotation,
                          public virtual IFlashAnnotation,
                          public virtual IDropTargetAnnotation,
                          public boost::signals2::trackable {
public:
    // manager may be null. Takes the next flash id of the process (the first object gets 0).
    CoAnnotationFlash(ITempFileManager* manager, ANNOTATION_TYPE type);
    ~CoAnnotationFlash() override;

    // Identity and counting.
    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // Overrides of the base, in slot order.
    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    tagRECT get_RedrawRect(bool withHandles, float scale) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool thumbnail, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    HRESULT DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float scale, unsigned long flags,
                                         bool active) override;
    HRESULT PositionHandle(HITTEST handle, float scale, int x, int y, bool proportional, float* out) override;
    void moveResizeHandleByDistance(PointF& out, PointF delta, float scale) override;
    HRESULT put_RawPosition(float left, float top, float right, float bottom) override;
    HRESULT put_RawPosition(RectF rect) override;
    HRESULT OffsetBoundingRect(float dx, float dy) override;
    ANNOTATION_TYPE GetAnnotationType() override;
    void GoingOutOfScope() override;
    HITTEST HitTestResizeHandles(PointF q, float scale, unsigned long flags) override;
    HITTEST HitTestContextButton(PointF q, float scale) override;
    HITTEST HitTestBody(PointF q, float scale, unsigned long flags) override;
    void AdjustSelectionRectToBoundingRect(RectF& rect, float scale) override;
    void AdjustBoundingRectToSelectionRect(RectF& rect, float scale) override;

    // Added by this class, in slot order.
    // Makes the player container (once; a later call asks the kept one). E_FAIL when no player
    // is available (unless the host drives the player); the inert container is kept either way.
    virtual HRESULT CreateFlashPlugin();
    PointF ConvertDocPointToFlashCoordinate(tagPOINT p, float scale) override;
    PointF ConvertFlashPointToDocPoint(float x, float y, float scale, bool absolute) override;
    bool isFlashAreaWaitingForDrop(CAtlString& type, CZentaFilePathArray& files) override;
    HRESULT AdviseInvalidateRect(const tagRECT* rect, bool erase) override;
    // Reads the content reference and resolves the content file and the movie size.
    virtual HRESULT LoadFileDataXML(TiXmlElement* element);
    HRESULT RegisterRedrawAdvise(IRedrawAdvise* sink) override;
    HRESULT OnActivate(bool activate, tagPOINT p, float scale) override;
    SDImagePtr GetThumbnail() override;
    HRESULT CreateCopyOfTempFile(CZentaFilePath* out) override;
    HRESULT OnLButtonDown(unsigned int buttons, tagPOINT p, float scale) override;
    HRESULT OnLButtonUp(unsigned int buttons, tagPOINT p, float scale) override;
    HRESULT OnMouseMove(unsigned int buttons, tagPOINT p, float scale) override;
    HRESULT OnRButtonDown(unsigned int buttons, tagPOINT p, float scale) override;
    HRESULT OnRButtonUp(unsigned int buttons, tagPOINT p, float scale) override;
    HRESULT OnKeyDown(unsigned int key, unsigned int data) override;
    HRESULT OnChar(tagPOINT p, unsigned int character) override;
    HRESULT OnKeyUp(unsigned int key, unsigned int data) override;
    HRESULT IssueFlashCommand(eFlashCmd command) override;
    HRESULT HookUpControls(IAppWindowInformation* window) override;
    HRESULT UnhookControls() override;
    HRESULT PauseFlashControls() override;
    void UpdateFlashBitmap() override;
    HRESULT DoSaveData() override;
    bool HaveSavedData() override;
    bool IsDirty() override;
    void SetDirtyToFalse() override;
    void SetPersistenceRegisteredToTrue() override;
    HRESULT DrawGalleryThumbnail(const SDGraphicsContextPtr& ctx) override;
    int StorePersistanceData(const CAtlString& state, const CAtlString& resources) override;
    bool GetRestoreData(CAtlString& state, CAtlString& resources) override;
    bool IsTransparent() override;
    CAtlString GetResourceXML() override;
    HRESULT CleanupResourceFolder(CAtlString resources) override;
    CZentaFilePath GetTempFilePath() override;
    HRESULT OnDragEnter(tag_QLK_DRAG_TYPE type, const tagPOINT& p, float scale) override;
    HRESULT OnDragOver(const tagPOINT& p, float scale) override;
    HRESULT OnDragLeave() override;
    HRESULT OnDragDrop(tag_QLK_DRAG_TYPE type, const CZentaFilePathArray& files, const tagPOINT& p,
                       float scale) override;
    bool IsDragAndDropAware() override;
    bool SupportsDnDType(tag_QLK_DRAG_TYPE type) override;
    HRESULT getTempDir(CZentaDirectoryPath* folder) override;
    HRESULT GetFlashScreenCapture(RectF area, CZentaFilePath& file, float scale) override;
    // Marks dirty, whatever the id.
    virtual void OnFlashMessageHandler(int id, CAtlString message);
    HRESULT OnPenDown(tagPOINT p, const CAtlString& a, const CAtlString& b, const CAtlString& c,
                      const CAtlString& d, long x, long y, long z, float scale) override;
    HRESULT OnPenUp(tagPOINT p, long x, long y, long z, float scale) override;
    HRESULT OnPenMove(tagPOINT p, long x, long y, long z, float scale) override;
    HRESULT OnPenSelect(const CAtlString& a, const CAtlString& b, const CAtlString& c, const CAtlString& d,
                        const CAtlString& e, long x, long y, long z) override;
    HRESULT OnFlashEraser(long a, long b) override;
    HRESULT OnFlashNoTool(long a, long b) override;
    int GetEnhancedFlashID() override;
    bool IsEventConsumed() override;
    void OnSendDesktopBounds(int id, RectF first, RectF second) override;
    void OnEnter() override;
    void OnLeave() override;
    void OnSelected() override;
    void OnUnselected() override;
    void ResetEventConsumedToFalse() override;
    void OnWndTransparency(int id, bool transparent, bool clickThrough) override;
    bool AcceptsPenInput() override;
    virtual void addAnnotationFlashListeners();
    virtual void removeAnnotationFlashListeners();
    void DisplayUpgradeFlashMsg() override;
    SDImagePtr GetGenericFlashBMP() override;
    void HideBitmap() override;
    void DisplayBitmap(float zoom, bool resize) override;
    void OnLanguageChanged(const CAtlString& language) override;

    // Conversions, hit helpers and pieces of the document form.
    PointF ConvertDocPointToFlashLocalCoordinate(tagPOINT p, float scale);
    bool IsPixelTransparent(tagPOINT p);
    bool IsClickThrough(PointF p);
    HRESULT SaveToXMLFlash(XSAVE mode, IZENTAXMLWriter* writer);
    HRESULT SaveToXMLVideo(XSAVE mode, IZENTAXMLWriter* writer);
    HRESULT WriteZENTAFlashStuff(IZENTAXMLWriter* writer);
    HRESULT SaveToXMLAsStaticImage(XSAVE mode, IZENTAXMLWriter* writer);
    void LoadPersistenceValue(TiXmlElement* element);
    void SaveToXQKFormat(IZENTAXMLWriter* writer);

    // Drops and the listeners the host components call back.
    static CAtlString GetFlashTypeFromQLKDragType(tag_QLK_DRAG_TYPE type);
    HRESULT DropFilesOnTarget(const CZentaFilePathArray& files);
    HRESULT createAnnInfoForFlash(CZentaFilePath file, CAtlString& description, CAtlString& type);
    void DnDSubscribedListener(int id, CAtlString text);
    void DnDUnsubscribedListener(int id, CAtlString text);
    void OnAnnotateOverFlash(int id, bool consumed);
    void OnSmoothInk(int id, bool smooth);
    void OnPenSubscribe(const int& id, const CAtlString& text);
    void OnPenUnsubscribe(const int& id, const CAtlString& text);
    void OnWndSetTitle(int id, CAtlString title);
    void OnGetZoomRatio(int id);
    void OnWndSetSize(int id, int width, int height);
    void SetShowBorder(int id, bool show);
    void SetTitleBar(int id, bool show);

    // Drawing pieces.
    HRESULT DrawAnnotationWithShiftedBorder(const SDGraphicsContextPtr& ctx, float scale, unsigned long flags,
                                            bool active);
    void DrawMoveRect(const SDGraphicsContextPtr& ctx, float scale, bool active);
    void DrawFlashTitle(const SDGraphicsContextPtr& ctx, float scale, RectF bar);
    RectF CalculateMoveRect(float scale);
    RectF CalculateAltMoveRect(float scale);
    bool IsTitlebarOutOfPageScope(RectF bar);

    // The message that a player must be installed is shown at most once per process.
    static bool m_bShowFlashUpgradeMsg;

    // Read access for the classes over this one and for tests.
    IFlashInterface* GetFlashContainer() const { return m_flash; }
    const CAtlString& GetContentReference() const { return m_contentReference; }
    const CZentaFilePath& GetContentPath() const { return m_contentPath; }
    const CAtlString& GetPersistenceState() const { return m_persistence; }
    CSize GetMovieSize() const { return m_movieSize; }
    const CAtlStringA& GetHelpLink() const { return m_help; }
    const CAtlStringA& GetAboutLink() const { return m_about; }
    const CFlashResource& GetResources() const { return m_resources; }
    float GetZoom() const { return m_zoom; }
    bool IsControlsHooked() const { return m_controlsHooked; }

    // The number of listener handles kept.
    static constexpr int kListenerCount = 13;

protected:
    // Sets the dirty flag when it is clear and dirty marking is allowed.
    void MarkDirty();
    // The folder of the content file; empty without a content path.
    CZentaDirectoryPath GetContentFolder() const;
    // The folder that holds the resource files: the content's folder plus the folder name; empty
    // without a content path.
    CZentaDirectoryPath GetResourceFolder() const;
    // The movie's scale factors for the bounding rectangle; 1 for a 0 movie size.
    void MovieScale(float scale, bool noScale, float& fx, float& fy) const;
    // The link wrapper around either the picture-only form (modes 2 and 4) or the element that
    // writeElement writes, after which the object is clean.
    HRESULT SaveLinked(XSAVE mode, IZENTAXMLWriter* writer, long page, const std::function<void()>& writeElement);
    // Tells the container to hand over the content's state, then opens the element with the
    // namespace, the common attributes, the content id and the rectangle.
    void StartContentElement(const char* name, XSAVE mode, IZENTAXMLWriter* writer);
    // The container's answer when one exists, else E_FAIL.
    HRESULT SendWindowMessage(unsigned int message, unsigned int wParam, long lParam);
    static long PackPoint(long x, long y);
    RectF BoundingRect() const { return m_rawRect; }

    IAppWindowInformation* m_appWindowInfo = nullptr;
    IFlashInterface* m_flash = nullptr;
    float m_zoom = 1.0f;
    ANNOTATION_TYPE m_type;
    float m_titleBarOffset = 5.0f;
    IRedrawAdvise* m_redrawAdvise = nullptr;
    CAtlString m_xqkReference;
    CAtlString m_persistence;
    CZentaFilePath m_contentPath;
    CAtlString m_contentReference;
    CAtlString m_resourceFolderName{L"resources"};
    CSize m_movieSize{64, 64};
    CAtlStringA m_help;
    CAtlStringA m_about;
    bool m_eventConsumed = false;
    CMovingExpAverageFilter m_inkFilter;
    bool m_dirty = false;
    bool m_dirtyMarkingAllowed = true;
    bool m_transparent = false;
    bool m_clickThrough = true;
    bool m_showBorder = true;
    bool m_smoothInk = false;
    CAtlString m_title;
    bool m_showTitleBar = true;
    bool m_penSubscribed = false;
    bool m_selectionSent = false;
    bool m_controlsHooked = false;
    int m_flashId;
    int m_listenerHandles[kListenerCount];
    bool m_dndSubscribed = false;
    CAtlString m_dndType;
    bool m_dropWaiting = false;
    bool m_dndTypeReceived = false;
    CZentaFilePathArray m_waitingFiles;
    CFlashResource m_resources;
    CZentaDirectoryPath m_dropFolder;
    bool m_firstVideoThumbnail = true;
};
