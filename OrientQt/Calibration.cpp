#include "Calibration.h"

CCalibration::CCalibration(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision)
    : CCOBase(board, model, precision), calibrationType(type)
{
}
