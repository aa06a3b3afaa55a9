#pragma once
// Picture attributes of the classic interface. The graphics context draws pictures without colour
// keys or colour matrices, so nothing here is kept.

#include "SDTypes.h"
#include "WinDefs.h"

#include <boost/shared_ptr.hpp>

// A 5 x 5 matrix, row by row, all zero when made.
class SDColorMatrix {
public:
    typedef boost::shared_ptr<float> Block;
    SDColorMatrix();
    virtual ~SDColorMatrix() = default;
    void SetToIdentity();
    // Both hand out the same block of 25 floats.
    Block GetRawMatrix() const { return m_block; }
    Block GetMutableRawMatrix() { return m_block; }

private:
    Block m_block;
};

class SDImageAttributes {
public:
    virtual ~SDImageAttributes() = default;
    virtual HRESULT SetColorKey(const Color& low, const Color& high, int adjustType);
    virtual HRESULT SetColorMatrix(const SDColorMatrix* matrix);
};
