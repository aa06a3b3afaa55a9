#pragma once
// The pencil and eraser tests of the camera-bar display frames share this page: while it is
// current the controller of the selected board sends raw pencil status reports (command 0xAB),
// and each report of a contact shows a sentence and a picture. A subclass gives the texts,
// pictures, the end that passes and what a visit resets. GUI thread only: the SDK delivers its
// events there.

#include <QString>

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class CBoardHelper;
class QLabel;

// One pencil status report (sub-command 0 of command 0xAB).
struct BellagonPenReport {
    int colour = 0;  // colour code, bit 7 of its byte left out
    int end = 0;     // 1 writing tip, 4 eraser, anything else no contact
    bool lowBattery = false;
};

// Reads a report from `data`, the packet after its command byte. False for another raw id,
// another sub-command, or fewer than the five bytes a report has.
bool ParseBellagonPenReport(int rawId, const unsigned char* data, int length, BellagonPenReport& report);

class BellagonPencilPage : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    static constexpr int kPenEnd = 1;
    static constexpr int kEraserEnd = 4;

    // What tells one test from the other.
    struct Look {
        QString heading;
        QString instruction;
        QString wrongEndSentence;
        QString testPicture;  // resource names; the battery picture is shared
        QString passPicture;
        QString failPicture;
        int resultEnd = kPenEnd;  // the end that gives a result; the other contact end is wrong
    };

    void ExecutePage() override;
    // Next: the controller leaves raw pen report mode; never refuses.
    bool validatePage() override;
    // Back (and the wizard's reset): the same, then the base's field reset.
    void cleanupPage() override;

    void OnRawDataFromController(int board, int rawId, unsigned char* data, int length) override;

    // Raw pen report mode on or off for the selected board: the forwarding request, then
    // 0xAB, model byte, 0x00, 0x02, 0x03 (on) or 0x01 (off).
    void EnableRawPenReports();
    void DisableRawPenReports();

    QLabel* instructionLabel() const { return m_pInstructionLabel; }
    QLabel* pictureLabel() const { return m_pPictureLabel; }
    int batteryState() const { return m_nBatteryState; }

Q_SIGNALS:
    void DoneTest();

protected:
    BellagonPencilPage(CBoardHelper* helper, QWidget* parent, const QString& title, const Look& look);

    // The sentence for a working pencil of that colour code.
    virtual QString ResultSentence(int colour, bool lowBattery) const = 0;
    // What a visit starts without; the base clears the wrong-end mark.
    virtual void ResetForVisit();

    CBoardHelper* m_pBoardHelper;
    QString m_strResult;  // the last result sentence
    int m_nBatteryState = -1;  // -1 unknown, 0 low, 1 good
    bool m_bWrongEnd = false;

private Q_SLOTS:
    void OnDoneTest();

private:
    void initUI();
    void SendRawPenMode(bool on);
    // Drawn in the m_nIconSize square box.
    void ShowPicture(const QString& picture);

    const Look m_look;
    QLabel* m_pTitleLabel = nullptr;
    QLabel* m_pInstructionLabel = nullptr;
    QLabel* m_pPictureLabel = nullptr;
    int m_nIconSize = 180;
};
