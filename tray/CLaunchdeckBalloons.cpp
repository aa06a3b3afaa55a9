#include "CLaunchdeckBalloons.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <chrono>

#include "CBoardToolsLauncher.h"
#include "CCalloutBubble.h"
#include "CCalloutInfo.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "FirmwareFiles.h"
#include "SettingsStore.h"

namespace {

const wchar_t kToolsKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Board Tools";
const wchar_t kCheckTimeHigh[] = L"LastNewFirmwareCheckTimeHigh";
const wchar_t kCheckTimeLow[] = L"LastNewFirmwareCheckTimeLow";
constexpr int kUserScope = 1;
constexpr int kAnchorSpan = 150;

QString Tr(const char* text) { return CLaunchdeckBalloons::tr(text); }

QString FrameCalibrationText() { return Tr("Please calibrate the ZENTA Board interactive display frame."); }
QString BoardCalibrationText() { return Tr("Please calibrate the ZENTA Board interactive whiteboard."); }
QString LimitedText() { return Tr("This ZENTA Board interactive whiteboard has limited functionality."); }

int ReadStoredInt(const wchar_t* name)
{
    unsigned long status = 0;
    return GetPreferenceInt(kUserScope, CAtlString(kToolsKey), CAtlString(name), 0, status, CAtlString());
}

// Whether `a` is past `b` in this field, or equal to it (or a wildcard) so that later fields decide.
bool Equalish(int entry, int current) { return entry == current || entry == -1; }

}  // namespace

CLaunchdeckBalloons::CLaunchdeckBalloons(CZBSDK2* sdk, CZBSDK2Advanced* advanced, CZBSDK2BoardSettings* settings,
                                         QObject* parent)
    : QObject(parent), m_sdk(sdk), m_advanced(advanced), m_settings(settings)
{
}

CLaunchdeckBalloons::~CLaunchdeckBalloons()
{
    delete m_currentBubble;
    for (CCalloutBubble*& bubble : m_calibrationBubbles) {
        delete bubble;
        bubble = nullptr;
    }
}

QString CLaunchdeckBalloons::FirmwareText()
{
    return Tr("New firmware is available for your ZENTA product. Press to launch the update wizard.");
}

QString CLaunchdeckBalloons::PencilName(int pencil)
{
    switch (pencil) {
    case 0: return Tr("Black Pencil");
    case 1: return Tr("Red Pencil");
    case 2: return Tr("Green Pencil");
    case 3: return Tr("Blue Pencil");
    default: return Tr("Undefined Pencil %d").replace(QStringLiteral("%d"), QString::number(pencil));
    }
}

CCalloutBubble* CLaunchdeckBalloons::CalibrationBubble(int board) const
{
    return board >= 0 && board < kCalibrationSlots ? m_calibrationBubbles[board] : nullptr;
}

CCalloutBubble* CLaunchdeckBalloons::Build(const QString& text, int x, int y, bool locked)
{
    auto* info = new CCalloutInfo;
    info->m_fillColor = locked ? QColor(Qt::gray) : QColor(Qt::yellow);
    info->m_textColor = QColor(Qt::black);
    info->m_bubbleRect = CRect(x - kAnchorSpan, y - kAnchorSpan, x, y);
    info->m_text = text;
    if (locked) {
        info->m_icon = QStringLiteral(":BoardLockLarge");
        info->m_iconWidth = 128;
        info->m_iconHeight = 128;
    }
    m_lastText = text;
    auto* bubble = new CCalloutBubble(this, info, nullptr);
    bubble->Initialize();
    bubble->show();
    return bubble;
}

void CLaunchdeckBalloons::ShowCurrent(const QString& text, int x, int y, bool locked)
{
    delete m_currentBubble;
    m_currentBubble = nullptr;
    m_currentBubble = Build(text, x, y, locked);
    delete m_bubbleCloseTimer;
    m_bubbleCloseTimer = new QTimer(this);
    m_bubbleCloseTimer->setSingleShot(true);
    connect(m_bubbleCloseTimer, &QTimer::timeout, this, &CLaunchdeckBalloons::OnBubbleCloseTimer);
    m_bubbleCloseTimer->start(kBubbleTimeoutMs);
}

void CLaunchdeckBalloons::HideCurrentBubble()
{
    if (m_currentBubble)
        m_currentBubble->hide();
}

void CLaunchdeckBalloons::OnBubbleCloseTimer() { HideCurrentBubble(); }

void CLaunchdeckBalloons::AnchorAtScreenCorner(int& x, int& y) const
{
    x = 1024;
    y = 738;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        if (!area.isEmpty()) {
            x = area.right();
            y = area.bottom();
        }
    }
}

void CLaunchdeckBalloons::ShowNewFirmwareBubble()
{
    const int64_t now = GetLocalSystemTimeInSeconds();
    WritePreferenceInt(kUserScope, CAtlString(kToolsKey), CAtlString(kCheckTimeHigh),
                       static_cast<int>(static_cast<uint64_t>(now) >> 32), CAtlString());
    WritePreferenceInt(kUserScope, CAtlString(kToolsKey), CAtlString(kCheckTimeLow),
                       static_cast<int>(static_cast<uint32_t>(now)), CAtlString());
    int x = 0;
    int y = 0;
    AnchorAtScreenCorner(x, y);
    ShowCurrent(FirmwareText(), x, y);
}

void CLaunchdeckBalloons::DeleteCalibrationBubble(int board)
{
    delete m_calibrationBubbles[board];
    m_calibrationBubbles[board] = nullptr;
}

void CLaunchdeckBalloons::CalibrationWarningBubble(int board, int x, int y, int type)
{
    // Boards above 126 have no slot: their calibration notices are ignored.
    if (board < 0 || board >= kCalibrationSlots)
        return;
    DeleteCalibrationBubble(board);
    if (type == ZBSDK_BUBBLE_CALIBRATION_DONE)
        return;
    const bool frame = type == ZBSDK_BUBBLE_CALIBRATION_BELLAGON;
    m_calibrationBoard = board;
    m_orientType = frame ? QStringLiteral("13") : QStringLiteral("7");
    m_calibrationBubbles[board] = Build(frame ? FrameCalibrationText() : BoardCalibrationText(), x, y, false);
}

void CLaunchdeckBalloons::DisplayLimitedFuncBubble(int board, int x, int y)
{
    (void)board;
    ShowCurrent(LimitedText(), x, y);
}

void CLaunchdeckBalloons::InnerDisplayBoardLockedBubble(int x, int y) { ShowCurrent(QString(), x, y, true); }

void CLaunchdeckBalloons::OnBubbleNotification(int board, _ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int x, int y)
{
    switch (static_cast<int>(type)) {
    case ZBSDK_BUBBLE_MUTED_CONTACT:
        InnerDisplayBoardLockedBubble(x, y);
        break;
    case ZBSDK_BUBBLE_MUTED_TOOL:
    case ZBSDK_BUBBLE_MUTED_BUTTON:
        // A tool or button of a locked board is a lock notice too, not news of firmware; the
        // service gives it no point, so it goes where the tray is.
        if (x == 0 && y == 0)
            AnchorAtScreenCorner(x, y);
        InnerDisplayBoardLockedBubble(x, y);
        break;
    case 3:
        break;
    case ZBSDK_BUBBLE_CALIBRATION_BELLAGON:
    case ZBSDK_BUBBLE_CALIBRATION_PELLION:
    case ZBSDK_BUBBLE_CALIBRATION_DONE:
        CalibrationWarningBubble(board, x, y, type);
        break;
    default:
        ShowCurrent(FirmwareText(), x, y);
        break;
    }
}

void CLaunchdeckBalloons::OnBellagonBatteryStatus(int board, int pencil, int status)
{
    if (!m_settings)
        return;
    const unsigned char model = m_settings->ZBSDKGetBoardModelNumber(board);
    if ((model != 144 && model != 155) || status == 1)
        return;
    int x = 0;
    int y = 0;
    AnchorAtScreenCorner(x, y);
    ShowCurrent(PencilName(pencil), x, y);
}

void CLaunchdeckBalloons::StartFirmwareUpdater()
{
    CBoardToolsLauncher launcher;
    launcher.StartFirmwareUpdater(false);
}

void CLaunchdeckBalloons::OnBubbleClicked()
{
    if (m_lastText == FirmwareText()) {
        StartFirmwareUpdater();
    } else if (m_lastText == FrameCalibrationText() || m_lastText == BoardCalibrationText()) {
        CBoardToolsLauncher launcher;
        launcher.StartOrient(CAtlString(m_orientType), CAtlString(QString::number(m_calibrationBoard)), false);
    }
}

void CLaunchdeckBalloons::CheckForNewFirmware()
{
    if (!m_sdk || !m_advanced || !m_settings || !m_diag)
        return;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board) {
        if (m_advanced->ZBSDKGetBoardStatus(board) != 0)
            continue;
        const unsigned char model = m_settings->ZBSDKGetBoardModelNumber(board);
        if (model == 143 || model == 144 || model == 153 || model == 155)
            m_diag->ZBKavioGetFwVersions(board, static_cast<KAVIO_TARGET>(8));
    }
}

int64_t CLaunchdeckBalloons::GetLocalSystemTimeInSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool CLaunchdeckBalloons::PopupsOn(int board) { return m_settings && m_settings->ZBSDKGetHardwarePopupsOn(board); }

void CLaunchdeckBalloons::OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char state, int value1,
                                            int value2)
{
    (void)target;
    if (!m_advanced || !m_settings)
        return;
    const uint64_t stored = static_cast<uint64_t>(static_cast<uint32_t>(ReadStoredInt(kCheckTimeHigh))) << 32 |
                            static_cast<uint32_t>(ReadStoredInt(kCheckTimeLow));
    if (GetLocalSystemTimeInSeconds() < static_cast<int64_t>(stored) + kSecondsPerDay)
        return;
    if (m_advanced->ZBSDKGetBoardStatus(board) != 0)
        return;
    const unsigned char model = m_settings->ZBSDKGetBoardModelNumber(board);
    if (model != 153 && state != 2)
        return;
    bool newer = false;
    switch (model) {
    case 143: newer = CheckNonPellionFirmware(1, value1, value2); break;
    case 144: newer = CheckNonPellionFirmware(3, value1, value2); break;
    case 155: newer = CheckNonPellionFirmware(98, value1, value2); break;
    case 153:
        if (!(state & 0x10)) {
            if (!m_firstPartSeen) {
                m_firstPartSeen = true;
                m_currentVersion.major = value1;
                m_currentVersion.minor = value2;
            }
            if (!m_secondPartSeen)
                return;
        } else if (!m_secondPartSeen) {
            m_secondPartSeen = true;
            m_currentVersion.build = value1;
            m_currentVersion.revision = value2;
        }
        if (!m_firstPartSeen)
            return;
        RetrieveCompatibleFirmwareFiles(96);
        newer = IsNewerFirmwareVersion();
        break;
    default: return;
    }
    if (newer && PopupsOn(board)) {
        ShowNewFirmwareBubble();
        m_firstPartSeen = false;
        m_secondPartSeen = false;
    }
}

bool CLaunchdeckBalloons::CheckNonPellionFirmware(int type, int value1, int value2)
{
    RetrieveCompatibleFirmwareFiles(type);
    m_currentVersion = FirmwareVersionInfo{value1, value2 >> 16, value2 & 0xFF, 0};
    return IsNewerFirmwareVersion();
}

QString CLaunchdeckBalloons::FirmwareFolder(const QString& driversPath)
{
    QString folder = driversPath;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (folder.endsWith(QLatin1String("/bin/")))
        folder.chop(4);
    else if (folder.endsWith(QLatin1String("/bins/")))
        folder.chop(5);
    return FirmwareFiles::ImageFolder(folder);
}

void CLaunchdeckBalloons::RetrieveCompatibleFirmwareFiles(int type)
{
    m_compatible.clear();
    CBoardToolsLauncher launcher;
    const QDir folder(FirmwareFolder(QString(launcher.GetDriversAndDiagnosticsPath())));
    for (const QString& name : folder.entryList()) {
        const std::wstring wide = name.toStdWString();
        FirmwareVersionInfo version;
        if (GetFWVerFromFileName(wide.c_str(), type, version.major, version.minor, version.build, version.revision))
            m_compatible.push_back(version);
    }
}

bool CLaunchdeckBalloons::GetFWVerFromFileName(const wchar_t* name, int type, int& major, int& minor, int& build,
                                               int& revision)
{
    FirmwareFiles::NameParts parts;
    if (!name || !FirmwareFiles::ParseName(QString::fromWCharArray(name), parts) || parts.deviceType != type)
        return false;
    const QStringList numbers = parts.version.split(QLatin1Char('.'));
    int* fields[] = {&major, &minor, &build, &revision};
    for (int i = 0; i < 4; ++i)
        *fields[i] = numbers.value(i).toInt();
    return true;
}

bool CLaunchdeckBalloons::IsNewerFirmwareVersion() const { return IsNewerFirmwareVersion(m_currentVersion, m_compatible); }

bool CLaunchdeckBalloons::IsNewerFirmwareVersion(const FirmwareVersionInfo& current,
                                                 const std::vector<FirmwareVersionInfo>& compatible)
{
    for (const FirmwareVersionInfo& entry : compatible) {
        if (entry.major > current.major)
            return true;
        if (!Equalish(entry.major, current.major))
            continue;
        if (entry.minor > current.minor)
            return true;
        if (!Equalish(entry.minor, current.minor))
            continue;
        if (entry.build > current.build)
            return true;
        if (Equalish(entry.build, current.build) && entry.revision > current.revision)
            return true;
    }
    return false;
}
