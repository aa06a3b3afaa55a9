#pragma once
// The service broker: a registry of components by interface identifier. It creates nothing, takes no
// reference on the components and never releases them. Lookups and registrations are not locked: they
// belong to the user-interface thread.

#include "CAtlMap.h"
#include "CAtlString.h"
#include "IGeneric.h"

class IServiceBroker {
public:
    virtual ~IServiceBroker() = default;
    // The component registered under the identifier (exact, case-sensitive), or null.
    virtual IGeneric* getComponent(const CAtlString& identifier) = 0;
    // Registers the component under every identifier it lists, except the null identifier, replacing
    // earlier registrations of those identifiers. Always 0.
    virtual int registerComponent(IGeneric* component) = 0;
};

class CServiceBroker : public IServiceBroker {
public:
    IGeneric* getComponent(const CAtlString& identifier) override;
    int registerComponent(IGeneric* component) override;

private:
    CAtlMap<CAtlString, IGeneric*> m_components;
};

// The process-wide broker.
class CServiceManager : public CServiceBroker {
public:
    // Made on first use (once, also when threads race), destroyed at exit.
    static CServiceManager* getInstance();
};

namespace ServiceBroker {
IServiceBroker* GetInstance();
}  // namespace ServiceBroker

// The identifier that is never registered.
constexpr const wchar_t* kNullComponentIdentifier = L"{00000000-0000-0000-0000-000000000000}";
