#include "Jacobi.h"

#include "Lapack.h"

namespace numerics {

Jacobi::Jacobi(const MatDoub& a)
{
    const int n = a.nrows();
    if (n == 0 || a.ncols() != n)
        return;
    lapack::ColumnMajor vectors = lapack::fromRows(a);
    std::vector<double> ascending;
    if (lapack::symmetricEigen(vectors, ascending) != 0)
        return;
    m_d = VecDoub(n);
    m_v = MatDoub(n, n);
    for (int j = 0; j < n; ++j) {
        const int from = n - 1 - j;
        m_d[j] = ascending[static_cast<std::size_t>(from)];
        for (int r = 0; r < n; ++r)
            m_v[r][j] = vectors.at(r, from);
    }
    m_ok = true;
}

} // namespace numerics
