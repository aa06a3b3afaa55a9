#pragma once
// LU decomposition with row pivots of a square matrix (LAPACK dgetrf), and the solves on it.
// ok() is false when the matrix is not square, is empty, holds a non-finite element or is
// singular (a zero pivot); every solve then fails. A solve also fails when its result is not
// finite. Immutable after construction.

#include "NrContainers.h"

#include "Lapack.h"

namespace numerics {

class LUdcmp {
public:
    explicit LUdcmp(const MatDoub& a);

    bool ok() const { return m_ok; }

    // x = a⁻¹ · b.
    bool solve(const VecDoub& b, VecDoub& x) const;
    // x = a⁻¹ · b for every column of b.
    bool solve(const MatDoub& b, MatDoub& x) const;
    bool inverse(MatDoub& ainv) const;
    // The determinant; 0 when the decomposition failed.
    double det() const;

private:
    bool solveColumns(lapack::ColumnMajor& b) const;

    int m_n;
    bool m_ok = false;
    lapack::ColumnMajor m_lu;
    std::vector<int> m_pivots;
};

} // namespace numerics
