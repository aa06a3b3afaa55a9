#include "AlignmentToolAnswers.h"

#include <cmath>

#include "ControllerSimulator.h"

namespace zbtest {

namespace {

constexpr uint8_t kControl = 0x0F;
constexpr uint8_t kBoardSize = 0x0C;
constexpr uint8_t kAspectRatio = 0x0D;
constexpr uint8_t kHeaderWithId = 0xFD;
constexpr uint8_t kTagPosition = 0x02;
constexpr uint8_t kTagDepth = 0x0B;
// The curtain's slope along each axis of the calculation's frame.
constexpr double kSlope = 0.0005;

void Append16(std::vector<uint8_t>& bytes, int value)
{
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
}

void AppendDepth(std::vector<uint8_t>& bytes, double millimetres)
{
    bytes.push_back(kTagDepth);
    Append16(bytes, static_cast<int>(std::lround(millimetres * 256)) & 0xFFFF);
}

double WidthOverHeight(uint8_t aspectRatio)
{
    return aspectRatio == 0 ? 4.0 / 3 : aspectRatio == 1 ? 16.0 / 9 : 16.0 / 10;
}

}  // namespace

void CAlignmentToolAnswers::SetControlStatus(uint8_t status)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_status = status;
}

void CAlignmentToolAnswers::SetBoard(uint8_t aspectRatio, uint8_t inches)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_aspectRatio = aspectRatio;
    m_inches = inches;
}

void CAlignmentToolAnswers::SetQueriesSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_silent = silent;
}

void CAlignmentToolAnswers::SetCurtainHeight(double millimetres)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_curtainHeight = millimetres;
}

std::vector<SimulatorReply> CAlignmentToolAnswers::Answer(uint8_t command, const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    switch (command) {
    case kControl:
        m_controls.push_back(payload.empty() ? -1 : payload[0]);
        return {SimulatorReply{kControl, {m_status}}};
    case kAspectRatio:
        if (m_silent)
            return {};
        return {SimulatorReply{kAspectRatio, {0x00, m_aspectRatio}}};
    case kBoardSize:
        if (m_silent)
            return {};
        return {SimulatorReply{kBoardSize, {m_inches}}};
    default:
        return {};
    }
}

void CAlignmentToolAnswers::Install(CControllerSimulator& simulator)
{
    for (uint8_t command : {kControl, kAspectRatio, kBoardSize})
        simulator.SetHandler(command, [this, command](const LoggedFrame& heard) {
            return Answer(command, heard.payload);
        });
}

std::vector<int> CAlignmentToolAnswers::Controls() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_controls;
}

double CAlignmentToolAnswers::CurtainDepth(int x, int y) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The calculation's frame: X across the board from its middle, Y down from the projector.
    const double diagonal = m_inches;
    const double angle = std::atan(WidthOverHeight(m_aspectRatio));
    const double r = diagonal * std::cos(angle) * 25.4;
    const double s = diagonal * std::sin(angle) / 2 * 25.4;
    const double oy = ((diagonal - 67) * 8.204 + 394.75) * 0.3521555898543379;
    const double X = s - r * x / 4096.0;
    const double Y = r * y / 4096.0 + oy;
    return kSlope * X - kSlope * Y + m_curtainHeight;
}

std::vector<uint8_t> CAlignmentToolAnswers::ToolReport(int x, int y, bool withDepth) const
{
    std::vector<uint8_t> bytes{kHeaderWithId, 0x01, kTagPosition};
    Append16(bytes, x);
    Append16(bytes, y);
    if (withDepth)
        AppendDepth(bytes, CurtainDepth(x, y));
    return bytes;
}

std::vector<uint8_t> CAlignmentToolAnswers::DepthReport(double millimetres)
{
    std::vector<uint8_t> bytes{kHeaderWithId, 0x01};
    AppendDepth(bytes, millimetres);
    return bytes;
}

}  // namespace zbtest
