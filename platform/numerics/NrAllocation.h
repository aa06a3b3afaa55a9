#pragma once
// Matrices and vectors with chosen index ranges, as the one-based fits index them: dvector(1, n)
// is indexed 1..n, dmatrix(1, m, 1, n) is an array of row pointers indexed [1..m][1..n].
// Lower bounds must be 0 or more (std::invalid_argument otherwise); memory is zeroed. Each
// allocation is freed by its free_ function with the same bounds. Reentrant.

namespace numerics {

double* dvector(long nl, long nh);
void free_dvector(double* v, long nl, long nh);
double** dmatrix(long nrl, long nrh, long ncl, long nch);
void free_dmatrix(double** m, long nrl, long nrh, long ncl, long nch);

// √(a² + b²) without overflow or underflow on the way.
double dpythag(double a, double b);

// a[1..m][1..n] = U · diag(w[1..n]) · V[1..n][1..n]ᵀ; a is overwritten by U (its columns beyond
// min(m, n) zero, as are those singular values). Values are in descending order. False when the
// input is not finite or LAPACK did not converge; a, w and v are then unchanged.
bool dsvdcmp(double** a, int m, int n, double* w, double** v);

} // namespace numerics
