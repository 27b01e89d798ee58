// The calendar as a GTK 3 widget between two GTK buttons: prints every date change and key, and the date chosen
// with a double click or Return, which ends GTK's main loop. "_Reset" (Alt+R) goes back to the first date, "_OK"
// (the default button) prints the date and ends. Optional arguments DAY MONTH YEAR give the first date;
// --toolkit-look first gives the calendar the toolkit's theme (colours and font) in place of its own look.
#include <gtk/gtk.h>
#include <qm/Gtk3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The calendar and the date it started on, for the buttons.
struct Picker {
  qm::Calendar& calendar;
  qm::Date first;
};

void PrintDate(const char* what, int day, int month, int year) {
  std::printf("%s %04d-%02d-%02d\n", what, year, month, day);
  std::fflush(stdout);
}

void PrintDate(const char* what, qm::Date date) { PrintDate(what, date.Day(), date.Month(), date.Year()); }

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  // --toolkit-look, if first, is ours: the calendar takes the toolkit's theme.
  const bool toolkitLook = argc > 1 && std::strcmp(argv[1], "--toolkit-look") == 0;
  if (toolkitLook) {
    --argc;
    ++argv;
  }
  qm::Gtk3Host host;
  qm::Window form("Calendar");
  if (toolkitLook) form.SetLook(qm::Look::Toolkit);
  qm::Calendar& calendar = form.AddCalendar();
  if (argc == 4) calendar.SetSelectedDate(qm::Date(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])));
  Picker picker{calendar, calendar.SelectedDate()};
  calendar.SetSelectedBy(false, true, true);  // a double click or Return chooses the date
  calendar.DateChanged = [](int16_t& day, int16_t& month, int16_t& year) { PrintDate("changed", day, month, year); };
  calendar.DateSelected = [](int16_t& day, int16_t& month, int16_t& year) {
    PrintDate("selected", day, month, year);
    gtk_main_quit();
  };
  calendar.KeyPress = [](int16_t& key) {
    std::printf("key %d\n", key);
    std::fflush(stdout);
  };

  GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(top), "GTK calendar");
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_container_set_border_width(GTK_CONTAINER(box), 12);
  gtk_box_pack_start(GTK_BOX(box), gtk_label_new("Pick a date:"), FALSE, FALSE, 0);
  GtkWidget* reset = gtk_button_new_with_mnemonic("_Reset");
  g_signal_connect_swapped(reset, "clicked", G_CALLBACK(+[](Picker* p) { p->calendar.SetSelectedDate(p->first); }),
                           &picker);
  gtk_box_pack_start(GTK_BOX(box), reset, FALSE, FALSE, 0);
  // The calendar takes what room the window gives it.
  GtkWidget* widget = host.Embed(form);
  gtk_box_pack_start(GTK_BOX(box), widget, TRUE, TRUE, 0);
  GtkWidget* ok = gtk_button_new_with_mnemonic("_OK");
  g_signal_connect_swapped(ok, "clicked", G_CALLBACK(+[](Picker* p) {
                             PrintDate("ok", p->calendar.SelectedDate());
                             gtk_main_quit();
                           }),
                           &picker);
  gtk_box_pack_start(GTK_BOX(box), ok, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(top), box);
  gtk_widget_set_can_default(ok, TRUE);
  gtk_window_set_default(GTK_WINDOW(top), ok);
  g_signal_connect(top, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(top);
  gtk_widget_grab_focus(widget);
  gtk_main();
  return 0;
}
