// Embedding the calendar: a program places qmCalendar on a headless form, paints it, checks the picture, saves it.
#include <qm/Calendar.h>
#include <qm/Host.h>
#include <qm/Server.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace qm::api;

namespace {

// Stops the program with a message when a call failed.
void Check(HRESULT status, const char* what) {
  if (Failed(status)) {
    std::fprintf(stderr, "embed: %s failed with status 0x%08X\n", what, static_cast<unsigned>(status));
    std::exit(1);
  }
}

// A new object of one of the library's classes, asked for by T's interface, through the class's factory.
template <class T>
Ref<T> Create(const Guid& classId) {
  Ref<IClassFactory> factory;
  Check(DllGetClassObject(&classId, &IClassFactory::Iid, factory.OutVoid()), "DllGetClassObject");
  Ref<T> object;
  Check(factory->CreateInstance(T::Iid, object.OutVoid()), "CreateInstance");
  return object;
}

}  // namespace

int main(int argc, char** argv) {
  const char* png = argc > 1 ? argv[1] : "calendar.png";
  constexpr OLE_COLOR Orange = 0x0080FF;  // 0x00BBGGRR, as every colour of the controls

  // The headless host: a virtual screen and clock, and today's date as the controls see it.
  Ref<IHost> host = Create<IHost>(HeadlessHostClassId);
  Check(host->SetToday(15, 3, 2001), "SetToday");
  Ref<IForm> form;
  Check(host->CreateForm(form.Out()), "CreateForm");

  // The calendar, 4200 x 3600 twips on the form, its selection on the 20th in orange.
  Ref<_qmCalendar> calendar = Create<_qmCalendar>(qmCalendarClassId);
  Check(form->AddControl(calendar.Get(), u"qmCalendar1", 0, 0, 4200, 3600), "AddControl");
  Check(calendar->put_SelectedDateDay(20), "SelectedDateDay");
  Check(calendar->put_SelectedBackColor(Orange), "SelectedBackColor");

  // Its picture: the selected day's cell is the one orange patch.
  int32_t width = 0, height = 0;
  Check(form->GetPictureSize(calendar.Get(), &width, &height), "GetPictureSize");
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  Check(form->GetPicture(calendar.Get(), width, height, pixels.data()), "GetPicture");
  const auto selected = std::count(pixels.begin(), pixels.end(), Orange);
  Check(form->SavePicture(calendar.Get(), png), "SavePicture");

  int16_t day = 0;
  Check(calendar->get_SelectedDateDay(&day), "SelectedDateDay");
  std::printf("painted %d x %d pixels, day %d selected in %ld orange pixels, saved as %s\n", width, height, day,
              static_cast<long>(selected), png);
  return selected > 0 ? 0 : 1;
}
