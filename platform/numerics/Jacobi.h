#pragma once
// Eigen-decomposition of a real symmetric matrix (LAPACK dsyev): the eigenvalues d in descending
// order and the matching unit eigenvectors as the columns of v. Only the upper triangle of the
// input is read. ok() is false when the matrix is not square, is empty, holds a non-finite
// element or LAPACK did not converge; d and v are then empty. Immutable after construction.

#include "NrContainers.h"

namespace numerics {

class Jacobi {
public:
    explicit Jacobi(const MatDoub& a);

    bool ok() const { return m_ok; }
    const VecDoub& d() const { return m_d; }
    const MatDoub& v() const { return m_v; }

private:
    bool m_ok = false;
    VecDoub m_d;
    MatDoub m_v;
};

} // namespace numerics
