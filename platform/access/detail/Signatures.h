// The arguments each method of the bridge's interfaces takes, as the bus's type signature of its call.
#pragma once

namespace qm::platform::detail {

// Whether a call of `member` on `iface` with arguments of `signature` may be answered: false when the method is
// one the table lists and the arguments differ from its own (too few, too many, or of another type), which the
// caller answers with the bus's invalid-arguments error. Methods the table does not list are not checked.
bool ArgumentsFit(const char* iface, const char* member, const char* signature);

}  // namespace qm::platform::detail
