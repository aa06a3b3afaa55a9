#pragma once
// Synthetic camera-bar scenes: turns finger positions on the registration grid (0..4095 on each
// axis) into what each one-dimensional camera of the default board sees, one (first edge, second
// edge) pair per target, sorted along the camera's line, with overlapping fingers merged into one
// target. The edges are raw camera coordinates: the lens model is inverted so that the engine's
// lens correction gives back the ideal projection. Header only; single-threaded.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "CBellagonMultiTouch.h"
#include "geometric.h"

namespace scenetest {

typedef std::vector<std::vector<std::pair<double, double>>> SceneFrame;
typedef std::vector<mt::cartesian> Fingers;

// Grid units per board unit along each axis for the default 111 by 64 board (board units are
// tenths of the size as set).
constexpr double kGridPerBoardX = 4095.0 / 1110.0;
constexpr double kGridPerBoardY = 4095.0 / 640.0;

class SceneCameras {
public:
    // The default cameras of a two-camera front end; fingers `fingerWidth` board units wide.
    explicit SceneCameras(double fingerWidth = 10.0) : m_halfWidth(fingerWidth / 2.0)
    {
        CBellagonMultiTouch defaults(2);
        for (unsigned int k = 0; k < 2; ++k) {
            std::vector<std::vector<double>> rows;
            defaults.GetCameraProjectionMatrices(k, rows);
            m_projection[k] = numerics::MatDoub(2, 3, 0.0);
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    m_projection[k][r][c] = rows[r][c];
            std::vector<double> values;
            defaults.GetCameraUndistortionCoefficients(k, values);
            m_undistortion[k] = ToVector(values);
            defaults.GetCameraFocalLength(k, values);
            m_focal[k] = numerics::VecDoub(1, (values[0] + values[1]) / 2.0);
            defaults.GetCameraPrinciplePoint(k, values);
            m_principal[k] = ToVector(values);
        }
    }

    const numerics::MatDoub& Projection(int camera) const { return m_projection[camera]; }
    // The lens model the raw edges are made for: radial coefficients, focal length, principal point.
    const numerics::VecDoub& Undistortion(int camera) const { return m_undistortion[camera]; }
    const numerics::VecDoub& Focal(int camera) const { return m_focal[camera]; }
    const numerics::VecDoub& Principal(int camera) const { return m_principal[camera]; }

    // What both cameras see of these fingers.
    SceneFrame See(const Fingers& fingers) const
    {
        SceneFrame frame(2);
        for (int k = 0; k < 2; ++k)
            frame[k] = SeenBy(k, fingers);
        return frame;
    }

    // The ideal camera coordinate of a grid point.
    double Project(int camera, const mt::cartesian& p) const
    {
        return geometric::triangulate1Dreverse(p, m_projection[camera]);
    }

private:
    static numerics::VecDoub ToVector(const std::vector<double>& values)
    {
        numerics::VecDoub v(static_cast<int>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            v[static_cast<int>(i)] = values[i];
        return v;
    }

    double Corrected(int camera, double raw) const
    {
        return geometric::LensCorrection(numerics::VecDoub(1, raw), m_undistortion[camera], m_focal[camera],
                                         m_principal[camera])[0];
    }

    // The raw coordinate whose correction is `ideal` (secant steps from the ideal value).
    double Raw(int camera, double ideal) const
    {
        double a = ideal;
        double b = ideal + 1.0;
        double fa = Corrected(camera, a) - ideal;
        double fb = Corrected(camera, b) - ideal;
        for (int i = 0; i < 30 && std::fabs(fb) > 1e-9 && fb != fa; ++i) {
            const double next = b - fb * (b - a) / (fb - fa);
            a = b;
            fa = fb;
            b = next;
            fb = Corrected(camera, b) - ideal;
        }
        return b;
    }

    // Half the finger's extent along the camera line: the steepest change of the coordinate over
    // the finger's radius.
    double HalfExtent(int camera, const mt::cartesian& p) const
    {
        const double hx = m_halfWidth * kGridPerBoardX;
        const double hy = m_halfWidth * kGridPerBoardY;
        const double u = Project(camera, p);
        const double dx = Project(camera, mt::cartesian(p.x + hx, p.y)) - u;
        const double dy = Project(camera, mt::cartesian(p.x, p.y + hy)) - u;
        return std::hypot(dx, dy);
    }

    std::vector<std::pair<double, double>> SeenBy(int camera, const Fingers& fingers) const
    {
        std::vector<std::pair<double, double>> ideal;
        for (const mt::cartesian& p : fingers) {
            const double u = Project(camera, p);
            const double h = HalfExtent(camera, p);
            ideal.emplace_back(u - h, u + h);
        }
        std::sort(ideal.begin(), ideal.end());
        std::vector<std::pair<double, double>> merged;
        for (const auto& target : ideal) {
            if (!merged.empty() && target.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, target.second);
            else
                merged.push_back(target);
        }
        for (auto& target : merged)
            target = {Raw(camera, target.first), Raw(camera, target.second)};
        return merged;
    }

    double m_halfWidth;
    numerics::MatDoub m_projection[2];
    numerics::VecDoub m_undistortion[2];
    numerics::VecDoub m_focal[2];
    numerics::VecDoub m_principal[2];
};

// n + 1 evenly spaced points from a to b.
inline Fingers Path(const mt::cartesian& a, const mt::cartesian& b, int n)
{
    Fingers path;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        path.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    }
    return path;
}

// A hold-and-tap: a finger held at `hold` for ten frames, a second finger tapping beside it for
// nine, then the held finger alone for `after` frames.
inline std::vector<Fingers> HoldAndTap(const mt::cartesian& hold, const mt::cartesian& tap, int after)
{
    std::vector<Fingers> frames(10, Fingers{hold});
    frames.insert(frames.end(), 9, Fingers{hold, tap});
    frames.insert(frames.end(), static_cast<size_t>(after), Fingers{hold});
    return frames;
}

// Distance from p to the polyline through the points.
inline double DistanceToPath(const mt::cartesian& p, const Fingers& path)
{
    double best = 1e300;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const mt::cartesian& a = path[i];
        const mt::cartesian& b = path[i + 1];
        const double vx = b.x - a.x;
        const double vy = b.y - a.y;
        const double length = vx * vx + vy * vy;
        const double t = length == 0.0 ? 0.0 : std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / length, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy));
    }
    if (path.size() == 1)
        best = std::hypot(p.x - path[0].x, p.y - path[0].y);
    return best;
}

} // namespace scenetest
