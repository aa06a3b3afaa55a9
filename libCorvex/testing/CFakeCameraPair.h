#pragma once
// The two cameras of one camera board, for tests: class entries "video0" and "video1" below hub
// "1-1" (ports "1-1.1" and "1-1.2") and their nodes "/dev/video0" and "/dev/video1", and grey
// frames captured on such nodes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CCameraScene.h"
#include "CFakeCameraNodes.h"
#include "Eventually.h"

// Camera i gets the serial `serialPrefix` followed by the digit i, and its node's flash holds
// `record(i)` at `flashAddress`.
inline void AddFakeCameraPair(CFakeCameraSysfs& sysfs, CFakeV4L2Device& nodes, const std::string& serialPrefix,
                              uint16_t flashAddress,
                              const std::function<std::vector<uint8_t>(unsigned char camera)>& record)
{
    for (unsigned char i = 0; i < 2; ++i) {
        CFakeCameraSysfs::Camera camera;
        camera.video = "video" + std::to_string(i);
        camera.hub = "1-1";
        camera.port = std::string("1-1.") + char('1' + i);
        camera.serial = serialPrefix + char('0' + i);
        sysfs.AddCamera(camera);
        const std::string node = "/dev/" + camera.video;
        nodes.AddNode(node);
        nodes.SeedFlash(node, flashAddress, record(i));
    }
}

// Captures a grey frame on the node as YUYV at seconds.microseconds once a buffer is queued, and
// waits until the camera has taken it. False when either does not happen within ten seconds.
inline bool CaptureGreyFrame(CFakeV4L2Device& nodes, const std::string& node, const std::vector<unsigned char>& grey,
                             int64_t seconds, int64_t microseconds)
{
    std::vector<unsigned char> yuyv(grey.size() * 2);
    CCameraScene::ToYUYV(grey.data(), grey.size(), yuyv.data());
    const int dequeued = nodes.Record(node).dequeued;
    return zbtest::Eventually([&] { return nodes.CaptureBytes(node, yuyv, seconds, microseconds); }, 10000) &&
           zbtest::Eventually([&] { return nodes.Record(node).dequeued > dequeued; }, 10000);
}
