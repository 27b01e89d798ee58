// The ATK objects of a form's windows and parts: names, roles, states, places and actions read from the run
// time's accessible tree, made on first asking and kept in one registry until their window goes.
#include <map>
#include <string>
#include <vector>

#include "adapters/gtk3/Gtk3Accessible.h"
#include "platform/backend/embedded/EmbeddedAccessible.h"
#include "platform/core/Window.h"

namespace qm::gtk3 {

using platform::AccessibleRef;

namespace {

// What an object of ours holds beside ATK's part: the strings ATK borrows live here until the next asking.
struct PartData {
  // The node in the run time's tree that this object speaks for, and its key in the registry.
  // MakeObject fills it in after GLib has made the object.
  AccessibleRef ref;
  GtkWidget* area = nullptr;  // weak: the registry forgets the object before the widget goes
  // Set by Forget and never cleared. A screen reader may hold its reference long after the window
  // went, and this flag is what tells the object that its node and widget are no longer to be
  // asked.
  bool gone = false;
  std::string name, description;
  std::vector<std::string> actions;
};

// GLib allocates this as plain memory and runs no C++ constructors, so the strings and vectors
// live in a separate PartData. The parent must stay the first member, since the same pointer
// serves as the AtkObject.
struct PartObject {
  AtkObject parent;
  PartData* data;
};
struct PartObjectClass {
  AtkObjectClass parent;
};

GType PartType();
GType TableType();
GType CellType();

// Nothing is checked here: the object must be of PartType or a type derived from it. ATK's
// component and action pointers work too, as a GObject interface pointer is the instance's own.
PartData* DataOf(gpointer object) { return reinterpret_cast<PartObject*>(object)->data; }

// The objects made so far, each held once by the registry.
std::map<AccessibleRef, AtkObject*>& Registry() {
  static std::map<AccessibleRef, AtkObject*> objects;
  return objects;
}

bool Live(const PartData* data) {
  // The order matters: once the object is gone its widget may be freed, so the flag is tested
  // before the widget is looked at.
  return !data->gone && FormAreaHwnd(data->area) && platform::IsAccessibleAlive(data->ref);
}

AtkRole RoleOf(platform::AccessRole role) {
  using platform::AccessRole;
  switch (role) {
    case AccessRole::Panel: return ATK_ROLE_PANEL;
    case AccessRole::Frame: return ATK_ROLE_FRAME;
    case AccessRole::Dialog: return ATK_ROLE_DIALOG;
    case AccessRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case AccessRole::CheckBox: return ATK_ROLE_CHECK_BOX;
    case AccessRole::Label: return ATK_ROLE_LABEL;
    case AccessRole::ComboBox: return ATK_ROLE_COMBO_BOX;
    case AccessRole::List: return ATK_ROLE_LIST;
    case AccessRole::ListItem: return ATK_ROLE_LIST_ITEM;
    case AccessRole::PageTabList: return ATK_ROLE_PAGE_TAB_LIST;
    case AccessRole::PageTab: return ATK_ROLE_PAGE_TAB;
    case AccessRole::SpinButton: return ATK_ROLE_SPIN_BUTTON;
    case AccessRole::Table: return ATK_ROLE_TABLE;
    case AccessRole::TableCell: return ATK_ROLE_TABLE_CELL;
    case AccessRole::Calendar: return ATK_ROLE_CALENDAR;
    case AccessRole::ColorChooser: return ATK_ROLE_COLOR_CHOOSER;
    case AccessRole::Filler: return ATK_ROLE_FILLER;
    case AccessRole::ColumnHeader: return ATK_ROLE_COLUMN_HEADER;
    case AccessRole::StatusBar: return ATK_ROLE_STATUSBAR;
  }
  // Reached by a role that has no case above.
  return ATK_ROLE_UNKNOWN;
}

const gchar* GetName(AtkObject* object) {
  PartData* data = DataOf(object);
  if (!Live(data)) return "";
  data->name = platform::DescribeAccessible(data->ref).name;
  return data->name.c_str();
}

const gchar* GetDescription(AtkObject* object) {
  PartData* data = DataOf(object);
  if (!Live(data)) return "";
  // Kept apart from the name, so asking for the description leaves a name pointer handed out
  // earlier valid.
  data->description = platform::DescribeAccessible(data->ref).description;
  return data->description.c_str();
}

AtkRole GetRole(AtkObject* object) {
  PartData* data = DataOf(object);
  // A window that went keeps the role it had, as readers may still ask of it.
  if (Live(data)) object->role = RoleOf(platform::DescribeAccessible(data->ref).role);
  return object->role;
}

gint ChildCount(AtkObject* object) {
  PartData* data = DataOf(object);
  return Live(data) ? static_cast<gint>(platform::ShownChildren(data->ref).size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index) {
  PartData* data = DataOf(object);
  if (!Live(data) || index < 0) return nullptr;
  const std::vector<AccessibleRef> children = platform::ShownChildren(data->ref);
  // The children are listed afresh, so an index from an earlier count may be past the end by now;
  // it gives null.
  if (static_cast<size_t>(index) >= children.size()) return nullptr;
  // ATK's caller owns the reference it gets from this call, hence RefObjectOf and not ObjectOf.
  return RefObjectOf(data->area, children[static_cast<size_t>(index)]);
}

gint IndexInParent(AtkObject* object) {
  PartData* data = DataOf(object);
  return Live(data) ? platform::ShownIndexInParent(data->ref) : -1;
}

// The node's own states, then the run time's (the focus only while GTK's focus is in the widget).
AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  PartData* data = DataOf(object);
  // A dead object reports the defunct state and nothing else. In either case the set belongs to
  // the caller.
  if (!Live(data)) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  const platform::AccessibleNode node = platform::DescribeAccessible(data->ref);
  struct {
    uint32_t flag;
    AtkStateType state;
  } constexpr Own[] = {
      {platform::AccessFocusable, ATK_STATE_FOCUSABLE},   {platform::AccessChecked, ATK_STATE_CHECKED},
      {platform::AccessSelectable, ATK_STATE_SELECTABLE}, {platform::AccessSelected, ATK_STATE_SELECTED},
      {platform::AccessExpandable, ATK_STATE_EXPANDABLE}, {platform::AccessExpanded, ATK_STATE_EXPANDED},
      {platform::AccessDefault, ATK_STATE_DEFAULT},       {platform::AccessModal, ATK_STATE_MODAL}};
  for (const auto& own : Own)
    if (node.states & own.flag) atk_state_set_add_state(set, own.state);
  const uint32_t live = platform::AccessibleLiveStates(data->ref, node);
  if (live & platform::AccessLiveEnabled) {
    atk_state_set_add_state(set, ATK_STATE_ENABLED);
    atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
  }
  // The run time can count a part as showing while GTK keeps the whole widget unmapped, as on a
  // hidden notebook page, so both must agree.
  if ((live & platform::AccessLiveShowing) && gtk_widget_get_mapped(data->area)) {
    atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    atk_state_set_add_state(set, ATK_STATE_SHOWING);
  }
  if ((live & platform::AccessLiveFocused) && gtk_widget_has_focus(data->area))
    atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  return set;
}

void Finalize(GObject* object) {
  delete DataOf(object);
  // ATK's class is named outright, not reached as the parent of the object's class. For a table
  // that parent is PartType, whose finalize is this function again, and the data would be deleted
  // twice.
  G_OBJECT_CLASS(g_type_class_peek(ATK_TYPE_OBJECT))->finalize(object);
}

// Runs for tables and cells too, as GLib initialises the parent type's part of each instance; that
// is why those types pass no initialiser of their own.
void InitPart(GTypeInstance* instance, gpointer) { reinterpret_cast<PartObject*>(instance)->data = new PartData; }

void InitPartClass(gpointer klass, gpointer) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = GetName;
  atk->get_description = GetDescription;
  atk->get_role = GetRole;
  atk->get_n_children = ChildCount;
  atk->ref_child = RefChild;
  atk->get_index_in_parent = IndexInParent;
  atk->ref_state_set = RefStateSet;
  G_OBJECT_CLASS(klass)->finalize = Finalize;
}

// The object's place on the screen, or within GTK's window or its parent, from where GTK says the widget is.
void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  *x = *y = *width = *height = 0;
  PartData* data = DataOf(component);
  GdkWindow* window = gtk_widget_get_window(data->area);
  if (!Live(data) || !window) return;
  // This place counts from the widget's window, so the window's origin on the screen is added to
  // it.
  const platform::RECT place = platform::AccessiblePlace(data->ref);
  gint left = 0, top = 0;
  gdk_window_get_origin(window, &left, &top);
  *x = left + place.left;
  *y = top + place.top;
  *width = place.Width();
  *height = place.Height();
  // Other systems start from the screen place and take an origin off. With the widget at 500,300
  // and the part at 20,10 in it, the screen place is 520,310; in a top-level window at 480,250
  // that makes 40,60.
  if (coords == ATK_XY_SCREEN) return;
  gint originX = 0, originY = 0;
  if (coords == ATK_XY_WINDOW) {
    gdk_window_get_origin(gdk_window_get_toplevel(window), &originX, &originY);
  } else if (AtkObject* parent = atk_object_get_parent(ATK_OBJECT(component)); parent && ATK_IS_COMPONENT(parent)) {
    gint w = 0, h = 0;
    // Only the parent's corner is wanted; its size is read because the call gives both.
    atk_component_get_extents(ATK_COMPONENT(parent), &originX, &originY, &w, &h, ATK_XY_SCREEN);
  }
  *x -= originX;
  *y -= originY;
}

AtkLayer GetLayer(AtkComponent*) { return ATK_LAYER_WIDGET; }

// Entries not set here keep ATK's defaults, which work out positions, sizes and hit tests from
// these extents.
void InitComponent(gpointer iface, gpointer) {
  auto* component = static_cast<AtkComponentIface*>(iface);
  component->get_extents = GetExtents;
  component->get_layer = GetLayer;
}

gint ActionCount(AtkAction* action) {
  PartData* data = DataOf(action);
  if (!Live(data)) return 0;
  // Each count also refreshes the list that ActionName reads from, and so ends the life of action
  // names handed out before.
  data->actions = platform::DescribeAccessible(data->ref).actions;
  return static_cast<gint>(data->actions.size());
}

const gchar* ActionName(AtkAction* action, gint index) {
  PartData* data = DataOf(action);
  // The count comes first on purpose: it refills the list that the index is checked against. A
  // dead object counts 0, so every index is refused before the list is touched.
  if (ActionCount(action) <= index || index < 0) return nullptr;
  return data->actions[static_cast<size_t>(index)].c_str();
}

const gchar* ActionDescription(AtkAction*, gint) { return ""; }

// As the user's press: the run time takes its turn, and what changed is told.
gboolean DoAction(AtkAction* action, gint index) {
  PartData* data = DataOf(action);
  Gtk3Host::Impl* host = FormAreaHost(data->area);
  // The index goes to the run time unchecked; if it refuses the action the answer is FALSE and no
  // turn is taken.
  if (!Live(data) || !host || !platform::DoAccessibleAction(data->ref, index)) return FALSE;
  host->Turn();
  return TRUE;
}

void InitAction(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->get_n_actions = ActionCount;
  action->get_name = ActionName;
  action->get_localized_name = ActionName;
  action->get_description = ActionDescription;
  action->do_action = DoAction;
}

GType PartType() {
  // GLib takes a type name once in a program, so registration sits in a static that runs on the
  // first call only. The interfaces must be added before the first object of the type is made.
  static const GType type = [] {
    const GType t = g_type_register_static_simple(ATK_TYPE_OBJECT, "QmGtk3Part", sizeof(PartObjectClass), InitPartClass,
                                                  sizeof(PartObject), InitPart, GTypeFlags(0));
    const GInterfaceInfo component{InitComponent, nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_COMPONENT, &component);
    const GInterfaceInfo action{InitAction, nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_ACTION, &action);
    return t;
  }();
  return type;
}

GType TableType() {
  static const GType type = [] {
    // Same instance and class sizes as the part, with no initialisers: all that a table adds is
    // its two interfaces. Names, states, places and actions are inherited.
    const GType t = g_type_register_static_simple(PartType(), "QmGtk3Table", sizeof(PartObjectClass), nullptr,
                                                  sizeof(PartObject), nullptr, GTypeFlags(0));
    const GInterfaceInfo table{[](gpointer i, gpointer) { InitTableInterface(static_cast<AtkTableIface*>(i)); },
                               nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_TABLE, &table);
    const GInterfaceInfo selection{[](gpointer i, gpointer) {
                                     InitSelectionInterface(static_cast<AtkSelectionIface*>(i));
                                   },
                                   nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_SELECTION, &selection);
    return t;
  }();
  return type;
}

GType CellType() {
  static const GType type = [] {
    // A cell is likewise a part with one more interface, kept off PartType so that plain parts do
    // not pass for cells.
    const GType t = g_type_register_static_simple(PartType(), "QmGtk3TableCell", sizeof(PartObjectClass), nullptr,
                                                  sizeof(PartObject), nullptr, GTypeFlags(0));
    const GInterfaceInfo cell{[](gpointer i, gpointer) { InitTableCellInterface(static_cast<AtkTableCellIface*>(i)); },
                              nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_TABLE_CELL, &cell);
    return t;
  }();
  return type;
}

AtkObject* MakeObject(GtkWidget* area, const AccessibleRef& ref) {
  // ATK's readers tell what an object can do by its interfaces, and a GObject cannot change type
  // later, so the choice is made here. A node that is a table is never asked about its place as a
  // cell.
  const GType type = platform::AccessibleTableOf(ref)       ? TableType()
                     : platform::AccessibleCellPlaceOf(ref) ? CellType()
                                                            : PartType();
  AtkObject* object = ATK_OBJECT(g_object_new(type, nullptr));
  PartData* data = DataOf(object);
  data->ref = ref;
  data->area = area;
  // Stored at once, so GetRole has an answer even if the window goes before anyone asks.
  object->role = RoleOf(platform::DescribeAccessible(ref).role);
  // Looking up the parent makes it if need be, and so on upwards until the form's own accessible
  // ends the climb. Asking first for an item of a list in a form thus registers the list before
  // the item.
  if (AtkObject* parent = ObjectOf(area, platform::ShownParent(ref))) atk_object_set_parent(object, parent);
  if (Gtk3Host::Impl* host = FormAreaHost(area); host && host->access) host->access->Watch(ref);
  return object;
}

}  // namespace

// Gives the one object for a node, making it on the first call. The reference stays with the
// registry, so callers that keep or hand on the object need RefObjectOf.
AtkObject* ObjectOf(GtkWidget* area, const AccessibleRef& ref) {
  const platform::HWND form = FormAreaHwnd(area);
  // A node that is dead or lies in another top-level window gets no object, so none is tied to the
  // wrong widget.
  if (!form || !platform::IsAccessibleAlive(ref) || platform::GetTopLevel(ref.hwnd) != form) return nullptr;
  // The form itself is answered by the GTK widget's accessible and never enters the registry.
  if (ref == AccessibleRef{form, -1}) return gtk_widget_get_accessible(area);
  auto it = Registry().find(ref);
  if (it != Registry().end()) return it->second;
  AtkObject* object = MakeObject(area, ref);
  // Looked up anew, since MakeObject may have added parents since the search above. The reference
  // from g_object_new becomes the registry's.
  Registry()[ref] = object;
  return object;
}

AtkObject* RefObjectOf(GtkWidget* area, const AccessibleRef& ref) {
  AtkObject* object = ObjectOf(area, ref);
  return object ? ATK_OBJECT(g_object_ref(object)) : nullptr;
}

bool RefOfObject(AtkObject* object, AccessibleRef& ref, GtkWidget*& area) {
  // Accepts any ATK object and turns down those of other types before their data is read. The
  // outputs are written only when the answer is true.
  if (!G_TYPE_CHECK_INSTANCE_TYPE(object, PartType())) return false;
  const PartData* data = DataOf(object);
  if (!Live(data)) return false;
  ref = data->ref;
  area = data->area;
  return true;
}

namespace {
// Drops every object the predicate picks, in two passes. Telling listeners can make them ask for
// objects and so change the registry, which must not happen while it is being walked; the first
// pass therefore only moves the chosen ones out.
template <class Predicate>
void Forget(Predicate forget) {
  std::vector<AtkObject*> gone;
  for (auto it = Registry().begin(); it != Registry().end();) {
    if (forget(it->first, DataOf(it->second)->area)) {
      gone.push_back(it->second);
      it = Registry().erase(it);
    } else {
      ++it;
    }
  }
  for (AtkObject* object : gone) {
    // Set before the notice, so a listener that asks at once already finds the object defunct.
    DataOf(object)->gone = true;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    // Gives up the registry's reference. An object still held elsewhere lives on and answers as a
    // dead one.
    g_object_unref(object);
  }
}
}  // namespace

// One window can have many nodes, all with its handle in their refs, and they go together.
void ForgetObjects(platform::HWND hwnd) {
  Forget([hwnd](const AccessibleRef& ref, GtkWidget*) { return ref.hwnd == hwnd; });
}

// Has to run while the widget still exists, because the objects keep only a bare pointer to it.
void ForgetArea(GtkWidget* area) {
  Forget([area](const AccessibleRef&, GtkWidget* shown) { return shown == area; });
}

}  // namespace qm::gtk3
