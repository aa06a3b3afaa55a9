#pragma once
// The call-out bubbles of this process, as the tests of the marker's bubbles look for them.

#include <QApplication>
#include <QWidget>

#include <vector>

#include "CCalloutBubble.h"

namespace zbmarkertest {

// Every bubble of the process, shown or not.
inline std::vector<CCalloutBubble*> Bubbles()
{
    std::vector<CCalloutBubble*> bubbles;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* bubble = dynamic_cast<CCalloutBubble*>(widget))
            bubbles.push_back(bubble);
    return bubbles;
}

// The bubbles on view.
inline std::vector<CCalloutBubble*> VisibleBubbles()
{
    std::vector<CCalloutBubble*> shown;
    for (CCalloutBubble* bubble : Bubbles())
        if (bubble->isVisible())
            shown.push_back(bubble);
    return shown;
}

}  // namespace zbmarkertest
