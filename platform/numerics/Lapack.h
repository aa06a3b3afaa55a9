#pragma once
// The LAPACK and BLAS calls, on column-major buffers. Most callers use SVD and LUdcmp; the camera
// geometry calls eigen, solve and multiply directly. Every function returning int returns LAPACK's
// info status (0 on success).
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

// dgeev: the eigenvalues (real and imaginary parts, in LAPACK's order) and the right eigenvectors
// (column j belongs to eigenvalue j; a complex pair takes two columns) of the square a; left
// eigenvectors are not computed. workLength doubles of work (LAPACK ends the program below 4·n),
// or LAPACK's own choice when it is 0 or less. a is destroyed. An a with a NaN or infinite entry gives -4 without calling LAPACK,
// whose error handler would end the program.
int eigen(ColumnMajor& a, std::vector<double>& real, std::vector<double>& imaginary,
          ColumnMajor& right, int workLength = 0);

// dsyev: the eigenvalues of the symmetric a in ascending order; a becomes the matching
// orthonormal eigenvectors, one per column. Only a's upper triangle is read. A non-finite entry
// gives -4 without calling LAPACK.
int symmetricEigen(ColumnMajor& a, std::vector<double>& values);

// dgesv: b becomes the solution of a · x = b; a (square) becomes its LU factors with row pivots.
// info > 0: a is singular.
int solve(ColumnMajor& a, std::vector<int>& pivots, ColumnMajor& b);

// dgemm: the product a · b (a.cols must equal b.rows).
ColumnMajor multiply(const ColumnMajor& a, const ColumnMajor& b);

} // namespace lapack
} // namespace numerics
