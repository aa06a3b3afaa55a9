#pragma once
// The hosting view of a Flash or video annotation, supplied by the host program.
#include "SDTypes.h"

class QWidget;

class IAppWindowInformation {
public:
    virtual ~IAppWindowInformation() = default;
    // The parent widget of embedded player windows.
    virtual QWidget* GetHostWidget() = 0;
    // A document point as a point of the host widget.
    virtual PointF ConvertDocPointToWidgetPoint(PointF p) = 0;
};
