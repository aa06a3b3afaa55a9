#pragma once
// The contacts of one multi-point event, in the order they were added. Lists are copied by
// assignment only.

#include <vector>

#include "CZBSDKContact.h"

class CZBSDKContactList {
public:
    CZBSDKContactList() = default;
    CZBSDKContactList(const CZBSDKContactList&) = delete;
    virtual ~CZBSDKContactList() = default;
    // Replaces the contents with copies of the other list's contacts.
    CZBSDKContactList& operator=(const CZBSDKContactList& other) = default;

    int GetCount() const;
    void Add(const CZBSDKContact& contact);
    // False, the output untouched, for an index outside 0 to count - 1.
    bool GetAt(int index, CZBSDKContact& contact) const;
    void Clear();
    // Turns every contact's position from screen coordinates into coordinates of its own window:
    // x and y truncated toward zero, then moved by the window's origin. A contact whose window
    // cannot be read, or whose position is no screen coordinate (beyond +-2^30 or not a number),
    // keeps its position.
    void ConvertXYFromScreenToWindow();

private:
    std::vector<CZBSDKContact> m_contacts;
};
