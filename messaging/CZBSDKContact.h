#pragma once
// One contact (touch or pen point) of a multi-point event. The pointer id is the contact's
// number x 256 + its board's number (boards count from 1). Of the ten floats, x and y come
// first and width and height are the fifth and sixth; the others are carried unchanged.

#include <cstdint>

#include "CZBSDKWnd.h"
#include "ZBSDKTypes.h"

class CZBSDKContact {
public:
    // No window, every other field 0.
    CZBSDKContact() = default;
    CZBSDKContact(CZBSDKWnd window, ZBSDK_CONTACT_STATE state, unsigned long timeStamp, int pointerId, float x,
                  float y, float measure1, float measure2, float width, float height, float measure5,
                  float measure6, float measure7, float measure8);
    virtual ~CZBSDKContact() = default;

    void SetXY(float x, float y);
    void GetEssentialContactData(CZBSDKWnd& window, ZBSDK_CONTACT_STATE& state, int& pointerId, float& x,
                                 float& y) const;
    void GetContactData(CZBSDKWnd& window, ZBSDK_CONTACT_STATE& state, unsigned long& timeStamp, int& pointerId,
                        float& x, float& y, float& measure1, float& measure2, float& width, float& height,
                        float& measure5, float& measure6, float& measure7, float& measure8) const;

private:
    CZBSDKWnd m_window;
    ZBSDK_CONTACT_STATE m_state = ZBSDK_CONTACT_NONE;
    uint32_t m_timeStamp = 0;  // milliseconds of the system tick count
    int32_t m_pointerId = 0;
    float m_x = 0;
    float m_y = 0;
    float m_measures[8] = {};  // measures 1 and 2, width, height, measures 5 to 8
};
