#pragma once
// The streams of the gesture framework: the input stream that carries one frame (or one board
// gesture event) into the recognisers, and the output stream through which a recogniser reports.
// Used by one thread at a time.

#include <map>
#include <vector>

#include "CGestureProperties.h"

class CGestureController;
class CGestureRecognizer;

class CGestureInputStream : public IGestureInputStream {
public:
    // One claim: contact (pointer id, device id) belongs to recogniser `owner`.
    struct ContactLock {
        int32_t pointerId = -1;
        int32_t deviceId = -1;
        int32_t owner = -1;
    };

    CGestureInputStream() = default;
    // Copies every field; the copy takes its own reference on each ended recogniser.
    CGestureInputStream(const CGestureInputStream& other);
    CGestureInputStream& operator=(const CGestureInputStream& other);
    // Releases each ended recogniser still listed.
    ~CGestureInputStream() override;

    // Device id -1, no contacts (room for `count` when not 0); other fields unchanged.
    void Reset(unsigned count) override;
    // Drops records with an unset id or from another device; takes the device id; appends a
    // contact for states 1, 2 and 3.
    void AddContact(const IGSContact::Data& data) override;
    int GetDeviceID() const override { return deviceId; }

    // Releases every ended recogniser once and empties the list.
    void ReleaseEndedRecognizers();

    int32_t deviceId = -1;
    std::vector<CGSContact> contacts;
    int32_t boardGestureType = -1;  // BaseGestureType of the board gesture event, -1 none
    GSIDs::GSID boardGestureState = GSIDs::GSID_IDLE;
    float angle = 0;  // degrees
    float scale = 0;
    GSPoint2 position;
    std::vector<ContactLock>* locks = nullptr;  // the device's claims, set by the controller
    std::vector<CGestureRecognizer*> endedRecognizers;  // each holds a reference
    CGestureController* controller = nullptr;
    IGestureObject* claimingObject = nullptr;
    bool boardGesture = false;  // carries a board gesture event instead of a contact frame

private:
    // Every field; the ended recognisers get a reference of this stream.
    void CopyFrom(const CGestureInputStream& other);
};

class CGestureOutputStream : public IGestureOutputStream {
public:
    using GestureList = std::vector<CGestureProperties::GesturePtr>;

    CGestureOutputStream() = default;
    CGestureOutputStream(const CGestureOutputStream&) = delete;
    CGestureOutputStream& operator=(const CGestureOutputStream&) = delete;
    ~CGestureOutputStream() override { Release(); }

    GSIDs::GSID GetStateID() const override { return m_stateId; }
    CallerID GetCallerID() const override { return m_callerId; }
    IGestureObject* GetObject() const override { return m_object; }
    GSPoint2 GetAvgCenter() const override { return m_avgCenter; }
    GSPoint2 GetMovingContactPos() const override { return m_movingContactPos; }
    IGesture* operator[](int id) const override;

    // Maps the gesture's id (the first gesture of an id stays mapped), lists it, sorts the list.
    void Add(IGesture* gesture, bool owned);
    // Null for an unknown id; else unmaps and unlists it, destroys it when owned, and returns the
    // pointer the map held (not to be used when it was owned).
    IGesture* Remove(int id);
    IGesture* Find(int id) const;
    bool CanAddBaseType(int type) const { return Find(type) == nullptr; }
    const GestureList& GetGestureList() const { return m_list; }
    // Enables the stream, clears the caller id, and sets every gesture idle (except those in
    // post-processing unless `force`).
    void ResetAllGesturesToIdle(bool force);
    // Turns pending post-processing into GSID_POST_PROCESS; whether any gesture was switched.
    bool ActivatePostProcess();
    // Destroys the owned gestures and forgets all.
    void Release();

    void SetCallerID(CallerID id) { m_callerId = id; }
    void SetStateID(GSIDs::GSID id) { m_stateId = id; }
    void SetAvgCenter(const GSPoint2& centre) { m_avgCenter = centre; }
    void SetMovingContactPos(const GSPoint2& position) { m_movingContactPos = position; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    void SetObject(IGestureObject* object) { m_object = object; }

private:
    void Sort();

    CallerID m_callerId = CALLER_NONE;
    std::map<int32_t, IGesture*> m_map;
    GestureList m_list;
    IGestureObject* m_object = nullptr;
    GSIDs::GSID m_stateId = GSIDs::GSID_IDLE;
    GSPoint2 m_avgCenter;
    GSPoint2 m_movingContactPos;
    bool m_enabled = true;
};
