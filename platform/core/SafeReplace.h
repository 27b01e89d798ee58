// Replacing a file whole or not at all: an exclusive temporary beside it, flushed, renamed over it.
#pragma once
#include <string>
#include <string_view>

namespace qm::platform {

// Writes `contents` as the file at `path`. A symbolic link at the path is followed to the file it finally names,
// which is replaced while the links stay; a device, pipe, socket or folder there is refused, and so is a file
// without any write permission. The new file keeps the old one's mode and, where the process may, its owner; a
// new file gets 0666 less the umask. The data goes to a temporary created exclusively (never through a link) in
// the same folder, is flushed, renamed over the target, and the folder is flushed. On any failure the old file
// is whole and the temporary is gone; a write over the file-size limit fails (EFBIG) instead of killing the
// process. Temporaries of earlier saves into the folder whose process is gone are removed, at the first save into
// the folder of each process.
// Throws qm::Error (57, device I/O error) with a one-line text naming the file (or its folder) and the reason.
void SafeReplaceFile(const std::string& path, std::string_view contents);

// The marker in the names of the temporaries: ".NAME.qmtmp-PID-RANDOM" beside the file NAME.
constexpr std::string_view SafeReplaceMarker = ".qmtmp-";

}  // namespace qm::platform
