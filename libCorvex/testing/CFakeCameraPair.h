#pragma once
// The two cameras of one camera board, for tests: class entries "video0" and "video1" below hub
// "1-1" (ports "1-1.1" and "1-1.2") and their nodes "/dev/video0" and "/dev/video1".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CFakeCameraNodes.h"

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
