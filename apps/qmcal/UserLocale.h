// The user's locale as the C library reads it from the environment, and machine locales of the calendar's languages.
#pragma once
#include <locale.h>

#include <cstdint>
#include <optional>
#include <string>

namespace qm::qmcal {

// The locale name the environment gives dates: LC_ALL, else LC_TIME, else LANG, the first one set and not
// empty; "C" when none is.
std::string EnvironmentTimeLocaleName();

// The locale name the environment gives messages, which set the user interface's language and direction:
// LC_ALL, else LC_MESSAGES, else LANG, the first one set and not empty; "C" when none is.
std::string EnvironmentMessagesLocaleName();

// Whether a locale name ("he_IL.UTF-8", "ar_EG", "fa") is of a language written right to left, so that a user
// interface in it is mirrored. A modifier naming a left-to-right script ("sd_IN@devanagari") makes it not.
bool IsRightToLeftLocaleName(const std::string& name);

// Which of the calendar's ten languages (0..9) a locale name ("de_AT.UTF-8", "nb_NO", "pt") stands for, or
// nothing for another language, "C" and "POSIX".
std::optional<int32_t> LanguageOfLocaleName(const std::string& name);

// A locale of the C library, owned (the program's global locale is never changed).
class TimeLocale {
 public:
  // The environment's locale (LOCPATH is honoured); the C locale when the named one is not on the machine.
  static TimeLocale Environment();
  // A locale of the machine for the language (0..9): `inForce` itself when it is of that language, else the
  // first of the language's usual locales that loads; nothing when the machine has none.
  static std::optional<TimeLocale> OfLanguage(int32_t language, const TimeLocale& inForce);

  TimeLocale(TimeLocale&& other) noexcept;
  TimeLocale& operator=(TimeLocale&& other) noexcept;
  TimeLocale(const TimeLocale&) = delete;
  TimeLocale& operator=(const TimeLocale&) = delete;
  ~TimeLocale();

  locale_t Handle() const { return handle_; }
  // The name it was asked for ("" for the C locale taken in place of one that did not load).
  const std::string& Name() const { return name_; }
  // Whether the asked-for locale loaded (false: the C locale stands in).
  bool Loaded() const { return loaded_; }
  // The locale's first day of the week, 1..7 (1 = Sunday), or nothing when it did not load.
  std::optional<int32_t> FirstWeekday() const;

 private:
  TimeLocale(locale_t handle, std::string name, bool loaded)
      : handle_(handle), name_(std::move(name)), loaded_(loaded) {}
  locale_t handle_ = nullptr;
  std::string name_;
  bool loaded_ = false;
};

}  // namespace qm::qmcal
