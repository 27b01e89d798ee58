// The order of OK and Cancel: the desktop's settings manager where it publishes Gtk/AlternativeButtonOrder, else
// the desktop's name.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "apps/qmcal/ButtonOrder.h"

namespace qm::qmcal {
namespace {

// Checks PutsOkFirst against a table of desktop lists and optional settings, one test for each
// row. A setting that is present outweighs the list: KDE alone gives true, KDE with 0 gives false,
// and an empty list with -1 gives true. Without a setting the first non-empty entry of the
// colon-separated list decides, so "::LXQt:GNOME" is answered as LXQt.
struct OrderRow {
  const char* test;
  const char* desktops;  // XDG_CURRENT_DESKTOP
  std::optional<int32_t> alternativeButtonOrder;
  bool okFirst;
};

class ButtonOrderTest : public ::testing::TestWithParam<OrderRow> {};

TEST_P(ButtonOrderTest, TheSettingDecidesWhereItIsPublishedElseTheDesktopsName) {
  const OrderRow& row = GetParam();
  EXPECT_EQ(PutsOkFirst(row.desktops, row.alternativeButtonOrder), row.okFirst);
}

// The lambda names each test after its row, so the names must be unique and hold only characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Desktops, ButtonOrderTest,
                         ::testing::Values(OrderRow{"NoDesktopNoSetting", "", std::nullopt, false},
                                           OrderRow{"Gnome", "ubuntu:GNOME", std::nullopt, false},
                                           OrderRow{"Kde", "KDE", std::nullopt, true},
                                           OrderRow{"FirstNamedDesktopDecides", "::LXQt:GNOME", std::nullopt, true},
                                           OrderRow{"GnomeAskingForTheAlternative", "GNOME", 1, true},
                                           OrderRow{"KdeAskingForTheUsual", "KDE", 0, false},
                                           OrderRow{"AnyValueButZeroIsTheAlternative", "", -1, true}),
                         [](const auto& info) { return std::string(info.param.test); });

}  // namespace
}  // namespace qm::qmcal
