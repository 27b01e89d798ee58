// The "General" page's controls: their places, the tab order, and the clicks that mark the page changed.
#include "propertypage/General.h"

#include <initializer_list>

namespace qm::propertypage {

using platform::ControlSite;

namespace {

// The colour buttons' places in the "Colour" frame, in twips.
struct Place {
  float left, top, width, height;
};
constexpr Place SelBackgroundPlace{1560, 820, 735, 255};
constexpr Place SelForegroundPlace{1560, 1230, 735, 250};

// The captions' face and size: the run time's usual face and size, which the captions' fixed widths were laid
// out for.
constexpr const char* PageFontName = "MS Sans Serif";
constexpr double PageFontSize = 8.25;

}  // namespace

General::General() : PropertyPage(u"General", GeneralPageWidth, GeneralPageHeight) {
  SetPageFont();
  PlaceControls();
  PlaceColourButtons();
  SetTabOrder();
  WireClicks();
}

General::~General() = default;

void General::SetPageFont() {
  platform::FontPtr font = platform::Font::Create(PageFontName, PageFontSize);
  for (platform::Frame* frame : {&fraDateSelection, &fraFirstDayOfWeek, &fraLanguage, &fraColour}) frame->SetFont(font);
  for (platform::Label* label : {&lblFireEvent, &lblSelectedDate, &lblBackground, &lblForeground}) label->SetFont(font);
  for (platform::CheckBox* box : {&chkSnglClckEvent, &chkDblClckEvent, &chkReturnkeyEvent}) box->SetFont(font);
  for (platform::ComboBox* list : {&FirstDayOfWeekCombo, &LanguageCombo}) list->SetFont(font);
}

void General::PlaceControls() {
  fraDateSelection.Move(120, 240, 2655, 1935);
  lblFireEvent.Move(240, 360, 1695, 375);
  chkSnglClckEvent.Move(480, 705, 1095, 375);
  chkDblClckEvent.Move(480, 1095, 1695, 255);
  chkReturnkeyEvent.Move(480, 1305, 1935, 495);

  fraFirstDayOfWeek.Move(120, 2280, 2655, 975);
  // A drop-down list takes the height its font gives; the left, top and width are kept.
  FirstDayOfWeekCombo.Move(360, 360, 2055, 315);

  fraLanguage.Move(3000, 240, 2655, 975);
  LanguageCombo.Move(360, 360, 2055, 315);

  fraColour.Move(3000, 1320, 2655, 1935);
  lblSelectedDate.Move(120, 360, 1815, 255);
  lblBackground.Move(240, 840, 975, 255);
  lblForeground.Move(240, 1275, 975, 255);

  // The lists are named by the frames around them.
  platform::SetAccessibleLabel(FirstDayOfWeekCombo.hWnd(), fraFirstDayOfWeek.hWnd());
  platform::SetAccessibleLabel(LanguageCombo.hWnd(), fraLanguage.hWnd());
  for (Control* c :
       std::initializer_list<Control*>{&fraDateSelection, &lblFireEvent, &chkSnglClckEvent, &chkDblClckEvent,
                                       &chkReturnkeyEvent, &fraFirstDayOfWeek, &FirstDayOfWeekCombo, &fraLanguage,
                                       &LanguageCombo, &fraColour, &lblSelectedDate, &lblBackground, &lblForeground})
    c->SetVisible(true);
}

void General::PlaceColourButtons() {
  selBackground_ = colorbutton::ColorButton::Create();
  selBackgroundSite_ = &colourControls_.Add(selBackground_, "ctlSelBackgroundColour", SelBackgroundPlace.left,
                                            SelBackgroundPlace.top, SelBackgroundPlace.width,
                                            SelBackgroundPlace.height);
  selForeground_ = colorbutton::ColorButton::Create();
  selForegroundSite_ = &colourControls_.Add(selForeground_, "ctlSelForegroundColour", SelForegroundPlace.left,
                                            SelForegroundPlace.top, SelForegroundPlace.width,
                                            SelForegroundPlace.height);
  platform::SetAccessibleLabel(selBackgroundSite_->hWnd(), lblBackground.hWnd());
  platform::SetAccessibleLabel(selForegroundSite_->hWnd(), lblForeground.hWnd());
  // They show once a selection has been loaded into them.
  selBackgroundSite_->SetVisible(false);
  selForegroundSite_->SetVisible(false);
  colourControls_.onEvent = [this](ControlSite& site, int32_t eventId, std::vector<platform::Variant>&) {
    ColourButtonEvent(site, eventId);
  };
}

void General::SetTabOrder() {
  // The switches bottom to top, then the colours, the language and the weekday.
  int32_t tab = 0;
  for (Control* c : std::initializer_list<Control*>{&chkReturnkeyEvent, &chkDblClckEvent, &chkSnglClckEvent,
                                                    &selBackgroundSite_->Window(), &selForegroundSite_->Window(),
                                                    &LanguageCombo, &FirstDayOfWeekCombo})
    c->SetTabIndex(tab++);
}

void General::WireClicks() {
  for (platform::CheckBox* box : {&chkSnglClckEvent, &chkDblClckEvent, &chkReturnkeyEvent})
    box->onClick = [this] { ControlClicked(); };
  for (platform::ComboBox* list : {&LanguageCombo, &FirstDayOfWeekCombo}) list->onClick = [this] { ControlClicked(); };
}

void General::ControlClicked() {
  // Loading sets the check boxes, which raises their clicks: that is no edit.
  if (loading_) return;
  Site().MarkPageChanged();
}

void General::ColourButtonEvent(ControlSite& site, int32_t eventId) {
  if (eventId != colorbutton::ClickEventId) return;
  if (&site != selBackgroundSite_ && &site != selForegroundSite_) return;
  ControlClicked();
}

}  // namespace qm::propertypage
