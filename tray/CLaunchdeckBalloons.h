#pragma once
// The start center's notification balloons and its daily firmware check: when a balloon is
// shown, what it says, where it points, how long it stays and what a click does.
// The controller forwards the SDK's balloon, battery and firmware-version events here.
// GUI thread only.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "FirmwareVersionInfo.h"
#include "IBubbleCallback.h"
#include "ZBSDKEnums.h"

class CCalloutBubble;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;
class QTimer;

class CLaunchdeckBalloons : public QObject, public IBubbleCallback {
    Q_OBJECT
public:
    static constexpr int kCalibrationSlots = 127;  // board numbers 0 to 126
    static constexpr int kBubbleTimeoutMs = 10000;
    static constexpr int64_t kSecondsPerDay = 86400;

    // The wrappers are not owned and must outlive this; `diag` may be set later.
    CLaunchdeckBalloons(CZBSDK2* sdk, CZBSDK2Advanced* advanced, CZBSDK2BoardSettings* settings,
                        QObject* parent = nullptr);
    ~CLaunchdeckBalloons() override;

    void SetDiag(CZBSDK2Diag* diag) { m_diag = diag; }

    // SDK events.
    void OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char state, int value1, int value2);
    void OnBubbleNotification(int board, _ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int x, int y);
    void OnBellagonBatteryStatus(int board, int pencil, int status);
    void OnBubbleClicked() override;

    // Balloons.
    void ShowNewFirmwareBubble();
    void CalibrationWarningBubble(int board, int x, int y, int type);
    void DisplayLimitedFuncBubble(int board, int x, int y);
    void InnerDisplayBoardLockedBubble(int x, int y);
    // Hides (does not delete) the current balloon.
    void HideCurrentBubble();

    // Firmware check.
    void CheckForNewFirmware();
    void RetrieveCompatibleFirmwareFiles(int type);
    // True for an image name the updater reads (FirmwareFiles::ParseName) of device `type`; the
    // version's first four '.' pieces read as decimal numbers (a missing or other piece reads 0).
    static bool GetFWVerFromFileName(const wchar_t* name, int type, int& major, int& minor, int& build,
                                     int& revision);
    bool CheckNonPellionFirmware(int type, int value1, int value2);
    bool IsNewerFirmwareVersion() const;
    static bool IsNewerFirmwareVersion(const FirmwareVersionInfo& current,
                                       const std::vector<FirmwareVersionInfo>& compatible);
    static int64_t GetLocalSystemTimeInSeconds();
    // The firmware folder under the drivers folder ("Firmware/SP2").
    static QString FirmwareFolder(const QString& driversPath);

    // For tests and the controller's destructor.
    CCalloutBubble* CurrentBubble() const { return m_currentBubble; }
    CCalloutBubble* CalibrationBubble(int board) const;
    const QString& LastText() const { return m_lastText; }
    const FirmwareVersionInfo& CurrentVersion() const { return m_currentVersion; }
    const std::vector<FirmwareVersionInfo>& CompatibleVersions() const { return m_compatible; }

    static QString FirmwareText();
    static QString PencilName(int pencil);

public Q_SLOTS:
    void OnBubbleCloseTimer();

private:
    enum class Kind { Current, Timed, Calibration };
    // Shows a new balloon for `text` and `picture` pointing at (x, y); returns it.
    CCalloutBubble* Build(const QString& text, int x, int y, bool locked);
    void ShowCurrent(const QString& text, int x, int y, bool locked = false);
    void DeleteCalibrationBubble(int board);
    void StartFirmwareUpdater();
    void AnchorAtScreenCorner(int& x, int& y) const;
    bool PopupsOn(int board);

    CZBSDK2* m_sdk;
    CZBSDK2Advanced* m_advanced;
    CZBSDK2BoardSettings* m_settings;
    CZBSDK2Diag* m_diag = nullptr;

    CCalloutBubble* m_currentBubble = nullptr;
    std::array<CCalloutBubble*, kCalibrationSlots> m_calibrationBubbles{};
    // The text of the most recent description: a click acts by it (the descriptions themselves
    // belong to their balloons).
    QString m_lastText;
    QTimer* m_bubbleCloseTimer = nullptr;
    int m_calibrationBoard = 0;
    QString m_orientType;

    bool m_firstPartSeen = false;
    bool m_secondPartSeen = false;
    std::vector<FirmwareVersionInfo> m_compatible;
    FirmwareVersionInfo m_currentVersion;
};
