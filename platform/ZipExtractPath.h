#pragma once
// Where an archive entry may be written: a relative path of plain components beneath a target
// folder, reached without following any symbolic link below that folder.

#include <string>
#include <vector>

#include "CAtlString.h"

namespace ZipExtractPath {

// The UTF-8 components of an entry path: '/' and '\' separate, empty and "." components are
// dropped. False for an absolute path, a ".." component, a NUL character or no component.
bool Split(const CAtlString& name, std::vector<std::string>& components);

// Both create the folders of components beneath root (which must exist) without following a
// symbolic link below root. The last component becomes a folder, or a regular file opened for
// writing (created with mode 0666 less the umask, or truncated) whose descriptor is returned;
// -1 on failure.
bool CreateFolderBeneath(const std::string& root, const std::vector<std::string>& components);
int CreateFileBeneath(const std::string& root, const std::vector<std::string>& components);

}  // namespace ZipExtractPath
