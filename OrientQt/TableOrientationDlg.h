#pragma once
// The interactive table's orientation dialog. After a quiet second without device data it asks
// the controller for its bezel profiles (A2, up to three times) and reads the 79 blocks of its
// transfer memory (A0 [block hi, block lo], each up to three times) into its own copy of the
// profile buffer; then it switches raw device data reporting on (02 [08, 08]) and takes the six
// targets: each one when the table's corner cameras triangulate a touch that has been held still
// across a whole-second tick. Every target records its position and the edges of all 20 cameras
// in the engine's points. Device data during the reading start the quiet second again. Nothing is
// stored; reporting is switched off when the dialog hides.
//
// Raw data: 4 device data packets (format 3), 2 the report mode's reply (bit 3 of the first
// byte: on), 162 the profile request's (first byte 0: ready), 160 a block (index, then content).
// Replies shorter than what is read are ignored.
//
// Threads: the GUI thread only (the service's raw data arrive there).

#include <QRect>
#include <initializer_list>
#include <QString>
#include <QVector>

#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "TableCalibration/TableRecords.h"
#include "codlgbase.h"

class FriendlyError;
class QTimer;

// Triangulates a packet with the corner cameras; false without a point (`notSingle` tells
// whether a corner report was not single). With a point, `stable` tells whether the touch stayed
// within 0.002 of the process's stable point since a whole-second tick of the monotonic clock.
bool TableOrientPoint(RawEdge_t* edges, ProjMatrix_t* matrices, char* cameraMap, Point_t& point, bool& stable,
                      bool& notSingle);

// The table's raw device data reporting on or off: raw data 4 on or off, raw data 2 (the
// command's reply) on, then the report mode command 02 [08, 08 or 00].
void SwitchTableReportMode(CZBSDK2Diag& diag, CZBSDK2Test& test, int board, bool on);

class CTableOrientationDlg : public CCODlgBase {
    Q_OBJECT

public:
    enum InitState { kWaitingForQuiet = 0, kReadingProfiles = 1, kOrienting = 2 };
    static constexpr unsigned char kProfilesContent = 0xA2;
    static constexpr int kProfileBlocks = 79;
    static constexpr int kQuietMs = 1000;
    static constexpr int kMaxRetries = 2;

    // Builds the lens table, resets the shared matrices to the ideal ones, the map to 0-3 and the
    // six points to zero.
    CTableOrientationDlg(ProjMatrix_t* matrices, char* cameraMap, OrientOrCalibPoint_t* points,
                         QVector<unsigned char> profiles, int board, int model, CO_PRECISION precision, QRect screen,
                         QWidget* parent, int screenIndex);
    // Switches reporting off.
    ~CTableOrientationDlg() override;

    // The quiet timer, then the base's.
    void initialize() override;
    // False once the user left with Escape.
    bool proceedWithOrient() override;
    void setDevicePointRange(int x, int y) override;
    void OnRawDataFromController(int board, int id, unsigned char* data, int length) override;

    // Raw data 4 on or off, 2 on, then the report mode command.
    void setRawDeviceDataReportMode(bool on);
    void getBezelProfiles();
    void readTransferMemoryBuffer();
    void readTransferMemoryBufferDone();
    void endInitialization();
    void OnCommandDeviceData(unsigned char* data, int length);
    void OnCommandGetBezelProfiles(unsigned char* data, int length);
    void OnCommandTransferMemoryBuffer(unsigned char* data, int length);
    void HandleTargetsInfo(RawEdge_t* edges);
    // Clears the message lines and shows `text` on the error line.
    void showErrorMessage(QString text);
    // The bad-point box of that problem; `moveBack` steps back after OK.
    void showFriendlyError(QString text, bool moveBack);
    void showFriendlyError(QString title, QString problem, QString cause, QString solution, QString options,
                           bool moveBack);

    const QVector<unsigned char>& profiles() const { return m_profiles; }

public Q_SLOTS:
    void startCalibrationInitialization();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void sendRaw(std::initializer_list<unsigned char> bytes);
    // Target `index`'s position and every camera's report into the shared points.
    void storePoint(int index, const RawEdge_t* edges);
    void onFriendlyErrorFinished(int result, bool moveBack);

    int m_initState = kWaitingForQuiet;
    bool m_targetsShown = false;
    QTimer* m_initTimer = nullptr;
    unsigned char m_bezelRetries = 0;
    unsigned char m_transferRetries = 0;
    unsigned char m_transferContent = 0;
    unsigned short m_transferBlocks = 0;
    unsigned short m_transferBlock = 0;
    unsigned char m_profileIndex = 0;
    unsigned short m_profileByte = 0;
    bool m_proceed = true;
    FriendlyError* m_friendlyError = nullptr;
    QString m_errorLine;
    ProjMatrix_t* m_matrices;
    char* m_cameraMap;
    OrientOrCalibPoint_t* m_tablePoints;
    QVector<unsigned char> m_profiles;
    CZBSDK2Diag m_zbsdkDiag{nullptr};
    CZBSDK2Test m_zbsdkTest{nullptr};
};
