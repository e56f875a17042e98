#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/DateTime.h"

// The text form of the profile's time stamps ("05.3.2024. 14.07.09"). Every stamp is written and read
// with this one pattern, so stamps from any device compare the same way.
class DateConverter {
 public:
  // Two-digit day, month without padding, four-digit year, 24-hour clock.
  static constexpr std::string_view TimeFormat = "dd.M.yyyy. HH.mm.ss";
  // Culture-neutral rules: ASCII digits, the Gregorian calendar, no names of months or days, so the
  // stamp reads the same whatever language the device is set to.
  static constexpr std::string_view TimeCulture = "invariant";

  // The current local time (Clock) as a stamp.
  static std::string GetNowString();
  static std::string ToString(const DateTime& time);
  // The moment a stamp names, or none when the text does not follow the pattern or names no real date.
  static std::optional<DateTime> Parse(std::string_view stamp);

  // XML Schema dateTime, as the cloud copy stores date-times: a local time with the device's UTC offset
  // at that moment ("2025-01-02T10:00:00.5+01:00"), the zero date without one ("0001-01-01T00:00:00").
  static std::string ToXmlDateTime(const DateTime& time);
  // Reads that form back into local time; a time with an offset or "Z" is moved to this device's zone.
  static std::optional<DateTime> ParseXmlDateTime(std::string_view text);
};
