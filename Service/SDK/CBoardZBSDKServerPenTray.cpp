// The pen tray: which slot is lifted, each slot's tool XML and each button's action.
#include "CBoardZBSDKServer.h"
#include "IZBConnection.h"
#include "SdkBoardAccess.h"
#include "ServiceLog.h"

using sdkboards::IsKnownBoard;

namespace {


// Slots the store keeps a tool XML for, and its buttons.
constexpr int kFirstStoredSlot = ZBSDK_PTT_ERASER;
constexpr int kLastStoredSlot = ZBSDK_PTT_GREEN_PEN;
constexpr int kPenTrayLastButton = 10;

// The slot of a board tool bit (1, 2, 4, 8, 16 give 1 .. 5); 0 for any other value.
int SlotOfToolBits(unsigned long bits)
{
    for (int slot = 1; slot <= 5; ++slot)
        if (bits == (1ul << (slot - 1)))
            return slot;
    return 0;
}

// A pen display's tool is the one its lectern's tool buttons chose: the board of the device
// beside the display's port. 0 without that board. The router's board-object lock is held.
unsigned long LecternToolBits(CZENTABoard& penDisplay)
{
    IZBConnection* port = penDisplay.GetPort();
    if (!port || port->GetAssociatedDevicePath().IsEmpty())
        return 0;
    const int lectern = ServiceSettings().FindBoardNumberFromDevicePath(port->GetAssociatedDevicePath());
    CZENTABoard* object = lectern > 0 ? ServiceSettings().GetBoardCZENTABoardPtr(lectern) : nullptr;
    return object ? object->GetCurrentVToolDravium() : 0;
}

bool IsStoredSlot(int slot)
{
    return slot >= kFirstStoredSlot && slot <= kLastStoredSlot;
}

bool IsButton(int button)
{
    return button >= 0 && button <= kPenTrayLastButton;
}

}  // namespace

// The lifted slot by the board's kind: its protocol-2 tray, its slate, its pen display's lectern,
// or its legacy controller.
int CBoardZBSDKServer::OnGetPenTrayToolType(int board)
{
    if (!IsKnownBoard(board))
        return 0;
    unsigned long bits = 0;
    sdkboards::WithBoardObject(board, [&](CZENTABoard& object) {
        if (!ServiceSettings().GetBoardIsSerialProtocol2(board)) {
            if (ServiceSettings().GetBoardIsWirelessSlate(board))
                bits = object.GetCurrentVToolWirelessSlate();
            else if (ServiceSettings().GetBoardIsDravium(board) || ServiceSettings().GetBoardIsDraviumRK640(board))
                bits = LecternToolBits(object);
            else
                bits = object.GetCurrentVTool();
            return;
        }
        bits = object.GetCurrentVToolProtocol2();
        if (!CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(object.GetModelNumber()))
            return;
        unsigned char left = 0, eraser = 0, right = 0;
        object.GetPellionPenTrayState(left, eraser, right);
        if (eraser != 0)
            bits = 1;
        else if (left == 0 && right == 0)
            bits = 0;
    });
    return SlotOfToolBits(bits);
}

void CBoardZBSDKServer::OnSetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, wchar_t* xml)
{
    const int slot = static_cast<int>(tool);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetPenTrayToolXMLW - %d %d %s", board, slot, xml ? xml : L"");
    if (!xml || !IsKnownBoard(board) || !IsStoredSlot(slot))
        return;
    ServiceSettings().SetToolXML(board, slot, CAtlString(xml));
    ServiceSettings().SaveToolXML(board, slot);
}

void CBoardZBSDKServer::OnGetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<wchar_t>& xml)
{
    const int slot = static_cast<int>(tool);
    if (IsKnownBoard(board) && slot >= 0 && slot <= kLastStoredSlot)
        sdkboards::CopyOut(ServiceSettings().GetToolXML(board, slot), xml);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnGetPenTrayToolXMLW - %d %d %s", board, slot,
               xml.m_pszString ? xml.m_pszString : L"");
}

void CBoardZBSDKServer::OnSetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION action)
{
    if (!IsKnownBoard(board) || !IsButton(button))
        return;
    const auto service = static_cast<ZENTABoardPrivate::BUTTONACTION>(MapZBSDKBtnActionToServiceBtnAction(action));
    ServiceSettings().SetBoardButtonAction(board, button, service, projected);
    ServiceSettings().SaveBoardButtonAction(board, button, projected);
}

ZBSDK_BUTTON_ACTION CBoardZBSDKServer::OnGetPenTrayButtonAction(int board, int button, bool projected)
{
    if (!IsKnownBoard(board) || !IsButton(button))
        return ZBSDK_BUTTON_ACTION(0);
    const auto service = ServiceSettings().GetBoardButtonAction(board, button, projected);
    return MapServiceBtnActionToZBSDKBtnAction(static_cast<int>(service));
}
