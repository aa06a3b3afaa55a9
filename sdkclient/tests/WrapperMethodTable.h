#pragma once
// Every method of the five wrappers as one table row: the request it sends, what kind of result
// it gives and a call with plain arguments, for the tests against the stand-in and against the
// real service.

#include <functional>
#include <vector>

#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace wrappermethods {

// What a method does, as its table row says: Request and Question go to the service and pass
// the core's result; Value answers the reply's value (0 when the call fails); Cached and
// CachedValue are answered from the board list (-3 and 0 without a connection); Zero answers 0
// also without a connection (the core keeps what it sends); Flush, Presence and Annotation are
// sent without a connection test; Local methods are tested elsewhere.
enum Kind { Request, Question, Value, Cached, CachedValue, Zero, Flush, Presence, Annotation, Local };

// How the stand-in answers a question.
enum class Reply { Nothing, Int1, Int2, Int4, Text, Found, Double, Uint32, WideText, FiveInts, IntArray, WindowBuffer };

struct Wrappers {
    explicit Wrappers(bool privateCore) : main(privateCore) {}
    CZBSDK2 main;
    CZBSDK2Advanced advanced{&main};
    CZBSDK2Test test{&main};
    CZBSDK2BoardSettings boardSettings{&main};
    CZBSDK2Diag diag{&main};
};

// Outputs and inputs the calls need.
struct Scratch {
    int i[8] = {};
    unsigned int u = 0;
    double d = 0;
    bool b = false;
    bool flags[2] = {};
    CZBSDKStringT<char> a;
    CZBSDKStringT<wchar_t> w;
    CZBSDKWnd wnd{0x700};
    CZBSDKWnd* windows = nullptr;
    _ZBSDK_WND_LIST_EX* records = nullptr;
    unsigned char bytes[4] = {1, 2, 3, 4};
    tagZBSDK_ORIENT_PTS points[1];
    _ZBSDK_SENSOR_COLUMNS columns[1];
    _ZBSDK_FPOINT fpoints[1];
    CEdgeOrientPoints edges;
    ZBSDK_DISPLAY_INFO_W info{1, 0};
};

struct Row {
    const char* method;
    int id;  // the request it sends, 0 for none
    Kind kind;
    Reply reply;
    long long value;  // what a Value method answers when the stand-in answers 7
    std::function<long long(Wrappers&, Scratch&)> call;
};

// The rows, grouped by wrapper.
std::vector<Row> Rows();

}  // namespace wrappermethods
