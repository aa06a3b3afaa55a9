#pragma once
// Numbers shared by every annotation: type numbers, hit-test codes, save modes and link kinds.

enum ANNOTATION_TYPE : int {
    ANNOTATION_TYPE_NONE = 0,
    ANNOTATION_TEXT = 1,
    ANNOTATION_PEN = 2,
    ANNOTATION_SHAPE = 3,
    ANNOTATION_STRAIGHTLINE = 4,
    ANNOTATION_COLLECTION = 5,
    ANNOTATION_RASTERIMAGE = 6,
    ANNOTATION_METAFILE = 7,
    ANNOTATION_FLASH = 8,
    ANNOTATION_HILIGHTER = 9,
    ANNOTATION_FANCYPEN = 10,
    ANNOTATION_VIDEO = 11,
    ANNOTATION_FLASHPANEL = 12,
    ANNOTATION_QUESTIONCHOICE = 13,
    ANNOTATION_QUESTION = 14,
    ANNOTATION_TABLE = 15,
    ANNOTATION_DOWNLOADIMAGE = 16,
    ANNOTATION_LEARNINGOBJECT = 17,
    ANNOTATION_DOCUMENTSCANNER = 18,
};

// Results of the hit tests, also the flag bits that select them.
enum HITTEST : int {
    HT_NOTHING = 1,
    HT_BODY = 2,
    HT_PARTIAL = 4,
    HT_INTERIOR = 8,
    HT_RESIZE = 16,
    HT_ROTATE = 32,
    HT_CONTEXT = 64,
    HT_LINK = 128,
    HT_SOUND = 256,
    HT_LEARNINGOBJECT = 0x8000,
    HT_INFORMATION = 0x10000,
};

enum XSAVE {
    XSAVE_NORMAL = 0,
    XSAVE_LEGACY1 = 1,
    XSAVE_LEGACY2 = 2,
    XSAVE_EXPORT = 4,
    XSAVE_GALLERY = 5,
};

enum tagLINK_TYPE {
    LINK_WEB = 0,
    LINK_FILE = 1,
    LINK_FIRSTPAGE = 2,
    LINK_LASTPAGE = 3,
    LINK_PREVIOUSPAGE = 4,
    LINK_NEXTPAGE = 5,
    LINK_PAGE = 6,
};

typedef long tagANNOTATION_ID;
typedef unsigned int tag_PROPERTYID;

// A point of an ink stroke; `connected` false cuts the stroke after the point.
struct tagPenPointF {
    float x = 0;
    float y = 0;
    bool connected = true;
};
