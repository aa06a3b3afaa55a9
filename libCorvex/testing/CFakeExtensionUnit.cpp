#include "CFakeExtensionUnit.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "CCorvexCameraParameterCodec.h"
#include "CParameterStreams.h"

namespace {

typedef CCorvexCameraExtensionUnit XU;

constexpr unsigned short kRecordAddress = 0x0800;

bool IsUnitRequest(unsigned long request)
{
    return request == XU::kRequestAddControl || request == XU::kRequestGetControl ||
           request == XU::kRequestSetControl;
}

// The sector holding the address; kSectorCount for none.
unsigned char SectorOf(unsigned int address)
{
    for (unsigned char s = 0; s < XU::kSectorCount; ++s)
        if (address >= XU::SectorStart(s) && address <= XU::SectorEnd(s))
            return s;
    return XU::kSectorCount;
}

}  // namespace

CFakeExtensionUnit::CFakeExtensionUnit()
    : m_previous(DeviceIOSeam::Current()), m_flash(kFlashSize, 0xFF), m_override(*this)
{
}

CFakeExtensionUnit::~CFakeExtensionUnit()
{
    for (int fd : m_own)
        ::close(fd);
}

int CFakeExtensionUnit::OpenUnit()
{
    const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::lock_guard<std::mutex> guard(m_lock);
    if (fd >= 0) {
        m_own.insert(fd);
        m_served.insert(fd);
    }
    return fd;
}

void CFakeExtensionUnit::ServePath(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_paths.insert(path);
}

void CFakeExtensionUnit::SeedFlash(unsigned short address, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (size_t i = 0; i < bytes.size() && address + i < kFlashSize; ++i)
        m_flash[address + i] = bytes[i];
}

void CFakeExtensionUnit::SeedRecord(const CCorvexCameraParameters& parameters)
{
    CCorvexCameraParameters copy(parameters);
    CMemoryBufferOutputStream stream;
    CCorvexCameraParameterCodec::Encode(&stream, &copy, CCorvexCameraParameterCodec::kLatestVersion);
    SeedFlash(kRecordAddress, std::vector<uint8_t>(stream.Data(), stream.Data() + stream.GetSize()));
}

std::vector<uint8_t> CFakeExtensionUnit::Flash(unsigned short address, unsigned int count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const unsigned int end = std::min<unsigned int>(kFlashSize, address + count);
    return std::vector<uint8_t>(m_flash.begin() + std::min<unsigned int>(address, end), m_flash.begin() + end);
}

void CFakeExtensionUnit::FailRequests(unsigned long request, int error, int successes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_injected[request] = Injected{error, successes};
}

void CFakeExtensionUnit::FailErase(unsigned char sector, bool fail)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (fail)
        m_failingErases.insert(sector);
    else
        m_failingErases.erase(sector);
}

void CFakeExtensionUnit::FailFlashFrom(unsigned int address)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_failFlashFrom = address;
}

std::vector<CFakeExtensionUnit::Transfer> CFakeExtensionUnit::Transfers()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_transfers;
}

std::vector<CCorvexCameraExtensionUnit::ControlMapping> CFakeExtensionUnit::Mappings()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_mappings;
}

std::vector<CFakeExtensionUnit::Transfer> CFakeExtensionUnit::FlashCommands(unsigned char kind)
{
    std::vector<Transfer> commands;
    for (const Transfer& t : Transfers()) {
        if (t.request != XU::kRequestSetControl || t.selector != XU::XU_SERIAL_FLASH || t.bytes.size() < 3)
            continue;
        const unsigned char command = t.bytes[2];
        const unsigned char found = command == XU::kFlashErase ? XU::kFlashErase : (command & 0x0F);
        if (found == kind)
            commands.push_back(t);
    }
    return commands;
}

std::vector<uint8_t> CFakeExtensionUnit::Control(unsigned char selector)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_controls[selector];
}

void CFakeExtensionUnit::SetControl(unsigned char selector, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_controls[selector] = bytes;
}

void CFakeExtensionUnit::ClearRecord()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_transfers.clear();
    m_mappings.clear();
}

int CFakeExtensionUnit::Inject(unsigned long request)
{
    auto found = m_injected.find(request);
    if (found == m_injected.end() || found->second.error == 0)
        return 0;
    if (found->second.successes > 0) {
        --found->second.successes;
        return 0;
    }
    return found->second.error;
}

bool CFakeExtensionUnit::FlashRangeFails(unsigned int address, unsigned int count) const
{
    return address + count > kFlashSize || address + count > m_failFlashFrom;
}

int CFakeExtensionUnit::FlashCommand(const uint8_t* block)
{
    const unsigned int address = static_cast<unsigned int>(block[0] | block[1] << 8);
    const unsigned char command = block[2];
    m_reply.assign(block, block + XU::kFlashBlockSize);
    if (command == XU::kFlashErase) {
        const unsigned char sector = SectorOf(address);
        if (sector >= XU::kSectorCount || m_failingErases.count(sector))
            return EIO;
        std::fill(m_flash.begin() + XU::SectorStart(sector), m_flash.begin() + XU::SectorEnd(sector) + 1, 0xFF);
        return 0;
    }
    const unsigned int count = command >> 4;
    const bool write = (command & 0x0F) == XU::kFlashWrite;
    if (count < 1 || count > XU::kMaxFlashPiece || ((command & 0x0F) != 0 && !write) ||
        FlashRangeFails(address, count)) {
        m_reply[2] = static_cast<uint8_t>(command | 0x01);
        return 0;
    }
    for (unsigned int i = 0; i < count; ++i) {
        if (write)
            m_flash[address + i] &= block[3 + i];
        else
            m_reply[3 + i] = m_flash[address + i];
    }
    return 0;
}

int CFakeExtensionUnit::Transferred(unsigned long request, CCorvexCameraExtensionUnit::ControlTransfer& transfer)
{
    Transfer record;
    record.request = request;
    record.unit = transfer.unit;
    record.selector = transfer.selector;
    record.at = std::chrono::steady_clock::now();
    int error = Inject(request);
    if (error == 0 && (transfer.unit != XU::kUnitId || !transfer.data))
        error = EINVAL;
    if (error == 0 && request == XU::kRequestSetControl) {
        record.bytes.assign(transfer.data, transfer.data + transfer.size);
        if (transfer.selector == XU::XU_SERIAL_FLASH && transfer.size == XU::kFlashBlockSize)
            error = FlashCommand(transfer.data);
        else
            m_controls[transfer.selector] = record.bytes;
    } else if (error == 0) {
        std::vector<uint8_t> answer =
            transfer.selector == XU::XU_SERIAL_FLASH ? m_reply : m_controls[transfer.selector];
        answer.resize(transfer.size, 0);
        std::copy(answer.begin(), answer.end(), transfer.data);
        record.bytes = answer;
    }
    record.error = error;
    m_transfers.push_back(record);
    return error;
}

int CFakeExtensionUnit::Ioctl(int fd, unsigned long request, void* argument)
{
    std::unique_lock<std::mutex> guard(m_lock);
    if (!m_served.count(fd) || !IsUnitRequest(request)) {
        guard.unlock();
        return m_previous.Ioctl(fd, request, argument);
    }
    int error = 0;
    if (request == XU::kRequestAddControl) {
        error = Inject(request);
        if (error == 0)
            m_mappings.push_back(*static_cast<CCorvexCameraExtensionUnit::ControlMapping*>(argument));
    } else {
        error = Transferred(request, *static_cast<CCorvexCameraExtensionUnit::ControlTransfer*>(argument));
    }
    if (error == 0)
        return 0;
    errno = error;
    return -1;
}

int CFakeExtensionUnit::Open(const char* path, int flags)
{
    bool serve = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        serve = path && m_paths.count(path);
    }
    int fd = m_previous.Open(path, flags);
    if (!serve)
        return fd;
    std::lock_guard<std::mutex> guard(m_lock);
    if (fd < 0) {
        fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (fd < 0)
            return -1;
        m_own.insert(fd);
    }
    m_served.insert(fd);
    return fd;
}

int CFakeExtensionUnit::Close(int fd)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_served.erase(fd);
        if (m_own.erase(fd))
            return ::close(fd);
    }
    return m_previous.Close(fd);
}

ssize_t CFakeExtensionUnit::Read(int fd, void* buffer, size_t length) { return m_previous.Read(fd, buffer, length); }
ssize_t CFakeExtensionUnit::Write(int fd, const void* data, size_t length)
{
    return m_previous.Write(fd, data, length);
}
void* CFakeExtensionUnit::Mmap(size_t length, int protection, int flags, int fd, off_t offset)
{
    return m_previous.Mmap(length, protection, flags, fd, offset);
}
int CFakeExtensionUnit::Munmap(void* address, size_t length) { return m_previous.Munmap(address, length); }
int CFakeExtensionUnit::GetAttributes(int fd, termios* attributes) { return m_previous.GetAttributes(fd, attributes); }
int CFakeExtensionUnit::SetAttributes(int fd, int when, const termios* attributes)
{
    return m_previous.SetAttributes(fd, when, attributes);
}
int CFakeExtensionUnit::Flow(int fd, int action) { return m_previous.Flow(fd, action); }
int CFakeExtensionUnit::FlushQueues(int fd, int queues) { return m_previous.FlushQueues(fd, queues); }
