#pragma once
// What a call-out bubble tells its creator.

class IBubbleCallback {
public:
    virtual ~IBubbleCallback() = default;
    // The user clicked the bubble (it has hidden itself). GUI thread.
    virtual void OnBubbleClicked() = 0;
};
