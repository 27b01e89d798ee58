// The about box's entry point and its settings: the version shown and the maker's web address.
#pragma once
#include <string>

namespace qm::about {

// The version the box names after "Version ".
inline constexpr const char16_t* AboutVersion = u"1.0";
// The maker's web page unless the environment's QM_ABOUT_LINK names another.
inline constexpr const char* DefaultAboutLink = "https://qmcontrols.example/";

// The address the link shows and opens: QM_ABOUT_LINK when set and not empty, else DefaultAboutLink.
std::string AboutLinkAddress();

// Shows the about box modally and returns when the user has closed it.
void ShowAbout();

}  // namespace qm::about
