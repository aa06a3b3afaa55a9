#pragma once
// The descriptors this process has open ("/proc/self/fd"), each with what it names.

#include <map>
#include <string>

namespace zbtest {

// Descriptor number to its target ("socket:[123]", "anon_inode:[eventfd]", a path). Empty when
// the folder cannot be read. The descriptor of the listing itself is left out.
std::map<int, std::string> OpenDescriptors();

// How many descriptors of each target kind ("socket", "anon_inode:[eventfd]", "pipe", a path)
// `after` holds beyond `before`, one "<count> <kind>" a line; empty when none.
std::string DescriptorsGained(const std::map<int, std::string>& before, const std::map<int, std::string>& after);

}  // namespace zbtest
