// The interface Qt's factory gives a widget that shows a window of ours: Qt's widget interface whose children are
// the window's windows and parts; the registry of the parts' interfaces; the run time's changes told as Qt's
// accessibility events, the focus only while Qt's focus is in the widget.
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>

#include <map>
#include <vector>

#include "adapters/qt/QtAccessible.h"
#include "platform/core/Window.h"

namespace qm::qt {

using platform::AccessibleRef;

namespace {

QtHost::Impl* TheHost = nullptr;

// The interfaces made so far, by their id in Qt's cache.
std::map<AccessibleRef, QAccessible::Id>& Registry() {
  static std::map<AccessibleRef, QAccessible::Id> ids;
  return ids;
}

class FormInterface final : public QAccessibleWidget {
 public:
  explicit FormInterface(FormWidget* widget) : QAccessibleWidget(widget, QAccessible::Pane), widget_(widget) {}

  AccessibleRef Ref() const { return AccessibleRef{widget_->LiveHost() ? widget_->Hwnd() : 0, -1}; }

  // A name the program gave wins; else the window's own.
  QString text(QAccessible::Text t) const override {
    QString given = QAccessibleWidget::text(t);
    const AccessibleRef ref = Ref();
    if (!given.isEmpty() || !ref.hwnd) return given;
    const platform::AccessibleNode node = platform::DescribeAccessible(ref);
    if (t == QAccessible::Name) return QString::fromStdString(node.name);
    if (t == QAccessible::Description) return QString::fromStdString(node.description);
    return given;
  }
  // An embedded form is a pane in Qt's window; a window of its own (a pop-up) has the role it describes.
  QAccessible::Role role() const override {
    const AccessibleRef ref = Ref();
    if (widget_->EmbedsForm() || !ref.hwnd) return QAccessible::Pane;
    return RoleOf(platform::DescribeAccessible(ref).role);
  }
  // While a part of the window has the focus, the widget leaves it to that part.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const AccessibleRef ref = Ref();
    if (ref.hwnd && platform::GetFocus() && platform::GetFocus() != ref.hwnd) s.focused = false;
    return s;
  }
  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<AccessibleRef> children = Children();
    if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
    return InterfaceOf(widget_, children[static_cast<size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i)
      if (this->child(i) == child) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }

 private:
  std::vector<AccessibleRef> Children() const {
    const AccessibleRef ref = Ref();
    return ref.hwnd ? platform::ShownChildren(ref) : std::vector<AccessibleRef>{};
  }
  FormWidget* widget_;
};

// The form and every window in it, watched for changes from the first asking on.
void WatchWindow(platform::HWND top) {
  std::vector<platform::HWND> windows{top};
  for (size_t i = 0; i < windows.size(); ++i)
    for (platform::HWND child : platform::GetChildren(windows[i])) windows.push_back(child);
  for (platform::HWND hwnd : windows) TheHost->access->Watch(AccessibleRef{hwnd, -1});
}

void TellChange(const platform::AccessEvent& event);

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* widget = dynamic_cast<FormWidget*>(object);
  if (!widget || !TheHost || !widget->LiveHost()) return nullptr;
  QtHost::Impl* host = TheHost;
  if (!host->access)
    host->access = std::make_unique<platform::EmbeddedAccessible>(TellChange, [host] { host->backend->Wake(); });
  if (widget->EmbedsForm()) host->access->SetToolkitFocus(widget->Hwnd(), widget->hasFocus());
  WatchWindow(widget->Hwnd());
  return new FormInterface(widget);
}

// The Qt state a run-time state change is; false for one Qt has no word for.
bool QtStateOf(const platform::AccessEvent& event, QAccessible::State& changed) {
  if (event.live) {
    if (event.state == platform::AccessLiveEnabled) changed.disabled = true;
    else if (event.state == platform::AccessLiveShowing) changed.invisible = true;
    else return false;
    return true;
  }
  if (event.state == platform::AccessChecked) changed.checked = true;
  else if (event.state == platform::AccessExpanded) changed.expanded = true;
  else if (event.state == platform::AccessHidden) changed.invisible = true;
  else return false;
  return true;
}

void Tell(QAccessibleInterface* iface, QAccessible::Event type) {
  QAccessibleEvent event(iface, type);
  QAccessible::updateAccessibility(&event);
}

// Qt's bridge tells a selected object's new state by its selection events, the focus by its focus event.
void TellChange(const platform::AccessEvent& event) {
  if (event.change == platform::AccessChange::Gone) {
    ForgetInterfaces(event.ref.hwnd);
    return;
  }
  FormWidget* widget = ShowingWidget(platform::GetTopLevel(event.ref.hwnd));
  QAccessibleInterface* iface = widget ? InterfaceOf(widget, event.ref) : nullptr;
  if (!iface) return;
  QAccessible::State changed;
  switch (event.change) {
    case platform::AccessChange::State:
      if (!event.live && event.state == platform::AccessSelected) {
        Tell(iface, event.on ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
      } else if (QtStateOf(event, changed)) {
        QAccessibleStateChangeEvent stateEvent(iface, changed);
        QAccessible::updateAccessibility(&stateEvent);
      }
      break;
    case platform::AccessChange::Name: Tell(iface, QAccessible::NameChanged); break;
    case platform::AccessChange::Selection: Tell(iface, QAccessible::Selection); break;
    case platform::AccessChange::Focus: Tell(iface, QAccessible::Focus); break;
    case platform::AccessChange::Gone: break;
  }
}

}  // namespace

void InstallAccessibility(QtHost::Impl* host) {
  TheHost = host;
  QAccessible::installFactory(Factory);
}

void RemoveAccessibility() {
  QAccessible::removeFactory(Factory);
  for (const auto& [ref, id] : Registry()) QAccessible::deleteAccessibleInterface(id);
  Registry().clear();
  TheHost = nullptr;
}

// Qt tells of the widget's focus after its focus-in event: the focused part is told after that, from Qt's loop,
// so that a reader's last word is the day, not the widget around it.
void AccessibleFocusChanged(FormWidget* widget, bool focused) {
  QtHost::Impl* host = widget->LiveHost();
  if (!host || !host->access) return;
  if (!focused) {
    host->access->SetToolkitFocus(widget->Hwnd(), false);
    return;
  }
  QPointer<FormWidget> later(widget);
  QTimer::singleShot(0, widget, [later] {
    QtHost::Impl* host = later ? later->LiveHost() : nullptr;
    if (!host || !host->access || !later->hasFocus()) return;
    host->access->SetToolkitFocus(later->Hwnd(), true);
    host->Turn();
  });
}

FormWidget* ShowingWidget(platform::HWND hwnd) { return TheHost ? TheHost->Showing(hwnd) : nullptr; }

QAccessibleInterface* InterfaceOf(FormWidget* widget, const AccessibleRef& ref) {
  if (!widget->LiveHost() || !platform::IsAccessibleAlive(ref) || platform::GetTopLevel(ref.hwnd) != widget->Hwnd())
    return nullptr;
  if (ref == AccessibleRef{widget->Hwnd(), -1}) return QAccessible::queryAccessibleInterface(widget);
  auto it = Registry().find(ref);
  if (it != Registry().end())
    if (QAccessibleInterface* known = QAccessible::accessibleInterface(it->second)) return known;
  QAccessibleInterface* iface = NewPartInterface(widget, ref);
  Registry()[ref] = QAccessible::registerAccessibleInterface(iface);
  if (TheHost->access) TheHost->access->Watch(ref);
  return iface;
}

void ForgetInterfaces(platform::HWND hwnd) {
  std::vector<QAccessible::Id> gone;
  for (auto it = Registry().begin(); it != Registry().end();) {
    if (it->first.hwnd == hwnd) {
      gone.push_back(it->second);
      it = Registry().erase(it);
    } else {
      ++it;
    }
  }
  for (QAccessible::Id id : gone) QAccessible::deleteAccessibleInterface(id);
}

}  // namespace qm::qt
