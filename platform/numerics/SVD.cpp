#include "SVD.h"

#include "Lapack.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace numerics {

bool allFinite(const VecDoub& v)
{
    return std::all_of(v.data(), v.data() + v.size(), [](double x) { return std::isfinite(x); });
}

bool allFinite(const MatDoub& a)
{
    for (int r = 0; r < a.nrows(); ++r)
        if (!std::all_of(a[r], a[r] + a.ncols(), [](double x) { return std::isfinite(x); }))
            return false;
    return true;
}

SVD::SVD(const MatDoub& a) : m_m(a.nrows()), m_n(a.ncols())
{
    if (m_m == 0 || m_n == 0 || !allFinite(a))
        return;
    lapack::ColumnMajor work = lapack::fromRows(a);
    lapack::ColumnMajor u;
    lapack::ColumnMajor vt;
    std::vector<double> s;
    if (lapack::svd(work, u, s, vt) != 0)
        return;
    m_u = lapack::toRows(u);
    m_w = VecDoub(static_cast<int>(s.size()), s.data());
    m_v = MatDoub(m_n, m_n);
    for (int r = 0; r < m_n; ++r)
        for (int c = 0; c < m_n; ++c)
            m_v[r][c] = vt.at(c, r);
    m_ok = true;
}

double SVD::defaultThreshold() const
{
    const double largest = m_w.size() > 0 ? m_w[0] : 0.0;
    return std::max(m_m, m_n) * std::numeric_limits<double>::epsilon() * largest;
}

double SVD::halfRootThreshold() const
{
    const double largest = m_w.size() > 0 ? m_w[0] : 0.0;
    return 0.5 * std::sqrt(m_m + m_n + 1.0) * largest * std::numeric_limits<double>::epsilon();
}

double SVD::inv_condition() const
{
    if (!m_ok || m_w.size() < m_n || m_w[0] <= 0.0)
        return 0.0;
    return m_w[m_n - 1] / m_w[0];
}

bool SVD::solve(const VecDoub& b, VecDoub& x, double thresh) const
{
    if (!m_ok || b.size() != m_m)
        return false;
    const double bound = threshold(thresh);
    VecDoub scaled(m_w.size(), 0.0);
    for (int j = 0; j < m_w.size(); ++j) {
        if (m_w[j] <= bound)
            continue;
        double s = 0;
        for (int i = 0; i < m_m; ++i)
            s += m_u[i][j] * b[i];
        scaled[j] = s / m_w[j];
    }
    x.assign(m_n, 0.0);
    for (int i = 0; i < m_n; ++i)
        for (int j = 0; j < m_w.size(); ++j)
            x[i] += m_v[i][j] * scaled[j];
    return true;
}

bool SVD::pseudoInverse(MatDoub& out, double thresh) const
{
    if (!m_ok)
        return false;
    const double bound = threshold(thresh);
    out.assign(m_n, m_m, 0.0);
    for (int j = 0; j < m_w.size(); ++j) {
        if (m_w[j] <= bound)
            continue;
        const double inverse = 1.0 / m_w[j];
        for (int r = 0; r < m_n; ++r)
            for (int c = 0; c < m_m; ++c)
                out[r][c] += m_v[r][j] * inverse * m_u[c][j];
    }
    return true;
}

MatDoub SVD::nullspace(double thresh) const
{
    if (!m_ok)
        return MatDoub();
    const double bound = thresh < 0 ? halfRootThreshold() : thresh;
    std::vector<int> columns;
    for (int j = 0; j < m_n; ++j)
        if (j >= m_w.size() || m_w[j] <= bound)
            columns.push_back(j);
    MatDoub out(m_n, static_cast<int>(columns.size()));
    for (int r = 0; r < m_n; ++r)
        for (std::size_t c = 0; c < columns.size(); ++c)
            out[r][static_cast<int>(c)] = m_v[r][columns[c]];
    return out;
}

} // namespace numerics
