// The General page through its class object, and DllCanUnloadNow following the objects a host holds.
#include <qm/PropertyPage.h>

#include "HostCalendarFixture.h"

namespace host {
namespace {

// Checks the General page's round trip and the library's answer on whether it can be unloaded. The
// page loads a placed calendar's settings in SetObjects and writes them back in Apply. The unload
// tests do without the fixture and take and drop references by hand, because CanUnloadNow depends
// on which objects and locks are still held. That answer covers the whole library, so a reference
// left behind by one test would break the S_OK checks of another.
TEST_F(HostCalendar, TheGeneralPageLoadsTheCalendarsSettingsAndAppliesThem) {
  Ref<IPropertyPage> page = Create<IPropertyPage>(GeneralClassId);
  ASSERT_TRUE(page);
  const char16_t* caption = nullptr;
  float width = 0, height = 0;
  ASSERT_EQ(page->GetPageInfo(&caption, &width, &height), S_OK);
  EXPECT_EQ(Text(caption), u"General");
  EXPECT_EQ(width, 5925);
  EXPECT_EQ(height, 3495);

  ASSERT_EQ(calendar_->put_FirstDayOfWeek(3), S_OK);
  ASSERT_EQ(calendar_->put_Language(Swedish), S_OK);
  ASSERT_EQ(calendar_->put_SelectedBackColor(0x00FF00), S_OK);
  IDispatch* objects[] = {calendar_.Get()};
  ASSERT_EQ(page->SetObjects(1, objects), S_OK);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);

  // Settings changed behind the page's back go back to what it loaded when it applies.
  ASSERT_EQ(calendar_->put_FirstDayOfWeek(5), S_OK);
  ASSERT_EQ(calendar_->put_Language(Dutch), S_OK);
  // Nothing was edited in the page, yet Apply still writes: 3 replaces 5 and Swedish replaces
  // Dutch.
  ASSERT_EQ(page->Apply(), S_OK);
  int32_t n = 0;
  EXPECT_EQ(calendar_->get_FirstDayOfWeek(&n), S_OK);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(calendar_->get_Language(&n), S_OK);
  EXPECT_EQ(n, Swedish);
  OLE_COLOR colour = 0;
  EXPECT_EQ(calendar_->get_SelectedBackColor(&colour), S_OK);
  EXPECT_EQ(colour, 0x00FF00u);

  // Only placed controls are edited; a font is no control.
  Ref<_qmCalendar> loose = Create<_qmCalendar>(qmCalendarClassId);
  IDispatch* looseObjects[] = {loose.Get()};
  EXPECT_EQ(page->SetObjects(1, looseObjects), ErrorStatus(398));
  Ref<IDispatch> font = Create<IDispatch>(FontClassId);
  IDispatch* fonts[] = {font.Get()};
  EXPECT_EQ(page->SetObjects(1, fonts), E_INVALIDARG);
  // No objects and a null array are accepted, unlike the two lists refused above.
  EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
}

TEST(HostUnload, DllCanUnloadNowFollowsLiveObjectsAndLocks) {
  const Library& lib = Library::Get();
  ASSERT_EQ(lib.CanUnloadNow(), S_OK);
  Ref<IClassFactory> factory;
  ASSERT_EQ(lib.GetClassObject(&qmCalendarClassId, &IClassFactory::Iid, factory.OutVoid()), S_OK);
  EXPECT_EQ(lib.CanUnloadNow(), S_FALSE);
  ASSERT_EQ(factory->LockServer(1), S_OK);
  factory.Reset();
  EXPECT_EQ(lib.CanUnloadNow(), S_FALSE) << "locked";
  // The lock was taken through a factory that is now gone and is undone through a new one, so
  // locks count for the library and not for one factory.
  ASSERT_EQ(lib.GetClassObject(&qmCalendarClassId, &IClassFactory::Iid, factory.OutVoid()), S_OK);
  ASSERT_EQ(factory->LockServer(0), S_OK);

  Ref<_qmCalendar> calendar;
  ASSERT_EQ(factory->CreateInstance(_qmCalendar::Iid, calendar.OutVoid()), S_OK);
  factory.Reset();
  Ref<IHost> host = Create<IHost>(HeadlessHostClassId);
  Ref<IForm> form;
  ASSERT_EQ(host->CreateForm(form.Out()), S_OK);
  ASSERT_EQ(form->AddControl(calendar.Get(), u"c", 0, 0, 3000, 3000), S_OK);
  host.Reset();      // the form keeps the host
  calendar.Reset();  // the form keeps the calendar
  EXPECT_EQ(lib.CanUnloadNow(), S_FALSE);
  // The form held the last references to the host and the calendar, so letting it go frees all
  // three.
  form.Reset();
  EXPECT_EQ(lib.CanUnloadNow(), S_OK);
}

TEST(HostUnload, UnknownClassesAndInterfaces) {
  const Library& lib = Library::Get();
  const Guid unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  // Starts out pointing at itself, so the null found below must have been written by the failed
  // call.
  void* object = &object;
  EXPECT_EQ(lib.GetClassObject(&unknown, &IClassFactory::Iid, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  // The class is known this time, but its class object lacks the interface asked for, hence the
  // other status.
  EXPECT_EQ(lib.GetClassObject(&qmCalendarClassId, &ITypeLib::Iid, &object), E_NOINTERFACE);
  EXPECT_EQ(lib.CanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace host
