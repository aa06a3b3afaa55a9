#include "CFakeCameraNodes.h"

#include "CCorvexCameraExtensionUnit.h"

#include <linux/videodev2.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

const char kDevices[] = "/sys/devices/pci0000:00/usb1";
const unsigned int kMaxBuffers = 3;

const CFakeV4L2Format::Size* FindSize(const CFakeV4L2NodeSetup& setup, uint32_t pixelFormat, unsigned int index)
{
    for (const CFakeV4L2Format& format : setup.formats) {
        if (format.pixelFormat == pixelFormat)
            return index < format.sizes.size() ? &format.sizes[index] : nullptr;
    }
    return nullptr;
}

int Fail(int error)
{
    errno = error;
    return -1;
}

}  // namespace

// --- sysfs

CFakeCameraSysfs::CFakeCameraSysfs(zbtest::CDeviceTree& tree) : m_tree(tree)
{
    m_tree.AddFolder("/sys/class/video4linux");
    m_tree.AddFile(std::string(kDevices) + "/idVendor", "1d6b\n");
}

std::string CFakeCameraSysfs::HubPath(const std::string& hub) const
{
    return m_tree.Root() + kDevices + "/" + hub;
}

void CFakeCameraSysfs::AddCamera(const Camera& camera)
{
    const std::string hub = std::string(kDevices) + "/" + camera.hub;
    const std::string usb = hub + "/" + camera.port;
    const std::string interface = usb + "/" + camera.port + ":1.0";
    const std::string classDevice = interface + "/video4linux/" + camera.video;
    m_tree.AddFile(hub + "/idVendor", "05e3\n");
    m_tree.AddFile(usb + "/idVendor", camera.idVendor + "\n");
    m_tree.AddFile(usb + "/idProduct", camera.idProduct + "\n");
    if (!camera.serial.empty())
        m_tree.AddFile(usb + "/serial", camera.serial + "\n");
    m_tree.AddFile(interface + "/bInterfaceNumber", "00\n");
    m_tree.AddFile(classDevice + "/dev", "81:0\n");
    m_tree.AddLink(classDevice + "/device", "../../../" + camera.port + ":1.0");
    m_tree.AddLink("/sys/class/video4linux/" + camera.video, m_tree.Root() + classDevice);
}

void CFakeCameraSysfs::AddDanglingEntry(const std::string& video)
{
    m_tree.AddLink("/sys/class/video4linux/" + video, m_tree.Root() + "/sys/devices/virtual/gone/" + video);
}

// --- V4L2 nodes

std::vector<CFakeV4L2Format> CFakeV4L2NodeSetup::DefaultFormats()
{
    CFakeV4L2Format yuyv{V4L2_PIX_FMT_YUYV, {}};
    yuyv.sizes.push_back({640, 256, {{1, 30}}});
    yuyv.sizes.push_back({640, 80, {{1, 30}}});
    return {yuyv};
}

CFakeV4L2Device::CFakeV4L2Device() : m_override(*this)
{
}

CFakeV4L2Device::~CFakeV4L2Device()
{
    for (auto& entry : m_descriptors)
        ::close(entry.first);
}

void CFakeV4L2Device::AddNode(const std::string& path, const CFakeV4L2NodeSetup& setup)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_nodes[path].setup = setup;
}

CFakeV4L2NodeRecord CFakeV4L2Device::Record(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_nodes.find(path);
    return found == m_nodes.end() ? CFakeV4L2NodeRecord() : found->second.record;
}

void CFakeV4L2Device::FailQueueing(const std::string& path, bool fail)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_nodes[path].setup.failQBuf = fail;
}

unsigned char CFakeV4L2Device::TestFrameByte(int frameNumber, size_t offset)
{
    // YUYV: luma on even bytes, a ramp shifted by the frame number; chroma mid-grey.
    if (offset % 2)
        return 128;
    return static_cast<unsigned char>((offset / 2 + static_cast<size_t>(frameNumber) * 7) & 0xFF);
}

bool CFakeV4L2Device::Capture(const std::string& path, int frameNumber, int64_t seconds, int64_t microseconds,
                              uint32_t bytesUsed)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_nodes.find(path);
    if (found == m_nodes.end())
        return false;
    Node& node = found->second;
    if (node.queued.empty())
        return false;
    const unsigned int index = node.queued.front();
    node.queued.pop_front();
    Buffer& buffer = node.buffers[index];
    size_t filled = buffer.bytes.size();
    if (node.source) {
        const unsigned int width = node.record.formatSet ? node.record.width : 640;
        const unsigned int height = node.record.formatSet ? node.record.height : 256;
        filled = std::min(buffer.bytes.size(), size_t(width) * height * 2);
        node.source(frameNumber, width, height, buffer.bytes.data(), filled);
    } else {
        for (size_t b = 0; b < buffer.bytes.size(); ++b)
            buffer.bytes[b] = TestFrameByte(frameNumber, b);
    }
    buffer.bytesUsed = bytesUsed ? bytesUsed : static_cast<uint32_t>(filled);
    buffer.seconds = seconds;
    buffer.microseconds = microseconds;
    node.ready.push_back(index);
    UpdateReadable(node);
    return true;
}

bool CFakeV4L2Device::CaptureBytes(const std::string& path, const std::vector<unsigned char>& bytes, int64_t seconds,
                                   int64_t microseconds)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_nodes.find(path);
    if (found == m_nodes.end() || found->second.queued.empty())
        return false;
    Node& node = found->second;
    const unsigned int index = node.queued.front();
    node.queued.pop_front();
    Buffer& buffer = node.buffers[index];
    const size_t copied = std::min(bytes.size(), buffer.bytes.size());
    std::copy(bytes.begin(), bytes.begin() + copied, buffer.bytes.begin());
    std::fill(buffer.bytes.begin() + copied, buffer.bytes.end(), 0);
    buffer.bytesUsed = static_cast<uint32_t>(buffer.bytes.size());
    buffer.seconds = seconds;
    buffer.microseconds = microseconds;
    node.ready.push_back(index);
    UpdateReadable(node);
    return true;
}

CFakeV4L2Device::Node* CFakeV4L2Device::NodeOf(int fd)
{
    auto path = m_descriptors.find(fd);
    if (path == m_descriptors.end())
        return nullptr;
    auto node = m_nodes.find(path->second);
    return node == m_nodes.end() ? nullptr : &node->second;
}

void CFakeV4L2Device::UpdateReadable(Node& node)
{
    const bool readable = !node.ready.empty();
    for (auto& descriptor : node.descriptors) {
        uint64_t count = 1;
        if (readable && !descriptor.second) {
            if (::write(descriptor.first, &count, sizeof count) == sizeof count)
                descriptor.second = true;
        } else if (!readable && descriptor.second) {
            if (::read(descriptor.first, &count, sizeof count) == sizeof count)
                descriptor.second = false;
        }
    }
}

int CFakeV4L2Device::Open(const char* path, int flags)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_nodes.find(path ? path : "");
    if (found == m_nodes.end())
        return SystemDeviceIO().Open(path, flags);
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0)
        return -1;
    ++found->second.record.opens;
    m_descriptors[fd] = found->first;
    found->second.descriptors[fd] = false;
    UpdateReadable(found->second);
    return fd;
}

int CFakeV4L2Device::Close(int fd)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (Node* node = NodeOf(fd)) {
        ++node->record.closes;
        node->descriptors.erase(fd);
        m_descriptors.erase(fd);
    }
    return ::close(fd);
}

ssize_t CFakeV4L2Device::Read(int fd, void* buffer, size_t length)
{
    return SystemDeviceIO().Read(fd, buffer, length);
}

ssize_t CFakeV4L2Device::Write(int fd, const void* data, size_t length)
{
    return SystemDeviceIO().Write(fd, data, length);
}

int CFakeV4L2Device::GetAttributes(int fd, termios* attributes)
{
    return SystemDeviceIO().GetAttributes(fd, attributes);
}

int CFakeV4L2Device::SetAttributes(int fd, int when, const termios* attributes)
{
    return SystemDeviceIO().SetAttributes(fd, when, attributes);
}

int CFakeV4L2Device::Flow(int fd, int action)
{
    return SystemDeviceIO().Flow(fd, action);
}

int CFakeV4L2Device::FlushQueues(int fd, int queues)
{
    return SystemDeviceIO().FlushQueues(fd, queues);
}

int CFakeV4L2Device::Ioctl(int fd, unsigned long request, void* argument)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Node* node = NodeOf(fd);
    if (!node)
        return fd < 0 ? Fail(EBADF) : SystemDeviceIO().Ioctl(fd, request, argument);
    return Answer(*node, request, argument);
}

int CFakeV4L2Device::Answer(Node& node, unsigned long request, void* argument)
{
    const CFakeV4L2NodeSetup& setup = node.setup;
    CFakeV4L2NodeRecord& record = node.record;
    switch (request) {
    case VIDIOC_QUERYCAP: {
        if (setup.failQueryCap)
            return Fail(EIO);
        auto* capability = static_cast<v4l2_capability*>(argument);
        *capability = v4l2_capability{};
        capability->capabilities = setup.capabilities;
        return 0;
    }
    case VIDIOC_CROPCAP: {
        if (setup.failCropCap)
            return Fail(EINVAL);
        auto* capabilities = static_cast<v4l2_cropcap*>(argument);
        capabilities->defrect = v4l2_rect{0, 0, 640, 480};
        capabilities->bounds = capabilities->defrect;
        return 0;
    }
    case VIDIOC_S_CROP: {
        if (setup.sCropErrno)
            return Fail(setup.sCropErrno);
        const auto* crop = static_cast<const v4l2_crop*>(argument);
        record.cropSet = true;
        record.cropWidth = crop->c.width;
        record.cropHeight = crop->c.height;
        return 0;
    }
    case VIDIOC_S_FMT: {
        if (setup.failSFmt)
            return Fail(EINVAL);
        auto* format = static_cast<v4l2_format*>(argument);
        record.formatSet = true;
        record.width = format->fmt.pix.width;
        record.height = format->fmt.pix.height;
        record.pixelFormat = format->fmt.pix.pixelformat;
        record.field = format->fmt.pix.field;
        // A driver writes back what it chose.
        format->fmt.pix.width = 320;
        format->fmt.pix.height = 240;
        return 0;
    }
    case VIDIOC_REQBUFS: {
        auto* requestBuffers = static_cast<v4l2_requestbuffers*>(argument);
        record.requestedBuffers = requestBuffers->count;
        const unsigned int granted = std::min(setup.grantedBuffers, kMaxBuffers);
        node.buffers.assign(granted, Buffer());
        for (Buffer& buffer : node.buffers)
            buffer.bytes.assign(setup.bufferLength, 0);
        node.queued.clear();
        node.ready.clear();
        node.held.clear();
        record.held = 0;
        UpdateReadable(node);
        requestBuffers->count = granted;
        return 0;
    }
    case VIDIOC_QUERYBUF: {
        auto* buffer = static_cast<v4l2_buffer*>(argument);
        if (setup.failQueryBuf || buffer->index >= node.buffers.size())
            return Fail(EINVAL);
        buffer->length = static_cast<uint32_t>(setup.bufferLength);
        buffer->m.offset = static_cast<uint32_t>(buffer->index * 0x10000);
        return 0;
    }
    case VIDIOC_QBUF: {
        auto* buffer = static_cast<v4l2_buffer*>(argument);
        if (setup.failQBuf || buffer->index >= node.buffers.size())
            return Fail(EINVAL);
        if (std::find(node.queued.begin(), node.queued.end(), buffer->index) == node.queued.end())
            node.queued.push_back(buffer->index);
        node.held.erase(buffer->index);
        record.held = static_cast<int>(node.held.size());
        ++record.queued;
        return 0;
    }
    case VIDIOC_DQBUF: {
        if (node.ready.empty())
            return Fail(EAGAIN);
        const unsigned int index = node.ready.front();
        node.ready.pop_front();
        UpdateReadable(node);
        Buffer& ready = node.buffers[index];
        auto* buffer = static_cast<v4l2_buffer*>(argument);
        buffer->index = index;
        buffer->bytesused = ready.bytesUsed;
        buffer->length = static_cast<uint32_t>(ready.bytes.size());
        buffer->timestamp.tv_sec = static_cast<time_t>(ready.seconds);
        buffer->timestamp.tv_usec = static_cast<suseconds_t>(ready.microseconds);
        ++record.dequeued;
        node.held.insert(index);
        record.held = static_cast<int>(node.held.size());
        return 0;
    }
    case VIDIOC_ENUM_FMT: {
        auto* format = static_cast<v4l2_fmtdesc*>(argument);
        if (format->index >= setup.formats.size())
            return Fail(EINVAL);
        format->pixelformat = setup.formats[format->index].pixelFormat;
        return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
        auto* size = static_cast<v4l2_frmsizeenum*>(argument);
        const CFakeV4L2Format::Size* listed = FindSize(setup, size->pixel_format, size->index);
        if (!listed)
            return Fail(EINVAL);
        size->type = listed->discrete ? V4L2_FRMSIZE_TYPE_DISCRETE : V4L2_FRMSIZE_TYPE_STEPWISE;
        size->discrete.width = listed->width;
        size->discrete.height = listed->height;
        return 0;
    }
    case VIDIOC_ENUM_FRAMEINTERVALS: {
        auto* interval = static_cast<v4l2_frmivalenum*>(argument);
        const CFakeV4L2Format::Size* listed = nullptr;
        for (unsigned int i = 0; (listed = FindSize(setup, interval->pixel_format, i)) != nullptr; ++i) {
            if (listed->width == interval->width && listed->height == interval->height)
                break;
        }
        if (!listed || interval->index >= listed->intervals.size())
            return Fail(EINVAL);
        const CFakeV4L2Format::Interval& value = listed->intervals[interval->index];
        interval->type = value.discrete ? V4L2_FRMIVAL_TYPE_DISCRETE : V4L2_FRMIVAL_TYPE_STEPWISE;
        interval->discrete.numerator = value.numerator;
        interval->discrete.denominator = value.denominator;
        return 0;
    }
    case VIDIOC_STREAMON:
        if (setup.failStreamOn)
            return Fail(EIO);
        record.streaming = true;
        return 0;
    case VIDIOC_STREAMOFF:
        record.streaming = false;
        return 0;
    case CCorvexCameraExtensionUnit::kRequestAdd:
    case CCorvexCameraExtensionUnit::kRequestGet:
    case CCorvexCameraExtensionUnit::kRequestSet:
        return AnswerUnit(node, request, argument);
    default:
        return Fail(ENOTTY);
    }
}

int CFakeV4L2Device::AnswerUnit(Node& node, unsigned long request, void* argument)
{
    typedef CCorvexCameraExtensionUnit Unit;
    CFakeV4L2NodeRecord& record = node.record;
    if (request == Unit::kRequestAdd) {
        const auto* mapping = static_cast<const Unit::ControlMapping*>(argument);
        record.mappedSelectors.push_back(mapping->selector);
        record.mappingsWellFormed = record.mappingsWellFormed &&
                                    std::memcmp(mapping->entity, Unit::kEntity, sizeof Unit::kEntity) == 0 &&
                                    mapping->flags == 3 && mapping->index == mapping->selector;
        return 0;
    }
    auto* transfer = static_cast<Unit::ControlTransfer*>(argument);
    const bool set = request == Unit::kRequestSet;
    std::vector<uint8_t> bytes(transfer->data, transfer->data + transfer->size);
    if (node.setup.failControls || transfer->unit != Unit::kUnitId)
        return Fail(EIO);
    const bool flash = transfer->selector == Unit::XU_SERIAL_FLASH;
    if (set && flash && transfer->size == Unit::kFlashBlockSize && (bytes[2] & 0x0F) == 4 &&
        node.setup.flashWritesAllowed >= 0 && record.flashWrites >= node.setup.flashWritesAllowed)
        return Fail(EIO);
    if (set) {
        record.transfers.push_back({true, transfer->unit, transfer->selector, bytes});
        if (flash)
            RunFlashCommand(node, bytes);
        else
            node.controls[transfer->selector] = bytes;
        return 0;
    }
    std::vector<uint8_t> reply;
    if (flash)
        reply = node.flashReply;
    else if (transfer->selector == Unit::XU_FIRMWARE_VERSION && !node.controls.count(transfer->selector))
        reply.assign(reinterpret_cast<const uint8_t*>(&node.setup.firmwareVersion),
                     reinterpret_cast<const uint8_t*>(&node.setup.firmwareVersion) + 4);
    else
        reply = node.controls[transfer->selector];
    reply.resize(transfer->size, 0);
    std::memcpy(transfer->data, reply.data(), transfer->size);
    record.transfers.push_back({false, transfer->unit, transfer->selector, reply});
    return 0;
}

void CFakeV4L2Device::RunFlashCommand(Node& node, std::vector<uint8_t> block)
{
    block.resize(CCorvexCameraExtensionUnit::kFlashBlockSize, 0);
    const size_t address = block[0] | (block[1] << 8);
    const uint8_t command = block[2];
    if (command == CCorvexCameraExtensionUnit::kEraseCommand) {
        ++node.record.flashErases;
        const size_t start = address < 0x0800 ? 0 : address < 0x1800 ? 0x0800 : address < 0x2800 ? 0x1800 : 0x2800;
        const size_t length = start == 0 ? 0x0800 : 0x1000;
        for (size_t i = start; i < start + length && i < node.flash.size(); ++i)
            node.flash[i] = 0xFF;
    } else {
        const size_t count = command >> 4;
        const bool write = (command & 0x0F) == 4;
        if (write)
            ++node.record.flashWrites;
        for (size_t i = 0; i < count && i < 8 && address + i < node.flash.size(); ++i) {
            if (write)
                node.flash[address + i] &= block[3 + i];  // a write only clears bits; an erase sets them
            else
                block[3 + i] = node.flash[address + i];
        }
    }
    if (node.setup.flashStatusFailures > 0) {
        --node.setup.flashStatusFailures;
        block[2] |= 0x01;
    }
    node.flashReply = block;
}

void CFakeV4L2Device::SetFrameSource(const std::string& path, FrameSource source)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_nodes[path].source = std::move(source);
}

void CFakeV4L2Device::SeedFlash(const std::string& path, uint16_t address, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Node& node = m_nodes[path];
    for (size_t i = 0; i < bytes.size() && address + i < node.flash.size(); ++i)
        node.flash[address + i] = bytes[i];
}

std::vector<uint8_t> CFakeV4L2Device::Flash(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nodes[path].flash;
}

std::vector<uint8_t> CFakeV4L2Device::Control(const std::string& path, uint8_t selector)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nodes[path].controls[selector];
}

void* CFakeV4L2Device::Mmap(size_t length, int, int, int fd, off_t offset)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Node* node = NodeOf(fd);
    if (!node || node->setup.failMmap) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    const size_t index = static_cast<size_t>(offset) / 0x10000;
    if (index >= node->buffers.size() || length > node->buffers[index].bytes.size()) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    ++node->record.mapped;
    return node->buffers[index].bytes.data();
}

int CFakeV4L2Device::Munmap(void* address, size_t)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& entry : m_nodes) {
        for (Buffer& buffer : entry.second.buffers) {
            if (buffer.bytes.data() != address)
                continue;
            if (entry.second.setup.failMunmap)
                return Fail(EINVAL);
            ++entry.second.record.unmapped;
            return 0;
        }
    }
    return Fail(EINVAL);
}
