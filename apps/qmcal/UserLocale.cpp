// The environment's locale, the language its name stands for, its first weekday, and the languages' own locales.
#include "apps/qmcal/UserLocale.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "calendar/LocaleNames.h"

namespace qm::qmcal {

namespace {

// The machine locales tried for each of the ten languages (calendar/LocaleNames.h names the languages' codes).
struct LanguageLocales {
  std::array<const char*, 2> usual;  // the most common first
};

constexpr std::array<LanguageLocales, 10> Table = {{
    {{"en_US", "en_GB"}},
    {{"es_ES", nullptr}},
    {{"fr_FR", nullptr}},
    {{"de_DE", nullptr}},
    {{"sv_SE", nullptr}},
    {{"nb_NO", "nn_NO"}},
    {{"da_DK", nullptr}},
    {{"nl_NL", nullptr}},
    {{"it_IT", nullptr}},
    {{"pt_PT", "pt_BR"}},
}};

// The variable of `variables` first set and not empty, else "C".
std::string FirstSet(std::initializer_list<const char*> variables) {
  for (const char* variable : variables) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

locale_t LoadLocale(const std::string& name) { return newlocale(LC_ALL_MASK, name.c_str(), nullptr); }

}  // namespace

std::string EnvironmentTimeLocaleName() { return calendar::EnvironmentTimeLocaleName(); }

std::string EnvironmentMessagesLocaleName() { return FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"}); }

bool IsRightToLeftLocaleName(const std::string& name) { return calendar::IsRightToLeftLocaleName(name); }

std::optional<int32_t> LanguageOfLocaleName(const std::string& name) { return calendar::LanguageOfLocaleName(name); }

TimeLocale TimeLocale::Environment() {
  const std::string name = EnvironmentTimeLocaleName();
  // Only the date category's variables are read, so the whole locale is loaded under that one name.
  if (locale_t handle = LoadLocale(name)) return TimeLocale(handle, name, true);
  return TimeLocale(LoadLocale("C"), "", false);
}

std::optional<TimeLocale> TimeLocale::OfLanguage(int32_t language, const TimeLocale& inForce) {
  if (language < 0 || language >= static_cast<int32_t>(Table.size())) return std::nullopt;
  if (inForce.Loaded() && calendar::IsLocaleNameOfLanguage(inForce.Name(), language))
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
  return calendar::FirstWeekdayOfLocale(handle_);
}

}  // namespace qm::qmcal
