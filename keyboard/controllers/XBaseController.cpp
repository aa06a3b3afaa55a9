#include "XBaseController.h"

#include <QAbstractButton>

#include "CAnnotationGUIHelper.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "DrawToolModel.h"
#include "LayoutModel.h"
#include "LayoutView.h"
#include "PanelView.h"
#include "SampleAnnotations.h"
#include "ToolView.h"

namespace {

const wchar_t kNoToolXml[] = L"<no_tool />";

// Removes the entry of the key and the reverse entry of its value; false, nothing removed, for a
// key not in the map. The value goes to `value`.
template <class Map, class Reverse, class Key, class Value>
bool RemoveBoth(Map& map, Reverse& reverse, Key key, Value& value)
{
    if (!map.Lookup(key, value))
        return false;
    map.RemoveKey(key);
    reverse.RemoveKey(value);
    return true;
}

// The drawing tools whose annotation XML is their tool.
bool SendsAnnotationXml(unsigned id)
{
    return id == 104 || id == 111 || id == 115 || (id >= 501 && id <= 505);
}

}  // namespace

CXBaseController::CXBaseController()
    : m_sdk(new CZBSDK2(true)),
      m_sdkAdvanced(new CZBSDK2Advanced(m_sdk)),
      m_sdkBoardSettings(new CZBSDK2BoardSettings(m_sdk)),
      m_sdkDiag(new CZBSDK2Diag(m_sdk))
{
}

CXBaseController::~CXBaseController()
{
    DeleteWrappers();
}

void CXBaseController::DeleteWrappers()
{
    delete m_sdk;
    m_sdk = nullptr;
    delete m_sdkAdvanced;
    m_sdkAdvanced = nullptr;
    delete m_sdkBoardSettings;
    m_sdkBoardSettings = nullptr;
    delete m_sdkDiag;
    m_sdkDiag = nullptr;
}

void CXBaseController::InstallSDKWrappers(CZBSDK2* basic, CZBSDK2Advanced* advanced, CZBSDK2BoardSettings* settings)
{
    // Every set handed over is ours to delete: what it replaces goes, unless handed over again.
    if (m_sdk != basic)
        delete m_sdk;
    if (m_sdkAdvanced != advanced)
        delete m_sdkAdvanced;
    if (m_sdkBoardSettings != settings)
        delete m_sdkBoardSettings;
    delete m_sdkDiag;
    m_sdk = basic;
    m_sdkAdvanced = advanced;
    m_sdkBoardSettings = settings;
    m_sdkDiag = nullptr;
}

int CXBaseController::InitializeLayoutModel()
{
    return 0;
}

void CXBaseController::OutputErrorMessage(CAtlString) {}

void CXBaseController::DoClearRestore() {}

void CXBaseController::InitializeDialogStrings() {}

void CXBaseController::DetachLayoutViewFromSDK(CLayoutView*) {}

void CXBaseController::AttachLayoutViewToSDK(CLayoutView*) {}

void CXBaseController::ConnectToSDK(CLayoutView*, bool) {}

void CXBaseController::OnNoTool(int) {}

void CXBaseController::StartApplication(unsigned int) {}

void CXBaseController::AddLayoutMapping(CLayoutModel* model, CLayoutView* view)
{
    m_layoutMap.SetAt(model, view);
    m_layoutViewMap.SetAt(view, model);
    AttachLayoutViewToSDK(view);
}

void CXBaseController::RemoveLayoutMapping(CLayoutModel* model)
{
    CLayoutView* view = nullptr;
    if (!RemoveBoth(m_layoutMap, m_layoutViewMap, model, view) || !view)
        return;
    DetachLayoutViewFromSDK(view);
    delete view;
}

void CXBaseController::AddToolMapping(CToolModel* model, CToolView* view)
{
    m_toolMap.SetAt(model, view);
    m_toolViewMap.SetAt(view, model);
}

void CXBaseController::RemoveToolMapping(CToolModel* model)
{
    CToolView* view = nullptr;
    RemoveBoth(m_toolMap, m_toolViewMap, model, view);
}

void CXBaseController::SetActiveLayoutModel(CLayoutModel* model)
{
    m_activeLayoutModel = model;
}

void CXBaseController::SetActiveLayoutView(CLayoutView* view)
{
    if (!view)
        return;
    for (POSITION at = m_layoutMap.GetFirstPosition(); at;) {
        auto* pair = m_layoutMap.GetNext(at);
        if (pair->m_value == view) {
            m_activeLayoutView = view;
            m_activeLayoutModel = pair->m_key;
        }
        if (CLayoutView* mapped = pair->m_value) {
            for (unsigned i = 0; i < mapped->m_panelViews.GetCount(); ++i) {
                if (CPanelView* panelView = mapped->m_panelViews[i]) {
                    panelView->ShowWindow(1);
                    panelView->ShowToolViews(1);
                }
            }
        }
    }
}

CDrawToolModel* CXBaseController::GetDrawToolModelFromView(CToolView* view)
{
    CToolModel* model = nullptr;
    if (!m_toolViewMap.Lookup(view, model))
        return nullptr;
    return dynamic_cast<CDrawToolModel*>(model);
}

CComPtr<IAnnotation4Base> CXBaseController::GetModelAnnotation(CToolView* view)
{
    CDrawToolModel* model = GetDrawToolModelFromView(view);
    return model ? model->m_annotation : CComPtr<IAnnotation4Base>();
}

void CXBaseController::ClearToolSelection()
{
    m_currentAnnotToolView = nullptr;
}

void CXBaseController::ResetToolPointersValues()
{
    m_currentAnnotToolView = nullptr;
    m_defaultToolView = nullptr;
    m_currentMouseStateToolView = nullptr;
}

void CXBaseController::UnselectAllTools()
{
    ClearAllToolSelectionOnView();
    m_currentAnnotToolView = nullptr;
}

void CXBaseController::ClearAllToolSelectionOnView()
{
    if (!m_activeLayoutView)
        return;
    for (unsigned i = 0; i < m_activeLayoutView->m_panelViews.GetCount(); ++i) {
        if (CPanelView* panelView = m_activeLayoutView->m_panelViews[i])
            panelView->ClearToolSelections();
    }
}

int CXBaseController::GetNumberOfTools()
{
    if (!m_activeLayoutModel || !m_activeLayoutView)
        return 0;
    int count = 0;
    for (unsigned i = 0; i < m_activeLayoutView->m_panelViews.GetCount(); ++i) {
        if (CPanelView* panelView = m_activeLayoutView->m_panelViews[i])
            count += panelView->ButtonCount();
    }
    return count;
}

void CXBaseController::DestroyAllTools()
{
    for (POSITION at = m_layoutMap.GetFirstPosition(); at;) {
        auto* pair = m_layoutMap.GetNext(at);
        if (pair->m_key == m_activeLayoutModel)
            m_activeLayoutModel = nullptr;
        if (pair->m_value == m_activeLayoutView)
            m_activeLayoutView = nullptr;
        delete pair->m_key;
        if (pair->m_value) {
            DetachLayoutViewFromSDK(pair->m_value);
            delete pair->m_value;
        }
    }
    // Entries left behind would name freed objects: a later removal would delete a view twice.
    m_layoutMap.RemoveAll();
    m_layoutViewMap.RemoveAll();
}

int CXBaseController::UpdateCurrentToolForCurrentBoard()
{
    if (!m_sdk)
        return 0;
    const int board = m_sdk->ZBSDKGetCurrentBoard();
    if (board == 0)
        return 0;
    if (m_currentBoard != 0)
        m_sdk->ZBSDKGetCurrentTool();
    m_currentBoard = m_sdk->ZBSDKGetCurrentBoard();
    return m_currentBoard;
}

void CXBaseController::SetCursorTool(CDrawToolModel*)
{
    if (m_sdkAdvanced)
        m_sdkAdvanced->ZBSDKSetToolXMLW(kNoToolXml);
}

void CXBaseController::SendToolModelToService(CDrawToolModel* model)
{
    if (!model)
        return;
    if (!SendsAnnotationXml(model->m_toolID)) {
        SetCursorTool(model);
        return;
    }
    if (m_sdkAdvanced)
        m_sdkAdvanced->ZBSDKSetToolXMLW(model->m_annotationXML);
}

void CXBaseController::SendMouseState(unsigned int toolId)
{
    if (!m_sdkAdvanced)
        return;
    ZBSDK_MOUSE_STATE state = ZBSDK_MOUSE_STATE_LEFT;
    switch (toolId) {
    case 108:
        state = ZBSDK_MOUSE_STATE_MIDDLE;
        break;
    case 109:
        state = ZBSDK_MOUSE_STATE_RIGHT;
        break;
    case 107:
        state = ZBSDK_MOUSE_STATE_FLOAT;
        break;
    default:
        m_currentMouseStateToolView = nullptr;
        break;
    }
    m_sdkAdvanced->ZBSDKSetMouseState(state);
}

bool CXBaseController::CreateAnnotationArray(CAnnotationArray& array, CComPtr<IAnnotation4Base> annotation)
{
    if (!annotation)
        return false;
    switch (annotation->GetAnnotationType()) {
    case 2:
    case 9:
        CAnnotationGUIHelper::MakeWavySampleAnnotation(CRect(10, 30, 300, 400), annotation);
        array.Add(annotation);
        return true;
    case 3:
        keyglass::AppendSamples(array, keyglass::ShapeSamples());
        return true;
    case 4:
        annotation->put_RawPosition(70, 100, 200, 280);
        array.Add(annotation);
        return true;
    case 5:
    case 7:
        keyglass::AppendSamples(array, keyglass::StampSamples());
        return true;
    case 10:
        keyglass::AppendSamples(array, keyglass::DecoratedPenSamples());
        return true;
    default:
        return false;
    }
}

void CXBaseController::PressView(CToolView* view, bool down)
{
    if (auto* button = dynamic_cast<QAbstractButton*>(view))
        button->setDown(down);
}
