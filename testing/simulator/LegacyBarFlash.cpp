#include "LegacyBarFlash.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>

namespace zbtest {

namespace {

const uint8_t kReset = 0xB0;
const uint8_t kFlash = 0xB3;
const uint8_t kBlockData = 0xBD;
const uint8_t kVersion2 = 0xBF;
const uint8_t kController = 8;
const uint8_t kAllCameras = 4;
const size_t kImageBytes = 0x10000;
const size_t kVersion1Bytes = 16380;
const size_t kSectorBytes = 32640;
const uint8_t kDataRequest = 254;

bool IsStreamStart(const LegacyPayload& heard)
{
    return heard == LegacyPayload{0xFF, 0xFF, 0xEE, 0xEE};
}

// Where a version-2 sector lies in the device's image, and its length.
std::pair<uint32_t, size_t> Version2Sector(int sector)
{
    switch (sector) {
    case 1: return {0x0080, 8064};
    case 2: return {0x4000, 32640};
    case 3: return {0xE080, 8064};
    default: return {0, 0};
    }
}

uint8_t XorSum(const std::vector<uint8_t>& bytes, size_t length)
{
    uint8_t sum = 1;
    for (size_t i = 0; i < length && i < bytes.size(); ++i)
        sum ^= bytes[i];
    return sum;
}

uint8_t High(size_t value)
{
    return static_cast<uint8_t>((value >> 8) & 0xFF);
}

uint8_t Low(size_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

// --- camera bar ---

bool CSimulatedCameraBarFlash::Take(const LegacyPayload& heard, std::vector<LegacyPayload>& replies)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return TakeVersion1(heard, replies) || TakeVersion2(heard, replies);
}

bool CSimulatedCameraBarFlash::TakeVersion1(const LegacyPayload& heard, std::vector<LegacyPayload>& replies)
{
    const uint8_t c = heard[0], a = heard[1], b = heard[2], d = heard[3];
    if (m_stage == Stage::kReceiving) {
        m_v1Received.insert(m_v1Received.end(), heard.begin(), heard.end());
        if (m_v1Received.size() < kVersion1Bytes) {
            replies.push_back({kFlash, kDataRequest, 0, 0});
            return true;
        }
        m_stage = Stage::kChecked;
        const uint8_t sum = XorSum(m_v1Received, kVersion1Bytes);
        replies.push_back({kFlash, 7, 0, static_cast<uint8_t>(m_options.spoilChecksum ? sum ^ 0x5A : sum)});
        return true;
    }
    if (c == kReset && b == 11 && d == 1 && (a == kController || a == kAllCameras)) {
        m_stage = Stage::kStarted;
        m_v1Device = a;
        replies.push_back({kReset, a, 0, 5});
        return true;
    }
    if (c == kFlash && m_stage == Stage::kStarted && a == 0 && b == m_v1Device) {
        m_v1Sector = d;
        m_stage = Stage::kReady;
        replies.push_back({kFlash, 0, 0, 0});
        return true;
    }
    if (c == kFlash && m_stage == Stage::kReady && (a == 1 || a == 2)) {
        m_stage = Stage::kSized;
        replies.push_back({kFlash, a, 0, 0});
        return true;
    }
    if (m_stage == Stage::kSized && IsStreamStart(heard)) {
        m_stage = Stage::kReceiving;
        m_v1Received.clear();
        replies.push_back({kFlash, kDataRequest, 0, 0});
        return true;
    }
    if (c != kFlash || m_stage != Stage::kChecked || (a != 11 && a != 5))
        return false;
    m_stage = Stage::kIdle;
    const uint32_t start = m_v1Sector == 1 ? 0x4000 : 0;
    if (a == 5 && m_v1Device == kController) {
        Commit(kController, start, m_v1Received, kVersion1Bytes);
        replies.push_back({kReset, kController, 0, 0});
    } else if (a == 11 && m_v1Device == kAllCameras) {
        for (uint8_t cam = 0; cam < 4; ++cam)
            Commit(cam, start, m_v1Received, kVersion1Bytes);
        for (uint8_t step : {5, 10, 15}) {
            for (uint8_t cam = 0; cam < 4; ++cam)
                replies.push_back({kFlash, 4, cam, step});
        }
        for (uint8_t cam = 0; cam < 4; ++cam)
            replies.push_back({kReset, cam, 0, 0});
    }
    return true;
}

bool CSimulatedCameraBarFlash::TakeVersion2(const LegacyPayload& heard, std::vector<LegacyPayload>& replies)
{
    const uint8_t c = heard[0], a = heard[1], b = heard[2];
    const uint8_t device = a & 0x0F;
    const bool known = device < 4 || device == kController;
    if (c == kReset && b == 0xFF && known) {
        Version2Device& state = m_devices[device];
        if (state.boot && state.done) {
            state = Version2Device();
            replies.push_back({kReset, device, 0xFF, 0});
        } else if (!state.boot) {
            state.boot = true;
            state.memory.assign(kSectorBytes, 0xFF);
            replies.push_back({kVersion2, device, 0, 0});
        }
        return true;
    }
    if (c == kBlockData) {
        auto found = m_devices.find(static_cast<uint8_t>(m_blockDevice));
        if (found == m_devices.end() || !found->second.boot)
            return true;
        Version2Device& state = found->second;
        ++m_blockFrames;
        const int frame = state.blockStart + state.count;
        if (m_dropLeft.erase(frame) != 0)
            return true;
        if (size_t(frame) * 3 + 3 <= state.memory.size())
            std::copy(heard.begin() + 1, heard.end(), state.memory.begin() + frame * 3);
        ++state.count;
        return true;
    }
    if (c != kVersion2 || !known)
        return false;
    auto found = m_devices.find(device);
    if (found == m_devices.end() || !found->second.boot)
        return true;
    AnswerVersion2(found->second, device, heard, replies);
    return true;
}

void CSimulatedCameraBarFlash::AnswerVersion2(Version2Device& state, uint8_t device, const LegacyPayload& heard,
                                              std::vector<LegacyPayload>& replies)
{
    const uint8_t a = heard[1], b = heard[2], d = heard[3];
    const uint8_t kind = a & 0xF0;
    switch (kind) {
    case 0x00:
        if (b == 0 && d == 0xFF)
            replies.push_back({kVersion2, device, 0, 1});
        break;
    case 0x10:
        state.blockStart = (b << 8) | d;
        state.count = 0;
        m_blockDevice = device;
        replies.push_back(heard);
        break;
    case 0x20: {
        int count = state.count;
        if (m_shortAcknowledgementsLeft > 0) {
            --m_shortAcknowledgementsLeft;
            --count;
        }
        replies.push_back({kVersion2, a, High(count), Low(count)});
        break;
    }
    case 0x30:
        if (b == 0x8F) {
            ++m_digests;
            std::array<uint8_t, 16> digest = Digest(state.memory);
            if (m_digestMismatchesLeft > 0) {
                --m_digestMismatchesLeft;
                digest[7] ^= 0x01;
            }
            for (int i = 15; i >= 0; --i)
                replies.push_back({kVersion2, a, static_cast<uint8_t>(i), digest[i]});
        } else if (b < 16) {
            state.hostDigest[b] = d;
        } else if (b == (0x80 | state.sector) && d == 1) {
            bool match = state.hostDigest == Digest(state.memory);
            if (match && m_verifyFailuresLeft > 0) {
                --m_verifyFailuresLeft;
                match = false;
            }
            if (match && state.sector != 1) {
                const auto span = Version2Sector(state.sector);
                Commit(device, span.first, state.memory, span.second);
                state.done = true;
            }
            replies.push_back({kVersion2, a, 0, static_cast<uint8_t>(match ? 1 : 0)});
        }
        break;
    case 0x40:
        state.sector = d;
        replies.push_back(heard);
        break;
    case 0x50: {
        const auto span = Version2Sector(state.sector);
        Commit(device, span.first, state.memory, span.second);
        state.done = true;
        replies.push_back({kVersion2, a, 0, 1});
        break;
    }
    default: break;
    }
}

std::array<uint8_t, 16> CSimulatedCameraBarFlash::Digest(const std::vector<uint8_t>& memory) const
{
    const QByteArray bytes(reinterpret_cast<const char*>(memory.data()), static_cast<int>(memory.size()));
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    std::array<uint8_t, 16> digest{};
    std::copy_n(reinterpret_cast<const uint8_t*>(hash.constData()), 16, digest.begin());
    return digest;
}

void CSimulatedCameraBarFlash::Commit(uint8_t device, uint32_t start, const std::vector<uint8_t>& bytes, size_t length)
{
    std::vector<uint8_t>& flash = m_flash[device];
    flash.resize(kImageBytes, 0xFF);
    for (size_t i = 0; i < length && i < bytes.size() && start + i < kImageBytes; ++i)
        flash[start + i] = bytes[i];
    ++m_programmed[device];
}

std::vector<uint8_t> CSimulatedCameraBarFlash::Flash(uint8_t device) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_flash.find(device);
    return found == m_flash.end() ? std::vector<uint8_t>(kImageBytes, 0xFF) : found->second;
}

std::vector<uint8_t> CSimulatedCameraBarFlash::Received(uint8_t device) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_devices.find(device);
    return found == m_devices.end() ? std::vector<uint8_t>() : found->second.memory;
}

int CSimulatedCameraBarFlash::Digests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_digests;
}

int CSimulatedCameraBarFlash::BlockFrames() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_blockFrames;
}

int CSimulatedCameraBarFlash::Programmed(uint8_t device) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_programmed.find(device);
    return found == m_programmed.end() ? 0 : found->second;
}

// --- display tool bar ---

bool CSimulatedDisplayBarFlash::Take(const LegacyPayload& heard, std::vector<LegacyPayload>& replies)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const uint8_t c = heard[0], a = heard[1], b = heard[2], d = heard[3];
    if (m_stage == Stage::kReceiving) {
        m_stream.insert(m_stream.end(), heard.begin(), heard.end());
        if (m_stream.size() < m_length) {
            replies.push_back({kFlash, 0xFE, 0, 0});
            return true;
        }
        m_stream.resize(m_length);
        m_stage = Stage::kChecked;
        const uint8_t sum = XorSum(m_stream, m_length);
        replies.push_back({kFlash, 7, 0, static_cast<uint8_t>(m_options.spoilChecksum ? sum ^ 0x5A : sum)});
        return true;
    }
    if (c == kFlash && a == 0 && b == 10 && m_stage == Stage::kIdle) {
        ++m_requests;
        m_stage = Stage::kRequested;
        replies.push_back({kFlash, 0, 10, 0});
        return true;
    }
    if (c == kFlash && a == 13 && m_stage == Stage::kRequested) {
        m_length = (size_t(b) << 8) | d;
        m_stage = Stage::kSized;
        replies.push_back({kFlash, 13, 0, 0});
        return true;
    }
    if (m_stage == Stage::kSized && IsStreamStart(heard)) {
        m_stream.clear();
        m_stage = Stage::kReceiving;
        replies.push_back({kFlash, 0xFE, 0, 0});
        return true;
    }
    if (c == kFlash && a == 12 && m_stage == Stage::kChecked) {
        m_stage = Stage::kIdle;
        if (m_options.programFailure != 0) {
            replies.push_back({kFlash, 15, static_cast<uint8_t>(m_options.programFailure), 0});
        } else {
            m_programmed = true;
            replies.push_back({kFlash, 14, 0, 0});
        }
        return true;
    }
    return false;
}

std::vector<uint8_t> CSimulatedDisplayBarFlash::Stream() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stream;
}

bool CSimulatedDisplayBarFlash::Programmed() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_programmed;
}

int CSimulatedDisplayBarFlash::FlashRequests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

}  // namespace zbtest
