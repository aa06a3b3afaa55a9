#pragma once
// Shared texts of the markup dialogs.

class ZmlCommonStrings {
public:
    ZmlCommonStrings() = default;

    static constexpr const wchar_t* csDialogDone = L"Done";
};
