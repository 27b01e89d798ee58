// The colour button and its palette to assistive technologies: colours by name or RGB value, presses as clicks.
#include "colorbutton/detail/ColorAccessible.h"

#include "colorbutton/ColorButton.h"

namespace qm::colorbutton::detail {

using platform::AccessibleNode;
using platform::AccessRole;

AccessibleNode ButtonAccessible::Describe() const {
  return AccessibleNode{AccessRole::PushButton,
                        ColorName(button_.SelectedColor()),
                        "colour",
                        platform::AccessFocusable | (button_.PopupOpen() ? platform::AccessExpanded : 0u),
                        {"press"},
                        -1};
}

// Only the button itself (part -1) and its single action 0 are accepted. Click toggles, so a press
// while the pop-up is open closes it.
bool ButtonAccessible::DoAction(int32_t part, int32_t action) {
  if (part != -1 || action != 0) return false;
  button_.Click();
  return true;
}

AccessibleNode PaletteAccessible::Describe() const {
  const int16_t hot = button_.HotIndex();
  // Entry 0 is unused and "Other..." (21) holds colour 0, which would be read as black; for both,
  // the selected colour is named instead.
  const bool onSwatch = hot >= 1 && hot <= SwatchCount;
  return AccessibleNode{AccessRole::ColorChooser,
                        ColorName(onSwatch ? button_.Palette(hot).Color : button_.SelectedColor()),
                        {},
                        0,
                        {},
                        -1};
}

int32_t PaletteAccessible::PartCount() const { return OtherIndex; }

// Part p is palette entry p + 1: the swatches, then "Other...".
AccessibleNode PaletteAccessible::DescribePart(int32_t part) const {
  // Part 0 becomes entry 1, and part 20 becomes entry 21, "Other...".
  const auto entry = static_cast<int16_t>(part + 1);
  AccessibleNode node{AccessRole::ListItem, {}, {}, platform::AccessSelectable, {"click"}, -1};
  if (entry == OtherIndex) {
    node.role = AccessRole::PushButton;
    node.name = "Other...";
    node.states = 0;
    node.actions = {"press"};
  } else if (entry >= 1 && entry < OtherIndex) {
    node.name = ColorName(button_.Palette(entry).Color);
  }
  // Must follow the branches above: "Other..." resets its states there, which would wipe these
  // flags.
  if (entry == button_.HotIndex()) node.states |= platform::AccessSelected | platform::AccessFocused;
  return node;
}

platform::RECT PaletteAccessible::PartRect(int32_t part) const {
  // Palette indexes its array unchecked, so other part numbers get an empty rectangle.
  if (part < 0 || part >= OtherIndex) return {};
  return button_.Palette(static_cast<int16_t>(part + 1)).Frame;
}

bool PaletteAccessible::DoAction(int32_t part, int32_t action) {
  // A closed pop-up refuses the action, because ChooseEntry replays a pointer move and release on
  // it, or opens the colour dialog for part 20.
  if (action != 0 || part < 0 || part >= OtherIndex || !button_.PopupOpen()) return false;
  button_.ChooseEntry(static_cast<int16_t>(part + 1));
  return true;
}

}  // namespace qm::colorbutton::detail
