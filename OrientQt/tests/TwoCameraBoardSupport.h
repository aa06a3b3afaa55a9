#pragma once
// A synthetic two-camera board for tests and simulated controllers: two pinhole cameras with known
// coefficients and radial lens distortion, the bezel band each sees the pen in, the six targets of the
// advanced calibration, the blob a camera reports for a pen (or anything else) at a board point, and
// the orient data report that carries the blobs of both cameras with their camera times.

#include "CameraModelSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace two_camera_board {

const int kColumns = 640;
const int kRows = 256;
const int kBand = 40;  // rows of the bezel band

// Radial distortion of a camera as the calibration holds it: three coefficients, the optical-centre
// column and the focal length, single precision.
struct Lens {
    float k[3] = {0.0f, 0.0f, 0.0f};
    float centre = 320.0f;
    float focal = 320.0f;

    // The undistorted column of a sensor column: centre + focal·t·(1 + k0·r + k1·r² + k2·r³), with
    // t = (u − centre) / focal and r = t².
    double undistort(double column) const
    {
        const double t = (column - centre) / focal;
        const double r = t * t;
        return centre + focal * t * (1 + k[0] * r + k[1] * r * r + k[2] * r * r * r);
    }

    // The sensor column whose undistorted column is ideal (Newton's method on t).
    double distort(double ideal) const
    {
        const double target = (ideal - centre) / focal;
        double t = target;
        for (int i = 0; i < 30; ++i) {
            const double r = t * t;
            const double g = t * (1 + k[0] * r + k[1] * r * r + k[2] * r * r * r) - target;
            const double slope = 1 + 3 * k[0] * r + 5 * k[1] * r * r + 7 * k[2] * r * r * r;
            t -= g / slope;
        }
        return centre + focal * t;
    }
};

// A blob as a camera reports it.
struct Blob {
    int32_t id = 0;
    uint16_t colStart = 0;
    uint16_t rowStart = 0;
    uint16_t colEnd = 0;
    uint16_t rowEnd = 0;
    uint8_t state = 1;  // 0 in the report that ends the blob
    uint16_t intensity = 0;

    int centreColumn() const { return (colStart + colEnd) / 2; }
    int centreRow() const { return (rowStart + rowEnd) / 2; }
};

// One camera of the board: where it sits, its lens and the first row of its bezel band.
struct Camera {
    camera_model::PinholeCamera pinhole;
    Lens lens;
    int bezelRow = 100;

    // The undistorted column at which the camera sees a board point.
    double idealColumn(double x, double y) const { return pinhole.column(x, y); }
    // The whole sensor column at which it reports the point.
    int sensorColumn(double x, double y) const
    {
        return static_cast<int>(std::lround(lens.distort(idealColumn(x, y))));
    }
    double distance(double x, double y) const { return std::hypot(x - pinhole.x, y - pinhole.y); }

    // A blob centred on the column of the board point and on the middle of the band, higher and
    // wider the closer the point is; a pen at the nearest target spans the band.
    Blob blobAt(double x, double y, int32_t id, uint16_t intensity) const
    {
        const double d = distance(x, y);
        const int halfHeight = std::max(2, static_cast<int>(22000.0 / d));
        const int halfWidth = std::max(2, static_cast<int>(8000.0 / d));
        const int column = sensorColumn(x, y);
        const int row = bezelRow + kBand / 2;
        return spot(column, row, halfWidth, halfHeight, id, intensity);
    }

    // A blob at a fixed place of the image, clipped to it.
    static Blob spot(int column, int row, int halfWidth, int halfHeight, int32_t id, uint16_t intensity,
                     uint8_t state = 1)
    {
        Blob blob;
        blob.id = id;
        blob.state = state;
        blob.colStart = static_cast<uint16_t>(std::max(0, column - halfWidth));
        blob.colEnd = static_cast<uint16_t>(std::min(kColumns - 1, column + halfWidth));
        blob.rowStart = static_cast<uint16_t>(std::max(0, row - halfHeight));
        blob.rowEnd = static_cast<uint16_t>(std::min(kRows - 1, row + halfHeight));
        blob.intensity = intensity;
        return blob;
    }
};

struct Point {
    double x;
    double y;
};

// The two cameras of the board (camera 0 top left, camera 1 top right) with distorting lenses and
// bands of their own, and the six targets of the advanced calibration: two rows of three, numbered
// column by column from the top left (0 top left, 1 bottom left, ... 4 top right, 5 bottom right).
struct Board {
    Camera cameras[2];
    std::vector<Point> targets;

    Board()
    {
        cameras[0].pinhole = camera_model::leftCamera();
        cameras[0].lens.k[0] = 0.03f;
        cameras[0].lens.k[1] = -0.008f;
        cameras[0].lens.k[2] = 0.001f;
        cameras[0].bezelRow = 100;
        cameras[1].pinhole = camera_model::rightCamera();
        cameras[1].lens.k[0] = -0.02f;
        cameras[1].lens.k[1] = 0.004f;
        cameras[1].bezelRow = 112;
        for (int i = 0; i < 2; ++i) {
            cameras[i].lens.centre = static_cast<float>(cameras[i].pinhole.centre);
            cameras[i].lens.focal = static_cast<float>(cameras[i].pinhole.focal);
        }
        // Near these places, off the cameras' diagonals so that no two targets share a column of a
        // camera; moved to where both cameras see them at whole sensor columns, so that the columns
        // reported for a pen on a target carry no rounding.
        for (double x : {400.0, 2048.0, 3700.0})
            for (double y : {600.0, 3500.0})
                targets.push_back(onWholeColumns(x, y));
    }

    // The board point both cameras see at the whole sensor columns nearest to those of (x, y).
    Point onWholeColumns(double x, double y) const
    {
        double a[2], b[2], e[2];
        for (int i = 0; i < 2; ++i) {
            const double u = cameras[i].lens.undistort(cameras[i].sensorColumn(x, y));
            const camera_model::Coefficients p = cameras[i].pinhole.coefficients();
            // The camera's line a·x + b·y = e of the points it sees at u.
            a[i] = p[3] * u - p[0];
            b[i] = p[4] * u - p[1];
            e[i] = p[2] - p[5] * u;
        }
        const double det = a[0] * b[1] - b[0] * a[1];
        return {(b[1] * e[0] - b[0] * e[1]) / det, (a[0] * e[1] - a[1] * e[0]) / det};
    }
};

inline void putBigEndian(std::vector<unsigned char>& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

// The orient data report of one moment: per camera the blob count, the camera time (64-bit) and
// 15 bytes per blob (identifier, first column, first row, last column, last row, state, intensity),
// big-endian, camera 0 first.
inline std::vector<unsigned char> orientReport(int64_t time0, const std::vector<Blob>& blobs0, int64_t time1,
                                               const std::vector<Blob>& blobs1)
{
    std::vector<unsigned char> out;
    const int64_t times[2] = {time0, time1};
    const std::vector<Blob>* blobs[2] = {&blobs0, &blobs1};
    for (int camera = 0; camera < 2; ++camera) {
        out.push_back(static_cast<unsigned char>(blobs[camera]->size()));
        putBigEndian(out, static_cast<uint64_t>(times[camera]), 8);
        for (const Blob& blob : *blobs[camera]) {
            putBigEndian(out, static_cast<uint32_t>(blob.id), 4);
            putBigEndian(out, blob.colStart, 2);
            putBigEndian(out, blob.rowStart, 2);
            putBigEndian(out, blob.colEnd, 2);
            putBigEndian(out, blob.rowEnd, 2);
            out.push_back(blob.state);
            putBigEndian(out, blob.intensity, 2);
        }
    }
    return out;
}

}  // namespace two_camera_board
