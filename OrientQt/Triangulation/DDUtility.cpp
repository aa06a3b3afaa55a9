#include "DDUtility.h"

bool DDUtility::triangulate(double*, double*, double, double, double&, double&) { return false; }
bool DDUtility::undistortion(float, float, float, float*, double&) { return false; }
bool DDUtility::renorm_genfn(double**, double*, double*, double, int, long, long, double*)
{
    return false;
}
long DDUtility::pick_eigenvalue(const double*, long, double* chosen)
{
    *chosen = 1.0;
    return 0;
}
void DDUtility::normalize_pts1D(double*, long, double*, double*) {}
void DDUtility::normalize_pts(double*, double*, long, double*, double*, double*) {}
void DDUtility::camera_param(double*, double*, double*, double*, double*) {}
double DDUtility::mean(double*, int) { return 0; }
void DDUtility::addscalar(double*, int, double, double*) {}
void DDUtility::distance(double*, double*, int, double*) {}
double** DDUtility::transpose(double**, int, int) { return nullptr; }
void DDUtility::free_rows(double**, int) {}
