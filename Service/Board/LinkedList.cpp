#include "LinkedList.h"

LinkedList::~LinkedList()
{
    while (head)
        DeleteItem(head);
}

bool LinkedList::InsertItem(LinkedListItem* item)
{
    if (!item)
        return false;
    item->SetNext(head);
    head = item;
    return true;
}

bool LinkedList::DeleteItem(LinkedListItem* item)
{
    if (!item || !Unlink(item))
        return false;
    delete item;
    return true;
}

bool LinkedList::MoveToHead(LinkedListItem* item)
{
    if (item && item == head)
        return true;
    if (!Unlink(item))
        return false;
    return InsertItem(item);
}

int LinkedList::GetCount() const
{
    int count = 0;
    for (LinkedListItem* item = head; item; item = item->GetNext())
        ++count;
    return count;
}

bool LinkedList::ItemExists(const LinkedListItem* item) const
{
    for (LinkedListItem* walk = head; walk; walk = walk->GetNext())
        if (walk == item)
            return true;
    return false;
}

LinkedListItem* LinkedList::GetPreviousItem(const LinkedListItem* item) const
{
    for (LinkedListItem* walk = head; walk; walk = walk->GetNext())
        if (walk->GetNext() == item && item)
            return walk;
    return nullptr;
}

bool LinkedList::Unlink(LinkedListItem* item)
{
    if (!item || !head)
        return false;
    if (item == head) {
        head = item->GetNext();
        item->SetNext(nullptr);
        return true;
    }
    LinkedListItem* previous = GetPreviousItem(item);
    if (!previous)
        return false;
    previous->SetNext(item->GetNext());
    item->SetNext(nullptr);
    return true;
}
