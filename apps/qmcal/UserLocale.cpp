// The environment's locale, the language its name stands for, its first weekday, and the languages' own locales.
#include "apps/qmcal/UserLocale.h"

#include <langinfo.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace qm::qmcal {

namespace {

// Language codes of the ten languages, by Languagecodes value; Norwegian has three.
struct LanguageLocales {
  std::array<const char*, 3> codes;     // the language part of a locale name
  std::array<const char*, 2> usual;     // the locales tried for it, the most common first
};

constexpr std::array<LanguageLocales, 10> Table = {{
    {{"en", nullptr, nullptr}, {"en_US", "en_GB"}},
    {{"es", nullptr, nullptr}, {"es_ES", nullptr}},
    {{"fr", nullptr, nullptr}, {"fr_FR", nullptr}},
    {{"de", nullptr, nullptr}, {"de_DE", nullptr}},
    {{"sv", nullptr, nullptr}, {"sv_SE", nullptr}},
    {{"nb", "nn", "no"}, {"nb_NO", "nn_NO"}},
    {{"da", nullptr, nullptr}, {"da_DK", nullptr}},
    {{"nl", nullptr, nullptr}, {"nl_NL", nullptr}},
    {{"it", nullptr, nullptr}, {"it_IT", nullptr}},
    {{"pt", nullptr, nullptr}, {"pt_PT", "pt_BR"}},
}};

// Languages written right to left, by the language part of a locale name ("iw" is Hebrew's former code).
constexpr std::array<const char*, 16> RightToLeftLanguages = {
    "ar", "arc", "ckb", "dv", "fa", "he", "iw", "ks", "lrc", "mzn", "ps", "sd", "syr", "ug", "ur", "yi"};

// The variable of `variables` first set and not empty, else "C".
std::string FirstSet(std::initializer_list<const char*> variables) {
  for (const char* variable : variables) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

locale_t LoadLocale(const std::string& name) { return newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0)); }

}  // namespace

std::string EnvironmentTimeLocaleName() { return FirstSet({"LC_ALL", "LC_TIME", "LANG"}); }

std::string EnvironmentMessagesLocaleName() { return FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"}); }

bool IsRightToLeftLocaleName(const std::string& name) {
  const std::string code = name.substr(0, name.find_first_of("_.@"));
  const size_t at = name.find('@');
  // Sindhi and Kashmiri are also written in Devanagari, which a modifier names.
  if (at != std::string::npos && name.compare(at + 1, std::string::npos, "devanagari") == 0) return false;
  for (const char* language : RightToLeftLanguages)
    if (code == language) return true;
  return false;
}

std::optional<int32_t> LanguageOfLocaleName(const std::string& name) {
  // The language is the part before the territory, the codeset and the modifier: "de" of "de_AT.UTF-8@euro".
  const std::string code = name.substr(0, name.find_first_of("_.@"));
  for (size_t i = 0; i < Table.size(); ++i)
    for (const char* c : Table[i].codes)
      if (c && code == c) return static_cast<int32_t>(i);
  return std::nullopt;
}

TimeLocale TimeLocale::Environment() {
  const std::string name = EnvironmentTimeLocaleName();
  // Only the date category's variables are read, so the whole locale is loaded under that one name.
  if (locale_t handle = LoadLocale(name)) return TimeLocale(handle, name, true);
  return TimeLocale(LoadLocale("C"), "", false);
}

std::optional<TimeLocale> TimeLocale::OfLanguage(int32_t language, const TimeLocale& inForce) {
  if (language < 0 || language >= static_cast<int32_t>(Table.size())) return std::nullopt;
  if (inForce.Loaded() && LanguageOfLocaleName(inForce.Name()) == language)
    return TimeLocale(duplocale(inForce.Handle()), inForce.Name(), true);
  for (const char* usual : Table[static_cast<size_t>(language)].usual) {
    if (!usual) continue;
    for (const char* codeset : {".UTF-8", ".utf8", ""}) {
      const std::string name = std::string(usual) + codeset;
      if (locale_t handle = LoadLocale(name)) return TimeLocale(handle, name, true);
    }
  }
  return std::nullopt;
}

TimeLocale::TimeLocale(TimeLocale&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), name_(std::move(other.name_)), loaded_(other.loaded_) {}

TimeLocale::~TimeLocale() {
  if (handle_) freelocale(handle_);
}

TimeLocale& TimeLocale::operator=(TimeLocale&& other) noexcept {
  std::swap(handle_, other.handle_);
  std::swap(name_, other.name_);
  std::swap(loaded_, other.loaded_);
  return *this;
}

std::optional<int32_t> TimeLocale::FirstWeekday() const {
  if (!loaded_ || !handle_) return std::nullopt;
  // The week's origin is a date (19971130, a Sunday, in most locales) and the first weekday counts from it,
  // 1 being the origin's own weekday. The C library hands the origin over as a number in the pointer.
  const auto origin = static_cast<unsigned>(reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, handle_)));
  const int first = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, handle_)[0];
  using namespace std::chrono;
  const year_month_day day{year{static_cast<int>(origin / 10000)}, month{origin / 100 % 100},
                           std::chrono::day{origin % 100}};
  if (!day.ok() || first < 1 || first > 7) return std::nullopt;
  const unsigned originWeekday = weekday{sys_days{day}}.c_encoding();  // 0 = Sunday
  return static_cast<int32_t>((originWeekday + static_cast<unsigned>(first) - 1) % 7 + 1);
}

}  // namespace qm::qmcal
