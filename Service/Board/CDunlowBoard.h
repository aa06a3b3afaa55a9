#pragma once
// The group of up to three large camera boards (model 149) that make one wall: each member sits
// in the panel slot its "PanelIndex" setting names, its two cameras are numbered across the group
// in slot order, and the members are polled for angle reports in cycles: when the last member has
// answered, all are cleared and asked again. The group also keeps the largest triangulation
// residuals of its members.
//
// Ownership and threads: the router and every member hold the group by shared pointer, so a
// member's data thread that took it keeps it alive while it decodes. One lock (m_csGroup) guards
// membership, the camera entries, the residuals and the end of a cycle; a member's decoder holds
// it while it stores a report (GroupLock). Members are not owned: the router removes a board
// before it destroys it.

#include <memory>

#include "CSCriticalSection.h"
#include "CSerialProtocol2StreamAnalyzer.h"

class CDunlowBoard : public std::enable_shared_from_this<CDunlowBoard> {
public:
    static constexpr int kSlots = 3;
    static constexpr int kCamerasPerBoard = 2;

    explicit CDunlowBoard(int id);
    ~CDunlowBoard();
    CDunlowBoard(const CDunlowBoard&) = delete;
    CDunlowBoard& operator=(const CDunlowBoard&) = delete;

    // Puts the board in the slot of its panel index (moving it there when it sat in another),
    // links it and numbers its cameras, and starts its part of the cycle. False for no board, a
    // full group, or a panel index outside 0..2. The group must be held by a shared pointer.
    bool AddBoard(CSerialProtocol2StreamAnalyzer* board);
    // False when the board is no member.
    bool RemoveBoard(CSerialProtocol2StreamAnalyzer* board);
    void ClearBoard(int slotIndex);
    void ClearAllBoards();
    // True when every member has reported since its last clear (also for no members).
    bool HaveAllBoardsReported();
    // The group's joint step; nothing to do in this system.
    void MultiTouchAlgorithm() {}
    // When every member has reported: the joint step and a new cycle. Called by a member's
    // decoder after it stored its report.
    void CompleteCycleIfAllReported();
    void UpdateTriangulationResiduals();

    int GetDunlowID() const { return m_nID; }
    unsigned char GetNumberOfBoards();
    // The member in the slot (null when empty), and the camera entry of the group camera.
    CSerialProtocol2StreamAnalyzer* GetBoard(int slotIndex);
    tag_CAMERA* GetMemberCamera(int camera);
    double GetTriangulationResidualX();
    double GetTriangulationResidualY();
    // The lock a member's decoder holds while it writes its camera records.
    CSCriticalSection& GroupLock() { return m_csGroup; }

private:
    bool RemoveBoard(CSerialProtocol2StreamAnalyzer*& slot, int slotIndex);
    // The member's queries that start its part of a cycle.
    static void Restart(CSerialProtocol2StreamAnalyzer* board);

    const int m_nID;
    // Guards everything below.
    CSCriticalSection m_csGroup;
    CSerialProtocol2StreamAnalyzer* m_pBoards[kSlots] = {};
    unsigned char m_nBoards = 0;
    tag_CAMERA* m_pMemberCameras[kSlots * kCamerasPerBoard] = {};
    double m_dResidualX = 0.0;
    double m_dResidualY = 0.0;
};
