#pragma once
// A trigger binds an input event type of a widget to a target and a command text. Triggers
// notify nobody. A private trigger is the framework's own and is never saved.

#include "ZmlObjectModel.h"

enum TriggerType : int {
    TRIGGER_BUTTON_CLICK = 0,
    TRIGGER_MOUSE_CLICK = 1,
    TRIGGER_MOUSE_CLICK_LEFT = 2,
    TRIGGER_MOUSE_CLICK_RIGHT = 3,
    TRIGGER_MOUSE_DOWN = 4,
    TRIGGER_MOUSE_DRAG = 5,
    TRIGGER_MOUSE_ENTER = 6,
    TRIGGER_MOUSE_EXIT = 7,
    TRIGGER_MOUSE_MOVE = 8,
    TRIGGER_MOUSE_UP = 9,
    TRIGGER_DND_DRAG = 10,
    TRIGGER_DND_DROP = 11,
    TRIGGER_DND_FINISH = 12,
    TRIGGER_DND_EXIT = 13,
    TRIGGER_MOUSE_DBLCLK = 14,
    TRIGGER_UNKNOWN = 15,
};

class ZmlTrigger : public ZmlObjectModel {
public:
    static constexpr const char* ELEMENT_NAME = "Trigger";
    static constexpr const char* TYPE_ATTR_NAME = "type";
    static constexpr const char* TARGET_ATTR_NAME = "target";
    static constexpr const char* COMMAND_ATTR_NAME = "command";
    static constexpr TriggerType TYPE_DEFAULT_VALUE = TRIGGER_UNKNOWN;
    static constexpr const wchar_t* TARGET_DEFAULT_VALUE = L"";
    static constexpr const wchar_t* COMMAND_DEFAULT_VALUE = L"";

    static constexpr const wchar_t* BUTTON_CLICK_STRING = L"button.click";
    static constexpr const wchar_t* MOUSE_CLICK_STRING = L"mouse.click";
    static constexpr const wchar_t* MOUSE_CLICK_LEFT_STRING = L"mouse.click.left";
    static constexpr const wchar_t* MOUSE_CLICK_RIGHT_STRING = L"mouse.click.right";
    static constexpr const wchar_t* MOUSE_DOWN_STRING = L"mouse.down";
    static constexpr const wchar_t* MOUSE_DRAG_STRING = L"mouse.drag";
    static constexpr const wchar_t* MOUSE_ENTER_STRING = L"mouse.enter";
    static constexpr const wchar_t* MOUSE_EXIT_STRING = L"mouse.exit";
    static constexpr const wchar_t* MOUSE_MOVE_STRING = L"mouse.move";
    static constexpr const wchar_t* MOUSE_UP_STRING = L"mouse.up";
    static constexpr const wchar_t* DND_DRAG_STRING = L"dnd.drag";
    static constexpr const wchar_t* DND_DROP_STRING = L"dnd.drop";
    static constexpr const wchar_t* DND_FINISH_STRING = L"dnd.finish";
    static constexpr const wchar_t* DND_EXIT_STRING = L"dnd.exit";
    static constexpr const wchar_t* MOUSE_DBLCLK_STRING = L"mouse.dblclk";
    static constexpr const wchar_t* UNKNOWN = L"unknown";

    ZmlTrigger();
    ~ZmlTrigger() override;

    using ZmlObjectModel::Initialize;
    // "type", "target" and "command", each required.
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    virtual TriggerType GetType() const;
    virtual CAtlString GetTypeString() const;
    virtual void SetType(const TriggerType& type);
    // StringToType of the text.
    virtual void SetType(const CAtlString& type);
    // Exact comparisons, case included.
    virtual bool CompareTarget(const CAtlString& target) const;
    virtual CAtlString GetTarget() const;
    virtual void SetTarget(const CAtlString& target);
    virtual bool CompareCommand(const CAtlString& command) const;
    virtual CAtlString GetCommand() const;
    virtual void SetCommand(const CAtlString& command);
    virtual bool IsPrivate() const;
    virtual void SetPrivate(bool isPrivate);
    // SetType, SetTarget, SetCommand; the private flag stays.
    virtual void Initialize(const TriggerType& type, const CAtlString& target,
                            const CAtlString& command);

    // The type whose text equals the text exactly; TRIGGER_UNKNOWN for any other.
    static TriggerType StringToType(const CAtlString& text);
    // "unknown" for TRIGGER_UNKNOWN and any value outside the list.
    static CAtlString TypeToString(TriggerType type);

private:
    TriggerType m_type = TYPE_DEFAULT_VALUE;
    CAtlString m_target = TARGET_DEFAULT_VALUE;
    CAtlString m_command = COMMAND_DEFAULT_VALUE;
    bool m_private = false;
};

typedef boost::shared_ptr<ZmlTrigger> ZmlTriggerPtr;
typedef std::vector<ZmlTriggerPtr> ZmlTriggerList;
typedef boost::shared_ptr<ZmlTriggerList> ZmlTriggerListPtr;
