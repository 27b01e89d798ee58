// The about box's entry point and its link setting.
#include "about/About.h"

#include <cstdlib>

#include "about/frmAbout.h"
#include "platform/controls/Form.h"

namespace qm::about {

std::string AboutLinkAddress() {
  const char* env = std::getenv("QM_ABOUT_LINK");
  return env && *env ? std::string(env) : std::string(DefaultAboutLink);
}

void ShowAbout() {
  // A fresh form each time: loading sets its texts again, and closing leaves nothing behind.
  frmAbout form;
  platform::ShowModal(form);
}

}  // namespace qm::about
