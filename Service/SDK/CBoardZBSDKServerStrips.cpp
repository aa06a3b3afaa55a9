// Command strips: each strip's rectangle and button count, and each button's type and properties.
#include <cwctype>

#include "CBoardZBSDKServer.h"
#include "SdkBoardAccess.h"

namespace {

using sdkboards::IsKnownBoard;
using sdkboards::NotifyRouter;

constexpr int kMaxStripName = 64;

// The three strips the board knows: their settings and router notice.
struct KnownStrip {
    const wchar_t* name;
    tagRECT (CServiceSettings::*getRect)(int);
    void (CServiceSettings::*setRect)(int, tagRECT);
    void (CServiceSettings::*saveRect)(int);
    int (CServiceSettings::*getCount)(int);
    void (CServiceSettings::*setCount)(int, int);
    void (CServiceSettings::*saveCount)(int);
    int notice;
};

const KnownStrip kStrips[] = {
    {L"PenTrayStrip", &CServiceSettings::GetBoardPenTrayStripRectangle,
     &CServiceSettings::SetBoardPenTrayStripRectangle, &CServiceSettings::SaveBoardPenTrayStripRectangle,
     &CServiceSettings::GetBoardPenTrayStripButtonCount, &CServiceSettings::SetBoardPenTrayStripButtonCount,
     &CServiceSettings::SaveBoardPenTrayStripButtonCount, 19},
    {L"DisplayStrip", &CServiceSettings::GetBoardDisplayStripRectangle,
     &CServiceSettings::SetBoardDisplayStripRectangle, &CServiceSettings::SaveBoardDisplayStripRectangle,
     &CServiceSettings::GetBoardDisplayStripButtonCount, &CServiceSettings::SetBoardDisplayStripButtonCount,
     &CServiceSettings::SaveBoardDisplayStripButtonCount, 20},
    {L"CustomStrip", &CServiceSettings::GetBoardCustomStripRectangle,
     &CServiceSettings::SetBoardCustomStripRectangle, &CServiceSettings::SaveBoardCustomStripRectangle,
     &CServiceSettings::GetBoardCustomStripButtonCount, &CServiceSettings::SetBoardCustomStripButtonCount,
     &CServiceSettings::SaveBoardCustomStripButtonCount, 21},
};

const KnownStrip* FindStrip(const wchar_t* name)
{
    if (!name)
        return nullptr;
    for (const KnownStrip& strip : kStrips)
        if (CAtlString(name) == strip.name)
            return &strip;
    return nullptr;
}

// A strip name that may name a group of the store: ASCII letters and digits, 1 to 64 of them.
bool IsStripName(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    int length = 0;
    for (const wchar_t* at = name; *at; ++at, ++length)
        if (length >= kMaxStripName || *at > 0x7F || !std::iswalnum(static_cast<wint_t>(*at)))
            return false;
    return true;
}

CAtlString ButtonKey(int button, const wchar_t* suffix)
{
    CAtlString key;
    key.Format(L"Button%d%ls", button, suffix);
    return key;
}

void SaveButtonText(int board, const wchar_t* strip, int button, const wchar_t* suffix, const wchar_t* text)
{
    if (!IsKnownBoard(board) || !IsStripName(strip) || !text)
        return;
    ServiceSettings().SaveBoardString(board, ButtonKey(button, suffix), CAtlString(text), CAtlString(strip));
    if (const KnownStrip* known = FindStrip(strip))
        NotifyRouter(board, known->notice);
}

void LoadButtonText(int board, const wchar_t* strip, int button, const wchar_t* suffix, CZBSDKStringT<wchar_t>& out)
{
    if (!IsKnownBoard(board) || !IsStripName(strip))
        return;
    sdkboards::CopyOut(ServiceSettings().LoadBoardString(board, ButtonKey(button, suffix), CAtlString(), CAtlString(strip)),
                       out);
}

}  // namespace

void CBoardZBSDKServer::OnSetBoardStripDimensionsW(int board, const wchar_t* strip, int top, int left, int bottom,
                                                   int right, int buttonCount)
{
    const KnownStrip* known = FindStrip(strip);
    if (!IsKnownBoard(board) || !known)
        return;
    CServiceSettings& s = ServiceSettings();
    (s.*known->setRect)(board, tagRECT{left, top, right, bottom});
    (s.*known->saveRect)(board);
    (s.*known->setCount)(board, buttonCount);
    (s.*known->saveCount)(board);
    NotifyRouter(board, known->notice);
}

void CBoardZBSDKServer::OnGetBoardStripDimensionsW(int board, const wchar_t* strip, int& top, int& left, int& bottom,
                                                   int& right, int& buttonCount)
{
    const KnownStrip* known = FindStrip(strip);
    if (!IsKnownBoard(board) || !known)
        return;
    CServiceSettings& s = ServiceSettings();
    const tagRECT rect = (s.*known->getRect)(board);
    top = rect.top;
    left = rect.left;
    bottom = rect.bottom;
    right = rect.right;
    buttonCount = (s.*known->getCount)(board);
}

void CBoardZBSDKServer::OnSetBoardStripButtonTypeW(int board, const wchar_t* strip, int button, const wchar_t* type)
{
    SaveButtonText(board, strip, button, L"", type);
}

void CBoardZBSDKServer::OnGetBoardStripButtonTypeW(int board, const wchar_t* strip, int button,
                                                   CZBSDKStringT<wchar_t>& type)
{
    LoadButtonText(board, strip, button, L"", type);
}

void CBoardZBSDKServer::OnSetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                                         const wchar_t* properties)
{
    SaveButtonText(board, strip, button, L"_XMLProperties", properties);
}

void CBoardZBSDKServer::OnGetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                                         CZBSDKStringT<wchar_t>& properties)
{
    LoadButtonText(board, strip, button, L"_XMLProperties", properties);
}
