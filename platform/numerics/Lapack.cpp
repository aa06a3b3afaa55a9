#include "Lapack.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The Fortran entry points; the trailing lengths are the hidden lengths of the character arguments.
extern "C" {
void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
             const int* lda, double* s, double* u, const int* ldu, double* vt, const int* ldvt,
             double* work, const int* lwork, int* info, std::size_t jobuLength,
             std::size_t jobvtLength);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda,
             const int* ipiv, double* b, const int* ldb, int* info, std::size_t transLength);
void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda,
            double* wr, double* wi, double* vl, const int* ldvl, double* vr, const int* ldvr,
            double* work, const int* lwork, int* info, std::size_t jobvlLength,
            std::size_t jobvrLength);
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
            double* work, const int* lwork, int* info, std::size_t jobzLength,
            std::size_t uploLength);
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
            const int* ldb, int* info);
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k,
            const double* alpha, const double* a, const int* lda, const double* b, const int* ldb,
            const double* beta, double* c, const int* ldc, std::size_t transaLength,
            std::size_t transbLength);
}

namespace numerics {
namespace lapack {

ColumnMajor::ColumnMajor(int r, int c)
    : rows(r), cols(c), values(static_cast<std::size_t>(r) * static_cast<std::size_t>(c))
{
}

ColumnMajor fromRows(const MatDoub& a)
{
    ColumnMajor out(a.nrows(), a.ncols());
    for (int r = 0; r < a.nrows(); ++r)
        for (int c = 0; c < a.ncols(); ++c)
            out.at(r, c) = a[r][c];
    return out;
}

MatDoub toRows(const ColumnMajor& a)
{
    MatDoub out(a.rows, a.cols);
    for (int r = 0; r < a.rows; ++r)
        for (int c = 0; c < a.cols; ++c)
            out[r][c] = a.at(r, c);
    return out;
}

int svd(ColumnMajor& a, ColumnMajor& u, std::vector<double>& s, ColumnMajor& vt)
{
    const int m = a.rows;
    const int n = a.cols;
    const int k = std::min(m, n);
    const int lda = std::max(1, m);
    u = ColumnMajor(m, k);
    vt = ColumnMajor(n, n);
    s.assign(static_cast<std::size_t>(k), 0.0);
    const int ldvt = std::max(1, n);
    int info = 0;
    // The first call asks for the work size.
    double workSize = 0;
    int lwork = -1;
    dgesvd_("S", "A", &m, &n, a.values.data(), &lda, s.data(), u.values.data(), &lda,
            vt.values.data(), &ldvt, &workSize, &lwork, &info, 1, 1);
    if (info != 0)
        return info;
    lwork = static_cast<int>(workSize);
    std::vector<double> work(static_cast<std::size_t>(std::max(1, lwork)));
    dgesvd_("S", "A", &m, &n, a.values.data(), &lda, s.data(), u.values.data(), &lda,
            vt.values.data(), &ldvt, work.data(), &lwork, &info, 1, 1);
    return info;
}

int luFactor(ColumnMajor& a, std::vector<int>& pivots)
{
    const int n = a.rows;
    const int lda = std::max(1, n);
    pivots.assign(static_cast<std::size_t>(n), 0);
    int info = 0;
    dgetrf_(&n, &a.cols, a.values.data(), &lda, pivots.data(), &info);
    return info;
}

int luSolve(const ColumnMajor& lu, const std::vector<int>& pivots, ColumnMajor& b)
{
    const int n = lu.rows;
    const int lda = std::max(1, n);
    const int ldb = std::max(1, b.rows);
    int info = 0;
    dgetrs_("N", &n, &b.cols, lu.values.data(), &lda, pivots.data(), b.values.data(), &ldb, &info,
            1);
    return info;
}

int eigen(ColumnMajor& a, std::vector<double>& real, std::vector<double>& imaginary,
          ColumnMajor& right, int workLength)
{
    const int n = a.rows;
    const int lda = std::max(1, n);
    real.assign(static_cast<std::size_t>(n), 0.0);
    imaginary.assign(static_cast<std::size_t>(n), 0.0);
    right = ColumnMajor(n, n);
    // LAPACK's own number of the argument a.
    constexpr int kMatrixArgument = -4;
    if (!std::all_of(a.values.begin(), a.values.end(), [](double v) { return std::isfinite(v); }))
        return kMatrixArgument;
    double unusedLeft = 0;
    const int ldvl = 1;
    int info = 0;
    int lwork = workLength;
    if (lwork <= 0) {
        double workSize = 0;
        lwork = -1;
        dgeev_("N", "V", &n, a.values.data(), &lda, real.data(), imaginary.data(), &unusedLeft,
               &ldvl, right.values.data(), &lda, &workSize, &lwork, &info, 1, 1);
        if (info != 0)
            return info;
        lwork = std::max(1, static_cast<int>(workSize));
    }
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dgeev_("N", "V", &n, a.values.data(), &lda, real.data(), imaginary.data(), &unusedLeft, &ldvl,
           right.values.data(), &lda, work.data(), &lwork, &info, 1, 1);
    return info;
}

int symmetricEigen(ColumnMajor& a, std::vector<double>& values)
{
    const int n = a.rows;
    const int lda = std::max(1, n);
    values.assign(static_cast<std::size_t>(n), 0.0);
    constexpr int kMatrixArgument = -4;
    if (!std::all_of(a.values.begin(), a.values.end(), [](double v) { return std::isfinite(v); }))
        return kMatrixArgument;
    int info = 0;
    double workSize = 0;
    int lwork = -1;
    dsyev_("V", "U", &n, a.values.data(), &lda, values.data(), &workSize, &lwork, &info, 1, 1);
    if (info != 0)
        return info;
    lwork = std::max(1, static_cast<int>(workSize));
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dsyev_("V", "U", &n, a.values.data(), &lda, values.data(), work.data(), &lwork, &info, 1, 1);
    return info;
}

int solve(ColumnMajor& a, std::vector<int>& pivots, ColumnMajor& b)
{
    const int n = a.rows;
    const int lda = std::max(1, n);
    const int ldb = std::max(1, b.rows);
    pivots.assign(static_cast<std::size_t>(n), 0);
    int info = 0;
    dgesv_(&n, &b.cols, a.values.data(), &lda, pivots.data(), b.values.data(), &ldb, &info);
    return info;
}

ColumnMajor multiply(const ColumnMajor& a, const ColumnMajor& b)
{
    ColumnMajor c(a.rows, b.cols);
    const int lda = std::max(1, a.rows);
    const int ldb = std::max(1, b.rows);
    const double one = 1.0;
    const double zero = 0.0;
    dgemm_("N", "N", &a.rows, &b.cols, &a.cols, &one, a.values.data(), &lda, b.values.data(), &ldb,
           &zero, c.values.data(), &lda, 1, 1);
    return c;
}

} // namespace lapack
} // namespace numerics
