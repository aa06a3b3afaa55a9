#pragma once
// The camera boards' gesture front end, the first stage of a board's gesture chain. It keeps the
// cameras' parameters and the board's aspect ratio for triangulation; recognising gestures in
// camera observations is not done yet, so a frame yields no event. Events given to it as a stage
// carry their position in ptSource (camera-board units): it scales that to the board's 0..4095
// range, lets the board correct the axes and writes the result into ptContact before passing the
// event on. Extended events yield 0.
//
// Threads: frames and events come from the board's data thread, the camera parameters from the
// analyser's callbacks; the lock guards the parameters and the set-up.

#include <map>
#include <mutex>
#include <vector>

#include "CZentaGestureStage.h"
#include "Sp2ContactsTypes.h"

class IBoardPropertiesAndCallbacks;

class CBellagonGesture : public CZentaGestureStage {
public:
    // The range the board's coordinates span on both axes.
    static constexpr float kBoardRange = 4095.0f;

    // One camera's parameters as last stored.
    struct CameraParameters {
        std::vector<double> focalLength;
        std::vector<double> principalPoint;
        std::vector<double> undistortion;
        std::vector<std::vector<double>> extrinsic;
    };

    // Links the stage to its next stage and the board (neither owned); `cameraWidth` and
    // `cameraHeight` are the size of the camera-board units; the physical size is not used yet.
    // Until this is called the parameter setters store nothing.
    void Initialize(IZentaGesture* next, IBoardPropertiesAndCallbacks* board, int cameraWidth, int cameraHeight,
                    float physicalWidth, float physicalHeight, float aspectRatio);
    bool IsInitialized() const;

    // Recognises gestures in one frame of camera observations: none yet. Returns 0.
    int ProcessFrameCheckForGestures(const CameraObservations& frame);

    // Store one camera's parameters, or the aspect ratio; false, nothing stored, before Initialize.
    bool SetCamFocalLength(int camera, const std::vector<double>& values);
    bool SetCamPrincipalPoint(int camera, const std::vector<double>& values);
    bool SetCamUndistCoeff(int camera, const std::vector<double>& values);
    bool SetCamExtrinsicParameters(int camera, const std::vector<std::vector<double>>& rows);
    bool SetAspectRatio(double ratio);

    // The stored parameters of a camera (empty when none), and the aspect ratio.
    CameraParameters GetCameraParameters(int camera) const;
    double GetAspectRatio() const;

    // ptSource to board coordinates in ptContact, then the next stage; 1 without a next stage.
    int GestureBegin(_GESTURE_EVENT& event) override;
    int GestureMove(_GESTURE_EVENT& event) override;
    int GestureEnd(_GESTURE_EVENT& event) override;

private:
    // Writes the board position of ptSource into ptContact; false without a next stage.
    bool ToBoard(_GESTURE_EVENT& event);
    template <typename Store>
    bool StoreParameter(Store store);

    mutable std::mutex m_lock;
    IZentaGesture* m_pNext = nullptr;  // set once by Initialize
    IBoardPropertiesAndCallbacks* m_pBoard = nullptr;  // set once by Initialize
    bool m_bInitialized = false;  // guarded by m_lock
    float m_fSourceWidth = kBoardRange;  // guarded by m_lock
    float m_fSourceHeight = kBoardRange;  // guarded by m_lock
    double m_dAspectRatio = 1.0;  // guarded by m_lock
    std::map<int, CameraParameters> m_cameras;  // guarded by m_lock
};
