// The picker's own fonts: the folders of the faces its default form draws with, as the packages install them.
#include "apps/qmcal/PickFonts.h"

#include "platform/core/SplitList.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/qmcal/DialogTexts.h"
#include "calendar/Languages.h"
#include "platform/container/FormHost.h"
#include "platform/draw/FaceNames.h"
#include "platform/draw/FontConfiguration.h"
#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {

namespace {

// Where the faces of the form's ambient font (drawn as Liberation Sans with DejaVu Sans as its fallback) are
// installed; set at build time for systems that keep them elsewhere.
#ifndef QM_PICKER_FONT_FOLDERS
#define QM_PICKER_FONT_FOLDERS "/usr/share/fonts/truetype/liberation2:/usr/share/fonts/truetype/dejavu"
#endif

// Every text the dialog and its calendar may draw, in any of the calendar's languages.
std::u16string AllTexts(const PickOptions& options) {
  std::u16string texts = platform::ToUtf16(options.text);
  for (const std::optional<std::string>& label : {options.okLabel, options.cancelLabel})
    if (label) texts += platform::ToUtf16(*label);
  for (const std::string& label : options.extraButtons) texts += platform::ToUtf16(label);
  for (int32_t language = 0; language < static_cast<int32_t>(calendar::LanguageMembers.size()); ++language) {
    const DialogTexts& own = DialogTextsFor(language);
    texts += platform::ToUtf16(std::string(own.ok) + own.cancel);
    for (int16_t month = 1; month <= 12; ++month) {
      texts += calendar::GetMonthName(language, month, false);
      texts += calendar::GetMonthName(language, month, true);
    }
    for (int16_t weekday = 1; weekday <= 7; ++weekday) texts += calendar::GetDayName(language, weekday);
    texts += calendar::GetArrowName(language, true) + calendar::GetArrowName(language, false);
  }
  // The messages' texts, and the names of a locale outside the ten.
  if (options.localeTexts)
    texts += platform::ToUtf16(std::string(options.localeTexts->ok) + options.localeTexts->cancel);
  if (options.localeNames) {
    for (const std::u16string& name : options.localeNames->MonthNames) texts += name;
    for (const std::u16string& name : options.localeNames->DayNames) texts += name;
  }
  // Days, years and the marks' dates are digits and the usual punctuation.
  texts += u"0123456789 .,:;-/()";
  return texts;
}

}  // namespace

bool UsePickerFonts(const PickOptions& options) {
  // A configuration the user or a test names is the one drawn with.
  if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) return false;
  if (!options.formFile.Empty() || options.text.find('<') != std::string::npos) return false;
  platform::PinnedFonts fonts;
  fonts.folders = platform::SplitList(QM_PICKER_FONT_FOLDERS, ':');
  fonts.families = platform::SplitList(platform::FamilyListFor(platform::DefaultAmbientFace), ',');
  fonts.texts = AllTexts(options);
  return platform::PinFonts(fonts);
}

}  // namespace qm::qmcal
