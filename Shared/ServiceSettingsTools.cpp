// Tool descriptions, pen-tray button actions and the floating toolbar's tool of the settings
// database, with the readers of the older per-user profile file.

#include "CServiceSettings.h"

#include "DesktopSettingsCalls.h"
#include "GuardedText.h"
#include "ToolXML.h"

namespace {

const wchar_t kNoTool[] = L"<no_tool />";
const wchar_t kCalligraphicClass[] = L"class=\"calligraphicink\"";
const wchar_t kPenTraySection[] = L"PenTray";

// Pen-tray pens, and the highest button of a pen tray.
constexpr int kFirstPen = 2;
constexpr int kLastPen = 5;
constexpr int kLastButton = 10;
// Width of the default pens.
constexpr int kDefaultPenWidth = 3;

// The default pens in slot order 2 .. 5: key and colour (0x00BBGGRR).
const struct {
    const wchar_t* key;
    unsigned long colour;
} kDefaultPens[] = {
    {L"BlackPenToolXML", 0x000000},
    {L"BluePenToolXML", 0xFF0000},
    {L"RedPenToolXML", 0x0000FF},
    {L"GreenPenToolXML", 0x009300},
};

// The older profile's default colours of the pens 2 .. 5.
const unsigned long kProfilePenColours[] = {0x000000, 0xFF0000, 0x0000FF, 0x00FF00};

bool IsPen(int tool)
{
    return tool >= kFirstPen && tool <= kLastPen;
}

bool IsToolSlot(int tool)
{
    return tool >= 0 && tool < kToolSlotCount;
}

float Opacity(bool transparent)
{
    return transparent ? 0.5f : 1.0f;
}

// The description of a drawing tool type (6 and 10 pen, 11 line, 12 rectangle, 13 ellipse);
// "<no_tool />" for any other type.
CAtlString DrawingToolXML(int type, int width, unsigned long colour, bool transparent, bool filled)
{
    switch (type) {
    case 6:
    case kToolTypePen:
        return MakePenToolXML(width, colour, Opacity(transparent));
    case kToolTypeLine:
        return MakeLineToolXML(width, colour, Opacity(transparent));
    case kToolTypeRectangle:
        return MakeRectangleToolXML(width, colour, Opacity(transparent), filled);
    case kToolTypeEllipse:
        return MakeEllipseToolXML(width, colour, Opacity(transparent), filled);
    default:
        return CAtlString(kNoTool);
    }
}

CAtlString PenTrayKey(const wchar_t* format, int number)
{
    CAtlString key;
    key.Format(format, number);
    return key;
}

// The default action of a pen-tray button for the board's product.
int DefaultButtonAction(int button, bool projected, bool slate, bool rk640, unsigned short productId)
{
    const bool rk = projected && rk640 && productId == 202;
    const bool slate129 = slate && productId == 129;
    const bool slate130 = slate && productId == 130;
    const int usual = slate ? 11 : (projected ? 8 : 2);
    switch (button) {
    case 0:
        return slate129 ? 11 : slate130 ? 3 : usual;
    case 1:
        return slate129 ? 10 : slate130 ? 2 : (projected ? 5 : 1);
    case 2:
        return rk || slate130 ? 14 : 10;
    case 3:
        if (slate || rk)
            return 15;
        return productId == 110 || productId == 112 || productId == 114 || productId == 116 ? 14 : 11;
    case 4:
        return slate129 ? 14 : (rk || slate130) ? 5 : 12;
    case 5:
        return slate130 ? 10 : rk ? 12 : usual;
    case 6:
        return rk ? 10 : usual;
    case 7:
        return 15;
    case 8:
        return 17;
    case 9:
        return 18;
    default:
        return 16;
    }
}

}  // namespace

// ---- descriptions ----

void CServiceSettings::GetDefaultToolXML(int slot, CAtlString& defaultXML, CAtlString& key)
{
    if (slot == 1) {
        key = L"EraserToolXML";
        defaultXML = MakeEraserToolXML(50, false);
    } else if (IsPen(slot)) {
        key = kDefaultPens[slot - kFirstPen].key;
        defaultXML = MakePenToolXML(kDefaultPenWidth, kDefaultPens[slot - kFirstPen].colour, 1.0f);
    } else {
        key.Empty();
        defaultXML = kNoTool;
    }
}

void CServiceSettings::SetToolXML(int board, int tool, CAtlString xml)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr || !IsToolSlot(tool))
        return;
    CAtlString text = OwnCopy(xml);
    // The store never holds the calligraphic-ink class; GetToolXML adds it while that default is on.
    if (IsPen(tool))
        text.Replace(kCalligraphicClass, L"");
    record->m_ToolXML[tool].Set(text);
    if (tool == 1) {
        record->m_bEraserAutoSize = GetAutoSizeFromXML(text, record->m_bEraserAutoSize);
        record->m_EraserSize = ERASERSIZE_DEFAULT;
        record->m_OtherEraserSize = GetToolWidthFromXML(text);
        return;
    }
    record->m_ToolColor[tool] = static_cast<uint32_t>(GetToolColorFromXML(text));
    record->m_ToolWidth[tool] = static_cast<uint32_t>(GetToolWidthFromXML(text));
    record->m_ToolIsTransparent[tool] = GetToolTransparentFromXML(text);
    record->m_ToolIsFilled[tool] = GetToolFilledFromXML(text);
}

void CServiceSettings::GenerateXMLFromToolSettings(int board, int tool)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr || !IsToolSlot(tool))
        return;
    const int width = static_cast<int>(record->m_ToolWidth[tool]);
    CAtlString xml;
    if (tool == 1)
        xml = MakeEraserToolXML(record->m_OtherEraserSize, record->m_bEraserAutoSize);
    else if (tool == kToolTypeEraser)
        xml = MakeEraserToolXML(width, false);
    else
        xml = DrawingToolXML(tool, width, record->m_ToolColor[tool], record->m_ToolIsTransparent[tool],
                             record->m_ToolIsFilled[tool]);
    record->m_ToolXML[tool].Set(xml);
}

// ---- the floating toolbar's tool ----

void CServiceSettings::SetFTCurrentTool(unsigned int tool)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    m_uFTCurrentTool = tool;
}

unsigned int CServiceSettings::GetFTCurrentTool()
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    return m_uFTCurrentTool;
}

void CServiceSettings::SetFTToolColor(unsigned long color)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    m_ulFTToolColor = color;
}

void CServiceSettings::SetFTToolWidth(unsigned long width)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    m_ulFTToolWidth = width;
}

void CServiceSettings::SetFTToolTransparent(bool transparent)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    m_bFTToolTransparent = transparent;
}

void CServiceSettings::SetFTToolFilled(bool filled)
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    m_bFTToolFilled = filled;
}

void CServiceSettings::GenerateXMLFromFTToolSettings()
{
    CCriticalSectionProtectScope scope(&m_boardListLock);
    const int width = static_cast<int>(m_ulFTToolWidth);
    if (m_uFTCurrentTool == 1 || m_uFTCurrentTool == kToolTypeEraser)
        m_strFTToolXML = MakeEraserToolXML(width, false);
    else
        m_strFTToolXML = DrawingToolXML(static_cast<int>(m_uFTCurrentTool), width, m_ulFTToolColor,
                                        m_bFTToolTransparent, m_bFTToolFilled);
}

// ---- pen-tray buttons ----

void CServiceSettings::LoadBoardButtonActionReg(int board, int button, bool projected)
{
    if (button < 0 || button > kLastButton)
        return;
    CCriticalSectionProtectScope scope(&m_boardListLock);
    CBoardSettings* record = GetBoardSettings(board);
    if (record == nullptr)
        return;
    const int action = DefaultButtonAction(button, projected, record->m_IsWirelessSlate.Get(),
                                           record->m_IsDraviumRK640.Get(), record->m_USBProductID.Get());
    CSavedSettingT<ZENTABoardPrivate::BUTTONACTION>& slot =
        projected ? record->m_ButtonProjected[button] : record->m_ButtonNonprojected[button];
    slot.Init(this, PenTrayKey(projected ? L"ButtonProjected_%d" : L"ButtonNonprojected_%d", button),
              static_cast<ZENTABoardPrivate::BUTTONACTION>(action));
    slot.Read(static_cast<unsigned short>(board));
}

// ---- the older profile file ----

void CServiceSettings::LoadBoardButtonAction(int board, int button, bool projected)
{
    const CAtlString key = PenTrayKey(projected ? L"ButtonProjected_%d" : L"ButtonNonprojected_%d", button);
    const int action = GetPrivateProfileIntUtil(kPenTraySection, key, 0, GetProfileFile());
    SetBoardButtonAction(board, button, static_cast<ZENTABoardPrivate::BUTTONACTION>(action), projected);
}

void CServiceSettings::LoadBoardToolColor(int board, int tool)
{
    if (!IsPen(tool))
        return;
    const unsigned long colour = GetPrivateProfileHexUtil(kPenTraySection, PenTrayKey(L"Colour_%d", tool - kFirstPen),
                                                          kProfilePenColours[tool - kFirstPen], GetProfileFile());
    SetBoardToolColor(board, tool, colour);
}

void CServiceSettings::LoadBoardToolWidth(int board, int tool)
{
    if (!IsPen(tool))
        return;
    const int width = GetPrivateProfileIntUtil(kPenTraySection, PenTrayKey(L"Width_%d", tool - kFirstPen), 2,
                                               GetProfileFile());
    SetBoardToolWidth(board, tool, static_cast<unsigned short>(width));
}

void CServiceSettings::LoadBoardToolIsTransparent(int board, int tool)
{
    if (!IsPen(tool))
        return;
    const int highlighter = GetPrivateProfileIntUtil(
        kPenTraySection, PenTrayKey(L"Highlighter_%d", tool - kFirstPen), 0, GetProfileFile());
    SetBoardToolIsTransparent(board, tool, highlighter != 0);
}

CAtlString CServiceSettings::GetDefaultToolbar(const wchar_t* profileName)
{
    const CAtlString file = GetDefaultProfileFile(profileName);
    if (file.IsEmpty())
        return CAtlString();
    if (GetPrivateProfileIntUtil(L"ToolbarList", L"Count", 0, file) < 1)
        return CAtlString(L"Default");
    return GetPrivateProfileStringUtil(L"ToolbarList", PenTrayKey(L"Toolbar_%d", 0), L"", file);
}
