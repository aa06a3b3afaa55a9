#pragma once
// Connects a board's multi-point contacts to the gesture framework and turns what the framework
// recognises (zoom, clone, rotate, pan, tap, tap-and-hold, two-finger tap) into begin, move and
// end events of the board's gesture chain, handed to the next stage (the hit test). Owns one
// gesture controller and one gesture object covering the whole display.
//
// Threads: CheckForGestures runs on the board's data thread; the framework calls
// OnGestureUpdateRecognizers and OnGestureRecognizerEvent on its gesture thread. The offset maps
// are touched only from those callbacks. The gesture sets change only through EnableTouchHold and
// EnableMouseGesture, from any thread: the gesture-set lock keeps a change out of a recognition
// run.

#include <map>
#include <mutex>

#include <boost/shared_ptr.hpp>

#include "GestureEvents.h"
#include "GestureInterfaces.h"

class CZBSDKContactList;

// A recogniser fed with contact lists.
class IPointGestureRecognizer {
public:
    virtual ~IPointGestureRecognizer() {}
    virtual int CheckForGestures(CZBSDKContactList& list) = 0;
    virtual void Initialize(float physicalWidth, float physicalHeight, int displayWidth, int displayHeight) = 0;
    virtual void EnableTouchHold(bool on) = 0;
    virtual void EnableMouseGesture(bool on) = 0;
};

class CGestureDetectionLayer : public IGestureModel, public IPointGestureRecognizer {
public:
    // The pointer and the two points of a two-contact gesture.
    struct TwoPoints {
        int pointerId = 0;
        GSPoint2 first;
        GSPoint2 second;
    };
    // Pan movement accumulated since the last pan move sent.
    struct PanDragOffset {
        double x = 0.0;
        double y = 0.0;
    };

    static constexpr double kZoomThreshold = 0.05;
    static constexpr double kPanThreshold = 3.0;  // display pixels
    static constexpr double kRotateThreshold = 0.05;  // radians
    static constexpr float kPanFriction = 5.0f;
    static constexpr int kVelocityIntervalMs = 20;
    // Degrees per radian, sign inverted: the chain's angle turns the other way.
    static constexpr float kRadiansToChainDegrees = -57.29578f;
    static constexpr int kTapTimeMs = 2000;
    static constexpr int kHoldTimeMs = 2000;
    static constexpr int kTwoTapTapMs = 500;
    static constexpr int kTwoTapTouchMs = 2000;
    static constexpr int kTwoTapDistance = 50;
    // The wide-tap area when the board's double-click zone is 0.
    static constexpr int kDefaultWideTapArea = 40;

    // Reads the board's gesture-recognition and the service's touch-hold settings; `next` is not
    // owned.
    CGestureDetectionLayer(IZentaGesture* next, int board);
    // TerminateGestureDetectionLayer.
    ~CGestureDetectionLayer() override;
    CGestureDetectionLayer(const CGestureDetectionLayer&) = delete;
    CGestureDetectionLayer& operator=(const CGestureDetectionLayer&) = delete;

    // Stores the sizes (centimetres, pixels), makes the controller and the whole-display object
    // and registers the gesture sets. Once, before any contact list.
    void Initialize(float physicalWidth, float physicalHeight, int displayWidth, int displayHeight) override;
    // A non-empty list goes into the framework; 0.
    int CheckForGestures(CZBSDKContactList& list) override;
    // Add or remove tap-and-hold, or zoom/clone/rotate/pan/two-finger tap, at run time.
    void EnableTouchHold(bool on) override;
    void EnableMouseGesture(bool on) override;

    // The controller's model callback: runs the recogniser over the stream.
    void OnGestureUpdateRecognizers(IGestureInputStream& stream) override;
    // Post-processed and redirected pan notifications keep the pan offsets; nothing is sent.
    void OnGestureRecognizerEvent(const IGestureOutputStream& stream) override;
    // Releases the controller (leaving its model first) and the gesture object.
    void TerminateGestureDetectionLayer();
    // The seven handlers over one output of the recogniser (zoom, clone, pan, rotate, tap-and-hold,
    // tap, two-finger tap); true when any found its gesture. Gesture thread.
    bool OnRecognizerOutput(const IGestureOutputStream& output);

    // Display pixels to centimetres of the board; 0 while the display size is unknown.
    float HorizontalToCm(float v) const;
    float VerticalToCm(float v) const;

    // What the layer registered (for tests and the log).
    bool GesturesEnabled() const { return m_bGesturesEnabled; }
    bool TouchHoldEnabled() const { return m_bTouchHoldEnabled; }
    IGestureRecognizer* GetRecognizer() const;

private:
    void InitGestureController();
    void InitSingleGSPageGestureObject();
    void ForwardContactToGestureLib(CZBSDKContactList& list);
    // Runs every handler over the recogniser's output; true when any found its gesture.
    bool TriggerGestureRecognition(IGestureInputStream& stream, IGestureRecognizer* recognizer);

    void AddMouseGestures(IGestureRecognizer* recognizer);
    void AddZoomOrScaleGesture(IGestureRecognizer* recognizer);
    void AddCloneGesture(IGestureRecognizer* recognizer);
    void AddRotateGesture(IGestureRecognizer* recognizer);
    void AddPanOrDragGesture(IGestureRecognizer* recognizer, int minimum, int maximum, bool postProcess);
    void AddTapNHoldGesture(IGestureRecognizer* recognizer, int holdTime);
    void AddTapGesture(IGestureRecognizer* recognizer, int tapTime);
    void AddTwoTapGesture(IGestureRecognizer* recognizer, int tapTime, int touchTime, int distance);

    bool HandleZoomOrScale(const IGestureOutputStream& stream, int id, const wchar_t* name);
    bool HandleRotate(const IGestureOutputStream& stream);
    // Begin, thresholded move and end of a zoom, clone or rotate; `setChange` writes the change
    // accumulated in `offsets` into a move.
    template <typename SetChange>
    void SendTwoContactGesture(const IGestureOutputStream& stream, IGesture& gesture, const TwoPoints& points,
                               _GESTURE_TYPE type, const wchar_t* name, std::map<int, double>& offsets,
                               double threshold, SetChange setChange);
    bool HandlePanOrDrag(const IGestureOutputStream& stream, bool send);
    bool HandleTapHold(const IGestureOutputStream& stream);
    bool HandleTap(const IGestureOutputStream& stream);
    bool HandleTwoTap(const IGestureOutputStream& stream);

    // A copy of the event to the next stage (none without one).
    void Send(int (IZentaGesture::*operation)(_GESTURE_EVENT&), const _GESTURE_EVENT& event);
    void SendEx(int (IZentaGesture::*operation)(_GESTURE_EVENT_EX&), const _GESTURE_EVENT_EX& event);

    boost::shared_ptr<IGestureController> m_controller;
    boost::shared_ptr<IGestureObject> m_gestureObject;
    std::map<int, PanDragOffset> m_panOffsets;  // gesture thread
    std::map<int, double> m_zoomOffsets;  // gesture thread; zoom and clone share it
    std::map<int, double> m_rotateOffsets;  // gesture thread
    double m_dZoomThreshold = kZoomThreshold;
    double m_dPanThreshold = kPanThreshold;
    double m_dRotateThreshold = kRotateThreshold;
    float m_fPanFriction = kPanFriction;
    int m_nVelocityInterval = kVelocityIntervalMs;
    IZentaGesture* m_pNext;
    int m_nBoard;
    float m_fPhysicalWidth = 55.7f;
    float m_fPhysicalHeight = 41.9f;
    int m_nDisplayWidth = 0;
    int m_nDisplayHeight = 0;
    bool m_bGesturesEnabled;  // guarded by m_gestureSetLock after Initialize
    bool m_bTouchHoldEnabled;  // guarded by m_gestureSetLock after Initialize
    // Held by the run-time switches and by each recognition run.
    std::mutex m_gestureSetLock;
};
