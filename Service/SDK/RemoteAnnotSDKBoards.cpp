// Remote boards: made on request, fed with contacts and tool changes, and given annotations as
// XML (to a window or the marker) or as a tool change and contacts.
#include <cmath>
#include <cwchar>
#include <vector>

#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "RemoteAnnotSDK.h"
#include "ServiceLog.h"
#include "ToolXMLAnnotation.h"

namespace {

constexpr int kMaxRemoteId = 255;
constexpr unsigned long kAnnotationIdMask = 31;
constexpr int kManyBoards = 31;

CAtlString RemotePath(unsigned long id)
{
    CAtlString path;
    path.Format(L"REMOTE%lu", id);
    return path;
}

// The board number of the remote id's record, made when missing; 0 when it cannot be made.
int RemoteBoardNumber(unsigned long id)
{
    const CAtlString path = RemotePath(id);
    const int known = ServiceSettings().FindBoardNumberFromDevicePath(path);
    if (known > 0)
        return known;
    const int made = ServiceSettings().FoundZENTABoard(path, true, false, false, path, BOARD_STATUS_CLOSED, 0, 0,
                                                CAtlString(), ZB_PRODUCT_FAMILY(3));
    return made > 0 ? made : 0;
}

// The board number of the remote id's record; 0 when it has none.
int ExistingRemoteBoardNumber(unsigned long id)
{
    const int known = ServiceSettings().FindBoardNumberFromDevicePath(RemotePath(id));
    return known > 0 ? known : 0;
}

enum class RemoteRecord { kMake, kExisting };

// Runs `use` on the remote board of the id, brought on line when it has no object, while the
// router keeps the object alive. A missing record is made only when asked and the id is a remote
// id. False when there is no record or no object.
template <typename Use>
bool WithRemoteBoard(unsigned long id, RemoteRecord record, Use use)
{
    const int board = record == RemoteRecord::kMake && id <= static_cast<unsigned long>(kMaxRemoteId)
                          ? RemoteBoardNumber(id)
                          : ExistingRemoteBoardNumber(id);
    if (board == 0)
        return false;
    if (!ServiceSettings().GetBoardCZENTABoardPtr(board))
        BoardRouter().BringBoardOnline(board);
    CCriticalSectionProtectScope boards(&BoardRouter().GetBoardObjectCS());
    CZENTABoard* object = ServiceSettings().GetBoardCZENTABoardPtr(board);
    if (!object)
        return false;
    use(*object, board);
    return true;
}

void QueueContact(CZENTABoard& board, long x, long y, int state)
{
    auto* event = new tagBOARDEVENT;
    event->kind = tagBOARDEVENT::kContact;
    event->x = static_cast<int32_t>(x);
    event->y = static_cast<int32_t>(y);
    event->state = state;
    board.AddBoardEventFromRemote(event);
}

void QueueTool(CZENTABoard& board, unsigned short tool, unsigned long colour, unsigned long width, bool filled,
               bool transparent)
{
    auto* event = new tagBOARDEVENT;
    event->kind = tagBOARDEVENT::kTool;
    event->tool = tool;
    event->colour = static_cast<uint32_t>(colour);
    event->width = static_cast<int32_t>(width);
    event->filled = filled ? 1 : 0;
    event->transparent = transparent ? 1 : 0;
    board.AddBoardEventFromRemote(event);
}

constexpr int kDown = 1;
constexpr int kBoardsMove = 2;
constexpr int kUp = 3;

// A decimal integer of the attribute: its leading digits, 0 for none, held within 32 bits.
long Number(const wchar_t* name, const CAtlString& tag)
{
    return ClampedXMLCoordinate(std::wcstoll(GetAttributeFromXMLTag(name, tag).GetString(), nullptr, 10));
}

// The corner `at` moved by `by`, held within 32 bits.
long Offset(long at, long by)
{
    return ClampedXMLCoordinate(static_cast<int64_t>(at) + by);
}

long Truncated(float value)
{
    return XMLCoordinate(value);
}

std::vector<float> Pairs(const CAtlString& points)
{
    std::vector<float> numbers;
    ReadXMLPointPairs(points, numbers);
    return numbers;
}

// A down at the first pair, a move at every further pair, an up at the last pair.
void InjectRemoteXMLPoints(CZENTABoard& board, const CAtlString& points)
{
    const std::vector<float> numbers = Pairs(points);
    if (numbers.size() < 2)
        return;
    QueueContact(board, Truncated(numbers[0]), Truncated(numbers[1]), kDown);
    for (size_t i = 2; i + 1 < numbers.size(); i += 2)
        QueueContact(board, Truncated(numbers[i]), Truncated(numbers[i + 1]), kBoardsMove);
    const size_t last = numbers.size() - 2;
    QueueContact(board, Truncated(numbers[last]), Truncated(numbers[last + 1]), kUp);
}

// The stroke colour, else the fill colour.
unsigned long ShapeColour(const CAtlString& tag)
{
    CAtlString colour = GetAttributeFromXMLTag(L"stroke", tag);
    if (colour.IsEmpty())
        colour = GetAttributeFromXMLTag(L"fill", tag);
    return ConvertXMLAttributeToColor(colour);
}

bool ShapeTransparent(const CAtlString& tag)
{
    return GetAttributeFromXMLTag(L"stroke-opacity", tag) == L"0.5";
}

bool ShapeFilled(const CAtlString& tag)
{
    return GetAttributeFromXMLTag(L"fill", tag) != L"none";
}

void QueueShapeTool(CZENTABoard& board, unsigned short tool, const CAtlString& tag, bool filled)
{
    QueueTool(board, tool, ShapeColour(tag), static_cast<unsigned long>(Number(L"stroke-width", tag)), filled,
              ShapeTransparent(tag));
}

void InjectRemoteXMLMouse(CZENTABoard& board, const CAtlString& tag)
{
    QueueTool(board, 0, 0, 3, true, false);
    const CAtlString contact = GetAttributeFromXMLTag(L"contact", tag);
    if (contact == L"stroke") {
        InjectRemoteXMLPoints(board, GetAttributeFromXMLTag(L"points", tag));
        return;
    }
    if (contact == L"move") {
        const std::vector<float> numbers = Pairs(GetAttributeFromXMLTag(L"points", tag));
        for (size_t i = 0; i + 1 < numbers.size(); i += 2)
            QueueContact(board, Truncated(numbers[i]), Truncated(numbers[i + 1]), kBoardsMove);
        return;
    }
    if (contact != L"down" && contact != L"up")
        return;
    const std::vector<float> numbers = Pairs(GetAttributeFromXMLTag(L"point", tag));
    if (numbers.size() >= 2)
        QueueContact(board, Truncated(numbers[0]), Truncated(numbers[1]), contact == L"down" ? kDown : kUp);
}

// A tool change and contacts for the annotation; false for a tag no injection knows.
bool InjectAnnotation(CZENTABoard& board, const CAtlString& name, const CAtlString& tag)
{
    if (name == L"polyline") {
        QueueShapeTool(board, 10, tag, true);
        InjectRemoteXMLPoints(board, GetAttributeFromXMLTag(L"points", tag));
    } else if (name == L"erase") {
        QueueTool(board, 15, 0xFFFFFF, static_cast<unsigned long>(Number(L"stroke-width", tag)), true, false);
        InjectRemoteXMLPoints(board, GetAttributeFromXMLTag(L"points", tag));
    } else if (name == L"rect") {
        QueueShapeTool(board, 12, tag, ShapeFilled(tag));
        const long x = Number(L"x", tag), y = Number(L"y", tag);
        QueueContact(board, x, y, kDown);
        QueueContact(board, Offset(x, Number(L"width", tag)), Offset(y, Number(L"height", tag)), kUp);
    } else if (name == L"ellipse") {
        QueueShapeTool(board, 13, tag, ShapeFilled(tag));
        const long cx = Number(L"cx", tag), cy = Number(L"cy", tag), rx = Number(L"rx", tag), ry = Number(L"ry", tag);
        QueueContact(board, Offset(cx, -rx), Offset(cy, -ry), kDown);
        QueueContact(board, Offset(cx, rx), Offset(cy, ry), kUp);
    } else if (name == L"line") {
        QueueShapeTool(board, 11, tag, ShapeFilled(tag));
        QueueContact(board, Number(L"x1", tag), Number(L"y1", tag), kDown);
        QueueContact(board, Number(L"x2", tag), Number(L"y2", tag), kUp);
    } else {
        return false;
    }
    return true;
}

// Whether a point list of the annotation holds more pairs than may be injected.
bool HasTooManyPairs(const CAtlString& tag)
{
    for (const wchar_t* name : {L"points", L"point"}) {
        const CAtlString points = GetAttributeFromXMLTag(name, tag);
        size_t pairs = 0;
        for (int i = 0; i < points.GetLength(); ++i)
            pairs += points[i] == L',';
        if (pairs > RemoteAnnotSDK::kMaxAnnotationPairs)
            return true;
    }
    return false;
}

}  // namespace

int RemoteAnnotSDK::OnCreateRemoteBoard()
{
    int id = -1;
    {
        std::lock_guard<std::mutex> guard(m_releasedLock);
        if (!m_releasedRemoteIds.empty()) {
            id = static_cast<int>(*m_releasedRemoteIds.begin());
            m_releasedRemoteIds.erase(m_releasedRemoteIds.begin());
        }
    }
    if (id < 0) {
        id = 0;
        while (id <= kMaxRemoteId && ServiceSettings().FindBoardNumberFromDevicePath(RemotePath(id)) > 0)
            ++id;
    }
    if (id > kMaxRemoteId)
        return -1;
    const int board = RemoteBoardNumber(static_cast<unsigned long>(id));
    if (board == 0)
        return -1;
    // The router makes the object and logs when it cannot.
    if (!ServiceSettings().GetBoardCZENTABoardPtr(board))
        BoardRouter().BringBoardOnline(board);
    if (!ServiceSettings().GetBoardCZENTABoardPtr(board))
        return -1;
    ZBDEBUGLOG(ZBLOG_SDK, L"Remote board created with id %d.", id);
    return id;
}

void RemoteAnnotSDK::ReleaseRemoteBoard(unsigned long id)
{
    const int board = ExistingRemoteBoardNumber(id);
    if (board == 0)
        return;
    BoardRouter().TakeBoardOffline(board, BOARD_STATUS_CLOSED);
    std::lock_guard<std::mutex> guard(m_releasedLock);
    m_releasedRemoteIds.insert(id);
}

void RemoteAnnotSDK::OnRemoteContactDown(unsigned long id, tagPOINT point)
{
    {
        ZBrdSDKLockAppData lock(*this);
        m_ContactWnd = CZBSDKWnd();
    }
    WithRemoteBoard(id, RemoteRecord::kMake,
                    [&](CZENTABoard& board, int) { QueueContact(board, point.x, point.y, kDown); });
}

void RemoteAnnotSDK::OnRemoteContactMove(unsigned long id, tagPOINT point)
{
    WithRemoteBoard(id, RemoteRecord::kMake,
                    [&](CZENTABoard& board, int) { QueueContact(board, point.x, point.y, kBoardsMove); });
}

void RemoteAnnotSDK::OnRemoteContactUp(unsigned long id, tagPOINT point)
{
    WithRemoteBoard(id, RemoteRecord::kMake,
                    [&](CZENTABoard& board, int) { QueueContact(board, point.x, point.y, kUp); });
}

void RemoteAnnotSDK::OnRemoteToolChange(unsigned long id, unsigned short tool, unsigned long colour,
                                        unsigned short width, bool filled, bool transparent)
{
    WithRemoteBoard(id, RemoteRecord::kMake,
                    [&](CZENTABoard& board, int) { QueueTool(board, tool, colour, width, filled, transparent); });
}

int RemoteAnnotSDK::OnRemoteXMLAnnotation(unsigned long id, const wchar_t* xml)
{
    const CAtlString tag(xml ? xml : L"");
    if (HasTooManyPairs(tag)) {
        ZBDEBUGLOG(ZBLOG_SDK, L"Remote XML annotation refused: more than %d point pairs.",
                   static_cast<int>(kMaxAnnotationPairs));
        return -1;
    }
    if (ServiceSettings().GetBoardCount() > kManyBoards)
        id &= kAnnotationIdMask;
    const CAtlString name = GetXMLTagName(tag);
    if (name == L"mouse" &&
        WithRemoteBoard(id, RemoteRecord::kExisting,
                        [&](CZENTABoard& board, int) { InjectRemoteXMLMouse(board, tag); }))
        return 2;

    const tagPOINT first = GetFirstPointFromXMLAnnotation(tag.GetString());
    const int remote = ExistingRemoteBoardNumber(id);
    bool windowFound = false;
    {
        ZBrdSDKLockAppData lock(*this);
        if (ZBHeedraWindow* window = HeedraAppList().HeedraWindowFromPoint(first)) {
            windowFound = true;
            if (window->GetAcceptXMLAnnots() && window->SendXMLAnnot(tag.GetString(), remote)) {
                ZBDEBUGLOG(ZBLOG_SDK, L"Remote XML annotation sent as XML.");
                return 1;
            }
        }
    }
    if (!windowFound) {
        tagPOINT point = first;
        const int active = ServiceSettings().FindActiveBoardNumberFromPoint(&point);
        if (active > 0) {
            CCriticalSectionProtectScope boards(&BoardRouter().GetBoardObjectCS());
            if (CZENTABoard* object = ServiceSettings().GetBoardCZENTABoardPtr(active)) {
                if (TryFallbackAnnotInjectionToMarkerOnBoard(object, active, tag.GetString()))
                    return 1;
                ZBDEBUGLOG(ZBLOG_SDK,
                           L"Remote XML annotation send failed, no heedra window and acetate not supposed to come up.");
                return -1;
            }
        }
    }
    bool known = false;
    if (!WithRemoteBoard(id, RemoteRecord::kExisting,
                         [&](CZENTABoard& board, int) { known = InjectAnnotation(board, name, tag); }))
        return -1;
    if (!known) {
        ZBDEBUGLOG(ZBLOG_SDK, L"Remote XML annotation send failed, XML not recognized.");
        return -1;
    }
    ZBDEBUGLOG(ZBLOG_SDK, L"Remote XML annotation sent as points.");
    return 2;
}

bool RemoteAnnotSDK::TryFallbackAnnotInjectionToMarkerOnBoard(CZENTABoard* board, int number, const wchar_t* xml)
{
    CShouldAcetateComeUpList decisions;
    BoardRouter().ShouldAcetateComeUp(board, decisions, true);
    decisions.KeepOnlyAction(ACETATE_COMES_UP);
    if (decisions.IsEmpty())
        return false;
    {
        ZBrdSDKLockAppData lock(*this);
        if (!HeedraAppList().GetMarkerApp())
            return false;
    }
    // The board becomes current before the registry lock is taken (the router's order).
    BoardRouter().MakeBoardCurrent(board);
    ZBrdSDKLockAppData lock(*this);
    SendBringUpAcetateOnTiles(number, decisions);
    ZBHeedraApp* marker = HeedraAppList().GetMarkerApp();
    if (!marker)
        return false;
    marker->SendXMLAnnot(xml, number);
    return true;
}
