// The calendar's "General" property page: the date-selection switches, the selected date's colours, language, first
// weekday.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "colorbutton/ColorButton.h"
#include "platform/container/PageControlHost.h"
#include "platform/container/PageSite.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Label.h"

namespace qm::propertypage {

// The page's size in twips.
constexpr float GeneralPageWidth = 5925;
constexpr float GeneralPageHeight = 3495;

// The entries of the weekday list, index 0 first: FirstDayOfWeek is the list's index plus 1 (1 = Sunday). The
// language list holds the members of Languagecodes in order, so Language is its index.
inline constexpr const char16_t* WeekdayNames[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                   u"Thursday", u"Friday", u"Saturday"};

// The page edits the first selected control through its properties by name (SnglClckEvent, DblClckEvent,
// ReturnkeyEvent, SelectedBackColor, SelectedForeColor, Language, FirstDayOfWeek), so it serves any object
// that has them. The controls are public for the designer's tests and pictures; their positions are in twips
// of the control they sit in.
class General final : public platform::PropertyPage {
 public:
  General();  // caption "General", 5925 x 3495 twips
  ~General() override;

  // Fills the two lists.
  void PageInitialize() override;
  // Loads the seven settings from the first selected control. A null switch is false. A Language outside
  // 0..9 or a FirstDayOfWeek outside 1..7 leaves its list without a current entry. Setting the controls here
  // marks nothing changed. A failing read ends the load at that setting.
  void PageSelectionChanged() override;
  // Writes the seven settings into the first selected control in this order, edited or not: DblClckEvent,
  // SnglClckEvent, ReturnkeyEvent (0 or 1, 16-bit), SelectedBackColor, SelectedForeColor (32-bit), Language
  // (the index, 16-bit), FirstDayOfWeek (the index plus 1, 16-bit). A list without a current entry writes
  // back the value the control holds, unchanged. A failing write ends the apply at that setting.
  void PageApplyChanges() override;

  platform::Frame fraDateSelection{hWnd(), u"Date Selection"};
  platform::Label lblFireEvent{fraDateSelection.hWnd(), u"Fire event in case of:"};
  platform::CheckBox chkSnglClckEvent{fraDateSelection.hWnd(), u"SingleClick"};
  platform::CheckBox chkDblClckEvent{fraDateSelection.hWnd(), u"DoubleClick"};
  platform::CheckBox chkReturnkeyEvent{fraDateSelection.hWnd(), u"Return/Enter key"};
  platform::Frame fraFirstDayOfWeek{hWnd(), u"First day of the week"};
  platform::ComboBox FirstDayOfWeekCombo{fraFirstDayOfWeek.hWnd()};
  platform::Frame fraLanguage{hWnd(), u"Language"};
  platform::ComboBox LanguageCombo{fraLanguage.hWnd()};
  platform::Frame fraColour{hWnd(), u"Colour"};
  platform::Label lblSelectedDate{fraColour.hWnd(), u"Selected date:"};
  platform::Label lblBackground{fraColour.hWnd(), u"Background:"};
  platform::Label lblForeground{fraColour.hWnd(), u"Foreground:"};

  // The two colour buttons, placed in the "Colour" frame.
  colorbutton::ColorButton& ctlSelBackgroundColour() const { return *selBackground_; }
  colorbutton::ColorButton& ctlSelForegroundColour() const { return *selForeground_; }
  platform::ControlSite& ctlSelBackgroundColourSite() const { return *selBackgroundSite_; }
  platform::ControlSite& ctlSelForegroundColourSite() const { return *selForegroundSite_; }

 private:
  void SetPageFont();
  void PlaceControls();
  void PlaceColourButtons();
  void SetTabOrder();
  void WireClicks();
  void ControlClicked();
  void ColourButtonEvent(platform::ControlSite& site, int32_t eventId);

  // Loading, a setting at a time, from the first selected control.
  void LoadSwitch(platform::IDispatch& control, const char* property, platform::CheckBox& box);
  void LoadColour(platform::IDispatch& control, const char* property, colorbutton::ColorButton& button);
  void LoadListIndex(platform::IDispatch& control, const char* property, platform::ComboBox& list, int32_t first);
  void ApplyListIndex(platform::IDispatch& control, const char* property, const platform::ComboBox& list,
                      int16_t first);

  // Declared after the frame it places its controls in, so that it goes first.
  platform::PageControlHost colourControls_{fraColour.hWnd()};
  std::shared_ptr<colorbutton::ColorButton> selBackground_;
  std::shared_ptr<colorbutton::ColorButton> selForeground_;
  platform::ControlSite* selBackgroundSite_ = nullptr;
  platform::ControlSite* selForegroundSite_ = nullptr;
  bool loading_ = false;  // the page is setting its controls from the selection: no edit of the user's
};

}  // namespace qm::propertypage
