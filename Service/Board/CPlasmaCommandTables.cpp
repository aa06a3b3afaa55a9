// The names that command-strip buttons store, and the strips' default buttons.

#include "CPlasmaCommand.h"

#define ZB_PEN_XML(colour)                                                                                    \
    L"<polyline fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" hilighter=\"0\" "           \
    L"OrigWidth=\"3\" stroke=\"" colour L"\" stroke-width=\"3\" opacity=\"1\" />"

namespace PlasmaCommandTables {

const ToolName kToolCommands[12] = {
    {L"WB_NO_TOOL", 0},     {L"WB_ERASER", 1},  {L"WB_BLACK_PEN", 2},   {L"WB_BLUE_PEN", 3},
    {L"WB_RED_PEN", 4},     {L"WB_GREEN_PEN", 5}, {L"WB_HIGHLIGHTER", 6}, {L"WB_STAMP", 14},
    {L"WB_PEN", 10},        {L"WB_LINE", 11},   {L"WB_RECTANGLE", 12},  {L"WB_CIRCLE", 13},
};

const wchar_t* const kDisplayCommands[35] = {
    L"NULL_DISPLAY_COMMAND", L"DISPLAY_ON", L"DISPLAY_OFF", L"DISPLAY_VOLUME_UP", L"DISPLAY_VOLUME_DOWN",
    L"DISPLAY_MUTE_ON", L"DISPLAY_MUTE_OFF", L"DISPLAY_INPUT_RGB", L"DISPLAY_INPUT_VCR", L"DISPLAY_INPUT_DVD",
    L"DISPLAY_NORMAL_MODE", L"DISPLAY_FULL_MODE", L"ON_SCREEN_CONTROL", L"TOGGLE_POWER", L"TOGGLE_MUTE",
    L"DISPLAY_INPUT_SUPER_VIDEO", L"SET_VOLUME", L"OSD_ON", L"OSD_OFF", L"CHECK_COMMUNICATION", L"SLEEP_ON",
    L"SLEEP_OFF", L"DISPLAY_ZOOM_MODE", L"DISPLAY_STADIUM_MODE", L"DISPLAY_TOGGLE_SIZE", L"DISPLAY_TOGGLE_INPUT",
    L"DISPLAY_ZOOM2_MODE", L"DISPLAY_WIDE2_MODE", L"DISPLAY_AUTO_MODE", L"DISPLAY_PCCARD_MODE",
    L"DISPLAY_INPUT_RGB2", L"DISPLAY_ORIGINAL_MODE", L"DISPLAY_INPUT_RGB3", L"RESTORE_SETTING", L"DISPLAY_INIT",
};

const wchar_t* const kBoardCommands[32] = {
    L"BA_RMOUSE", L"BA_KEYBOARD", L"BM_ORIENT", L"BM_PORTSETTINGS", L"BM_TOOLSETTINGS", L"CAPTURE_2_QL",
    L"ZENTA_BOARD_APP", L"BA_QUILLON", L"RECORDER", L"VIDEO_PLAYER", L"SPOTLIGHT", L"SCREEN_SHADE", L"POINTER",
    L"CALCULATOR", L"MAGNIFIER", L"HELP", L"BA_HOVERDECK", L"MIDDLE_MOUSE", L"HOVER", L"PRINT_SCN", L"CAPTURE",
    L"AREA_CAPTURE_2_QL", L"UNDO", L"F1_HELP", L"PAGE_UP", L"PAGE_DOWN", L"NEXT_PAGE", L"PREV_PAGE",
    L"RETURN_HOME", L"SCROLL_NAV", L"MUTE_ALL_SKYQUILLS", L"VORKEL_ACTION",
};

const wchar_t* const kDefaultDisplayButtons[5] = {
    L"TOGGLE_POWER", L"NULL_DISPLAY_COMMAND", L"DISPLAY_TOGGLE_INPUT", L"DISPLAY_TOGGLE_SIZE", L"ON_SCREEN_CONTROL",
};

const DefaultButton kDefaultPenTrayButtons[11] = {
    {L"WB_NO_TOOL", L"<no_tool />"},
    {L"WB_NO_TOOL", L"<no_tool />"},
    {L"WB_ERASER", L"<eraser_tool stroke-width=\"50\" auto-size=\"0\" />"},
    {L"WB_PEN", ZB_PEN_XML(L"#000000")},
    {L"WB_PEN", ZB_PEN_XML(L"#0000FF")},
    {L"WB_PEN", ZB_PEN_XML(L"#FF0000")},
    {L"WB_PEN", ZB_PEN_XML(L"#009300")},
    {L"BA_RMOUSE", L""},
    {L"BA_KEYBOARD", L""},
    {L"CAPTURE_2_QL", L""},
    {L"ZENTA_BOARD_APP", L""},
};

int Find(const wchar_t* const* table, size_t count, const CAtlString& name)
{
    for (size_t i = 0; i < count; ++i)
        if (name == table[i])
            return static_cast<int>(i);
    return -1;
}

}  // namespace PlasmaCommandTables
