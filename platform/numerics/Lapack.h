#pragma once
// The LAPACK calls the numerics module makes, on column-major buffers. Internal to the module:
// callers use SVD and LUdcmp. Every function returns LAPACK's info status (0 on success).
// Reentrant: reference LAPACK keeps no state between calls.

#include "NrContainers.h"

#include <vector>

namespace numerics {
namespace lapack {

// A matrix laid out column after column, as LAPACK takes it.
struct ColumnMajor {
    int rows = 0;
    int cols = 0;
    std::vector<double> values;

    ColumnMajor() = default;
    ColumnMajor(int r, int c);
    double& at(int r, int c) { return values[static_cast<std::size_t>(c) * rows + r]; }
    double at(int r, int c) const { return values[static_cast<std::size_t>(c) * rows + r]; }
};

ColumnMajor fromRows(const MatDoub& a);
MatDoub toRows(const ColumnMajor& a);

// dgesvd: a = u · diag(s) · vt with u m × min(m, n), s descending and vt the full n × n.
// a is destroyed.
int svd(ColumnMajor& a, ColumnMajor& u, std::vector<double>& s, ColumnMajor& vt);

// dgetrf: a (square) becomes its LU factors with row pivots. info > 0: a zero pivot.
int luFactor(ColumnMajor& a, std::vector<int>& pivots);

// dgetrs: b becomes the solution of a · x = b from luFactor's result.
int luSolve(const ColumnMajor& lu, const std::vector<int>& pivots, ColumnMajor& b);

} // namespace lapack
} // namespace numerics
