#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <string>

#include "ZmlAttributeCodec.h"
#include "ZmlWidgetModel.h"
#include "ZmlXmlTestSupport.h"

namespace {

struct WidgetCodecCase {
    const char* attributes;  // of a "Widget" element
    const char* name;        // the attribute looked at after the round trip
    const char* written;     // what the save writes, "<absent>" when nothing
};

class WidgetCodecTest : public testing::TestWithParam<WidgetCodecCase> {};

TEST_P(WidgetCodecTest, ReadsAndWritesTheWidgetSet)
{
    const std::string xml = std::string("<Widget ") + GetParam().attributes + " />";
    ZmlParsedElement element(xml);
    const boost::shared_ptr<ZmlWidgetModel> widget = boost::make_shared<ZmlWidgetModel>();
    EXPECT_TRUE(widget->Initialize(element.Get()));
    EXPECT_EQ(ZmlAttributeOf(widget->GetXmlElement(), GetParam().name), GetParam().written) << xml;
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, WidgetCodecTest,
    testing::Values(WidgetCodecCase{"fWidth=\"36\"", "fWidth", "36.000000"},
                    WidgetCodecCase{"fWidth=\"0\"", "fWidth", "<absent>"},
                    WidgetCodecCase{"fWidth=\"wide\"", "fWidth", "<absent>"},
                    WidgetCodecCase{"fX=\"-2.25\"", "fX", "-2.250000"},
                    WidgetCodecCase{"fHeight=\"0.1\"", "fHeight", "0.100000"},
                    WidgetCodecCase{"iZOrder=\"7\"", "iZOrder", "7"},
                    WidgetCodecCase{"iZOrder=\"seven\"", "iZOrder", "<absent>"},
                    WidgetCodecCase{"iTransparency=\"300\"", "iTransparency", "<absent>"},
                    WidgetCodecCase{"iTransparency=\"128\"", "iTransparency", "128"},
                    WidgetCodecCase{"iTransparency=\"x\"", "iTransparency", "0"},
                    WidgetCodecCase{"bVisible=\"TRUE\"", "bVisible", "<absent>"},
                    WidgetCodecCase{"bVisible=\"no\"", "bVisible", "<absent>"},
                    WidgetCodecCase{"bVisible=\"FaLsE\"", "bVisible", "false"},
                    WidgetCodecCase{"style=\"\"", "style", "<absent>"},
                    WidgetCodecCase{"", "style", "<absent>"},
                    WidgetCodecCase{"style=\"Emberon.Floating.Tab\"", "style",
                                    "Emberon.Floating.Tab"},
                    WidgetCodecCase{"label=\"Stift \xE2\x9C\x8E\"", "label",
                                    "Stift \xE2\x9C\x8E"},
                    WidgetCodecCase{"id=\"\"", "id", "<absent>"},
                    WidgetCodecCase{"id=\"main\"", "id", "main"}));

TEST(ZmlAttributeCodecTest, WidgetValuesAsStored)
{
    ZmlParsedElement element(
        "<Widget fWidth=\"36\" iTransparency=\"300\" bVisible=\"no\" style=\"Flat\" fX=\"abc\" "
        "iZOrder=\"3\" unknown=\"kept out\" />");
    const boost::shared_ptr<ZmlWidgetModel> widget = boost::make_shared<ZmlWidgetModel>();
    widget->SetVisible(false);
    widget->SetX(9);
    ASSERT_TRUE(widget->Initialize(element.Get()));
    EXPECT_EQ(widget->GetWidth(), 36.0f);
    EXPECT_EQ(widget->GetTransparency(), 255u);
    EXPECT_TRUE(widget->IsVisible());  // "no" is no boolean: the default
    EXPECT_EQ(widget->GetStyle(), CAtlString(L"Flat"));
    EXPECT_EQ(widget->GetX(), 0.0f);
    EXPECT_EQ(widget->GetZOrder(), 3u);
    EXPECT_EQ(ZmlAttributeOf(widget->GetXmlElement(), "unknown"), "<absent>");
}

TEST(ZmlAttributeCodecTest, WidgetSetIsWrittenInItsOrder)
{
    const boost::shared_ptr<ZmlWidgetModel> widget = boost::make_shared<ZmlWidgetModel>();
    widget->SetStyle(L"flat");
    widget->SetHeight(2);
    widget->SetWidth(1);
    widget->SetVisible(false);
    widget->SetTransparency(3);
    widget->SetZOrder(4);
    widget->SetY(5);
    widget->SetX(6);
    widget->SetLabel(L"l");
    widget->SetId(L"i");
    EXPECT_EQ(ZmlPrinted(*widget->GetXmlElement()),
              "<Widget id=\"i\" label=\"l\" fX=\"6.000000\" fY=\"5.000000\" iZOrder=\"4\" "
              "iTransparency=\"3\" bVisible=\"false\" fWidth=\"1.000000\" fHeight=\"2.000000\" "
              "style=\"flat\" />");
}

// A small model with one attribute of each kind the widget set does not cover.
class CodecProbe {
public:
    enum Side { SIDE_NONE = 0, SIDE_UP = 1, SIDE_DOWN = 2 };

    CAtlString GetFont() const { return m_font; }
    void SetFont(const CAtlString& font) { m_font = font; }
    CAtlString GetSource() const { return m_source; }
    void SetSource(const CAtlString& source) { m_source = source; }
    Side GetSide() const { return m_side; }
    void SetSide(Side side) { m_side = side; }
    int GetSize() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    float GetDefaultSpacing() const { return m_defaultSpacing; }

    float m_defaultSpacing = 10.0f;

private:
    CAtlString m_font = L"Tahoma";
    CAtlString m_source;
    Side m_side = SIDE_DOWN;
    int m_size = 12;
    float m_spacing = 0.0f;
};

const ZmlEnumName kProbeSides[] = {
    {CodecProbe::SIDE_NONE, "none"}, {CodecProbe::SIDE_UP, "up"}, {CodecProbe::SIDE_DOWN, "down"}};

const ZmlAttributeTable<CodecProbe>& ProbeTable()
{
    typedef ZmlAttributeTable<CodecProbe> Table;
    static const Table table = {
        Table::String("font", &CodecProbe::GetFont, &CodecProbe::SetFont, L"Tahoma"),
        Table::Required("source", &CodecProbe::GetSource, &CodecProbe::SetSource),
        Table::Enumeration("side", &CodecProbe::GetSide, &CodecProbe::SetSide, kProbeSides,
                           CodecProbe::SIDE_DOWN),
        Table::Integer("iSize", &CodecProbe::GetSize, &CodecProbe::SetSize, 12),
        Table::FloatFrom("fSpacing", &CodecProbe::GetSpacing, &CodecProbe::SetSpacing,
                         Table::From(&CodecProbe::GetDefaultSpacing)),
    };
    return table;
}

struct ProbeCase {
    const char* attributes;
    bool ok;
    const char* saved;  // the whole saved element
};

class ProbeCodecTest : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeCodecTest, KindsOfAttributes)
{
    ZmlParsedElement element(std::string("<Probe ") + GetParam().attributes + " />");
    CodecProbe probe;
    bool ok = true;
    ProbeTable().Load(probe, element.Get(), ok);
    EXPECT_EQ(ok, GetParam().ok);
    const boost::shared_ptr<TiXmlElement> saved(new TiXmlElement("Probe"));
    ProbeTable().Save(probe, saved);
    EXPECT_EQ(ZmlPrinted(*saved), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, ProbeCodecTest,
    testing::Values(
        ProbeCase{"source=\"a.png\"", true, "<Probe source=\"a.png\" />"},
        ProbeCase{"", false, "<Probe source=\"\" />"},
        ProbeCase{"source=\"s\" fSpacing=\"0\"", true, "<Probe source=\"s\" fSpacing=\"0.000000\" />"},
        ProbeCase{"source=\"\" fSpacing=\"10\"", true, "<Probe source=\"\" />"},
        ProbeCase{"source=\"s\" font=\"TAHOMA\" fSpacing=\"10\"", true, "<Probe source=\"s\" />"},
        ProbeCase{"source=\"s\" font=\"Arial\" fSpacing=\"10\"", true,
                  "<Probe font=\"Arial\" source=\"s\" />"},
        ProbeCase{"source=\"s\" side=\"UP\" fSpacing=\"10\"", true,
                  "<Probe source=\"s\" side=\"up\" />"},
        ProbeCase{"source=\"s\" side=\"None\" fSpacing=\"10\"", true,
                  "<Probe source=\"s\" side=\"none\" />"},
        ProbeCase{"source=\"s\" side=\"sideways\" fSpacing=\"10\"", true, "<Probe source=\"s\" />"},
        ProbeCase{"source=\"s\" side=\"down\" fSpacing=\"10\"", true, "<Probe source=\"s\" />"},
        ProbeCase{"source=\"s\" iSize=\"-4\" fSpacing=\"10\"", true,
                  "<Probe source=\"s\" iSize=\"-4\" />"}));

TEST(ZmlAttributeCodecTest, DefaultOfTheObjectDecidesWhatIsWritten)
{
    CodecProbe probe;
    probe.m_defaultSpacing = 0.0f;
    const boost::shared_ptr<TiXmlElement> saved(new TiXmlElement("Probe"));
    ProbeTable().Save(probe, saved);
    EXPECT_EQ(ZmlAttributeOf(saved, "fSpacing"), "<absent>");
    probe.m_defaultSpacing = 10.0f;
    ZmlParsedElement element("<Probe />");
    bool ok = true;
    ProbeTable().Load(probe, element.Get(), ok);
    EXPECT_EQ(probe.GetSpacing(), 10.0f);
}

TEST(ZmlAttributeCodecTest, NanIsAlwaysWritten)
{
    const boost::shared_ptr<TiXmlElement> element(new TiXmlElement("E"));
    ZmlAttributeCodec::SaveFloat(element.get(), "fX", std::nanf(""), std::nanf(""));
    EXPECT_NE(ZmlAttributeOf(element, "fX"), "<absent>");
}

}  // namespace
