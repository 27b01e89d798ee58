// The "General" page's lists, and the seven settings loaded from and written into the first selected control.
#include <cstdint>

#include "calendar/DispatchIds.h"
#include "calendar/Languages.h"
#include "platform/automation/Dispatch.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scoped.h"
#include "propertypage/General.h"

namespace qm::propertypage {

using platform::IDispatch;
using platform::Variant;

namespace {

// The first value of each list's property: Language 0 is entry 0, FirstDayOfWeek 1 is entry 0.
constexpr int16_t FirstLanguage = 0;
constexpr int16_t FirstWeekday = 1;

template <size_t N>
void FillList(platform::ComboBox& list, const char16_t* const (&names)[N]) {
  list.Clear();
  for (size_t i = 0; i < N; ++i) list.AddItem(names[i], static_cast<int32_t>(i));
}

}  // namespace

void General::PageInitialize() {
  LanguageCombo.Clear();
  for (const calendar::LanguageMember& m : calendar::LanguageMembers)
    LanguageCombo.AddItem(calendar::LanguageDisplayName(m));
  FillList(FirstDayOfWeekCombo, WeekdayNames);
}

void General::PageSelectionChanged() {
  std::shared_ptr<IDispatch> control = SelectedControl(0);
  const TemporaryChange<bool> loading(loading_, true);
  LoadSwitch(*control, calendar::MemberName::DblClckEvent, chkDblClckEvent);
  LoadSwitch(*control, calendar::MemberName::SnglClckEvent, chkSnglClckEvent);
  LoadSwitch(*control, calendar::MemberName::ReturnkeyEvent, chkReturnkeyEvent);
  LoadColour(*control, calendar::MemberName::SelectedBackColor, *selBackground_);
  LoadColour(*control, calendar::MemberName::SelectedForeColor, *selForeground_);
  selBackgroundSite_->SetVisible(true);
  selForegroundSite_->SetVisible(true);
  LoadListIndex(*control, calendar::MemberName::Language, LanguageCombo, FirstLanguage);
  LoadListIndex(*control, calendar::MemberName::FirstDayOfWeek, FirstDayOfWeekCombo, FirstWeekday);
}

void General::PageApplyChanges() {
  std::shared_ptr<IDispatch> control = SelectedControl(0);
  PutProperty(*control, calendar::MemberName::DblClckEvent, Variant(chkDblClckEvent.Value()));
  PutProperty(*control, calendar::MemberName::SnglClckEvent, Variant(chkSnglClckEvent.Value()));
  PutProperty(*control, calendar::MemberName::ReturnkeyEvent, Variant(chkReturnkeyEvent.Value()));
  PutProperty(*control, calendar::MemberName::SelectedBackColor,
              Variant(static_cast<int32_t>(selBackground_->SelectedColor())));
  PutProperty(*control, calendar::MemberName::SelectedForeColor,
              Variant(static_cast<int32_t>(selForeground_->SelectedColor())));
  ApplyListIndex(*control, calendar::MemberName::Language, LanguageCombo, FirstLanguage);
  ApplyListIndex(*control, calendar::MemberName::FirstDayOfWeek, FirstDayOfWeekCombo, FirstWeekday);
}

void General::LoadSwitch(IDispatch& control, const char* property, platform::CheckBox& box) {
  Variant value = GetProperty(control, property);
  box.SetValue(!value.IsNull() && value.ToBool() ? 1 : 0);
}

void General::LoadColour(IDispatch& control, const char* property, colorbutton::ColorButton& button) {
  button.SetSelectedColor(static_cast<platform::OLE_COLOR>(GetProperty(control, property).ToInt32()));
}

void General::LoadListIndex(IDispatch& control, const char* property, platform::ComboBox& list, int32_t first) {
  // Read at full width: a value the list has no entry for shows none, rather than failing the load.
  const int64_t index = int64_t{GetProperty(control, property).ToInt32()} - first;
  list.SetListIndex(index >= 0 && index < list.ListCount() ? static_cast<int32_t>(index) : -1);
}

void General::ApplyListIndex(IDispatch& control, const char* property, const platform::ComboBox& list, int16_t first) {
  if (list.ListIndex() < 0) {
    // No entry stands for the control's value: it gets back what it holds, not a value made up here.
    PutProperty(control, property, GetProperty(control, property));
    return;
  }
  PutProperty(control, property, Variant(Add16(CheckedInt16(list.ListIndex()), first)));
}

}  // namespace qm::propertypage
