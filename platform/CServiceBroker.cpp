#include "CServiceBroker.h"

#include <vector>

IGeneric* CServiceBroker::getComponent(const CAtlString& identifier)
{
    IGeneric* component = nullptr;
    return m_components.Lookup(identifier, component) ? component : nullptr;
}

int CServiceBroker::registerComponent(IGeneric* component)
{
    if (component == nullptr)
        return 0;
    const int size = component->GetInterfaceCount();
    if (size <= 0)
        return 0;
    std::vector<GenericInterfaceEntry> entries(size);
    int filled = size;
    component->GetInterfaceList(filled, entries.data());
    if (filled > size)
        filled = size;
    for (int i = 0; i < filled; ++i) {
        const CAtlString& identifier = entries[i].identifier;
        if (identifier == kNullComponentIdentifier)
            continue;
        m_components.RemoveKey(identifier);
        m_components.SetAt(identifier, component);
    }
    return 0;
}

CServiceManager* CServiceManager::getInstance()
{
    static CServiceManager instance;
    return &instance;
}

IServiceBroker* ServiceBroker::GetInstance()
{
    return CServiceManager::getInstance();
}
