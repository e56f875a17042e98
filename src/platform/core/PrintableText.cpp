/*
 * Walks text one UTF-8 sequence at a time. SequenceLength judges the bytes at a position, and both
 * the escaping in Of and the check in IsValidUtf8 rest on its answer, so they agree on what is
 * well formed.
 */
#include "platform/core/PrintableText.h"

namespace {

// Length of the well-formed UTF-8 sequence at `at`, or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
  // none of them may lead.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) length = 3, low = 0xA0;
  else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
  else if (lead == 0xED) length = 3, high = 0x9F;  // no surrogates
  else if (lead >= 0xEE && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) length = 4, low = 0x90;
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else if (lead == 0xF4) length = 4, high = 0x8F;  // nothing past U+10FFFF
  else return 0;
  // Must come before the reads below, which would otherwise run past the end of a sequence cut
  // short.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string PrintableText::Of(std::string_view text, std::size_t maxBytes) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  std::size_t at = 0;
  // The limit counts input bytes and is tested only between sequences: with 200, a three-byte
  // character starting at 199 is still copied whole. Escapes can make the output longer still.
  while (at < text.size() && at < maxBytes) {
    const unsigned char ch = static_cast<unsigned char>(text[at]);
    const std::size_t length = SequenceLength(text, at);
    if (length == 0 || ch < 0x20 || ch == 0x7f) {
      out += "\\x";
      out += hex[ch >> 4];
      out += hex[ch & 15];
      // Skips just the one byte, so reading picks up again at the next: E2 41 becomes "\xe2A".
      ++at;
    } else {
      if (ch == '\\') out += '\\';  // so that "\x41" in the text cannot pass for an escaped byte
      out.append(text.substr(at, length));
      at += length;
    }
  }
  if (at < text.size()) out += "...";
  return out;
}

std::string PrintableText::Quoted(std::string_view text, std::size_t maxBytes) {
  return "\"" + Of(text, maxBytes) + "\"";
}

bool PrintableText::IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}
