#pragma once
// The abstract base of the tool-window controllers: the model-to-view maps, the selected tool
// views, the layout file path and the SDK wrappers; it sends tool and mouse-state changes to the
// service. Everything runs on the GUI thread.

#include "CAnnotationArray.h"
#include "CAtlMap.h"
#include "CAtlString.h"
#include "CComPtr.h"
#include "CZentaFilePath.h"
#include "IAnnotation4Base.h"
#include "ZBSDKEnums.h"

class CDrawToolModel;
class CLayoutModel;
class CLayoutView;
class CToolModel;
class CToolView;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;

// Texts of the tool property dialogs; nothing fills them.
struct tagPROPERTYDIALOG_STRINGS {
    static constexpr int kCount = 25;
    CAtlString m_texts[kCount];
};

class CXBaseController {
public:
    // Builds the four wrappers on a private client core.
    CXBaseController();
    // Deletes the wrappers present: basic, advanced, board settings, diagnostics.
    virtual ~CXBaseController();
    CXBaseController(const CXBaseController&) = delete;
    CXBaseController& operator=(const CXBaseController&) = delete;

    virtual int InitializeLayoutModel();
    virtual int OutputToFile(CLayoutModel* model) = 0;
    virtual void OutputErrorMessage(CAtlString message);
    virtual void DoClearRestore();
    virtual void InitializeDialogStrings();
    virtual void DetachLayoutViewFromSDK(CLayoutView* view);
    virtual void AttachLayoutViewToSDK(CLayoutView* view);
    virtual void ConnectToSDK(CLayoutView* view, bool connect);
    virtual void OnNoTool(int board);
    virtual void StartApplication(unsigned int command);

    // --- Mappings and selection ---
    void AddLayoutMapping(CLayoutModel* model, CLayoutView* view);
    // Removes both entries; a mapped view is detached from the SDK and deleted.
    void RemoveLayoutMapping(CLayoutModel* model);
    void AddToolMapping(CToolModel* model, CToolView* view);
    void RemoveToolMapping(CToolModel* model);
    void SetActiveLayoutModel(CLayoutModel* model);
    // The mapped view equal to the argument becomes active with its model; nothing for null.
    void SetActiveLayoutView(CLayoutView* view);
    CDrawToolModel* GetDrawToolModelFromView(CToolView* view);
    CComPtr<IAnnotation4Base> GetModelAnnotation(CToolView* view);
    void ClearToolSelection();
    void ResetToolPointersValues();
    void UnselectAllTools();
    void ClearAllToolSelectionOnView();
    int GetNumberOfTools();
    // Deletes every mapped model and view and empties the layout maps; an active layout among
    // them is no longer active.
    void DestroyAllTools();

    // --- Service link ---
    // The current board (0 without a basic wrapper or board); asks for the current tool when a
    // board was recorded before.
    int UpdateCurrentToolForCurrentBoard();
    // Sends "<no_tool />".
    void SetCursorTool(CDrawToolModel* model);
    // Ids 104, 111, 115 and 501-505 send the model's annotation XML, others "<no_tool />".
    void SendToolModelToService(CDrawToolModel* model);
    // 108 middle click, 109 right click, 107 floating mouse; any other id the normal mouse, and
    // the current mouse-state view is cleared.
    void SendMouseState(unsigned int toolId);
    // Preview annotations of the given one; false for an empty pointer or another type.
    bool CreateAnnotationArray(CAnnotationArray& array, CComPtr<IAnnotation4Base> annotation);

    // A tool window's wrappers replace the controller's, which owns them from now on; the set
    // they replace is deleted and the diagnostics pointer cleared.
    void InstallSDKWrappers(CZBSDK2* basic, CZBSDK2Advanced* advanced, CZBSDK2BoardSettings* settings);

    CAtlMap<CLayoutModel*, CLayoutView*> m_layoutMap;
    CAtlMap<CLayoutView*, CLayoutModel*> m_layoutViewMap;
    CAtlMap<CToolModel*, CToolView*> m_toolMap;
    CAtlMap<CToolView*, CToolModel*> m_toolViewMap;
    CLayoutModel* m_activeLayoutModel = nullptr;
    CLayoutView* m_activeLayoutView = nullptr;
    CToolView* m_currentAnnotToolView = nullptr;
    CToolView* m_defaultToolView = nullptr;
    CToolView* m_currentMouseStateToolView = nullptr;
    CZentaFilePath m_layoutFilePath;
    CZBSDK2* m_sdk = nullptr;
    CZBSDK2Advanced* m_sdkAdvanced = nullptr;
    CZBSDK2BoardSettings* m_sdkBoardSettings = nullptr;
    CZBSDK2Diag* m_sdkDiag = nullptr;
    tagPROPERTYDIALOG_STRINGS m_dialogStrings;
    int m_currentBoard = 0;

protected:
    // Presses (or releases) the push button the view is; a view that is no button is skipped.
    static void PressView(CToolView* view, bool down);

private:
    void DeleteWrappers();
};
