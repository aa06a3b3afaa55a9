#include "CZBSDKContact.h"

CZBSDKContact::CZBSDKContact(CZBSDKWnd window, ZBSDK_CONTACT_STATE state, unsigned long timeStamp, int pointerId,
                             float x, float y, float measure1, float measure2, float width, float height,
                             float measure5, float measure6, float measure7, float measure8)
    : m_window(window),
      m_state(state),
      m_timeStamp(static_cast<uint32_t>(timeStamp)),
      m_pointerId(pointerId),
      m_x(x),
      m_y(y),
      m_measures{measure1, measure2, width, height, measure5, measure6, measure7, measure8}
{
}

void CZBSDKContact::SetXY(float x, float y)
{
    m_x = x;
    m_y = y;
}

void CZBSDKContact::GetEssentialContactData(CZBSDKWnd& window, ZBSDK_CONTACT_STATE& state, int& pointerId,
                                            float& x, float& y) const
{
    window = m_window;
    state = m_state;
    pointerId = m_pointerId;
    x = m_x;
    y = m_y;
}

void CZBSDKContact::GetContactData(CZBSDKWnd& window, ZBSDK_CONTACT_STATE& state, unsigned long& timeStamp,
                                   int& pointerId, float& x, float& y, float& measure1, float& measure2,
                                   float& width, float& height, float& measure5, float& measure6,
                                   float& measure7, float& measure8) const
{
    GetEssentialContactData(window, state, pointerId, x, y);
    timeStamp = m_timeStamp;
    measure1 = m_measures[0];
    measure2 = m_measures[1];
    width = m_measures[2];
    height = m_measures[3];
    measure5 = m_measures[4];
    measure6 = m_measures[5];
    measure7 = m_measures[6];
    measure8 = m_measures[7];
}
