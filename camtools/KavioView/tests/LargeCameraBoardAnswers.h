#pragma once
// A large four-camera board's image transfer on the controller simulator (command 0xB3): a frame
// start answers with the camera's picture size, an image-block request with blocks of pixels, each
// carrying the bytes still to come. Cameras can be silent, a block can go lost once.
// The handler runs on the simulator's thread; the settings are guarded by m_lock.

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "ControllerSimulator.h"

namespace kavioview_test {

class LargeCameraBoardAnswers {
public:
    static constexpr uint8_t kCommand = 0xB3;
    static constexpr int kBlockBytes = 240;

    struct Camera {
        int width = 752;
        int height = 32;
        bool silent = false;
        int lostBlock = -1;  // index of the block that goes missing once; -2 the last one
        int unansweredAfterLoss = 0;  // block requests after that loss that get no answer at all
    };

    // The pixel at `index` of camera `camera`'s picture.
    static uint8_t Pixel(int camera, int index) { return static_cast<uint8_t>(camera * 61 + index * 7 + index / 752); }

    void SetCamera(int camera, const Camera& settings)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cameras[camera] = settings;
    }

    // Every camera answering a 752 x 32 picture again, no block lost yet.
    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cameras = {};
        m_lost = {};
        m_unanswered = {};
    }

    void Install(zbtest::CControllerSimulator& simulator)
    {
        simulator.SetHandler(kCommand, [this](const zbtest::LoggedFrame& heard) { return Answer(heard.payload); });
    }

private:
    static int CameraOf(uint8_t bit)
    {
        switch (bit) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        case 8: return 3;
        default: return -1;
        }
    }

    static int CountWidth(uint32_t size)
    {
        int width = 0;
        for (; size != 0; size >>= 8)
            ++width;
        return width;
    }

    std::vector<zbtest::SimulatorReply> Answer(const std::vector<uint8_t>& payload)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (payload.size() < 3)
            return {};
        const int camera = CameraOf(payload[1]);
        if (camera < 0 || m_cameras[camera].silent)
            return {};
        const Camera& c = m_cameras[camera];
        const uint8_t code = payload[0], bit = payload[1];
        if (payload[2] == 0x11) {
            return {{kCommand, {code, bit, 0x11, uint8_t(c.width >> 8), uint8_t(c.width), uint8_t(c.height >> 8),
                                uint8_t(c.height)}}};
        }
        if (payload[2] != 0x21 || payload.size() < 11)
            return {};
        if (m_lost[camera] && m_unanswered[camera] < c.unansweredAfterLoss) {
            ++m_unanswered[camera];
            return {};
        }
        const uint32_t offset = Read32(payload, 3), length = Read32(payload, 7);
        const uint32_t size = static_cast<uint32_t>(c.width * c.height);
        const int width = CountWidth(size);
        std::vector<zbtest::SimulatorReply> replies;
        const uint32_t end = std::min(size, offset + length);
        const int blocks = static_cast<int>((end - std::min(offset, end) + kBlockBytes - 1) / kBlockBytes);
        for (int block = 0; block < blocks; ++block) {
            const uint32_t at = offset + static_cast<uint32_t>(block) * kBlockBytes;
            const uint32_t n = std::min<uint32_t>(kBlockBytes, end - at);
            const bool lost = block == m_cameras[camera].lostBlock || (m_cameras[camera].lostBlock == -2 && block == blocks - 1);
            if (lost && !m_lost[camera]) {
                m_lost[camera] = true;
                continue;
            }
            zbtest::SimulatorReply reply{kCommand, {code, bit, 0x21}};
            const uint32_t remaining = size - at;
            for (int k = width - 1; k >= 0; --k)
                reply.payload.push_back(static_cast<uint8_t>(remaining >> (8 * k)));
            for (uint32_t i = 0; i < n; ++i)
                reply.payload.push_back(Pixel(camera, static_cast<int>(at + i)));
            replies.push_back(reply);
        }
        return replies;
    }

    static uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at)
    {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    }

    std::mutex m_lock;  // guards the members below
    std::array<Camera, 4> m_cameras{};
    std::array<bool, 4> m_lost{};
    std::array<int, 4> m_unanswered{};
};

}  // namespace kavioview_test
