// The calendar as a GTK 3 widget under a GTK label: prints every date change and key, and the date chosen with
// a double click or Return, which ends GTK's main loop. Optional arguments DAY MONTH YEAR give the first date.
#include <gtk/gtk.h>
#include <qm/Gtk3.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  qm::Gtk3Host host;
  qm::Window form("Calendar");
  qm::Calendar& calendar = form.AddCalendar();
  if (argc == 4) calendar.SetSelectedDate({int16_t(std::atoi(argv[1])), int16_t(std::atoi(argv[2])), int16_t(std::atoi(argv[3]))});
  calendar.SetSelectedBy(false, true, true);  // a double click or Return chooses the date
  calendar.DateChanged = [](int16_t& day, int16_t& month, int16_t& year) {
    std::printf("changed %04d-%02d-%02d\n", year, month, day);
  };
  calendar.DateSelected = [](int16_t& day, int16_t& month, int16_t& year) {
    std::printf("selected %04d-%02d-%02d\n", year, month, day);
    gtk_main_quit();
  };
  calendar.KeyPress = [](int16_t& key) { std::printf("key %d\n", key); };

  GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(top), "GTK calendar");
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_container_set_border_width(GTK_CONTAINER(box), 12);
  gtk_box_pack_start(GTK_BOX(box), gtk_label_new("Pick a date:"), FALSE, FALSE, 0);
  GtkWidget* widget = host.Embed(form);
  gtk_box_pack_start(GTK_BOX(box), widget, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(top), box);
  g_signal_connect(top, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(top);
  gtk_widget_grab_focus(widget);
  gtk_main();
  return 0;
}
