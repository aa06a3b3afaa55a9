#pragma once
// Scope guard of a context's clip: sets the clip to a rectangle for the guard's lifetime and then
// puts back the bounds of the clip that was visible when it was made (a rectangle, not the exact
// region). Guards nest; they must end in reverse order of their making. GUI thread.

#include "SDHandles.h"
#include "SDTypes.h"

class SDClipper {
public:
    // With an empty context the guard does nothing, now and when it ends.
    SDClipper(const SDGraphicsContextPtr& context, const RectF& rect, SDCombineMode mode);
    ~SDClipper();
    SDClipper(const SDClipper&) = delete;
    SDClipper& operator=(const SDClipper&) = delete;

private:
    SDGraphicsContextPtr m_context;
    RectF m_saved;
};
