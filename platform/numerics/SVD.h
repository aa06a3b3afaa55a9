#pragma once
// Singular value decomposition a = u · diag(w) · vᵀ of an m × n matrix (LAPACK dgesvd).
// u is m × k and w holds the k = min(m, n) singular values in descending order; v is n × n, its
// last n − k columns spanning what w does not describe (the null space of a wide matrix).
// ok() is false when the input is empty or holds a non-finite element, or LAPACK did not
// converge; u, w and v are then empty and solve() fails. Immutable after construction.

#include "NrContainers.h"

namespace numerics {

class SVD {
public:
    explicit SVD(const MatDoub& a);

    bool ok() const { return m_ok; }
    const MatDoub& u() const { return m_u; }
    const VecDoub& w() const { return m_w; }
    const MatDoub& v() const { return m_v; }

    // The bound below which a singular value counts as zero: max(m, n) · ε · w_max.
    double defaultThreshold() const;
    // The bound of the least-squares fits of the orientation mathematics: 0.5 · √(m + n + 1) · w_max · ε.
    double halfRootThreshold() const;
    // The reciprocal condition number w_min / w_max over all n columns (0 when the matrix has fewer
    // rows than columns, when w_max is not positive or the decomposition failed).
    double inv_condition() const;

    // x = v · w⁺ · uᵀ · b, w⁺ holding 1 / wᵢ where wᵢ > thresh and 0 elsewhere; a negative
    // thresh means defaultThreshold(). False when the decomposition failed or b has not m elements.
    bool solve(const VecDoub& b, VecDoub& x, double thresh = -1.0) const;

    // The pseudo-inverse (n × m) under the same rule; false when the decomposition failed.
    bool pseudoInverse(MatDoub& out, double thresh = -1.0) const;

    // The n × k matrix of the columns of v whose singular value is at or below thresh, in v's
    // order; the columns past min(m, n) count as singular value 0. A negative thresh means
    // halfRootThreshold(). Empty (0 × 0) when the decomposition failed.
    MatDoub nullspace(double thresh = -1.0) const;

private:
    double threshold(double thresh) const { return thresh < 0 ? defaultThreshold() : thresh; }

    int m_m;
    int m_n;
    bool m_ok = false;
    MatDoub m_u;
    VecDoub m_w;
    MatDoub m_v;
};

// True when every element is finite.
bool allFinite(const VecDoub& v);
bool allFinite(const MatDoub& a);

} // namespace numerics
