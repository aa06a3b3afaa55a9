#pragma once
// The interfaces of Flash and video annotations: the player side (IFlashAnnotation) and the drop
// target (IDropTargetAnnotation). Operations are declared in slot order after those of IUnknown.
#include "CAtlString.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "SDHandles.h"
#include "SDTypes.h"
#include "Unknwn.h"
#include "WinGeometry.h"

class IAppWindowInformation;

// Player commands of IssueFlashCommand.
enum eFlashCmd : int {
    FLASH_CMD_MENU = 0,
    FLASH_CMD_PAUSE = 1,
    FLASH_CMD_PLAY = 2,
    FLASH_CMD_REWIND = 3,
    FLASH_CMD_STEPFORWARD = 4,
    FLASH_CMD_STEPBACK = 5,
    FLASH_CMD_LOOP = 6,
    FLASH_CMD_RESUME = 7,
    FLASH_CMD_ACTIVATE = 8,
    FLASH_CMD_DEACTIVATE = 9,
};

// Kinds of items the host drags.
enum tag_QLK_DRAG_TYPE : int {
    QLK_DRAG_TEXT = 2,
    QLK_DRAG_PATH = 3,
    QLK_DRAG_IMAGE = 4,
    QLK_DRAG_SWF = 5,
    QLK_DRAG_VIDEO = 6,
    QLK_DRAG_OTHER = 7,
    QLK_DRAG_SOUND = 8,
    QLK_DRAG_FILE = 9,
};

class IFlashAnnotation : public virtual IUnknown {
public:
    virtual HRESULT DrawGalleryThumbnail(const SDGraphicsContextPtr& ctx) = 0;
    virtual HRESULT OnActivate(bool activate, tagPOINT p, float scale) = 0;
    virtual HRESULT OnLButtonDown(unsigned int buttons, tagPOINT p, float scale) = 0;
    virtual HRESULT OnMouseMove(unsigned int buttons, tagPOINT p, float scale) = 0;
    virtual HRESULT OnLButtonUp(unsigned int buttons, tagPOINT p, float scale) = 0;
    virtual HRESULT OnRButtonDown(unsigned int buttons, tagPOINT p, float scale) = 0;
    virtual HRESULT OnRButtonUp(unsigned int buttons, tagPOINT p, float scale) = 0;
    virtual HRESULT OnKeyDown(unsigned int key, unsigned int data) = 0;
    virtual HRESULT OnChar(tagPOINT p, unsigned int character) = 0;
    virtual HRESULT OnKeyUp(unsigned int key, unsigned int data) = 0;
    virtual HRESULT AdviseInvalidateRect(const tagRECT* rect, bool erase) = 0;
    virtual HRESULT IssueFlashCommand(eFlashCmd command) = 0;
    virtual HRESULT UnhookControls() = 0;
    virtual HRESULT PauseFlashControls() = 0;
    virtual HRESULT HookUpControls(IAppWindowInformation* window) = 0;
    // The content file (through the temp-file manager).
    virtual CZentaFilePath GetTempFilePath() = 0;
    virtual HRESULT GetFlashScreenCapture(RectF area, CZentaFilePath& file, float scale) = 0;
    virtual PointF ConvertDocPointToFlashCoordinate(tagPOINT p, float scale) = 0;
    virtual PointF ConvertFlashPointToDocPoint(float x, float y, float scale, bool absolute) = 0;
    // The content names the drop type it accepts; true when the caller must handle the
    // waiting files (appended to files) itself.
    virtual bool isFlashAreaWaitingForDrop(CAtlString& type, CZentaFilePathArray& files) = 0;
    virtual HRESULT OnPenDown(tagPOINT p, const CAtlString& a, const CAtlString& b, const CAtlString& c,
                              const CAtlString& d, long x, long y, long z, float scale) = 0;
    virtual HRESULT OnPenMove(tagPOINT p, long x, long y, long z, float scale) = 0;
    virtual HRESULT OnPenUp(tagPOINT p, long x, long y, long z, float scale) = 0;
    virtual HRESULT OnPenSelect(const CAtlString& a, const CAtlString& b, const CAtlString& c,
                                const CAtlString& d, const CAtlString& e, long x, long y, long z) = 0;
    virtual HRESULT OnFlashEraser(long a, long b) = 0;
    virtual HRESULT OnFlashNoTool(long a, long b) = 0;
    virtual bool IsEventConsumed() = 0;
    virtual void ResetEventConsumedToFalse() = 0;
    virtual void OnSendDesktopBounds(int id, RectF first, RectF second) = 0;
    virtual int GetEnhancedFlashID() = 0;
    virtual bool IsDragAndDropAware() = 0;
    virtual bool IsTransparent() = 0;
    // Replaces the content's state and cleans the resource folder against the resource text; 1.
    virtual int StorePersistanceData(const CAtlString& state, const CAtlString& resources) = 0;
    virtual void OnLeave() = 0;
    virtual void OnEnter() = 0;
    virtual void OnSelected() = 0;
    virtual void OnUnselected() = 0;
    virtual HRESULT DoSaveData() = 0;
    virtual bool HaveSavedData() = 0;
    virtual bool IsDirty() = 0;
    virtual bool GetRestoreData(CAtlString& state, CAtlString& resources) = 0;
    virtual void SetDirtyToFalse() = 0;
    virtual CAtlString GetResourceXML() = 0;
    virtual HRESULT CleanupResourceFolder(CAtlString resources) = 0;
    virtual void OnWndTransparency(int id, bool transparent, bool clickThrough) = 0;
    virtual void SetPersistenceRegisteredToTrue() = 0;
    virtual void DisplayUpgradeFlashMsg() = 0;
    virtual SDImagePtr GetThumbnail() = 0;
    virtual SDImagePtr GetGenericFlashBMP() = 0;
    virtual bool AcceptsPenInput() = 0;
    virtual void UpdateFlashBitmap() = 0;
    virtual void HideBitmap() = 0;
    virtual void DisplayBitmap(float zoom, bool resize) = 0;
    virtual void OnLanguageChanged(const CAtlString& language) = 0;
};

class IDropTargetAnnotation : public virtual IUnknown {
public:
    virtual HRESULT OnDragEnter(tag_QLK_DRAG_TYPE type, const tagPOINT& p, float scale) = 0;
    virtual HRESULT OnDragOver(const tagPOINT& p, float scale) = 0;
    virtual HRESULT OnDragLeave() = 0;
    virtual HRESULT OnDragDrop(tag_QLK_DRAG_TYPE type, const CZentaFilePathArray& files,
                               const tagPOINT& p, float scale) = 0;
    virtual bool SupportsDnDType(tag_QLK_DRAG_TYPE type) = 0;
    virtual bool IsDragAndDropAware() = 0;
    virtual HRESULT getTempDir(CZentaDirectoryPath* folder) = 0;
};
