// The changes the toolkits' accessibility is told of, found by comparing what each watched window's objects are
// now with what they were when last told; and a form's objects read in the toolkit's terms.
#include "platform/backend/embedded/EmbeddedAccessible.h"

#include <algorithm>

#include "platform/core/Window.h"

namespace qm::platform {

namespace {

// The object states a change of which is told.
constexpr uint32_t ToldStates[] = {AccessChecked, AccessSelected, AccessExpanded, AccessHidden};
// These come from AccessibleLiveStates rather than from the node, so they are compared apart and
// their events carry `live` as true; without it a listener could not tell which set of flags
// `state` belongs to.
constexpr uint32_t ToldLiveStates[] = {AccessLiveEnabled, AccessLiveShowing, AccessLiveFocused, AccessLiveActive};

// The window and its parts.
std::vector<AccessibleRef> ObjectsOf(HWND hwnd) {
  // Part -1 stands for the window itself and parts count from 0. The count is asked anew on each
  // call, so a list that grew since the last comparison yields its new parts too.
  std::vector<AccessibleRef> refs{AccessibleRef{hwnd, -1}};
  if (AccessibleProvider* provider = GetAccessibleProvider(hwnd))
    for (int32_t part = 0; part < provider->PartCount(); ++part) refs.push_back(AccessibleRef{hwnd, part});
  return refs;
}

// What holds a newly selected part's selection: its table when it is a cell of one, else its window.
AccessibleRef SelectionHolder(const AccessibleRef& part) {
  if (std::optional<AccessibleCellPlace> cell = AccessibleCellPlaceOf(part)) return cell->table;
  return AccessibleRef{part.hwnd, -1};
}

}  // namespace

EmbeddedAccessible::EmbeddedAccessible(Listener listener, std::function<void()> wake)
    : listener_(std::move(listener)), wake_(std::move(wake)) {
  SetAccessibilityObserver(this);
}

EmbeddedAccessible::~EmbeddedAccessible() {
  // Another observer may have been installed since; that one stays in place.
  if (GetAccessibilityObserver() == this) SetAccessibilityObserver(nullptr);
}

void EmbeddedAccessible::Watch(const AccessibleRef& ref) {
  // The entry for part -1 marks a window as watched. Taking the snapshot again for another part of
  // it would overwrite what was last told and lose changes that still wait for Flush.
  if (ref.IsRoot() || !IsAccessibleAlive(ref) || told_.count(AccessibleRef{ref.hwnd, -1})) return;
  for (const AccessibleRef& object : ObjectsOf(ref.hwnd)) told_[object] = Now(object);
}

EmbeddedAccessible::Told EmbeddedAccessible::Now(const AccessibleRef& ref) const {
  const AccessibleNode node = DescribeAccessible(ref);
  Told now{node.name, node.states, AccessibleLiveStates(ref, node)};
  const auto shown = toolkitFocus_.find(GetTopLevel(ref.hwnd));
  // Only a form whose toolkit focus is recorded as false has the flag masked; a form never passed
  // to SetToolkitFocus keeps the run time's own focus.
  if (shown != toolkitFocus_.end() && !shown->second) now.live &= ~uint32_t{AccessLiveFocused};
  return now;
}

void EmbeddedAccessible::SetToolkitFocus(HWND form, bool focused) {
  auto it = toolkitFocus_.find(form);
  // A form without an entry goes on even when `focused` is false, because recording false is what
  // starts the masking in Now.
  if (it != toolkitFocus_.end() && it->second == focused) return;
  toolkitFocus_[form] = focused;
  // Each watched window of the form is marked once, through its part -1 entry. WindowChanged adds
  // to dirty_ and leaves told_ alone, so this iteration stays valid.
  for (const auto& [ref, told] : told_)
    if (ref.part < 0 && GetTopLevel(ref.hwnd) == form) WindowChanged(ref.hwnd);
}

void EmbeddedAccessible::Flush() {
  std::set<HWND> changed;
  // Taking the set first lets changes made by the listener gather in an empty dirty_, where the
  // first of them wakes the toolkit again.
  changed.swap(dirty_);
  // Checked anew for each window, since the listener may have destroyed a later one while hearing
  // of an earlier one.
  for (HWND hwnd : changed)
    if (told_.count(AccessibleRef{hwnd, -1}) && IsWindow(hwnd) && !IsWindowDestroying(hwnd)) Compare(hwnd);
}

// State changes first, then the selection, then the focus: a reader hears the new focus last, on the object
// that is already selected.
void EmbeddedAccessible::Compare(HWND hwnd) {
  std::vector<AccessEvent> states, after;
  for (const AccessibleRef& ref : ObjectsOf(hwnd)) {
    auto it = told_.find(ref);
    const Told now = Now(ref);
    // A part that appeared since the last comparison has nothing to be compared with: its present
    // state becomes the baseline and no event is sent.
    if (it == told_.end()) {
      told_[ref] = now;
      continue;
    }
    // This refers to the entry itself, so the entry may be overwritten only after all the
    // comparisons.
    const Told& was = it->second;
    for (uint32_t state : ToldStates)
      if ((now.states ^ was.states) & state)
        states.push_back(AccessEvent{AccessChange::State, ref, {}, state, false, (now.states & state) != 0});
    for (uint32_t state : ToldLiveStates)
      if ((now.live ^ was.live) & state)
        states.push_back(AccessEvent{AccessChange::State, ref, {}, state, true, (now.live & state) != 0});
    if (now.name != was.name) states.push_back(AccessEvent{AccessChange::Name, ref, {}, 0, false, false});
    // Only a selection turning on counts here. Inserting at the front keeps selections ahead of
    // the focus: if parts 2 and 5 become selected and 5 takes the focus, `after` holds selection
    // 5, selection 2, focus 5.
    if (ref.part >= 0 && (now.states & ~was.states & AccessSelected))
      after.insert(after.begin(), AccessEvent{AccessChange::Selection, SelectionHolder(ref), ref, 0, false, true});
    if (now.live & ~was.live & AccessLiveFocused)
      after.push_back(AccessEvent{AccessChange::Focus, ref, {}, AccessLiveFocused, true, true});
    it->second = now;
  }
  // Sent once told_ is up to date and no longer iterated, so a listener may call Watch or destroy
  // the window.
  for (const AccessEvent& event : states) listener_(event);
  for (const AccessEvent& event : after) listener_(event);
}

void EmbeddedAccessible::WindowCreated(HWND hwnd) { WindowChanged(GetParent(hwnd)); }

void EmbeddedAccessible::WindowDestroyed(HWND hwnd) {
  dirty_.erase(hwnd);
  // Read before the entries are erased, as it decides whether Gone is told. Gone is sent at once
  // because Flush passes over windows that no longer exist.
  const bool watched = told_.count(AccessibleRef{hwnd, -1}) != 0;
  std::erase_if(told_, [hwnd](const auto& entry) { return entry.first.hwnd == hwnd; });
  toolkitFocus_.erase(hwnd);
  if (watched) listener_(AccessEvent{AccessChange::Gone, AccessibleRef{hwnd, -1}, {}, 0, false, false});
}

void EmbeddedAccessible::WindowChanged(HWND hwnd) {
  if (!hwnd || !told_.count(AccessibleRef{hwnd, -1})) return;
  // Only the first change of a batch wakes the toolkit; later ones join the same Flush.
  if (dirty_.empty() && wake_) wake_();
  dirty_.insert(hwnd);
}

namespace {
bool IsSiteOnly(const AccessibleRef& ref) {
  // A window without a parent is kept whatever it looks like, which also ends the climb in
  // ShownParent.
  if (ref.IsRoot() || ref.part >= 0 || !GetParent(ref.hwnd)) return false;
  const AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  if (provider && provider->PartCount() > 0) return false;
  const AccessibleNode node = DescribeAccessible(ref);
  return node.role == AccessRole::Panel && node.name.empty() && node.actions.empty();
}
}  // namespace

std::vector<AccessibleRef> ShownChildren(const AccessibleRef& ref) {
  std::vector<AccessibleRef> shown;
  for (const AccessibleRef& child : AccessibleChildren(ref)) {
    if (!IsSiteOnly(child)) {
      shown.push_back(child);
      continue;
    }
    // Sites within sites are flattened in order: children A, a site holding B and C, then D give
    // A, B, C, D.
    const std::vector<AccessibleRef> inside = ShownChildren(child);
    shown.insert(shown.end(), inside.begin(), inside.end());
  }
  return shown;
}

AccessibleRef ShownParent(const AccessibleRef& ref) {
  AccessibleRef parent = AccessibleParent(ref);
  while (IsSiteOnly(parent)) parent = AccessibleParent(parent);
  return parent;
}

int32_t ShownIndexInParent(const AccessibleRef& ref) {
  if (ref.IsRoot()) return -1;
  const std::vector<AccessibleRef> siblings = ShownChildren(ShownParent(ref));
  auto it = std::find(siblings.begin(), siblings.end(), ref);
  // The index counts in the flattened list, so C in A, B, C, D has 2; a site that is itself left
  // out gets -1.
  return it == siblings.end() ? -1 : static_cast<int32_t>(it - siblings.begin());
}

RECT AccessiblePlace(const AccessibleRef& ref) {
  if (ref.IsRoot() || !IsAccessibleAlive(ref)) return {};
  RECT top{};
  GetWindowRect(GetTopLevel(ref.hwnd), &top);
  const RECT r = AccessibleScreenRect(ref);
  return RECT{r.left - top.left, r.top - top.top, r.right - top.left, r.bottom - top.top};
}

std::optional<AccessibleTable> AccessibleTableOf(const AccessibleRef& table) {
  if (table.IsRoot() || !IsAccessibleAlive(table)) return std::nullopt;
  AccessibleProvider* provider = GetAccessibleProvider(table.hwnd);
  std::optional<AccessibleTable> t = provider ? provider->Table() : std::nullopt;
  // A provider describes one table, so another part of the same window is not taken for it.
  if (!t || t->part != table.part) return std::nullopt;
  return t;
}

std::optional<AccessibleRef> AccessibleCellAt(const AccessibleRef& table, int32_t row, int32_t column) {
  const std::optional<AccessibleTable> t = AccessibleTableOf(table);
  if (!t || row < 0 || column < 0 || row >= t->rows || column >= t->columns) return std::nullopt;
  // Cells are numbered row by row: with firstCell 4 and 3 columns, row 2, column 1 is part 4 + 2 *
  // 3 + 1 = 11.
  return AccessibleRef{table.hwnd, t->firstCell + row * t->columns + column};
}

std::optional<AccessibleCellPlace> AccessibleCellPlaceOf(const AccessibleRef& cell) {
  if (cell.IsRoot() || cell.part < 0 || !IsAccessibleAlive(cell)) return std::nullopt;
  AccessibleProvider* provider = GetAccessibleProvider(cell.hwnd);
  const std::optional<AccessibleTable> t = provider ? provider->Table() : std::nullopt;
  // Without columns the division below would be by zero.
  if (!t || t->columns <= 0) return std::nullopt;
  const int32_t index = cell.part - t->firstCell;
  if (index < 0 || index >= t->rows * t->columns) return std::nullopt;
  // The reverse of AccessibleCellAt: part 11 with firstCell 4 and 3 columns has index 7, so row 2,
  // column 1.
  return AccessibleCellPlace{AccessibleRef{cell.hwnd, t->part}, index / t->columns, index % t->columns};
}

std::optional<AccessibleRef> AccessibleColumnHeader(const AccessibleRef& table, int32_t column) {
  const std::optional<AccessibleTable> t = AccessibleTableOf(table);
  if (!t || t->firstColumnHeader < 0 || column < 0 || column >= t->columns) return std::nullopt;
  return AccessibleRef{table.hwnd, t->firstColumnHeader + column};
}

std::vector<AccessibleRef> AccessibleSelectedCells(const AccessibleRef& table) {
  std::vector<AccessibleRef> cells;
  const std::optional<AccessibleTable> t = AccessibleTableOf(table);
  if (!t) return cells;
  for (int32_t index = 0; index < t->rows * t->columns; ++index) {
    const AccessibleRef cell{table.hwnd, t->firstCell + index};
    // Every cell is described in turn, so the cost grows with the whole table and not with the
    // selection.
    if (DescribeAccessible(cell).states & AccessSelected) cells.push_back(cell);
  }
  return cells;
}

bool DoAccessibleAction(const AccessibleRef& ref, int32_t action) {
  if (ref.IsRoot() || !IsAccessibleAlive(ref)) return false;
  AccessibleProvider* provider = GetAccessibleProvider(ref.hwnd);
  return provider && provider->DoAction(ref.part, action);
}

}  // namespace qm::platform
