#pragma once
// The gesture framework's points, contacts and one frame of contacts. No locks: a frame is used by
// one thread at a time (the gesture thread, or the caller of the controller).

#include <cstddef>
#include <cstdint>
#include <vector>

// A point or vector; the two spare floats are 0 in everything the framework makes.
struct GSPoint2 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    GSPoint2() = default;
    GSPoint2(float px, float py) : x(px), y(py) {}
};

inline float Dot(const GSPoint2& a, const GSPoint2& b)
{
    return a.x * b.x + a.y * b.y;
}
// The z of the cross product of the two as vectors in the plane.
inline float Cross(const GSPoint2& a, const GSPoint2& b)
{
    return a.x * b.y - a.y * b.x;
}

struct CGSVector2 : GSPoint2 {
    CGSVector2() = default;
    CGSVector2(float px, float py) : GSPoint2(px, py) {}
    explicit CGSVector2(const GSPoint2& p) : GSPoint2(p.x, p.y) {}
    // sqrt(x^2 + y^2); the spare floats take no part.
    float Length() const;
};

// Length of (x, y) of any point.
float GSLength(const GSPoint2& p);

class IGSContact {
public:
    // A contact's identity; -1 in a field means unset, and an id with an unset field matches
    // nothing. Ordered by device id, then pointer id.
    struct ID {
        int32_t pointerId = -1;
        int32_t deviceId = -1;

        ID() = default;
        ID(int32_t pointer, int32_t device) : pointerId(pointer), deviceId(device) {}
        bool IsSet() const { return pointerId != -1 && deviceId != -1; }
        bool Matches(const ID& other) const
        {
            return IsSet() && other.IsSet() && pointerId == other.pointerId && deviceId == other.deviceId;
        }
        bool operator<(const ID& other) const
        {
            return deviceId != other.deviceId ? deviceId < other.deviceId : pointerId < other.pointerId;
        }
    };

    // The flat record an input stream builds a contact from.
    struct Data {
        int32_t state = 0;  // 1 down, 2 move, 3 up; any other value: ignored
        int32_t pointerId = -1;
        int32_t deviceId = -1;
        int32_t additionalFlags = 0;
        uint32_t time = 0;  // ms
        float x = 0;
        float y = 0;
        float spare[2] = {};
        float measures[8] = {};  // carried, not used by the framework
    };

    virtual ~IGSContact() = default;
    virtual const ID& id() const = 0;
    virtual GSPoint2 point() const = 0;
    virtual float vx() const = 0;
    virtual float vy() const = 0;
    virtual float sq_w() const = 0;
    virtual float sq_h() const = 0;
    virtual float pca_ang() const = 0;
    virtual float pca_w() const = 0;
    virtual float pca_h() const = 0;
    virtual float intensity() const = 0;
    virtual int32_t prev_index() const = 0;
    virtual int32_t next_index() const = 0;
    virtual int32_t additional_contact_flags() const = 0;
};

// The framework's contact: a record with public fields, read by gestures through IGSContact.
class CGSContact : public IGSContact, public GSPoint2 {
public:
    ID contactId;
    int32_t state = 0;
    uint32_t time = 0;
    int32_t flags = 0;
    float velocityX = 0, velocityY = 0;
    float squareW = 0, squareH = 0;
    float pcaAngle = 0, pcaW = 0, pcaH = 0;
    float contactIntensity = 0;
    int32_t lockOwner = -1;  // id of the recogniser that claimed it, -1 free
    int32_t prevIndex = -1;
    int32_t nextIndex = -1;

    const ID& id() const override { return contactId; }
    GSPoint2 point() const override { return GSPoint2(*this); }
    float vx() const override { return velocityX; }
    float vy() const override { return velocityY; }
    float sq_w() const override { return squareW; }
    float sq_h() const override { return squareH; }
    float pca_ang() const override { return pcaAngle; }
    float pca_w() const override { return pcaW; }
    float pca_h() const override { return pcaH; }
    float intensity() const override { return contactIntensity; }
    int32_t prev_index() const override { return prevIndex; }
    int32_t next_index() const override { return nextIndex; }
    int32_t additional_contact_flags() const override { return flags; }
};

struct IGSConvexPolygon {
    // A frame's bounds block.
    struct Bounds {
        GSPoint2 minimum;
        GSPoint2 maximum;
        GSPoint2 centre;
        GSPoint2 average;
        GSPoint2 halfExtent;
    };
};

// One frame of contacts.
class IGSContactState {
public:
    virtual ~IGSContactState() = default;
    virtual int GetCount() const = 0;
    // Null for an index outside the frame.
    virtual const IGSContact* GetContact(int index) const = 0;
    // Index of the first contact with that id, else -1.
    virtual int FindIndex(const IGSContact::ID& id) const = 0;
    // Links this (current) frame with `previous` (prev and next indexes) and tells whether both
    // hold the same contacts.
    virtual bool IsEqual(IGSContactState* previous) = 0;
    virtual const IGSConvexPolygon::Bounds* GetBounds() const = 0;
    // Time of the first contact, 4294967295 for an empty frame.
    virtual uint32_t GetTime() const = 0;
    // Length of the half-extent as of the last SetupBounds.
    virtual float CalculateRadius() const = 0;
    // The frame's axis and the two contacts that span it (outputs may be null).
    virtual GSPoint2 CalculateAxis(const IGSContact** first, const IGSContact** second) const = 0;
    // A copy the caller owns.
    virtual IGSContactState* Clone() const = 0;
};

class CGSContactState : public IGSContactState {
public:
    int GetCount() const override { return static_cast<int>(m_contacts.size()); }
    const IGSContact* GetContact(int index) const override;
    int FindIndex(const IGSContact::ID& id) const override;
    bool IsEqual(IGSContactState* previous) override;
    const IGSConvexPolygon::Bounds* GetBounds() const override { return &m_bounds; }
    uint32_t GetTime() const override;
    float CalculateRadius() const override;
    GSPoint2 CalculateAxis(const IGSContact** first, const IGSContact** second) const override;
    IGSContactState* Clone() const override;

    void AddContact(const CGSContact& contact) { m_contacts.push_back(contact); }
    // Recomputes the bounds block; for non-empty frames.
    void SetupBounds();
    void Clear() { m_contacts.clear(); }
    CGSContact& At(int index) { return m_contacts[static_cast<size_t>(index)]; }

private:
    std::vector<CGSContact> m_contacts;
    IGSConvexPolygon::Bounds m_bounds;
};
