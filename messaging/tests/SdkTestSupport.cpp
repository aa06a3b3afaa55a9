#include "SdkTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "C1i1StringMessage.h"
#include "C1i1bMessage.h"
#include "C2IBufMessage.h"
#include "C2IntMessage.h"
#include "C2i1StringMessage.h"
#include "C2i1bStringMessage.h"
#include "C3IntMessage.h"
#include "C3UCMessage.h"
#include "C5DMessage.h"
#include "C5i1uiMessage.h"
#include "CBoardSettingsMessage.h"
#include "CBoardSettingsResponseMessage.h"
#include "CBooleanMessage.h"
#include "CBuf2UCMessage.h"
#include "CCameraTargetListsMessage.h"
#include "CEdgeOrientPtsMessage.h"
#include "CEmptyMessage.h"
#include "CEmptyRequestMessage.h"
#include "CEmptyResponseMessage.h"
#include "CFloatArrayMessage.h"
#include "CIntArrayResponseMessage.h"
#include "CIntMessage.h"
#include "CLongMessage.h"
#include "CMulitPointContactMessage.h"
#include "COrientDataMessage.h"
#include "CStringMessage.h"
#include "CStringRequestMessage.h"
#include "CStringResponseMessage.h"
#include "CToolMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "MessagingTestDoubles.h"
#include "TestSourceDir.h"

namespace {

template <class T>
T* As(MessageIntf* message)
{
    T* typed = dynamic_cast<T*>(message);
    EXPECT_NE(typed, nullptr);
    return typed;
}

template <class T, class... Args>
CSmartPointer<MessageIntf> Make(Args... args)
{
    return CSmartPointer<MessageIntf>(new T(args...));
}

// A request whose blocking id is fixed, so that its bytes are known.
template <class T>
CSmartPointer<MessageIntf> WithBlockingID(T* request, unsigned long blockingID)
{
    request->SetBlockingID(blockingID);
    return CSmartPointer<MessageIntf>(request);
}

unsigned long BlockingIDOf(MessageIntf* message)
{
    auto* blocking = dynamic_cast<CBlockingMessageCommonBase*>(message);
    return blocking ? blocking->GetBlockingID() : 0;
}

std::vector<tagZBSDK_BOARD_SETTINGS> SampleBoards()
{
    tagZBSDK_BOARD_SETTINGS a;
    a.changeMask = 0x11;
    a.boardNumber = 1;
    a.modelNumber = 7;
    a.status = ZB_BOARD_OPEN;
    a.isProjected = true;
    a.orientPointsHeight = 3;
    a.orientPointsWidth = 3;
    for (int k = 0; k < 9; ++k)
        a.orientPoints[k] = {k, 10 * k, -k, 1000 + k};
    const int32_t rect[] = {10, 20, 30, 40};
    std::memcpy(a.displayRect, rect, sizeof rect);
    ZBSDKCopyDisplayName(a.displayName, L"Display 10");
    const int32_t pen[] = {1, 2, 3, 4}, display[] = {6, 7, 8, 9}, custom[] = {11, 12, 13, 14},
                  scale[] = {15, 16, 17, 18};
    std::memcpy(a.penTrayStripRect, pen, sizeof pen);
    a.penTrayStripButtonCount = 5;
    std::memcpy(a.displayStripRect, display, sizeof display);
    a.displayStripButtonCount = 10;
    std::memcpy(a.customStripRect, custom, sizeof custom);
    std::memcpy(a.fullScaleCalData, scale, sizeof scale);
    a.isMouseAssistOn = true;
    a.isDoHover = 1;
    a.doubleClickZoneSize = 12;
    a.mouseAssistDoubleClickEdge = 3;
    a.isSwapHorizontal = true;
    a.isSwapAxis = true;
    a.orientPrecision = 2;
    a.isGestureRecognition = true;

    tagZBSDK_BOARD_SETTINGS b;
    b.boardNumber = 2;
    b.modelNumber = 9;
    b.status = ZB_BOARD_OPEN_PRIVATE;
    b.orientPointsWidth = 5;
    const int32_t rectB[] = {-1, -2, -3, -4};
    std::memcpy(b.displayRect, rectB, sizeof rectB);
    b.isSwapVertical = true;
    b.isSwapAuto = true;
    return {a, b};
}

void ExpectSameBoard(const tagZBSDK_BOARD_SETTINGS& x, const tagZBSDK_BOARD_SETTINGS& y)
{
    EXPECT_EQ(x.changeMask, y.changeMask);
    EXPECT_EQ(x.boardNumber, y.boardNumber);
    EXPECT_EQ(x.modelNumber, y.modelNumber);
    EXPECT_EQ(x.status, y.status);
    EXPECT_EQ(x.isProjected, y.isProjected);
    EXPECT_EQ(x.orientPointsHeight, y.orientPointsHeight);
    EXPECT_EQ(x.orientPointsWidth, y.orientPointsWidth);
    EXPECT_EQ(0, std::memcmp(x.orientPoints, y.orientPoints, sizeof x.orientPoints));
    EXPECT_EQ(0, std::memcmp(x.displayRect, y.displayRect, sizeof x.displayRect));
    EXPECT_EQ(0, std::memcmp(x.displayName, y.displayName, sizeof x.displayName));
    EXPECT_EQ(0, std::memcmp(x.penTrayStripRect, y.penTrayStripRect, sizeof x.penTrayStripRect));
    EXPECT_EQ(x.penTrayStripButtonCount, y.penTrayStripButtonCount);
    EXPECT_EQ(0, std::memcmp(x.displayStripRect, y.displayStripRect, sizeof x.displayStripRect));
    EXPECT_EQ(x.displayStripButtonCount, y.displayStripButtonCount);
    EXPECT_EQ(0, std::memcmp(x.customStripRect, y.customStripRect, sizeof x.customStripRect));
    EXPECT_EQ(0, std::memcmp(x.fullScaleCalData, y.fullScaleCalData, sizeof x.fullScaleCalData));
    EXPECT_EQ(x.isMouseAssistOn, y.isMouseAssistOn);
    EXPECT_EQ(x.isDoHover, y.isDoHover);
    EXPECT_EQ(x.doubleClickZoneSize, y.doubleClickZoneSize);
    EXPECT_EQ(x.mouseAssistDoubleClickEdge, y.mouseAssistDoubleClickEdge);
    EXPECT_EQ(x.isSwapHorizontal, y.isSwapHorizontal);
    EXPECT_EQ(x.isSwapVertical, y.isSwapVertical);
    EXPECT_EQ(x.isSwapAxis, y.isSwapAxis);
    EXPECT_EQ(x.isSwapAuto, y.isSwapAuto);
    EXPECT_EQ(x.orientPrecision, y.orientPrecision);
    EXPECT_EQ(x.isGestureRecognition, y.isGestureRecognition);
}

std::list<tagZBSDK_BOARD_SETTINGS> SampleBoardList()
{
    const std::vector<tagZBSDK_BOARD_SETTINGS> boards = SampleBoards();
    return {boards.begin(), boards.end()};
}

void CheckBoards(const std::list<tagZBSDK_BOARD_SETTINGS>& read)
{
    const std::vector<tagZBSDK_BOARD_SETTINGS> expected = SampleBoards();
    ASSERT_EQ(read.size(), expected.size());
    auto record = read.begin();
    for (const tagZBSDK_BOARD_SETTINGS& board : expected)
        ExpectSameBoard(*record++, board);
}

struct ContactValues {
    unsigned long window;
    ZBSDK_CONTACT_STATE state;
    unsigned long time;
    int pointer;
    float f[10];
};

const ContactValues kContacts[] = {
    {0x00400001, ZBSDK_CONTACT_DOWN, 123456, 3 * 256 + 2, {100.5f, 50.25f, 1, 2, 8, 9, 5, 6, 7, 8}},
    {0, ZBSDK_CONTACT_UP, 0xFFFFFFFF, 1, {-1, -2, 0, 0, 0.5f, 0.25f, 0, 0, 0, -8}},
};

CSmartPointer<MessageIntf> SampleContactMessage()
{
    CZBSDKContactList list;
    for (const ContactValues& c : kContacts)
        list.Add(CZBSDKContact(CZBSDKWnd(c.window), c.state, c.time, c.pointer, c.f[0], c.f[1], c.f[2], c.f[3],
                               c.f[4], c.f[5], c.f[6], c.f[7], c.f[8], c.f[9]));
    return CSmartPointer<MessageIntf>(new CMulitPointContactMessage(135, list));
}

void CheckContacts(CMulitPointContactMessage* message)
{
    CZBSDKContactList list;
    message->GetMulitPointContact(list);
    ASSERT_EQ(list.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        CZBSDKContact contact;
        ASSERT_TRUE(list.GetAt(i, contact));
        CZBSDKWnd window;
        ZBSDK_CONTACT_STATE state;
        unsigned long time;
        int pointer;
        float f[10];
        contact.GetContactData(window, state, time, pointer, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8],
                               f[9]);
        const ContactValues& c = kContacts[i];
        EXPECT_EQ(window.GetWindow(), c.window);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(pointer, c.pointer);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(f[k], c.f[k]) << "float " << k;
    }
}

// Edge points: top 2 x 2, bottom 0 x 5, left 2 x 1, right 1 x 3, values 9 8 7 6.
struct SampleEdges {
    float top[2][2] = {{1, 2}, {3, 4}};
    float left[2][1] = {{-1}, {-2}};
    float right[1][3] = {{0.5f, 0.25f, 0.125f}};
    float* topRows[2] = {top[0], top[1]};
    float* leftRows[2] = {left[0], left[1]};
    float* rightRows[1] = {right[0]};
    CEdgeOrientPoints points;

    SampleEdges()
    {
        points.m_sets[CEdgeOrientPoints::TOP_EDGE] = {topRows, 2, 2};
        points.m_sets[CEdgeOrientPoints::BOTTOM_EDGE] = {nullptr, 0, 5};
        points.m_sets[CEdgeOrientPoints::LEFT_EDGE] = {leftRows, 2, 1};
        points.m_sets[CEdgeOrientPoints::RIGHT_EDGE] = {rightRows, 1, 3};
        const float values[] = {9, 8, 7, 6};
        std::memcpy(points.m_values, values, sizeof values);
    }
};

void CheckEdges(CEdgeOrientPtsMessage* message)
{
    SampleEdges expected;
    CEdgeOrientPoints read;
    int board = 0;
    message->GetEdgeOrientData(&board, &read);
    EXPECT_EQ(board, 3);
    EXPECT_FALSE(read.m_ownsArrays);
    for (int edge = 0; edge < CEdgeOrientPoints::EDGE_COUNT; ++edge) {
        const CEdgeOrientPoints::PointSet& want = expected.points.m_sets[edge];
        const CEdgeOrientPoints::PointSet& got = read.m_sets[edge];
        EXPECT_EQ(got.m_rowCount, want.m_rowCount) << edge;
        EXPECT_EQ(got.m_columnCount, want.m_columnCount) << edge;
        EXPECT_EQ(got.m_ppRows == nullptr, want.m_ppRows == nullptr) << edge;
        for (int r = 0; want.m_ppRows && got.m_ppRows && r < want.m_rowCount; ++r)
            for (int c = 0; c < want.m_columnCount; ++c)
                EXPECT_EQ(got.m_ppRows[r][c], want.m_ppRows[r][c]) << edge << " " << r << " " << c;
    }
    EXPECT_EQ(0, std::memcmp(read.m_values, expected.points.m_values, sizeof read.m_values));
}

ZBSDK_DISPLAY_INFO_W SampleDisplay()
{
    tagZBSDK_ORIENT_PTS points[6];
    for (int k = 0; k < 6; ++k)
        points[k] = {k, k + 1, k + 2, k + 3};
    return ZBSDK_DISPLAY_INFO_W(1, 10, 20, 30, 40, 2, L"Projector", 3, 2, points);
}

void CheckDisplay(COrientDataMessage* message)
{
    const ZBSDK_DISPLAY_INFO_W want = SampleDisplay();
    const ZBSDK_DISPLAY_INFO_W got = message->GetOrientDataW();
    EXPECT_EQ(0, std::memcmp(&got, &want, sizeof got));
}

std::vector<CZBSDKCameraTargetList> SampleTargets()
{
    auto target = [](int index, float first, float second, int value) {
        CZBSDKCameraTarget t;
        t.m_index = index;
        t.m_firstPosition = first;
        t.m_secondPosition = second;
        t.m_value = value;
        return t;
    };
    std::vector<CZBSDKCameraTargetList> lists(3);
    lists[0].Add(target(0, 16384, 0.5f, 255));
    lists[0].Add(target(1, -1, 2, 0));
    lists[2].Add(target(0, 3, 4, 17));
    return lists;
}

void CheckTargets(CCameraTargetListsMessage* message)
{
    std::vector<CZBSDKCameraTargetList> got;
    message->GetCameraTargetLists(got);
    const std::vector<CZBSDKCameraTargetList> want = SampleTargets();
    EXPECT_EQ(message->GetBoardNumber(), 4);
    ASSERT_EQ(got.size(), want.size());
    for (size_t list = 0; list < want.size(); ++list) {
        ASSERT_EQ(got[list].GetCount(), want[list].GetCount());
        for (int i = 0; i < want[list].GetCount(); ++i) {
            CZBSDKCameraTarget a, b;
            got[list].GetAt(i, a);
            want[list].GetAt(i, b);
            EXPECT_EQ(a.m_index, b.m_index);
            EXPECT_EQ(a.m_firstPosition, b.m_firstPosition);
            EXPECT_EQ(a.m_secondPosition, b.m_secondPosition);
            EXPECT_EQ(a.m_value, b.m_value);
        }
    }
}

CVariableData AllTagsList()
{
    return CVariableData(11, CVariableData::DATA_TYPE_BYTE, 0xAB, CVariableData::DATA_TYPE_BOOLEAN, 1,
                         CVariableData::DATA_TYPE_CHAR_A, 'Z', CVariableData::DATA_TYPE_INT16, 0xBEEF,
                         CVariableData::DATA_TYPE_INT32, 0xDEADBEEFu, CVariableData::DATA_TYPE_FLOAT, 1.5,
                         CVariableData::DATA_TYPE_DOUBLE, -2.25, CVariableData::DATA_TYPE_STRING_A, "abc",
                         CVariableData::DATA_TYPE_MEMORYBUFFER, "\x01\x02\x03", 3L, CVariableData::DATA_TYPE_STRING_W,
                         L"w\u00e9", CVariableData::DATA_TYPE_CHAR_W, L'\u20ac');
}

void CheckAllTags(CVariableData* data)
{
    unsigned char byte = 0;
    bool flag = false;
    char c = 0;
    unsigned short shortValue = 0;
    uint32_t intValue = 0;
    float f = 0;
    double d = 0;
    char* narrow = nullptr;
    char* bytes = nullptr;
    long length = 0;
    wchar_t* wide = nullptr;
    wchar_t wc = 0;
    ASSERT_TRUE(data->GetData(11, CVariableData::DATA_TYPE_BYTE, &byte, CVariableData::DATA_TYPE_BOOLEAN, &flag,
                              CVariableData::DATA_TYPE_CHAR_A, &c, CVariableData::DATA_TYPE_INT16, &shortValue,
                              CVariableData::DATA_TYPE_INT32, &intValue, CVariableData::DATA_TYPE_FLOAT, &f,
                              CVariableData::DATA_TYPE_DOUBLE, &d, CVariableData::DATA_TYPE_STRING_A, &narrow,
                              CVariableData::DATA_TYPE_MEMORYBUFFER, &bytes, &length,
                              CVariableData::DATA_TYPE_STRING_W, &wide, CVariableData::DATA_TYPE_CHAR_W, &wc));
    std::unique_ptr<char[]> n(narrow), b(bytes);
    std::unique_ptr<wchar_t[]> w(wide);
    EXPECT_EQ(byte, 0xAB);
    EXPECT_TRUE(flag);
    EXPECT_EQ(c, 'Z');
    EXPECT_EQ(shortValue, 0xBEEF);
    EXPECT_EQ(intValue, 0xDEADBEEFu);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
    EXPECT_STREQ(narrow, "abc");
    ASSERT_EQ(length, 3);
    EXPECT_EQ(std::string(bytes, 3), std::string("\x01\x02\x03", 3));
    EXPECT_STREQ(wide, L"w\u00e9");
    EXPECT_EQ(wc, L'\u20ac');
}

void CheckSampleList(CVariableData* data)
{
    uint32_t number = 0;
    char* text = nullptr;
    bool flag = false;
    ASSERT_TRUE(data->GetData(3, CVariableData::DATA_TYPE_INT32, &number, CVariableData::DATA_TYPE_STRING_A, &text,
                              CVariableData::DATA_TYPE_BOOLEAN, &flag));
    std::unique_ptr<char[]> owned(text);
    EXPECT_EQ(number, 7u);
    EXPECT_STREQ(text, "abc");
    EXPECT_TRUE(flag);
}

const float kFloats[] = {1.5f, -0.25f, 3.0f};
const int kInts[] = {-1, 0, 65536};
const unsigned char kThreeBytes[] = {0x00, 0x7F, 0xFF};
const unsigned char kFourBytes[] = {'a', 'b', 'c', 'd'};
const wchar_t* const kUnicodeText = L"Tafel \u00e9\u20ac\U0001F600";

std::vector<SdkSample> BuildSamples()
{
    std::vector<SdkSample> s;
    s.push_back({"Empty", [] { return Make<CEmptyMessage>(101); }, [] { return Make<CEmptyMessage>(101); },
                 [](MessageIntf* m) { EXPECT_NE(As<CEmptyMessage>(m), nullptr); }});
    s.push_back({"Int", [] { return Make<CIntMessage>(7, 1); }, [] { return Make<CIntMessage>(7); },
                 [](MessageIntf* m) { EXPECT_EQ(As<CIntMessage>(m)->GetInt(), 1); }});
    s.push_back({"Long", [] { return Make<CLongMessage>(102, -2L); }, [] { return Make<CLongMessage>(102); },
                 [](MessageIntf* m) { EXPECT_EQ(As<CLongMessage>(m)->GetLong(), -2); }});
    s.push_back({"Boolean", [] { return Make<CBooleanMessage>(103, true); },
                 [] { return Make<CBooleanMessage>(103); },
                 [](MessageIntf* m) { EXPECT_TRUE(As<CBooleanMessage>(m)->GetBoolean()); }});
    s.push_back({"2Int", [] { return Make<C2IntMessage>(104, -1, 0x12345678); },
                 [] { return Make<C2IntMessage>(104); },
                 [](MessageIntf* m) {
                     int a = 0, b = 0;
                     As<C2IntMessage>(m)->Get2IntData(&a, &b);
                     EXPECT_EQ(a, -1);
                     EXPECT_EQ(b, 0x12345678);
                 }});
    s.push_back({"3Int", [] { return Make<C3IntMessage>(105, 1, -2, 3); }, [] { return Make<C3IntMessage>(105); },
                 [](MessageIntf* m) {
                     int a = 0, b = 0, c = 0;
                     As<C3IntMessage>(m)->Get3IntData(&a, &b, &c);
                     EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({1, -2, 3}));
                 }});
    s.push_back({"3UC", [] { return Make<C3UCMessage>(106, 0, 0x7F, 0xFF); }, [] { return Make<C3UCMessage>(106); },
                 [](MessageIntf* m) {
                     unsigned char a = 1, b = 0, c = 0;
                     As<C3UCMessage>(m)->Get3UCData(&a, &b, &c);
                     EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({0, 0x7F, 0xFF}));
                 }});
    s.push_back({"5D", [] { return Make<C5DMessage>(107, 1.0, 0.0, -2.5, 0.1, 1e-300); },
                 [] { return Make<C5DMessage>(107); },
                 [](MessageIntf* m) {
                     double v[5] = {};
                     As<C5DMessage>(m)->Get5DData(&v[0], &v[1], &v[2], &v[3], &v[4]);
                     EXPECT_EQ(std::vector<double>(v, v + 5), std::vector<double>({1.0, 0.0, -2.5, 0.1, 1e-300}));
                 }});
    s.push_back({"1i1b", [] { return Make<C1i1bMessage>(108, 42, true); }, [] { return Make<C1i1bMessage>(108); },
                 [](MessageIntf* m) {
                     int a = 0;
                     bool b = false;
                     As<C1i1bMessage>(m)->Get1i1bData(&a, &b);
                     EXPECT_EQ(a, 42);
                     EXPECT_TRUE(b);
                 }});
    s.push_back({"5i1ui", [] { return Make<C5i1uiMessage>(109, 1, 2, 3, 4, 5, 0xDEADBEEFul); },
                 [] { return Make<C5i1uiMessage>(109); },
                 [](MessageIntf* m) {
                     int v[5] = {};
                     unsigned long window = 0;
                     As<C5i1uiMessage>(m)->Get5iHwndMessageData(&v[0], &v[1], &v[2], &v[3], &v[4], &window);
                     EXPECT_EQ(std::vector<int>(v, v + 5), std::vector<int>({1, 2, 3, 4, 5}));
                     EXPECT_EQ(window, 0xDEADBEEFul);
                 }});
    s.push_back({"String", [] { return Make<CStringMessage>(110, kUnicodeText); },
                 [] { return Make<CStringMessage>(110); },
                 [](MessageIntf* m) { EXPECT_STREQ(As<CStringMessage>(m)->GetStringW(), kUnicodeText); }});
    s.push_back({"1i1String", [] { return Make<C1i1StringMessage>(111, 9, L"abc"); },
                 [] { return Make<C1i1StringMessage>(111); },
                 [](MessageIntf* m) {
                     auto* message = As<C1i1StringMessage>(m);
                     EXPECT_EQ(message->GetInt1(), 9);
                     EXPECT_STREQ(message->GetStringW(), L"abc");
                     EXPECT_STREQ(message->GetStringA(), "abc");
                 }});
    s.push_back({"2i1String", [] { return Make<C2i1StringMessage>(112, -9, 10, L"board"); },
                 [] { return Make<C2i1StringMessage>(112); },
                 [](MessageIntf* m) {
                     auto* message = As<C2i1StringMessage>(m);
                     EXPECT_EQ(message->GetInt1(), -9);
                     EXPECT_EQ(message->GetInt2(), 10);
                     EXPECT_STREQ(message->GetStringW(), L"board");
                 }});
    s.push_back({"2i1bString", [] { return Make<C2i1bStringMessage>(113, 1, 2, 3, true, L"pen"); },
                 [] { return Make<C2i1bStringMessage>(113); },
                 [](MessageIntf* m) {
                     int a = 0, b = 0, c = 0;
                     bool flag = false;
                     wchar_t text[8] = {};
                     As<C2i1bStringMessage>(m)->Get2i1bStringDataW(&a, &b, &c, &flag, text, 8);
                     EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({1, 2, 3}));
                     EXPECT_TRUE(flag);
                     EXPECT_STREQ(text, L"pen");
                 }});
    s.push_back({"FloatArray", [] { return Make<CFloatArrayMessage>(114, kFloats, 3); },
                 [] { return Make<CFloatArrayMessage>(114); },
                 [](MessageIntf* m) {
                     float v[3] = {};
                     auto* message = As<CFloatArrayMessage>(m);
                     EXPECT_EQ(message->GetSize(), 3);
                     message->GetFloatArray(v, 3);
                     EXPECT_EQ(std::vector<float>(v, v + 3), std::vector<float>(kFloats, kFloats + 3));
                 }});
    s.push_back({"VariableInt", [] { return Make<CVariableIntMessage>(115, 3, 7, -8, 9); },
                 [] { return Make<CVariableIntMessage>(115, 3, 0, 0, 0); },
                 [](MessageIntf* m) {
                     int a = 0, b = 0, c = 0;
                     As<CVariableIntMessage>(m)->GetVariableIntData(3, &a, &b, &c);
                     EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({7, -8, 9}));
                 }});
    s.push_back({"2IBuf", [] { return Make<C2IBufMessage>(116, 1, 2, kThreeBytes, 3); },
                 [] { return Make<C2IBufMessage>(116); },
                 [](MessageIntf* m) {
                     int a = 0, b = 0, length = 3;
                     unsigned char bytes[3] = {};
                     As<C2IBufMessage>(m)->Get2IBufData(&a, &b, bytes, &length);
                     EXPECT_EQ(a, 1);
                     EXPECT_EQ(b, 2);
                     EXPECT_EQ(0, std::memcmp(bytes, kThreeBytes, 3));
                 }});
    s.push_back({"Buf2UC", [] { return Make<CBuf2UCMessage>(117, kFourBytes, 4, 5, 6); },
                 [] { return Make<CBuf2UCMessage>(117); },
                 [](MessageIntf* m) {
                     unsigned char bytes[4] = {}, a = 0, b = 0;
                     int length = 4;
                     As<CBuf2UCMessage>(m)->GetBuf2UCData(bytes, &length, &a, &b);
                     EXPECT_EQ(0, std::memcmp(bytes, kFourBytes, 4));
                     EXPECT_EQ(a, 5);
                     EXPECT_EQ(b, 6);
                 }});
    s.push_back({"EmptyRequest", [] { return WithBlockingID(new CEmptyRequestMessage(118, 119), 0x01020304); },
                 [] { return Make<CEmptyRequestMessage>(118, 119); },
                 [](MessageIntf* m) { EXPECT_EQ(BlockingIDOf(m), 0x01020304ul); }});
    s.push_back({"StringRequest",
                 [] { return WithBlockingID(new CStringRequestMessage(120, 121, L"query"), 0x0A0B0C0D); },
                 [] { return Make<CStringRequestMessage>(120, 121); },
                 [](MessageIntf* m) {
                     EXPECT_EQ(BlockingIDOf(m), 0x0A0B0C0Dul);
                     EXPECT_STREQ(As<CStringRequestMessage>(m)->GetStringW(), L"query");
                 }});
    s.push_back({"VariableIntRequest",
                 [] { return WithBlockingID(new CVariableIntRequestMessage(122, 123, 2, 1, 2), 0x11223344); },
                 [] { return Make<CVariableIntRequestMessage>(122, 123, 2, 0, 0); },
                 [](MessageIntf* m) {
                     int a = 0, b = 0;
                     As<CVariableIntRequestMessage>(m)->GetVariableIntData(2, &a, &b);
                     EXPECT_EQ(BlockingIDOf(m), 0x11223344ul);
                     EXPECT_EQ(std::vector<int>({a, b}), std::vector<int>({1, 2}));
                 }});
    s.push_back({"EmptyResponse", [] { return Make<CEmptyResponseMessage>(124, 0xFEDCBA98ul); },
                 [] { return Make<CEmptyResponseMessage>(124, 0ul); },
                 [](MessageIntf* m) { EXPECT_EQ(BlockingIDOf(m), 0xFEDCBA98ul); }});
    s.push_back({"StringResponse", [] { return Make<CStringResponseMessage>(125, 5ul, L"reply \u00fc"); },
                 [] { return Make<CStringResponseMessage>(125, 0ul); },
                 [](MessageIntf* m) {
                     EXPECT_EQ(BlockingIDOf(m), 5ul);
                     EXPECT_STREQ(As<CStringResponseMessage>(m)->GetStringW(), L"reply \u00fc");
                 }});
    s.push_back({"IntArrayResponse", [] { return Make<CIntArrayResponseMessage>(126, 6, kInts, 3); },
                 [] { return Make<CIntArrayResponseMessage>(126); },
                 [](MessageIntf* m) {
                     int v[3] = {};
                     As<CIntArrayResponseMessage>(m)->GetIntArray(v, 3);
                     EXPECT_EQ(BlockingIDOf(m), 6ul);
                     EXPECT_EQ(std::vector<int>(v, v + 3), std::vector<int>(kInts, kInts + 3));
                 }});
    s.push_back({"VariableIntResponse",
                 [] { return Make<CVariableIntResponseMessage>(127, 7ul, 4, 100, 200, 300, 400); },
                 [] { return Make<CVariableIntResponseMessage>(127, 0ul, 4, 0, 0, 0, 0); },
                 [](MessageIntf* m) {
                     int v[4] = {};
                     As<CVariableIntResponseMessage>(m)->GetVariableIntData(4, &v[0], &v[1], &v[2], &v[3]);
                     EXPECT_EQ(BlockingIDOf(m), 7ul);
                     EXPECT_EQ(std::vector<int>(v, v + 4), std::vector<int>({100, 200, 300, 400}));
                 }});
    s.push_back({"VariableDataAsync",
                 [] {
                     const CVariableData data = AllTagsList();
                     return Make<CVariableDataAsyncMessage>(128, &data);
                 },
                 [] { return Make<CVariableDataAsyncMessage>(128); },
                 [](MessageIntf* m) { CheckAllTags(As<CVariableDataAsyncMessage>(m)->GetVariableData()); }});
    s.push_back({"VariableDataRequest",
                 [] {
                     const CVariableData data(3, CVariableData::DATA_TYPE_INT32, 7, CVariableData::DATA_TYPE_STRING_A,
                                              "abc", CVariableData::DATA_TYPE_BOOLEAN, 1);
                     return WithBlockingID(new CVariableDataRequestMessage(129, 130, &data), 0x55);
                 },
                 [] { return Make<CVariableDataRequestMessage>(129, 130); },
                 [](MessageIntf* m) {
                     EXPECT_EQ(BlockingIDOf(m), 0x55ul);
                     CheckSampleList(As<CVariableDataRequestMessage>(m)->GetVariableData());
                 }});
    s.push_back({"VariableDataResponse", [] { return Make<CVariableDataResponseMessage>(131, 0x66ul); },
                 [] { return Make<CVariableDataResponseMessage>(131, 0ul); },
                 [](MessageIntf* m) {
                     EXPECT_EQ(BlockingIDOf(m), 0x66ul);
                     EXPECT_EQ(As<CVariableDataResponseMessage>(m)->GetVariableData()->GetNumberOfArguments(), 0);
                 }});
    s.push_back({"Tool", [] { return Make<CToolMessage>(132, 2, 3, 0x00112233ul, 0.5f, 0x00445566ul, 1.0f, 7); },
                 [] { return Make<CToolMessage>(132); },
                 [](MessageIntf* m) {
                     int board = 0, type = 0, width = 0;
                     unsigned long colour = 0, fill = 0;
                     float opacity = 0, fillOpacity = 0;
                     As<CToolMessage>(m)->GetToolData(&board, &type, &colour, &opacity, &fill, &fillOpacity, &width);
                     EXPECT_EQ(board, 2);
                     EXPECT_EQ(type, 3);
                     EXPECT_EQ(colour, 0x00112233ul);
                     EXPECT_EQ(opacity, 0.5f);
                     EXPECT_EQ(fill, 0x00445566ul);
                     EXPECT_EQ(fillOpacity, 1.0f);
                     EXPECT_EQ(width, 7);
                 }});
    s.push_back({"BoardSettings",
                 [] {
                     const auto boards = SampleBoardList();
                     return Make<CBoardSettingsMessage>(133, &boards);
                 },
                 [] { return Make<CBoardSettingsMessage>(133); },
                 [](MessageIntf* m) { CheckBoards(As<CBoardSettingsMessage>(m)->GetData()); }, 16 * (71 + 80),
                 {{5, 4}, {191, 2}}});
    s.push_back({"BoardSettingsResponse", [] { return Make<CBoardSettingsResponseMessage>(134, 9ul); },
                 [] { return Make<CBoardSettingsResponseMessage>(134); },
                 [](MessageIntf* m) {
                     EXPECT_EQ(BlockingIDOf(m), 9ul);
                     EXPECT_TRUE(As<CBoardSettingsResponseMessage>(m)->GetData().empty());
                 }});
    s.push_back({"MulitPointContact", SampleContactMessage,
                 [] { return Make<CMulitPointContactMessage>(135); },
                 [](MessageIntf* m) { CheckContacts(As<CMulitPointContactMessage>(m)); }, 0, {{5, 4}, {9, 4}}});
    s.push_back({"EdgeOrientPts",
                 [] {
                     SampleEdges edges;
                     return Make<CEdgeOrientPtsMessage>(136, 3, &edges.points);
                 },
                 [] { return Make<CEdgeOrientPtsMessage>(136); },
                 [](MessageIntf* m) { CheckEdges(As<CEdgeOrientPtsMessage>(m)); }, 0,
                 {{9, 4}, {13, 4}, {33, 4}, {41, 4}, {45, 4}, {57, 4}, {61, 4}}});
    s.push_back({"OrientData", [] { return Make<COrientDataMessage>(137, SampleDisplay()); },
                 [] { return Make<COrientDataMessage>(137); },
                 [](MessageIntf* m) { CheckDisplay(As<COrientDataMessage>(m)); }, 16 * 74, {{29, 2}}});
    s.push_back({"CameraTargetLists", [] { return Make<CCameraTargetListsMessage>(138, 4, SampleTargets()); },
                 [] { return Make<CCameraTargetListsMessage>(138); },
                 [](MessageIntf* m) { CheckTargets(As<CCameraTargetListsMessage>(m)); }, 0,
                 {{9, 4}, {13, 4}, {49, 4}, {53, 4}}});

    auto counts = [&s](const char* name, std::vector<std::pair<size_t, int>> offsets) {
        for (SdkSample& sample : s)
            if (std::string(sample.name) == name)
                sample.counts = std::move(offsets);
    };
    counts("String", {{5, 2}});
    counts("1i1String", {{9, 2}});
    counts("2i1String", {{13, 2}});
    counts("2i1bString", {{18, 2}});
    counts("FloatArray", {{5, 4}});
    counts("2IBuf", {{13, 4}, {20, 4}});
    counts("Buf2UC", {{5, 4}, {13, 4}});
    counts("StringRequest", {{9, 2}});
    counts("StringResponse", {{9, 2}});
    counts("IntArrayResponse", {{9, 4}});
    counts("VariableDataAsync", {{5, 4}, {9, 4}});
    counts("VariableDataRequest", {{9, 4}, {13, 4}});
    return s;
}

}  // namespace

const std::vector<SdkSample>& SdkSamples()
{
    static const std::vector<SdkSample> samples = BuildSamples();
    return samples;
}

const std::map<std::string, std::string>& SdkExpectedBytes()
{
    static const std::map<std::string, std::string> bytes = [] {
        std::map<std::string, std::string> read;
        std::ifstream file(std::string(ZB_TEST_SOURCE_DIR) + "/data/sdk_messages.hex");
        std::string name, hex;
        while (file >> name >> hex)
            read[name] = FromHex(hex);
        return read;
    }();
    return bytes;
}
