#include "CPellionImageViewer.h"

#include <QCoreApplication>

#include <algorithm>

#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"

namespace {

constexpr unsigned char kImageCommand = 0xB3;
constexpr unsigned char kFrameStart = 0x11;
constexpr unsigned char kFrameStop = 0x12;
constexpr unsigned char kImageBlock = 0x21;
// Far above the largest real frame set (four 752 x 33 bands, about 100 KB).
constexpr qint64 kLargestImageBytes = 64 * 1024 * 1024;

void AppendBigEndian32(QByteArray& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

uint32_t ReadBigEndian(const QByteArray& bytes, int at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

}  // namespace

CPellionImageViewer::CPellionImageViewer(int board, CZBSDK2* sdk, CZBSDK2Advanced* advanced, QWidget* parent)
    : CImageViewer(board, sdk, advanced, parent), m_pSdk(sdk), m_pAdvanced(advanced),
      m_pTest(new CZBSDK2Test(nullptr)), m_pMissingDataTimer(new QTimer), m_pFrameTimer(new QTimer) {
    if (m_pSdk)
        m_pSdk->SetEventHandler(static_cast<CZBSDK2EventHandler*>(this));
    if (m_pAdvanced)
        m_pAdvanced->SetEventHandler(static_cast<CZBSDK2AdvancedEventHandler*>(this));
    m_pTest->SetEventHandler(static_cast<CZBSDK2TestEventHandler*>(this));
    m_pSettings->SetEventHandler(static_cast<CZBSDK2BoardSettingsEventHandler*>(this));
    m_Diag.SetEventHandler(static_cast<CZBSDK2DiagEventHandler*>(this));
    connect(m_pMissingDataTimer.get(), &QTimer::timeout, this, &CPellionImageViewer::PixelRequestMissingData);
    connect(m_pFrameTimer.get(), &QTimer::timeout, this, &CPellionImageViewer::GoToNextCamera);
    // Raw data may arrive on the messaging thread while no program handler drains the queue.
    connect(this, &CPellionImageViewer::RawDataFromControllerReceived, this,
            &CPellionImageViewer::OnRawDataFromControllerReceived);
    m_Diag.ZBSDKRequestRawData(m_nBoard, kRawId, true);
}

CPellionImageViewer::~CPellionImageViewer() {
    CPellionImageViewer::stop();
    m_Diag.ZBSDKRequestRawData(m_nBoard, kRawId, false);
    if (m_pSdk)
        m_pSdk->SetEventHandler(nullptr);
    if (m_pAdvanced)
        m_pAdvanced->SetEventHandler(nullptr);
    m_pTest->SetEventHandler(nullptr);
    m_pSettings->SetEventHandler(nullptr);
    m_Diag.SetEventHandler(nullptr);
}

bool CPellionImageViewer::event(QEvent* e) {
    return CImageViewer::event(e);
}

uint8_t CPellionImageViewer::CountFieldWidth(uint32_t frameSize) {
    uint8_t width = 0;
    for (uint32_t rest = frameSize; rest != 0; rest >>= 8)
        ++width;
    return width;
}

unsigned char CPellionImageViewer::CodeByte() {
    switch (m_pSettings->ZBSDKGetBoardModelNumber(m_nBoard)) {
    case 153: return 0x37;
    case 157: return 0x39;
    case 165: case 168: return 0x3B;
    default: return 0;
    }
}

KAVIO_TARGET CPellionImageViewer::CameraIndex(int bit) {
    switch (bit) {
    case 1: return KAVIO_CAMERA_0;
    case 2: return KAVIO_CAMERA_1;
    case 4: return KAVIO_CAMERA_2;
    case 8: return KAVIO_CAMERA_3;
    default: return KAVIO_ALL_CAMERAS;
    }
}

void CPellionImageViewer::SendCommand(const QByteArray& bytes) {
    QByteArray copy = bytes;
    m_pTest->ZBSDKSendRawDataToController(m_nBoard, 0, reinterpret_cast<unsigned char*>(copy.data()), copy.size());
}

void CPellionImageViewer::SendFrameCommand(unsigned char type) {
    QByteArray command;
    command.append(static_cast<char>(kImageCommand));
    command.append(static_cast<char>(CodeByte()));
    command.append(static_cast<char>(m_nCurrentCamera));
    command.append(static_cast<char>(type));
    SendCommand(command);
}

void CPellionImageViewer::RquestImageBlock(uint index, uint length) {
    QByteArray command;
    command.append(static_cast<char>(kImageCommand));
    command.append(static_cast<char>(CodeByte()));
    command.append(static_cast<char>(m_nCurrentCamera));
    command.append(static_cast<char>(kImageBlock));
    AppendBigEndian32(command, index);
    AppendBigEndian32(command, length);
    SendCommand(command);
}

void CPellionImageViewer::OnRawDataFromController(int board, int rawId, unsigned char* data, int length) {
    if (board != m_nBoard)
        return;
    const QByteArray bytes = data && length > 0 ? QByteArray(reinterpret_cast<const char*>(data), length) : QByteArray();
    Q_EMIT RawDataFromControllerReceived(rawId, bytes, length);
}

void CPellionImageViewer::start() {
    Q_EMIT started(m_pImage != nullptr);
    if (!m_pImage) {
        Q_EMIT stopped(false);
        return;
    }
    ClearCameraViews();
    m_nReceived = 0;
    std::fill(m_nCameraReceived, m_nCameraReceived + 4, 0);
    m_nPendingCameras = m_nSelectedCameras;
    m_bRunning = true;
    GetCameraViews();
}

void CPellionImageViewer::ClearCameraViews() {
    for (int c = 0; c < 4; ++c)
        ClearBand(c);
}

void CPellionImageViewer::GetCameraViews() {
    const int camera = TakePendingCamera();
    if (camera < 0)
        return;
    ClearBand(camera);
    m_nCurrentCamera = 1 << camera;
    SendFrameCommand(kFrameStart);
    m_pFrameTimer->start(m_nFrameTimeoutMs);
}

void CPellionImageViewer::OnRawDataFromControllerReceived(int rawId, QByteArray bytes, int length) {
    if (rawId != kRawId)
        return;
    const QByteArray reply = bytes.left(std::max(0, length));
    if (reply.size() < 3)
        return;
    switch (static_cast<unsigned char>(reply.at(2))) {
    case kFrameStart: OnFrameStart(reply); break;
    case kImageBlock: OnImageBlock(reply, reply.size()); break;
    default: break;
    }
}

void CPellionImageViewer::OnFrameStart(const QByteArray& bytes) {
    if (bytes.size() < 7)
        return;
    const int width = static_cast<int>(ReadBigEndian(bytes, 3, 2));
    const int height = static_cast<int>(ReadBigEndian(bytes, 5, 2));
    // A frame far beyond any camera's (752 x 32) would ask for an image of gigabytes: skipped as an
    // empty one, as is a size whose image cannot be made.
    const qint64 imageBytes = qint64(width) * (height + 1) * std::max(1, m_nCameraCount);
    if (width == 0 || height == 0 || imageBytes > kLargestImageBytes) {
        // Nothing to fetch: the camera is skipped.
        GoToNextCamera();
        return;
    }
    if (width != m_nWidth || height != m_nRows)
        RebuildImage(width, height);
    if (!Image() || Image()->isNull()) {
        GoToNextCamera();
        return;
    }
    Q_EMIT UpdateSampleImage(static_cast<unsigned short>(width), static_cast<unsigned short>(height));
    m_uFrameSize = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    m_ucCountWidth = CountFieldWidth(m_uFrameSize);
    m_uRemaining = m_uFrameSize;
    m_uReceived = 0;
    m_bBlockTransfer = false;
    PixelRequestMissingData();
}

void CPellionImageViewer::OnImageBlock(const QByteArray& bytes, int length) {
    const int payloadLength = length - m_ucCountWidth - 3;
    if (m_ucCountWidth == 0 || payloadLength <= 0)
        return;  // before any frame start, or too short for its count field
    // A packet for another camera leaves the current camera's timers running: else nothing would
    // ever ask again or move on.
    if (static_cast<unsigned char>(bytes.at(1)) != m_nCurrentCamera)
        return;
    if (m_bBlockTransfer) {
        m_pMissingDataTimer->stop();
    } else {
        m_pFrameTimer->stop();
        m_bBlockTransfer = true;
        m_uRemaining = m_uFrameSize;
    }
    const uint32_t count = ReadBigEndian(bytes, 3, m_ucCountWidth);
    const QByteArray payload = bytes.mid(3 + m_ucCountWidth);
    if (count == m_uRemaining) {
        const uint16_t accepted = static_cast<uint16_t>(std::min<uint32_t>(payloadLength, count));
        m_uRemaining -= accepted;
        m_uReceived += accepted;
        const bool last = m_uReceived >= m_uFrameSize;
        if (last)
            m_bBlockTransfer = false;
        QCoreApplication::postEvent(this, new CCameraPixelsEvent(payload.left(accepted), CameraIndex(m_nCurrentCamera), last));
        if (!last)
            m_pMissingDataTimer->start(m_nMissingDataMs);
    } else if (count == static_cast<uint32_t>(payloadLength)) {
        PixelRequestMissingData();
        // Should the answer to this request be lost too, ask again later.
        m_pMissingDataTimer->start(m_nMissingDataMs);
    } else {
        m_pMissingDataTimer->start(m_nMissingDataMs);
    }
}

void CPellionImageViewer::PixelRequestMissingData() {
    m_uRemaining = m_uFrameSize - m_uReceived;
    RquestImageBlock(m_uReceived, m_uRemaining);
}

void CPellionImageViewer::HandlePixels(const CCameraPixelsEvent& pixels) {
    if (!m_pImage || m_nReceived > m_nWidth * m_nHeight)
        return;
    AppendPixels(pixels);
    if (pixels.m_bLast)
        EndCamera();
}

void CPellionImageViewer::EndCamera() {
    SendFrameCommand(kFrameStop);
    if (m_nPendingCameras != 0)
        QTimer::singleShot(m_nNextCameraMs, this, &CPellionImageViewer::GetCameraViews);
    else
        stop();
}

void CPellionImageViewer::GoToNextCamera() {
    m_pFrameTimer->stop();
    EndCamera();
}

void CPellionImageViewer::stop() {
    if (!m_bRunning)
        return;
    m_bRunning = false;
    m_pFrameTimer->stop();
    m_pMissingDataTimer->stop();
    QTimer::singleShot(m_nStopDelayMs, this, &CPellionImageViewer::stopComplete);
}
