#pragma once
// The events that travel through a board's gesture chain, the interface of a chain stage and the
// point-correction interface a stage may ask. Plain records and interfaces: no threads of their
// own; a chain relies on its callers for ordering.

#include <cstdint>

#include "CContactPoint.h"

// A point of two floats.
class CFPoint {
public:
    CFPoint() = default;
    CFPoint(float px, float py) : x(px), y(py) {}
    virtual ~CFPoint() = default;

    float x = 0.0f;
    float y = 0.0f;
};

enum _GESTURE_TYPE : int32_t {
    GEST_NONE = 0,
    GEST_POINT = 1,
    GEST_TWOFINGERSCALE = 2,
    GEST_TWOFINGERROTATE = 3,
    GEST_TWOFINGERPAN = 4,
    GEST_TWOFINGERTAP = 5,
    GEST_TWOFINGERDWELL = 6,
    GEST_BLOBDWELL = 7,
    GEST_BLOBSWIPE = 8,
    GEST_TWOBLOBSCALE = 9,
    GEST_TWOBLOBROTATE = 10,
    GEST_MULTIFINGERSWIPE = 11,
};

// The type's name as logged ("GEST_POINT"...); nullptr for a value outside the enumeration.
inline const char* GestureTypeName(int type)
{
    static const char* const kNames[] = {
        "GEST_NONE",           "GEST_POINT",          "GEST_TWOFINGERSCALE", "GEST_TWOFINGERROTATE",
        "GEST_TWOFINGERPAN",   "GEST_TWOFINGERTAP",   "GEST_TWOFINGERDWELL", "GEST_BLOBDWELL",
        "GEST_BLOBSWIPE",      "GEST_TWOBLOBSCALE",   "GEST_TWOBLOBROTATE",  "GEST_MULTIFINGERSWIPE",
    };
    return type >= 0 && type < int(sizeof(kNames) / sizeof(kNames[0])) ? kNames[type] : nullptr;
}

// One begin, move or end of a gesture; every stage may change it in place. The contact points
// start zero; fAngle is meaningful for rotate types only, fScale for scale types only.
struct _GESTURE_EVENT {
    CContactPoint ptContact;  // current position (stages read and write it) and pointer id
    CContactPoint ptSource;   // the camera recogniser's position, in camera-board units
    float fAngle = 0.0f;      // degrees since the last rotate event
    float fScale = 0.0f;      // scale change since the last scale event
    CContactPoint ptDelta;    // the movement as the producer measured it
    _GESTURE_TYPE eType = GEST_NONE;
};

// A two-contact gesture: the event and the positions of its two contacts.
struct _GESTURE_EVENT_EX : _GESTURE_EVENT {
    CContactPoint ptFirst;
    CContactPoint ptSecond;
};

// One stage of a gesture chain. Each stage documents the value it returns; nobody acts on it
// beyond returning it. Stages that do not handle extended events return 0 without passing them on.
class IZentaGesture {
public:
    virtual int GestureBegin(_GESTURE_EVENT& event) = 0;
    virtual int GestureMove(_GESTURE_EVENT& event) = 0;
    virtual int GestureEnd(_GESTURE_EVENT& event) = 0;
    virtual int GestureBeginEx(_GESTURE_EVENT_EX& event) = 0;
    virtual int GestureMoveEx(_GESTURE_EVENT_EX& event) = 0;
    virtual int GestureEndEx(_GESTURE_EVENT_EX& event) = 0;
    virtual void SetThresholds(float threshold) = 0;
    virtual ~IZentaGesture() = default;
};

// Corrects a raw board position; `display` receives the screen position. False when the point
// cannot be corrected.
class IZentaGesturePointCorrection {
public:
    virtual ~IZentaGesturePointCorrection() = default;
    virtual bool CorrectRawPt(CFPoint& raw, CFPoint& calibrated, CFPoint& display, CFPoint& displaySecond) = 0;
};

// The id naming contact `contactIndex` of board `boardNumber` in mouse events and SDK contacts.
inline int GetPointerId(int contactIndex, int boardNumber)
{
    return contactIndex * 256 + boardNumber;
}

// The contact index of a pointer id.
inline int GetContactId(int pointerId)
{
    return pointerId >> 8;
}

// A copy of `point` at position (x, y): time, id and the other measures kept.
inline CContactPoint ContactPointAt(const CContactPoint& point, float x, float y)
{
    unsigned long time = 0;
    int id = 0;
    float m[CContactPoint::kMeasureCount];
    point.GetPointData(time, id, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
    return CContactPoint(time, id, x, y, m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
}

// A contact point at (x, y) named `id`; time and the other measures 0.
inline CContactPoint ContactPointAtXY(float x, float y, int id = 0)
{
    return CContactPoint(0, id, x, y, 0, 0, 0, 0, 0, 0, 0, 0);
}

// A copy of `point` named `id`: time, position and the other measures kept.
inline CContactPoint ContactPointWithId(const CContactPoint& point, int id)
{
    unsigned long time = 0;
    int oldId = 0;
    float m[CContactPoint::kMeasureCount];
    point.GetPointData(time, oldId, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
    return CContactPoint(time, id, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
}
