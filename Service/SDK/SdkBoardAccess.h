#pragma once
// How the SDK server's hooks reach a board's running object.

#include <cwchar>

#include "CGlobals.h"
#include "CServiceSettings.h"
#include "CZENTABoard.h"
#include "NewTCPHeedraApp.h"
#include "ZBSDKString.h"

namespace sdkboards {

// A board number no higher than the records' count (the callers check the lower end).
inline bool IsKnownBoard(int board)
{
    return board <= ServiceSettings().GetBoardCount();
}

// The socket application of an SDK client; null for none.
inline NewTCPHeedraApp* SocketApp(int clientId)
{
    return dynamic_cast<NewTCPHeedraApp*>(SdkRegistry().HeedraAppList().HeedraAppFromID(clientId));
}

// Runs `use` on the board's object while the router keeps it alive (its board-object lock is
// held); nothing for a board number beyond the records or a board without an object. True when
// `use` ran.
template <typename Use>
bool WithBoardObject(int board, Use use)
{
    if (board < 1 || board > ServiceSettings().GetBoardCount())
        return false;
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    CZENTABoard* object = ServiceSettings().GetBoardCZENTABoardPtr(board);
    if (!object)
        return false;
    use(*object);
    return true;
}

// The router's notice of a changed setting, the store not read again.
inline void NotifyRouter(int board, int code)
{
    theApp_G.m_boardRouter.HandleSettingChange(board, code, false);
}

// A copy of the text handed to the client's string.
inline void CopyOut(const CAtlString& text, CZBSDKStringT<wchar_t>& out)
{
    const size_t length = static_cast<size_t>(text.GetLength());
    wchar_t* copy = new wchar_t[length + 1];
    std::wmemcpy(copy, text.GetString(), length);
    copy[length] = L'\0';
    out.Reset(copy);
}

}  // namespace sdkboards
