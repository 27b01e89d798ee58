// Property pages by name, and the calendar's pages ("General", then the standard font page) in a page frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/container/PageFrame.h"
#include "platform/container/PageSite.h"

namespace qm::propertypage {

// The names under which a program or the server asks for the pages.
inline constexpr const char* GeneralPageName = "General";
inline constexpr const char* StandardFontPageName = "StandardFont";
// The calendar's pages in the order their tabs show.
inline constexpr const char* CalendarPageNames[] = {GeneralPageName, StandardFontPageName};

// A new page of the given name (exact spelling): "General" or "StandardFont"; nullptr for any other.
std::unique_ptr<platform::PropertyPage> CreatePropertyPage(const std::string& name);

// A page frame over `selection` holding the named pages as tabs in order, the first on show. An unknown
// name is invalid property value (380), and no frame is made.
std::unique_ptr<platform::PageFrame> MakePageFrame(const std::vector<std::string>& names,
                                                   platform::Selection selection);
// The calendar's pages in a frame over `selection` (the first control is the one edited).
std::unique_ptr<platform::PageFrame> MakeCalendarPageFrame(platform::Selection selection);
// Shows the calendar's pages modally for `selection` and returns once the user closed the frame: after OK
// the edits were applied, after Cancel the ones not yet applied are dropped.
void ShowCalendarPages(platform::Selection selection);

}  // namespace qm::propertypage
