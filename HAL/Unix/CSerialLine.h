#pragma once
// What every serial device class offers (the termios line, the USB-serial adapter): bytes, control
// lines, line settings with Win32 meanings, and the algorithms built on them alone: the baud
// cycle, timed reads and the plug-and-play identification.
//
// Line settings: rate in baud; byte size 5..8; parity 0 none, 1 odd, 2 even; stop bits 0 one,
// 1 one and a half, 2 two.

#include <atomic>

#include "IDeviceClock.h"

class CSerialLine {
public:
    // The pause between the steps of a controller's identification.
    static constexpr uint64_t kIdentificationPauseMs = 200;
    // EscapeCommFunction requests (Win32 numbering).
    enum : unsigned long {
        kEscapeSetXoff = 1,
        kEscapeSetXon = 2,
        kEscapeSetRts = 3,
        kEscapeClearRts = 4,
        kEscapeSetDtr = 5,
        kEscapeClearDtr = 6,
        kEscapeSetBreak = 8,
        kEscapeClearBreak = 9,
    };
    // GetCommModemStatus bits.
    enum : unsigned long {
        kModemCts = 0x10,
        kModemDsr = 0x20,
        kModemRing = 0x40,
        kModemCarrier = 0x80,
    };

    explicit CSerialLine(IDeviceClock& clock) : m_clock(clock) {}
    virtual ~CSerialLine() = default;
    CSerialLine(const CSerialLine&) = delete;
    CSerialLine& operator=(const CSerialLine&) = delete;

    virtual bool IsOpen() const = 0;
    // The result of one read: a byte count, 0, or negative when nothing came.
    virtual int Read(unsigned char* buffer, int length) = 0;
    // Writes until every byte is out or a write gives less than 1.
    virtual void Write(const unsigned char* data, int length) = 0;
    // A descriptor that poll can wait on for bytes to read; -1 when the line must be polled.
    virtual int ReadDescriptor() const { return -1; }
    // Whether the device was taken away: its path is gone or names another device now.
    virtual bool HasLeftItsPath() { return false; }
    virtual bool EscapeCommFunction(unsigned long function) = 0;
    // Each pointer may be null.
    virtual bool GetPortBaudRate(int* rate, unsigned char* byteSize, unsigned char* parity,
                                 unsigned char* stopBits) = 0;
    // False, and the line as it was, for settings the line cannot take.
    virtual bool SetPortBaudRate(int rate, unsigned char byteSize, unsigned char parity, unsigned char stopBits) = 0;

    // Steps the line through 9600/8/odd/two, 9600/8/none/one, 19200/8/none/one,
    // 57600/8/none/one and round again; the first call after RestartBaudCycle (and the first
    // ever) goes to 9600/8/odd/two. The cycle keeps its own position: each call moves one step on,
    // whatever the line reads back or was set to meanwhile. The four pointers, when all given,
    // receive the new setting. False when the line cannot be read, or refuses the new setting
    // (logged; the next call goes on from it).
    bool CycleNextPortBaudRate(int* rate, unsigned char* byteSize, unsigned char* parity, unsigned char* stopBits);
    void RestartBaudCycle() { m_cycleIndex = -1; }

    // Reads until `length` bytes are in or `timeoutMs` has passed, sleeping 100 ms between
    // tries (the last sleep ends at the deadline, and one more try follows it); `got` receives
    // the count. True when all came (a length of 0 at once). A sleep that one of the `untilCount`
    // events `until` ends early ends the reading with what came.
    bool ReadAndWaitAll(unsigned char* buffer, int length, unsigned long* got, int timeoutMs,
                        tagLINUX_EVENT_HANDLE* const* until = nullptr, size_t untilCount = 0);

    // Serial plug-and-play identification: wakes the device with the control lines at 1200 baud
    // and collects its answer for up to 2.2 s into `buffer` (at most max - 1 bytes and a zero),
    // waiting for each byte on the line rather than spinning.
    // Returns the number of bytes; 0 when the line is closed or nothing answered. Once one of the
    // `untilCount` events `until` is set the identification ends at its next pause or read, with
    // the line restored and what came so far.
    int PlugNPlayEnumerate(char* buffer, int max, tagLINUX_EVENT_HANDLE* const* until = nullptr,
                           size_t untilCount = 0);

    IDeviceClock& Clock() { return m_clock; }

protected:
    // Saves the line and sets it up to listen at 1200 baud; EndIdentification restores it.
    virtual void BeginIdentification() = 0;
    virtual void EndIdentification() = 0;
    // A pause of the identification under way; false when it was told to end.
    bool IdentificationPause(uint64_t ms);

private:
    bool ReadOne(unsigned char* byte);
    // Collects the identification that begins with `first`; returns the bytes stored.
    int ScanIdentification(unsigned char first, char* buffer, int max);
    // The identification's next byte: false once the deadline passed or it was told to end.
    // Between reads it waits on the line's descriptor while `watchLine` (cleared when that
    // descriptor hung up), else in short pauses; never spins.
    bool NextIdentificationByte(unsigned char* byte, uint64_t deadline, bool* watchLine);
    // Waits until the line may have a byte, the deadline or an end; whether the line woke it.
    bool AwaitIdentificationByte(uint64_t deadline, bool watchLine);
    bool IdentificationEnded();
    // Clears DTR and RTS, then raises them (one by one on the first try) with pauses between;
    // false when the identification was told to end.
    bool WakeForIdentification(bool firstTry);

    IDeviceClock& m_clock;
    std::atomic<int> m_cycleIndex{-1};  // the cycle's last setting; -1: the next step starts afresh
    // What ends the identification under way (its caller's thread only).
    tagLINUX_EVENT_HANDLE* const* m_identificationEnds = nullptr;
    size_t m_identificationEndsCount = 0;
};
