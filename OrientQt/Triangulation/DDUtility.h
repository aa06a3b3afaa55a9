#pragma once
// The camera geometry of the camera-based boards. Each camera is one-dimensional: a pen at board
// position (X, Y) (0 to 4095 both ways) is seen at the sensor column
//   u = (p00·X + p01·Y + p02) / (p10·X + p11·Y + p12),
// six coefficients in the order p00, p01, p02, p10, p11, p12, the order in which they are uploaded.
// In normalised coordinates a camera is the vector θ0..θ5 with u′ = (θ3·X′ + θ4·Y′ + θ5) /
// (θ0·X′ + θ1·Y′ + θ2).
//
// Static operations on the caller's arrays, column-major matrices; no shared state, any thread
// (the GUI thread in this system). Nothing checks array lengths: the caller passes the sizes.

class DDUtility {
public:
    // The board position seen at columns u0 (camera 0, coefficients P0) and u1 (camera 1, P1).
    // False, writing nothing, when an array is missing, the two views are parallel
    // (|determinant| < 1e-7) or the position lies outside 0..4095 in x or y.
    static bool triangulate(double* P0, double* P1, double u0, double u1, double& x, double& y);

    // The column u corrected for radial distortion about the optical centre c with the focal length
    // f (columns) and the coefficients k[0..2]: out = c + f·t·(1 + k0·r + k1·r² + k2·r³) with
    // t = (u − c) / f and r = t², where t, r and the product t·(…) are rounded to single precision
    // and the rest is double. False, leaving out as it was, when f is 0.
    static bool undistortion(float u, float c, float f, float* k, double& out);

    // Renormalisation of one camera: xi holds dim rows of n values (the data vector of target k is
    // column k), V0 the dim × dim normalised covariance (symmetric), W the n weights (updated).
    // theta (dim values) receives the last eigenvector. True when the chosen eigenvalue fell below
    // tolerance within maxIterations; false on a LAPACK error or when the iterations run out.
    static bool renorm_genfn(double** xi, double* V0, double* W, double tolerance,
                             int maxIterations, long dim, long n, double* theta);

    // The eigenvalue renorm_genfn takes among the dim real parts in LAPACK's order: a running
    // value starts at 1.0 and becomes λ_i (with its sign) whenever it is above |λ_i|; so a
    // negative value, once taken, stays. chosen receives the value; the result is its index
    // (0 when none was taken).
    static long pick_eigenvalue(const double* values, long dim, double* chosen);

    // Isotropic normalisation of n columns: normalised[i] = t·(values[i] − m) with m the mean,
    // t = √2 / (mean of |value − m|); T1 = [[t, −t·m], [0, 1]] column-major (t, 0, −t·m, 1).
    // The values must not all be equal.
    static void normalize_pts1D(double* values, long n, double* normalised, double* T1);

    // Isotropic normalisation of n board points: (Xn, Yn) = s·(X − mx, Y − my) with s = √2 / (mean
    // distance from the mean point); T2 = [[s, 0, −s·mx], [0, s, −s·my], [0, 0, 1]] column-major.
    // The points must not all coincide.
    static void normalize_pts(double* X, double* Y, long n, double* Xn, double* Yn, double* T2);

    // The six coefficients P = T1⁻¹·[[θ3, θ4, θ5], [θ0, θ1, θ2]]·T2, row by row, and the viewing
    // angle −atan2(θ0, θ1). T1's storage is overwritten by its factorisation. When T1 is singular,
    // P is left as it was.
    static void camera_param(double* theta, double* T1, double* T2, double* angle, double* P);

    static double mean(double* values, int n);
    // out[i] = values[i] + a.
    static void addscalar(double* values, int n, double a, double* out);
    // out[i] = sqrt(x[i]² + y[i]²).
    static void distance(double* x, double* y, int n, double* out);
    // A new m × n array of rows from the n × m one; release it with free_rows(result, m).
    static double** transpose(double** rows, int n, int m);
    // Releases an array of rows made by transpose.
    static void free_rows(double** rows, int count);
};
