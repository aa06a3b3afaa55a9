#pragma once
// The board SDK's catalogue, shared by the service and the client library: every message offset
// in use with its kind and, for a blocking request and its reply, the other one's offset. An id
// is CMessageConstants::USER_MESSAGE_BASE_ID plus the offset, so the whole SDK id space moves
// with the base. Offsets the catalogue does not list are not used. (The messaging layer's
// constants header is header-only; every user of the catalogue links the messaging layer.)

#include <cstdint>

#include "CMessageConstants.h"

namespace ZBSDKCatalogue {

enum Kind : uint8_t {
    REQUEST,            // client to service, nothing back
    BLOCKING_REQUEST,   // client to service, answered by its reply
    REPLY,              // service to client, answering a blocking request
    EVENT,              // service to clients
    REQUEST_AND_EVENT,  // both directions
    LOCAL,              // a client's message to itself
};

struct Entry {
    int offset;
    Kind kind;
    int pairOffset;  // the reply of a blocking request, the request of a reply; -1 otherwise
};

// Offsets run from 0 to this one.
constexpr int LAST_OFFSET = 332;
// Entries of a dispatch table: every SDK id is below it.
constexpr int TABLE_SIZE = CMessageConstants::USER_MESSAGE_BASE_ID + LAST_OFFSET + 1;

// The message id of an offset.
constexpr int Id(int offset)
{
    return CMessageConstants::USER_MESSAGE_BASE_ID + offset;
}

// Every listed offset, in order.
constexpr Entry ENTRIES[] = {
    {1, BLOCKING_REQUEST, 2},
    {2, REPLY, 1},
    {3, BLOCKING_REQUEST, 4},
    {4, REPLY, 3},
    {5, EVENT, -1},
    {6, REQUEST_AND_EVENT, -1},
    {7, EVENT, -1},
    {8, EVENT, -1},
    {9, REQUEST, -1},
    {10, REQUEST_AND_EVENT, -1},
    {11, BLOCKING_REQUEST, 12},
    {12, REPLY, 11},
    {13, BLOCKING_REQUEST, 14},
    {14, REPLY, 13},
    {15, EVENT, -1},
    {16, REQUEST, -1},
    {17, BLOCKING_REQUEST, 18},
    {18, REPLY, 17},
    {19, REQUEST, -1},
    {20, REQUEST_AND_EVENT, -1},
    {21, REQUEST, -1},
    {22, REQUEST, -1},
    {50, REQUEST, -1},
    {51, REQUEST, -1},
    {52, EVENT, -1},
    {53, EVENT, -1},
    {54, EVENT, -1},
    {55, REQUEST, -1},
    {56, EVENT, -1},
    {57, EVENT, -1},
    {58, EVENT, -1},
    {59, REQUEST, -1},
    {60, REQUEST, -1},
    {61, EVENT, -1},
    {62, EVENT, -1},
    {63, REQUEST, -1},
    {64, EVENT, -1},
    {65, REQUEST, -1},
    {66, REQUEST, -1},
    {67, EVENT, -1},
    {68, EVENT, -1},
    {69, EVENT, -1},
    {70, EVENT, -1},
    {71, EVENT, -1},
    {72, EVENT, -1},
    {73, REQUEST, -1},
    {74, EVENT, -1},
    {75, REQUEST, -1},
    {76, EVENT, -1},
    {77, REQUEST, -1},
    {78, EVENT, -1},
    {79, REQUEST, -1},
    {80, EVENT, -1},
    {81, REQUEST, -1},
    {82, EVENT, -1},
    {83, REQUEST, -1},
    {84, EVENT, -1},
    {85, REQUEST, -1},
    {86, EVENT, -1},
    {87, REQUEST, -1},
    {88, EVENT, -1},
    {89, BLOCKING_REQUEST, 90},
    {90, REPLY, 89},
    {91, REQUEST, -1},
    {92, REQUEST, -1},
    {93, REQUEST, -1},
    {94, REQUEST, -1},
    {95, REQUEST, -1},
    {96, REQUEST, -1},
    {97, REQUEST, -1},
    {98, REQUEST, -1},
    {99, EVENT, -1},
    {100, REQUEST, -1},
    {101, REQUEST, -1},
    {102, EVENT, -1},
    {103, REQUEST, -1},
    {104, REQUEST, -1},
    {105, REQUEST, -1},
    {106, REQUEST, -1},
    {107, EVENT, -1},
    {108, EVENT, -1},
    {109, REQUEST, -1},
    {110, REQUEST, -1},
    {111, REQUEST, -1},
    {112, EVENT, -1},
    {113, EVENT, -1},
    {114, BLOCKING_REQUEST, 115},
    {115, REPLY, 114},
    {116, REQUEST, -1},
    {117, REQUEST, -1},
    {118, EVENT, -1},
    {119, REQUEST, -1},
    {120, REQUEST, -1},
    {121, EVENT, -1},
    {122, REQUEST, -1},
    {123, REQUEST, -1},
    {124, EVENT, -1},
    {125, REQUEST, -1},
    {126, REQUEST_AND_EVENT, -1},
    {127, REQUEST_AND_EVENT, -1},
    {128, REQUEST, -1},
    {129, REQUEST, -1},
    {130, EVENT, -1},
    {131, EVENT, -1},
    {132, EVENT, -1},
    {133, REQUEST_AND_EVENT, -1},
    {134, REQUEST, -1},
    {135, EVENT, -1},
    {136, EVENT, -1},
    {137, EVENT, -1},
    {138, REQUEST_AND_EVENT, -1},
    {139, REQUEST, -1},
    {140, BLOCKING_REQUEST, 141},
    {141, REPLY, 140},
    {142, EVENT, -1},
    {143, REQUEST, -1},
    {144, BLOCKING_REQUEST, 145},
    {145, REPLY, 144},
    {146, REQUEST, -1},
    {147, BLOCKING_REQUEST, 148},
    {148, REPLY, 147},
    {149, BLOCKING_REQUEST, 150},
    {150, REPLY, 149},
    {151, BLOCKING_REQUEST, 152},
    {152, REPLY, 151},
    {153, REQUEST, -1},
    {154, REQUEST, -1},
    {155, EVENT, -1},
    {156, REQUEST, -1},
    {157, REQUEST_AND_EVENT, -1},
    {158, EVENT, -1},
    {159, REQUEST, -1},
    {160, REQUEST, -1},
    {161, REQUEST, -1},
    {162, EVENT, -1},
    {163, BLOCKING_REQUEST, 164},
    {164, REPLY, 163},
    {165, REQUEST, -1},
    {166, REQUEST, -1},
    {167, BLOCKING_REQUEST, 168},
    {168, REPLY, 167},
    {169, REQUEST, -1},
    {170, REQUEST, -1},
    {171, BLOCKING_REQUEST, 172},
    {172, REPLY, 171},
    {173, REQUEST, -1},
    {174, BLOCKING_REQUEST, 175},
    {175, REPLY, 174},
    {176, BLOCKING_REQUEST, 177},
    {177, REPLY, 176},
    {178, EVENT, -1},
    {179, BLOCKING_REQUEST, 180},
    {180, REPLY, 179},
    {181, REQUEST, -1},
    {182, REQUEST, -1},
    {184, REQUEST, -1},
    {185, REQUEST, -1},
    {186, BLOCKING_REQUEST, 187},
    {187, REPLY, 186},
    {188, BLOCKING_REQUEST, 189},
    {189, REPLY, 188},
    {190, BLOCKING_REQUEST, 191},
    {191, REPLY, 190},
    {192, BLOCKING_REQUEST, 193},
    {193, REPLY, 192},
    {194, BLOCKING_REQUEST, 195},
    {195, REPLY, 194},
    {196, BLOCKING_REQUEST, 197},
    {197, REPLY, 196},
    {198, BLOCKING_REQUEST, 199},
    {199, REPLY, 198},
    {200, BLOCKING_REQUEST, 201},
    {201, REPLY, 200},
    {202, BLOCKING_REQUEST, 203},
    {203, REPLY, 202},
    {204, BLOCKING_REQUEST, 205},
    {205, REPLY, 204},
    {206, REQUEST, -1},
    {207, REQUEST, -1},
    {208, BLOCKING_REQUEST, 209},
    {209, REPLY, 208},
    {210, BLOCKING_REQUEST, 211},
    {211, REPLY, 210},
    {212, BLOCKING_REQUEST, 213},
    {213, REPLY, 212},
    {214, REQUEST, -1},
    {215, REQUEST, -1},
    {216, REQUEST, -1},
    {217, LOCAL, -1},
    {218, REQUEST, -1},
    {219, BLOCKING_REQUEST, 220},
    {220, REPLY, 219},
    {221, EVENT, -1},
    {222, REQUEST, -1},
    {223, REQUEST, -1},
    {224, REQUEST, -1},
    {225, BLOCKING_REQUEST, 226},
    {226, REPLY, 225},
    {227, BLOCKING_REQUEST, 228},
    {228, REPLY, 227},
    {229, REQUEST, -1},
    {230, BLOCKING_REQUEST, 231},
    {231, REPLY, 230},
    {232, REQUEST, -1},
    {233, REQUEST, -1},
    {234, BLOCKING_REQUEST, 235},
    {235, REPLY, 234},
    {236, REQUEST, -1},
    {237, REQUEST, -1},
    {238, EVENT, -1},
    {239, REQUEST, -1},
    {241, REQUEST, -1},
    {242, BLOCKING_REQUEST, 243},
    {243, REPLY, 242},
    {244, REQUEST, -1},
    {245, BLOCKING_REQUEST, 246},
    {246, REPLY, 245},
    {247, REQUEST, -1},
    {248, REQUEST, -1},
    {249, BLOCKING_REQUEST, 250},
    {250, REPLY, 249},
    {251, EVENT, -1},
    {252, REQUEST, -1},
    {254, BLOCKING_REQUEST, 255},
    {255, REPLY, 254},
    {256, EVENT, -1},
    {257, BLOCKING_REQUEST, 258},
    {258, REPLY, 257},
    {259, REQUEST_AND_EVENT, -1},
    {260, BLOCKING_REQUEST, 261},
    {261, REPLY, 260},
    {262, BLOCKING_REQUEST, 263},
    {263, REPLY, 262},
    {264, EVENT, -1},
    {265, BLOCKING_REQUEST, 266},
    {266, REPLY, 265},
    {267, EVENT, -1},
    {268, REQUEST, -1},
    {269, BLOCKING_REQUEST, 270},
    {270, REPLY, 269},
    {271, BLOCKING_REQUEST, 272},
    {272, REPLY, 271},
    {273, REQUEST, -1},
    {274, EVENT, -1},
    {275, REQUEST, -1},
    {276, REQUEST, -1},
    {277, REQUEST, -1},
    {278, REQUEST, -1},
    {279, REQUEST, -1},
    {280, EVENT, -1},
    {281, BLOCKING_REQUEST, 282},
    {282, REPLY, 281},
    {283, REQUEST, -1},
    {284, REQUEST, -1},
    {285, REQUEST, -1},
    {286, REQUEST, -1},
    {287, REQUEST, -1},
    {288, BLOCKING_REQUEST, 289},
    {289, REPLY, 288},
    {290, REQUEST, -1},
    {291, EVENT, -1},
    {292, REQUEST, -1},
    {293, EVENT, -1},
    {294, REQUEST, -1},
    {295, REQUEST, -1},
    {296, REQUEST, -1},
    {297, EVENT, -1},
    {298, EVENT, -1},
    {299, REQUEST, -1},
    {300, REQUEST, -1},
    {301, REQUEST, -1},
    {302, REQUEST, -1},
    {303, REQUEST, -1},
    {304, EVENT, -1},
    {305, EVENT, -1},
    {306, EVENT, -1},
    {307, EVENT, -1},
    {308, EVENT, -1},
    {309, EVENT, -1},
    {310, REQUEST_AND_EVENT, -1},
    {311, REQUEST, -1},
    {312, EVENT, -1},
    {313, EVENT, -1},
    {314, REQUEST, -1},
    {315, BLOCKING_REQUEST, 316},
    {316, REPLY, 315},
    {317, REQUEST, -1},
    {318, REQUEST, -1},
    {319, EVENT, -1},
    {320, EVENT, -1},
    {321, BLOCKING_REQUEST, 322},
    {322, REPLY, 321},
    {323, REQUEST, -1},
    {324, REQUEST, -1},
    {325, BLOCKING_REQUEST, 326},
    {326, REPLY, 325},
    {327, EVENT, -1},
    {328, REQUEST, -1},
    {329, REQUEST, -1},
    {330, REQUEST, -1},
    {331, EVENT, -1},
    {332, EVENT, -1},
};

// The entry of a message id; null for an id the SDK does not use.
constexpr const Entry* Find(int id)
{
    for (const Entry& entry : ENTRIES)
        if (Id(entry.offset) == id)
            return &entry;
    return nullptr;
}

// Whether the id is a request to the service (blocking or not). The catalogue's view: the
// service's server answers only the requests it has a reader for.
constexpr bool ServiceReads(int id)
{
    const Entry* entry = Find(id);
    return entry && (entry->kind == REQUEST || entry->kind == BLOCKING_REQUEST || entry->kind == REQUEST_AND_EVENT);
}

// Whether the service writes events of the id.
constexpr bool ServiceWrites(int id)
{
    const Entry* entry = Find(id);
    return entry && (entry->kind == EVENT || entry->kind == REQUEST_AND_EVENT);
}

// The reply id of a blocking request; -1 for any other id.
constexpr int ReplyOf(int id)
{
    const Entry* entry = Find(id);
    return entry && entry->kind == BLOCKING_REQUEST ? Id(entry->pairOffset) : -1;
}

}  // namespace ZBSDKCatalogue
