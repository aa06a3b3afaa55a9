#pragma once
// Asynchronous message of a camera board's edge orientation points. Content: the board
// number; for each point set (top, bottom, left, right edge) its row and column counts and
// rows x columns floats row after row (none unless both counts are above 0); the four further
// values as floats.
//
// The message owns its own copy of the matrices; a set with no matrix is sent as zeros.

#include "CAsyncMessageBase.h"
#include "ZBSDKTypes.h"

class CEdgeOrientPtsMessage : public CAsyncMessageBase {
public:
    // Copies every matrix of `points` row by row (no points for null).
    explicit CEdgeOrientPtsMessage(int id, int board = 0, const CEdgeOrientPoints* points = nullptr);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int board, const CEdgeOrientPoints* points);

    // The board number and the points; either pointer may be null. The record receives the
    // message's matrices without copies (valid while the message lives) and a clear owns flag;
    // matrices it owned before are freed first.
    void GetEdgeOrientData(int* board, CEdgeOrientPoints* points);

    // 4 + 32 + 16 + 4 per float carried.
    unsigned long GetContentSize() override;
    void SerializeContent(char** cursor) override;
    // Replaces the held points. Refuses counts whose floats do not fit in what is left.
    bool DeserializeContent(char** cursor) override;

private:
    int m_boardNumber;
    CEdgeOrientPoints m_points;  // owns its matrices
};
