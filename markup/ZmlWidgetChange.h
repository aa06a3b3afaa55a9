#pragma once
// The kinds of change of a panel's child list. The number sent with them is the child's
// position for an insertion or removal, the list length after the change for an addition or a
// replacement (whose child is empty).

enum ZmlWidgetChange : int {
    CHANGE_ADDED = 0,
    CHANGE_INSERTED = 1,
    CHANGE_REMOVED = 2,
    CHANGE_REPLACED = 3,
};
