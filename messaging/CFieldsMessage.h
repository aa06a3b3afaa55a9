#pragma once
// A message whose content is a fixed sequence of fields, written and read in order: numbers
// (see WireField) and the holders of WireFields.h. Base is CAsyncMessageBase,
// CBlockingRequestMessageBase or CBlockingResponseMessageBase.

#include <tuple>
#include <type_traits>

#include "CContentReader.h"
#include "WireFields.h"

template <class Base, class... Fields>
class CFieldsMessage : public Base {
public:
    unsigned long GetContentSize() override
    {
        return std::apply([](const auto&... field) { return (0ul + ... + SizeOf(field)); }, m_fields);
    }

    void SerializeContent(char** cursor) override
    {
        std::apply([cursor](const auto&... field) { (WriteOne(cursor, field), ...); }, m_fields);
    }

    // Reads the fields in order and stops at the first that is refused.
    bool DeserializeContent(char** cursor) override
    {
        CContentReader reader(cursor, this->GetContentEnd());
        return std::apply([&reader](auto&... field) { return (ReadOne(reader, field) && ...); }, m_fields);
    }

protected:
    template <class... BaseArgs>
    explicit CFieldsMessage(BaseArgs... baseArgs) : Base(baseArgs...)
    {
    }

    std::tuple<Fields...>& AllFields() { return m_fields; }

    template <size_t I>
    auto& Field()
    {
        return std::get<I>(m_fields);
    }

    // Writes every field through its output, in order; nothing at all unless every output is
    // given.
    template <class... Out>
    void CopyFieldsTo(Out*... out)
    {
        static_assert(sizeof...(Out) == sizeof...(Fields), "one output per field");
        if ((... || !out))
            return;
        std::apply([&out...](const auto&... field) { ((*out = field), ...); }, m_fields);
    }

private:
    template <class T>
    static unsigned long SizeOf(const T& field)
    {
        if constexpr (std::is_arithmetic_v<T>)
            return WireField::Size(field);
        else
            return field.GetSerializedSize();
    }

    template <class T>
    static void WriteOne(char** cursor, const T& field)
    {
        if constexpr (std::is_arithmetic_v<T>)
            WireField::Write(cursor, field);
        else
            field.Serialize(cursor);
    }

    template <class T>
    static bool ReadOne(CContentReader& reader, T& field)
    {
        if constexpr (std::is_arithmetic_v<T>)
            return WireField::Read(reader, field);
        else
            return field.Deserialize(reader.Cursor(), reader.End());
    }

    std::tuple<Fields...> m_fields{};
};
