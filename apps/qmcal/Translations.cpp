// Looking the dialog's texts up in the program's catalogs under the messages' locale, for this lookup only.
#include "apps/qmcal/Translations.h"

#include <libintl.h>
#include <locale.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "apps/qmcal/UserLocale.h"

namespace qm::qmcal {

namespace {

constexpr const char* Domain = "qmcal";

bool HoldsCatalogs(const std::string& folder) {
  // German is among the catalogs of every build: one look tells an installed folder from an unrelated one.
  struct stat st {};
  return stat((folder + "/de/LC_MESSAGES/qmcal.mo").c_str(), &st) == 0;
}

}  // namespace

std::string CatalogFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::string installed = (program.parent_path() / QM_PROGRAM_TO_LOCALE).lexically_normal().string();
    if (HoldsCatalogs(installed)) return installed;
  }
  return QM_BUILD_LOCALE_FOLDER;
}

DialogTexts TranslatedDialogTexts() {
  DialogTexts texts{"OK", "Cancel", "Pick a date"};
  const std::string name = EnvironmentMessagesLocaleName();
  // gettext reads the messages' category of the thread's locale: one made for the lookup, the program's own
  // locale untouched. A locale that is not on the machine leaves the texts English, as it leaves a toolkit's.
  locale_t messages = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name.c_str(), nullptr);
  if (!messages) return texts;
  static const std::string folder = CatalogFolder();
  bindtextdomain(Domain, folder.c_str());
  bind_textdomain_codeset(Domain, "UTF-8");
  // gettext keeps its answers by the locale's name, not by LANGUAGE's list: telling it the domain anew makes it look
  // the texts up again, so that each call answers to the environment as it is now.
  textdomain(textdomain(nullptr));
  const locale_t previous = uselocale(messages);
  // The catalogs' texts stay mapped for the program's life.
  texts = DialogTexts{dgettext(Domain, texts.ok), dgettext(Domain, texts.cancel), dgettext(Domain, texts.title)};
  uselocale(previous);
  freelocale(messages);
  return texts;
}

}  // namespace qm::qmcal
