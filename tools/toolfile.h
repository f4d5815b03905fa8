// toolfile.h - host file helpers of the tools (tools run on the host and
// use the C++ library's file streams).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 1 on success; on failure a message naming the file goes to stderr.
int readhostfile(const std::string &path, std::vector<uint8_t> &data);
int writehostfile(const std::string &path, const std::vector<uint8_t> &data);
// The part of a path after its last slash or backslash.
std::string hostbasename(const std::string &path);
