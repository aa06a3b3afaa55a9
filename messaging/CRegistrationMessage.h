#pragma once
// The first message a client sends: the registration id by which the server chooses the kind
// of client stub. Wire: id 1 (4), kind 1 (1), registration id (4).

#include "CAsyncMessageBase.h"

class CRegistrationMessage : public CAsyncMessageBase {
public:
    explicit CRegistrationMessage(int registrationID);
    static void Create(CSmartPointer<MessageIntf>* out, int registrationID);

    int GetRegistrationID() const { return m_registrationID; }

    unsigned long GetContentSize() override;
    void SerializeContent(char** cursor) override;
    bool DeserializeContent(char** cursor) override;

private:
    int m_registrationID;
};
