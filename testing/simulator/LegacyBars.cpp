#include "LegacyBars.h"

namespace zbtest {

namespace {

uint8_t Low(uint16_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

uint8_t High(uint16_t value)
{
    return static_cast<uint8_t>(value >> 8);
}

const uint8_t kController = 8;
const uint8_t kAllCameras = 4;

}  // namespace

CLegacyBarAnswers::CLegacyBarAnswers(const LegacyDisplayBar* displayBar, const LegacyCameraBar* cameraBar)
    : m_hasDisplayBar(displayBar != nullptr), m_hasCameraBar(cameraBar != nullptr)
{
    if (displayBar)
        m_displayBar = *displayBar;
    if (cameraBar)
        m_cameraBar = *cameraBar;
}

bool CLegacyBarAnswers::Answer(const LegacyPayload& heard, std::vector<LegacyPayload>& replies)
{
    if (m_hasDisplayBar && (heard[0] == 0x80 || heard[0] == 0x81))
        return AnswerDisplayBar(heard, replies);
    if (m_hasCameraBar && heard[0] >= 0xB0 && heard[0] <= 0xCD)
        return AnswerCameraBar(heard, replies);
    return false;
}

bool CLegacyBarAnswers::AnswerDisplayBar(const LegacyPayload& heard, std::vector<LegacyPayload>& replies)
{
    LegacyDisplayBar& bar = m_displayBar;
    const uint8_t c = heard[0], what = heard[1], set = heard[2], value = heard[3];
    if (c == 0x81) {
        if (what == 0x00 && set == 0)
            replies.push_back({c, 0x00, Low(bar.bootVersion), High(bar.bootVersion)});
        return true;
    }
    if (set == 1) {
        if (what == 0x09)
            bar.power = value != 0;
        else if (what == 0x04)
            bar.source = value;
        else
            bar.values[what] = value;
    }
    switch (what) {
    case 0x00: replies.push_back({c, what, 1, bar.projector}); break;
    case 0x01: replies.push_back({c, what, Low(bar.checksum), High(bar.checksum)}); break;
    case 0x02: replies.push_back({c, what, Low(bar.firmware), High(bar.firmware)}); break;
    case 0x03: replies.push_back({c, what, Low(bar.hardwareModel), High(bar.hardwareModel)}); break;
    case 0x04: replies.push_back({c, what, bar.source, 1}); break;
    case 0x09: replies.push_back({c, what, static_cast<uint8_t>(bar.power ? 1 : 0), 0}); break;
    case 0x0B: replies.push_back({c, what, High(bar.lampHours), Low(bar.lampHours)}); break;
    default: {
        const auto found = bar.values.find(what);
        replies.push_back({c, what, found == bar.values.end() ? uint8_t(0xFF) : found->second, 0});
        break;
    }
    }
    return true;
}

std::vector<uint8_t> CLegacyBarAnswers::Cameras(uint8_t target) const
{
    std::vector<uint8_t> cameras;
    if (target < kAllCameras) {
        cameras.push_back(target);
    } else if (target == kAllCameras) {
        // A two-camera bar has cameras 1 and 2.
        const uint8_t first = m_cameraBar.cameras == 2 ? 1 : 0;
        for (uint8_t cam = first; cam < first + m_cameraBar.cameras; ++cam)
            cameras.push_back(cam);
    }
    return cameras;
}

bool CLegacyBarAnswers::AnswerCameraBar(const LegacyPayload& heard, std::vector<LegacyPayload>& replies)
{
    LegacyCameraBar& bar = m_cameraBar;
    const uint8_t c = heard[0], d1 = heard[1], d2 = heard[2], d3 = heard[3];
    const uint8_t major = High(bar.firmware), minor = Low(bar.firmware);
    if (c == 0xB0) {
        const uint8_t target = d1 & 0x0F;
        std::vector<uint8_t> targets = Cameras(target);
        if (target == kController)
            targets.push_back(kController);
        switch (d2) {
        case 0x05:
            for (uint8_t cam : targets) {
                replies.push_back({0xC4, cam, 0x00, 0x20});
                replies.push_back({0xC5, cam, 0x01, 0x00});
                replies.push_back({0xC6, cam, 0x04, 0x10});
                replies.push_back({0xC7, cam, 0x02, 0x03});
                replies.push_back({0xCD, cam, 0x00, 0x40});
            }
            break;
        case 0x0F:
        case 0x10:
            for (uint8_t t : targets)
                replies.push_back({c, static_cast<uint8_t>((major << 4) | t), d2, static_cast<uint8_t>((d3 & 0xC0) | minor)});
            break;
        case 0x11: replies.push_back({c, static_cast<uint8_t>((major << 4) | kController), d2, minor}); break;
        case 0x18:
            if (target == 0x14)
                break; // the host sets the camera count
            for (uint8_t t : targets)
                replies.push_back({c, t, d2, bar.cameras});
            break;
        case 0x62:
            // Point-find on: the next touch's readings.
            if (d3 == 1 && m_nextTouch < bar.touches.size()) {
                const std::array<int16_t, 4>& touch = bar.touches[m_nextTouch++];
                for (uint8_t cam : Cameras(kAllCameras)) {
                    const uint16_t raw = static_cast<uint16_t>(touch[cam]);
                    for (uint8_t kind = 0; kind < 2; ++kind)
                        replies.push_back({0xB2, static_cast<uint8_t>((kind << 4) | cam), High(raw), Low(raw)});
                }
            }
            break;
        case 0x99: replies.push_back({c, kController, 0x99, 0x00}); break;
        default: break;
        }
        return true;
    }
    if (c == 0xBE) {
        const uint8_t target = d1 & 0x0F, operation = d1 >> 4;
        if (operation == 0 && d2 == 0x03)
            AnswerEpromRead(target, d3, replies);
        else if (operation == 2)
            m_writeKind = d3;
        else if (operation == 3)
            m_writeKind = 0xFF;
        else if (operation == 1)
            EpromWrite(target, d2, d3);
        return true;
    }
    if (c == 0xC8 && d2 == 0x00) {
        // The word-by-word calibration read of older cameras.
        for (uint8_t cam : Cameras(d1 & 0x0F)) {
            for (uint8_t word = 0; word < 16; ++word) {
                const uint16_t value = static_cast<uint16_t>(bar.calibration[cam][word]);
                replies.push_back({c, static_cast<uint8_t>((word << 4) | cam), High(value), Low(value)});
            }
        }
        return true;
    }
    return true;
}

void CLegacyBarAnswers::AnswerEpromRead(uint8_t target, uint8_t kind, std::vector<LegacyPayload>& replies) const
{
    if (kind == 0x02) {
        const auto found = m_cameraBar.serials.find(target);
        const std::string area = found == m_cameraBar.serials.end() ? std::string() : found->second;
        for (uint8_t address = 0; address <= 30; ++address) {
            const uint8_t byte = address < area.size() ? static_cast<uint8_t>(area[address]) : 0xFF;
            replies.push_back({0xBE, target, address, byte});
        }
    } else if (target < kAllCameras) {
        for (uint8_t word = 0; word < 16; ++word) {
            const uint16_t value = static_cast<uint16_t>(m_cameraBar.calibration[target][word]);
            replies.push_back({0xBE, target, static_cast<uint8_t>(2 * word), High(value)});
            replies.push_back({0xBE, target, static_cast<uint8_t>(2 * word + 1), Low(value)});
        }
    }
    replies.push_back({0xBE, target, 127, 0});
}

void CLegacyBarAnswers::EpromWrite(uint8_t target, uint8_t address, uint8_t byte)
{
    if (m_writeKind == 0x02) {
        std::string& area = m_cameraBar.serials[target];
        area.resize(31, '\xFF');
        if (address < 31)
            area[address] = byte == 0xFF ? '\0' : static_cast<char>(byte);
        return;
    }
    for (uint8_t cam : Cameras(target)) {
        if (address >= 32)
            continue;
        uint16_t word = static_cast<uint16_t>(m_cameraBar.calibration[cam][address / 2]);
        word = (address % 2) ? static_cast<uint16_t>((word & 0xFF00) | byte) : static_cast<uint16_t>((word & 0x00FF) | (byte << 8));
        m_cameraBar.calibration[cam][address / 2] = static_cast<int16_t>(word);
    }
}

}  // namespace zbtest
