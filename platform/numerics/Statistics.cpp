#include "Statistics.h"

namespace numerics {

void avevar(const VecDoub& data, double& ave, double& var)
{
    const int n = data.size();
    ave = 0.0;
    var = 0.0;
    if (n == 0)
        return;
    for (int j = 0; j < n; ++j)
        ave += data[j];
    ave /= n;
    if (n < 2)
        return;
    double sum = 0.0;
    double correction = 0.0;
    for (int j = 0; j < n; ++j) {
        const double s = data[j] - ave;
        correction += s;
        sum += s * s;
    }
    var = (sum - correction * correction / n) / (n - 1);
}

} // namespace numerics
