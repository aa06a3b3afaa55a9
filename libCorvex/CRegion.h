#pragma once
// An image region found by the infrared-pen finder, and a fixed list of them. A region owns its
// three buffers; copies are deep. No locks: each region belongs to one board's capture thread.

#include <cstdint>

class CRegion {
public:
    CRegion() = default;
    // Deep: each present buffer of `other` is copied into a new one sized from the bounds.
    CRegion(const CRegion& other);
    // Frees this region's buffers, then copies as the copy constructor does.
    CRegion& operator=(const CRegion& other);
    ~CRegion();

    // True when the four bounds are equal; centre, thresholds and buffers do not count.
    bool operator==(const CRegion& other) const;
    bool operator!=(const CRegion& other) const { return !(*this == other); }

    // Copies the other's scalars and deep-copies its present buffers into this region, whose own
    // buffers are freed first.
    void Allocate(const CRegion& other);
    // Frees the three buffers and nulls them.
    void Deallocate();

    int16_t m_sLeft = 0;              // bounding box, right and bottom inclusive
    int16_t m_sTop = 0;
    int16_t m_sRight = 0;
    int16_t m_sBottom = 0;
    int16_t m_sCenX = 0;              // centre column and row
    int16_t m_sCenY = 0;
    uint8_t m_ucDiffThresh = 0;       // threshold of the difference segmentation behind the region
    uint8_t m_ucIntThresh = 0;        // threshold of the intensity segmentation
    uint8_t* m_pucEdge = nullptr;     // edge map over the box, may be null
    uint8_t* m_pucMask = nullptr;     // membership mask over the box, may be null
    int8_t* m_pcDiff = nullptr;       // frame difference over the box, may be null
    int32_t m_nSize = 0;              // bytes of each buffer; 0 marks a rejected region
    uint8_t m_bMerged = 0;            // merged into a tracked target this frame

    // Bytes of a buffer as the bounds give it: box width times box height, 0 for an empty box.
    int BoxBytes() const;

private:
    void CopyFrom(const CRegion& other);
};

// Up to ten regions; the first m_sCount are in use.
class CRegionList {
public:
    static const int kCapacity = 10;

    CRegionList() = default;
    CRegionList(const CRegionList&) = default;
    CRegionList& operator=(const CRegionList&) = default;
    ~CRegionList();

    // Frees the buffers of the entries in use and sets the count to 0.
    void Deallocate();

    CRegion m_aRegions[kCapacity];
    int16_t m_sCount = 0;
};
