#include "TableMatrix.h"

#include "LUdcmp.h"
#include "SVD.h"

#include <cmath>
#include <utility>

namespace tablecal {

void MatrixMatrixMul(const MatDoub& A, const MatDoub& B, MatDoub& C)
{
    MatDoub product(A.nrows(), B.ncols(), 0.0);
    for (int r = 0; r < A.nrows(); ++r)
        for (int k = 0; k < A.ncols(); ++k)
            for (int c = 0; c < B.ncols(); ++c)
                product[r][c] += A[r][k] * B[k][c];
    C = std::move(product);
}

void MatrixColVecMul(const MatDoub& A, const VecDoub& v, VecDoub& w)
{
    VecDoub product(A.nrows(), 0.0);
    for (int r = 0; r < A.nrows(); ++r)
        for (int c = 0; c < A.ncols(); ++c)
            product[r] += A[r][c] * v[c];
    w = std::move(product);
}

void MatrixTrans(const MatDoub& A, MatDoub& B)
{
    MatDoub transposed(A.ncols(), A.nrows());
    for (int r = 0; r < A.nrows(); ++r)
        for (int c = 0; c < A.ncols(); ++c)
            transposed[c][r] = A[r][c];
    B = std::move(transposed);
}

void MatrixMatrixAdd(const MatDoub& A, const MatDoub& B, MatDoub& C)
{
    MatDoub sum(A.nrows(), A.ncols());
    for (int r = 0; r < A.nrows(); ++r)
        for (int c = 0; c < A.ncols(); ++c)
            sum[r][c] = A[r][c] + B[r][c];
    C = std::move(sum);
}

void fConstructEyeMat(const MatDoub& A, MatDoub& B)
{
    MatDoub eye(A.nrows(), A.ncols(), 0.0);
    for (int i = 0; i < A.nrows() && i < A.ncols(); ++i)
        eye[i][i] = 1.0;
    B = std::move(eye);
}

void fdot(const VecDoub& v, double* sum)
{
    double total = 0.0;
    for (int i = 0; i < v.size(); ++i)
        total += v[i] * v[i];
    *sum = total;
}

void VecInvMatrix(const VecDoub& w, MatDoub& D)
{
    for (int i = 0; i < w.size(); ++i)
        if (std::fabs(w[i]) > kSingularValueFloor)
            D[i][i] = 1.0 / w[i];
}

bool MatrixLeftDivision(const MatDoub& A, const VecDoub& b, VecDoub& x)
{
    const numerics::SVD svd(A);
    if (!svd.ok() || b.size() != A.nrows())
        return false;
    // W⁺ is n × k for V (n × n) and Uᵀ (k × m), k the number of singular values.
    MatDoub inverse(A.ncols(), svd.w().size(), 0.0);
    VecInvMatrix(svd.w(), inverse);
    MatDoub ut;
    MatrixTrans(svd.u(), ut);
    VecDoub projected;
    MatrixColVecMul(ut, b, projected);
    MatrixColVecMul(inverse, projected, projected);
    MatrixColVecMul(svd.v(), projected, x);
    return true;
}

bool MatrixRank(const MatDoub& A, int& rank)
{
    const numerics::SVD svd(A);
    if (!svd.ok())
        return false;
    const double bound = svd.halfRootThreshold();
    int count = 0;
    for (int i = 0; i < svd.w().size(); ++i)
        if (svd.w()[i] > bound)
            ++count;
    rank = count;
    return true;
}

bool LinearLeastSquare(const MatDoub& A, const VecDoub& b, VecDoub& x)
{
    MatDoub at;
    MatDoub ata;
    VecDoub atb;
    MatrixTrans(A, at);
    MatrixMatrixMul(at, A, ata);
    MatrixColVecMul(at, b, atb);
    return numerics::LUdcmp(ata).solve(atb, x);
}

} // namespace tablecal
