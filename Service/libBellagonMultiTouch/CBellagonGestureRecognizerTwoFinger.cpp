// Two-finger tracking, classification and movement of the gesture recogniser.

#include "CBellagonGestureRecognizer.h"

bool CBellagonGestureRecognizer::RecogGesturesWithTwoTouches(_GESTTOUCH /*touch*/)
{
    return true;
}

float CBellagonGestureRecognizer::CalculateAngleChange(float a, float b)
{
    return a - b;
}

void CBellagonGestureRecognizer::CalculateTotalChanges(_POINTD /*centre*/, float /*pairAngle*/, float /*pivotAngle*/,
                                                       float /*distance*/)
{
}

bool CBellagonGestureRecognizer::FindTwoFingerGestureTypes(_POINTD /*centre*/, _POINTD* /*candidates*/,
                                                           float /*distance*/)
{
    return true;
}

bool CBellagonGestureRecognizer::AnalyzeTwoFingerGestureMovement(_POINTD /*centre*/, float /*pivotAngle*/,
                                                                 float /*distance*/)
{
    return false;
}
