#pragma once
// The toolbar's own files in the user's configuration folder: "~/.config/<organisation>/",
// the organisation being the one the program gave its Qt application.

#include "CAtlString.h"
#include "CZentaFilePath.h"

class ZmlDocumentModel;

// The path of the user's file of that name in the configuration folder.
CZentaFilePath UserConfigFilePath(const CAtlString& fileName);
// Writes the document to the path, making its folder first when missing (a fresh account has
// none). False when the document was not written; an existing file is then left as it was.
bool SaveDocumentMakingFolder(ZmlDocumentModel& document, const CZentaFilePath& path);
