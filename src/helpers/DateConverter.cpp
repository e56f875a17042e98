#include "helpers/DateConverter.h"

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"

#include <algorithm>
#include <cstdio>

#include "platform/time/Clock.h"

namespace {

// The fields a pattern letter stands for.
struct Fields {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  bool Valid() const { return DateTime::IsValid(year, month, day, hour, minute, second); }
  int* For(char letter) {
    switch (letter) {
      case 'y': return &year;
      case 'M': return &month;
      case 'd': return &day;
      case 'H': return &hour;
      case 'm': return &minute;
      case 's': return &second;
      default: return nullptr;
    }
  }
};

// Walks a pattern as runs of one field letter ("dd", "M", "yyyy") and literal characters.
template <class OnField, class OnLiteral>
bool WalkPattern(std::string_view pattern, OnField onField, OnLiteral onLiteral) {
  for (std::size_t i = 0; i < pattern.size();) {
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == pattern[i]) ++run;
    if (Fields().For(pattern[i])) {
      if (!onField(pattern[i], run)) return false;
    } else {
      for (std::size_t k = 0; k < run; ++k)
        if (!onLiteral(pattern[i])) return false;
    }
    i += run;
  }
  return true;
}

// Reads exactly `width` digits at `at`.
bool Digits(std::string_view text, std::size_t& at, std::size_t width, int& value) {
  if (text.size() - at < width) return false;
  value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += width;
  return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::string DateConverter::GetNowString() { return ToString(DateTime::Now()); }

std::string DateConverter::ToString(const DateTime& time) {
  Fields f{time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second()};
  std::string out;
  WalkPattern(
      TimeFormat,
      [&](char letter, std::size_t width) {
        const std::string digits = std::to_string(*f.For(letter));
        if (digits.size() < width) out.append(width - digits.size(), '0');
        out += digits;
        return true;
      },
      [&](char c) {
        out += c;
        return true;
      });
  return out;
}

std::optional<DateTime> DateConverter::Parse(std::string_view stamp) {
  Fields f;
  std::size_t at = 0;
  const bool matched = WalkPattern(
      TimeFormat,
      [&](char letter, std::size_t width) {
        // A single letter takes one or two digits; a longer run takes exactly that many.
        const std::size_t most = width == 1 ? 2 : width;
        const std::size_t least = width == 1 ? 1 : width;
        std::size_t n = 0;
        int value = 0;
        while (n < most && at + n < stamp.size() && stamp[at + n] >= '0' && stamp[at + n] <= '9') {
          value = value * 10 + (stamp[at + n] - '0');
          ++n;
        }
        int* field = f.For(letter);
        if (n < least || !field) return false;
        *field = value;
        at += n;
        return true;
      },
      [&](char c) { return Expect(stamp, at, c); });
  if (!matched || at != stamp.size() || !f.Valid()) return std::nullopt;
  return DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, 0, DateTimeKind::Local);
}

std::string DateConverter::ToXmlDateTime(const DateTime& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                time.Hour(), time.Minute(), time.Second());
  std::string out = text;
  if (time.Ticks() == 0) return out;
  if (const std::int64_t fraction = time.Ticks() % TimeSpan::kTicksPerSecond; fraction != 0) {
    std::snprintf(text, sizeof text, ".%07lld", static_cast<long long>(fraction));
    std::string digits = text;
    digits.erase(digits.find_last_not_of('0') + 1);
    out += digits;
  }
  if (time.Kind() == DateTimeKind::Utc) return out + "Z";
  const std::int64_t offset = time.UtcOffset().Ticks() / TimeSpan::kTicksPerMinute;
  const std::int64_t minutes = offset < 0 ? -offset : offset;
  std::snprintf(text, sizeof text, "%c%02lld:%02lld", offset < 0 ? '-' : '+', static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return out + text;
}

std::optional<DateTime> DateConverter::ParseXmlDateTime(std::string_view raw) {
  const std::string_view text = Trim(raw);
  Fields f;
  std::size_t at = 0;
  if (!(Digits(text, at, 4, f.year) && Expect(text, at, '-') && Digits(text, at, 2, f.month) &&
        Expect(text, at, '-') && Digits(text, at, 2, f.day) && Expect(text, at, 'T') &&
        Digits(text, at, 2, f.hour) && Expect(text, at, ':') && Digits(text, at, 2, f.minute) &&
        Expect(text, at, ':') && Digits(text, at, 2, f.second)) ||
      !f.Valid())
    return std::nullopt;

  std::int64_t ticks = DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second).Ticks();
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::size_t first = at;
    std::int64_t scale = TimeSpan::kTicksPerSecond;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      scale /= 10;  // digits past the seventh are below one tick and dropped
      ticks += (text[at] - '0') * scale;
    }
    if (at == first) return std::nullopt;
  }
  if (at == text.size()) return DateTime(ticks);  // no zone: a clock reading as it stands

  std::int64_t offset = 0;
  if (text[at] == 'Z') {
    ++at;
  } else if (text[at] == '+' || text[at] == '-') {
    const std::int64_t sign = text[at] == '-' ? -1 : 1;
    ++at;
    int hours = 0, minutes = 0;
    if (!(Digits(text, at, 2, hours) && Expect(text, at, ':') && Digits(text, at, 2, minutes)) || hours > 14 ||
        minutes > 59)
      return std::nullopt;
    offset = sign * (hours * TimeSpan::kTicksPerHour + minutes * TimeSpan::kTicksPerMinute);
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  // The moment itself may lie just off the calendar (the first hour of year 1 east of UTC) while its
  // reading in this zone does not; only the reading has to fit.
  const std::int64_t utc = ticks - offset;
  const std::int64_t local = utc + Clock::UtcOffsetAt(std::clamp<std::int64_t>(utc, 0, DateTime::kMaxTicks)).Ticks();
  if (local < 0 || local > DateTime::kMaxTicks) {
    // The calendar's first or last instant written by a device in another zone (the largest date-time
    // of one client, read east of where it was written): the nearest end of the calendar, as other
    // readers of the form do, rather than refusing the whole profile.
    const std::int64_t clamped = local < 0 ? 0 : DateTime::kMaxTicks;
    Log::Warning("The date-time " + PrintableText::Quoted(text) + " falls off the calendar in this time zone; read as " +
                 (local < 0 ? "its first" : "its last") + " instant");
    return DateTime(clamped, DateTimeKind::Local);
  }
  return DateTime(local, DateTimeKind::Local);
}
