// The on-screen backend of qmcal's window commands (pick, design): the X server's own in the program, SDL's in a
// build of the program made to compare the two.
#pragma once
#include <memory>

#include "platform/backend/desktop/DesktopBackend.h"

namespace qm::qmcal {

// Opens the display and installs the backend. Throws qm::Error (NoDisplayError) with the reason when there is
// no display.
std::unique_ptr<platform::DesktopBackend> OpenDesktop(const platform::DesktopOptions& options);

}  // namespace qm::qmcal
