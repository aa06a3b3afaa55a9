// The board's tool map as protocol-2 pen trays fill it (Pellion, Tessaly, ZB6), the Pellion tray's
// pen state, and tools that clients set as XML.

#include <algorithm>

#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CMultiPointContactHandler.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "ServiceLog.h"
#include "ToolXML.h"
#include "ZBrdSDK.h"

namespace {

constexpr unsigned long kVirtualEraser = 1;
constexpr unsigned long kMapSdkToolByColour = 10;
constexpr int kMapSourceSoftware = 3;
constexpr int kSourceMarker = 4;
constexpr unsigned char kTessalyModel = 167;

// Tray tools in the order the tray state is kept: left pen, eraser, right pen.
enum TrayTool { kTrayLeftPen = 0, kTrayEraser = 1, kTrayRightPen = 2 };

// Pens that draw something other than a plain stroke: a flourish pen is a group ("g"); a glint
// pen and a shape pen are polylines with their attribute set to "1".
bool IsSpecialPenXml(const CAtlString& xml)
{
    const CAtlString tag = GetXMLTagName(xml);
    if (tag == L"g")
        return true;
    if (tag != L"polyline")
        return false;
    for (const wchar_t* attribute : {L"glintpen", L"shaperecognition"})
        if (GetAttributeFromXMLTag(attribute, xml).CompareNoCase(L"1") == 0)
            return true;
    return false;
}

CToolMapperTool MapKey(_TOOL_MODE mode, unsigned long tool, int contact = 0)
{
    CToolMapperTool key;
    key.m_eToolMode = mode;
    key.m_dwTool = tool;
    key.m_nContact = contact;
    return key;
}

CToolMapperTool MapValue(unsigned long sdkTool, const wchar_t* xml)
{
    CToolMapperTool value;
    value.m_dwTool = sdkTool;
    if (xml)
        value.m_strToolXML = xml;
    return value;
}

}  // namespace

// --- the map ---

bool CZENTABoard::SetToolMap(const CToolMapperTool& key, const CToolMapperTool& value)
{
    std::lock_guard<std::mutex> guard(m_toolMapLock);
    return m_pToolMapper && m_pToolMapper->SetToolMap(key, value);
}

bool CZENTABoard::MapTool(const CToolMapperTool& key, CToolMapperTool& value)
{
    std::lock_guard<std::mutex> guard(m_toolMapLock);
    return m_pToolMapper && m_pToolMapper->MapTool(key, value);
}

unsigned long CZENTABoard::SDKToolToVirtualToolUsingPenTray(unsigned short sdkTool)
{
    static const unsigned long kVirtualOfSdk[] = {0, 1, 2, 4, 8, 16};
    if (sdkTool >= 1 && sdkTool <= 5)
        return kVirtualOfSdk[sdkTool];
    if (sdkTool != kMapSdkToolByColour)
        return 0;
    CServiceSettings& settings = ServiceSettings();
    const unsigned long colour = settings.GetBoardToolColor(m_nBoardNumber, kMapSdkToolByColour);
    static const struct {
        int tool;
        unsigned long virtualTool;
    } kLikeness[] = {{3, 4}, {4, 8}, {5, 16}, {2, 2}};
    for (const auto& like : kLikeness)
        if (CompareColorsForSimilarity(colour, settings.GetBoardToolColor(m_nBoardNumber, like.tool)))
            return like.virtualTool;
    return 0;
}

// --- Pellion tray ---

bool CZENTABoard::IsValidPellionPenTool(unsigned long sdkTool)
{
    if (sdkTool == kMapSdkToolByColour && IsSpecialPenXml(ServiceSettings().GetToolXML(m_nBoardNumber, kMapSdkToolByColour)))
        return false;
    const unsigned long virtualTool = SDKToolToVirtualToolUsingPenTray(static_cast<unsigned short>(sdkTool));
    return virtualTool != 0 && virtualTool != kVirtualEraser;
}

unsigned long CZENTABoard::GetLastValidPellionPenTool()
{
    std::lock_guard<std::mutex> guard(m_penTrayLock);
    return m_nLastValidPellionPenTool;
}

void CZENTABoard::OnUpdateToolMapForPellion(unsigned long virtualTool, _TOOL_MODE mode, const wchar_t* xml)
{
    OnUpdateToolMapForPellionSDKTool(VirtualToolToSDKTool(virtualTool), mode, xml);
}

void CZENTABoard::OnUpdateToolMapForPellionSDKTool(unsigned long sdkTool, _TOOL_MODE mode, const wchar_t* xml)
{
    if (mode == TM_PEN && IsValidPellionPenTool(sdkTool)) {
        const unsigned long pen = SDKToolToVirtualToolUsingPenTray(static_cast<unsigned short>(sdkTool));
        std::lock_guard<std::mutex> guard(m_penTrayLock);
        m_nLastValidPellionPenTool = pen;
    }
    const CToolMapperTool value = MapValue(sdkTool, xml);
    SetToolMap(MapKey(mode, CToolMapperTool::kAnyTool), value);
    if (mode != TM_PEN)
        return;
    // The four pen slots without a mode follow the new pen.
    for (unsigned long slot = 2; slot <= 5; ++slot)
        SetToolMap(MapKey(TM_UNKNOWN, slot), value);
}

void CZENTABoard::OnPenTrayToolButtonFromPellion(unsigned long tool)
{
    OnUpdateToolMapForPellion(tool, TM_PEN, nullptr);
    bool penLifted = false;
    {
        std::lock_guard<std::mutex> guard(m_penTrayLock);
        penLifted = m_bPenLifted;
    }
    if (penLifted)
        OnNewTool(tool, 0, false, 0, true, TM_UNKNOWN, false);
}

void CZENTABoard::OnToolUpdateFromPellion(unsigned long tool, unsigned long, int contact, _TOOL_MODE mode)
{
    OnNewTool(tool, 1, false, contact, false, mode, true);
}

int CZENTABoard::NewestTrayTool() const
{
    int newest = -1;
    for (int tool = kTrayLeftPen; tool <= kTrayRightPen; ++tool)
        if (m_trayTicks[tool] != 0 && (newest < 0 || m_trayTicks[tool] > m_trayTicks[newest]))
            newest = tool;
    return newest;
}

void CZENTABoard::OnPenEvent(unsigned char rightPen, unsigned char leftPen, unsigned char eraser)
{
    if (!CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(GetModelNumber()))
        return;
    const bool out[3] = {leftPen != 0, eraser != 0, rightPen != 0};
    // A tick of 0 marks a tool in the tray, so a lift never gets it.
    const unsigned long now = std::max<unsigned long>(TickCountMS(), 1);
    bool clearPen = false;
    int newest = -1;
    {
        std::lock_guard<std::mutex> guard(m_penTrayLock);
        for (int tool = kTrayLeftPen; tool <= kTrayRightPen; ++tool) {
            if (out[tool] && m_trayTicks[tool] == 0)
                m_trayTicks[tool] = now;
            else if (!out[tool])
                m_trayTicks[tool] = 0;
        }
        newest = NewestTrayTool();
        const bool penOut = out[kTrayLeftPen] || out[kTrayRightPen];
        clearPen = !penOut && m_bPenLifted;
        m_bPenLifted = penOut;
    }
    // Both pens back: the map's pen is restored before the tool is told.
    if (clearPen)
        OnClearPellionToolMap(false);
    if (newest == kTrayLeftPen || newest == kTrayRightPen) {
        OnNewTool(GetLastValidPellionPenTool(), 0, false, 0, true, TM_UNKNOWN, false);
    } else if (newest == kTrayEraser) {
        OnNewTool(kVirtualEraser, 0, false, 0, true, TM_UNKNOWN, false);
    } else {
        OnNewTool(0, 0, false, 0, true, TM_UNKNOWN, true);
    }
}

void CZENTABoard::OnClearPellionToolMap(bool clearMap)
{
    if (clearMap) {
        std::lock_guard<std::mutex> guard(m_toolMapLock);
        if (m_pToolMapper)
            m_pToolMapper->Clear();
    }
    unsigned long pen = GetLastValidPellionPenTool();
    if (pen == 0)
        pen = 2;
    // The member alone: the tray lights follow once, below.
    m_nCurrentTool.store(static_cast<unsigned short>(VirtualToolToSDKTool(pen)));
    OnUpdateToolMapForPellion(pen, TM_PEN, nullptr);
    OnSetLEDsSP2();
}

// --- Tessaly and ZB6 ---

void CZENTABoard::OnUpdateToolMapForTessalySDKTool(unsigned long sdkTool, _TOOL_MODE mode, const wchar_t* xml)
{
    SetToolMap(MapKey(mode, CToolMapperTool::kAnyTool), MapValue(sdkTool, xml));
}

void CZENTABoard::OnUpdateToolMapForZB6(unsigned long virtualTool, _TOOL_MODE mode, const wchar_t* xml, int pen)
{
    OnUpdateToolMapForZB6SDKTool(VirtualToolToSDKTool(virtualTool), mode, xml, pen);
}

void CZENTABoard::OnUpdateToolMapForZB6SDKTool(unsigned long sdkTool, _TOOL_MODE mode, const wchar_t* xml, int pen)
{
    SetToolMap(MapKey(mode, CToolMapperTool::kAnyTool, pen), MapValue(sdkTool, xml));
}

void CZENTABoard::OnPenTrayToolFromZB6(unsigned long tool, int pen)
{
    OnUpdateToolMapForZB6(tool, TM_PEN, nullptr, pen);
}

// --- client tools and contacts ---

void CZENTABoard::ProcessXMLToolChange(CAtlString clientXml, CAtlString toolXml, int contact, _TOOL_MODE mode,
                                       int tool)
{
    const unsigned char model = GetModelNumber();
    const bool pellion = CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(model);
    CBoardRouter& router = theApp_G.m_boardRouter;
    int source = kMapSourceSoftware;
    if (tool == 0) {
        if (clientXml.Find(L"source=\"Marker\"") >= 0) {
            source = kSourceMarker;
            if (pellion && mode == TM_UNKNOWN)
                mode = TM_FINGER;
        }
        router.SetLastFTToolChangeOnBoard(0);
    } else {
        router.SetLastFTToolChangeOnBoard(m_nBoardNumber);
    }
    if (mode == TM_UNKNOWN && (pellion || model == kTessalyModel)) {
        mode = GetCurrentToolMode();
        if (pellion && mode == TM_ERASER)
            mode = TM_UNKNOWN;
    }
    ServiceSettings().SetToolXML(m_nBoardNumber, tool, toolXml);
    if (mode != TM_UNKNOWN) {
        if (pellion)
            OnUpdateToolMapForPellionSDKTool(static_cast<unsigned long>(tool), mode, toolXml.GetString());
        else if (model == kTessalyModel)
            OnUpdateToolMapForTessalySDKTool(static_cast<unsigned long>(tool), mode, toolXml.GetString());
    }
    if (model == 143 || model == 154) {
        if (model == 154 && contact == 0)
            contact = 1;
        if (GetCurrentToolMode() == TM_PEN)
            OnUpdateToolMapForZB6SDKTool(static_cast<unsigned long>(tool), TM_PEN, toolXml.GetString(), contact);
    }
    SetToolForContact(contact, static_cast<unsigned int>(tool), source, mode);
    router.HandleToolChange(this, static_cast<unsigned short>(tool), static_cast<unsigned short>(tool), source, false,
                            contact, true, mode, false);
    if (mode == TM_PEN)
        OnSetLEDsSP2();
}

void CZENTABoard::OnToollessBoardContactDown(int contact)
{
    const unsigned short tool = GetCurrentTool();
    theApp_G.m_boardRouter.HandleToolChange(this, tool, tool, GetCurrentToolSource(), false, contact, false, TM_FINGER,
                                            false);
}

void CZENTABoard::OnActivePenButtonDown(int button)
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Active pen button pressed (%d).", PortNameForLog(), button);
}

void CZENTABoard::OnActivePenButtonUp(int button)
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Active pen button released (%d).", PortNameForLog(), button);
    const bool projected = ServiceSettings().GetBoardIsProjected(m_nBoardNumber);
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    ZBrdSDKLockAppData lock(registry);
    for (ZBHeedraApp* app = registry.HeedraAppList().First(); app; app = app->Next())
        app->SendButton(static_cast<unsigned short>(m_nBoardNumber), projected, 0,
                        static_cast<unsigned short>(button));
}

int CZENTABoard::GetCurrentToolSource()
{
    std::lock_guard<std::mutex> guard(m_toolLock);
    return m_nCurrentToolSource;
}

_TOOL_MODE CZENTABoard::GetCurrentToolMode()
{
    std::lock_guard<std::mutex> guard(m_toolLock);
    return m_eCurrentToolMode;
}

int CZENTABoard::GetLastToolContactIndex()
{
    std::lock_guard<std::mutex> guard(m_toolLock);
    return m_nLastToolContactIndex;
}
