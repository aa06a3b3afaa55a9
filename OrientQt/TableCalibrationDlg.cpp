#include "TableCalibrationDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>

#include <cmath>
#include <utility>

#include "Artwork.h"
#include "TableCalibration/TableDevicePacket.h"
#include "TableCalibration/TableGeometry.h"
#include "TableCalibration/TableRefineProjection.h"
#include "TableCalibration/TableTriangulation.h"
#include "TableOrientationDlg.h"

namespace tablecalgrid {

const double GRID_X[kColumns + 1] = {0.0, 0.35555555555555557, 0.7111111111111111, 1.0666666666666667,
                                     1.4222222222222223, 1.7777777777777777};
const double GRID_Y[kRows + 1] = {0.0, 0.2, 0.4, 0.6, 0.8, 1.0};
const double CELL_X[5] = {0.0, 0.08888888888888889, 0.17777777777777778, 0.26666666666666666,
                          0.35555555555555557};
const double CELL_Y[3] = {0.0, 0.1, 0.2};
const double CELL_CENTER_X[4] = {0.044444444444444446, 0.13333333333333333, 0.2222222222222222,
                                 0.3111111111111111};
const double CELL_CENTER_Y[2] = {0.05, 0.15};

}  // namespace tablecalgrid

bool completedSubAqr[5][5][8] = {};

namespace {

using namespace tablecalgrid;

constexpr int kDeviceCell = 819;
constexpr int kDeviceMax = 4095;
const QColor kInk(0, 147, 0, 255);

// The interval of `edges` (n + 1 bounds, each offset by `origin`) that holds v; the last one
// also holds its upper bound. -1 outside.
int IntervalOf(double v, const double* edges, int n, double origin)
{
    for (int i = 0; i < n; ++i)
        if (origin + edges[i] <= v && (v < origin + edges[i + 1] || (i == n - 1 && v == origin + edges[n])))
            return i;
    return -1;
}

void WriteRecord(OrientOrCalibPoint_t& record, const Point_t& point, const RawEdge_t* edges)
{
    record.x = point.x;
    record.y = point.y;
    for (int m = 0; m < tablecal::kCameraCount; ++m) {
        const bool usable = tablecal::usable(edges[m]);
        record.visible[m] = usable ? 1 : 0;
        record.edge1[m] = usable ? edges[m].edge1 : 0.0;
        record.edge2[m] = usable ? edges[m].edge2 : 0.0;
    }
}

}  // namespace

bool TableCalibrationPoint(RawEdge_t* edges, ProjMatrix_t* matrices, char* cameraMap, Point_t& point, bool& valid,
                           OrientOrCalibPoint_t (*cells)[5][8], bool (*cellDone)[5], bool& notSingle)
{
    valid = true;
    notSingle = false;
    if (!tablecal::get4CamTriangPoint(edges, matrices, cameraMap, point, &notSingle)) {
        valid = false;
        return false;
    }
    FileCalibrationPoint(point, edges, cells, cellDone);
    return true;
}

void FileCalibrationPoint(const Point_t& point, const RawEdge_t* edges, OrientOrCalibPoint_t (*cells)[5][8],
                          bool (*cellDone)[5])
{
    const int i = IntervalOf(point.x, GRID_X, kColumns, 0.0);
    const int j = IntervalOf(point.y, GRID_Y, kRows, 0.0);
    if (i < 0 || j < 0)
        return;
    // The table's right and bottom edges belong to the last sub-column and sub-row.
    const int k = IntervalOf(point.x, CELL_X, 4, GRID_X[i]);
    const int l = IntervalOf(point.y, CELL_Y, 2, GRID_Y[j]);
    const int kk = k >= 0 ? k : 3;
    const int ll = l >= 0 ? l : 1;
    const int s = kk + 4 * ll;
    OrientOrCalibPoint_t& record = cells[i][j][s];
    if (completedSubAqr[i][j][s]) {
        const double cx = GRID_X[i] + CELL_CENTER_X[kk];
        const double cy = GRID_Y[j] + CELL_CENTER_Y[ll];
        if (std::hypot(point.x - cx, point.y - cy) < std::hypot(record.x - cx, record.y - cy))
            WriteRecord(record, point, edges);
        return;
    }
    WriteRecord(record, point, edges);
    completedSubAqr[i][j][s] = true;
    bool all = true;
    for (int n = 0; n < kSubCells; ++n)
        all = all && completedSubAqr[i][j][n];
    if (all)
        cellDone[i][j] = true;
}

CTableCalibrationDlg::CTableCalibrationDlg(ProjMatrix_t* matrices, char* cameraMap, OrientOrCalibPoint_t* points,
                                           QVector<unsigned char> profiles, int board, int model,
                                           CO_PRECISION precision, QRect screen, QWidget* parent, int screenIndex)
    : CCODlgBase(board, model, precision, screen, parent, screenIndex),
      m_profiles(std::move(profiles)),
      m_matrices(matrices),
      m_cameraMap(cameraMap),
      m_tablePoints(points)
{
    m_messageTimer = new QTimer(this);
    m_messageTimer->setObjectName(QStringLiteral("messageTimer"));
    m_messageTimer->setSingleShot(true);
    connect(m_messageTimer, &QTimer::timeout, this, &CTableCalibrationDlg::showNoMessage);
    m_fadeTimer = new QTimer(this);
    m_fadeTimer->setObjectName(QStringLiteral("fadeTimer"));
    connect(m_fadeTimer, &QTimer::timeout, this, &CTableCalibrationDlg::fadeMessage);
    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("closeTimer"));
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    m_examplePicture = artwork::Pixmap(QStringLiteral(":/Images/TableInstructionExample.png"));
    m_singleFingerPicture = artwork::Pixmap(QStringLiteral(":/Images/TableSingleFingerOnly.png"));
    tablecal::fInitializeIdealUndistortionLUT();
    tablecal::TableRefineProjection(m_tablePoints, m_cameraMap, m_matrices);
    for (auto& column : m_cells)
        for (auto& row : column)
            for (OrientOrCalibPoint_t& cell : row)
                cell = OrientOrCalibPoint_t{};
    for (auto& column : m_cellDone)
        for (bool& done : column)
            done = false;
}

CTableCalibrationDlg::~CTableCalibrationDlg()
{
    CalibrationMode(false);
    m_zbsdkDiag.SetEventHandler(nullptr);
}

// --- the controller ---

void CTableCalibrationDlg::CalibrationMode(bool on)
{
    SwitchTableReportMode(m_zbsdkDiag, m_zbsdkTest, m_nBoardNumber, on);
}

void CTableCalibrationDlg::OnRawDataFromController(int, int id, unsigned char* data, int length)
{
    if (id == 2 && length >= 1) {
        m_zbsdkDiag.ZBSDKRequestRawData(m_nBoardNumber, 4, (data[0] & 0x08) != 0);
    } else if (id == 4) {
        RawEdge_t edges[tablecal::kCameraCount];
        if (tablecal::DecodeDeviceDataPacketFormat3(data, length, edges))
            HandleTargetsInfo(edges);
    }
}

// --- contacts ---

void CTableCalibrationDlg::HandleTargetsInfo(RawEdge_t* edges)
{
    Point_t point{0.0, 0.0};
    bool valid = false;
    bool notSingle = false;
    if (TableCalibrationPoint(edges, m_matrices, m_cameraMap, point, valid, m_cells, m_cellDone, notSingle)) {
        const int h = height();
        const int w = width();
        m_lastX = static_cast<int>(point.x * h) * 4096 / w;
        m_lastY = static_cast<int>(point.y * h) * 4096 / h;
        if (m_penDown) {
            OnContactMove(m_lastX, m_lastY);
        } else {
            m_penDown = true;
            OnContactDown(m_lastX, m_lastY);
        }
        return;
    }
    if (notSingle) {
        showSingleTouchOnlyMessage();
    } else if (m_penDown) {
        m_penDown = false;
        OnContactUp(m_lastX, m_lastY);
    }
}

void CTableCalibrationDlg::OnContactDown(int x, int y)
{
    showNoMessage();
    UpdateCells(x, y);
    m_strokes.append(CStroke());
    m_strokes.last().Add(x, y);
}

void CTableCalibrationDlg::OnContactMove(int x, int y)
{
    extendStroke(x, y);
}

void CTableCalibrationDlg::OnContactUp(int x, int y)
{
    extendStroke(x, y);
}

void CTableCalibrationDlg::extendStroke(int x, int y)
{
    UpdateCells(x, y);
    if (!m_strokes.isEmpty())
        m_strokes.last().Add(x, y);
    update();
    if (!HaveAllNecessaryCellsBeenHit())
        return;
    if (!m_busyShown) {
        m_busyShown = true;
        auto* layout = new QHBoxLayout(this);
        layout->addSpacing(30);
        auto* busy = new QProgressBar(this);
        busy->setObjectName(QStringLiteral("busyBar"));
        busy->setRange(0, 0);
        busy->setFixedHeight(50);
        busy->setFixedWidth(500);
        layout->addWidget(busy);
    }
    m_closeTimer->start(kCloseMs);
}

void CTableCalibrationDlg::UpdateCells(int, int)
{
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
            if (m_cellDone[i][j])
                m_cellState[i + 5 * j] = kSubCells;
}

bool CTableCalibrationDlg::HaveAllNecessaryCellsBeenHit() const
{
    int done = 0;
    for (int state : m_cellState)
        done += state > 7;
    return done > 24;
}

// --- messages ---

void CTableCalibrationDlg::showMessage(const QPixmap* picture)
{
    m_messageOpacity = 1.0f;
    m_message = picture;
    m_messageCentred = true;
    update();
    m_messageTimer->start(kMessageMs);
    m_fadeTimer->start(kFadeMs);
}

void CTableCalibrationDlg::showExampleMessage()
{
    showMessage(&m_examplePicture);
}

void CTableCalibrationDlg::showSingleTouchOnlyMessage()
{
    showMessage(&m_singleFingerPicture);
}

void CTableCalibrationDlg::showNoMessage()
{
    m_fadeTimer->stop();
    m_message = &m_noPicture;
    m_messageCentred = false;
    update();
}

void CTableCalibrationDlg::fadeMessage()
{
    m_messageOpacity -= 0.01f;
    update();
}

// --- events ---

void CTableCalibrationDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_I:
        m_strokeWidth = m_strokeWidth == 40 ? 30 : m_strokeWidth == 30 ? 0 : 40;
        update();
        return;
    default:
        if (!IsStepBackKey(event->key()))
            CCODlgBase::keyPressEvent(event);
    }
}

void CTableCalibrationDlg::showEvent(QShowEvent* event)
{
    CCODlgBase::showEvent(event);
    m_zbsdkDiag.SetEventHandler(this);
    const auto model = static_cast<unsigned char>(m_zbsdkBoardSettings.ZBSDKGetBoardModelNumber(m_nBoardNumber));
    if (model == kTableModel)
        CalibrationMode(true);
    else
        m_nBoardNumber = 0;
    showExampleMessage();
}

void CTableCalibrationDlg::hideEvent(QHideEvent* event)
{
    CalibrationMode(false);
    CCODlgBase::hideEvent(event);
}

// --- painting ---

void CTableCalibrationDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    beginPaint(painter, event);
    drawStrokes(painter);
    drawGrid(painter);
    drawMessage(painter);
}

void CTableCalibrationDlg::drawBackground(QPainter& painter)
{
    painter.drawPixmap(rect(), m_images[kBackground]);
}

void CTableCalibrationDlg::drawStrokes(QPainter& painter)
{
    DrawStrokes(painter, m_strokes, QPen(kInk, m_strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void CTableCalibrationDlg::drawGrid(QPainter& painter)
{
    painter.save();
    painter.setWindow(0, 0, kDeviceMax, kDeviceMax);
    painter.setPen(QPen(Qt::black, 1));
    for (int k = 0; k < 25; ++k)
        if (m_cellState[k] > 7)
            painter.fillRect(k % 5 * kDeviceCell, k / 5 * kDeviceCell, kDeviceCell, kDeviceCell, QColor(0, 147, 0));
    for (int v = kDeviceCell; v < kDeviceMax; v += kDeviceCell) {
        painter.drawLine(v, 0, v, kDeviceMax);
        painter.drawLine(0, v, kDeviceMax, v);
    }
    painter.restore();
}

void CTableCalibrationDlg::drawMessage(QPainter& painter)
{
    if (m_message->isNull())
        return;
    painter.save();
    painter.setOpacity(m_messageOpacity);
    if (m_messageCentred) {
        QRect area(QPoint(0, 0), m_message->size() / m_message->devicePixelRatio());
        area.moveCenter(rect().center());
        painter.drawPixmap(area, *m_message);
    } else {
        painter.drawPixmap(rect(), *m_message);
    }
    painter.restore();
}
