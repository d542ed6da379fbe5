#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The file as bytes, or its first limit bytes where a test only needs to
// tell it from a small file and it may have grown huge; empty when it
// cannot be read.
inline std::string readFile(const std::string& path, std::size_t limit = std::string::npos) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char chunk[1 << 16];
  while (bytes.size() < limit &&
         in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, limit - bytes.size()))).gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return bytes;
}

// The pieces between separators; a trailing separator adds no empty piece.
inline std::vector<std::string> split(const std::string& text, char separator = '\n') {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

}  // namespace testsupport
