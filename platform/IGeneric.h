#pragma once
// Components: objects that announce the interfaces they serve by identifier ("{GUID}" text) and are
// found by those identifiers through the service broker.

#include "CAtlString.h"

// One interface a component serves: its identifier and a descriptive text.
struct GenericInterfaceEntry {
    CAtlString identifier;
    CAtlString text;
};

// The base interface of every component.
class IGeneric {
public:
    // Fills at most count entries (count holds the array's size on entry) and sets count to the number
    // filled.
    virtual void GetInterfaceList(int& count, GenericInterfaceEntry* entries) = 0;
    // How many entries GetInterfaceList fills.
    virtual int GetInterfaceCount() = 0;
    // The component's interface object for identifier, or null when it serves no such interface.
    virtual void* GetInterface(const CAtlString& identifier) = 0;

protected:
    ~IGeneric() = default;
};

// The common base of the component interfaces; they derive from it virtually.
class IGenericBase : public IGeneric {
protected:
    ~IGenericBase() = default;
};
