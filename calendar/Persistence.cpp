// The calendar's settings stored with the host's form: the keys in their order and their defaults.
#include "calendar/Calendar.h"
#include "calendar/DispatchIds.h"

namespace qm::calendar {

using platform::Variant;

namespace {

// The defaults of the store. They are not the initial values: a store without "DblClckEvent" or
// "ReturnkeyEvent" switches them on, so saving a new control writes both as false.
constexpr platform::OLE_COLOR DefaultSelectedForeColor = 0xFFFFFF;
constexpr platform::OLE_COLOR DefaultSelectedBackColor = 0xFF0000;
constexpr bool DefaultDblClckEvent = true;
constexpr bool DefaultSnglClckEvent = false;
constexpr bool DefaultReturnkeyEvent = true;
constexpr int32_t DefaultFirstDayOfWeek = 1;

Variant Boolean(int16_t field) { return Variant::Boolean(field != False16); }
int16_t ReadBoolean(platform::PropertyStore& store, const char* key, bool defaultValue) {
  return store.ReadStoredProperty(key, Variant::Boolean(defaultValue)).ToBool() ? True16 : False16;
}
platform::OLE_COLOR ReadColor(platform::PropertyStore& store, const char* key, platform::OLE_COLOR defaultValue) {
  return static_cast<platform::OLE_COLOR>(store.ReadStoredProperty(key, Variant(defaultValue)).ToInt32());
}

}  // namespace

// A newly placed control keeps the values its initialisation gave it.
void qmCalendar::InitProperties() {}

// Each key is stored as soon as it is read: a failing read ends the load with the keys before it taken and the
// rest as they were, and paints nothing. No range check and no mapping of a FirstDayOfWeek of 0 happens here.
void qmCalendar::ReadProperties(platform::PropertyStore& store) {
  state_.SelectedForeColor = ReadColor(store, MemberName::SelectedForeColor, DefaultSelectedForeColor);
  state_.SelectedBackColor = ReadColor(store, MemberName::SelectedBackColor, DefaultSelectedBackColor);
  state_.DblClckEvent = ReadBoolean(store, MemberName::DblClckEvent, DefaultDblClckEvent);
  state_.SnglClckEvent = ReadBoolean(store, MemberName::SnglClckEvent, DefaultSnglClckEvent);
  state_.ReturnkeyEvent = ReadBoolean(store, MemberName::ReturnkeyEvent, DefaultReturnkeyEvent);
  state_.Language = store.ReadStoredProperty(MemberName::Language, Variant(int16_t{0})).ToInt32();
  state_.FirstDayOfWeek = store.ReadStoredProperty(MemberName::FirstDayOfWeek, Variant(DefaultFirstDayOfWeek)).ToInt32();
  platform::PictureBox& surface = RequireSurface();
  const platform::FontPtr ambient = Site().AmbientFont();
  const platform::FontPtr font = store.ReadStoredProperty(MemberName::Font, Variant(ambient)).ToFont();
  // The surface takes a copy: resizing sets its size, which must change neither the container's ambient font,
  // shared by every control of the form, nor the value held in the store.
  if (font) surface.Surface().SetFont(font->Clone());
  // Before its first size the picture shows nowhere, and that size clears and repaints it: a load paints once.
  if (state_.CellWidth != 0) Redraw();
  surface.Surface().SetToolTipText(Site().ExtenderToolTipText());
}

// A value equal to its default is left out of the store. The tooltip stored is the container's own, never read
// back: a loaded control takes the container's tooltip again.
void qmCalendar::WriteProperties(platform::PropertyStore& store) {
  const CalendarState& s = state_;
  store.WriteStoredProperty(MemberName::SelectedForeColor, Variant(s.SelectedForeColor),
                            Variant(DefaultSelectedForeColor));
  store.WriteStoredProperty(MemberName::SelectedBackColor, Variant(s.SelectedBackColor),
                            Variant(DefaultSelectedBackColor));
  store.WriteStoredProperty(MemberName::DblClckEvent, Boolean(s.DblClckEvent), Variant::Boolean(DefaultDblClckEvent));
  store.WriteStoredProperty(MemberName::SnglClckEvent, Boolean(s.SnglClckEvent),
                            Variant::Boolean(DefaultSnglClckEvent));
  store.WriteStoredProperty(MemberName::ReturnkeyEvent, Boolean(s.ReturnkeyEvent),
                            Variant::Boolean(DefaultReturnkeyEvent));
  // The store compares kinds as well as values, so Language's default is given as the 32-bit value it is compared
  // with; read back, the 16-bit default 0 converts to the same field value.
  store.WriteStoredProperty(MemberName::Language, Variant(s.Language), Variant(int32_t{0}));
  store.WriteStoredProperty(MemberName::FirstDayOfWeek, Variant(s.FirstDayOfWeek), Variant(DefaultFirstDayOfWeek));
  store.WriteStoredProperty(MemberName::Font, Variant(RequireSurface().Surface().GetFont()),
                            Variant(Site().AmbientFont()));
  store.WriteStoredProperty(MemberName::ToolTipText, Variant(Site().ExtenderToolTipText()), Variant(std::u16string()));
}

}  // namespace qm::calendar
