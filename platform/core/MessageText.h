// Outside text made fit for a one-line message: control characters escaped, overlong text cut in the middle.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qm::platform {

// The longest piece of outside text (a path, a token) a message quotes, in bytes.
constexpr size_t MessageQuoteMaxBytes = 240;
// The longest whole message line, in bytes.
constexpr size_t MessageLineMaxBytes = 4000;

// `text` with each control character (below 0x20, and 0x7F) shown as \n, \r, \t or \xNN; when that is longer
// than maxBytes, its start and end with "..." between them (never cutting a UTF-8 sequence).
std::string PrintableText(std::string_view text, size_t maxBytes = MessageQuoteMaxBytes);

// A system error number in the words of our messages ("the disk is full"); strerror's text for the rest.
std::string SystemErrorText(int error);

}  // namespace qm::platform
