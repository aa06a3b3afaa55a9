#pragma once
// The settings program's main window: owns the service bridge, the board list, the page manager,
// the navigation column and the page history; watches the service every 10 s, applies the
// command line and ends the process when it is closed.

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QVariant>

#include <functional>

#include <boost/shared_ptr.hpp>

#include "CPageManager.h"
#include "Ui_Tunewell.h"
#include "WinDefs.h"
#include "ZBSDKEventHandlers.h"

class QScrollArea;
class CBoardIconStrip;
class CBoardList;
class CBoardSettingsHelper;
class CNavigationControl;
class CPage;
class CSettings;
class CZentaBoard;

#define ORGANIZATIONNAME "korvix"
#define MAINAPPLICATIONNAME "ZENTA Board Drivers"

struct tag_BOARD_TO_PAGE_MAP {
    boost::shared_ptr<CPage> page;
    int boardID = -1;
};

class Tunewell;
extern Tunewell* g_pMainWnd;

// How the window ends the process: exit by default; tests record the status instead.
typedef void (*TunewellExitFunction)(int status);
void SetTunewellExit(TunewellExitFunction exitFunction);

class Tunewell : public QMainWindow,
                 public CZBSDK2EventHandler,
                 public CZBSDK2AdvancedEventHandler,
                 public CZBSDK2DiagEventHandler,
                 public CZBSDK2TestEventHandler,
                 public CZBSDK2BoardSettingsEventHandler {
    Q_OBJECT
public:
    explicit Tunewell(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Tunewell() override;

    virtual void show();
    bool OnMessageReceived() override;
    void OnZBSDKBoardStatusChange() override;
    void OnXYDown(int x, int y, int z, int iPointerID) override;
    void OnXYUp(int x, int y, int z, int iPointerID) override;
    void OnXYMove(int x, int y, int z, int iPointerID) override;
    void OnXYDownRaw(int x, int y, int z, int iPointerID) override;
    void OnXYMoveRaw(int x, int y, int z, int iPointerID) override;
    void OnXYUpRaw(int x, int y, int z, int iPointerID) override;
    void OnNoTool(int iPointerID) override;
    void OnPen(int iPointerID) override;
    void OnEraser(int iPointerID) override;
    // Settings from the hardware, stored in the board's record.
    void OnKavioMultiPointerMode(int board, bool on) override;
    void OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char kind, int first, int second) override;
    void OnUpdateStylusTipStatus(int board, int value) override;
    void OnUpdateBatteryStatus(int board, int value) override;
    void OnGetHardwareParameter(int board, _ZBSDK_HARDWARE_PARAMETER parameter, double value) override;
    void OnBellagonBatteryStatus(int board, int pen, int state) override;
    void OnKavioCamSerialNumsW(int board, KAVIO_TARGET target, wchar_t* serial, int) override;
    void OnGetIntHardwareParameter(int board, _ZBSDK_INT_HARDWARE_PARAMETER parameter, unsigned int value) override;
    void OnRawDataFromController(int board, int kind, unsigned char* data, int length) override;
    void OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override;

    void RetranslateUI();
    void SetFont();
    static void SetApplicationStyle();

    // Board list upkeep.
    void ReinitializeAllBoards();
    void ClearAllBoards();
    void AddBoard(boost::shared_ptr<CZentaBoard> board);
    void SetDetailsOfBoard(boost::shared_ptr<CZentaBoard> board);
    QList<UINT> FindNewBoards(boost::shared_ptr<CBoardList> active);
    QList<UINT> FindMissingBoards(boost::shared_ptr<CBoardList> active);
    int BoardCountDifference();
    void HighlightBoard(int board);
    void AddUSBBoard(QString port);

    // Navigation and history.
    boost::shared_ptr<CPage> LaunchPage(unsigned int id);
    void addPageToHistory(boost::shared_ptr<CPage> page, int boardID);
    void showCurrentPage();
    void SetupPage();
    void AddChildrenToNavigationTree(boost::shared_ptr<CPage> page, bool visible);
    // The entries of `children` under the entry of `parent`, in place of those it had.
    void AddChildrenToNavigationTree(unsigned int parent, const QList<unsigned int>& children, bool visible);
    int AdjustHistoryPages();
    void RemoveHistoryPages(unsigned int boardID);
    void RemoveHistoryPages(boost::shared_ptr<CPage> page);
    void HideModalControls(bool modal);
    // Shrinks the form to the screen's available area where the form's size does not fit there;
    // the page area then scrolls and the button row stays at the window's bottom.
    void FitToScreen(const QRect& available);
    // Places the page area over the page frame or, for a modal page, the modal frame with a
    // canvas of `modalCanvas`; gives the page's geometry in its parent.
    QRect PlacePageArea(bool modal, QSize modalCanvas);
    // In a shrunk window: places the modal page so that its own button row stays in view.
    void PlaceModalPageInShrunkWindow(CPage& page);
    void SelectCurrentItemInNavigationTreeCtrl();

    // Saving.
    void SaveAllSettings();
    void SaveAllBoardSettings();
    bool SaveNonBoardSettings();
    void SaveSwitchModeValues(int board, int eraser, int pen);
    void AdjustSettingsOfRemovedBoard();

    // Board actions the pages ask for.
    void DisconnectBoard(unsigned int board);
    void ProjectionChanged(unsigned int board);
    void VideoOutputChanged(unsigned int board);
    void EnablePopUpMessages(unsigned int board);
    void EnableTouchAndHold(unsigned int board);
    void SaveSwitchModeEnable(unsigned int board, bool enable);

    // Other programs.
    void LaunchOrient(int board, int type);
    void LaunchBeamoraFingerTouchDetection(int board);
    void LaunchConnectionTroubleshooter();
    // Whether the language setup program was started.
    bool LaunchLanguageSetup();
    void LaunchVQSettings();

    // Icon strips.
    void RemoveIconStrip(unsigned int boardID, int index);
    void UpdateIconStrip(unsigned int boardID, int index);
    void RemoveNonSavedIconStrips();

    const QList<tag_BOARD_TO_PAGE_MAP>& PageHistory() const { return m_pageHistory; }
    int HistoryIndex() const { return m_historyIndex; }
    boost::shared_ptr<CBoardList> BoardList() const { return m_boardList; }
    CPageManager& PageManager() { return m_pageManager; }
    const Ui_TunewellClass& Form() const { return ui; }

Q_SIGNALS:
    void ZBSDKProcessDataSignal();
    void hardwareParametersObtained();

public Q_SLOTS:
    void ZBSDKProcessDataSlot();
    void onCustomizeBoardPageSelected(UINT pageResourceID, UINT boardID, UINT index);
    void onPageControlClicked(UINT resourceID);
    void onBoardSelected(UINT boardID, int settingsPageIndex);
    void on_previousNavButton_clicked();
    void on_forwardNavButton_clicked();
    void onChildModalPageExited(bool saved);
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_applyButton_clicked();
    void on_helpButton_clicked();
    void onMessageReceivedFromSettingsPage(UINT pageID, QVariant data);
    void onChangesMadeToPages(bool bAutoSave = false);
    void refreshPage();
    // The interactive table's own orientation (the advanced tab calls it by name).
    bool launchTableOrient();
    // Nothing connects it; it does nothing.
    void onSettingsWithPage(int page);

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupNavigationTreeCtrl();
    // Builds the pages the start page leads to and adds their entries, hidden, under theirs; after
    // show() that waits for the window's first paint, or for the first step that could show them.
    // Nothing once done.
    void CompleteNavigationTree();
    void checkCommandLineArguments();
    void checkCommandLineArgumentsForPages();
    void UpdateNavigationButtons();
    bool HistoryIndexValid() const { return m_historyIndex >= 0 && m_historyIndex < m_pageHistory.size(); }
    void ShowPage(boost::shared_ptr<CPage> page, int board);
    // Removes the history entries that match, the current one too unless keepCurrent; an entry
    // stays current while it stays.
    void RemoveHistoryEntries(const std::function<bool(const tag_BOARD_TO_PAGE_MAP&)>& match, bool keepCurrent);
    // A board number the board list no longer holds.
    bool IsLostBoard(int board) const;
    // Once the user moved, the entries of boards that went away leave the history.
    void DropLostBoardEntries();
    // Stores in a board that leaves the list the status that tells why: the service's, or that the
    // service is not running.
    void MarkLost(boost::shared_ptr<CZentaBoard> board);
    void Touched(int pointerID);
    // The board with that number and its record, or the empty board.
    boost::shared_ptr<CZentaBoard> BoardWithRecord(int board) const;
    // The strip at index of the board's list, or empty; the board when found.
    boost::shared_ptr<CBoardIconStrip> StripOf(unsigned int boardID, int index, boost::shared_ptr<CZentaBoard>& board) const;
    // Calls `change` on every board's record, in list order.
    void ForEachRecord(const std::function<void(CSettings&)>& change);
    // Takes the board's never placed strips out of the service.
    void RemoveUnplacedStrips(boost::shared_ptr<CZentaBoard> board);

    Ui_TunewellClass ui;
    boost::shared_ptr<CBoardSettingsHelper> m_boardSettingsHelper;
    boost::shared_ptr<CBoardList> m_boardList;
    QList<tag_BOARD_TO_PAGE_MAP> m_pageHistory;
    CNavigationControl* m_navigationControl = nullptr;
    CPageManager m_pageManager;
    QScrollArea* m_navigationScrollArea = nullptr;
    QScrollArea* m_pageScrollArea = nullptr;  // around the pages where the window is shrunk
    QPointer<QWidget> m_keptButtonRow;        // a modal page's button row kept in view there
    QWidget* m_pageCanvas = nullptr;          // then the pages' parent, of the form's page size
    QSize m_pageSize;                         // the form's page frame and modal frame sizes
    QSize m_modalPageSize;
    bool m_repaintingNavigation = false;  // while event() repaints the navigation column
    bool m_navigationTreePending = false;  // CompleteNavigationTree has yet to run
    QRect m_screenRect;
    int m_timerId = 0;
    int m_historyIndex = -1;
    bool m_changesMade = false;
    bool m_usageTrackingEnabled = false;
    bool m_sdkConnected = false;
    int m_pendingFirmwareMajor = 0;
    int m_pendingFirmwareMinor = 0;
};
