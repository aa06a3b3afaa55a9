#include "SnapAngle.h"

float SnapAngle(float a)
{
    if (a != a)
        return a;
    while (a < 0)
        a += 360;
    while (a > 360)
        a -= 360;
    int n = int(a);
    if (n < 2.5 || n > 357.5)
        return 0;
    if (n > 87.5 && n < 92.5)
        return 90;
    if (n > 177.5 && n < 182.5)
        return 180;
    if (n > 267.5 && n < 272.5)
        return 270;
    return a;
}
