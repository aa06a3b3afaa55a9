#pragma once
// A touch-data builder on a plain geometry for tests: no lens distortion, camera 0 reads the
// board's x and camera 1 its y, and sensor units equal board units, so a blob pair (first, second)
// of camera 0 and (first, second) of camera 1 is the rectangle between them on a 100 by 50 board.

#include "GestureTouchTypes.h"
#include "TouchInfo.h"

namespace touchinfotest {

using Blobs = std::vector<std::pair<double, double>>;

inline numerics::MatDoub Matrix(std::initializer_list<double> values, int rows = 2, int cols = 3)
{
    numerics::MatDoub m(rows, cols);
    auto it = values.begin();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m[r][c] = *it++;
    return m;
}

inline numerics::VecDoub Vector(std::initializer_list<double> values)
{
    return numerics::VecDoub(static_cast<int>(values.size()), values.begin());
}

inline void MakePlain(TouchInfo& info)
{
    for (int k = 0; k < 2; ++k)
        info.SetCamIntrinsicParameters(k, Vector({1.0, 1.0}), Vector({0.0, 0.0}), Vector({0.0, 0.0, 0.0}));
    info.SetCamExtrinsicParameters(0, Matrix({1, 0, 0, 0, 0, 1}));
    info.SetCamExtrinsicParameters(1, Matrix({0, 1, 0, 0, 0, 1}));
    info.SetBoardParameters(100.0, 50.0);
    info.SetScaleFactorAndAspectRatio(1.0, 50, 50);
}

inline _GESTTOUCH SeeFrame(TouchInfo& info, Blobs camera0, Blobs camera1)
{
    TouchInfo::Observations observations{std::move(camera0), std::move(camera1)};
    return info.GetTouchDataForGestureRecognition(observations);
}

}  // namespace touchinfotest
