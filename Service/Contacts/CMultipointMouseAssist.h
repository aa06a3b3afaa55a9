#pragma once
// Target assistance of the single-pointer road for multi-point contacts: as a gesture chain stage
// for the pointer gesture (pointer 1) and as a filter of whole contact lists before they go to the
// mouse. Each pointer under way has a record of its own, taken from a pool of spare records and
// returned at the contact's end. The chain stage runs on the thread that delivers gesture events
// (the gesture framework's thread when recognition is on), the list filter on the board's data
// thread: their records differ by key, and the record lock guards the active and spare sets.

#include <list>
#include <map>
#include <mutex>

#include <boost/shared_ptr.hpp>

#include "CGetTarget.h"
#include "CZentaGestureStage.h"

class CZBSDKContactList;

// One pointer's target assistance and the last position handed out for it.
class CMouseAssistContact {
public:
    virtual ~CMouseAssistContact() = default;

    CGetTarget m_getTarget;
    float m_fLastX = 0.0f;
    float m_fLastY = 0.0f;
};

class CMultipointMouseAssist : public CZentaGestureStage {
public:
    // How often one list's move of one contact is assisted at most.
    static constexpr int kMaxMovesPerList = 7;

    // Sets the next stage (not owned) and the board whose settings new records read.
    void Initialize(IZentaGesture* next, int board);

    // The pointer's active record; else a spare one, or a new one; entered as active.
    boost::shared_ptr<CMouseAssistContact> GetMouseAssistForPointer(int pointer);
    // The pointer's active record, if any, goes back to the spares.
    void FreeMouseAssistForPointer(int pointer);

    // Without a next stage these do nothing and return 0. Otherwise they may move (x, y):
    // a contact down; the target assistance's result.
    int MouseAssistBegin(float& x, float& y, int pointer);
    // A move; 0, or 2 when more played-back points follow.
    int MouseAssistMove(float& x, float& y, int pointer);
    // An up; 0, or 2 when more played-back points follow. The record is freed after the last.
    int MouseAssistEnd(float& x, float& y, int pointer);
    // Assists every contact of the list in place; contacts neither down, moving nor up are left
    // out. Returns 1.
    int DoMouseAssistOnList(CZBSDKContactList& list);

    // Pointer gestures are assisted (several moves may reach the next stage in one call); other
    // events are passed on. Move and end of pointer gestures return 1, others the next stage's result.
    int GestureBegin(_GESTURE_EVENT& event) override;
    int GestureMove(_GESTURE_EVENT& event) override;
    int GestureEnd(_GESTURE_EVENT& event) override;

    size_t SpareRecords() const;

private:
    // The pointer of the chain's gesture.
    static constexpr int kGesturePointer = 1;

    // Moves (x, y) through the record's Move and applies its result; Move's result.
    int AssistMove(CMouseAssistContact& record, float& x, float& y);
    bool AssistsPointerGesture(const _GESTURE_EVENT& event) const;
    // Hands the assisted pointer gesture's moves (and, when ending, its end) to the next stage
    // until the assistance has no more played-back points; 1.
    int PlayPointerGesture(_GESTURE_EVENT& event, bool ending);

    IZentaGesture* m_pNext = nullptr;
    mutable std::mutex m_recordLock;
    std::map<int, boost::shared_ptr<CMouseAssistContact>> m_active;  // guarded by m_recordLock
    std::list<boost::shared_ptr<CMouseAssistContact>> m_spare;  // guarded by m_recordLock
    int m_nBoard = 0;
};
