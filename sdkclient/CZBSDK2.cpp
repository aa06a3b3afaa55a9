#include "CZBSDK2.h"

#include "ZBSDKWrapperSupport.h"

namespace {

constexpr int kClientVersion = 2;

}  // namespace

CZBSDK2::CZBSDK2(bool privateCore)
    : m_core(privateCore ? new CZBSDKInternal(kClientVersion) : CZBSDKInternal::CreateSingleInstance(kClientVersion)),
      m_private(privateCore)
{
}

CZBSDK2::~CZBSDK2()
{
    if (m_private)
        delete m_core;
    else
        CZBSDKInternal::ReleaseSingleInstance();
    m_core = nullptr;
}

void CZBSDK2::SetEventHandler(CZBSDK2EventHandler* handler)
{
    m_core->SetZBSDK2EventHandler(handler);
}

int CZBSDK2::ZBSDKSendToolChangesForAllBoards(ZBSDK_TOOL_DETAIL detail)
{
    return m_core->SendToolChangesForAllBoards(detail);
}

int CZBSDK2::ZBSDKGetCurrentTool()
{
    return m_core->GetCurrentTool();
}

int CZBSDK2::ZBSDKGetCurrentBoard()
{
    return ZBSDKValueOf<int>([this](int& board) { return m_core->GetCurrentBoard(board); });
}

int CZBSDK2::ZBSDKGetSoftwareVersion(int* major, int* minor, int* build, int* revision)
{
    return m_core->GetSoftwareVersion(major, minor, build, revision);
}

bool CZBSDK2::ZBSDKIsBoardProjected(int board)
{
    return m_core->IsBoardProjected(board & 0xFF);
}

int CZBSDK2::ZBSDKGetBoardCount()
{
    return m_core->GetBoardCount();
}

int CZBSDK2::ZBSDKGetConnectedBoardCount()
{
    return m_core->GetConnectedBoardCount();
}

bool CZBSDK2::ZBSDKIsABoardConnected()
{
    return m_core->GetConnectedBoardCount() > 0;
}

int CZBSDK2::ZBSDKSendMouseEvents(CZBSDKWnd& wnd, ZBSDK_MOUSE_EVENT_FLAG flag, int pointer)
{
    return m_core->SendMouseEvents(wnd, static_cast<int>(flag), pointer);
}

const char* CZBSDK2::ZBSDKGetXMLToolA(int key)
{
    return m_core->GetXMLToolA(key);
}

const wchar_t* CZBSDK2::ZBSDKGetXMLToolW(int key)
{
    return m_core->GetXMLToolW(key);
}

int CZBSDK2::ZBSDKSendToolChanges(ZBSDK_TOOL_CHANGE_TYPE type)
{
    return m_core->SendToolChanges(type);
}

int CZBSDK2::ZBSDKSendXMLToolChanges(bool xml)
{
    return m_core->SendToolChanges(xml ? ZB_TCT_XML : ZB_TCT_STANDARD);
}

int CZBSDK2::ZBSDKGetToolWidth(int board)
{
    return m_core->FindZBSDKTool(board).width;
}

float CZBSDK2::ZBSDKGetToolFillOpacity(int board)
{
    return m_core->FindZBSDKTool(board).fillOpacity;
}

unsigned long CZBSDK2::ZBSDKGetToolFillColor(int board)
{
    return m_core->FindZBSDKTool(board).fillColour;
}

float CZBSDK2::ZBSDKGetToolOpacity(int board)
{
    return m_core->FindZBSDKTool(board).opacity;
}

unsigned long CZBSDK2::ZBSDKGetToolColor(int board)
{
    return m_core->FindZBSDKTool(board).colour;
}

int CZBSDK2::ZBSDKGetToolType(int board)
{
    return m_core->FindZBSDKTool(board).toolType;
}

int CZBSDK2::ZBSDKProcessData()
{
    return m_core->ProcessData(-1);
}

CZBSDKWnd CZBSDK2::ZBSDKGetXYDestinationWnd()
{
    return m_core->GetXYDestinationWnd();
}

int CZBSDK2::ZBSDKDetachWnd(CZBSDKWnd& wnd)
{
    return m_core->DetachWnd(wnd);
}

int CZBSDK2::ZBSDKDetachProcess(unsigned long pid, bool flag)
{
    return m_core->DetachProcess(pid, flag);
}

int CZBSDK2::ZBSDKAttachProcess(unsigned long pid, bool flag)
{
    return m_core->AttachProcess(pid, flag);
}

int CZBSDK2::ZBSDKAttach(CZBSDKWnd& wnd, bool xml)
{
    return m_core->AttachHWND(wnd, xml);
}

// The binding of the specialised wrappers.

CZBSDKCoreBinding::CZBSDKCoreBinding(CZBSDK2* main)
    : m_core(main ? main->GetZBSDKInternal() : CZBSDKInternal::CreateSingleInstance(kClientVersion)),
      m_holdsShared(main == nullptr)
{
}

CZBSDKCoreBinding::~CZBSDKCoreBinding()
{
    if (m_holdsShared)
        CZBSDKInternal::ReleaseSingleInstance();
}
