#pragma once
// The command texts that the framework itself sends and compares (exactly, case included).

class ZmlCommand {
public:
    ZmlCommand() = default;

    static constexpr const wchar_t* csDialogClose = L"close";
    static constexpr const wchar_t* csOpenOverflowMenu = L"open overflow menu";
    static constexpr const wchar_t* csRemoveTool = L"remove tool";
    static constexpr const wchar_t* csSetToolTipRect = L"set tooltip rect";
    static constexpr const wchar_t* csStartDnd = L"start dnd";
    static constexpr const wchar_t* csStopCustomization = L"stop customize toolbar";
    static constexpr const wchar_t* csTooltipCancel = L"tooltip cancel";
    static constexpr const wchar_t* csTooltipStart = L"tooltip start";
    static constexpr const wchar_t* csCloseToolbar = L"close toolbar";
    static constexpr const wchar_t* csResizeToolbar = L"resize toolbar";
};
