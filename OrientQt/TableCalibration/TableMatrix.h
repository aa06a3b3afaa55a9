#pragma once
// The small dense matrix operations of the table's triangulation and projection refinement.
// Each writes its result into its last argument, which it sizes itself (VecInvMatrix excepted);
// a result may be one of the inputs. Pure functions; any thread.

#include "NrContainers.h"

namespace tablecal {

using numerics::MatDoub;
using numerics::VecDoub;

// The bound below which a singular value counts as zero in MatrixLeftDivision.
constexpr double kSingularValueFloor = 1e-11;

// C = A·B.
void MatrixMatrixMul(const MatDoub& A, const MatDoub& B, MatDoub& C);
// w = A·v.
void MatrixColVecMul(const MatDoub& A, const VecDoub& v, VecDoub& w);
// B = Aᵀ.
void MatrixTrans(const MatDoub& A, MatDoub& B);
// C = A + B over the rows and columns of A.
void MatrixMatrixAdd(const MatDoub& A, const MatDoub& B, MatDoub& C);
// B = the identity of A's rows and columns.
void fConstructEyeMat(const MatDoub& A, MatDoub& B);
// *sum = the sum of the squares of v's elements.
void fdot(const VecDoub& v, double* sum);
// D[i][i] = 1 / w[i] where |w[i]| > kSingularValueFloor; every other element of D is left as it
// is (pass a zero matrix of at least w's size on both sides).
void VecInvMatrix(const VecDoub& w, MatDoub& D);
// x = V·W⁺·Uᵀ·b from the singular value decomposition A = U·W·Vᵀ, W⁺ by VecInvMatrix. False,
// x unchanged, when the decomposition fails or b has not A's rows.
bool MatrixLeftDivision(const MatDoub& A, const VecDoub& b, VecDoub& x);
// The number of singular values of A above 0.5·√(m + n + 1)·w_max·ε. False, rank unchanged,
// when the decomposition fails.
bool MatrixRank(const MatDoub& A, int& rank);
// x solving (AᵀA)·x = Aᵀb by LU decomposition. False, x unchanged, when AᵀA has a zero pivot.
bool LinearLeastSquare(const MatDoub& A, const VecDoub& b, VecDoub& x);

} // namespace tablecal
