#include "CMultipointMouseAssist.h"

#include "CZBSDKContactList.h"

namespace {

tagPOINT Truncated(float x, float y)
{
    return tagPOINT{static_cast<LONG>(x), static_cast<LONG>(y)};
}

void SetPosition(_GESTURE_EVENT& event, float x, float y)
{
    event.ptContact = ContactPointAt(event.ptContact, x, y);
}

}  // namespace

void CMultipointMouseAssist::Initialize(IZentaGesture* next, int board)
{
    m_pNext = next;
    m_nBoard = board;
}

boost::shared_ptr<CMouseAssistContact> CMultipointMouseAssist::GetMouseAssistForPointer(int pointer)
{
    std::lock_guard<std::mutex> guard(m_recordLock);
    auto active = m_active.find(pointer);
    if (active != m_active.end())
        return active->second;
    boost::shared_ptr<CMouseAssistContact> record;
    if (!m_spare.empty()) {
        record = m_spare.back();
        m_spare.pop_back();
    } else {
        record.reset(new CMouseAssistContact);
        record->m_getTarget.SetContactParent(m_nBoard);
    }
    m_active[pointer] = record;
    return record;
}

void CMultipointMouseAssist::FreeMouseAssistForPointer(int pointer)
{
    std::lock_guard<std::mutex> guard(m_recordLock);
    auto active = m_active.find(pointer);
    if (active == m_active.end())
        return;
    m_spare.push_back(active->second);
    m_active.erase(active);
}

size_t CMultipointMouseAssist::SpareRecords() const
{
    std::lock_guard<std::mutex> guard(m_recordLock);
    return m_spare.size();
}

int CMultipointMouseAssist::MouseAssistBegin(float& x, float& y, int pointer)
{
    if (!m_pNext)
        return 0;
    CMouseAssistContact& record = *GetMouseAssistForPointer(pointer);
    tagPOINT p = Truncated(x, y);
    const int result = record.m_getTarget.FindTarget(p);
    record.m_fLastX = x = float(p.x);
    record.m_fLastY = y = float(p.y);
    return result;
}

int CMultipointMouseAssist::AssistMove(CMouseAssistContact& record, float& x, float& y)
{
    tagPOINT display = Truncated(x, y);
    tagPOINT unclipped = display;
    const int result = record.m_getTarget.Move(display, display, unclipped);
    if (result == CGetTarget::kHold) {
        x = record.m_fLastX;
        y = record.m_fLastY;
    } else if (result == CGetTarget::kPost || result == CGetTarget::kPostAndAskAgain) {
        record.m_fLastX = x = float(display.x);
        record.m_fLastY = y = float(display.y);
    }
    return result;
}

int CMultipointMouseAssist::MouseAssistMove(float& x, float& y, int pointer)
{
    if (!m_pNext)
        return 0;
    const int result = AssistMove(*GetMouseAssistForPointer(pointer), x, y);
    return result == CGetTarget::kHold ? CGetTarget::kPost : result;
}

int CMultipointMouseAssist::MouseAssistEnd(float& x, float& y, int pointer)
{
    if (!m_pNext)
        return 0;
    CMouseAssistContact& record = *GetMouseAssistForPointer(pointer);
    record.m_getTarget.ContactUp();
    const int result = AssistMove(record, x, y);
    if (result != CGetTarget::kPost && result != CGetTarget::kHold)
        return result;
    FreeMouseAssistForPointer(pointer);
    return CGetTarget::kPost;
}

int CMultipointMouseAssist::DoMouseAssistOnList(CZBSDKContactList& list)
{
    CZBSDKContactList assisted;
    for (int i = 0; i < list.GetCount(); ++i) {
        CZBSDKContact contact;
        list.GetAt(i, contact);
        CZBSDKWnd window;
        ZBSDK_CONTACT_STATE state = ZBSDK_CONTACT_NONE;
        int id = 0;
        float x = 0, y = 0;
        contact.GetEssentialContactData(window, state, id, x, y);
        if (state == ZBSDK_CONTACT_DOWN) {
            MouseAssistBegin(x, y, id);
        } else if (state == ZBSDK_CONTACT_MOVE) {
            for (int n = 0; n < kMaxMovesPerList && MouseAssistMove(x, y, id) == CGetTarget::kPostAndAskAgain; ++n) {
            }
        } else if (state == ZBSDK_CONTACT_UP) {
            while (MouseAssistEnd(x, y, id) == CGetTarget::kPostAndAskAgain) {
            }
        } else {
            continue;
        }
        contact.SetXY(x, y);
        assisted.Add(contact);
    }
    list = assisted;
    return 1;
}

bool CMultipointMouseAssist::AssistsPointerGesture(const _GESTURE_EVENT& event) const
{
    return m_pNext && event.eType == GEST_POINT;
}

int CMultipointMouseAssist::GestureBegin(_GESTURE_EVENT& event)
{
    if (AssistsPointerGesture(event)) {
        float x = event.ptContact.X(), y = event.ptContact.Y();
        MouseAssistBegin(x, y, kGesturePointer);
        SetPosition(event, x, y);
    }
    return m_pNext ? m_pNext->GestureBegin(event) : 0;
}

int CMultipointMouseAssist::GestureMove(_GESTURE_EVENT& event)
{
    if (!AssistsPointerGesture(event))
        return m_pNext ? m_pNext->GestureMove(event) : 0;
    return PlayPointerGesture(event, false);
}

int CMultipointMouseAssist::GestureEnd(_GESTURE_EVENT& event)
{
    if (!AssistsPointerGesture(event))
        return m_pNext ? m_pNext->GestureEnd(event) : 0;
    return PlayPointerGesture(event, true);
}

int CMultipointMouseAssist::PlayPointerGesture(_GESTURE_EVENT& event, bool ending)
{
    int result;
    do {
        float x = event.ptContact.X(), y = event.ptContact.Y();
        result = ending ? MouseAssistEnd(x, y, kGesturePointer) : MouseAssistMove(x, y, kGesturePointer);
        SetPosition(event, x, y);
        if (ending && result == CGetTarget::kPost)
            m_pNext->GestureEnd(event);
        else
            m_pNext->GestureMove(event);
    } while (result == CGetTarget::kPostAndAskAgain);
    return 1;
}
