// The GTK 4 view of a form named for screen readers: by the part of ours that has the focus, described by the
// form, told again through GTK's accessible properties as the run time's changes come.
#include "adapters/gtk4/Gtk4Accessible.h"

#include <string>
#include <vector>

#include "platform/backend/embedded/EmbeddedAccessible.h"
#include "platform/core/Window.h"

namespace qm::gtk4 {

using platform::AccessibleRef;

namespace {

// The object of the form that has the run time's focus (a part before its window), or none.
std::optional<AccessibleRef> FocusedObject(platform::HWND form) {
  std::vector<AccessibleRef> objects{AccessibleRef{form, -1}};
  for (size_t i = 0; i < objects.size(); ++i)
    for (const AccessibleRef& child : platform::ShownChildren(objects[i])) objects.push_back(child);
  std::optional<AccessibleRef> focused;
  for (const AccessibleRef& object : objects) {
    const platform::AccessibleNode node = platform::DescribeAccessible(object);
    if ((platform::AccessibleLiveStates(object, node) & platform::AccessLiveFocused) && (!focused || object.part >= 0))
      focused = object;
  }
  return focused;
}

// GTK is told only a label or description that changed: each update is a message on the bus.
void Name(GtkWidget* view) {
  const ViewState* state = LiveView(view);
  if (!state || !state->form) return;
  const std::string form = platform::DescribeAccessible(AccessibleRef{state->hwnd, -1}).name;
  const std::optional<AccessibleRef> focused = FocusedObject(state->hwnd);
  const std::string name = focused ? platform::DescribeAccessible(*focused).name : form;
  const std::string told = name + '\n' + form;
  auto* last = static_cast<std::string*>(g_object_get_data(G_OBJECT(view), "qm-told-name"));
  if (last && *last == told) return;
  g_object_set_data_full(G_OBJECT(view), "qm-told-name", new std::string(told),
                         [](gpointer p) { delete static_cast<std::string*>(p); });
  gtk_accessible_update_property(GTK_ACCESSIBLE(view), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(),
                                 GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, form.c_str(), -1);
}

// Only a new focus or a new name can change what the view is called.
void TellChange(Gtk4Host::Impl* host, const platform::AccessEvent& event) {
  if (event.change != platform::AccessChange::Focus && event.change != platform::AccessChange::Name) return;
  auto shown = host->embedded.find(platform::GetTopLevel(event.ref.hwnd));
  if (shown != host->embedded.end()) Name(shown->second);
}

}  // namespace

void InitAccessibleClass(GtkWidgetClass* klass) {
  gtk_widget_class_set_accessible_role(klass, GTK_ACCESSIBLE_ROLE_GROUP);
}

void StartAccessibility(Gtk4Host::Impl* host, GtkWidget* view) {
  const ViewState* state = LiveView(view);
  if (!state || !state->form) return;
  if (!host->access)
    host->access = std::make_unique<platform::EmbeddedAccessible>(
        [host](const platform::AccessEvent& event) { TellChange(host, event); }, [host] { host->backend->Wake(); });
  std::vector<platform::HWND> windows{state->hwnd};
  for (size_t i = 0; i < windows.size(); ++i)
    for (platform::HWND child : platform::GetChildren(windows[i])) windows.push_back(child);
  for (platform::HWND hwnd : windows) host->access->Watch(AccessibleRef{hwnd, -1});
  Name(view);
}

}  // namespace qm::gtk4
