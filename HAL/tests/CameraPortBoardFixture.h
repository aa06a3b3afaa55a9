#pragma once
// The camera port over the real manager and board with fake cameras, and the port's frames both
// ways as the host sees them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CFakeCameraNodes.h"
#include "CFakeCameraPair.h"
#include "CThreadedVirtualCorvexPort.h"
#include "DeviceTree.h"
#include "PacketTestSupport.h"
#include "Protocol2Frame.h"

class CameraPortBoardFixture : public ::testing::Test {
protected:
    void TearDown() override { port.Close(); }

    // The next frame the port sends, without its report id; empty after `timeoutMs`.
    std::vector<unsigned char> NextFrame(int timeoutMs = 5000)
    {
        std::unique_ptr<CZBIOPacket> packet = NextPacket(port, timeoutMs);
        if (!packet)
            return {};
        const unsigned char* data = packet->GetDataWithoutReportID();
        return std::vector<unsigned char>(data, data + packet->GetDataSizeWithoutReportID());
    }
    // A host command: `payload` in a protocol-2 frame of kind 0xB1.
    void Send(const std::vector<unsigned char>& payload)
    {
        const std::vector<unsigned char> frame = protocol2::BuildFrame(
            0xB1, payload.data(), static_cast<int>(payload.size()), protocol2::FRAME_BY_LENGTH);
        port.Write(MakePacket(frame, false, false));
    }

    zbtest::CDeviceTree tree;
    CFakeCameraSysfs sysfs{tree};
    CFakeV4L2Device nodes;
    CThreadedVirtualCorvexPort port;
};
