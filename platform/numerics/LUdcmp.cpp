#include "LUdcmp.h"

#include "SVD.h"

#include <algorithm>
#include <cmath>

namespace numerics {

LUdcmp::LUdcmp(const MatDoub& a) : m_n(a.nrows())
{
    if (m_n == 0 || a.ncols() != m_n || !allFinite(a))
        return;
    m_lu = lapack::fromRows(a);
    m_ok = lapack::luFactor(m_lu, m_pivots) == 0;
}

bool LUdcmp::solveColumns(lapack::ColumnMajor& b) const
{
    if (!m_ok || b.rows != m_n || lapack::luSolve(m_lu, m_pivots, b) != 0)
        return false;
    return std::all_of(b.values.begin(), b.values.end(), [](double v) { return std::isfinite(v); });
}

bool LUdcmp::solve(const VecDoub& b, VecDoub& x) const
{
    if (b.size() != m_n)
        return false;
    lapack::ColumnMajor column(m_n, 1);
    std::copy(b.data(), b.data() + m_n, column.values.begin());
    if (!solveColumns(column))
        return false;
    x = VecDoub(m_n, column.values.data());
    return true;
}

bool LUdcmp::solve(const MatDoub& b, MatDoub& x) const
{
    lapack::ColumnMajor columns = lapack::fromRows(b);
    if (!solveColumns(columns))
        return false;
    x = lapack::toRows(columns);
    return true;
}

bool LUdcmp::inverse(MatDoub& ainv) const
{
    MatDoub identity(m_n, m_n, 0.0);
    for (int i = 0; i < m_n; ++i)
        identity[i][i] = 1.0;
    return solve(identity, ainv);
}

double LUdcmp::det() const
{
    if (!m_ok)
        return 0.0;
    double d = 1.0;
    for (int i = 0; i < m_n; ++i) {
        d *= m_lu.at(i, i);
        // LAPACK's pivots are 1-based row numbers; each swap flips the sign.
        if (m_pivots[static_cast<std::size_t>(i)] != i + 1)
            d = -d;
    }
    return d;
}

} // namespace numerics
