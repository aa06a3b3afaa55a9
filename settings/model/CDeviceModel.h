#pragma once
// The device model table: what a board is, and which settings tabs it gets, from the model
// number the service reports.

#include <vector>

#include "ZBBoardType.h"

class CDeviceModel {
public:
    // The video-to-USB value is taken and not kept: no model gets that tab.
    CDeviceModel(unsigned short modelNumber, ZB_BOARD_TYPE type, unsigned int imageProjected,
                 unsigned int imageNonProjected, bool hardware, unsigned char orient, bool mouse, bool video,
                 bool advanced, unsigned char buttons, bool iconStrip, bool videoToUsb, bool proximity);
    virtual ~CDeviceModel();

    // Same model number and board type.
    bool operator==(const CDeviceModel& other) const;

    unsigned short GetModelTypeID() const { return m_modelNumber; }
    ZB_BOARD_TYPE GetBoardType() const { return m_type; }
    bool GetHardwarePage() const { return m_hardware; }
    unsigned char GetOrientPage() const { return m_orient; }
    bool GetMouseSettingsPage() const { return m_mouse; }
    bool GetVideoPage() const { return m_video; }
    bool GetAdvancedPage() const { return m_advanced; }
    unsigned char GetButtonsPage() const { return m_buttons; }
    bool GetIconStripPage() const { return m_iconStrip; }
    bool GetVideoToUSBPage() const { return m_videoToUsb; }
    bool GetProximityPage() const { return m_proximity; }
    unsigned int GetImageProjected() const { return m_imageProjected; }
    unsigned int GetImageNonProjected() const { return m_imageNonProjected; }

private:
    unsigned short m_modelNumber;
    ZB_BOARD_TYPE m_type;
    bool m_hardware;
    unsigned char m_orient;
    bool m_mouse;
    bool m_video;
    bool m_advanced;
    unsigned char m_buttons;
    bool m_iconStrip;
    bool m_videoToUsb;
    bool m_proximity;
    unsigned int m_imageProjected;
    unsigned int m_imageNonProjected;
};

// Criteria of a walk through the table and where the next step starts (-1: finished).
class CDeviceModelSearch {
public:
    virtual ~CDeviceModelSearch();

    void SetModelTypeID(unsigned short modelNumber);
    bool GetModelTypeID(unsigned short& modelNumber) const;
    void SetBoardType(ZB_BOARD_TYPE type);
    bool GetBoardType(ZB_BOARD_TYPE& type) const;
    void SetSearchIndex(int index) { m_index = index; }
    int GetSearchIndex() const { return m_index; }

private:
    bool m_hasModelNumber = false;
    unsigned short m_modelNumber = 0;
    bool m_hasType = false;
    ZB_BOARD_TYPE m_type = ZB_BOARD_TYPE_NONE;
    int m_index = 0;
};

class CDeviceModelList {
public:
    typedef std::vector<CDeviceModel>::iterator iterator;

    virtual ~CDeviceModelList();

    // The thirty rows of every known model.
    void InitWithAllDevices();
    void AddSSP2Devices();
    void AddNonSSP2Devices();

    void Clear() { m_rows.clear(); }
    int Count() const { return static_cast<int>(m_rows.size()); }
    // False, adding nothing, when an equal row is present.
    bool Add(const CDeviceModel& row);
    // The first row of the model number.
    bool Remove(unsigned short modelNumber);
    bool GetAt(int index, CDeviceModel& row) const;
    // The index of the next row from the search index that meets the criteria, copied into row;
    // -1 when none is left.
    int Find(CDeviceModelSearch& search, CDeviceModel& row);
    int Find(CDeviceModelSearch& search, CDeviceModel& row, iterator& position);

private:
    std::vector<CDeviceModel> m_rows;
};
