/*
 * Turns a profile into a framed byte string and back. Both directions pass a visitor to
 * Profile::VisitMembers, and the record stores neither names nor offsets, so adding, removing or
 * moving a member in that list changes the format. Decoding checks the frame from the outside in
 * (marker, version, length, checksum) before it reads a member. The Reader keeps its first error
 * and turns later reads into no-ops, so the walk needs no early exit.
 */
#include "persistence/ProfileBinary.h"

#include <array>
#include <bit>
#include <cstring>
#include "platform/core/Compat.h"

namespace {

// The marker is at offset 0, the version at 4, the length at 6 and the record at 10. Decode uses 4
// and 6 as literals, so they have to follow any change here.
constexpr std::size_t kHeaderSize = 4 + 2 + 4;  // marker, version, record length
constexpr std::size_t kChecksumSize = 4;

// CRC-32 (the polynomial of zip and PNG): catches flipped bits and torn writes that would otherwise
// decode as a plausible but wrong profile.
std::uint32_t Crc32(std::string_view bytes) {
  // Built on the first call. Entry n holds the result of eight single-bit steps on byte n, so the
  // loop below can take a whole byte at a time.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

class Writer {
 public:
  std::string out;

  // Shifting makes the result independent of the machine's byte order: 258 in 2 bytes is written
  // as 02 01. Bits above the given width are dropped.
  void Unsigned(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);  // little-endian
  }
  void operator()(const char*, const bool& v) { Unsigned(v ? 1 : 0, 1); }
  void operator()(const char*, const std::int32_t& v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
  void operator()(const char*, const float& v) { Unsigned(compat::BitCast<std::uint32_t>(v), 4); }
  void operator()(const char*, const DateTime& v) {
    Unsigned(static_cast<std::uint64_t>(v.Ticks()), 8);
    Unsigned(static_cast<std::uint8_t>(v.Kind()), 1);
  }
  // The leading byte keeps a missing text (a single 0) apart from an empty one (a 1 and four zero
  // bytes of length).
  void operator()(const char*, const std::optional<std::string>& v) {
    Unsigned(v ? 1 : 0, 1);
    if (!v) return;
    Unsigned(v->size(), 4);
    out += *v;
  }
  void operator()(const char*, const Profile::StarList& v) {
    Unsigned(v ? 1 : 0, 1);
    if (!v) return;
    Unsigned(v->size(), 4);
    for (const bool b : *v) Unsigned(b ? 1 : 0, 1);
  }
  void operator()(const char*, const XmlPlayerSettings& v) { XmlPlayerSettings::VisitMembers(*this, v); }
};

// The mirror of Writer: each overload has to consume just the bytes that Writer puts out for the
// same type, or every later member is read from the wrong place.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}

  std::string error;
  bool ok() const { return error.empty(); }
  bool AtEnd() const { return at_ == in_.size(); }

  void operator()(const char* name, bool& v) {
    std::uint64_t raw = 0;
    if (Unsigned(name, raw, 1)) v = Flag(name, raw);
  }
  void operator()(const char* name, std::int32_t& v) {
    std::uint64_t raw = 0;
    if (Unsigned(name, raw, 4)) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
  }
  void operator()(const char* name, float& v) {
    std::uint64_t raw = 0;
    if (Unsigned(name, raw, 4)) v = compat::BitCast<float>(static_cast<std::uint32_t>(raw));
  }
  void operator()(const char* name, DateTime& v) {
    std::uint64_t raw = 0, kind = 0;
    if (!Unsigned(name, raw, 8) || !Unsigned(name, kind, 1)) return;
    // Compared as unsigned, so a negative tick count, whose top bit is set, fails this same test.
    if (raw > static_cast<std::uint64_t>(DateTime::kMaxTicks)) return Fail(name, "date-time beyond the year 9999");
    if (kind > static_cast<std::uint8_t>(DateTimeKind::Local)) return Fail(name, "unknown kind of date-time");
    v = DateTime(static_cast<std::int64_t>(raw), static_cast<DateTimeKind>(kind));
  }
  void operator()(const char* name, std::optional<std::string>& v) {
    std::uint64_t present = 0, length = 0;
    // Flag is false for a missing text and for a bad flag byte alike. Both leave v as it was, but
    // only the bad byte sets the error.
    if (!Unsigned(name, present, 1) || !Flag(name, present)) return;
    if (!Unsigned(name, length, 4)) return;
    if (length > in_.size() - at_) return Fail(name, "text longer than the record");
    v = std::string(in_.substr(at_, length));
    at_ += length;
  }
  void operator()(const char* name, Profile::StarList& v) {
    std::uint64_t present = 0, count = 0;
    if (!Unsigned(name, present, 1) || !Flag(name, present)) return;
    if (!Unsigned(name, count, 4)) return;
    // An entry takes one byte, so a true count never exceeds the bytes left. Testing before
    // reserve keeps a damaged count from asking for a huge list.
    if (count > in_.size() - at_) return Fail(name, "more entries than the record holds");
    auto list = std::make_shared<std::vector<bool>>();
    list->reserve(count);
    for (std::uint64_t i = 0; i < count && ok(); ++i) {
      std::uint64_t raw = 0;
      if (Unsigned(name, raw, 1)) list->push_back(Flag(name, raw));
    }
    v = std::move(list);
  }
  void operator()(const char* name, XmlPlayerSettings& v) {
    // Errors in nested members get a dotted name, such as SettingsInfo.SoundLevel.
    XmlPlayerSettings::VisitMembers(
        [&](const char* member, auto& field) { (*this)((std::string(name) + "." + member).c_str(), field); }, v);
  }

 private:
  bool Unsigned(const char* name, std::uint64_t& value, int bytes) {
    if (!ok()) return false;
    // at_ moves only after a check against the bytes left, so it never passes the end and this
    // subtraction cannot wrap.
    if (in_.size() - at_ < static_cast<std::size_t>(bytes)) {
      Fail(name, "the record ends inside this member");
      return false;
    }
    value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{static_cast<std::uint8_t>(in_[at_ + i])} << (8 * i);
    at_ += bytes;
    return true;
  }
  bool Flag(const char* name, std::uint64_t raw) {
    if (raw > 1) Fail(name, "a flag byte other than 0 or 1");
    return raw == 1;
  }
  void Fail(const char* name, const char* why) {
    if (ok()) error = std::string(name) + ": " + why;
  }

  std::string_view in_;
  std::size_t at_ = 0;
};

std::uint64_t ReadUnsigned(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) value |= std::uint64_t{static_cast<std::uint8_t>(bytes[at + i])} << (8 * i);
  return value;
}

}  // namespace

std::string ProfileBinary::Encode(const Profile& profile) {
  // The record is written on its own first, because its length goes in front of it.
  Writer record;
  Profile::VisitMembers(record, profile);

  Writer file;
  file.out += kMarker;
  file.Unsigned(kVersion, 2);
  file.Unsigned(record.out.size(), 4);
  file.out += record.out;
  // The sum covers the header as well as the record, and is computed before its own four bytes are
  // appended.
  file.Unsigned(Crc32(file.out), 4);
  // A member of a local object is not moved by a plain return; without std::move the string would
  // be copied.
  return std::move(file.out);
}

ProfileBinary::Result ProfileBinary::Decode(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || bytes.substr(0, kMarker.size()) != kMarker)
    return {std::nullopt, "not a profile file (no \"" + std::string(kMarker) + "\" marker at the start)"};
  const auto version = ReadUnsigned(bytes, 4, 2);
  if (version == 0 || version > kVersion)
    return {std::nullopt, "written in format version " + std::to_string(version) + ", this game reads up to " +
                              std::to_string(kVersion) + " (a newer game wrote it?)"};
  const auto length = ReadUnsigned(bytes, 6, 4);
  // A record of 100 bytes needs 10 + 100 + 4 = 114. The first test guards the second, whose
  // subtraction would wrap for a length beyond the bytes present.
  if (length > bytes.size() - kHeaderSize || bytes.size() - kHeaderSize - length < kChecksumSize)
    return {std::nullopt, "cut short: the record needs " + std::to_string(kHeaderSize + length + kChecksumSize) +
                              " bytes, the file has " + std::to_string(bytes.size())};
  const std::string_view checked = bytes.substr(0, kHeaderSize + length);
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION  // lets the fuzzer reach the members behind the checksum
  if (ReadUnsigned(bytes, kHeaderSize + length, 4) != Crc32(checked))
    return {std::nullopt, "damaged: the checksum does not match the content"};
#endif

  Profile profile;
  Reader reader(checked.substr(kHeaderSize));
  Profile::VisitMembers(reader, profile);
  // Bytes left after the last member mean the record was laid out differently, so the values
  // already read are not used either.
  if (reader.ok() && !reader.AtEnd()) reader.error = "the record holds bytes after its last member";
  if (!reader.ok()) return {std::nullopt, reader.error};
  return {std::move(profile), ""};
}
