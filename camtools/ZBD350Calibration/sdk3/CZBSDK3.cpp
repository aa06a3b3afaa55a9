#include "CZBSDK3.h"

namespace {

constexpr int kVersion3ClientVersion = 2;

}  // namespace

CZBSDK3::CZBSDK3() : m_core(new CZBSDKInternal(kVersion3ClientVersion)) {}

CZBSDK3::~CZBSDK3()
{
    delete m_core;
    m_core = nullptr;
}

int CZBSDK3::AddEventHandler(CZBSDK3EventHandler* handler)
{
    return m_core->AddZBSDK3EventHandler(handler);
}

int CZBSDK3::RemoveEventHandler(CZBSDK3EventHandler* handler)
{
    return m_core->RemoveZBSDK3EventHandler(handler);
}

int CZBSDK3::SetMessageReceivedEventHandler(CZBSDK3MessageReceivedEventHandler* handler)
{
    return m_core->SetZBSDK3MessageReceivedEventHandler(handler);
}

int CZBSDK3::ZBSDKIsBoardProjected(int board, bool& projected)
{
    projected = m_core->IsBoardProjected(board);
    return 0;
}

int CZBSDK3::ZBSDKGetBoardCount(int& count)
{
    count = m_core->GetBoardCount();
    return 0;
}

int CZBSDK3::ZBSDKGetConnectedBoardCount(int& count)
{
    count = m_core->GetConnectedBoardCount();
    return 0;
}

int CZBSDK3::ZBSDKIsABoardConnected(bool& connected)
{
    connected = m_core->GetConnectedBoardCount() > 0;
    return 0;
}

int CZBSDK3::ZBSDKGetXMLToolA(int pointer, CZBSDKStringT<char>& xml)
{
    xml.Reset(nullptr);
    xml.CopyString(m_core->GetXMLToolA(pointer));
    return 0;
}

int CZBSDK3::ZBSDKGetXMLToolW(int pointer, CZBSDKStringT<wchar_t>& xml)
{
    xml.Reset(nullptr);
    xml.CopyString(m_core->GetXMLToolW(pointer));
    return 0;
}

int CZBSDK3::ZBSDKGetToolWidth(int pointer)
{
    return m_core->FindZBSDKTool(pointer).width;
}

float CZBSDK3::ZBSDKGetToolFillOpacity(int pointer)
{
    return m_core->FindZBSDKTool(pointer).fillOpacity;
}

unsigned long CZBSDK3::ZBSDKGetToolFillColor(int pointer)
{
    return m_core->FindZBSDKTool(pointer).fillColour;
}

float CZBSDK3::ZBSDKGetToolOpacity(int pointer)
{
    return m_core->FindZBSDKTool(pointer).opacity;
}

unsigned long CZBSDK3::ZBSDKGetToolColor(int pointer)
{
    return m_core->FindZBSDKTool(pointer).colour;
}

int CZBSDK3::ZBSDKGetToolType(int pointer)
{
    return m_core->FindZBSDKTool(pointer).toolType;
}

int CZBSDK3::ZBSDKDetachProcess(unsigned long pid)
{
    return m_core->DetachProcess(pid, false);
}

int CZBSDK3::ZBSDKWindowLevel(CZBSDKWnd& wnd, int level)
{
    return m_core->WindowLevel(wnd, level);
}

int CZBSDK3::ZBSDKWindowHasFocus(CZBSDKWnd& wnd, bool focus)
{
    return m_core->WindowHasFocus(wnd, focus);
}

int CZBSDK3::ZBSDKWindowMoved(CZBSDKWnd& wnd)
{
    return m_core->WindowMoved(wnd);
}

int CZBSDK3::ZBSDKSendToolChangesForAllBoards(ZBSDK_TOOL_DETAIL detail)
{
    return m_core->SendToolChangesForAllBoards(detail);
}

int CZBSDK3::ZBSDKGetCurrentTool()
{
    return m_core->GetCurrentTool();
}

int CZBSDK3::ZBSDKGetCurrentBoard(int& board)
{
    return m_core->GetCurrentBoard(board);
}

int CZBSDK3::ZBSDKGetSoftwareVersion(int& major, int& minor, int& build, int& revision)
{
    return m_core->GetSoftwareVersion(&major, &minor, &build, &revision);
}

int CZBSDK3::ZBSDKSendMouseEvents(CZBSDKWnd& wnd, ZBSDK_MOUSE_EVENT_FLAG flag, int pointer)
{
    return m_core->SendMouseEvents(wnd, flag, pointer);
}

int CZBSDK3::ZBSDKSendToolChanges(ZBSDK_TOOL_CHANGE_TYPE type)
{
    return m_core->SendToolChanges(type);
}

int CZBSDK3::ZBSDKProcessData(int count)
{
    return m_core->ProcessData(count);
}

int CZBSDK3::ZBSDKAttachProcess(unsigned long pid, bool flag)
{
    return m_core->AttachProcess(pid, flag);
}

int CZBSDK3::ZBSDKDetach(CZBSDKWnd& wnd)
{
    return m_core->DetachWnd(wnd);
}

int CZBSDK3::ZBSDKAttach(CZBSDKWnd& wnd, bool xml)
{
    return m_core->AttachHWND(wnd, xml);
}
