// The options of `qmcal pick`, read and checked in full before any window opens.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/qmcal/DateFormat.h"
#include "apps/qmcal/DialogTexts.h"
#include "apps/qmcal/Values.h"
#include "calendar/NameTable.h"

namespace qm::qmcal {

struct PickOptions {
  // Texts shown are valid UTF-8: bytes of another encoding became U+FFFD as the options were read.
  std::optional<std::string> title;  // the window's title; the calendar's language's own when not given
  std::string text;                  // text above the calendar, its escapes (\n, \t, \\) already resolved
  Date date;                         // the initial selection
  // Default: %Y-%m-%d, the same text on every machine; with the toolkit picker's command line its locale's %x.
  DateFormat format = DateFormat::Parse("%Y-%m-%d");
  std::optional<int32_t> timeoutSeconds;
  std::optional<int32_t> language;  // 0..9
  std::optional<int32_t> firstDay;  // 1..7, 1 = Sunday
  std::vector<MarkSpec> marks;
  FormFileOption formFile;  // a stored form whose first calendar gives the settings
  bool singleClick = false;
  int32_t dpi = 0;                // 0: the display's
  int32_t width = 0, height = 0;  // the dialog's least size in pixels; 0: its natural size
  std::optional<std::string> okLabel, cancelLabel;
  std::vector<std::string> extraButtons;  // labels, left to right
  std::string windowIcon;                 // a file or a standard icon name; "" the default
  bool modal = false;
  uint64_t attach = 0;  // a native window the dialog is transient for; 0 none
  bool help = false;
  // The toolkit picker's command line (--calendar given, or qmcal called by its name): its default output, the
  // locale's %x, and arguments that are no option ignored as it ignores them.
  bool toolkitCommandLine = false;
  bool noMarkup = false;                // the text shown as written, tags and all
  std::string display;                  // the X display to open; "" the one DISPLAY names
  std::string className, instanceName;  // the window's class hint; "" the program's own
  // yad's placement: centred on the screen, or at a position (negative: from the right or bottom edge).
  bool center = false;
  std::optional<int32_t> posX, posY;
  bool noButtons = false;  // neither OK, Cancel nor extra buttons
  bool undecorated = false, onTop = false;
  bool showWeeks = false;  // the week numbers' column
  // What the user's locale says, filled in by the command (not options): they stand in for --language and
  // --first-day when those are not given and no stored form gives the settings.
  std::optional<int32_t> localeLanguage, localeFirstDay;
  // The locale's own month and weekday names where its language is none of the calendar's ten.
  std::shared_ptr<const calendar::NameTable> localeNames;
  // The user interface's locale is of a right-to-left language: the dialog's layout is mirrored.
  bool localeRightToLeft = false;
  // The dialog's texts in the language of the messages' locale; without them (and whenever the calendar's
  // language is chosen by --language or a stored form) the calendar's language's own.
  std::optional<DialogTexts> localeTexts;
  // The desktop's button order puts OK before Cancel (left of it, or right of it when mirrored); by default,
  // and on GTK desktops, Cancel comes first and OK ends the row.
  bool okBeforeCancel = false;
};

// Reads pick's arguments; the parts of the initial date not given come from `today`. Throws UsageError
// naming the option for anything wrong, also a day the chosen month does not have.
PickOptions ParsePickOptions(const std::vector<std::string>& args, const Date& today);

// The escapes of a --text value: \n, \t, \r, \b, \f, \v, \\, \" and octal \NNN become their characters;
// a backslash before anything else is dropped.
std::string ResolveEscapes(const std::string& text);

}  // namespace qm::qmcal
