#pragma once
// Fake camera nodes for the camera engine's tests: the cameras' sysfs entries below a device tree,
// and V4L2 video nodes answered by a device I/O that stands in for the system's while it lives.
// The nodes' descriptors are real eventfds, readable while a captured frame waits to be dequeued.

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "DeviceTree.h"
#include "IDeviceIO.h"

// The sysfs entries of cameras: /sys/class/video4linux/<video> over a USB interface of a USB
// device below a hub, all below /sys/devices of the tree.
class CFakeCameraSysfs {
public:
    struct Camera {
        std::string video;          // class device, e.g. "video0"
        std::string hub;            // hub folder below the root hub, e.g. "1-1"
        std::string port;           // the camera's USB device below the hub, e.g. "1-1.2"
        std::string idVendor = "0b8c";
        std::string idProduct = "b000";
        std::string serial = "0001";  // empty: no "serial" attribute
    };

    explicit CFakeCameraSysfs(zbtest::CDeviceTree& tree);

    // Adds the camera's entries; the class folder exists from construction on.
    void AddCamera(const Camera& camera);
    // A class entry whose link leads nowhere (no device).
    void AddDanglingEntry(const std::string& video);
    // The hub's sysfs path as the engine reads it.
    std::string HubPath(const std::string& hub) const;

private:
    zbtest::CDeviceTree& m_tree;
};

// A pixel format the node lists, with its frame sizes and each size's frame intervals.
struct CFakeV4L2Format {
    struct Interval {
        uint32_t numerator, denominator;
        bool discrete = true;  // false: listed as stepwise
    };
    struct Size {
        uint32_t width, height;
        std::vector<Interval> intervals;
        bool discrete = true;  // false: listed as stepwise
    };
    uint32_t pixelFormat;
    std::vector<Size> sizes;
};

// What one fake video node answers and what was asked of it. Set the answers before the node is
// used; read the record through CFakeV4L2Device::Record.
struct CFakeV4L2NodeSetup {
    uint32_t capabilities = 0x00000001 | 0x04000000;  // capture and streaming
    bool failQueryCap = false;
    bool failCropCap = false;
    int sCropErrno = 0;         // S_CROP fails with this errno when not 0
    bool failSFmt = false;
    unsigned int grantedBuffers = 2;  // REQBUFS grants this many (at most three are kept)
    bool failQueryBuf = false;
    bool failQBuf = false;      // every QBUF fails
    bool failMmap = false;
    bool failMunmap = false;
    bool failStreamOn = false;
    size_t bufferLength = 640 * 256 * 2;
    // The extension unit: every control transfer fails with EIO; the next `flashStatusFailures`
    // flash commands read back a failure status; flash writes after the first
    // `flashWritesAllowed` fail with EIO (-1: no limit).
    bool failControls = false;
    int flashStatusFailures = 0;
    int flashWritesAllowed = -1;
    uint32_t firmwareVersion = 0x00010203;
    // YUYV at 640 x 256 and 640 x 80, 30 frames a second.
    std::vector<CFakeV4L2Format> formats = DefaultFormats();

    static std::vector<CFakeV4L2Format> DefaultFormats();
};

struct CFakeV4L2NodeRecord {
    int opens = 0;
    int closes = 0;
    bool cropSet = false;
    unsigned int cropWidth = 0, cropHeight = 0;
    bool formatSet = false;
    unsigned int width = 0, height = 0, pixelFormat = 0, field = 0;
    unsigned int requestedBuffers = 0;
    int queued = 0;     // QBUF calls that succeeded
    int dequeued = 0;   // DQBUF calls that gave a frame
    int held = 0;       // buffers dequeued and not queued again yet (frames still being read)
    int mapped = 0;
    int unmapped = 0;
    bool streaming = false;
    // The extension unit's control mappings (selectors in order; whether each had the unit's
    // entity and flags 3) and transfers.
    std::vector<uint8_t> mappedSelectors;
    bool mappingsWellFormed = true;
    struct Transfer {
        bool set;
        uint8_t unit, selector;
        std::vector<uint8_t> bytes;  // sent, or given back
    };
    std::vector<Transfer> transfers;
    int flashWrites = 0;
    int flashErases = 0;
};

class CFakeV4L2Device : public IDeviceIO {
public:
    // Stands in for the system's device I/O until destroyed; paths of no node go to the system.
    CFakeV4L2Device();
    ~CFakeV4L2Device() override;

    void AddNode(const std::string& path, const CFakeV4L2NodeSetup& setup = CFakeV4L2NodeSetup());
    CFakeV4L2NodeRecord Record(const std::string& path);
    // Makes every QBUF of the node fail from now on, or succeed again.
    void FailQueueing(const std::string& path, bool fail);

    // Fills the buffer queued first of the node with a YUYV test frame of that number (`bytesUsed`
    // of it; 0: the whole buffer) captured at seconds.microseconds, and makes it ready to
    // dequeue. False when no buffer is queued.
    bool Capture(const std::string& path, int frameNumber, int64_t seconds, int64_t microseconds,
                 uint32_t bytesUsed = 0);
    // The same with the frame's bytes given (cut to the buffer, the rest zero).
    bool CaptureBytes(const std::string& path, const std::vector<unsigned char>& bytes, int64_t seconds,
                      int64_t microseconds);
    // What the node's captures show from now on: the source fills `bytes` of YUYV for the
    // format the node was set to (640 x 256 before any), and a capture's bytes used default to
    // those. An empty source restores the stamped test frames. The source runs inside Capture,
    // under the device's lock: it must not call the device.
    typedef std::function<void(int frameNumber, unsigned int width, unsigned int height, unsigned char* yuyv,
                               size_t bytes)>
        FrameSource;
    void SetFrameSource(const std::string& path, FrameSource source);

    // The emulated serial flash (0x3800 bytes, erased to 0xFF; a write clears bits only, as on
    // the part itself): seeded with bytes at an address, and read back whole.
    void SeedFlash(const std::string& path, uint16_t address, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> Flash(const std::string& path);
    // A control's present bytes (little-endian values), empty when never set.
    std::vector<uint8_t> Control(const std::string& path, uint8_t selector);

    // The byte the test frame of that number has at `offset`.
    static unsigned char TestFrameByte(int frameNumber, size_t offset);

    int Open(const char* path, int flags) override;
    int Close(int fd) override;
    ssize_t Read(int fd, void* buffer, size_t length) override;
    ssize_t Write(int fd, const void* data, size_t length) override;
    int Ioctl(int fd, unsigned long request, void* argument) override;
    void* Mmap(size_t length, int protection, int flags, int fd, off_t offset) override;
    int Munmap(void* address, size_t length) override;
    int GetAttributes(int fd, termios* attributes) override;
    int SetAttributes(int fd, int when, const termios* attributes) override;
    int Flow(int fd, int action) override;
    int FlushQueues(int fd, int queues) override;
    bool DescriptorsPollable() const override { return true; }

private:
    struct Buffer {
        std::vector<unsigned char> bytes;
        uint32_t bytesUsed = 0;
        int64_t seconds = 0, microseconds = 0;
    };
    struct Node {
        CFakeV4L2NodeSetup setup;
        CFakeV4L2NodeRecord record;
        std::vector<Buffer> buffers;
        std::deque<unsigned int> queued;  // buffers the driver may fill, in queue order
        std::deque<unsigned int> ready;   // captured buffers, oldest first
        std::set<unsigned int> held;      // dequeued buffers not queued again
        std::map<int, bool> descriptors;  // open eventfds -> whether one is signalled now
        std::map<uint8_t, std::vector<uint8_t>> controls;
        std::vector<uint8_t> flash = std::vector<uint8_t>(0x3800, 0xFF);
        std::vector<uint8_t> flashReply;  // the command block a read-back gives
        FrameSource source;               // empty: stamped test frames
    };

    Node* NodeOf(int fd);  // under m_lock
    int Answer(Node& node, unsigned long request, void* argument);  // under m_lock
    void UpdateReadable(Node& node);                                // under m_lock
    int AnswerUnit(Node& node, unsigned long request, void* argument);  // under m_lock
    void RunFlashCommand(Node& node, std::vector<uint8_t> block);       // under m_lock

    std::mutex m_lock;                           // guards the two maps
    std::map<std::string, Node> m_nodes;
    std::map<int, std::string> m_descriptors;    // open descriptor -> node path
    DeviceIOSeam::CScopedOverride m_override;
};
