#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/io/FileTransfer.h"

namespace platform {

// Files by the page: an offered package is a zip download, an asked one comes from the page's
// file picker. The page's answers wait here until deliver() runs them between frames.
class WebFileTransfer : public FileTransfer {
public:
    void offer(std::string packageName, TransferFiles files, Offered done) override;
    void ask(Received done) override;

    // From the host: the packed files the user chose, or why none came.
    void chosen(std::span<const std::uint8_t> pack);
    void refused(std::string reason);
    // Runs the answers that came since the last call.
    void deliver();

private:
    void answer(Result<TransferFiles> files);

    Received asked_;
    std::vector<std::function<void()>> ready_;
};

}  // namespace platform
