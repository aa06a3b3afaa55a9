#include "NrAllocation.h"

#include "SVD.h"

#include <cmath>
#include <stdexcept>

namespace numerics {

namespace {

void checkBounds(long low, long high)
{
    if (low < 0 || high < low)
        throw std::invalid_argument("numerics: bad index range");
}

} // namespace

// Indices below the lower bound are allocated but unused, so that no pointer leaves its array.
double* dvector(long nl, long nh)
{
    checkBounds(nl, nh);
    return new double[nh + 1]();
}

void free_dvector(double* v, long, long)
{
    delete[] v;
}

double** dmatrix(long nrl, long nrh, long ncl, long nch)
{
    checkBounds(nrl, nrh);
    checkBounds(ncl, nch);
    const long stride = nch + 1;
    double* block = new double[(nrh - nrl + 1) * stride]();
    double** rows = new double*[nrh + 1]();
    for (long r = nrl; r <= nrh; ++r)
        rows[r] = block + (r - nrl) * stride;
    return rows;
}

void free_dmatrix(double** m, long nrl, long, long, long)
{
    if (!m)
        return;
    delete[] m[nrl];
    delete[] m;
}

double dpythag(double a, double b)
{
    return std::hypot(a, b);
}

bool dsvdcmp(double** a, int m, int n, double* w, double** v)
{
    MatDoub input(m, n);
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < n; ++c)
            input[r][c] = a[r + 1][c + 1];
    const SVD svd(input);
    if (!svd.ok())
        return false;
    const int k = svd.w().size();
    for (int c = 0; c < n; ++c) {
        w[c + 1] = c < k ? svd.w()[c] : 0.0;
        for (int r = 0; r < m; ++r)
            a[r + 1][c + 1] = c < k ? svd.u()[r][c] : 0.0;
        for (int r = 0; r < n; ++r)
            v[r + 1][c + 1] = svd.v()[r][c];
    }
    return true;
}

} // namespace numerics
