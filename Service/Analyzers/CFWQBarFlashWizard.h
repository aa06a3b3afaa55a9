#pragma once
// The display tool bar's firmware flash wizard: it turns an Intel HEX image into the bar's
// firmware stream, then walks the bar through its flash steps (flash request, fast link, stream
// length, data requests, checksum, programming, normal link) and reports steps and percentages.
//
// Firmware stream, one line per data record of n bytes: n + 2 (even n) or n + 3 (odd n); 1 XOR
// the line's data bytes; the word address (record address / 2), high byte first; the data in
// pairs, each pair's bytes swapped; for odd n the last byte and a 0. The end-of-file record adds
// four 0 bytes. The whole image is checked before anything is sent to the bar.
//
// Threads: Upgrade runs on the board's caller thread; the decoder, the link reset and
// OnEndQBarFlashWizard on the board's data thread. The step is the hand-over between them: Upgrade
// builds the stream before it leaves step 1, and only an idle wizard starts an upgrade.

#include <atomic>
#include <string>
#include <vector>

class CFWQBarFlashWizard {
public:
    // PrepareFirmware results.
    enum PrepareResult {
        kPrepared = 0,
        kOutOfMemory = 1,
        kFileNotOpened = 2,
        kNotIntelHex = 3,       // a line breaks the HEX form, or data lies outside the 64 KiB image
        kRecordTooLong = 4,     // a data record of more than 40 bytes
        kStreamTooLong = 5,     // the stream would pass 24576 bytes
    };
    static const int kStreamCapacity = 24576;
    static const int kMaxRecordBytes = 40;

    CFWQBarFlashWizard();
    virtual ~CFWQBarFlashWizard();
    CFWQBarFlashWizard(const CFWQBarFlashWizard&) = delete;
    CFWQBarFlashWizard& operator=(const CFWQBarFlashWizard&) = delete;

    // What the wizard asks of the analyser, which implements them.
    virtual void PauseStatusChecker() = 0;
    virtual void ResumeStatusChecker() = 0;
    virtual void SendSetBaudRateCmd(unsigned char code) = 0;
    virtual void FrameAndSendData(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3) = 0;
    // Hooks and reports; the defaults do nothing.
    virtual void CheckQBarUpgrade() {}
    // Back to idle: from a step past 1 the link is returned to the normal rate.
    virtual void OnEndQBarFlashWizard();
    virtual void OnBeginQBarFlashWizard() {}
    virtual void OnCheckQBarUpgrade(int) {}
    virtual void OnQBarFlashPercentage(int) {}
    virtual void OnQBarFlashStep(int) {}
    virtual void OnQBarFlashError(int) {}

    // Starts an upgrade with the image at `path` when the wizard is idle. An image that fails
    // PrepareFirmware reports OnQBarFlashError(result), sends nothing and leaves the wizard idle.
    void Upgrade(const wchar_t* path);
    // Builds the firmware stream from the image at `path`; a PrepareResult. On failure the
    // stream is empty.
    int PrepareFirmware(const wchar_t* path);
    // The bar's answers to command 0xB3: 1 when the wizard took the frame, else 0.
    int DecodeQBarFlashWizard(unsigned char a, unsigned char b, unsigned char d);
    // The bar reported a link reset (after a rate change).
    void QBarFlashWizardResetCOMM();

    int GetQBarFlashStep() const { return m_nFlashStep.load(); }
    // The prepared stream (empty when none).
    const std::vector<unsigned char>& GetQBarFirmwareStream() const { return m_Stream; }
    unsigned char GetQBarStreamChecksum() const { return m_nStreamChecksum; }

protected:
    void SetFlashStep(int step);
    void SetPercentage(int percentage);

    std::vector<unsigned char> m_Stream;  // the firmware stream, at most kStreamCapacity bytes
    unsigned char m_nStreamChecksum = 1;  // 1 XOR every stream byte
    int m_nSendPosition = 0;
    std::atomic<int> m_nFlashStep{0};     // 0 idle, 1..9 the flash steps
    int m_nPercentage = 0;

private:
    void AddLine(const std::vector<unsigned char>& data, unsigned word);
    void Add(unsigned char byte);
    void SendStreamWord();
};
