#include "GSTypes.h"

#include <algorithm>
#include <cmath>

namespace {

const float kNoMinimum = 4294967296.0f;

float SquaredDistance(const GSPoint2& a, const GSPoint2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

float CGSVector2::Length() const { return GSLength(*this); }

float GSLength(const GSPoint2& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

const IGSContact* CGSContactState::GetContact(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_contacts[static_cast<size_t>(index)];
}

int CGSContactState::FindIndex(const IGSContact::ID& id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_contacts[static_cast<size_t>(i)].contactId.Matches(id))
            return i;
    }
    return -1;
}

bool CGSContactState::IsEqual(IGSContactState* previous)
{
    auto* other = static_cast<CGSContactState*>(previous);
    if (m_contacts.empty() || other == nullptr || other->GetCount() != GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        CGSContact& contact = At(i);
        const int j = other->FindIndex(contact.contactId);
        contact.prevIndex = j;
        if (j == -1)
            return false;
        other->At(j).nextIndex = i;
    }
    return true;
}

uint32_t CGSContactState::GetTime() const { return m_contacts.empty() ? 4294967295u : m_contacts.front().time; }

float CGSContactState::CalculateRadius() const { return GSLength(m_bounds.halfExtent); }

namespace {

// Index of the contact strictly farthest from `from` (ties keep the earlier one), or -1 when none
// is farther than 0.
int Farthest(const std::vector<CGSContact>& contacts, const GSPoint2& from)
{
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < contacts.size(); ++i) {
        const float d = SquaredDistance(contacts[i], from);
        if (d > bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace

GSPoint2 CGSContactState::CalculateAxis(const IGSContact** first, const IGSContact** second) const
{
    int a = -1;
    int b = -1;
    if (m_contacts.size() == 1) {
        a = b = 0;
    } else if (m_contacts.size() == 2) {
        a = 0;
        b = 1;
    } else if (m_contacts.size() >= 3) {
        // Every contact on the average: the first two contacts span the axis.
        a = Farthest(m_contacts, m_bounds.average);
        if (a == -1)
            a = 0;
        b = Farthest(m_contacts, m_contacts[static_cast<size_t>(a)]);
        if (b == -1)
            b = a == 0 ? 1 : 0;
    }
    if (first)
        *first = a == -1 ? nullptr : &m_contacts[static_cast<size_t>(a)];
    if (second)
        *second = b == -1 ? nullptr : &m_contacts[static_cast<size_t>(b)];
    if (a == -1 || a == b)
        return GSPoint2();
    const CGSContact& p = m_contacts[static_cast<size_t>(a)];
    const CGSContact& q = m_contacts[static_cast<size_t>(b)];
    return GSPoint2(p.x - q.x, p.y - q.y);
}

IGSContactState* CGSContactState::Clone() const { return new CGSContactState(*this); }

void CGSContactState::SetupBounds()
{
    GSPoint2 minimum(kNoMinimum, kNoMinimum);
    GSPoint2 maximum(0, 0);
    float sumX = 0;
    float sumY = 0;
    for (const CGSContact& c : m_contacts) {
        sumX += c.x;
        sumY += c.y;
        minimum.x = std::min(minimum.x, c.x);
        minimum.y = std::min(minimum.y, c.y);
        maximum.x = std::max(maximum.x, c.x);
        maximum.y = std::max(maximum.y, c.y);
    }
    const float n = static_cast<float>(m_contacts.size());
    m_bounds.minimum = minimum;
    m_bounds.maximum = maximum;
    m_bounds.average = GSPoint2(sumX / n, sumY / n);
    m_bounds.halfExtent = GSPoint2((maximum.x - minimum.x) * 0.5f, (maximum.y - minimum.y) * 0.5f);
    m_bounds.centre = GSPoint2(minimum.x + m_bounds.halfExtent.x, minimum.y + m_bounds.halfExtent.y);
}
