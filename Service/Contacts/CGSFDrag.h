#pragma once
// The continuous gestures: drag (offset of the contacts), zoom-or-scale (relative change of their
// spread) and rotate (angle in radians). Each frame's value is blended into the gesture's data and
// handed back as the frame's move. They run on the thread that drives their recogniser.

#include "CPathTracker.h"

class IGSFDrag : public virtual IGesture {
public:
    using IGesture::OnBegin;
    // Begins on the frame average (index -1) or on contact `index`.
    virtual void OnBegin(IStateInfo& info, int index) = 0;
    virtual GSPoint2 GetDragPoint() const = 0;
    virtual GSPoint2 GetInitialPoint() const = 0;
    virtual int GetPointerId() const = 0;
    virtual GSPoint2 GetPoint1() const = 0;
    virtual GSPoint2 GetPoint2() const = 0;
    virtual int GetNumContactForInitialPt() const = 0;
};

class CGSFDrag : public virtual IGSFDrag {
public:
    void OnBegin(IStateInfo& info, int index) override;
    GSPoint2 GetDragPoint() const override { return m_dragPoint; }
    GSPoint2 GetInitialPoint() const override { return m_initialPoint; }
    int GetPointerId() const override { return m_pointerId.pointerId; }
    GSPoint2 GetPoint1() const override { return m_point1; }
    GSPoint2 GetPoint2() const override { return m_point2; }
    int GetNumContactForInitialPt() const override { return m_contactsAtInitial; }

    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info) override { OnBegin(info, -1); }
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;
    // Moves the drag point by an inertia step.
    void OnPostProcess(const GSPoint2& delta) override;

private:
    CPathTracker m_tracker;
    bool m_recognized = false;
    GSPoint2 m_initialPoint;
    IGSContact::ID m_pointerId;
    GSPoint2 m_dragPoint;
    int32_t m_contactsAtInitial = 0;
    GSPoint2 m_point1;
    GSPoint2 m_point2;
};

class IGSFZoomOrScale : public virtual IGesture {
public:
    virtual int GetPointerId() const = 0;
    virtual GSPoint2 GetPoint1() const = 0;
    virtual GSPoint2 GetPoint2() const = 0;
};

class CGSFZoomOrScale : public IGSFZoomOrScale {
public:
    int GetPointerId() const override { return m_pointerId.pointerId; }
    GSPoint2 GetPoint1() const override { return m_point1; }
    GSPoint2 GetPoint2() const override { return m_point2; }

    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info) override;
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;

private:
    CFrameAvgFilter m_filter{4};
    float m_radius = 0;
    bool m_recognized = false;
    CPathTracker m_tracker;
    IGSContact::ID m_pointerId;
    GSPoint2 m_point1;
    GSPoint2 m_point2;
};

class IGSFRotate : public virtual IGesture {
public:
    // One-finger rotation about the object's pivot (outside single gesture mode).
    virtual void SetRnTEnable(bool enable) = 0;
    virtual bool IsRnTDetected() const = 0;
    virtual int GetPointerId() const = 0;
    virtual GSPoint2 GetPoint1() const = 0;
    virtual GSPoint2 GetPoint2() const = 0;
};

class CGSFRotate : public IGSFRotate {
public:
    void SetRnTEnable(bool enable) override { m_rntEnabled = enable; }
    bool IsRnTDetected() const override { return m_rntDetected; }
    int GetPointerId() const override { return m_pointerId.pointerId; }
    GSPoint2 GetPoint1() const override { return m_point1; }
    GSPoint2 GetPoint2() const override { return m_point2; }

    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info) override;
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;

private:
    void TakeAxis(const IGSContactState* frame);
    void RotateAboutPivot(IStateInfo& info);

    bool m_recognized = false;
    GSPoint2 m_axis;
    IGSContact::ID m_firstEnd;
    IGSContact::ID m_secondEnd;
    CFrameAvgFilter m_filter{4};
    bool m_rntEnabled = false;
    bool m_rntDetected = false;
    IGSContact::ID m_pointerId;
    GSPoint2 m_point1;
    GSPoint2 m_point2;
};

// The end-of-gesture value of zoom and rotate with post-processing: the filter's average, 0 below
// 0.005 in magnitude.
void SetFilteredEndData(IGesture* gesture, const CFrameAvgFilter& filter);
