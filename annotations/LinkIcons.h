#pragma once
// The pictures of the link icons written by the export form of icon links.
#include "AnnotationTypes.h"
#include "WinDefs.h"

struct LinkIcon {
    const BYTE* bytes;
    unsigned long count;
};

// The web-link icon, the file-link icon or, for every page kind, the page-link icon.
const LinkIcon& GetLinkIcon(tagLINK_TYPE kind);
