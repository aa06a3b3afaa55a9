#pragma once
// One board as the settings program sees it: the service's board number, its family, its picture
// and its shared settings record.

#include <boost/shared_ptr.hpp>

#include "CAtlString.h"
#include "ZBBoardType.h"

class CSettings;

class CZentaBoard {
public:
    CZentaBoard();
    explicit CZentaBoard(int boardNumber);
    explicit CZentaBoard(ZB_BOARD_TYPE type);
    CZentaBoard(boost::shared_ptr<CSettings> settings, ZB_BOARD_TYPE type);
    virtual ~CZentaBoard();

    // The record itself, shared.
    boost::shared_ptr<CSettings> getSettings() const { return m_settings; }
    void setSettings(boost::shared_ptr<CSettings> settings) { m_settings = settings; }

    ZB_BOARD_TYPE getType() const { return m_type; }
    void setType(ZB_BOARD_TYPE type) { m_type = type; }
    int getBoardNumber() const { return m_boardNumber; }
    void setBoardNumber(int number) { m_boardNumber = number; }
    unsigned int getBoardImageID() const { return m_imageID; }
    void setBoardImageID(unsigned int imageID) { m_imageID = imageID; }
    int getPreviousEraserValue() const { return m_previousEraserValue; }
    void setPreviousEraserValue(int value) { m_previousEraserValue = value; }
    int getPreviousPenValue() const { return m_previousPenValue; }
    void setPreviousPenValue(int value) { m_previousPenValue = value; }
    CAtlString getBoardImage() const { return m_image; }

private:
    boost::shared_ptr<CSettings> m_settings;
    CAtlString m_image;
    unsigned int m_imageID = 0;
    ZB_BOARD_TYPE m_type = ZB_BOARD_TYPE(0);
    int m_boardNumber = -1;
    int m_previousEraserValue = -1;
    int m_previousPenValue = -1;
};

typedef boost::shared_ptr<CZentaBoard> CZentaBoardPtr;
extern const CZentaBoardPtr NULL_CZentaBoardPtr;
