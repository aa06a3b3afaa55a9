#include "Renorm1D2.h"

bool renorm1D2(double, double, double, double, double*, double*, double*, double*, int, double*,
               double*, double*, double*, double*)
{
    return false;
}
