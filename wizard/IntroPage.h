#pragma once
// The wizard's first page (id 0): each time it is shown it scans the system in timed steps
// (the service, started when the client is not connected; every board into the board helper;
// the list of present boards with a last "not listed" row) and routes by the chosen board's
// model, to the hardware-not-found page for the last row, or to technical support when the
// service could not be started. While it lists the boards it looks on USB for the VUR and ZID
// devices the service does not drive and reports them by signals.
// Threads: GUI thread only; the scan's waits and service requests block it.

#include <QList>

#include "QtWizardPage.h"

class CBoardHelper;
class IZBConnection;
class IntroPage;
class QGridLayout;
class QItemSelectionModel;
class QLabel;
class QProgressBar;
class QStandardItemModel;
class QTableView;
class QTimer;

// The intro page built last; null at start.
extern IntroPage* g_pIP;

class IntroPage : public QtWizardPage {
    Q_OBJECT
public:
    IntroPage(CBoardHelper* helper, QWidget* parent);
    ~IntroPage() override;

    void initUI();
    void ExecutePage() override;
    void RefreshUI();
    // Service check and start, shown on the page; true when the service is available.
    bool SystemScan();
    bool CheckForSDKConnection();
    // Rebuilds the helper's statuses, properties and counts.
    void CheckHardwareStatus();
    // Lists the present boards, looks on USB for the devices the service does not drive and
    // completes the page.
    void DisplayConnectedHardware();
    void SetProgress(int value);
    bool isComplete() const override;
    int nextId() const override;
    // The test of one device connection of the enumeration; the connection stays the caller's.
    bool CheckZBConnectionForTunewell(IZBConnection* connection);
    // The enumeration callback: tests the connection on g_pIP, then closes and deletes it.
    static bool ZBAddedProcedure(IZBConnection* connection);

    // The scan's timings (ms); tests shorten them.
    int m_scanPeriodMs = 1000;
    int m_stepWaitMs = 1000;
    int m_serviceStartWaitMs = 1500;

    // For tests: the board table, the scan step (0 to 3), whether the service failed.
    QTableView* boardTable() const { return m_pBoardTable; }
    int scanStep() const { return m_scanStep; }
    bool serviceFailed() const { return m_serviceFailed; }

Q_SIGNALS:
    void anICPconnected(bool connected);
    void anTessalyZIDConnected(bool connected);

private Q_SLOTS:
    void OnTimer();

private:
    void createConnectedBoardTableWidget();
    // A label showing the picture at 20 x 20.
    QLabel* PictureLabel(const QString& path);

    CBoardHelper* m_pBoardHelper;  // not owned
    QLabel* m_pWelcomeLabel = nullptr;
    QLabel* m_pScanningLabel = nullptr;
    QLabel* m_pServiceLabel = nullptr;
    QLabel* m_pTextLabel = nullptr;
    QLabel* m_pTextLabel2 = nullptr;
    QProgressBar* m_pProgressBar = nullptr;
    QGridLayout* m_pGrid = nullptr;
    QTimer* m_pTimer = nullptr;  // owned; a new one on each showing
    QTableView* m_pBoardTable = nullptr;
    QStandardItemModel* m_pBoardModel = nullptr;
    QItemSelectionModel* m_pSelectionModel = nullptr;
    QList<QLabel*> m_scanLabels;  // the pictures the last scan added
    int m_scanStep = 0;
    bool m_serviceFailed = false;
};
