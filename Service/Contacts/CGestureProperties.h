#pragma once
// The properties of one gesture: its id and order, contact range, flags, recognised state, value
// and inertia. Used by one thread at a time (the recogniser's, or the post-processor's while the
// gesture is in post-processing).

#include "GestureInterfaces.h"

class CGestureProperties : public IGestureProperties {
public:
    // One entry of an output stream's gesture list.
    struct GesturePtr {
        IGesture* gesture = nullptr;
        bool owned = false;
    };

    int GetID() const override { return m_id; }
    void SetID(int id) { m_id = id; }
    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = order; }
    void SetEnable(bool enable) override { m_enabled = enable; }
    bool IsEnable() const override { return m_enabled; }
    void SetBlockingState(bool blocking) override { m_blocking = blocking; }
    bool IsBlockingState() const override { return m_blocking; }
    void SetContactsRange(const ContactRange& range) override { m_range = range; }
    ContactRange GetContactsRange() const override { return m_range; }
    bool CheckContactsRange(const IGSContactState* frame) const override;
    void SetBlendCoef(float coefficient) override { m_blendCoef = coefficient; }
    float GetBlendCoef() const override { return m_blendCoef; }
    // GSID_MOVE also sets the moved flag.
    void SetRecognizedState(int state) override;
    int GetRecognizedState() const override { return m_recognizedState; }
    GSPoint2 GetData() const override { return m_data; }
    void SetData(const GSPoint2& data) override { m_data = data; }
    bool UseStreamAvgCenter() const override { return m_useStreamAvgCenter; }
    void UseStreamAvgCenter(bool use) override { m_useStreamAvgCenter = use; }
    void SetPostProcessEnable(bool enable) override { m_postProcessEnabled = enable; }
    bool IsPostProcessEnable() const override { return m_postProcessEnabled; }
    void ResetPostProcess() override;
    // Stores the direction as a unit vector when its length is above 0.0001.
    void SetPostProcessVelocityDir(const GSPoint2& direction) override;
    GSPoint2 GetPostProcessVelocityDir() const override { return m_velocityDir; }
    void SetPostProcessVelocityLength(float length) override { m_velocityLength = length; }
    float GetPostProcessVelocityLength() const override { return m_velocityLength; }
    void SetPostProcessFriction(float friction) override { m_friction = friction; }
    float GetPostProcessFriction() const override { return m_friction; }
    void Release() override { delete this; }

    bool IsPostProcessPending() const { return m_postProcessPending; }
    void SetPostProcessPending(bool pending) { m_postProcessPending = pending; }
    bool IsMoved() const { return m_moved; }
    void SetMoved(bool moved) { m_moved = moved; }
    float GetPostProcessMinLength() const { return m_minLength; }
    void SetPostProcessMinLength(float length) { m_minLength = length; }

    // The sort predicate of a gesture list: ascending order key.
    static bool CmpOrder(const GesturePtr& a, const GesturePtr& b);

private:
    int32_t m_id = -1;
    int32_t m_order = -1;
    ContactRange m_range;
    bool m_enabled = true;
    bool m_blocking = false;
    bool m_postProcessEnabled = false;
    bool m_postProcessPending = false;
    bool m_moved = false;
    bool m_useStreamAvgCenter = true;
    int32_t m_recognizedState = 0;
    GSPoint2 m_data;
    float m_blendCoef = 1.0f;
    GSPoint2 m_velocityDir;
    float m_velocityLength = 0;
    float m_minLength = 0;
    float m_friction = 5.0f;
};

// The gesture's data := (c * newValue + (1 - c) * oldValue) in x and y, c its blend coefficient.
void BlendStateData(IGesture* gesture, float newValue, float oldValue);

// Whether `name` is exactly `expected` (queryInterface's comparison).
bool GestureNameIs(const char* name, const char* expected);

// queryInterface of a gesture with one interface: "IGesture" gives the gesture, `interfaceName`
// the interface part, any other name null.
template <typename Interface>
void* AnswerInterface(const char* name, const char* interfaceName, Interface* part)
{
    if (GestureNameIs(name, "IGesture"))
        return static_cast<IGesture*>(part);
    if (GestureNameIs(name, interfaceName))
        return part;
    return nullptr;
}
