#pragma once
// The boards the main window keeps, in the order they were added. Lookups share the boards and
// give the empty board pointer when they find nothing.

#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "CAtlString.h"

class CZentaBoard;

class CBoardList {
public:
    typedef CAtlArray<boost::shared_ptr<CZentaBoard>> Array;

    CBoardList();
    virtual ~CBoardList();

    void init();
    int count() const;
    boost::shared_ptr<CZentaBoard> objectAtIndex(int index) const;
    // The first board with that number; a negative number finds none.
    boost::shared_ptr<CZentaBoard> objectWithIdentifier(int boardNumber) const;
    CAtlString imageWithIdentifier(int boardNumber) const;
    unsigned int imageIDWithIdentifier(int boardNumber) const;

    void addObject(boost::shared_ptr<CZentaBoard> board);
    // Past the end, the list grows with empty entries up to index.
    void insertObject(boost::shared_ptr<CZentaBoard> board, unsigned int index);
    void removeLastObject();
    void removeObjectAtIndex(unsigned int index);
    void replaceObjectAtIndex(unsigned int index, boost::shared_ptr<CZentaBoard> board);
    // By identity, not board number; -1 when absent.
    int indexOfObject(boost::shared_ptr<CZentaBoard> board) const;
    void removeObject(boost::shared_ptr<CZentaBoard> board);
    void removeAll();

    // The array itself.
    boost::shared_ptr<Array> getList() const { return m_list; }

private:
    boost::shared_ptr<Array> m_list;
};
