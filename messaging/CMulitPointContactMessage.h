#pragma once
// Asynchronous message of the contacts of one multi-point event. Content: the contact count
// n, the bytes per contact s (56 when sent), then each contact: window id (unsigned int),
// state, time stamp (unsigned int), pointer id, then its ten floats.
//
// A reader takes other contact sizes: fields beyond s are 0, bytes beyond the 14 fields are
// skipped. Reading replaces the held contacts.

#include "CAsyncMessageBase.h"
#include "CZBSDKContactList.h"

class CMulitPointContactMessage : public CAsyncMessageBase {
public:
    explicit CMulitPointContactMessage(int id);
    // Holds a copy of the list.
    CMulitPointContactMessage(int id, const CZBSDKContactList& contacts);
    static void Create(CSmartPointer<MessageIntf>* out, int id, const CZBSDKContactList& contacts);

    // Assigns the held contacts to the given list.
    void GetMulitPointContact(CZBSDKContactList& contacts);
    // Bytes of one contact as sent.
    static unsigned long GetContactSize();

    // 8 + 56 per contact.
    unsigned long GetContentSize() override;
    void SerializeContent(char** cursor) override;
    // Refuses a count whose contacts do not fit in what is left, and contacts of no bytes.
    bool DeserializeContent(char** cursor) override;

private:
    CZBSDKContactList m_contacts;
};
