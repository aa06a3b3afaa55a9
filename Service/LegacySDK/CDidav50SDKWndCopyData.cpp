// Copy-data records of the legacy window. Each record is checked against its byte count before a
// word of it is read.
#include "CDidav50SDKWnd.h"

#include <cstring>
#include <vector>

#include "BoardTypes.h"
#include "CGlobals.h"
#include "ServiceLog.h"

namespace {

constexpr uint32_t kCopyWordBytes = 4;
constexpr uint32_t kRectangleBytes = 20;
constexpr uint32_t kOrientHeaderBytes = 12;
constexpr uint64_t kOrientPointBytes = 16;
constexpr uint64_t kCopyMaxOrientationPoints = 80;
constexpr int kFirstDisplay = 0;

enum : uint32_t {
    kRemoteToolChange = 101,
    kRemoteContactDown = 102,
    kRemoteContactMove = 103,
    kRemoteContactUp = 104,
    kRemoteAppUpdate = 105,
    kRemoteXmlAnnotation = 106,
    kOrientationPoints = 107,
    kDisplayRectangle = 108,
    kDisplayName = 109,
    kPenTrayStrip = 110,
    kDisplayStrip = 111,
    kCustomStrip = 112,
    kWindowRegistration = 1035,
    kNonprojRegistration = 1038,
    kOrientRegistration = 1079,
};

// Words a remote record needs.
constexpr uint32_t kRemoteToolWords = 6;
constexpr uint32_t kRemoteContactWords = 3;

HWND WindowOf(uint32_t word)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(word));
}

unsigned int LowWordOf(uint32_t word)
{
    return word & CDidav50SDKWnd::kWordMask;
}

// The wide text that starts at word `first`; false when no 0 character ends it inside the record.
bool WideText(const uint32_t* words, uint32_t count, uint32_t first, CAtlString& text)
{
    std::wstring characters;
    for (uint32_t i = first; i < count; ++i) {
        if (words[i] == 0) {
            text = CAtlString(characters.c_str());
            return true;
        }
        characters.push_back(static_cast<wchar_t>(words[i]));
    }
    return false;
}

// The legacy socket client named by a record word (its connection id); null when it is gone.
CBoardClient* SocketClient(uint32_t word)
{
    return theApp_G.m_socketHandler.FindClientById(word);
}

}  // namespace

long CDidav50SDKWnd::On_WM_COPYDATA(HWND sender, const LegacyCopyData* record)
{
    if (!record || (record->byteCount && !record->data))
        return 0;
    // The words are copied so that the caller's data needs no alignment.
    const uint32_t byteCount = record->byteCount;
    const uint32_t count = byteCount / kCopyWordBytes;
    std::vector<uint32_t> copy(count);
    if (count)
        std::memcpy(copy.data(), record->data, count * kCopyWordBytes);
    const uint32_t* words = copy.data();
    switch (record->kind) {
    case kRemoteToolChange:
        OnRemoteToolRecord(words, count);
        return 0;
    case kRemoteContactDown:
    case kRemoteContactMove:
    case kRemoteContactUp:
        OnRemoteContactRecord(record->kind, words, count);
        return 0;
    case kRemoteAppUpdate:
        theApp_G.m_oldWndSDK.OnRemoteRequestAppUpdate();
        return 0;
    case kRemoteXmlAnnotation:
        return OnRemoteXmlRecord(words, count);
    case kOrientationPoints:
        OnOrientationPoints(words, byteCount);
        return 0;
    case kDisplayRectangle:
    case kPenTrayStrip:
    case kDisplayStrip:
    case kCustomStrip:
        OnBoardRectangle(record->kind, words, byteCount);
        return 0;
    case kDisplayName:
        OnDisplayName(words, byteCount);
        return 0;
    case kWindowRegistration:
        OnWindowRegistration(sender, words, count);
        return 0;
    case kNonprojRegistration:
        OnNonprojRegistration(words, count);
        return 0;
    case kOrientRegistration:
        OnOrientRegistration(words, count);
        return 0;
    default:
        return 0;
    }
}

void CDidav50SDKWnd::OnRemoteToolRecord(const uint32_t* words, uint32_t count)
{
    if (count < kRemoteToolWords)
        return;
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"REMOTE: TOOL CHANGE");
    theApp_G.m_oldWndSDK.OnRemoteToolChange(words[0], static_cast<unsigned short>(LowWordOf(words[1])), words[2],
                                            static_cast<unsigned short>(LowWordOf(words[3])), words[4] != 0,
                                            words[5] != 0);
}

void CDidav50SDKWnd::OnRemoteContactRecord(uint32_t kind, const uint32_t* words, uint32_t count)
{
    if (count < kRemoteContactWords)
        return;
    // The point's words are signed coordinates.
    const tagPOINT point{static_cast<LONG>(static_cast<int32_t>(words[1])),
                         static_cast<LONG>(static_cast<int32_t>(words[2]))};
    OldWndSDK& registry = theApp_G.m_oldWndSDK;
    if (kind == kRemoteContactDown)
        registry.OnRemoteContactDown(words[0], point);
    else if (kind == kRemoteContactMove)
        registry.OnRemoteContactMove(words[0], point);
    else
        registry.OnRemoteContactUp(words[0], point);
}

long CDidav50SDKWnd::OnRemoteXmlRecord(const uint32_t* words, uint32_t count)
{
    CAtlString xml;
    if (count < 1 || !WideText(words, count, 1, xml))
        return 0;
    return theApp_G.m_oldWndSDK.OnRemoteXMLAnnotation(words[0], xml.GetString());
}

void CDidav50SDKWnd::OnOrientationPoints(const uint32_t* words, uint32_t byteCount)
{
    if (byteCount <= kOrientHeaderBytes)
        return;
    const uint64_t width = words[1];
    const uint64_t height = words[2];
    if (width < 1 || height < 1 || width * height > kCopyMaxOrientationPoints ||
        byteCount != kOrientHeaderBytes + kOrientPointBytes * width * height)
        return;
    const int board = static_cast<int>(words[0]);
    std::vector<tagCORRECTINFO> points(width * height);
    static_assert(sizeof(tagCORRECTINFO) == kOrientPointBytes, "a correction point is 16 bytes");
    std::memcpy(points.data(), words + kOrientHeaderBytes / kCopyWordBytes, points.size() * sizeof(tagCORRECTINFO));
    ServiceSettings().SetBoardOrientationPoints(board, static_cast<int>(width), static_cast<int>(height), points.data(),
                                         kFirstDisplay);
    ServiceSettings().SaveBoardOrientationPoints(board, kFirstDisplay);
}

void CDidav50SDKWnd::OnBoardRectangle(uint32_t kind, const uint32_t* words, uint32_t byteCount)
{
    if (byteCount != kRectangleBytes)
        return;
    const int board = static_cast<int>(words[0]);
    tagRECT rect;
    rect.left = static_cast<LONG>(words[1]);
    rect.right = static_cast<LONG>(words[2]);
    rect.top = static_cast<LONG>(words[3]);
    rect.bottom = static_cast<LONG>(words[4]);
    CServiceSettings& settings = ServiceSettings();
    switch (kind) {
    case kDisplayRectangle:
        settings.SetBoardDisplayRectangle(board, rect, kFirstDisplay);
        settings.SaveBoardDisplayRectangle(board, kFirstDisplay);
        break;
    case kPenTrayStrip:
        settings.SetBoardPenTrayStripRectangle(board, rect);
        settings.SaveBoardPenTrayStripRectangle(board);
        break;
    case kDisplayStrip:
        settings.SetBoardDisplayStripRectangle(board, rect);
        settings.SaveBoardDisplayStripRectangle(board);
        break;
    default:
        settings.SetBoardCustomStripRectangle(board, rect);
        settings.SaveBoardCustomStripRectangle(board);
        break;
    }
}

void CDidav50SDKWnd::OnDisplayName(const uint32_t* words, uint32_t byteCount)
{
    CAtlString name;
    if (!WideText(words, byteCount / kCopyWordBytes, 1, name))
        return;
    const int board = static_cast<int>(words[0]);
    ServiceSettings().SetBoardDisplayName(board, name, kFirstDisplay);
    ServiceSettings().SaveBoardDisplayName(board, kFirstDisplay);
}

void CDidav50SDKWnd::OnWindowRegistration(HWND sender, const uint32_t* words, uint32_t count)
{
    // The counts that carry a registration, and where their optional words are.
    const bool known = count == 4 || count == 7 || count == 8 || count == 9 || count == 10 || count == 12 ||
                       count == 15;
    if (!known)
        return;
    const HWND window = WindowOf(words[0]);
    const unsigned int down = LowWordOf(words[1]);
    const unsigned int move = LowWordOf(words[2]);
    const unsigned int up = LowWordOf(words[3]);
    HWND proxy = sender;
    unsigned int clientMessage = 0;
    bool flagA = false;
    bool flagB = true;
    bool flagC = false;
    CBoardClient* client = nullptr;
    bool fromSocket = false;
    unsigned int proxyMessage = 0;
    if (count >= 7) {
        proxy = WindowOf(words[4]);
        clientMessage = LowWordOf(words[5]);
        flagB = words[6] != 0;
    }
    if (count == 12)
        flagA = words[7] != 0;
    if (count == 9 || count == 10 || count == 15) {
        flagC = words[7] != 0;
        fromSocket = true;
        client = SocketClient(words[8]);
    }
    if (count == 10 || count == 15)
        proxyMessage = LowWordOf(words[9]);
    if (count == 15)
        flagA = words[10] != 0;
    OldWndSDK& registry = theApp_G.m_oldWndSDK;
    if (fromSocket && client)
        registry.RegOldSocketWnd(window, clientMessage, down, move, up, flagA, flagB, flagC, proxy, proxyMessage,
                                 client);
    else if (!fromSocket)
        registry.RegBrd50Wnd(sender, clientMessage, window, down, move, up, flagA, flagB, proxy, proxyMessage);
}

void CDidav50SDKWnd::OnNonprojRegistration(const uint32_t* words, uint32_t count)
{
    if (count != 5 && count != 6)
        return;
    CBoardClient* client = count == 6 ? SocketClient(words[5]) : nullptr;
    if (count == 6 && !client)
        return;
    theApp_G.m_oldWndSDK.RegBrd50NonprojApp(WindowOf(words[0]), LowWordOf(words[1]), LowWordOf(words[2]),
                                            LowWordOf(words[3]), LowWordOf(words[4]), client);
}

void CDidav50SDKWnd::OnOrientRegistration(const uint32_t* words, uint32_t count)
{
    if (count != 5)
        return;
    theApp_G.m_oldWndSDK.RegBrd50OrientApp(WindowOf(words[0]), LowWordOf(words[1]), LowWordOf(words[2]), LowWordOf(words[3]),
                                           LowWordOf(words[4]));
}
