// examples/gtk3 with GTK 3's own calendar in place of ours, for bench/run's toolkit rows: the same window (a
// label, "_Reset", the calendar taking the room, the default button "_OK"), the calendar focused, every change of
// the selected day printed as the example prints it. Optional arguments DAY MONTH YEAR give the first date.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Picker {
  GtkCalendar* calendar;
  guint day, month, year;  // the first date, month 0..11 as GtkCalendar counts
};

void PrintDate(const char* what, GtkCalendar* calendar) {
  guint year = 0, month = 0, day = 0;
  gtk_calendar_get_date(calendar, &year, &month, &day);
  std::printf("%s %04u-%02u-%02u\n", what, year, month + 1, day);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* widget = gtk_calendar_new();
  auto* calendar = GTK_CALENDAR(widget);
  if (argc == 4) {
    gtk_calendar_select_month(calendar, static_cast<guint>(std::atoi(argv[2]) - 1),
                              static_cast<guint>(std::atoi(argv[3])));
    gtk_calendar_select_day(calendar, static_cast<guint>(std::atoi(argv[1])));
  }
  Picker picker{calendar, 0, 0, 0};
  gtk_calendar_get_date(calendar, &picker.year, &picker.month, &picker.day);
  g_signal_connect(widget, "day-selected", G_CALLBACK(+[](GtkCalendar* c, gpointer) { PrintDate("changed", c); }),
                   nullptr);
  g_signal_connect(widget, "day-selected-double-click", G_CALLBACK(+[](GtkCalendar* c, gpointer) {
                     PrintDate("selected", c);
                     gtk_main_quit();
                   }),
                   nullptr);

  GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(top), "GTK calendar");
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_container_set_border_width(GTK_CONTAINER(box), 12);
  gtk_box_pack_start(GTK_BOX(box), gtk_label_new("Pick a date:"), FALSE, FALSE, 0);
  GtkWidget* reset = gtk_button_new_with_mnemonic("_Reset");
  g_signal_connect_swapped(reset, "clicked", G_CALLBACK(+[](Picker* p) {
                             gtk_calendar_select_month(p->calendar, p->month, p->year);
                             gtk_calendar_select_day(p->calendar, p->day);
                           }),
                           &picker);
  gtk_box_pack_start(GTK_BOX(box), reset, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), widget, TRUE, TRUE, 0);
  GtkWidget* ok = gtk_button_new_with_mnemonic("_OK");
  g_signal_connect_swapped(ok, "clicked", G_CALLBACK(+[](Picker* p) {
                             PrintDate("ok", p->calendar);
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
