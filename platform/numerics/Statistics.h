#pragma once
// Sample statistics of the fits.

#include "NrContainers.h"

namespace numerics {

// The mean and the unbiased variance (two-pass, with the rounding correction) of data. A single
// value has variance 0; no values give mean and variance 0.
void avevar(const VecDoub& data, double& ave, double& var);

} // namespace numerics
