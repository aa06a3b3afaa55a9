#pragma once
// The attribute codec of the markup format, one table per model kind. Each row reads one
// attribute into the model through its (virtual) setter and writes it from its getter:
//   Float      "%f" with six decimals; text that is no number reads 0; left out at the default
//   Integer    decimal; text that is no number reads 0; left out at the default
//   Bool       "true" / "false" in any case, any other text the default; left out at the default
//   String     UTF-8; left out when equal to the default without regard to case
//   Required   absent: empty and the load fails; always written
//   Enumeration a name of the row's list, matched without case (anything else the default);
//              the stored value's name is written unless it is the default
// An absent attribute passes the default to the setter. Rows are read and written in order.

#include <boost/shared_ptr.hpp>
#include <tinyxml.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "CAtlString.h"
#include "CAtlStringA.h"

// One name of an enumeration attribute.
struct ZmlEnumName {
    int value;
    const char* name;
};

namespace ZmlAttributeCodec {

// The attribute name as the TinyXML helpers take it (a table row makes it once).
float LoadFloat(const TiXmlElement* element, const CAtlStringA& name, float defaultValue);
long LoadInteger(const TiXmlElement* element, const CAtlStringA& name, long defaultValue);
bool LoadBool(const TiXmlElement* element, const CAtlStringA& name, bool defaultValue);
CAtlString LoadString(const TiXmlElement* element, const CAtlStringA& name, const CAtlString& defaultValue);
CAtlString LoadRequired(const TiXmlElement* element, const CAtlStringA& name, bool& ok);
// The value of the name matched without case; the default when absent or not listed.
int LoadEnumeration(const TiXmlElement* element, const CAtlStringA& name, const ZmlEnumName* names,
                    std::size_t count, int defaultValue);

// Nothing for a null element.
void SaveFloat(TiXmlElement* element, const CAtlStringA& name, float value, float defaultValue);
void SaveInteger(TiXmlElement* element, const CAtlStringA& name, long value, long defaultValue);
void SaveBool(TiXmlElement* element, const CAtlStringA& name, bool value, bool defaultValue);
void SaveString(TiXmlElement* element, const CAtlStringA& name, const CAtlString& value,
                const CAtlString& defaultValue);
void SaveRequired(TiXmlElement* element, const CAtlStringA& name, const CAtlString& value);
// Nothing when the value is the default or has no name in the list.
void SaveEnumeration(TiXmlElement* element, const CAtlStringA& name, const ZmlEnumName* names,
                     std::size_t count, int value, int defaultValue);

// The value of the name (UTF-8) matched without case; the default for a null or unlisted name.
int EnumerationValue(const ZmlEnumName* names, std::size_t count, const char* text, int defaultValue);
// The name of the value in the list; null when it has none.
const char* EnumerationName(const ZmlEnumName* names, std::size_t count, int value);

}  // namespace ZmlAttributeCodec

// The attribute rows of one model class M. Getters and setters may be members of a base of M.
template <class M>
class ZmlAttributeTable {
public:
    struct Row {
        const char* name;
        std::function<void(M&, const TiXmlElement*, bool&)> load;
        std::function<void(M&, TiXmlElement*)> save;
    };

    ZmlAttributeTable(std::initializer_list<Row> rows) : m_rows(rows) {}

    void Load(M& model, const TiXmlElement* element, bool& ok) const
    {
        for (const Row& row : m_rows)
            row.load(model, element, ok);
    }
    void Save(M& model, const boost::shared_ptr<TiXmlElement>& element) const
    {
        if (!element)
            return;
        for (const Row& row : m_rows)
            row.save(model, element.get());
    }
    const std::vector<Row>& Rows() const { return m_rows; }

    // The default of a row: a value, or a getter of the model (a default the object chooses).
    template <class T>
    using DefaultOf = std::function<T(M&)>;

    template <class T>
    static DefaultOf<T> Fixed(T value)
    {
        return [value](M&) { return value; };
    }
    template <class B, class T>
    static DefaultOf<T> From(T (B::*getter)() const)
    {
        return [getter](M& model) { return (model.*getter)(); };
    }

    template <class B>
    static Row Float(const char* name, float (B::*get)() const, void (B::*set)(float),
                     float defaultValue)
    {
        return FloatFrom(name, get, set, Fixed(defaultValue));
    }
    template <class B>
    static Row FloatFrom(const char* name, float (B::*get)() const, void (B::*set)(float),
                         DefaultOf<float> defaultOf)
    {
        const CAtlStringA key(name);
        return {name,
                [=](M& m, const TiXmlElement* e, bool&) {
                    (m.*set)(ZmlAttributeCodec::LoadFloat(e, key, defaultOf(m)));
                },
                [=](M& m, TiXmlElement* e) {
                    ZmlAttributeCodec::SaveFloat(e, key, (m.*get)(), defaultOf(m));
                }};
    }

    template <class B, class T>
    static Row Integer(const char* name, T (B::*get)() const, void (B::*set)(T), T defaultValue)
    {
        static_assert(std::is_integral_v<T>, "an integer attribute");
        const CAtlStringA key(name);
        return {name,
                [=](M& m, const TiXmlElement* e, bool&) {
                    (m.*set)(static_cast<T>(ZmlAttributeCodec::LoadInteger(
                        e, key, static_cast<long>(defaultValue))));
                },
                [=](M& m, TiXmlElement* e) {
                    ZmlAttributeCodec::SaveInteger(e, key, static_cast<long>((m.*get)()),
                                                   static_cast<long>(defaultValue));
                }};
    }

    template <class B>
    static Row Bool(const char* name, bool (B::*get)() const, void (B::*set)(bool),
                    bool defaultValue)
    {
        const CAtlStringA key(name);
        return {name,
                [=](M& m, const TiXmlElement* e, bool&) {
                    (m.*set)(ZmlAttributeCodec::LoadBool(e, key, defaultValue));
                },
                [=](M& m, TiXmlElement* e) {
                    ZmlAttributeCodec::SaveBool(e, key, (m.*get)(), defaultValue);
                }};
    }

    template <class B>
    static Row String(const char* name, CAtlString (B::*get)() const,
                      void (B::*set)(const CAtlString&), const wchar_t* defaultValue)
    {
        return StringFrom(name, get, set, Fixed(CAtlString(defaultValue)));
    }
    template <class B>
    static Row StringFrom(const char* name, CAtlString (B::*get)() const,
                          void (B::*set)(const CAtlString&), DefaultOf<CAtlString> defaultOf)
    {
        const CAtlStringA key(name);
        return {name,
                [=](M& m, const TiXmlElement* e, bool&) {
                    (m.*set)(ZmlAttributeCodec::LoadString(e, key, defaultOf(m)));
                },
                [=](M& m, TiXmlElement* e) {
                    ZmlAttributeCodec::SaveString(e, key, (m.*get)(), defaultOf(m));
                }};
    }

    template <class B>
    static Row Required(const char* name, CAtlString (B::*get)() const,
                        void (B::*set)(const CAtlString&))
    {
        const CAtlStringA key(name);
        return {name,
                [=](M& m, const TiXmlElement* e, bool& ok) {
                    (m.*set)(ZmlAttributeCodec::LoadRequired(e, key, ok));
                },
                [=](M& m, TiXmlElement* e) { ZmlAttributeCodec::SaveRequired(e, key, (m.*get)()); }};
    }

    // `names` must outlive the table (a static array).
    template <class B, class E, std::size_t N>
    static Row Enumeration(const char* name, E (B::*get)() const, void (B::*set)(E),
                           const ZmlEnumName (&names)[N], E defaultValue)
    {
        const ZmlEnumName* list = names;
        const CAtlStringA key(name);
        return {name,
                [=](M& m, const TiXmlElement* e, bool&) {
                    (m.*set)(static_cast<E>(ZmlAttributeCodec::LoadEnumeration(
                        e, key, list, N, static_cast<int>(defaultValue))));
                },
                [=](M& m, TiXmlElement* e) {
                    ZmlAttributeCodec::SaveEnumeration(e, key, list, N,
                                                       static_cast<int>((m.*get)()),
                                                       static_cast<int>(defaultValue));
                }};
    }

private:
    std::vector<Row> m_rows;
};
