#pragma once
// One camera's working state of the strip and bezel pen finders, kept from frame to frame. The six
// image buffers (W x H each) exist from Initialize on; everything else is fixed-size. No locks:
// the record belongs to one board's capture thread.

#include <cstdint>

#include "CTarget.h"

class CImPData {
public:
    static const unsigned short kMaxWidth = 640;
    static const unsigned short kMaxHeight = 480;
    static const unsigned short kMaxBezelRows = 20;
    static const unsigned short kDownsampleRows = 7;

    CImPData();
    virtual ~CImPData();
    CImPData(const CImPData&) = delete;
    CImPData& operator=(const CImPData&) = delete;

    // False, nothing changed, for a width outside 1..640 or a height outside 1..480. True, nothing
    // changed, when the height equals the current one (the width stays). Otherwise stores both,
    // fills the row table for a height of 7, and allocates the buffers anew, zeroed.
    bool Initialize(unsigned short width, unsigned short height);
    // Allocates and zeroes the six buffers for the current size (freeing former ones).
    void Allocate();
    // Frees the six buffers and nulls them.
    void Deallocate();

    void SetBezelColumn(unsigned short start, unsigned short end);
    void GetBezelColumn(unsigned short& start, unsigned short& end) const;
    void GetBufferSize(unsigned short& width, unsigned short& height) const;
    void GetBezelBufferSize(unsigned short& width, unsigned short& rows) const;

    // Size of the buffer the diagnostics users allocate: W*rows + 7*W*H + 9676 bytes.
    unsigned long GetDiagnosticsDataSize() const;
    // Writes W*rows + 7*W*H + 6796 diagnostics bytes (little-endian, no padding between parts);
    // nothing for a null destination.
    void SerializeDiagnostics(unsigned char* destination) const;
    // Reads them back in the same order into this record, whose sizes must match the writer's.
    void DeserializeDiagnostics(const unsigned char* source);

    CTarget m_stTarget;                 // this frame's target
    CTarget m_stPrevTarget;             // previous frame's target
    CTarget m_stMotionTarget;           // extent of the last motion run found
    CTarget m_stWindowTarget;           // predicted search window
    unsigned short m_usBezelColStart = 0;
    unsigned short m_usBezelColEnd = kMaxWidth;
    unsigned short m_usHeight = 0;
    unsigned short m_usWidth = 0;
    unsigned short m_usBezelRows = kMaxBezelRows;
    unsigned char* m_pucImage = nullptr;         // current image
    unsigned char* m_pucPrevImage = nullptr;     // previous image
    unsigned char* m_pucBackground = nullptr;    // background image
    uint32_t* m_punBackgroundAcc = nullptr;      // background accumulator, 16.16 fixed point
    int16_t* m_psDiffBackground = nullptr;       // difference against the background
    int16_t* m_psDiffPrevious = nullptr;         // difference against the previous image
    unsigned char m_ucColumnMap[kMaxWidth];
    unsigned char m_ucColumnMapDilated[kMaxWidth];
    unsigned char m_ucRowMap[kMaxHeight];
    unsigned char m_ucRowMapDilated[kMaxHeight];
    int32_t m_nColumnGradient[kMaxWidth];
    int32_t m_nRowGradient[kMaxHeight];
    int16_t m_sStripMidLine[kMaxWidth];          // bezel mid-line row of each column
    unsigned char m_ucBezelStrip[kMaxBezelRows * kMaxWidth];  // m_usBezelRows rows of W bytes
    unsigned short m_usDownsampleRows[kDownsampleRows];       // strip row of each image row

private:
    unsigned long GetDiagnosticsBytesWritten() const;
};
