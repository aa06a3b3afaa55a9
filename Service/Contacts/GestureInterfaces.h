#pragma once
// The interfaces of the gesture framework: gestures, their properties, the streams into and out of
// a recogniser, the per-frame state info, the object and model that a recogniser serves, the
// recogniser and the controller. Gesture interfaces are looked up by name (queryInterface);
// gestures are not reference counted, recognisers are.

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>

#include "GSTypes.h"

class CGestureProperties;
class IGesture;
class IGestureObject;
class IGestureOutputStream;

enum BaseGestureType : int32_t {
    GS_SHAKE = 0,
    GS_DRAG = 1,
    GS_CLONE = 2,
    GS_ZOOM_OR_SCALE = 3,
    GS_ROTATE = 4,
    GS_TAP = 5,
    GS_TAP_HOLD = 6,
    GS_TWO_TAP = 7,
    GS_SWIPE = 8,
    GS_MARQUEE_SELECT = 9,
};

class IGestureProperties {
public:
    struct ContactRange {
        int32_t minimum = 1;
        int32_t maximum = 2147483647;
    };

    virtual ~IGestureProperties() = default;
    virtual int GetID() const = 0;
    virtual void SetEnable(bool enable) = 0;
    virtual bool IsEnable() const = 0;
    virtual void SetBlockingState(bool blocking) = 0;
    virtual bool IsBlockingState() const = 0;
    virtual void SetContactsRange(const ContactRange& range) = 0;
    virtual ContactRange GetContactsRange() const = 0;
    virtual bool CheckContactsRange(const IGSContactState* frame) const = 0;
    virtual void SetBlendCoef(float coefficient) = 0;
    virtual float GetBlendCoef() const = 0;
    virtual void SetRecognizedState(int state) = 0;
    virtual int GetRecognizedState() const = 0;
    virtual GSPoint2 GetData() const = 0;
    virtual void SetData(const GSPoint2& data) = 0;
    virtual bool UseStreamAvgCenter() const = 0;
    virtual void UseStreamAvgCenter(bool use) = 0;
    virtual void SetPostProcessEnable(bool enable) = 0;
    virtual bool IsPostProcessEnable() const = 0;
    virtual void ResetPostProcess() = 0;
    virtual void SetPostProcessVelocityDir(const GSPoint2& direction) = 0;
    virtual GSPoint2 GetPostProcessVelocityDir() const = 0;
    virtual void SetPostProcessVelocityLength(float length) = 0;
    virtual float GetPostProcessVelocityLength() const = 0;
    virtual void SetPostProcessFriction(float friction) = 0;
    virtual float GetPostProcessFriction() const = 0;
    virtual void Release() = 0;
};

class IGestureRecognizer;

// What a gesture gets each frame.
class IStateInfo {
public:
    virtual ~IStateInfo() = default;
    virtual IGestureRecognizer* GetRecognizer() const = 0;
    virtual IGSContactState* GetCur() const = 0;
    virtual IGSContactState* GetPrev() const = 0;
    // Clones of the earlier frames, oldest first.
    virtual const std::deque<IGSContactState*>& GetHistory() const = 0;
    virtual void SetMovingContactPos(const GSPoint2& position) = 0;
    virtual GSPoint2 GetMovingContactPos() const = 0;
    // ms between the previous and the current frame; 0 in a begin frame.
    virtual int32_t GetTime() const = 0;
    // Whether both frames hold the same contacts.
    virtual bool IsEqual() const = 0;
    virtual IGestureOutputStream* GetGestureStream() const = 0;
};

// Base of every gesture: owns its properties (made by IGestureRecognizer::CreateGestureProperties).
class IGesture {
public:
    IGesture() = default;
    IGesture(const IGesture&) = delete;
    IGesture& operator=(const IGesture&) = delete;
    virtual ~IGesture();
    // The part named `name` (whole-string match), or null.
    virtual void* queryInterface(const char* name) = 0;
    virtual void OnBegin(IStateInfo& info) = 0;
    virtual void OnMove(IStateInfo& info, GSPoint2& move) = 0;
    virtual void OnEnd(IStateInfo& info) = 0;
    virtual void OnPostProcess(const GSPoint2& delta);

    CGestureProperties* GetProperties() const { return m_properties; }
    void SetProperties(CGestureProperties* properties) { m_properties = properties; }

private:
    CGestureProperties* m_properties = nullptr;
};

// The part `T` of a gesture, looked up by its interface name.
template <typename T>
T* QueryGesture(IGesture* gesture, const char* name)
{
    return gesture ? static_cast<T*>(gesture->queryInterface(name)) : nullptr;
}

namespace GSIDs {
enum GSID : int32_t {
    GSID_IDLE = 0,
    GSID_BEGIN = 1,
    GSID_SELECTED = 2,
    GSID_MOVE = 3,
    GSID_END = 4,
    GSID_POST_PROCESS = 5,
    GSID_POST_PROCESS_END = 6,
};
}

class IGestureOutputStream {
public:
    enum CallerID : int32_t {
        CALLER_NONE = 0,
        CALLER_RECOGNIZER = 1,
        CALLER_POST_PROCESSOR = 2,
        CALLER_REDIRECT = 3,
    };

    virtual ~IGestureOutputStream() = default;
    virtual GSIDs::GSID GetStateID() const = 0;
    virtual CallerID GetCallerID() const = 0;
    virtual IGestureObject* GetObject() const = 0;
    virtual GSPoint2 GetAvgCenter() const = 0;
    virtual GSPoint2 GetMovingContactPos() const = 0;
    // The gesture of that id when the stream is enabled and the gesture is recognised, else null.
    virtual IGesture* operator[](int id) const = 0;
};

class IGestureInputStream {
public:
    virtual ~IGestureInputStream() = default;
    virtual void Reset(unsigned count) = 0;
    virtual void AddContact(const IGSContact::Data& data) = 0;
    virtual int GetDeviceID() const = 0;
};

class IGestureEventListener {
public:
    virtual ~IGestureEventListener() = default;
    virtual void OnGestureRecognizerEvent(const IGestureOutputStream& stream) = 0;
};

// What a recogniser serves. Holds the object's recogniser (made on demand by
// IGestureRecognizer::Get) and releases it when destroyed.
class IGestureObject : public IGestureEventListener {
public:
    IGestureObject() = default;
    IGestureObject(const IGestureObject&) = delete;
    IGestureObject& operator=(const IGestureObject&) = delete;
    ~IGestureObject() override;
    virtual void* queryInterface(const char*) { return nullptr; }
    virtual void OnGestureGetBounds(GSPoint2&, GSPoint2&, GSPoint2&) {}
    virtual void OnGestureTransformPointToLocalSpace(const GSPoint2&, GSPoint2&) {}
    virtual bool OnGestureHitTestObjectBounds(const GSPoint2&) { return false; }
    virtual bool OnGestureHitTestObjectContent(const GSPoint2&) { return false; }
    virtual bool OnGestureTypeEnabled(BaseGestureType) { return true; }

protected:
    // Takes the recogniser out of post-processing and releases it. A derived object calls it first
    // in its destructor: the post-processor's thread calls the object's operations, and by the
    // time this base's destructor runs the derived part is gone.
    void ReleaseRecognizer();

private:
    friend class IGestureRecognizer;
    // Made once, also when two threads ask first (frames and board gesture events).
    std::atomic<IGestureRecognizer*> m_recognizer{nullptr};
};

// Runs the recognisers over a stream (once per frame, on the thread that feeds the controller).
class IGestureModel : public IGestureEventListener {
public:
    virtual void OnGestureUpdateRecognizers(IGestureInputStream& stream) = 0;
};

class IGestureRecognizer {
public:
    using GSID = GSIDs::GSID;
    static constexpr GSID GSID_IDLE = GSIDs::GSID_IDLE;
    static constexpr GSID GSID_BEGIN = GSIDs::GSID_BEGIN;
    static constexpr GSID GSID_SELECTED = GSIDs::GSID_SELECTED;
    static constexpr GSID GSID_MOVE = GSIDs::GSID_MOVE;
    static constexpr GSID GSID_END = GSIDs::GSID_END;
    static constexpr GSID GSID_POST_PROCESS = GSIDs::GSID_POST_PROCESS;
    static constexpr GSID GSID_POST_PROCESS_END = GSIDs::GSID_POST_PROCESS_END;

    enum ContactLock : int32_t {
        CONTACT_LOCK_NONE = 0,
        CONTACT_LOCK_FRAME = 1,       // accepted contacts carry the recogniser's id
        CONTACT_LOCK_PERSISTENT = 2,  // and the claim is remembered across frames
    };
    enum HitTest : int32_t {
        HIT_TEST_CONTENT_ON_START = 0,
        HIT_TEST_CONTENT_ALWAYS = 1,
        HIT_TEST_BOUNDS_ONLY = 2,
    };

    // The object's recogniser, made on first use; null for a null object.
    static IGestureRecognizer* Get(IGestureObject* object);
    // A new base gesture with its contact range and blocking flag, or null for a type outside 0..9.
    static IGesture* CreateBaseGesture(int type);
    // The gesture's properties, made and attached when it has none; a new unattached record for a
    // null gesture.
    static IGestureProperties* CreateGestureProperties(IGesture* gesture);

    virtual ~IGestureRecognizer() = default;
    virtual int GetID() const = 0;
    virtual IGestureObject* GetObject() const = 0;
    virtual IGesture* AddBaseGesture(BaseGestureType type) = 0;
    virtual IGesture* AddCustomGesture(IGesture* gesture) = 0;
    virtual IGesture* RemoveGesture(int id) = 0;
    virtual void RemoveAllGestures() = 0;
    virtual const IGestureOutputStream& UpdateState(IGestureInputStream& stream) = 0;
    virtual void SetEnable(bool enable) = 0;
    virtual void SetContactLock(ContactLock lock) = 0;
    virtual void SetContactHitTest(HitTest mode) = 0;
    virtual void AcceptAllContacts(bool accept) = 0;
    virtual void SetObjectNotify(bool notify) = 0;
    virtual void SetSingleGestureMode(bool on) = 0;
    virtual bool IsSingleGestureMode() const = 0;
    virtual void ResetNonSelectedGesturesInSingleMode(bool on) = 0;
    virtual bool IsEqualToObjectRecognizer(IGestureObject* object) = 0;
    // Reference count: a new recogniser holds one reference (its object's); every Retain has its
    // Release, and the last Release destroys it.
    virtual void Release() = 0;
    virtual void Retain() = 0;
    virtual void Reset() = 0;
    virtual void SetThresholdRange(int id, float threshold, float limit) = 0;
};

class CZBSDKContactList;

class IGestureController {
public:
    static IGestureController* Create();
    // Fills `stream` from an SDK contact list; the device id is `deviceId`, or with -1 the board
    // number of each pointer id.
    static void ConvertZBSDKContactListToInputStream(const CZBSDKContactList& list, IGestureInputStream& stream,
                                                     int deviceId = -1);

    virtual ~IGestureController() = default;
    virtual void OnMouseDown(float x, float y) = 0;
    virtual void OnMouseMove(float x, float y) = 0;
    virtual void OnMouseUp(float x, float y) = 0;
    virtual void OnZBMultiPointContact(IGestureInputStream& stream) = 0;
    virtual void OnZBGestureDown(int type, int x, int y, float angle, float scale) = 0;
    virtual void OnZBGestureMove(int type, int x, int y, float angle, float scale) = 0;
    virtual void OnZBGestureUp(int type, int x, int y, float angle, float scale) = 0;
    virtual IGestureInputStream& GetCurrentInputStream() = 0;
    virtual void SetMultiInputMode(bool on) = 0;
    virtual void RemoveRedundantFrames(bool on) = 0;
    virtual void CombineInputFromMultipleDevices(bool on) = 0;
    virtual void SetGestureModel(IGestureModel* model) = 0;
    virtual void EndAllExistingGesture() = 0;
    virtual void SetPostProcessVelocityTimeInterval(int ms) = 0;
};
