/*
 * Finds and reads content files under one data directory. LoadText and Exists go through FindFile,
 * which checks the name with IsSafePath before joining it to the directory, and List applies the
 * same check to a non-empty folder. ReadFile applies none and opens the path as given. The
 * directory is one shared string, so SetDataPath affects each later lookup.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string& DataDir() {
  static std::string d = GW_SOURCE_DATA_DIR;
  return d;
}
}  // namespace

void Resources::SetDataPath(std::string dir) { DataDir() = std::move(dir); }
const std::string& Resources::dataPath() { return DataDir(); }

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      // isalnum needs a non-negative value; bytes from 0x80 up pass, so UTF-8 names work.
      unsigned char u = static_cast<unsigned char>(c);
      if (!(std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ' ' || u >= 0x80))
        return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
  if (!IsSafePath(path)) return {};
  for (const auto& ext : extensions) {
    // The extension is appended, not swapped: "a.b" with ".txt" looks for "a.b.txt".
    fs::path p = fs::path(DataDir()) / (std::string(path) + ext);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  // The first match wins, so a .txt hides a .json of the same name; the empty entry accepts a path
  // that already has its extension.
  std::string file = FindFile(path, {".txt", ".json", ".bytes", ""});
  if (file.empty()) return std::nullopt;
  return ReadFile(file);
}

bool Resources::Exists(std::string_view path) {
  return !FindFile(path, {".txt", ".json", ".bytes", ""}).empty();
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> out;
  if (!folder.empty() && !IsSafePath(folder)) return out;
  std::error_code ec;
  fs::path dir = fs::path(DataDir()) / std::string(folder);
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == extension)
      out.push_back(it->path().stem().string());
  // Directory order is unspecified; sorting gives callers a stable order.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file gives an empty string, not nullopt.
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine
