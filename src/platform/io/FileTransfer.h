#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/io/Result.h"

namespace platform {

struct TransferFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
using TransferFiles = std::vector<TransferFile>;

// Files between the app and the user outside the data folder: a package offered to the user
// (a download) and a package the user picks. Answers come later, on the UI thread, between
// frames. A backend without such a thing provides no service of this type.
class FileTransfer {
public:
    using Offered = std::function<void(Status)>;
    using Received = std::function<void(Result<TransferFiles>)>;

    virtual ~FileTransfer() = default;

    // Hands the files to the user as one package called packageName.
    virtual void offer(std::string packageName, TransferFiles files, Offered done) = 0;
    // Asks the user for a package; done gets its files or why none came (none chosen, not a
    // package, too large). A second ask before the answer drops the first one's callback.
    virtual void ask(Received done) = 0;
};

}  // namespace platform
