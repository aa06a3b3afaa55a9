#pragma once
// The board SDK's records, shared by the SDK server and the SDK client library. Every field that
// travels as 32 bits is 32 bits here too; the layouts and sizes are fixed (see the checks below).

#include <cstddef>
#include <cstdint>

// State of a contact in SDK events.
enum ZBSDK_CONTACT_STATE : int32_t {
    ZBSDK_CONTACT_NONE = 0,
    ZBSDK_CONTACT_DOWN = 1,
    ZBSDK_CONTACT_MOVE = 2,
    ZBSDK_CONTACT_UP = 3,
    ZBSDK_CONTACT_HOVER = 4,
};

// Which contacts of a board an application captures.
enum ZBSDK_CAPTURE_FLAG : int32_t {
    ZB_CF_NONE = 0,
    ZB_CF_CAPTURE_PEN = 1,     // contacts that carry a tool
    ZB_CF_CAPTURE_FINGER = 2,  // contacts without a tool
    ZB_CF_CAPTURE_ALL = 3,
};

// Connection state of a board record.
enum ZB_BOARD_STATUS : int32_t {
    ZB_BOARD_OPEN = 0,
    ZB_BOARD_CLOSED = 1,
    ZB_BOARD_DEVICE_IN_USE = 2,
    ZB_BOARD_DEVICE_NOT_FOUND = 3,
    ZB_BOARD_DEVICE_NOT_PRESENT = 4,
    ZB_BOARD_NO_DATA = 5,
    ZB_BOARD_ANALYZING_DATA = 6,
    ZB_BOARD_NOT_RESPONDING = 7,
    ZB_BOARD_DISABLED = 8,
    ZB_BOARD_USB_UNPLUGGED = 9,
    ZB_BOARD_ERROR = 10,
    ZB_BOARD_CALIBRATION_NEEDED = 11,
    ZB_BOARD_OPEN_PRIVATE = 12,
    ZB_BOARD_LIMITED_FUNCTIONALITY = 13,
};

// Orientation points held by one record.
constexpr int ZBSDK_MAX_ORIENT_POINTS = 80;
// Characters of a display name, terminator included.
constexpr int ZBSDK_DISPLAY_NAME_LENGTH = 32;

// Number of orientation points a grid of rows x columns uses: the product, 0 when it is below
// 1, at most ZBSDK_MAX_ORIENT_POINTS. Never overflows.
int ZBSDKOrientPointCount(int rows, int columns);
// Copies at most ZBSDK_DISPLAY_NAME_LENGTH - 1 characters of a text (null: none) into a name
// and fills the rest of it with terminators.
void ZBSDKCopyDisplayName(wchar_t (&name)[ZBSDK_DISPLAY_NAME_LENGTH], const wchar_t* text);

// One orientation point.
struct tagZBSDK_ORIENT_PTS {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t RX = 0;
    int32_t RY = 0;
};

// A pen-tray or toolbar tool. Colours are 0x00BBGGRR.
struct tagZBSDK_TOOL {
    int32_t boardNumber = 0;  // 0 for the floating tools
    int32_t toolType = 0;
    int32_t width = 0;
    uint32_t colour = 0;
    uint32_t fillColour = 0;
    float opacity = 0;
    float fillOpacity = 0;
};

// One board's settings. Every field starts at 0.
struct tagZBSDK_BOARD_SETTINGS {
    int32_t changeMask = 0;  // the fields a client wants changed
    int32_t boardNumber = 0;
    uint8_t modelNumber = 0;
    ZB_BOARD_STATUS status = ZB_BOARD_OPEN;
    bool isProjected = false;
    int32_t orientPointsHeight = 0;  // vertical point count
    int32_t orientPointsWidth = 0;   // horizontal point count
    tagZBSDK_ORIENT_PTS orientPoints[ZBSDK_MAX_ORIENT_POINTS] = {};
    int32_t displayRect[4] = {};  // top, left, bottom, right
    wchar_t displayName[ZBSDK_DISPLAY_NAME_LENGTH] = {};
    int32_t penTrayStripRect[4] = {};
    int32_t penTrayStripButtonCount = 0;
    int32_t displayStripRect[4] = {};
    int32_t displayStripButtonCount = 0;
    int32_t customStripRect[4] = {};
    int32_t fullScaleCalData[4] = {};
    bool isMouseAssistOn = false;
    int32_t isDoHover = 0;
    int32_t doubleClickZoneSize = 0;
    int32_t mouseAssistDoubleClickEdge = 0;
    bool isSwapHorizontal = false;
    bool isSwapVertical = false;
    bool isSwapAxis = false;
    bool isSwapAuto = false;
    int32_t orientPrecision = 0;
    bool isGestureRecognition = false;
};

// A board's display and orientation data.
struct ZBSDK_DISPLAY_INFO_W {
    // The two numbers set, everything else 0.
    ZBSDK_DISPLAY_INFO_W(int board = 0, int display = 0);
    // Copies the name (at most 31 characters) and the first horizontal x vertical points (at most
    // 80; none for a null pointer).
    ZBSDK_DISPLAY_INFO_W(int board, int top, int left, int bottom, int right, int display, const wchar_t* name,
                         int horizontalCount, int verticalCount, const tagZBSDK_ORIENT_PTS* points);
    ZBSDK_DISPLAY_INFO_W(const ZBSDK_DISPLAY_INFO_W& other) = default;
    // Copies every field; the name up to its terminator.
    ZBSDK_DISPLAY_INFO_W& operator=(const ZBSDK_DISPLAY_INFO_W& other);

    // The ten values; `name` takes 32 characters, `points` all 80 slots.
    void GetDisplayInfoParametersW(int& board, int& top, int& left, int& bottom, int& right, int& display,
                                   wchar_t* name, int& horizontalCount, int& verticalCount,
                                   tagZBSDK_ORIENT_PTS* points) const;
    // Copies the name with its terminator (32 characters at most).
    void GetDisplayNameW(wchar_t* name) const;

    int32_t m_boardNumber = 0;
    int32_t m_top = 0;
    int32_t m_left = 0;
    int32_t m_bottom = 0;
    int32_t m_right = 0;
    int32_t m_displayNumber = 0;
    wchar_t m_displayName[ZBSDK_DISPLAY_NAME_LENGTH] = {};
    int32_t m_horizontalCount = 0;
    int32_t m_verticalCount = 0;
    tagZBSDK_ORIENT_PTS m_points[ZBSDK_MAX_ORIENT_POINTS] = {};
};

// A point of a touch-frame calibration, and one camera registration reference (the pair of
// sensor columns at which a camera sees one registration point).
struct _ZBSDK_FPOINT {
    float x = 0;
    float y = 0;
};
struct _ZBSDK_SENSOR_COLUMNS {
    float first = 0;
    float second = 0;
};

// The edge orientation points of a camera board: four matrices of floats (top, bottom, left
// and right edge), each rows x columns; the orientation program fills 2 rows (x values, then y
// values) with one column per point. A matrix is an array of row pointers, each row an array
// of floats, all from new[].
class CEdgeOrientPoints {
public:
    enum { TOP_EDGE, BOTTOM_EDGE, LEFT_EDGE, RIGHT_EDGE, EDGE_COUNT };

    struct PointSet {
        float** m_ppRows = nullptr;
        int32_t m_rowCount = 0;
        int32_t m_columnCount = 0;
    };

    // Every field 0, owns nothing.
    CEdgeOrientPoints() = default;
    // Frees the matrices only when the record owns them.
    virtual ~CEdgeOrientPoints();
    // Matrices are handed over only explicitly (CopyPoints, or field by field).
    CEdgeOrientPoints(const CEdgeOrientPoints&) = delete;
    CEdgeOrientPoints& operator=(const CEdgeOrientPoints&) = delete;

    // Frees every row and each row-pointer array, sets the pointers to null; counts and values
    // stay.
    void Clear();
    // Nothing for a null source. Otherwise frees owned matrices, copies every field and gives
    // each matrix fresh rows holding copies of the source's rows; the record then owns them. A
    // source set whose counts are not both above 0, or that has no matrix, gives no matrix.
    void CopyPoints(const CEdgeOrientPoints* source);

    PointSet m_sets[EDGE_COUNT];
    float m_values[4] = {};
    bool m_ownsArrays = false;
};

static_assert(sizeof(tagZBSDK_ORIENT_PTS) == 16, "orientation point is four 32-bit values");
static_assert(sizeof(tagZBSDK_TOOL) == 28, "tool record is seven 32-bit fields");
static_assert(sizeof(wchar_t) == 4, "wide characters are UTF-32");
static_assert(offsetof(tagZBSDK_BOARD_SETTINGS, status) == 12, "board settings layout");
static_assert(offsetof(tagZBSDK_BOARD_SETTINGS, orientPoints) == 28, "board settings layout");
static_assert(offsetof(tagZBSDK_BOARD_SETTINGS, displayName) == 1324, "board settings layout");
static_assert(offsetof(tagZBSDK_BOARD_SETTINGS, isMouseAssistOn) == 1524, "board settings layout");
static_assert(offsetof(tagZBSDK_BOARD_SETTINGS, isSwapHorizontal) == 1540, "board settings layout");
static_assert(offsetof(tagZBSDK_BOARD_SETTINGS, isGestureRecognition) == 1548, "board settings layout");
static_assert(sizeof(tagZBSDK_BOARD_SETTINGS) == 1552, "board settings record size");
static_assert(offsetof(ZBSDK_DISPLAY_INFO_W, m_displayName) == 24, "display info layout");
static_assert(offsetof(ZBSDK_DISPLAY_INFO_W, m_points) == 160, "display info layout");
static_assert(sizeof(ZBSDK_DISPLAY_INFO_W) == 1440, "display info record size");
