/*
 * Loads a module's version resource into one memory block and copies the wanted texts out of it.
 * The numeric fixed block and the string block are looked up independently, so a missing one
 * leaves its own fields empty without failing the read. The first translation entry is read before
 * the strings because it names their table.
 */
#include "host/file_version_info.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace morvane::standin {
namespace {

std::string FourParts(DWORD high, DWORD low) {
  char text[48];
  std::snprintf(text, sizeof(text), "%lu.%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(high)),
                static_cast<unsigned long>(LOWORD(high)), static_cast<unsigned long>(HIWORD(low)),
                static_cast<unsigned long>(LOWORD(low)));
  return text;
}

// A value of the string block; empty when it is missing.
std::string StringValue(std::vector<char>& block, const std::string& stringTable, const char* name) {
  const std::string key = "\\StringFileInfo\\" + stringTable + "\\" + name;
  char* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || value == nullptr) {
    return {};
  }
  // The length counts the terminating zero.
  return std::string(value, length > 0 ? length - 1 : 0);
}

}  // namespace

std::optional<FileVersionInfo> ReadFileVersionInfo(std::string_view path) {
  const std::string file(path);
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(file.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  // VerQueryValueA hands back pointers into this block, so it must stay alive and unresized until
  // the texts are copied.
  std::vector<char> block(size);
  if (!::GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return std::nullopt;

  FileVersionInfo info;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  if (::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedLength) && fixed != nullptr &&
      fixedLength >= sizeof(VS_FIXEDFILEINFO)) {
    info.fixedFileVersion = FourParts(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    info.fixedProductVersion = FourParts(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  }

  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT translationsLength = 0;
  if (::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                       &translationsLength) &&
      translations != nullptr && translationsLength >= sizeof(Translation)) {
    char table[16];
    // The table's name is eight hex digits, language before code page: 0x0409 and 0x04B0 give
    // "040904B0".
    std::snprintf(table, sizeof(table), "%04X%04X", translations[0].language, translations[0].codePage);
    info.fileVersion = StringValue(block, table, "FileVersion");
    info.productVersion = StringValue(block, table, "ProductVersion");
  }
  return info;
}

}  // namespace morvane::standin
