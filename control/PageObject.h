// A property page as a published object: the page, the objects it edits through a site of its own, apply.
#pragma once
#include <memory>

#include "include/qm/Calendar.h"
#include "include/qm/PropertyPage.h"
#include "platform/container/PageSite.h"

namespace qm::control {

// A new page object with one reference over a page (which it owns), or nullptr when there is no page.
api::IPropertyPage* NewPageObject(std::unique_ptr<platform::PropertyPage> page);

}  // namespace qm::control
