// Peer benchmark: GTK 3's GtkCalendar at 280 x 240 pixels painted into an off-screen cairo image.
//
// Prints "peer gtk3_paint <ms>" for a full paint after selecting another day, and "peer gtk3_key <ms>" for an arrow
// key delivered to the calendar followed by its paint. With --first-paint it prints only "first_paint gtk3 <ms>":
// from the program's start (GTK's start included) to the first paint of a new calendar; bench/run starts it anew
// for each figure. Needs a display (bench/run starts a virtual one).
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench/peers/PeerTiming.h"

namespace {

constexpr int Width = 280;
constexpr int Height = 240;

void Paint(GtkWidget* calendar, cairo_surface_t* image) {
  cairo_t* cr = cairo_create(image);
  gtk_widget_draw(calendar, cr);
  cairo_destroy(cr);
  cairo_surface_flush(image);
}

// A key press as the window system delivers it: to the top-level window, which hands it to its focus widget.
void PressKey(GtkWidget* toplevel, guint keyval) {
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.keyval = keyval;
  event->key.time = GDK_CURRENT_TIME;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
  gdk_event_set_device(event, gdk_seat_get_keyboard(seat));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const bool firstPaint = argc > 1 && std::strcmp(argv[1], "--first-paint") == 0;
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "peer_gtk3: no display\n");
    return 1;
  }
  GtkWidget* window = gtk_offscreen_window_new();
  GtkWidget* calendar = gtk_calendar_new();
  gtk_widget_set_size_request(calendar, Width, Height);
  gtk_container_add(GTK_CONTAINER(window), calendar);
  gtk_widget_show_all(window);
  gtk_calendar_select_month(GTK_CALENDAR(calendar), 2, 2001);  // March 2001, as ours shows
  gtk_widget_grab_focus(calendar);
  while (gtk_events_pending()) gtk_main_iteration();
  if (gtk_widget_get_allocated_width(calendar) != Width || gtk_widget_get_allocated_height(calendar) != Height) {
    std::fprintf(stderr, "peer_gtk3: calendar allocated %d x %d\n", gtk_widget_get_allocated_width(calendar),
                 gtk_widget_get_allocated_height(calendar));
  }
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
  if (firstPaint) {
    Paint(calendar, image);
    std::printf("first_paint gtk3 %.3f\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    cairo_surface_destroy(image);
    gtk_widget_destroy(window);
    return 0;
  }

  const double paint = qm::bench::peers::MedianMilliseconds([&](int64_t n) {
    gtk_calendar_select_day(GTK_CALENDAR(calendar), static_cast<guint>(1 + n % 28));
    Paint(calendar, image);
  });
  qm::bench::peers::Report("gtk3_paint", paint);

  gtk_calendar_select_day(GTK_CALENDAR(calendar), 14);
  int focusMoves = 0;
  g_signal_connect_swapped(calendar, "key-press-event", G_CALLBACK(+[](int* moves) {
                             ++*moves;
                             return FALSE;
                           }),
                           &focusMoves);
  const double key = qm::bench::peers::MedianMilliseconds([&](int64_t n) {
    PressKey(window, n % 2 == 0 ? GDK_KEY_Right : GDK_KEY_Left);
    Paint(calendar, image);
  });
  qm::bench::peers::Report("gtk3_key", key);
  if (focusMoves == 0) std::fprintf(stderr, "peer_gtk3: the key presses did not reach the calendar\n");

  if (argc > 1) cairo_surface_write_to_png(image, argv[1]);
  cairo_surface_destroy(image);
  gtk_widget_destroy(window);
  return 0;
}
