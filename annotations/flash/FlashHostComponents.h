#pragma once
// Host components of Flash content: interfaces that a hosting application registers with the
// service broker under the identifiers below, and CGenPtr, which finds them. Nothing in this
// system registers one, so every lookup answers null here. The hosting application calls the
// listeners back on the GUI thread; every call carries the flash id of the annotation or
// container it is meant for first. An add-listener operation returns a whole-number handle that
// the matching remove operation takes back. A component answers IGeneric::GetInterface for each of
// its identifiers with its IGenericBase part (as void*), which CGenPtr views as the interface; the
// interfaces derive virtually from IGenericBase, so that part is one.

#include <boost/function.hpp>

#include "CAtlString.h"
#include "CServiceBroker.h"
#include "IGeneric.h"
#include "SDTypes.h"

namespace FlashHostComponentIds {
constexpr const wchar_t* DragAndDrop = L"{8C3EE321-B79C-45ad-ADE4-C04188647EF0}";
constexpr const wchar_t* DropSubscription = L"{2A6144C3-BE33-468e-B040-559B52EE5023}";
constexpr const wchar_t* PenHost = L"{9FC376F6-5354-4c02-BC1F-174E55CB6843}";
constexpr const wchar_t* PenLib = L"{1CE5FDF4-0C0C-495b-9F48-C7C29BD5E4EA}";
constexpr const wchar_t* WindowControl = L"{0CF474D8-5681-47a4-964C-A884506E8F63}";
constexpr const wchar_t* Localization = L"{BF45BED1-ADE1-453a-9A15-2C44028909CE}";
constexpr const wchar_t* Message = L"{3CE6F500-DCE2-46dd-B047-5DDF6E137DC5}";
constexpr const wchar_t* TextRecognition = L"{E6A3EBBE-609B-4374-AD44-7DCB8994CCC3}";
constexpr const wchar_t* Persistence = L"{96F541E6-92E1-4fb7-8D66-810D02C95BC0}";
constexpr const wchar_t* FlashCommunication = L"{BAD1D057-CBFA-4539-B8C8-1DF1E186A214}";
constexpr const wchar_t* PenTray = L"{2EFDFD40-536B-4ff0-AB5F-95092B7559DB}";
}  // namespace FlashHostComponentIds

// The pen data handed along with a pen or tool notice: the event kind (1 down, 2 move, 3 up,
// 4 select, 5 no tool, 6 eraser) and three numbers of the event.
struct FlashPenRecord {
    int kind = 0;
    long first = 0, second = 0, third = 0;
};

// Listener kinds; the first argument is always the flash id.
using FlashIdListener = boost::function<void(int)>;
using FlashFlagListener = boost::function<void(int, bool)>;
using FlashTextListener = boost::function<void(int, CAtlString)>;
using FlashSubscribeListener = boost::function<void(const int&, const CAtlString&)>;
using FlashTransparencyListener = boost::function<void(int, bool, bool)>;  // transparent, click-through
using FlashSizeListener = boost::function<void(int, int, int)>;            // width, height
using FlashColourListener = boost::function<void(int, int, int, int, bool)>;  // red, green, blue, flag
using FlashStrokeListener = boost::function<void(int, int, int, CAtlString)>;  // ..., points text
using FlashRequestListener = boost::function<void(int, int)>;
using FlashStateListener = boost::function<void(int, CAtlString, CAtlString)>;      // name, value
using FlashVariableListener = boost::function<int(int, CAtlString, CAtlString)>;  // name, value -> status

class IDragAndDropHostComponent : public virtual IGenericBase {
public:
    virtual void OnDragEnter(int flashId, const CAtlString& text, const CAtlString& typeName) = 0;
    virtual void OnDragOver(int flashId, int x, int y) = 0;
    virtual void OnDragLeave(int flashId) = 0;
    virtual void OnFilesDropped(int flashId, const CAtlString& description, const CAtlString& typeText) = 0;
    virtual int addDnDSubscribedListener(const FlashTextListener& listener) = 0;
    virtual void removeDnDSubscribedListener(int handle) = 0;
    virtual int addDnDUnsubscribedListener(const FlashTextListener& listener) = 0;
    virtual void removeDnDUnsubscribedListener(int handle) = 0;

protected:
    ~IDragAndDropHostComponent() = default;
};

class IPenHostComponent : public virtual IGenericBase {
public:
    virtual void OnPenDown(int flashId, int x, int y, int z, int value1, int value2, int value3, int value4,
                           const FlashPenRecord& record) = 0;
    virtual void OnPenMove(int flashId, int x, int y, int z, const FlashPenRecord& record) = 0;
    virtual void OnPenUp(int flashId, int x, int y, int z, const FlashPenRecord& record) = 0;
    virtual int addAnnotateOverFlashListener(const FlashFlagListener& listener) = 0;
    virtual void removeAnnotateOverFlashListener(int handle) = 0;
    virtual int addSmoothInkListener(const FlashFlagListener& listener) = 0;
    virtual void removeSmoothInkListener(int handle) = 0;

protected:
    ~IPenHostComponent() = default;
};

class IPenLibComponent : public virtual IGenericBase {
public:
    virtual int addPenSubscribeListener(const FlashSubscribeListener& listener) = 0;
    virtual void removePenSubscribeListener(int handle) = 0;
    virtual int addPenUnsubscribeListener(const FlashSubscribeListener& listener) = 0;
    virtual void removePenUnsubscribeListener(int handle) = 0;

protected:
    ~IPenLibComponent() = default;
};

class IWindowControlHostComponent : public virtual IGenericBase {
public:

    virtual void OnDesktopBounds(int flashId, const RectF& first, const RectF& second) = 0;
    virtual void OnZoomRatio(int flashId, float zoom) = 0;
    virtual void OnEntered(int flashId) = 0;
    virtual void OnLeft(int flashId) = 0;
    virtual void OnSelected(int flashId) = 0;
    virtual void OnUnselected(int flashId) = 0;
    virtual int addTransparentColourListener(const FlashColourListener& listener) = 0;
    virtual void removeTransparentColourListener(int handle) = 0;
    virtual int addScaleModeListener(const FlashFlagListener& listener) = 0;
    virtual void removeScaleModeListener(int handle) = 0;
    virtual int addSetTitleListener(const FlashTextListener& listener) = 0;
    virtual void removeSetTitleListener(int handle) = 0;
    virtual int addTransparencyListener(const FlashTransparencyListener& listener) = 0;
    virtual void removeTransparencyListener(int handle) = 0;
    virtual int addGetZoomRatioListener(const FlashIdListener& listener) = 0;
    virtual void removeGetZoomRatioListener(int handle) = 0;
    virtual int addSetSizeListener(const FlashSizeListener& listener) = 0;
    virtual void removeSetSizeListener(int handle) = 0;
    virtual int addShowBorderListener(const FlashFlagListener& listener) = 0;
    virtual void removeShowBorderListener(int handle) = 0;
    virtual int addTitleBarListener(const FlashFlagListener& listener) = 0;
    virtual void removeTitleBarListener(int handle) = 0;

protected:
    ~IWindowControlHostComponent() = default;
};

class ILocalizationHostComponent : public virtual IGenericBase {
public:
    virtual void OnLanguageChanged(int flashId, const CAtlString& language) = 0;

protected:
    ~ILocalizationHostComponent() = default;
};

class IMessageHostComponent : public virtual IGenericBase {
public:
    virtual void OnHostMessage(int flashId, const CAtlString& text) = 0;
    virtual int addMessageListener(const FlashTextListener& listener) = 0;
    virtual void removeMessageListener(int handle) = 0;

protected:
    ~IMessageHostComponent() = default;
};

class ITextRecognitionHostComponent : public virtual IGenericBase {
public:
    virtual void OnTextResult(int flashId, int code, int request, int count, const CAtlString* answers) = 0;
    virtual void OnOptionsResult(int flashId, int code, int request, int count, const CAtlString* answers) = 0;
    virtual int addStrokeListener(const FlashStrokeListener& listener) = 0;
    virtual void removeStrokeListener(int handle) = 0;
    virtual int addGetTextListener(const FlashRequestListener& listener) = 0;
    virtual void removeGetTextListener(int handle) = 0;
    virtual int addGetOptionsListener(const FlashRequestListener& listener) = 0;
    virtual void removeGetOptionsListener(int handle) = 0;
    virtual int addOpenSessionListener(const FlashRequestListener& listener) = 0;
    virtual void removeOpenSessionListener(int handle) = 0;

protected:
    ~ITextRecognitionHostComponent() = default;
};

class IPersistenceHostComponent : public virtual IGenericBase {
public:
    virtual void OnSetState(int flashId, const CAtlString& name, const CAtlString& value) = 0;
    virtual void OnWriteState(int flashId) = 0;
    virtual int addSetStateListener(const FlashStateListener& listener) = 0;
    virtual void removeSetStateListener(int handle) = 0;

protected:
    ~IPersistenceHostComponent() = default;
};

class IFlashCommunicationComponent : public virtual IGenericBase {
public:
    virtual void OnFSCommand(int flashId, const CAtlString& command, const CAtlString& arguments) = 0;
    virtual int addSetVariableListener(const FlashVariableListener& listener) = 0;
    virtual void removeSetVariableListener(int handle) = 0;

protected:
    ~IFlashCommunicationComponent() = default;
};

class IPenTrayHostComponent : public virtual IGenericBase {
public:
    virtual void OnPenSelect(int flashId, int value1, int value2, int value3, int value4, int value5, int value6,
                             int value7, int value8, const FlashPenRecord& record) = 0;
    virtual void OnNoTool(int flashId, const FlashPenRecord& record) = 0;
    virtual void OnEraser(int flashId, const FlashPenRecord& record) = 0;

protected:
    ~IPenTrayHostComponent() = default;
};

// Keeps the identifier of a host component that the broker knew when the pointer was made (else
// an empty identifier) and looks the component up again on every use. Null when the identifier is
// empty, the component is gone, or it does not serve the interface T under that identifier.
template <class T>
class CGenPtr {
public:
    explicit CGenPtr(const wchar_t* identifier)
    {
        if (ServiceBroker::GetInstance()->getComponent(CAtlString(identifier)) != nullptr)
            m_identifier = identifier;
    }
    bool IsEmpty() const { return m_identifier.IsEmpty(); }
    T* get() const
    {
        if (m_identifier.IsEmpty())
            return nullptr;
        IGeneric* component = ServiceBroker::GetInstance()->getComponent(m_identifier);
        if (component == nullptr)
            return nullptr;
        auto* base = static_cast<IGenericBase*>(component->GetInterface(m_identifier));
        return base == nullptr ? nullptr : dynamic_cast<T*>(base);
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    CAtlString m_identifier;
};

// Takes a listener's handle back: the component's `remove` runs for a kept handle, and the slot
// reads -1 afterwards either way.
template <class Remove>
void TakeBackListener(int& handle, Remove remove)
{
    if (handle >= 0)
        remove(handle);
    handle = -1;
}
