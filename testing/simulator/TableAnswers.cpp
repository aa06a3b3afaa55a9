#include "TableAnswers.h"

#include "ControllerSimulator.h"
#include "TableModelSupport.h"

namespace zbtest {

namespace {

constexpr uint8_t kGetProfiles = 0xA2;
constexpr uint8_t kReadTransfer = 0xA0;
constexpr uint8_t kDeviceData = 0x04;
// Not in the service's device table.
constexpr uint8_t kTableDeviceType = 0x69;

}  // namespace

Protocol2Profile QuickTableProfile()
{
    Protocol2Profile profile = QuickStandardProtocol2Profile(kTableDeviceType);
    profile.contactFormat = 3;
    return profile;
}

CTableAnswers::CTableAnswers(const ProjMatrix_t* cameras)
{
    tablecal::fInitializeIdealUndistortionLUT();
    if (cameras)
        std::copy(cameras, cameras + tablecal::kCameraCount, m_cameras);
    else
        tablecal::fInitIdealProjectionMatrices(m_cameras);
}

void CTableAnswers::SetCameras(const ProjMatrix_t* cameras)
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::copy(cameras, cameras + tablecal::kCameraCount, m_cameras);
}

uint8_t CTableAnswers::TransferByte(int index)
{
    // The profile number in the high bits, so that a byte in the wrong profile shows.
    return static_cast<uint8_t>(index * 7 + index / tablecal::kSensorPixels * 64 + 1);
}

void CTableAnswers::FailProfileRequests(int count)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_failures = count;
}

void CTableAnswers::AnswerBlockWith(int asked, int answered)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_substituteAsked = asked;
    m_substituteAnswered = answered;
}

SimulatorReply CTableAnswers::Block(int asked)
{
    int block = asked;
    if (asked == m_substituteAsked) {
        block = m_substituteAnswered;
        m_substituteAsked = -1;
    }
    SimulatorReply reply{kReadTransfer, {static_cast<uint8_t>(block >> 8), static_cast<uint8_t>(block)}};
    if (block >= 0 && block < kBlocks)
        for (int i = 0; i < kBlockBytes; ++i)
            reply.payload.push_back(TransferByte(block * kBlockBytes + i));
    return reply;
}

std::vector<SimulatorReply> CTableAnswers::Answer(uint8_t command, const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (command == kGetProfiles) {
        ++m_profileRequests;
        const bool fail = m_failures > 0;
        if (fail)
            --m_failures;
        return {SimulatorReply{kGetProfiles, {static_cast<uint8_t>(fail ? 1 : 0)}}};
    }
    if (command == kReadTransfer && payload.size() >= 2) {
        const int asked = (payload[0] << 8) | payload[1];
        m_blockRequests.push_back(asked);
        return {Block(asked)};
    }
    return {};
}

void CTableAnswers::Install(CControllerSimulator& simulator)
{
    for (uint8_t command : {kGetProfiles, kReadTransfer})
        simulator.SetHandler(command, [this, command](const LoggedFrame& heard) {
            return Answer(command, heard.payload);
        });
}

int CTableAnswers::ProfileRequests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_profileRequests;
}

std::vector<int> CTableAnswers::BlockRequests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_blockRequests;
}

std::vector<uint8_t> CTableAnswers::ContactPacket(double x, double y, bool single) const
{
    RawEdge_t edges[tablecal::kCameraCount];
    {
        std::lock_guard<std::mutex> lock(m_lock);
        tablemodel::contactReports(m_cameras, x, y, edges);
    }
    if (!single)
        for (RawEdge_t& edge : edges)
            edge.single = 0;
    return tablemodel::formatThreePacket(edges);
}

std::vector<uint8_t> CTableAnswers::NoContactPacket() const
{
    RawEdge_t edges[tablecal::kCameraCount] = {};
    return tablemodel::formatThreePacket(edges);
}

void CTableAnswers::SendContact(CControllerSimulator& simulator, double x, double y, bool single) const
{
    simulator.SendFrame(kDeviceData, ContactPacket(x, y, single));
}

void CTableAnswers::SendNoContact(CControllerSimulator& simulator) const
{
    simulator.SendFrame(kDeviceData, NoContactPacket());
}

}  // namespace zbtest
