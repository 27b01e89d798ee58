// ATK's table, selection and table-cell interfaces of a form's tables (the calendar's days): rows, columns,
// headers and the selected cell, read from the run time's accessible tree.
#include <string>
#include <vector>

#include "adapters/gtk3/Gtk3Accessible.h"
#include "platform/backend/embedded/EmbeddedAccessible.h"

namespace qm::gtk3 {

using platform::AccessibleRef;

namespace {

// The table an interface call is on, with the widget that shows it.
struct TableCall {
  AccessibleRef ref;
  GtkWidget* area = nullptr;
  // Stays empty when the object can't be resolved to a ref; the size calls then answer 0 and the
  // index calls -1.
  std::optional<platform::AccessibleTable> table;
};

// Looked up afresh on each interface call, with nothing kept in between, so indexes are checked
// against the table as it is now.
TableCall TableOf(gpointer object) {
  TableCall call;
  if (RefOfObject(ATK_OBJECT(object), call.ref, call.area)) call.table = platform::AccessibleTableOf(call.ref);
  return call;
}

gint Rows(AtkTable* object) {
  const TableCall c = TableOf(object);
  return c.table ? c.table->rows : 0;
}

gint Columns(AtkTable* object) {
  const TableCall c = TableOf(object);
  return c.table ? c.table->columns : 0;
}

// ATK's caller owns the reference it gets from here, hence RefObjectOf; ColumnHeader's result
// stays ours, hence ObjectOf there.
AtkObject* RefAt(AtkTable* object, gint row, gint column) {
  const TableCall c = TableOf(object);
  const std::optional<AccessibleRef> cell = platform::AccessibleCellAt(c.ref, row, column);
  return cell ? RefObjectOf(c.area, *cell) : nullptr;
}

// The cells are the table's children row by row.
gint IndexAt(AtkTable* object, gint row, gint column) {
  const TableCall c = TableOf(object);
  // Both bounds are tested before the sum: in a table of 7 columns, row 0 and column 7 would
  // otherwise give 7, the index of row 1, column 0. Row 2, column 3 gives 2 * 7 + 3 = 17.
  if (!c.table || row < 0 || column < 0 || row >= c.table->rows || column >= c.table->columns) return -1;
  return row * c.table->columns + column;
}

gint RowAtIndex(AtkTable* object, gint index) {
  const TableCall c = TableOf(object);
  // The inverse of IndexAt: with 7 columns, index 17 is row 17 / 7 = 2, and ColumnAtIndex gives 17
  // % 7 = 3. A table without columns has a product of 0, so no index passes the test and nothing
  // is divided by zero.
  return c.table && index >= 0 && index < c.table->rows * c.table->columns ? index / c.table->columns : -1;
}

gint ColumnAtIndex(AtkTable* object, gint index) {
  const TableCall c = TableOf(object);
  return c.table && index >= 0 && index < c.table->rows * c.table->columns ? index % c.table->columns : -1;
}

AtkObject* ColumnHeader(AtkTable* object, gint column) {
  const TableCall c = TableOf(object);
  const std::optional<AccessibleRef> header = platform::AccessibleColumnHeader(c.ref, column);
  return header ? ObjectOf(c.area, *header) : nullptr;
}

const gchar* ColumnDescription(AtkTable* object, gint column) {
  // ATK does not free the returned text, and the table read here is gone on return, so the text is
  // kept in a static. The pointer holds only until the next call, for whichever table.
  static std::string told;
  const TableCall c = TableOf(object);
  // The bound is the number of names, not the column count, so a column without a name answers
  // null.
  if (!c.table || column < 0 || static_cast<size_t>(column) >= c.table->columnNames.size()) return nullptr;
  told = c.table->columnNames[static_cast<size_t>(column)];
  return told.c_str();
}

gboolean IsSelected(AtkTable* object, gint row, gint column) {
  const TableCall c = TableOf(object);
  const std::optional<AccessibleRef> cell = platform::AccessibleCellAt(c.ref, row, column);
  // Read from the cell's own state bits, not from the list of selected cells that SelectionCount
  // and RefSelection use.
  return cell && (platform::DescribeAccessible(*cell).states & platform::AccessSelected) ? TRUE : FALSE;
}

// Serves rows and columns alike: selection here is by cell, so neither is reported as selected
// whole. The null array can be passed to g_free.
gint NoneSelected(AtkTable*, gint** selected) {
  *selected = nullptr;
  return 0;
}
gboolean NotSelected(AtkTable*, gint) { return FALSE; }

gint SelectionCount(AtkSelection* object) {
  const TableCall c = TableOf(object);
  return static_cast<gint>(platform::AccessibleSelectedCells(c.ref).size());
}

// The index counts the selected cells, not the table's children. If the cell at child index 17 is
// the one selected, it is index 0 here but 17 in IsChildSelected and AddSelection.
AtkObject* RefSelection(AtkSelection* object, gint index) {
  const TableCall c = TableOf(object);
  const std::vector<AccessibleRef> cells = platform::AccessibleSelectedCells(c.ref);
  if (index < 0 || static_cast<size_t>(index) >= cells.size()) return nullptr;
  return RefObjectOf(c.area, cells[static_cast<size_t>(index)]);
}

gboolean IsChildSelected(AtkSelection* object, gint index) {
  return IsSelected(ATK_TABLE(object), RowAtIndex(ATK_TABLE(object), index), ColumnAtIndex(ATK_TABLE(object), index));
}

// Selecting a cell is pressing it, as the user would.
gboolean AddSelection(AtkSelection* object, gint index) {
  const TableCall c = TableOf(object);
  const gint row = RowAtIndex(ATK_TABLE(object), index), column = ColumnAtIndex(ATK_TABLE(object), index);
  const std::optional<AccessibleRef> cell = platform::AccessibleCellAt(c.ref, row, column);
  Gtk3Host::Impl* host = FormAreaHost(c.area);
  // The host is tested before the action runs, so a cell whose widget has no host is not pressed.
  // The turn follows only a press that was taken.
  if (!cell || !host || !platform::DoAccessibleAction(*cell, 0)) return FALSE;
  host->Turn();
  return TRUE;
}

struct CellCall {
  AccessibleRef ref;
  GtkWidget* area = nullptr;
  // Row, column and owning table of the cell; empty when the object can't be resolved or has no
  // place in a table.
  std::optional<platform::AccessibleCellPlace> place;
};

CellCall CellOf(gpointer object) {
  CellCall call;
  if (RefOfObject(ATK_OBJECT(object), call.ref, call.area)) call.place = platform::AccessibleCellPlaceOf(call.ref);
  return call;
}

gboolean Position(AtkTableCell* object, gint* row, gint* column) {
  const CellCall c = CellOf(object);
  // On failure the caller's row and column are left as they were.
  if (!c.place) return FALSE;
  *row = c.place->row;
  *column = c.place->column;
  return TRUE;
}

gint OneSpan(AtkTableCell*) { return 1; }

gboolean RowColumnSpan(AtkTableCell* object, gint* row, gint* column, gint* rowSpan, gint* columnSpan) {
  *rowSpan = *columnSpan = 1;
  // The spans are set to 1 even when the position is not found and FALSE is returned.
  return Position(object, row, column);
}

AtkObject* CellTable(AtkTableCell* object) {
  const CellCall c = CellOf(object);
  return c.place ? RefObjectOf(c.area, c.place->table) : nullptr;
}

GPtrArray* ColumnHeaderCells(AtkTableCell* object) {
  // The array owns a reference to each header and drops it when freed, so what goes in must come
  // from RefObjectOf. It holds one header at most, and a cell without a place gets an empty array,
  // not null.
  GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
  const CellCall c = CellOf(object);
  if (!c.place) return headers;
  if (const std::optional<AccessibleRef> header = platform::AccessibleColumnHeader(c.place->table, c.place->column))
    if (AtkObject* h = RefObjectOf(c.area, *header)) g_ptr_array_add(headers, h);
  return headers;
}

// A new array each time, since the caller owns and frees it.
GPtrArray* NoRowHeaders(AtkTableCell*) { return g_ptr_array_new_with_free_func(g_object_unref); }

}  // namespace

void InitTableInterface(AtkTableIface* iface) {
  iface->ref_at = RefAt;
  iface->get_index_at = IndexAt;
  iface->get_column_at_index = ColumnAtIndex;
  iface->get_row_at_index = RowAtIndex;
  iface->get_n_columns = Columns;
  iface->get_n_rows = Rows;
  iface->get_column_header = ColumnHeader;
  iface->get_column_description = ColumnDescription;
  iface->is_selected = IsSelected;
  iface->get_selected_columns = NoneSelected;
  iface->get_selected_rows = NoneSelected;
  iface->is_column_selected = NotSelected;
  iface->is_row_selected = NotSelected;
}

// Adding is the one change offered; clearing, removing and selecting all stay unset, and ATK
// answers FALSE for them.
void InitSelectionInterface(AtkSelectionIface* iface) {
  iface->get_selection_count = SelectionCount;
  iface->ref_selection = RefSelection;
  iface->is_child_selected = IsChildSelected;
  iface->add_selection = AddSelection;
}

void InitTableCellInterface(AtkTableCellIface* iface) {
  iface->get_position = Position;
  iface->get_row_span = OneSpan;
  iface->get_column_span = OneSpan;
  iface->get_row_column_span = RowColumnSpan;
  iface->get_table = CellTable;
  iface->get_column_header_cells = ColumnHeaderCells;
  iface->get_row_header_cells = NoRowHeaders;
}

}  // namespace qm::gtk3
