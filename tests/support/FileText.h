#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A whole file's bytes, as the game wrote them; empty when it is missing.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
