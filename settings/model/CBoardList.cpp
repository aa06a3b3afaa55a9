#include "CBoardList.h"

#include "CZentaBoard.h"

CBoardList::CBoardList()
{
    init();
}

CBoardList::~CBoardList()
{
    removeAll();
}

void CBoardList::init()
{
    m_list.reset(new Array);
}

int CBoardList::count() const
{
    return m_list ? static_cast<int>(m_list->GetCount()) : 0;
}

CZentaBoardPtr CBoardList::objectAtIndex(int index) const
{
    if (index < 0 || index >= count())
        return NULL_CZentaBoardPtr;
    return m_list->GetAt(static_cast<unsigned>(index));
}

CZentaBoardPtr CBoardList::objectWithIdentifier(int boardNumber) const
{
    if (boardNumber < 0)
        return NULL_CZentaBoardPtr;
    for (int i = 0; i < count(); ++i) {
        const CZentaBoardPtr& board = m_list->GetAt(static_cast<unsigned>(i));
        if (board && board->getBoardNumber() == boardNumber)
            return board;
    }
    return NULL_CZentaBoardPtr;
}

CAtlString CBoardList::imageWithIdentifier(int boardNumber) const
{
    const CZentaBoardPtr board = objectWithIdentifier(boardNumber);
    return board ? board->getBoardImage() : CAtlString();
}

unsigned int CBoardList::imageIDWithIdentifier(int boardNumber) const
{
    const CZentaBoardPtr board = objectWithIdentifier(boardNumber);
    return board ? board->getBoardImageID() : 0;
}

void CBoardList::addObject(CZentaBoardPtr board)
{
    if (board && m_list)
        m_list->Add(board);
}

void CBoardList::insertObject(CZentaBoardPtr board, unsigned int index)
{
    if (board && m_list)
        m_list->InsertAt(index, board);
}

void CBoardList::removeLastObject()
{
    if (count() > 0)
        m_list->RemoveAt(static_cast<unsigned>(count() - 1));
}

void CBoardList::removeObjectAtIndex(unsigned int index)
{
    if (m_list && index < m_list->GetCount())
        m_list->RemoveAt(index);
}

void CBoardList::replaceObjectAtIndex(unsigned int index, CZentaBoardPtr board)
{
    if (!board || !m_list)
        return;
    removeObjectAtIndex(index);
    m_list->InsertAt(index, board);
}

int CBoardList::indexOfObject(CZentaBoardPtr board) const
{
    if (!board)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (m_list->GetAt(static_cast<unsigned>(i)) == board)
            return i;
    return -1;
}

void CBoardList::removeObject(CZentaBoardPtr board)
{
    const int index = indexOfObject(board);
    if (index >= 0)
        removeObjectAtIndex(static_cast<unsigned>(index));
}

void CBoardList::removeAll()
{
    while (count() > 0)
        removeLastObject();
}
