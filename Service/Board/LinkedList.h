#pragma once
// A singly linked intrusive list that owns its items: the registries of SDK applications and
// windows are built on it. No lock: the owner guards it.

class LinkedListItem {
public:
    virtual ~LinkedListItem() = default;
    LinkedListItem* GetNext() const { return m_pNext; }
    void SetNext(LinkedListItem* next) { m_pNext = next; }

private:
    LinkedListItem* m_pNext = nullptr;
};

class LinkedList {
public:
    LinkedList() = default;
    // Destroys every item.
    virtual ~LinkedList();
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    // Puts the item at the head; false for null.
    virtual bool InsertItem(LinkedListItem* item);
    // Unlinks and destroys an item of the list; false when it is not in the list.
    virtual bool DeleteItem(LinkedListItem* item);
    // Moves an item of the list to the head; false when it is not in the list.
    bool MoveToHead(LinkedListItem* item);
    int GetCount() const;
    bool ItemExists(const LinkedListItem* item) const;
    // The item before this one; null for the head or an item not in the list.
    LinkedListItem* GetPreviousItem(const LinkedListItem* item) const;
    bool IsEmpty() const { return m_pHead == nullptr; }
    LinkedListItem* GetHead() const { return m_pHead; }

private:
    // Unlinks an item of the list; false when it is not in it.
    bool Unlink(LinkedListItem* item);

    LinkedListItem* m_pHead = nullptr;
};
