#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CDeviceList.h"
#include "ProductIds.h"

namespace {

constexpr uint16_t kVendor = 0x0B8C;

struct Product {
    uint16_t pid;
    int row;                    // index in the model table, -1 when not a row
    const wchar_t* rowName;     // the row's friendly name
    const wchar_t* modelName;
    uint16_t modelType;
    uint16_t deviceType;
    bool flag;
    bool protocol2;             // IsProtocol2PID
    const wchar_t* portName;    // SetFriendlyPortName
};

// Every model row in table order, every product id with a port name of its own, and some
// unknown ones.
const Product kProducts[] = {
    {0x0001, 0, L"ZENTA Board (0x1) - on USB", L"ZB350 (QC9)", 143, 1, false, true, L"ZENTA Board (0x1) - on USB"},
    {0x000B, 1, L"ZENTA Board (0xb) - on USB", L"ZBD350 (QC9D)", 152, 11, false, true, L"ZENTA Board (0xb) - on USB"},
    {0x0061, 2, L"ZENTA Board (0x61) - on USB", L"ZB350 (QC12)", 154, 97, false, true, L"ZENTA Board (0x61) - on USB"},
    {0x0004, 3, L"ZENTA Board (0x4) - on Bluetooth", L"", 0, 65, false, true, L"ZENTA Board (0x4) - on Bluetooth"},
    {0x0017, 4, L"ZENTA Board (0x17) - on Bluetooth", L"", 0, 23, false, true, L"ZENTA Board (0x17) - on Bluetooth"},
    {0x005A, 5, L"ZENTA Board (0x5a) - on Bluetooth", L"ZBX520 (KQ8)", 158, 90, false, true, L"ZENTA Board (0x5a) - on Bluetooth"},
    {0x015A, 6, L"ZENTA Board (0x15a) - on Bluetooth", L"ZBX520 (KQ8)", 158, 90, false, true, L"ZENTA Board (0x15a) - on Bluetooth"},
    {0x0002, 7, L"ZENTA Podium (0x2) - on USB", L"RT920 (QC10)", 142, 2, false, true, L"ZENTA Podium (0x2) - on USB"},
    {0x00FF, 8, L"Bootloader (0xff) - on USB", L"", 0, 0, false, true, L"Bootloader (0xff) - on USB"},
    {0x00FE, 9, L"Manufacturing (0xfe) - on USB", L"", 0, 0, false, true, L"Manufacturing (0xfe) - on USB"},
    {0x1001, 10, L"ZENTA Board (0x1001) - on USB", L"Pedagon", 145, 4, false, true, L"Pedagon (0x1001) - on USB"},
    {0x0003, 11, L"ZENTA Board (0x3) - on USB", L"JX230 (QC11)", 144, 3, false, true, L"ZENTA Board (0x3) - on USB"},
    {0x0005, 12, L"ZENTA Board (0x5) - on USB", L"Projana 25", 146, 5, false, true, L"ZENTA Board (0x5) - on USB"},
    {0x2001, 13, L"Diagnostics Interface (0x2001) - on USB", L"", 0, 0, false, true, L"Diagnostics Interface (0x2001) - on USB"},
    {0x0006, 14, L"ZENTA Wall (0x6) - on USB", L"ZENTA Wall", 147, 6, false, true, L"ZENTA Wall (0x6) - on USB"},
    {0x0007, 15, L"ZENTA Wall (0x7) - on USB", L"ZENTA Wall", 148, 7, false, true, L"ZENTA Wall (0x7) - on USB"},
    {0x0008, 16, L"ZENTA Wall (0x8) - on USB", L"ZENTA Wall", 149, 8, false, true, L"ZENTA Wall (0x8) - on USB"},
    {0x0052, 17, L"Stilmar (0x52) - on USB", L"Harlowe", 0, 82, false, true, L"Stilmar (0x52) - on USB"},
    {0x000A, 18, L"ZENTA Hub (0xa) - on USB", L"ZENTA Hub LR/KR", 151, 10, false, true, L"ZENTA Hub (0xa) - on USB"},
    {0x0042, 19, L"ZENTA Board (0x42) - on USB", L"ZBX520 LNK4-RM", 156, 66, true, true, L"ZENTA Board (0x42) - on USB"},
    {0x0060, 20, L"ZENTA Board (0x60) - on USB", L"ZBX520 (QC14)", 153, 96, true, true, L"ZENTA Board (0x60) - on USB"},
    {0x0142, 21, L"ZENTA Board (0x142) - on USB", L"ZBX520 LNK4-RM", 156, 66, true, true, L"ZENTA Board (0x142) - on USB"},
    {0x0160, 22, L"ZENTA Board (0x160) - on USB", L"ZBX520 (QC14)", 153, 96, true, true, L"ZENTA Board (0x160) - on USB"},
    {0x0063, 23, L"ZENTA Board (0x63) - on USB", L"ZBID 4260i (QC14)", 157, 99, true, true, L"ZENTA Board (0x63) - on USB"},
    {0x0064, 24, L"ZENTA Board (0x64) - on USB", L"ZBID 4240i (QC16)", 165, 100, true, true, L"ZENTA Board (0x64) - on USB"},
    {0x006B, 25, L"ZENTA Board (0x6b) - on USB", L"ZBID 4250i (QC17)", 168, 107, true, true, L"ZENTA Board (0x6b) - on USB"},
    {0x0059, 26, L"VUR (0x59) - on USB", L"IFP Tunewell", 0, 89, false, true, L"VUR (0x59) - on USB"},
    {0x005C, 27, L"VUR (0x5c) - on USB", L"IFP Tunewell", 0, 92, false, true, L"VUR (0x5c) - on USB"},
    {0x005D, 28, L"Beamora 70xe Extended Tunewell (0x5d) - on USB", L"Beamora 70xe Extended Tunewell", 0, 93, false, true,
     L"Beamora 70xe Extended Tunewell (0x5d) - on USB"},
    {0x0057, 29, L"ZBX520 Extended Tunewell (0x57) - on USB", L"QC14 Tunewell", 0, 87, false, true,
     L"ZBX520 Extended Tunewell (0x57) - on USB"},
    {0x006E, 30, L"ZENTA Podium (0x6e) - on USB", L"VP712", 160, 110, true, true, L"ZENTA Podium (0x6e) - on USB"},
    {0x0070, 31, L"ZENTA Podium (0x70) - on USB", L"VP718", 161, 112, true, true, L"ZENTA Podium (0x70) - on USB"},
    {0x0072, 32, L"ZENTA Podium (0x72) - on USB", L"", 163, 114, true, true, L"ZENTA Podium (0x72) - on USB"},
    {0x0074, 33, L"ZENTA Podium (0x74) - on USB", L"", 164, 116, true, true, L"ZENTA Podium (0x74) - on USB"},
    {0x0068, 34, L"ZBID Interactive Projector (0x68) - on USB", L"Beamora 70xe", 167, 104, true, true,
     L"ZENTA Interactive Projector (0x68) - on USB"},
    {0x0054, 35, L"ZENTA Projector (0x54) - on USB", L"Projana-28", 0, 84, false, false, L"ZENTA Device (0x54)"},
    {0x0055, 36, L"ZENTA Projector (0x55) - on USB", L"YF-35", 0, 85, false, false, L"ZENTA Device (0x55)"},
    {0x007D, 37, L"ZENTA Board (0x7d) - on USB", L"ZB350 (Kavio)", 171, 125, false, true, L"ZENTA Board (0x7d) - on USB"},
    // Port names without a model row.
    {0x0062, -1, nullptr, nullptr, 0, 0, false, true, L"ZENTA Board (0x62) - on USB"},
    {0x0069, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Board (0x69) - on USB"},
    {0x0BB8, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Board (0xbb8) - on USB"},
    {0x2303, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Board (0x2303) - on USB"},
    {0xB000, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Board (0xb000) - on USB"},
    {0x0038, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Podium (0x38) - on USB"},
    {0x00CA, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Podium (0xca) - on USB"},
    {0x000C, -1, nullptr, nullptr, 0, 0, false, true, L"USB Adapter (0xc) - on USB"},
    {0x0053, -1, nullptr, nullptr, 0, 0, false, true, L"USB Adapter (0x53) - on USB"},
    {0x0050, -1, nullptr, nullptr, 0, 0, false, true, L"System On (0x50) - on USB"},
    {0x0066, -1, nullptr, nullptr, 0, 0, false, false, L"ZBID Overlay 230 series (0x66) - on USB"},
    {0x0067, -1, nullptr, nullptr, 0, 0, false, false, L"ZBID Overlay 230 series (0x67) - on USB"},
    {0x0168, -1, nullptr, nullptr, 0, 0, false, true, L"ZENTA Interactive Projector (0x168) - on USB"},
    {0xB001, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Interactive Projector (0xb001) - on USB"},
    {0x007A, -1, nullptr, nullptr, 0, 0, false, true, L"ZENTA Table (0x7a) - on USB"},
    {0x007B, -1, nullptr, nullptr, 0, 0, false, true, L"ZENTA Table System (0x7b) - on USB"},
    {0x0081, -1, nullptr, nullptr, 0, 0, false, false, L"Skyquill (0x81) - on Bluetooth"},
    {0x0082, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Slate (0x82) - on Bluetooth"},
    {0x2002, -1, nullptr, nullptr, 0, 0, false, true, L"Diagnostics Interface (0x2002) - on USB"},
    // Unknown product ids.
    {0x0000, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Device (0x0)"},
    {0x0009, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Device (0x9)"},
    {0x0105, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Device (0x105)"},
    {0xFFFF, -1, nullptr, nullptr, 0, 0, false, false, L"ZENTA Device (0xffff)"},
};

std::wstring WideText(const CAtlString& s)
{
    return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength()));
}

}  // namespace

TEST(DeviceModels, RowsProtocol2IdsAndFriendlyNamesFollowTheProductTable)
{
    CDeviceList list;
    list.InitWithAllDevices();
    int rows = 0;
    std::set<uint16_t> protocol2;
    for (const Product& p : kProducts) {
        SCOPED_TRACE(testing::Message() << "pid 0x" << std::hex << p.pid);
        if (p.row >= 0) {
            ++rows;
            CDevice row;
            ASSERT_TRUE(list.GetAt(p.row, row));
            EXPECT_EQ(row.m_nVID, kVendor);
            EXPECT_EQ(row.m_nPID, p.pid);
            EXPECT_EQ(row.m_eProductFamily, ZB_FAMILY_PROTOCOL2);
            EXPECT_EQ(WideText(row.m_strFriendlyName), p.rowName);
            EXPECT_EQ(WideText(row.GetModelName()), p.modelName);
            EXPECT_EQ(row.GetModelTypeID(), p.modelType);
            EXPECT_EQ(row.GetDeviceTypeID(), p.deviceType);
            EXPECT_EQ(row.m_bModelFlag, p.flag);
        }
        EXPECT_EQ(IsProtocol2PID(p.pid), p.protocol2);
        if (p.protocol2)
            protocol2.insert(p.pid);
        CAtlString name(L"previous");
        SetFriendlyPortName(name, p.pid);
        EXPECT_EQ(WideText(name), p.portName);
    }
    EXPECT_EQ(list.Count(), rows);

    // No product id outside the table speaks protocol 2.
    int protocol2Count = 0;
    for (uint32_t pid = 0; pid <= 0xFFFF; ++pid)
        protocol2Count += IsProtocol2PID(static_cast<uint16_t>(pid)) ? 1 : 0;
    EXPECT_EQ(protocol2Count, 44);
    EXPECT_EQ(protocol2.size(), 44u);
}

TEST(DeviceList, FindWalksEveryMatchThenStops)
{
    CDeviceList list;
    list.InitWithAllDevices();
    CDeviceSearch search;
    search.SetVID(kVendor);
    CDevice row;
    for (int i = 0; i < list.Count(); ++i) {
        ASSERT_EQ(list.Find(search, row), i);
        EXPECT_EQ(search.GetSearchIndex(), i + 1 < list.Count() ? i + 1 : -1);
    }
    EXPECT_EQ(list.Find(search, row), -1);
    EXPECT_EQ(search.GetSearchIndex(), -1);

    // A search with no match ends at -1 too.
    CDeviceSearch none;
    none.SetPID(0x0105);
    EXPECT_EQ(list.Find(none, row), -1);
    EXPECT_EQ(none.GetSearchIndex(), -1);
}

TEST(DeviceList, FindMatchesEveryCriterionSetAndGivesThePosition)
{
    CDeviceList list;
    list.InitWithAllDevices();
    struct Case {
        const char* name;
        void (*criteria)(CDeviceSearch&);
        int expectedIndex;
    } cases[] = {
        {"device type 65",
         [](CDeviceSearch& s) {
             s.SetVID(kVendor);
             s.SetProductFamily(ZB_FAMILY_PROTOCOL2);
             s.SetDeviceTypeID(65);
         },
         3},
        {"model type 158", [](CDeviceSearch& s) { s.SetModelTypeID(158); }, 5},
        {"pid 0x7D", [](CDeviceSearch& s) { s.SetPID(0x007D); }, 37},
        {"wrong family", [](CDeviceSearch& s) { s.SetPID(0x0001); s.SetProductFamily(ZB_FAMILY_LEGACY); }, -1},
        {"wrong vendor", [](CDeviceSearch& s) { s.SetVID(0x1234); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDeviceSearch search;
        c.criteria(search);
        CDevice row;
        CDeviceList::iterator position;
        const int index = list.Find(search, row, position);
        EXPECT_EQ(index, c.expectedIndex);
        if (index >= 0) {
            EXPECT_EQ(position->m_nPID, row.m_nPID);
            CDevice expected;
            list.GetAt(index, expected);
            EXPECT_TRUE(row == expected);
        }
    }

    CDeviceSearch negative;
    negative.SetSearchIndex(-1);
    CDevice untouched;
    EXPECT_EQ(list.Find(negative, untouched), -1);
    EXPECT_EQ(untouched.m_nPID, 0);
}

TEST(DeviceList, FindFirstGivesTheFirstMatchWhereverTheSearchStands)
{
    CDeviceList list;
    list.InitWithAllDevices();
    struct Case {
        const char* name;
        void (*criteria)(CDeviceSearch&);
        int searchIndex;
        int expectedIndex;
    } cases[] = {
        {"device type 65, fresh search",
         [](CDeviceSearch& s) {
             s.SetVID(kVendor);
             s.SetProductFamily(ZB_FAMILY_PROTOCOL2);
             s.SetDeviceTypeID(65);
         },
         0, 3},
        {"model type 158, search past its row", [](CDeviceSearch& s) { s.SetModelTypeID(158); }, 20, 5},
        {"vendor only, search past the end", [](CDeviceSearch& s) { s.SetVID(kVendor); }, -1, 0},
        {"wrong vendor", [](CDeviceSearch& s) { s.SetVID(0x1234); }, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDeviceSearch search;
        c.criteria(search);
        search.SetSearchIndex(c.searchIndex);
        CDevice row;
        EXPECT_EQ(list.FindFirst(search, row), c.expectedIndex >= 0);
        CDevice expected;
        if (c.expectedIndex >= 0)
            ASSERT_TRUE(list.GetAt(c.expectedIndex, expected));
        EXPECT_TRUE(row == expected);  // a row not found leaves it as it was
        EXPECT_EQ(search.GetSearchIndex(), c.searchIndex);
    }
}

TEST(DeviceList, AddRemoveAndGetAtKeepRowsUniqueAndInOrder)
{
    CDeviceList list;
    list.InitWithAllDevices();
    const int full = list.Count();
    EXPECT_EQ(full, 38);

    EXPECT_FALSE(list.Add(CDevice(kVendor, 0x0001, ZB_FAMILY_PROTOCOL2, L"other %x", L"other", 1, 1, true)));
    EXPECT_TRUE(list.Add(CDevice(kVendor, 0x0001, ZB_FAMILY_LEGACY, L"legacy %x", L"", 0, 0, false)));
    EXPECT_EQ(list.Count(), full + 1);

    // Remove takes the first row of the ids, whatever its family; the rows behind move up.
    EXPECT_TRUE(list.Remove(kVendor, 0x0001));
    CDevice first;
    ASSERT_TRUE(list.GetAt(0, first));
    EXPECT_EQ(first.m_nPID, 0x000B);
    CDevice last;
    ASSERT_TRUE(list.GetAt(list.Count() - 1, last));
    EXPECT_EQ(last.m_eProductFamily, ZB_FAMILY_LEGACY);

    EXPECT_TRUE(list.Remove(kVendor, 0x0052));
    EXPECT_FALSE(list.Remove(kVendor, 0x0052));
    EXPECT_EQ(list.Count(), full - 1);

    CDevice row;
    EXPECT_FALSE(list.GetAt(-1, row));
    EXPECT_FALSE(list.GetAt(list.Count(), row));

    // Re-initialising restores the built-in table.
    list.InitWithAllDevices();
    EXPECT_EQ(list.Count(), full);
}
