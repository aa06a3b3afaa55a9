#include "CImageViewer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include "CZBSDK2BoardSettings.h"

CCameraPixelsEvent::CCameraPixelsEvent(const QByteArray& bytes, KAVIO_TARGET camera, bool last)
    : QEvent(static_cast<QEvent::Type>(kType)), m_Bytes(bytes), m_Camera(camera), m_bLast(last) {}

CameraGeometry GeometryForModel(unsigned char model, int systemType) {
    CameraGeometry g;
    switch (model) {
    case 139: {
        g.kind = 1;
        g.mask = systemType <= 2 ? 0x6 : systemType == 3 ? 0x7 : 0xF;
        g.width = 648;
        g.rows = 20;
        int band = 0;
        for (int c = 0; c < 4; ++c)
            if (g.mask & (1 << c))
                g.offsets[c] = band++ * 21 * 648;
        g.height = band * 21 - 1;
        break;
    }
    case 142: case 144: case 147: case 148: case 149: case 155:
        g.kind = 0;
        g.mask = 0x3;
        g.width = 900;
        g.rows = 20;
        g.height = 41;
        g.offsets[1] = 18900;
        break;
    case 153: case 157: case 165: case 168:
        g.kind = 2;
        g.mask = 0xF;
        g.width = 752;
        g.rows = 32;
        g.height = 131;
        for (int c = 0; c < 4; ++c)
            g.offsets[c] = c * 24816;
        break;
    default:
        break;
    }
    return g;
}

namespace {

int CountBits(int mask) {
    int count = 0;
    for (int c = 0; c < 4; ++c)
        count += (mask >> c) & 1;
    return count;
}

// Writes into the image as one byte buffer whose rows are width bytes long.
void WriteLinear(QImage& image, int position, const char* bytes, int count) {
    const int width = image.width();
    while (count > 0) {
        const int row = position / width;
        const int column = position % width;
        const int n = std::min(count, width - column);
        uchar* line = image.scanLine(row) + column;
        if (bytes)
            std::memcpy(line, bytes, n);
        else
            std::memset(line, 0, n);
        position += n;
        count -= n;
        if (bytes)
            bytes += n;
    }
}

}  // namespace

CImageViewer::CImageViewer(int board, CZBSDK2* sdk, CZBSDK2Advanced*, QWidget* parent)
    : QObject(parent), m_nBoard(board), m_Diag(nullptr), m_pSettings(new CZBSDK2BoardSettings(sdk)) {
    const unsigned char model = m_pSettings->ZBSDKGetBoardModelNumber(board);
    const CameraGeometry g = GeometryForModel(model, m_pSettings->ZBSDKGetKavioSystemType(board));
    m_nBoardKind = g.kind;
    m_nCameraMask = g.mask;
    m_nCameraCount = CountBits(g.mask);
    std::copy(g.offsets, g.offsets + 4, m_nOffsets);
    m_nWidth = g.width;
    m_nRows = g.rows;
    m_nHeight = g.height;
    if (g.kind != 3) {
        m_pImage.reset(new QImage(m_nWidth, m_nHeight, QImage::Format_Indexed8));
        m_pImage->setColorCount(256);
        for (int i = 0; i < 256; ++i)
            m_pImage->setColor(i, qRgb(i, i, i));
        m_pImage->fill(0);
    }
}

CImageViewer::~CImageViewer() {
    CImageViewer::stop();
    m_Diag.SetEventHandler(nullptr);
}

void CImageViewer::RebuildImage(int width, int rows) {
    m_nWidth = width;
    m_nRows = rows;
    for (int k = 0; k < 4; ++k)
        m_nOffsets[k] = k * width * (rows + 1);
    m_nHeight = m_nCameraCount * (rows + 1) - 1;
    if (m_nCameraCount == 0)
        return;
    m_pImage.reset(new QImage(m_nWidth, m_nHeight, QImage::Format_Indexed8));
    m_pImage->setColorCount(256);
    for (int i = 0; i < 256; ++i)
        m_pImage->setColor(i, qRgb(i, i, i));
    m_pImage->fill(0);
}

bool CImageViewer::event(QEvent* e) {
    if (e->type() == static_cast<QEvent::Type>(CCameraPixelsEvent::kType)) {
        HandlePixels(*static_cast<CCameraPixelsEvent*>(e));
        return true;
    }
    return QObject::event(e);
}

void CImageViewer::OnKavioCameraPixels(unsigned char* data, int size, KAVIO_TARGET camera, unsigned char last) {
    const QByteArray bytes = data && size > 0 ? QByteArray(reinterpret_cast<const char*>(data), size) : QByteArray();
    QCoreApplication::postEvent(this, new CCameraPixelsEvent(bytes, camera, last != 0));
}

void CImageViewer::start() {
    Q_EMIT started(m_pImage != nullptr);
    if (!m_pImage) {
        m_Diag.SetEventHandler(nullptr);
        Q_EMIT stopped(false);
        return;
    }
    m_nReceived = 0;
    std::fill(m_nCameraReceived, m_nCameraReceived + 4, 0);
    m_nPendingCameras = m_nSelectedCameras;
    m_bRunning = true;
    m_Diag.SetEventHandler(this);
    GetCameraViews();
}

int CImageViewer::TakePendingCamera() {
    for (int c = 0; c < 4; ++c) {
        if (m_nPendingCameras & (1 << c)) {
            m_nPendingCameras &= ~(1 << c);
            return c;
        }
    }
    return -1;
}

void CImageViewer::ClearBand(int camera) {
    if (!m_pImage)
        return;
    const int end = std::min(m_nOffsets[camera] + BandBytes(), m_nWidth * m_nHeight);
    if (end > m_nOffsets[camera])
        WriteLinear(*m_pImage, m_nOffsets[camera], nullptr, end - m_nOffsets[camera]);
    Q_EMIT onData(m_nOffsets[camera], BandBytes());
}

void CImageViewer::GetCameraViews() {
    const int camera = TakePendingCamera();
    if (camera < 0)
        return;
    ClearBand(camera);
    m_Diag.ZBKavioCameraView(m_nBoard, static_cast<KAVIO_TARGET>(camera));
}

bool CImageViewer::AppendPixels(const CCameraPixelsEvent& pixels) {
    const int camera = pixels.m_Camera;
    if (!m_pImage || camera < 0 || camera > 3)
        return false;
    const int size = pixels.m_Bytes.size();
    const int position = m_nOffsets[camera] + m_nCameraReceived[camera];
    // A delivery may run into its separator row, never into the next camera's band.
    const int limit = std::min(m_nOffsets[camera] + (m_nRows + 1) * m_nWidth, m_nWidth * m_nHeight);
    const int drawn = std::max(0, std::min(size, limit - position));
    if (drawn > 0)
        WriteLinear(*m_pImage, position, pixels.m_Bytes.constData(), drawn);
    m_nCameraReceived[camera] += size;
    m_nReceived += size;
    Q_EMIT onData(position, drawn);
    return true;
}

void CImageViewer::HandlePixels(const CCameraPixelsEvent& pixels) {
    if (!m_pImage || m_nReceived > m_nWidth * m_nHeight)
        return;
    if (pixels.m_Camera < 0 || pixels.m_Camera > 3)
        return;
    if (!pixels.m_bLast) {
        AppendPixels(pixels);
        return;
    }
    if (m_nPendingCameras == 0)
        stop();
    else
        QTimer::singleShot(m_nBoardKind == 1 ? m_nKavioDelayMs : 0, this, &CImageViewer::GetCameraViews);
}

void CImageViewer::stop() {
    if (!m_bRunning)
        return;
    m_bRunning = false;
    m_Diag.ZBKavioCameraViewDone(m_nBoard);
    QTimer::singleShot(m_nBoardKind == 1 ? m_nKavioDelayMs : 0, this, &CImageViewer::stopComplete);
}

void CImageViewer::stopComplete() {
    m_Diag.SetEventHandler(nullptr);
    Q_EMIT stopped(true);
}
