/// \file
/// The values a qm::Calendar takes and gives: dates, weekdays, languages, colours and fonts, each checked where
/// it is made, so that a value the calendar cannot show is refused with std::invalid_argument naming it.
#pragma once
#include <cstdint>
#include <string>

#include "Export.h"

namespace qm {

/// A day of the Gregorian calendar between 1 January 100 and 31 December 9999.
///
/// \code
/// qm::Date date(29, 2, 2004);   // 29 February 2004
/// qm::Date bad(31, 2, 2001);    // throws std::invalid_argument: "no such date: 31.2.2001"
/// \endcode
class QM_EXPORT Date {
 public:
  /// The date `day`.`month`.`year`.
  /// \param day 1..the month's length  \param month 1..12  \param year 100..9999
  /// \throws std::invalid_argument naming the three values when they are no such date.
  Date(int day, int month, int year);

  /// Whether `day`.`month`.`year` is a date a Date can hold.
  static bool IsValid(int day, int month, int year);

  /// Day of the month, 1..31.
  int16_t Day() const { return day_; }
  /// Month, 1..12.
  int16_t Month() const { return month_; }
  /// Year, 100..9999.
  int16_t Year() const { return year_; }

  /// The same day.
  bool operator==(const Date& other) const {
    return day_ == other.day_ && month_ == other.month_ && year_ == other.year_;
  }
  /// Another day.
  bool operator!=(const Date& other) const { return !(*this == other); }
  /// An earlier day.
  bool operator<(const Date& other) const {
    if (year_ != other.year_) return year_ < other.year_;
    if (month_ != other.month_) return month_ < other.month_;
    return day_ < other.day_;
  }
  /// An earlier day or the same.
  bool operator<=(const Date& other) const { return !(other < *this); }

 private:
  int16_t day_, month_, year_;
};

/// A day of the week, numbered as the calendar numbers them.
enum class Weekday : int32_t {
  Sunday = 1,     ///< the calendar's default first day
  Monday = 2,     ///< Monday
  Tuesday = 3,    ///< Tuesday
  Wednesday = 4,  ///< Wednesday
  Thursday = 5,   ///< Thursday
  Friday = 6,     ///< Friday
  Saturday = 7,   ///< Saturday
};

/// The ten languages whose month and weekday names the calendar holds itself.
enum class Language : int32_t {
  English = 0,     ///< names as "January", "Su"
  Spanish = 1,     ///< names as "enero", "do"
  French = 2,      ///< names as "janvier", "di"
  German = 3,      ///< names as "Januar", "So"
  Swedish = 4,     ///< names as "januari", "sö"
  Norwegian = 5,   ///< names as "januar", "sø"
  Danish = 6,      ///< names as "januar", "sø"
  Dutch = 7,       ///< names as "januari", "zo"
  Italian = 8,     ///< names as "gennaio", "do"
  Portuguese = 9,  ///< names as "janeiro", "do"
};

/// A colour as the controls keep it: red, green and blue, or one of the system's colours, resolved when painted.
///
/// \code
/// qm::Color red = qm::Color::Rgb(255, 0, 0);
/// qm::Color face = qm::Color::System(qm::Color::ButtonFace);
/// uint32_t stored = red.Value();   // 0x000000FF, the controls' 0x00BBGGRR
/// \endcode
class QM_EXPORT Color {
 public:
  /// System colour indices the controls paint with (the highest index is 30).
  static constexpr uint32_t WindowBackground = 5;  ///< a window's background
  static constexpr uint32_t WindowText = 8;        ///< a window's text
  static constexpr uint32_t Highlight = 13;        ///< the background of selected items
  static constexpr uint32_t HighlightText = 14;    ///< the text of selected items
  static constexpr uint32_t ButtonFace = 15;       ///< the face of buttons and dialogs
  static constexpr uint32_t ButtonShadow = 16;     ///< the shadow of raised edges
  static constexpr uint32_t ButtonText = 18;       ///< the text on buttons
  /// Black.
  Color() = default;
  /// A plain colour of the three channels, 0..255 each.
  static Color Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return Color(uint32_t{red} | (uint32_t{green} << 8) | (uint32_t{blue} << 16));
  }
  /// System colour `index`, 0..30.
  /// \throws std::invalid_argument naming the index when it is above 30.
  static Color System(uint32_t index);
  /// The colour of a stored value: 0x00BBGGRR, or 0x80000000 plus a system colour index 0..30.
  /// \throws std::invalid_argument naming the value when it is neither.
  static Color FromValue(uint32_t value);

  /// The stored value, 0x00BBGGRR or 0x80000000 plus the system colour's index.
  uint32_t Value() const { return value_; }
  /// Whether it is a system colour.
  bool IsSystem() const { return (value_ & 0x80000000u) != 0; }
  /// The same stored value.
  bool operator==(const Color& other) const { return value_ == other.value_; }
  /// Another stored value.
  bool operator!=(const Color& other) const { return value_ != other.value_; }

 private:
  explicit Color(uint32_t value) : value_(value) {}
  uint32_t value_ = 0;
};

/// The face and style of the calendar's text. Its size always follows the calendar's height.
struct Font {
  std::string name = "MS Sans Serif";  ///< face name (UTF-8), not empty; classic names map to faces of their widths
  bool bold = false;                   ///< bold weight
  bool italic = false;                 ///< italic
  bool underline = false;              ///< underlined
  bool strikethrough = false;          ///< struck through
};

}  // namespace qm
