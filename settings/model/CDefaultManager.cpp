#include "CDefaultManager.h"

#include <cstdio>

#include "AnnotationFactory.h"
#include "AppInfoHelper.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CSettings.h"
#include "CXmlManager.h"
#include "CZentaBoard.h"
#include "IAnnotation4Base.h"
#include "SettingsStore.h"

namespace {

ZBSDK_BUTTON_ACTION Action(int number)
{
    return ZBSDK_BUTTON_ACTION(number);
}

// The pen width of the meeting-room product, kept per version in the user's settings.
long AssembloPenWidth()
{
    const wchar_t base[] = L"Software\\ZENTA Technologies\\ZENTA Assemblo";
    unsigned long status = 0;
    const CAtlString version = GetPreferenceString(0, base, L"Current Version", L"Version 1.1", status, L"");
    return GetPreferenceInt(1, CAtlString(base) + L"\\" + version, L"Pen Thickness", 2, status, L"");
}

}  // namespace

CDefaultManager::~CDefaultManager() = default;

tag_ORIENT_SETTINGS CDefaultManager::getDefaultOrientSettings(boost::shared_ptr<CZentaBoard> board)
{
    tag_ORIENT_SETTINGS orient{};
    orient.Precision = 1;
    orient.Changed = true;
    orient.DisplayRect = CRect(0, 0, 0, 0);
    if (!board)
        return orient;
    const boost::shared_ptr<CSettings> settings = board->getSettings();
    const tag_HARDWARE_SETTINGS hardware = settings ? settings->getHardwareSettings() : tag_HARDWARE_SETTINGS{};
    if (settings && hardware.ModelNumber == 143 && hardware.BoardIs16x9) {
        orient.Precision = 7;
        return orient;
    }
    switch (board->getType()) {
    case ZB_BOARD_TYPE_RT920:
    case ZB_BOARD_TYPE_PELLION:
    case ZB_BOARD_TYPE_PODIUM:
    case ZB_BOARD_TYPE_ZBR:
        orient.Precision = 0;
        break;
    case ZB_BOARD_TYPE_CORVEX:
        orient.Precision = 6;
        orient.Spotlight = true;
        break;
    default:
        break;
    }
    return orient;
}

tag_MOUSE_SETTINGS CDefaultManager::getDefaultMouseSettings(boost::shared_ptr<CZentaBoard> board)
{
    const ZB_BOARD_TYPE type = board ? board->getType() : ZB_BOARD_TYPE_NONE;
    tag_MOUSE_SETTINGS mouse{};
    mouse.EnableMouseAssist = false;
    mouse.EnableHover = type == ZB_BOARD_TYPE_SKYQUILL;
    mouse.MultipleTouch = type == ZB_BOARD_TYPE_ZBR;
    mouse.EnableGestures = false;
    mouse.EnableTouchAndHold = true;
    mouse.EnablePopupMessages = true;
    mouse.DoubleClickZone = type == ZB_BOARD_TYPE_CORVEX ? 5 : 20;
    mouse.SwitchModeIsAvailable = false;
    mouse.Changed = true;
    return mouse;
}

tag_VIDEO_OUTPUT_SETTINGS CDefaultManager::getDefaultOutputSettings(boost::shared_ptr<CZentaBoard>)
{
    tag_VIDEO_OUTPUT_SETTINGS output{};
    output.NumberColumns = 1.0f;
    output.NumberRows = 1.0f;
    output.OverrideVideoOutputEnabled = true;
    output.Changed = true;
    return output;
}

tag_ADVANCED_SETTINGS CDefaultManager::getDefaultAdvancedSettings(boost::shared_ptr<CZentaBoard>)
{
    tag_ADVANCED_SETTINGS advanced{};
    advanced.Changed = true;
    return advanced;
}

tag_USB_AND_VIDEO_MAPPING_SETTINGS CDefaultManager::getDefaultUsbAndVideoSettings(boost::shared_ptr<CZentaBoard>)
{
    tag_USB_AND_VIDEO_MAPPING_SETTINGS usb{};
    usb.VideoInput[0] = _ZBSDK_VIDEO_PORT_TYPE(0);
    usb.VideoInput[1] = _ZBSDK_VIDEO_PORT_TYPE(1);
    usb.VideoInput[2] = _ZBSDK_VIDEO_PORT_TYPE(3);
    return usb;
}

tag_PROXIMITY_SETTINGS CDefaultManager::getDefaultProximitySettings(boost::shared_ptr<CZentaBoard>)
{
    tag_PROXIMITY_SETTINGS proximity{};
    proximity.ReEnableTimeOut = 10;
    proximity.IsOn = true;
    proximity.Changed = true;
    return proximity;
}

tag_PEN_AND_BUTTON_SETTINGS CDefaultManager::getDefaultPenAndButtonSettings(boost::shared_ptr<CZentaBoard> board)
{
    // No board reads as a board without a record: not projected, not a model 64 slate.
    const boost::shared_ptr<CSettings> settings = board ? board->getSettings() : boost::shared_ptr<CSettings>();
    const bool projected = settings && settings->getHardwareIsProjected();
    const bool slate64 = settings && settings->getHardwareSettings().ModelNumber == 64;
    tag_PEN_AND_BUTTON_SETTINGS pens{};
    pens.PenArray.reset(new CAnnotationArray);
    getDefaultPenAnnotations(pens.PenArray);
    pens.EraserThickness = 50;
    pens.ToolIconAction = Action(9);
    pens.RightButtonIconAction = Action(projected ? 5 : 1);
    pens.QuillonIconAction = Action(10);
    pens.ScreenCaptureIconAction = Action(11);
    pens.KeyboardIconAction = Action(projected ? 8 : 2);
    pens.SlateTipFeel = 10;
    pens.SlateLeftButton = Action(slate64 ? 9 : 3);
    pens.SlateMiddleButton = Action(slate64 ? 0 : 10);
    pens.SlateRightButton = Action(slate64 ? 10 : 2);
    pens.SlateTopPenButton = Action(slate64 ? 13 : 5);
    pens.SlateBottomPenButton = Action(14);
    pens.SlateTailPenButton = Action(slate64 ? 0 : 13);
    pens.CalligraphicInkDefault = false;
    pens.Changed = true;
    return pens;
}

void CDefaultManager::getDefaultPenAnnotations(boost::shared_ptr<CAnnotationArray> pens)
{
    if (!pens)
        return;
    for (int slot = ZB_PEN_BLACK; slot <= ZB_PEN_GREEN; ++slot) {
        CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
        if (getPenPropertyDefaults(pen, ZB_BOARD_PEN(slot)))
            pens->Add(pen);
    }
}

bool CDefaultManager::getPenPropertyDefaults(CComPtr<IAnnotation4Base> pen, ZB_BOARD_PEN slot)
{
    if (!pen) {
        std::printf("Error in CDefaultManager::getPenPropertyDefaults : annotation is NULL\n");
        std::fflush(stdout);
        return false;
    }
    unsigned long colour = 0x000000;
    switch (slot) {
    case ZB_PEN_BLUE:
        colour = 0xFF0000;
        break;
    case ZB_PEN_RED:
        colour = 0x0000FF;
        break;
    case ZB_PEN_GREEN:
        colour = 0x009300;
        break;
    default:
        break;
    }
    // Colour, width, start and end cap, transparency, dash style.
    pen->PutProperty(CColorProp(0, colour));
    pen->PutProperty(CLongProp(2, IsAssembloInstallation() ? AssembloPenWidth() : 3));
    pen->PutProperty(CLineCapProp(19, eSDLineCap(16)));
    pen->PutProperty(CLineCapProp(20, eSDLineCap(16)));
    pen->PutProperty(CLongProp(3, 255));
    pen->PutProperty(CDashStyleProp(21, eSDDashStyleSolid));
    return true;
}

void CDefaultManager::SetDefaultIconStripTools(boost::shared_ptr<CBoardIconStrip> strip)
{
    CXmlManager::SetDefaultTools(strip);
}
