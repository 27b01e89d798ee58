// Property pages by name, and the page frame that shows the calendar's pages for a selection.
#include "propertypage/CalendarPages.h"

#include "platform/container/FontPage.h"
#include "platform/core/Error.h"
#include "propertypage/General.h"

namespace qm::propertypage {

// Compares by content and case, so "general" yields nullptr; the null is no error here, and
// MakePageFrame turns it into one.
std::unique_ptr<platform::PropertyPage> CreatePropertyPage(const std::string& name) {
  if (name == GeneralPageName) return std::make_unique<General>();
  if (name == StandardFontPageName) return std::make_unique<platform::FontPage>();
  return nullptr;
}

std::unique_ptr<platform::PageFrame> MakePageFrame(const std::vector<std::string>& names,
                                                   platform::Selection selection) {
  // Every page is made before the frame, so a bad name anywhere in the list throws with no frame
  // begun. For {"General", "Font"} the General page exists, "Font" gives null, and unwinding the
  // vector destroys both entries.
  std::vector<std::unique_ptr<platform::PropertyPage>> pages;
  for (const std::string& name : names) {
    pages.push_back(CreatePropertyPage(name));
    if (!pages.back()) throw Error(ErrorNumber::InvalidPropertyValue, "no property page named \"" + name + "\"");
  }
  auto frame = std::make_unique<platform::PageFrame>();
  // Ownership passes to the frame in the order of the names; the vector keeps only null pointers.
  for (auto& page : pages) frame->AddPage(std::move(page));
  frame->SetSelection(std::move(selection));
  return frame;
}

std::unique_ptr<platform::PageFrame> MakeCalendarPageFrame(platform::Selection selection) {
  return MakePageFrame(std::vector<std::string>(std::begin(CalendarPageNames), std::end(CalendarPageNames)),
                       std::move(selection));
}

// The frame is a temporary that lives to the end of the full expression, so it outlasts ShowModal
// and is destroyed, also on a throw, right after.
void ShowCalendarPages(platform::Selection selection) { MakeCalendarPageFrame(std::move(selection))->ShowModal(); }

}  // namespace qm::propertypage
