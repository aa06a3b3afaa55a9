#pragma once
// A call-out bubble: a small frameless window with round corners, always on top, that shows a
// picture above a short wrapped text and hides itself when clicked. The bubble grows up and to the
// left from the bottom-right corner of the rectangle its creator gives; that rectangle's width
// limits the text's. GUI thread.

#include <QDialog>

#include "CRect.h"

class CCalloutInfo;
class IBubbleCallback;
class QImage;

class CCalloutBubble : public QDialog {
public:
    // Keeps the callback (not owned; may be null) and takes the description (owned).
    CCalloutBubble(IBubbleCallback* callback, CCalloutInfo* info, QWidget* parent);
    ~CCalloutBubble() override;
    CCalloutBubble(const CCalloutBubble&) = delete;
    CCalloutBubble& operator=(const CCalloutBubble&) = delete;

    // Stores `r` as the bubble rectangle and gives the window exactly that geometry.
    void SetBubbleRect(CRect r);
    // Loads and scales the picture, measures the text and sets the final rectangle: as wide as
    // the wider of picture and text plus 8, as high as both plus 10, its bottom-right corner
    // where the bubble rectangle's was.
    void Initialize();
    // Rounds the window's corners (radius 12).
    void DrawMask();

    const CCalloutInfo* GetInfo() const { return m_info; }

protected:
    // Hides the bubble, then tells the callback.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage* m_picture = nullptr;
    IBubbleCallback* m_callback;
    bool m_initialized = false;
    CCalloutInfo* m_info;
};
