#pragma once
// Win32 path functions over wide paths whose only separator is the slash. Buffers that a
// function writes hold MAX_PATH characters. TRUE/FALSE are 1/0.

#include "WinDefs.h"

// Appends more, with one slash between when neither side has one. FALSE when the path is
// longer than 259 characters; the result is cut at 259 characters.
BOOL PathAppend(wchar_t* path, const wchar_t* more);
// Appends a slash unless the path ends with one (an empty path stays empty); returns path.
wchar_t* PathAddBackslash(wchar_t* path);
// Removes trailing slashes except a slash in the first position; returns the new terminator.
wchar_t* PathRemoveBackslash(wchar_t* path);
// Cuts the last component and its slash; a path with no other slash than the first character
// becomes empty; trailing slashes go with the last component. FALSE for an empty path.
BOOL PathRemoveFileSpec(wchar_t* path);
// Behind the last slash; a path ending in slashes gives its last component with them.
wchar_t* PathFindFileName(const wchar_t* path);
// Stub: null.
char* PathFindFileNameA(const char* path);

// Index of the last dot after the last slash, or -1.
int GetExtensionIndex(const wchar_t* path);
int GetExtensionIndexA(const char* path);
// Pointer to that dot, or null.
wchar_t* PathFindExtension(const wchar_t* path);
// Ends the path at that dot; returns its index or -1.
int PathRemoveExtension(wchar_t* path);
int PathRemoveExtensionA(char* path);
// Writes ext (given without its dot) behind the existing dot. FALSE without an extension or
// when the result would pass 259 characters.
BOOL PathRenameExtension(wchar_t* path, const wchar_t* ext);
// Resolves "." and ".." against the components before them; keeps doubled slashes and the ".."
// that cancel nothing, so a relative path stays relative; ".." of the root is the root. FALSE
// for an empty input.
BOOL PathCanonicalize(wchar_t* out, const wchar_t* in);

// File-system tests; paths go to the system as UTF-8.
BOOL PathFileExists(const wchar_t* path);
BOOL PathIsDirectory(const wchar_t* path);
// The entry exists and its owner may execute it.
BOOL PathIsExe(const wchar_t* path);
