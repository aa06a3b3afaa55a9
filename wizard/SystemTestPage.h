#pragma once
// What the two system test pages share: the heading with the Test and Reset buttons above a
// read-only result view, the error query (raw replies of kind 129 forwarded by the service while
// it runs, a time-out), its end with one verdict line, and the reset command with its polls of
// the board's status (statuses 0, 11 and 13 count as back; the fourth poll that finds the board
// away gives up). The pages give the device type, the flags, the reply handling and the verdict.
//
// Threads: GUI thread only (SDK events arrive there); no locks.

#include <QByteArray>
#include <QString>

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class QVBoxLayout;
class CBoardHelper;

class SystemTestPage : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    static constexpr int kErrorsTimeoutMs = 3000;
    static constexpr int kResetPollMs = 8000;
    static constexpr int kResetPollsGivenUp = 4;

    // helper not owned, outlives the page. An empty title; the widgets built, Reset disabled.
    // `context` is the page class's name, the translation context of every text (a literal).
    SystemTestPage(CBoardHelper* helper, QWidget* parent, const char* context);

    void cleanupPage() override;
    bool validatePage() override;

    // Raw replies of kind 129 (whatever the board) become CheckErrors.
    void OnRawDataFromController(int board, int rawId, unsigned char* data, int length) override;

    QTextEdit* resultView() const { return m_pResultView; }
    QPushButton* testButton() const { return m_pTestButton; }
    QPushButton* resetButton() const { return m_pResetButton; }

    // The periods the timers start with (the values above; tests shorten them).
    int m_nErrorsTimeoutMs = kErrorsTimeoutMs;
    int m_nResetPollMs = kResetPollMs;

Q_SIGNALS:
    void CheckErrors(QByteArray byteArr, int nLen);

public Q_SLOTS:
    // Clears the flags, "Testing...", the time-out started, the replies asked for and the query
    // sent (nothing for a board without a device type).
    void runErrors();
    void runReset();
    virtual void OnCheckErrors(QByteArray byteArr, int nLen) = 0;
    virtual void OnRunErrorsTimer() = 0;
    void OnRunResetTimer();

protected:
    // The device type the commands carry for the selected board; false when it has none.
    virtual bool DeviceType(unsigned char& type) const = 0;
    virtual void ClearFlags() = 0;

    // The first step of an entry: the page registered for the SDK events.
    void RegisterPage();
    // The last step of an entry: the view emptied, Test enabled, Reset disabled, the flags
    // cleared, no reset polls.
    void ResetPage();
    // Ends the query: the time-out stopped, the verdict line (none: "No errors found."), Test
    // enabled and Reset with a verdict, the replies no longer forwarded.
    void EndQuery(const QString& verdict);
    void Append(const QString& line);
    // `source` translated in the page class's context.
    QString Text(const char* source) const;
    int SelectedBoard() const;

    QLabel* m_pTitleLabel = nullptr;
    QTextEdit* m_pResultView = nullptr;
    QPushButton* m_pTestButton = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QVBoxLayout* m_pMainLayout = nullptr;
    QTimer* m_pErrorsTimer = nullptr;
    QTimer* m_pResetTimer = nullptr;
    int m_nResetPolls = 0;
    CBoardHelper* m_pBoardHelper;

private:
    void initUI();
    void SendCommand(unsigned char command, unsigned char last);
    void RequestReplies(bool send);

    const char* m_context;
    bool m_bRepliesRequested = false;  // the service forwards the replies for the running query
};
