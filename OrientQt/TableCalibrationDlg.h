#pragma once
// The interactive table's calibration dialog. Made, it refines the corner cameras' matrices from
// the six orientation points (kept when the refinement fails). Shown on the table, it switches raw
// device data reporting on and shows a 5 x 5 grid over the display: every touch that the corner
// cameras triangulate is drawn as green ink and filed into its cell's 4 x 2 sub-cells, keeping
// for each sub-cell the touch closest to its centre; a cell turns green once its eight sub-cells
// were touched. With the whole grid green a busy bar shows and the dialog closes 5 s after the
// last contact event. A corner camera reporting more than one contact shows the single-finger
// picture. Keys: I steps the ink width 40, 30, 0 (hidden); the step-back keys are swallowed.
// A board that is not the table is never listened to. Nothing is stored.
//
// Threads: the GUI thread only (the service's raw data arrive there).

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QVector>

#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "Stroke.h"
#include "TableCalibration/TableRecords.h"
#include "codlgbase.h"

class QTimer;

namespace tablecalgrid {

constexpr int kColumns = 5;
constexpr int kRows = 5;
constexpr int kSubCells = 8;
extern const double GRID_X[kColumns + 1];
extern const double GRID_Y[kRows + 1];
extern const double CELL_X[5];
extern const double CELL_Y[3];
extern const double CELL_CENTER_X[4];
extern const double CELL_CENTER_Y[2];

}  // namespace tablecalgrid

// The sub-cells touched so far in this process, [column][row][sub-cell]; never cleared.
extern bool completedSubAqr[5][5][8];

// Triangulates a packet with the corner cameras and files the point into its sub-cell of
// `cells` (a first touch, or one closer to the sub-cell's centre than the one kept), marking
// `cellDone` once a cell's eight sub-cells were touched. False without a point (`valid` false,
// `notSingle` telling whether a corner report was not single).
bool TableCalibrationPoint(RawEdge_t* edges, ProjMatrix_t* matrices, char* cameraMap, Point_t& point, bool& valid,
                           OrientOrCalibPoint_t (*cells)[5][8], bool (*cellDone)[5], bool& notSingle);

// The filing step of TableCalibrationPoint: the point's cell and sub-cell (the table's right and
// bottom edges belong to the last ones; outside the grid, nowhere) and its record there.
void FileCalibrationPoint(const Point_t& point, const RawEdge_t* edges, OrientOrCalibPoint_t (*cells)[5][8],
                          bool (*cellDone)[5]);

class CTableCalibrationDlg : public CCODlgBase, public CZBSDK2DiagEventHandler {
    Q_OBJECT

public:
    static constexpr int kTableModel = 169;
    static constexpr int kMessageMs = 5000;
    static constexpr int kFadeMs = 50;
    static constexpr int kCloseMs = 5000;

    CTableCalibrationDlg(ProjMatrix_t* matrices, char* cameraMap, OrientOrCalibPoint_t* points,
                         QVector<unsigned char> profiles, int board, int model, CO_PRECISION precision, QRect screen,
                         QWidget* parent, int screenIndex);
    // Switches calibration mode off.
    ~CTableCalibrationDlg() override;

    // Only the background picture, over the whole dialog.
    void drawBackground(QPainter& painter) override;
    void OnRawDataFromController(int board, int id, unsigned char* data, int length) override;

    // Raw data 4 on or off, 2 on, then the report mode command.
    void CalibrationMode(bool on);
    void HandleTargetsInfo(RawEdge_t* edges);
    void OnContactDown(int x, int y);
    void OnContactMove(int x, int y);
    void OnContactUp(int x, int y);
    void UpdateCells(int x, int y);
    bool HaveAllNecessaryCellsBeenHit() const;

public Q_SLOTS:
    void showExampleMessage();
    void showSingleTouchOnlyMessage();
    void showNoMessage();
    void fadeMessage();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void drawStrokes(QPainter& painter);
    void drawGrid(QPainter& painter);
    void drawMessage(QPainter& painter);
    // The stroke gets (x, y); the cells, the repaint and the close once the grid is complete.
    void extendStroke(int x, int y);
    void showMessage(const QPixmap* picture);

    CZBSDK2Diag m_zbsdkDiag{nullptr};
    CZBSDK2Test m_zbsdkTest{nullptr};
    QVector<unsigned char> m_profiles;
    ProjMatrix_t* m_matrices;
    char* m_cameraMap;
    OrientOrCalibPoint_t* m_tablePoints;
    OrientOrCalibPoint_t m_cells[5][5][8];
    bool m_cellDone[5][5];
    int m_cellState[25] = {};
    bool m_penDown = false;
    int m_lastX = 0;
    int m_lastY = 0;
    QList<CStroke> m_strokes;
    int m_strokeWidth = 40;
    QPixmap m_noPicture;
    QPixmap m_examplePicture;
    QPixmap m_singleFingerPicture;
    const QPixmap* m_message = &m_noPicture;
    float m_messageOpacity = 0.0f;
    bool m_messageCentred = false;
    QTimer* m_messageTimer = nullptr;
    QTimer* m_fadeTimer = nullptr;
    QTimer* m_closeTimer = nullptr;
    bool m_busyShown = false;
};
