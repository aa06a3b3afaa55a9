#include "MultiTouchTypes.h"

namespace mt {

float CalculateAngleChange(float current, float reference)
{
    float d = current - reference;
    if ((d > 0 && d <= 180) || (d < 0 && d >= -180))
        return d;
    if (d > 180)
        d = -(360 - d);
    if (d < -180)
        d = d + 360;
    return d;
}

} // namespace mt
