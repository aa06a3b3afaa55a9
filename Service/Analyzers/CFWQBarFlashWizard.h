#pragma once
// The display tool bar's firmware flash wizard: its stream and step state, and the slots through
// which it reports and reaches the legacy analyser. The procedure itself is not here yet.
//
// Threads: the fields belong to the thread that runs an upgrade.

#include <vector>

class CFWQBarFlashWizard {
public:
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
    virtual void OnEndQBarFlashWizard() {}
    virtual void OnBeginQBarFlashWizard() {}
    virtual void OnCheckQBarUpgrade(int) {}
    virtual void OnQBarFlashPercentage(int) {}
    virtual void OnQBarFlashStep(int) {}
    virtual void OnQBarFlashError(int) {}

    // Where the analyser hands the bar's flash answers (command 0xB3; 1 when the wizard took the
    // frame, else 0) and the link reset. The procedure is not built yet, so no upgrade ever runs
    // and these take nothing.
    int DecodeQBarFlashWizard(unsigned char a, unsigned char b, unsigned char d);
    void QBarFlashWizardResetCOMM();

protected:
    std::vector<unsigned char> m_Stream; // up to 24576 bytes, allocated on first use
    unsigned char m_nStreamChecksum = 1;
    int m_nStreamLength = 0;
    int m_nSendPosition = 0;
    int m_nFlashStep = 0;
    int m_nPercentage = 0;
};
