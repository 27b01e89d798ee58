// The calendar as a GTK 4 widget between two GTK buttons: prints every date change and key, and the date chosen
// with a double click or Return, which ends the program. "_Reset" (Alt+R) goes back to the first date, "_OK"
// (the default button) prints the date and ends. Optional arguments DAY MONTH YEAR give the first date;
// --toolkit-look first gives the calendar the toolkit's theme (colours and font) in place of its own look.
#include <gtk/gtk.h>
#include <qm/Gtk4.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The calendar, the date it started on, and whether the program is done.
struct Picker {
  qm::Calendar& calendar;
  qm::Date first;
  bool done = false;
};

void PrintDate(const char* what, int day, int month, int year) {
  std::printf("%s %04d-%02d-%02d\n", what, year, month, day);
  std::fflush(stdout);
}

void PrintDate(const char* what, qm::Date date) { PrintDate(what, date.Day(), date.Month(), date.Year()); }

}  // namespace

int main(int argc, char** argv) {
  // The adapter runs on GTK's X11 backend.
  gdk_set_allowed_backends("x11");
  gtk_init();
  // --toolkit-look, if first, is ours: the calendar takes the toolkit's theme.
  const bool toolkitLook = argc > 1 && std::strcmp(argv[1], "--toolkit-look") == 0;
  if (toolkitLook) {
    --argc;
    ++argv;
  }
  qm::Gtk4Host host;
  qm::Window form("Calendar");
  if (toolkitLook) form.SetLook(qm::Look::Toolkit);
  qm::Calendar& calendar = form.AddCalendar();
  if (argc == 4) calendar.SetSelectedDate(qm::Date(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])));
  Picker picker{calendar, calendar.SelectedDate()};
  calendar.SetSelectedBy(false, true, true);  // a double click or Return chooses the date
  calendar.DateChanged = [](int16_t& day, int16_t& month, int16_t& year) { PrintDate("changed", day, month, year); };
  calendar.DateSelected = [&picker](int16_t& day, int16_t& month, int16_t& year) {
    PrintDate("selected", day, month, year);
    picker.done = true;
  };
  calendar.KeyPress = [](int16_t& key) {
    std::printf("key %d\n", key);
    std::fflush(stdout);
  };

  GtkWidget* top = gtk_window_new();
  gtk_window_set_title(GTK_WINDOW(top), "GTK calendar");
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_widget_set_margin_start(box, 12);
  gtk_widget_set_margin_end(box, 12);
  gtk_widget_set_margin_top(box, 12);
  gtk_widget_set_margin_bottom(box, 12);
  gtk_box_append(GTK_BOX(box), gtk_label_new("Pick a date:"));
  GtkWidget* reset = gtk_button_new_with_mnemonic("_Reset");
  g_signal_connect_swapped(reset, "clicked", G_CALLBACK(+[](Picker* p) { p->calendar.SetSelectedDate(p->first); }),
                           &picker);
  gtk_box_append(GTK_BOX(box), reset);
  // The calendar takes what room the window gives it.
  GtkWidget* widget = host.Embed(form);
  gtk_widget_set_hexpand(widget, TRUE);
  gtk_widget_set_vexpand(widget, TRUE);
  gtk_box_append(GTK_BOX(box), widget);
  GtkWidget* ok = gtk_button_new_with_mnemonic("_OK");
  g_signal_connect_swapped(ok, "clicked", G_CALLBACK(+[](Picker* p) {
                             PrintDate("ok", p->calendar.SelectedDate());
                             p->done = true;
                           }),
                           &picker);
  gtk_box_append(GTK_BOX(box), ok);
  gtk_window_set_child(GTK_WINDOW(top), box);
  gtk_window_set_default_widget(GTK_WINDOW(top), ok);
  g_signal_connect_swapped(top, "close-request", G_CALLBACK(+[](Picker* p) {
                             p->done = true;
                             return TRUE;
                           }),
                           &picker);
  gtk_window_present(GTK_WINDOW(top));
  gtk_widget_grab_focus(widget);
  while (!picker.done) g_main_context_iteration(nullptr, TRUE);
  gtk_window_destroy(GTK_WINDOW(top));
  return 0;
}
