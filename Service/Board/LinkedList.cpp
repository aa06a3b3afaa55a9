#include "LinkedList.h"

LinkedList::~LinkedList()
{
    while (m_pHead) {
        LinkedListItem* next = m_pHead->GetNext();
        delete m_pHead;
        m_pHead = next;
    }
}

bool LinkedList::InsertItem(LinkedListItem* item)
{
    if (!item)
        return false;
    item->SetNext(m_pHead);
    m_pHead = item;
    return true;
}

bool LinkedList::Unlink(LinkedListItem* item)
{
    if (!item || !m_pHead)
        return false;
    if (m_pHead == item) {
        m_pHead = item->GetNext();
    } else {
        LinkedListItem* previous = GetPreviousItem(item);
        if (!previous)
            return false;
        previous->SetNext(item->GetNext());
    }
    item->SetNext(nullptr);
    return true;
}

bool LinkedList::DeleteItem(LinkedListItem* item)
{
    if (!Unlink(item))
        return false;
    delete item;
    return true;
}

bool LinkedList::MoveToHead(LinkedListItem* item)
{
    if (!Unlink(item))
        return false;
    return InsertItem(item);
}

int LinkedList::GetCount() const
{
    int count = 0;
    for (LinkedListItem* i = m_pHead; i; i = i->GetNext())
        ++count;
    return count;
}

bool LinkedList::ItemExists(const LinkedListItem* item) const
{
    for (LinkedListItem* i = m_pHead; i; i = i->GetNext())
        if (i == item)
            return true;
    return false;
}

LinkedListItem* LinkedList::GetPreviousItem(const LinkedListItem* item) const
{
    for (LinkedListItem* i = m_pHead; i && i->GetNext(); i = i->GetNext())
        if (i->GetNext() == item)
            return i;
    return nullptr;
}
