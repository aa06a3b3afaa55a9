#pragma once
// The camera boards' gesture front end, the first stage of a board's gesture chain. Each frame of
// the cameras' observations goes through its touch-data builder into its gesture recogniser; the
// recogniser's events come back here, their position (ptSource, board units) is scaled to the
// output range (output size x position / physical size), the board's axis settings are applied,
// the result is written into ptContact, a turn's angle changes sign when the settings mirror the
// board, and the event is passed on to the next stage. It owns the
// camera model the builder triangulates with: built-in defaults at Initialize, replaced by what
// the device reports. Extended events are ignored (0).
//
// Threads: frames come from the board's data thread, camera parameters from the analyser's
// callbacks. One recursive lock (m_csLock) covers Initialize, every setter and every frame, so a
// frame never meets half-replaced parameters; the recogniser's events reach the next stage from
// inside ProcessFrameCheckForGestures, on its caller's thread, with the lock held. GestureBegin,
// GestureMove, GestureEnd and SetThresholds take no lock of their own.

#include <memory>
#include <mutex>
#include <vector>

#include "CZentaGestureStage.h"
#include "IBoardAxis.h"
#include "TouchInfo.h"

class CBellagonGestureRecognizer;

class CBellagonGesture : public CZentaGestureStage {
public:
    // The side a physical size of 0 or less takes, in board units.
    static constexpr float kFallbackPhysicalWidth = 111.0f;
    static constexpr float kFallbackPhysicalHeight = 64.0f;
    // The display scale the builder's projection matrices are given in.
    static constexpr int kDisplayScale = 4095;

    // One camera's parameters as the front end holds them; the extrinsic rows are the builder's.
    struct CameraParameters {
        std::vector<double> focalLength;
        std::vector<double> principalPoint;
        std::vector<double> undistortion;
        std::vector<std::vector<double>> extrinsic;
    };

    CBellagonGesture();
    ~CBellagonGesture() override;
    CBellagonGesture(const CBellagonGesture&) = delete;
    CBellagonGesture& operator=(const CBellagonGesture&) = delete;

    // (Re)starts the front end: next stage and board (neither owned), the output range, the
    // board's physical size and the cameras' aspect ratio; a new recogniser (which sets the next
    // stage's threshold to 0.6) and builder with the default camera model. A gesture in progress
    // is dropped without an End.
    void Initialize(IZentaGesture* sink, IBoardAxis* board, int outputWidth, int outputHeight, float physicalWidth,
                    float physicalHeight, float aspectRatio);
    bool IsInitialized() const;

    // One frame: one list of (first edge, second edge) per camera; the caller's lists stay as they
    // are. The recogniser's result; true before Initialize.
    bool ProcessFrameCheckForGestures(const TouchInfo::Observations& frame);

    // One camera's (0 or 1) parameters. Each replaces the front end's vector and hands the
    // camera's three vectors to the builder; false, nothing changed, before Initialize or for
    // another camera.
    bool SetCamFocalLength(int camera, const std::vector<double>& values);
    bool SetCamPrincipalPoint(int camera, const std::vector<double>& values);
    bool SetCamUndistCoeff(int camera, const std::vector<double>& values);
    bool SetCamIntrinsicParameters(int camera, const std::vector<double>& focal, const std::vector<double>& principal,
                                   const std::vector<double>& undistortion);
    // A matrix as many rows as given and as many columns as the first row; false for no rows.
    bool SetCamExtrinsicParameters(int camera, const std::vector<std::vector<double>>& rows);
    // The builder's board size; the event conversion keeps the physical size of Initialize.
    bool SetBoardParameters(double width, double height);
    // The builder's aspect ratio; nothing before Initialize. Always true.
    bool SetAspectRatio(double ratio);

    // Copies for tests and diagnostics: a camera's parameters (empty before Initialize), the
    // builder's aspect ratio (1.0 without one) and the builder itself (a fresh one without one).
    CameraParameters GetCameraParameters(int camera) const;
    double GetAspectRatio() const;
    TouchInfo GetTouchInfoCopy() const;

    // The event's ptSource to the output range in ptContact, then the next stage's result; 1, and
    // nothing passed on, without a next stage.
    int GestureBegin(_GESTURE_EVENT& event) override;
    int GestureMove(_GESTURE_EVENT& event) override;
    int GestureEnd(_GESTURE_EVENT& event) override;
    // Passed on to the next stage; nothing without one.
    void SetThresholds(float threshold) override;

private:
    static bool ValidCamera(int camera) { return camera == 0 || camera == 1; }
    // Writes the output position of ptSource into ptContact; false without a next stage.
    // Also turns the event's angle the other way when the axis settings mirror the board.
    bool ToOutput(_GESTURE_EVENT& event);
    // Applies the board's axis settings to (x, y) of the output range; whether they reverse the
    // sense of a turn there (an odd number of swaps and mirrors).
    bool ChangeBoardAxisReversesTurns(float& x, float& y) const;
    // Stores one camera vector and hands the camera's three to the builder.
    bool StoreCameraVector(std::vector<std::vector<double>>& store, int camera, const std::vector<double>& values);
    void SetDefaultCameraModel();

    std::unique_ptr<CBellagonGestureRecognizer> m_pRecognizer;  // guarded by m_csLock
    std::unique_ptr<TouchInfo> m_pTouchInfo;                    // guarded by m_csLock
    IZentaGesture* m_pSink = nullptr;                           // set by Initialize
    mutable std::recursive_mutex m_csLock;
    int m_nOutputWidth = 0;        // set by Initialize
    int m_nOutputHeight = 0;       // set by Initialize
    float m_fPhysicalWidth = 0.0f;   // set by Initialize, > 0 then
    float m_fPhysicalHeight = 0.0f;  // set by Initialize, > 0 then
    std::vector<std::vector<double>> m_vFocalLength;     // per camera; guarded by m_csLock
    std::vector<std::vector<double>> m_vPrincipalPoint;  // per camera; guarded by m_csLock
    std::vector<std::vector<double>> m_vUndistCoeff;     // per camera; guarded by m_csLock
    IBoardAxis* m_pBoard = nullptr;  // set by Initialize
    // The frame's observations as the builder may change them; kept so each frame's copy reuses
    // the storage of the last. Guarded by m_csLock.
    TouchInfo::Observations m_frameCopy;
};
