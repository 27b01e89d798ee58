// The ATK object of the widget that shows a form: GTK's widget accessible whose children are the form's windows
// and parts, and the run time's changes told through them, the focus only while GTK's focus is in the widget.
#include "adapters/gtk3/Gtk3Accessible.h"

#include <gtk/gtk-a11y.h>

#include <string>
#include <vector>

#include "platform/core/Window.h"

namespace qm::gtk3 {

using platform::AccessibleRef;

namespace {

struct FormAccessible {
  GtkWidgetAccessible parent;
};
struct FormAccessibleClass {
  GtkWidgetAccessibleClass parent;
};

AtkObjectClass* ParentClass() { return ATK_OBJECT_CLASS(g_type_class_peek(GTK_TYPE_WIDGET_ACCESSIBLE)); }

GtkWidget* AreaOf(AtkObject* object) { return gtk_accessible_get_widget(GTK_ACCESSIBLE(object)); }

AccessibleRef FormRef(GtkWidget* area) { return AccessibleRef{area ? FormAreaHwnd(area) : 0, -1}; }

// The form and every window in it, watched for changes from the first asking on.
void WatchForm(Gtk3Host::Impl* host, platform::HWND form) {
  std::vector<platform::HWND> windows{form};
  for (size_t i = 0; i < windows.size(); ++i)
    for (platform::HWND child : platform::GetChildren(windows[i])) windows.push_back(child);
  for (platform::HWND hwnd : windows) host->access->Watch(AccessibleRef{hwnd, -1});
}

gboolean FlushSoon(gpointer data) {
  auto* area = static_cast<GtkWidget*>(data);
  if (Gtk3Host::Impl* host = FormAreaHost(area)) host->Turn();
  g_object_unref(area);
  return G_SOURCE_REMOVE;
}

// GTK's focus came or went: the focused part is told after GTK has told of the widget, so that a reader's last
// word is the day, not the widget around it.
gboolean FocusChanged(GtkWidget* area, GdkEventFocus* event, gpointer) {
  Gtk3Host::Impl* host = FormAreaHost(area);
  if (!host || !host->access) return FALSE;
  host->access->SetToolkitFocus(FormAreaHwnd(area), event->in != 0);
  g_idle_add_full(G_PRIORITY_LOW, FlushSoon, g_object_ref(area), nullptr);
  return FALSE;
}

void Initialize(AtkObject* object, gpointer data) {
  ParentClass()->initialize(object, data);
  object->role = ATK_ROLE_PANEL;
  GtkWidget* area = GTK_WIDGET(data);
  Gtk3Host::Impl* host = FormAreaHost(area);
  const platform::HWND form = FormAreaHwnd(area);
  if (!host || !form) return;
  if (!host->access)
    host->access = std::make_unique<platform::EmbeddedAccessible>(
        [host](const platform::AccessEvent& event) { TellChange(host, event); }, [host] { host->backend->Wake(); });
  host->access->SetToolkitFocus(form, gtk_widget_has_focus(area));
  WatchForm(host, form);
  g_signal_connect(area, "focus-in-event", G_CALLBACK(FocusChanged), nullptr);
  g_signal_connect(area, "focus-out-event", G_CALLBACK(FocusChanged), nullptr);
}

gint ChildCount(AtkObject* object) {
  const AccessibleRef form = FormRef(AreaOf(object));
  return form.hwnd ? static_cast<gint>(platform::ShownChildren(form).size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index) {
  GtkWidget* area = AreaOf(object);
  const AccessibleRef form = FormRef(area);
  if (!form.hwnd || index < 0) return nullptr;
  const std::vector<AccessibleRef> children = platform::ShownChildren(form);
  if (static_cast<size_t>(index) >= children.size()) return nullptr;
  return RefObjectOf(area, children[static_cast<size_t>(index)]);
}

// A name the program gave wins; else the form's caption names the widget.
const gchar* GetName(AtkObject* object) {
  if (const gchar* given = ParentClass()->get_name(object); given && *given) return given;
  const AccessibleRef form = FormRef(AreaOf(object));
  if (!form.hwnd) return nullptr;
  auto* name = new std::string(platform::DescribeAccessible(form).name);
  g_object_set_data_full(G_OBJECT(object), "qm-name", name, [](gpointer p) { delete static_cast<std::string*>(p); });
  return name->c_str();
}

// While a part of the form has the focus, the widget leaves it to that part.
AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* set = ParentClass()->ref_state_set(object);
  const AccessibleRef form = FormRef(AreaOf(object));
  if (form.hwnd && platform::GetFocus() && platform::GetFocus() != form.hwnd)
    atk_state_set_remove_state(set, ATK_STATE_FOCUSED);
  return set;
}

void InitClass(gpointer klass, gpointer) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->initialize = Initialize;
  atk->get_n_children = ChildCount;
  atk->ref_child = RefChild;
  atk->get_name = GetName;
  atk->ref_state_set = RefStateSet;
}

// The ATK state a run-time state change is, and whether it turned on.
bool AtkStateOf(const platform::AccessEvent& event, AtkStateType& state, bool& on) {
  on = event.on;
  if (event.live) {
    switch (event.state) {
      case platform::AccessLiveEnabled: state = ATK_STATE_ENABLED; return true;
      case platform::AccessLiveShowing: state = ATK_STATE_SHOWING; return true;
      case platform::AccessLiveFocused: state = ATK_STATE_FOCUSED; return true;
      default: return false;
    }
  }
  switch (event.state) {
    case platform::AccessChecked: state = ATK_STATE_CHECKED; return true;
    case platform::AccessSelected: state = ATK_STATE_SELECTED; return true;
    case platform::AccessExpanded: state = ATK_STATE_EXPANDED; return true;
    case platform::AccessHidden:
      state = ATK_STATE_SHOWING;
      on = !event.on;
      return true;
    default: return false;
  }
}

}  // namespace

GType FormAccessibleType() {
  static const GType type = g_type_register_static_simple(GTK_TYPE_WIDGET_ACCESSIBLE, "QmGtk3FormAccessible",
                                                          sizeof(FormAccessibleClass), InitClass,
                                                          sizeof(FormAccessible), nullptr, GTypeFlags(0));
  return type;
}

void TellChange(Gtk3Host::Impl* host, const platform::AccessEvent& event) {
  if (event.change == platform::AccessChange::Gone) {
    ForgetObjects(event.ref.hwnd);
    return;
  }
  auto shown = host->embedded.find(platform::GetTopLevel(event.ref.hwnd));
  if (shown == host->embedded.end()) return;
  AtkObject* object = ObjectOf(shown->second, event.ref);
  if (!object) return;
  AtkStateType state = ATK_STATE_INVALID;
  bool on = false;
  switch (event.change) {
    case platform::AccessChange::State:
      if (AtkStateOf(event, state, on)) atk_object_notify_state_change(object, state, on);
      break;
    case platform::AccessChange::Name: g_object_notify(G_OBJECT(object), "accessible-name"); break;
    case platform::AccessChange::Selection:
      g_signal_emit_by_name(object, "selection-changed");
      if (AtkObject* selected = ObjectOf(shown->second, event.other))
        g_signal_emit_by_name(object, "active-descendant-changed", selected);
      break;
    case platform::AccessChange::Focus:
      G_GNUC_BEGIN_IGNORE_DEPRECATIONS
      atk_focus_tracker_notify(object);
      G_GNUC_END_IGNORE_DEPRECATIONS
      break;
    case platform::AccessChange::Gone: break;
  }
}

}  // namespace qm::gtk3
