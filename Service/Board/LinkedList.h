#pragma once
// An intrusive singly linked list: elements derive from LinkedListItem and carry the link to
// the next one. The list owns its elements and destroys them when they are deleted from it or
// when the list goes. Not thread-safe: the owner guards it.

class LinkedListItem {
public:
    LinkedListItem() = default;
    virtual ~LinkedListItem() = default;
    LinkedListItem(const LinkedListItem&) = delete;
    LinkedListItem& operator=(const LinkedListItem&) = delete;

    LinkedListItem* GetNext() const { return next; }
    void SetNext(LinkedListItem* item) { next = item; }

private:
    LinkedListItem* next = nullptr;  // null at the end
};

class LinkedList {
public:
    LinkedList() = default;
    // Destroys every element.
    virtual ~LinkedList();
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    // Puts the item first; false for null.
    virtual bool InsertItem(LinkedListItem* item);
    // Unlinks and destroys the item; false for null or an item not in the list.
    virtual bool DeleteItem(LinkedListItem* item);

    // Puts an element first; false when it is not in the list.
    bool MoveToHead(LinkedListItem* item);
    LinkedListItem* GetHead() const { return head; }
    int GetCount() const;
    bool IsEmpty() const { return head == nullptr; }
    bool ItemExists(const LinkedListItem* item) const;
    // The element whose link is the item; null when none (also for the first one).
    LinkedListItem* GetPreviousItem(const LinkedListItem* item) const;

private:
    // Takes the item out of the chain without destroying it; whether it was there.
    bool Unlink(LinkedListItem* item);

    LinkedListItem* head = nullptr;
};
