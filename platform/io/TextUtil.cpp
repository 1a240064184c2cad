#include "platform/io/TextUtil.h"

// GCC 12 reports uninitialised members inside its own <regex> when sanitizers are on; the
// library code is fine, and the warning would bury real ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

#include "platform/core/Log.h"

namespace tenun {
namespace {

struct Decoded {
  char32_t codePoint = 0;
  size_t length = 0;  // 0: no valid UTF-8 sequence starts here
};

// One UTF-8 sequence at `at`; overlong forms, surrogates and values past U+10FFFF are invalid.
Decoded DecodeAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return {};
  char32_t codePoint = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return {};
  return {codePoint, length};
}

size_t WhiteSpaceAtStart(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    Decoded d = DecodeAt(text, at);
    if (d.length == 0 || !IsWhiteSpace(d.codePoint)) break;
    at += d.length;
  }
  return at;
}

// Where the white space at the end of text[begin, end) starts.
size_t WhiteSpaceAtEnd(std::string_view text, size_t begin) {
  size_t end = text.size();
  while (end > begin) {
    size_t start = end - 1;
    while (start > begin && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    Decoded d = DecodeAt(text, start);
    if (d.length != end - start || !IsWhiteSpace(d.codePoint)) break;
    end = start;
  }
  return end;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (;;) {
    size_t cut = text.find(separator);
    pieces.emplace_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return pieces;
    text.remove_prefix(cut + 1);
  }
}

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trim(std::string_view text) {
  size_t begin = WhiteSpaceAtStart(text);
  return std::string(text.substr(begin, WhiteSpaceAtEnd(text, begin) - begin));
}

std::string TrimStart(std::string_view text) { return std::string(text.substr(WhiteSpaceAtStart(text))); }

std::string RegexReplace(std::string_view text, std::string_view pattern, std::string_view replacement) {
  try {
    const std::regex expression(pattern.begin(), pattern.end(), std::regex::ECMAScript);
    std::string out;
    std::regex_replace(std::back_inserter(out), text.begin(), text.end(), expression, std::string(replacement));
    return out;
  } catch (const std::regex_error& error) {
    Log("Text replacement skipped: " + std::string(error.what()));
    return std::string(text);
  }
}

std::string CharClassPattern(std::string_view chars) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string pattern = "[";
  for (char c : chars) {
    const auto byte = static_cast<unsigned char>(c);
    pattern += "\\x";
    pattern += kHex[byte >> 4];
    pattern += kHex[byte & 15];
  }
  return pattern + "]";
}

}  // namespace tenun
