// The bridge's pen tray tools and pen buttons.

#include "CBoardSettingsHelper.h"

#include <tinyxml.h>

#include <string>

#include <boost/shared_ptr.hpp>

#include "CSettings.h"
#include "CXMLElementReader.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "CZentaBoard.h"
#include "CAnnotationArray.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "PathHelpers.h"
#include "TiXmlHelper.h"

namespace {

const int kDefaultStrokeWidth = 50;
const ZBSDK_PEN_TRAY_TOOL kEraserSlot = ZBSDK_PEN_TRAY_TOOL(1);
const int kFirstPenSlot = 2;
const int kLastPenSlot = 5;
const wchar_t kEmptySlot[] = L"<no_tool />";

// Pens 1 to 3 sit in slots 3 to 5; pen 0, and any other, in slot 2.
ZBSDK_PEN_TRAY_TOOL SlotOfPen(int pen)
{
    return ZBSDK_PEN_TRAY_TOOL(pen >= 1 && pen <= 3 ? kFirstPenSlot + pen : kFirstPenSlot);
}

// The pen tray's buttons in the order they are written.
const struct {
    int button;
    ZBSDK_BUTTON_ACTION tag_PEN_AND_BUTTON_SETTINGS::*field;
} kPenTrayButtons[] = {
    {0, &tag_PEN_AND_BUTTON_SETTINGS::KeyboardIconAction},
    {2, &tag_PEN_AND_BUTTON_SETTINGS::QuillonIconAction},
    {1, &tag_PEN_AND_BUTTON_SETTINGS::RightButtonIconAction},
    {4, &tag_PEN_AND_BUTTON_SETTINGS::ScreenCaptureIconAction},
    {3, &tag_PEN_AND_BUTTON_SETTINGS::ToolIconAction},
};

// Names of the writes whose values the record holds (CSettings::serviceValue).
std::string PenSlotName(int slot)
{
    return "pen slot " + std::to_string(slot);
}
std::string ButtonName(int button, bool projected)
{
    return "button " + std::to_string(button) + (projected ? " projected" : " not projected");
}
const char kEraserName[] = "eraser";
const char kRoomControlName[] = "room control";
const char kHalcyraPenName[] = "halcyra pen";
const char kPenFingerModeName[] = "pen finger mode";

std::string Utf8(const CAtlString& text)
{
    return std::string(MakeUTF8StringFromUnicodeString(text).GetString());
}

// The text the program writes for a pen; false when the pen cannot be written.
bool PenXml(const CComPtr<IAnnotation4Base>& pen, CAtlStringA& xml)
{
    return SUCCEEDED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(pen, xml, XSAVE(0)));
}

CAtlString EraserText(int thickness)
{
    CAtlString text;
    text.Format(L"<eraser_tool stroke-width=\"%d\" auto-size=\"%d\" />", thickness, 0);
    return text;
}

}  // namespace

bool CBoardSettingsHelper::WriteChanged(CSettings& settings, const std::string& name, const std::string& value,
                                        const std::function<int()>& write, bool programWide)
{
    const CSettings::HeldBy scope = programWide ? CSettings::HeldBy::Program : CSettings::HeldBy::Board;
    const std::string* held = settings.serviceValue(name, scope);
    if (held && *held == value)
        return true;
    if (write() != 0)
        return false;
    settings.setServiceValue(name, value, scope);
    return true;
}

ZBSDK_BUTTON_ACTION CBoardSettingsHelper::ReadButtonAction(CSettings& settings, int button, bool projected)
{
    const ZBSDK_BUTTON_ACTION action = m_zbsdkBoardSettings->ZBSDKGetPenTrayButtonAction(BoardNumber(), button, projected);
    settings.setServiceValue(ButtonName(button, projected), std::to_string(int(action)));
    return action;
}

bool CBoardSettingsHelper::WriteButtonAction(CSettings& settings, int button, bool projected, ZBSDK_BUTTON_ACTION action)
{
    return WriteChanged(settings, ButtonName(button, projected), std::to_string(int(action)), [&] {
        return m_zbsdkBoardSettings->ZBSDKSetPenTrayButtonAction(BoardNumber(), button, projected, action);
    });
}

int CBoardSettingsHelper::getStrokeWidthFromXML(CAtlString xml)
{
    boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument);
    TiXmlHelper::InitializeTiXmlDocumentFromText(document, CAtlStringA(xml).GetString());
    long width = 0;
    if (FAILED(CXMLElementReader::GetLongAttributeFromNode(document->FirstChildElement(), "stroke-width", &width)))
        return kDefaultStrokeWidth;
    return static_cast<int>(width);
}

void CBoardSettingsHelper::getPenAndButtongSettings(boost::shared_ptr<CSettings> settings, int boardNumber)
{
    if (!HasBoard() || !settings)
        return;
    // The board's own type, as the rest of the fill takes it: the model alone may not name it.
    const int type = m_board->getType();
    if (type == ZB_BOARD_TYPE_PEDAGON || type == ZB_BOARD_TYPE_CORVEX)
        return;
    const int model = getBoardModelNumber();
    const bool projected = settings->getHardwareIsProjected();
    auto action = [&](int button) { return ReadButtonAction(*settings, button, projected); };
    auto penButton = [&](ZBSDK_BUTTON_ACTION read) { return ZBSDK_BUTTON_ACTION(UpdateSlateButtonActions(read)); };

    // The pens read are the record's own, so that they keep their identity and every detail the
    // service holds of them.
    boost::shared_ptr<CAnnotationArray> pens(new CAnnotationArray);
    ReadPenSlots(pens, settings.get());
    settings->takePenAndButtonPenArray(pens);
    const int thickness = getPenAndButtonEraserThickness();
    settings->setPenAndButtonEraserThickness(thickness);
    settings->setServiceValue(kEraserName, Utf8(EraserText(thickness)));

    if (model == 69) {
        m_zbsdkBoardSettings->ZBSDKGetStylusTipStateUpdate(boardNumber);
        const ZBSDK_BUTTON_ACTION bottom = action(3), top = action(4), tail = action(2);
        settings->setPenAndButtonSlateBottomPenButton(penButton(bottom));
        settings->setPenAndButtonSlateTopPenButton(penButton(top));
        settings->setPenAndButtonSlateTailPenButton(penButton(tail));
        settings->setPenAndButtonKeyboardIconAction(action(0));
        settings->setPenAndButtonQuillonIconAction(action(6));
        settings->setPenAndButtonRightButtonIconAction(action(1));
        settings->setPenAndButtonScreenCaptureIconAction(action(5));
    } else if (type == ZB_BOARD_TYPE_SKYQUILL) {
        m_zbsdkBoardSettings->ZBSDKGetStylusTipStateUpdate(boardNumber);
        const ZBSDK_BUTTON_ACTION bottom = action(3), top = action(4);
        settings->setPenAndButtonSlateBottomPenButton(penButton(bottom));
        settings->setPenAndButtonSlateTopPenButton(penButton(top));
        settings->setPenAndButtonSlateLeftButton(action(0));
        settings->setPenAndButtonSlateRightButton(action(1));
        if (model != 64) {
            settings->setPenAndButtonSlateTailPenButton(penButton(action(2)));
            settings->setPenAndButtonSlateMiddleButton(action(5));
        }
    } else {
        getButtonSettings();
    }

    if (type == ZB_BOARD_TYPE_RT920) {
        settings->setPenAndButtonHalcyraRoomControl(getPenAndButtonRoomControlPath());
        settings->setPenAndButtonHalcyraPenDefault(m_zbsdkBoardSettings->ZBSDKGetHalcyraPenAction(boardNumber));
        settings->setPenAndButtonHalcyraTouchSetting(m_zbsdkBoardSettings->ZBSDKGetPenFingerMode(boardNumber));
    }
    if (type == ZB_BOARD_TYPE_FULCRA) {
        // The controller's answer carries the pens' battery states.
        m_zbsdkDiag->ZBSDKRequestRawData(boardNumber, 171, true);
        unsigned char packet[] = {0xAB, static_cast<unsigned char>(m_zbsdkBoardSettings->ZBSDKGetBoardModelNumber(boardNumber) == 155 ? 0x62 : 0x03), 0x00, 0x00};
        m_zbsdkTest->ZBSDKSendRawDataToController(boardNumber, 0, packet, sizeof packet);
        settings->setPenAndButtonHalcyraTouchSetting(m_zbsdkBoardSettings->ZBSDKGetPenFingerMode(boardNumber));
    }
    // The wireless pen's values as read, or as the record has them where the family has none to
    // read: they are written only when changed.
    const tag_PEN_AND_BUTTON_SETTINGS group = settings->getPenAndButtonSettings();
    settings->setServiceValue(kRoomControlName, Utf8(group.HalcyraRoomControl));
    settings->setServiceValue(kHalcyraPenName, std::to_string(int(group.HalcyraPenDefault)));
    settings->setServiceValue(kPenFingerModeName, std::to_string(group.HalcyraTouchSetting));
    settings->setPenAndButtonChanged(false);
}

CAtlString CBoardSettingsHelper::getPenAndButtonRoomControlPath()
{
    if (!HasBoard())
        return CAtlString();
    CZBSDKStringT<wchar_t> path;
    m_zbsdkBoardSettings->ZBSDKGetHalcyraRoomControlBtnAppW(BoardNumber(), path);
    return CAtlString(path.m_pszString);
}

void CBoardSettingsHelper::getPenAndButtonPenArray(boost::shared_ptr<CAnnotationArray> pens)
{
    if (!HasBoard() || !pens)
        return;
    ReadPenSlots(pens, nullptr);
}

void CBoardSettingsHelper::ReadPenSlots(const boost::shared_ptr<CAnnotationArray>& pens, CSettings* held)
{
    while (!pens->IsEmpty())
        pens->RemoveAt(pens->GetCount() - 1);
    for (int slot = kFirstPenSlot; slot <= kLastPenSlot; ++slot) {
        CZBSDKStringT<wchar_t> xml;
        m_zbsdkBoardSettings->ZBSDKGetPenTrayToolXMLW(BoardNumber(), ZBSDK_PEN_TRAY_TOOL(slot), xml);
        if (!xml.m_pszString)
            continue;
        const size_t before = pens->GetCount();
        initializePen(CAtlString(xml.m_pszString), pens);
        if (!held)
            continue;
        // What the slot holds as this program would write it: an unchanged pen is not written again.
        CAtlStringA text(kEmptySlot);
        if (pens->GetCount() > before && !PenXml(pens->GetAt(before), text))
            continue;
        held->setServiceValue(PenSlotName(slot), text.GetString());
    }
}

void CBoardSettingsHelper::initializePen(CAtlString xml, boost::shared_ptr<CAnnotationArray> pens)
{
    if (!pens || xml == kEmptySlot)
        return;
    CComPtr<IAnnotation4Base> pen;
    if (SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(CAtlStringA(xml).GetString(), nullptr, &pen)) &&
        pen)
        pens->Add(pen);
}

bool CBoardSettingsHelper::savePenCustomizationToService(ZB_BOARD_PEN pen)
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    boost::shared_ptr<CAnnotationArray> pens = settings->getPenAndButtonSettings().PenArray;
    if (!pens || pen < 0 || static_cast<size_t>(pen) >= pens->GetCount())
        return true;
    CAtlStringA xml;
    if (!PenXml((*pens)[pen], xml))
        return false;
    const ZBSDK_PEN_TRAY_TOOL slot = SlotOfPen(pen);
    return WriteChanged(*settings, PenSlotName(slot), xml.GetString(), [&] {
        return m_zbsdkBoardSettings->ZBSDKSetPenTrayToolXMLW(BoardNumber(), slot, CAtlString(xml).GetString());
    });
}

int CBoardSettingsHelper::getPenAndButtonEraserThickness()
{
    if (!HasBoard())
        return kDefaultStrokeWidth;
    CZBSDKStringT<wchar_t> xml;
    m_zbsdkBoardSettings->ZBSDKGetPenTrayToolXMLW(BoardNumber(), kEraserSlot, xml);
    return xml.m_pszString ? getStrokeWidthFromXML(CAtlString(xml.m_pszString)) : kDefaultStrokeWidth;
}

bool CBoardSettingsHelper::saveEraserThicknessToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const CAtlString text = EraserText(settings->getPenAndButtonSettings().EraserThickness);
    return WriteChanged(*settings, kEraserName, Utf8(text), [&] {
        return m_zbsdkBoardSettings->ZBSDKSetPenTrayToolXMLW(BoardNumber(), kEraserSlot, text.GetString());
    });
}

int CBoardSettingsHelper::UpdateSlateButtonActions(int action)
{
    if (action < ZBSDK_BA_SLATE_PEN_1 || action > ZBSDK_BA_SLATE_PEN_3)
        return action;
    const unsigned index = static_cast<unsigned>(action - ZBSDK_BA_SLATE_PEN_1 + 1);
    boost::shared_ptr<CSettings> settings = m_board ? m_board->getSettings() : boost::shared_ptr<CSettings>();
    boost::shared_ptr<CAnnotationArray> pens = settings ? settings->getPenAndButtonSettings().PenArray
                                                        : boost::shared_ptr<CAnnotationArray>();
    if (pens && pens->GetCount() > index) {
        CComPtr<IAnnotation4Base> pen = (*pens)[index];
        pens->RemoveAt(index);
        pens->InsertAt(0, pen);
    }
    return ZBSDK_BA_PEN_MODE;
}

bool CBoardSettingsHelper::saveButtonCustomizationToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const bool projected = settings->getHardwareIsProjected();
    const tag_PEN_AND_BUTTON_SETTINGS group = settings->getPenAndButtonSettings();
    bool ok = true;
    for (const auto& entry : kPenTrayButtons)
        ok = WriteButtonAction(*settings, entry.button, projected, group.*entry.field) && ok;
    return WriteChanged(*settings, kRoomControlName, Utf8(group.HalcyraRoomControl), [&] {
        return m_zbsdkBoardSettings->ZBSDKSetHalcyraRoomControlBtnAppW(BoardNumber(), group.HalcyraRoomControl.GetString());
    }) && ok;
}

bool CBoardSettingsHelper::saveHalcyraPenSettingsToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const int board = BoardNumber();
    const tag_PEN_AND_BUTTON_SETTINGS group = settings->getPenAndButtonSettings();
    const bool ok = WriteChanged(*settings, kHalcyraPenName, std::to_string(int(group.HalcyraPenDefault)), [&] {
        return m_zbsdkBoardSettings->ZBSDKSetHalcyraPenAction(board, group.HalcyraPenDefault);
    });
    return WriteChanged(*settings, kPenFingerModeName, std::to_string(group.HalcyraTouchSetting), [&] {
        return m_zbsdkBoardSettings->ZBSDKPenFingerMode(board, group.HalcyraTouchSetting);
    }) && ok;
}
