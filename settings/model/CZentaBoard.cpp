#include "CZentaBoard.h"

#include "CSettings.h"

const CZentaBoardPtr NULL_CZentaBoardPtr;

CZentaBoard::CZentaBoard() : m_settings(new CSettings) {}

CZentaBoard::CZentaBoard(int boardNumber) : CZentaBoard()
{
    m_boardNumber = boardNumber;
}

CZentaBoard::CZentaBoard(ZB_BOARD_TYPE type) : CZentaBoard()
{
    m_type = type;
}

CZentaBoard::CZentaBoard(boost::shared_ptr<CSettings> settings, ZB_BOARD_TYPE type) : CZentaBoard()
{
    m_type = type;
    setSettings(settings);
}

CZentaBoard::~CZentaBoard() = default;
