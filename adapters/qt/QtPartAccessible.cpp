// The Qt interface of a window or part of ours: name, role, state, place and actions read from the run time's
// accessible tree, and for a table and its cells Qt's table and table-cell interfaces.
#include <QPointer>
#include <QWindow>

#include <vector>

#include "adapters/qt/QtAccessible.h"
#include "platform/core/Window.h"

namespace qm::qt {

using platform::AccessibleRef;

namespace {

// Answers Qt's accessibility queries about one window or part by reading the run time's accessible
// tree again at each call. The object holds only a guarded widget pointer and a reference to the
// node, so there is no cached state to refresh when the tree changes. Qt walks from node to node
// through InterfaceOf with the same widget, and interface_cast decides which of the action, table
// and cell interfaces this node offers. Actions go the other way, into the run time, followed by a
// turn of the host. NewPartInterface makes these objects for the rest of the adapter.
class PartInterface final : public QAccessibleInterface,
                            public QAccessibleActionInterface,
                            public QAccessibleTableInterface,
                            public QAccessibleTableCellInterface {
 public:
  PartInterface(FormWidget* widget, const AccessibleRef& ref) : widget_(widget), ref_(ref) {}

  // QAccessibleInterface.
  bool isValid() const override { return widget_ && widget_->LiveHost() && platform::IsAccessibleAlive(ref_); }
  // A part has no QObject behind it, which is why window() below has to name the Qt window it lies
  // in.
  QObject* object() const override { return nullptr; }
  // The widget's window() is its top-level Qt widget, so a part of an embedded form reports the
  // window around the form. The handle is null until Qt has made the native window.
  QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return isValid() ? InterfaceOf(widget_, platform::ShownParent(ref_)) : nullptr;
  }
  // The index counts in the list as it is at this call, so it may mean another child once the tree
  // has changed. Out of range gives null.
  QAccessibleInterface* child(int index) const override {
    const std::vector<AccessibleRef> children = Children();
    if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
    return InterfaceOf(widget_, children[static_cast<size_t>(index)]);
  }
  int childCount() const override { return static_cast<int>(Children().size()); }
  // Compares pointers, so it relies on InterfaceOf returning the same interface for a node each
  // time it is asked.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i)
      if (this->child(i) == child) return i;
    return -1;
  }
  // Looks at direct children only, at a point in screen pixels. Where children overlap, the first
  // in the tree's order wins.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const platform::AccessibleNode node = platform::DescribeAccessible(ref_);
    if (t == QAccessible::Name) return QString::fromStdString(node.name);
    if (t == QAccessible::Description) return QString::fromStdString(node.description);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Screen pixels, from where Qt says the widget is now.
  QRect rect() const override {
    if (!isValid()) return {};
    const platform::RECT place = platform::AccessiblePlace(ref_);
    // The place is relative to the widget: a part at (10, 20) in a widget whose corner is at (300,
    // 200) starts at (310, 220). Only the corner is mapped; the size stays as it is.
    return QRect(widget_->mapToGlobal(QPoint(place.left, place.top)), QSize(place.Width(), place.Height()));
  }
  QAccessible::Role role() const override {
    return isValid() ? RoleOf(platform::DescribeAccessible(ref_).role) : QAccessible::NoRole;
  }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (!isValid()) return nullptr;
    // The result travels as a void pointer, and each base lies at its own address within the
    // object. The static_cast picks the right one; returning plain this would make Qt call through
    // the wrong table.
    if (type == QAccessible::ActionInterface && !platform::DescribeAccessible(ref_).actions.empty())
      return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TableInterface && platform::AccessibleTableOf(ref_))
      return static_cast<QAccessibleTableInterface*>(this);
    if (type == QAccessible::TableCellInterface && platform::AccessibleCellPlaceOf(ref_))
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  // QAccessibleActionInterface: the run time's own action names, run as the user's press.
  QStringList actionNames() const override {
    QStringList names;
    if (isValid())
      for (const std::string& name : platform::DescribeAccessible(ref_).actions) names << QString::fromStdString(name);
    return names;
  }
  void doAction(const QString& name) override {
    // The run time takes an action by its position, so the name is looked up in the list it came
    // from. An unknown name, or a part that is gone, gives -1 and nothing runs.
    const int index = static_cast<int>(actionNames().indexOf(name));
    QtHost::Impl* host = widget_ ? widget_->LiveHost() : nullptr;
    // The host takes a turn only when the action was carried out.
    if (index >= 0 && host && platform::DoAccessibleAction(ref_, index)) host->Turn();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // QAccessibleTableInterface.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const std::optional<AccessibleRef> cell = platform::AccessibleCellAt(ref_, row, column);
    return cell ? InterfaceOf(widget_, *cell) : nullptr;
  }
  int selectedCellCount() const override { return static_cast<int>(platform::AccessibleSelectedCells(ref_).size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    // Cells without an interface are left out, so Qt never meets a null entry in the list.
    for (const AccessibleRef& cell : platform::AccessibleSelectedCells(ref_))
      if (QAccessibleInterface* c = InterfaceOf(widget_, cell)) cells << c;
    return cells;
  }
  QString columnDescription(int column) const override {
    const std::optional<platform::AccessibleTable> t = platform::AccessibleTableOf(ref_);
    // Checked against the names themselves, not the column count: with three names, column 3 gives
    // an empty text.
    if (!t || column < 0 || static_cast<size_t>(column) >= t->columnNames.size()) return {};
    return QString::fromStdString(t->columnNames[static_cast<size_t>(column)]);
  }
  QString rowDescription(int) const override { return {}; }
  // Selection is reported by cell only. The row and column queries answer none, and the calls to
  // select or unselect them refuse with false.
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override {
    const std::optional<platform::AccessibleTable> t = platform::AccessibleTableOf(ref_);
    return t ? t->columns : 0;
  }
  int rowCount() const override {
    const std::optional<platform::AccessibleTable> t = platform::AccessibleTableOf(ref_);
    return t ? t->rows : 0;
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // QAccessibleTableCellInterface.
  bool isSelected() const override {
    return isValid() && (platform::DescribeAccessible(ref_).states & platform::AccessSelected);
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    QList<QAccessibleInterface*> headers;
    // Goes from the cell to its table and column, then to that column's header. If a step finds
    // nothing, the list stays empty.
    if (const std::optional<platform::AccessibleCellPlace> place = platform::AccessibleCellPlaceOf(ref_))
      if (const std::optional<AccessibleRef> header = platform::AccessibleColumnHeader(place->table, place->column))
        if (QAccessibleInterface* h = InterfaceOf(widget_, *header)) headers << h;
    return headers;
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // A node that is not a table cell has no place and gives -1, as does rowIndex.
  int columnIndex() const override {
    const std::optional<platform::AccessibleCellPlace> place = platform::AccessibleCellPlaceOf(ref_);
    return place ? place->column : -1;
  }
  int rowIndex() const override {
    const std::optional<platform::AccessibleCellPlace> place = platform::AccessibleCellPlaceOf(ref_);
    return place ? place->row : -1;
  }
  // Each cell is reported as covering one column and one row.
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override {
    const std::optional<platform::AccessibleCellPlace> place = platform::AccessibleCellPlaceOf(ref_);
    return place ? InterfaceOf(widget_, place->table) : nullptr;
  }

 private:
  // The child queries all come through here, so a part that is gone has no children and no lookup
  // of a dead reference is made.
  std::vector<AccessibleRef> Children() const {
    return isValid() ? platform::ShownChildren(ref_) : std::vector<AccessibleRef>{};
  }

  // Becomes null when Qt deletes the widget, since an interface can outlive it. Test it before
  // use, as isValid does.
  QPointer<FormWidget> widget_;
  AccessibleRef ref_;
};

// The node's own states, then the run time's (the focus only while Qt's focus is in the widget).
QAccessible::State PartInterface::state() const {
  QAccessible::State s;
  // With the part gone there is nothing to read, so invalid is the only state set.
  if (!isValid()) {
    s.invalid = true;
    return s;
  }
  const platform::AccessibleNode node = platform::DescribeAccessible(ref_);
  s.focusable = (node.states & platform::AccessFocusable) != 0;
  s.checkable = s.checked = (node.states & platform::AccessChecked) != 0;
  s.selectable = (node.states & platform::AccessSelectable) != 0;
  s.selected = (node.states & platform::AccessSelected) != 0;
  s.expandable = (node.states & platform::AccessExpandable) != 0;
  s.expanded = (node.states & platform::AccessExpanded) != 0;
  s.defaultButton = (node.states & platform::AccessDefault) != 0;
  s.modal = (node.states & platform::AccessModal) != 0;
  // Enabled, showing and focused depend on more than the node's own flags, so they are asked for
  // separately, with the node just read.
  const uint32_t live = platform::AccessibleLiveStates(ref_, node);
  s.disabled = !(live & platform::AccessLiveEnabled);
  // Either side can hide the part: the run time, or Qt when the widget itself is not visible.
  s.invisible = !(live & platform::AccessLiveShowing) || !widget_->isVisible();
  // An embedded form shares Qt's focus with other widgets, so its widget must hold that focus too.
  // A window of its own is exempt from this test.
  s.focused = (live & platform::AccessLiveFocused) && (widget_->hasFocus() || !widget_->EmbedsForm());
  return s;
}

}  // namespace

// Makes a new object at each call and keeps no record of it, so reusing and freeing it are left to
// the caller.
QAccessibleInterface* NewPartInterface(FormWidget* widget, const AccessibleRef& ref) {
  return new PartInterface(widget, ref);
}

QAccessible::Role RoleOf(platform::AccessRole role) {
  using platform::AccessRole;
  // There is no default case, so a compiler that checks enum switches can point out a role added
  // without a mapping. A value outside the cases ends as NoRole.
  switch (role) {
    case AccessRole::Panel: return QAccessible::Pane;
    case AccessRole::Frame: return QAccessible::Window;
    case AccessRole::Dialog: return QAccessible::Dialog;
    case AccessRole::PushButton: return QAccessible::Button;
    case AccessRole::CheckBox: return QAccessible::CheckBox;
    case AccessRole::Label: return QAccessible::StaticText;
    case AccessRole::ComboBox: return QAccessible::ComboBox;
    case AccessRole::List: return QAccessible::List;
    case AccessRole::ListItem: return QAccessible::ListItem;
    case AccessRole::PageTabList: return QAccessible::PageTabList;
    case AccessRole::PageTab: return QAccessible::PageTab;
    case AccessRole::SpinButton: return QAccessible::SpinBox;
    case AccessRole::Table: return QAccessible::Table;
    case AccessRole::TableCell: return QAccessible::Cell;
    // Qt has no calendar role, so a calendar is announced as a group of its parts.
    case AccessRole::Calendar: return QAccessible::Grouping;
    case AccessRole::ColorChooser: return QAccessible::ColorChooser;
    case AccessRole::Filler: return QAccessible::Whitespace;
    case AccessRole::ColumnHeader: return QAccessible::ColumnHeader;
    case AccessRole::StatusBar: return QAccessible::StatusBar;
  }
  return QAccessible::NoRole;
}

}  // namespace qm::qt
