#include "CCameraScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CCorvexCameraParameterCodec.h"
#include "CFakeCameraNodes.h"
#include "Eventually.h"
#include "COutputStream.h"

namespace camerascene {

const double kPenDiameter = 80.0;  // board units
const float kMinPenWidth = 6.0f;
const float kMaxPenWidth = 24.0f;
const double kCameraOffset = 40.0;  // how far outside the corner a camera sits

// The length of [a, b] inside [lo, hi].
double Overlap(double a, double b, double lo, double hi)
{
    return std::max(0.0, std::min(b, hi) - std::max(a, lo));
}

unsigned char Blend(double base, double target, double share)
{
    const double v = base + (target - base) * std::min(1.0, std::max(0.0, share));
    return static_cast<unsigned char>(std::lround(std::min(255.0, std::max(0.0, v))));
}

// The unit optical axis and the unit direction of rising columns.
void Axes(const CSceneCamera& camera, double a[2], double b[2])
{
    const double length = std::hypot(camera.axisX, camera.axisY);
    a[0] = camera.axisX / length;
    a[1] = camera.axisY / length;
    b[0] = a[1];
    b[1] = -a[0];
}

CSceneCamera DefaultCamera(unsigned char id)
{
    CSceneCamera camera;
    if (id == 0) {
        camera.positionX = -kCameraOffset;
        camera.positionY = -kCameraOffset;
        camera.axisX = 1.0;
        camera.axisY = 1.0;
    } else {
        camera.positionX = 4095.0 + kCameraOffset;
        camera.positionY = -kCameraOffset;
        camera.axisX = -1.0;
        camera.axisY = 1.0;
        camera.bezelRows[0] = 38;
        camera.bezelRows[1] = 45;
        camera.bezelRows[2] = 35;
        camera.startRow = 178;
    }
    return camera;
}

}  // namespace camerascene

CCameraScene::CCameraScene() : CCameraScene(camerascene::DefaultCamera(0), camerascene::DefaultCamera(1))
{
}

CCameraScene::CCameraScene(const CSceneCamera& left, const CSceneCamera& right) : m_cameras{left, right}
{
}

void CCameraScene::LensValues(unsigned char camera, float lens[7]) const
{
    const CSceneCamera& c = Camera(camera);
    lens[0] = c.focalLength;
    lens[1] = 1.0f;
    lens[2] = c.principalPoint;
    lens[3] = 1.0f;
    lens[4] = c.distortion[0];
    lens[5] = c.distortion[1];
    lens[6] = c.distortion[2];
}

void CCameraScene::Matrix(unsigned char camera, float matrix[6]) const
{
    const CSceneCamera& c = Camera(camera);
    double a[2], b[2];
    camerascene::Axes(c, a, b);
    // u = c + f (b.(P - C)) / (a.(P - C)), as one projective map of (X, Y).
    const double n0 = c.focalLength * b[0] + c.principalPoint * a[0];
    const double n1 = c.focalLength * b[1] + c.principalPoint * a[1];
    matrix[0] = static_cast<float>(n0);
    matrix[1] = static_cast<float>(n1);
    matrix[2] = static_cast<float>(-(n0 * c.positionX + n1 * c.positionY));
    matrix[3] = static_cast<float>(a[0]);
    matrix[4] = static_cast<float>(a[1]);
    matrix[5] = static_cast<float>(-(a[0] * c.positionX + a[1] * c.positionY));
}

CCorvexCameraParameters CCameraScene::Parameters(unsigned char camera) const
{
    const CSceneCamera& c = Camera(camera);
    CCorvexCameraParameters p;
    p.SetCameraID(camera & 1);
    const std::wstring serial = L"SCENE" + std::to_wstring(camera & 1);
    p.SetSerialNumber(serial.c_str());
    float lens[7], matrix[6];
    LensValues(camera, lens);
    Matrix(camera, matrix);
    p.SetLensParameters(lens);
    p.SetCalibrationMatrix(matrix);
    p.SetBezelPoints(3, c.bezelColumns, c.bezelRows);
    p.SetStartRow(c.startRow);
    return p;
}

std::vector<uint8_t> CCameraScene::FlashRecord(unsigned char camera) const
{
    CCorvexCameraParameters p = Parameters(camera);
    CMemoryBufferOutputStream out;
    if (CCorvexCameraParameterCodec::Encode(&out, &p, 255) != S_OK)
        return {};
    return std::vector<uint8_t>(out.Data(), out.Data() + out.GetSize());
}

float CCameraScene::UndistortedColumn(unsigned char camera, const CScenePoint& point) const
{
    float m[6];
    Matrix(camera, m);
    const double num = double(m[0]) * point.x + double(m[1]) * point.y + m[2];
    const double den = double(m[3]) * point.x + double(m[4]) * point.y + m[5];
    return den == 0.0 ? 0.0f : static_cast<float>(num / den);
}

float CCameraScene::ObservedFromUndistorted(unsigned char camera, float undistorted) const
{
    const CSceneCamera& c = Camera(camera);
    const double f = c.focalLength, k1 = c.distortion[0], k2 = c.distortion[1], k3 = c.distortion[2];
    const double target = (undistorted - c.principalPoint) / f;
    // Newton on g(x) = x (1 + k1 x^2 + k2 x^4 + k3 x^6) = target; g rises over the image.
    double x = target;
    for (int i = 0; i < 30; ++i) {
        const double r = x * x;
        const double g = x * (1 + k1 * r + k2 * r * r + k3 * r * r * r) - target;
        const double slope = 1 + 3 * k1 * r + 5 * k2 * r * r + 7 * k3 * r * r * r;
        if (slope <= 0)
            break;
        const double step = g / slope;
        x -= step;
        if (std::fabs(step) < 1e-12)
            break;
    }
    return static_cast<float>(x * f + c.principalPoint);
}

float CCameraScene::ObservedColumn(unsigned char camera, const CScenePoint& point) const
{
    return ObservedFromUndistorted(camera, UndistortedColumn(camera, point));
}

float CCameraScene::PenWidth(unsigned char camera, const CScenePoint& point) const
{
    const CSceneCamera& c = Camera(camera);
    double a[2], b[2];
    camerascene::Axes(c, a, b);
    const double depth = a[0] * (point.x - c.positionX) + a[1] * (point.y - c.positionY);
    if (depth <= 0)
        return camerascene::kMaxPenWidth;
    const double width = c.focalLength * camerascene::kPenDiameter / depth;
    return static_cast<float>(std::min<double>(camerascene::kMaxPenWidth, std::max<double>(camerascene::kMinPenWidth, width)));
}

float CCameraScene::MidLineRow(unsigned char camera, float column) const
{
    const CSceneCamera& c = Camera(camera);
    if (column <= c.bezelColumns[0])
        return c.bezelRows[0];
    for (int i = 0; i < 2; ++i) {
        if (column < c.bezelColumns[i + 1]) {
            const float share = (column - c.bezelColumns[i]) / float(c.bezelColumns[i + 1] - c.bezelColumns[i]);
            return c.bezelRows[i] + share * (c.bezelRows[i + 1] - c.bezelRows[i]);
        }
    }
    return c.bezelRows[2];
}

std::vector<CScenePoint> CCameraScene::Line(const CScenePoint& from, const CScenePoint& to, int steps)
{
    std::vector<CScenePoint> points;
    steps = std::max(steps, 0);
    for (int i = 0; i <= steps; ++i) {
        const float share = steps ? float(i) / float(steps) : 0.0f;
        CScenePoint p;
        p.x = from.x + (to.x - from.x) * share;
        p.y = from.y + (to.y - from.y) * share;
        points.push_back(p);
    }
    return points;
}

void CCameraScene::StripFrame(unsigned char camera, const CScenePoint* pen, unsigned short width,
                              unsigned short height, unsigned char* grey, int frameIndex) const
{
    if (!grey)
        return;
    double penLeft = 0, penRight = -1;
    if (pen) {
        const double centre = ObservedColumn(camera, *pen);
        const double half = PenWidth(camera, *pen) * 0.5;
        penLeft = centre - half;
        penRight = centre + half;
    }
    const double halfRows = m_levels.bandHalfRows;
    for (unsigned short x = 0; x < width; ++x) {
        const double mid = MidLineRow(camera, x);
        // Pixel x covers [x - 0.5, x + 0.5].
        const double penShare = pen ? camerascene::Overlap(penLeft, penRight, x - 0.5, x + 0.5) : 0.0;
        for (unsigned short y = 0; y < height; ++y) {
            const double bandShare = camerascene::Overlap(mid - halfRows - 0.5, mid + halfRows + 0.5, y - 0.5, y + 0.5);
            const unsigned char lit = camerascene::Blend(m_levels.dark, m_levels.band, bandShare);
            // The pen stands across the band and a little beyond it.
            const double penRows = camerascene::Overlap(mid - halfRows - 2.5, mid + halfRows + 2.5, y - 0.5, y + 0.5);
            const unsigned char value = camerascene::Blend(lit, m_levels.pen, penShare * penRows);
            const size_t index = size_t(y) * width + x;
            grey[index] = Noise(frameIndex, camera, index, value);
        }
    }
}

void CCameraScene::FullFrame(unsigned char camera, const std::vector<CScenePenTip>& tips, unsigned short width,
                             unsigned short height, unsigned char* grey, int frameIndex) const
{
    if (!grey)
        return;
    const CSceneCamera& c = Camera(camera);
    const double shift = double(c.startRow) - kFullStartRow;  // normal-window rows to full-window rows
    const double halfRows = m_levels.bandHalfRows;
    const size_t drawn = std::min<size_t>(tips.size(), kMaxTips);
    for (unsigned short x = 0; x < width; ++x) {
        const double mid = MidLineRow(camera, x) + shift;
        for (unsigned short y = 0; y < height; ++y) {
            const double bandShare = camerascene::Overlap(mid - halfRows - 0.5, mid + halfRows + 0.5, y - 0.5, y + 0.5);
            unsigned char value = camerascene::Blend(m_levels.dark, m_levels.band, bandShare);
            for (size_t t = 0; t < drawn; ++t) {
                const CScenePenTip& tip = tips[t];
                const double share =
                    camerascene::Overlap(tip.column - tip.width * 0.5, tip.column + tip.width * 0.5, x - 0.5, x + 0.5) *
                    camerascene::Overlap(tip.row - tip.height * 0.5, tip.row + tip.height * 0.5, y - 0.5, y + 0.5);
                if (share <= 0)
                    continue;
                const double target = tip.kind == CScenePenTip::KIND_BRIGHT ? double(m_levels.pen)
                                                                             : value * m_levels.shadowPercent / 100.0;
                value = camerascene::Blend(value, target, share);
            }
            const size_t index = size_t(y) * width + x;
            grey[index] = Noise(frameIndex, camera, index, value);
        }
    }
}

void CCameraScene::ToYUYV(const unsigned char* grey, size_t pixels, unsigned char* yuyv)
{
    for (size_t i = 0; i < pixels; ++i) {
        yuyv[2 * i] = grey[i];
        yuyv[2 * i + 1] = 128;
    }
}

void CCameraScene::SetNoise(int amplitude)
{
    m_noise = std::max(0, amplitude);
}

unsigned char CCameraScene::Noise(int frameIndex, unsigned char camera, size_t pixel, unsigned char value) const
{
    if (m_noise <= 0)
        return value;
    // A small integer hash of (frame, camera, pixel): the same frame always gets the same noise.
    uint32_t h = static_cast<uint32_t>(pixel) * 0x9E3779B1u ^ static_cast<uint32_t>(frameIndex) * 0x85EBCA77u ^
                 (camera + 1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    const int offset = static_cast<int>(h % (2u * m_noise + 1u)) - m_noise;
    return static_cast<unsigned char>(std::min(255, std::max(0, value + offset)));
}

void CCameraScene::SetPen(unsigned char camera, const CScenePoint* pen)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_hasPen[camera & 1] = pen != nullptr;
    if (pen)
        m_pens[camera & 1] = *pen;
}

void CCameraScene::SetTips(unsigned char camera, const std::vector<CScenePenTip>& tips)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_tips[camera & 1] = tips;
}

CCameraScene::FrameSource CCameraScene::NodeSource(unsigned char camera)
{
    camera &= 1;
    return [this, camera](int frameNumber, unsigned int width, unsigned int height, unsigned char* yuyv,
                          size_t bytes) {
        const size_t pixels = std::min<size_t>(size_t(width) * height, bytes / 2);
        if (!yuyv || pixels == 0 || width > 0xFFFF || height > 0xFFFF)
            return;
        std::vector<unsigned char> grey(size_t(width) * height);
        CScenePoint pen;
        bool hasPen = false;
        std::vector<CScenePenTip> tips;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            pen = m_pens[camera];
            hasPen = m_hasPen[camera];
            tips = m_tips[camera];
        }
        if (height < kFullHeight)
            StripFrame(camera, hasPen ? &pen : nullptr, width, height, grey.data(), frameNumber);
        else
            FullFrame(camera, tips, width, height, grey.data(), frameNumber);
        ToYUYV(grey.data(), pixels, yuyv);
    };
}

// --- player

CScenePlayer::CScenePlayer(CCameraScene& scene, CFakeV4L2Device& device, const std::string& node0,
                           const std::string& node1, int64_t startMicroseconds, int64_t periodMicroseconds)
    : m_scene(scene), m_device(device), m_nodes{node0, node1}, m_start(startMicroseconds), m_period(periodMicroseconds)
{
    for (unsigned char c = 0; c < 2; ++c)
        m_device.SetFrameSource(m_nodes[c], m_scene.NodeSource(c));
}

bool CScenePlayer::Play(const std::vector<CScenePoint>& path, int frames, int timeoutMs)
{
    for (int i = 0; i < frames; ++i) {
        const int k = FramesPlayed();
        const unsigned char camera = static_cast<unsigned char>(k % 2);
        const std::string& node = m_nodes[camera];
        CScenePoint pen;
        const bool shown = !path.empty();
        if (shown) {
            const double at = frames > 1 ? double(i) * (path.size() - 1) / (frames - 1) : 0.0;
            const size_t index = std::min(path.size() - 1, static_cast<size_t>(at));
            const size_t next = std::min(path.size() - 1, index + 1);
            const float share = static_cast<float>(at - index);
            pen.x = path[index].x + (path[next].x - path[index].x) * share;
            pen.y = path[index].y + (path[next].y - path[index].y) * share;
        }
        m_scene.SetPen(camera, shown ? &pen : nullptr);
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_shown.push_back(shown);
            m_pens.push_back(pen);
        }
        const int64_t time = m_start + k * m_period;
        const int before = m_device.Record(node).dequeued;
        if (!zbtest::Eventually([&] { return m_device.Capture(node, k, time / 1000000, time % 1000000); }, timeoutMs) ||
            !zbtest::Eventually([&] { return m_device.Record(node).dequeued > before; }, timeoutMs))
            return false;
    }
    return true;
}

int CScenePlayer::FramesPlayed() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_shown.size());
}

int CScenePlayer::FramesTaken() const
{
    return m_device.Record(m_nodes[0]).dequeued + m_device.Record(m_nodes[1]).dequeued;
}

bool CScenePlayer::WaitProcessed(int timeoutMs) const
{
    return zbtest::Eventually(
        [&] {
            return FramesTaken() >= FramesPlayed() && m_device.Record(m_nodes[0]).held == 0 &&
                   m_device.Record(m_nodes[1]).held == 0;
        },
        timeoutMs);
}

bool CScenePlayer::Truth(int frame, CScenePoint& pen) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (frame < 0 || frame >= static_cast<int>(m_shown.size()) || !m_shown[frame])
        return false;
    pen = m_pens[frame];
    return true;
}

double CScenePlayer::DistanceToTrack(const CScenePoint& point, int first, int last) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(m_shown.size()) - 1);
    double best = -1;
    for (int k = first; k <= last; ++k) {
        if (!m_shown[k])
            continue;
        const CScenePoint& a = m_pens[k];
        const CScenePoint& b = k < last && m_shown[k + 1] ? m_pens[k + 1] : a;
        const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
        double t = length > 0 ? ((point.x - a.x) * dx + (point.y - a.y) * dy) / length : 0.0;
        t = std::min(1.0, std::max(0.0, t));
        const double d = std::hypot(point.x - (a.x + t * dx), point.y - (a.y + t * dy));
        best = best < 0 ? d : std::min(best, d);
    }
    return best;
}
