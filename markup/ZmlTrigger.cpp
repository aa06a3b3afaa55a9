#include "ZmlTrigger.h"

#include "ZmlAttributeCodec.h"

namespace {

// The texts of the trigger types, indexed by value.
const wchar_t* const kTriggerTypeTexts[] = {
    ZmlTrigger::BUTTON_CLICK_STRING,      ZmlTrigger::MOUSE_CLICK_STRING,
    ZmlTrigger::MOUSE_CLICK_LEFT_STRING,  ZmlTrigger::MOUSE_CLICK_RIGHT_STRING,
    ZmlTrigger::MOUSE_DOWN_STRING,        ZmlTrigger::MOUSE_DRAG_STRING,
    ZmlTrigger::MOUSE_ENTER_STRING,       ZmlTrigger::MOUSE_EXIT_STRING,
    ZmlTrigger::MOUSE_MOVE_STRING,        ZmlTrigger::MOUSE_UP_STRING,
    ZmlTrigger::DND_DRAG_STRING,          ZmlTrigger::DND_DROP_STRING,
    ZmlTrigger::DND_FINISH_STRING,        ZmlTrigger::DND_EXIT_STRING,
    ZmlTrigger::MOUSE_DBLCLK_STRING,
};
constexpr int kTriggerTypeCount = sizeof kTriggerTypeTexts / sizeof kTriggerTypeTexts[0];

const ZmlAttributeTable<ZmlTrigger>& TriggerAttributes()
{
    typedef ZmlAttributeTable<ZmlTrigger> Table;
    static const Table table = {
        Table::Required(ZmlTrigger::TYPE_ATTR_NAME, &ZmlTrigger::GetTypeString,
                        static_cast<void (ZmlTrigger::*)(const CAtlString&)>(&ZmlTrigger::SetType)),
        Table::Required(ZmlTrigger::TARGET_ATTR_NAME, &ZmlTrigger::GetTarget, &ZmlTrigger::SetTarget),
        Table::Required(ZmlTrigger::COMMAND_ATTR_NAME, &ZmlTrigger::GetCommand,
                        &ZmlTrigger::SetCommand),
    };
    return table;
}

}  // namespace

ZmlTrigger::ZmlTrigger() = default;

ZmlTrigger::~ZmlTrigger() = default;

void ZmlTrigger::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    TriggerAttributes().Save(*this, element);
}

void ZmlTrigger::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    TriggerAttributes().Load(*this, element, ok);
}

CAtlStringA ZmlTrigger::GetXmlElementName()
{
    return ELEMENT_NAME;
}

TriggerType ZmlTrigger::GetType() const
{
    return m_type;
}

CAtlString ZmlTrigger::GetTypeString() const
{
    return TypeToString(m_type);
}

void ZmlTrigger::SetType(const TriggerType& type)
{
    m_type = type;
}

void ZmlTrigger::SetType(const CAtlString& type)
{
    SetType(StringToType(type));
}

bool ZmlTrigger::CompareTarget(const CAtlString& target) const
{
    return m_target == target;
}

CAtlString ZmlTrigger::GetTarget() const
{
    return m_target;
}

void ZmlTrigger::SetTarget(const CAtlString& target)
{
    m_target = target;
}

bool ZmlTrigger::CompareCommand(const CAtlString& command) const
{
    return m_command == command;
}

CAtlString ZmlTrigger::GetCommand() const
{
    return m_command;
}

void ZmlTrigger::SetCommand(const CAtlString& command)
{
    m_command = command;
}

bool ZmlTrigger::IsPrivate() const
{
    return m_private;
}

void ZmlTrigger::SetPrivate(bool isPrivate)
{
    m_private = isPrivate;
}

void ZmlTrigger::Initialize(const TriggerType& type, const CAtlString& target,
                            const CAtlString& command)
{
    SetType(type);
    SetTarget(target);
    SetCommand(command);
}

TriggerType ZmlTrigger::StringToType(const CAtlString& text)
{
    for (int i = 0; i < kTriggerTypeCount; ++i) {
        if (text == kTriggerTypeTexts[i])
            return static_cast<TriggerType>(i);
    }
    return TRIGGER_UNKNOWN;
}

CAtlString ZmlTrigger::TypeToString(TriggerType type)
{
    const int value = static_cast<int>(type);
    return value >= 0 && value < kTriggerTypeCount ? kTriggerTypeTexts[value] : UNKNOWN;
}
