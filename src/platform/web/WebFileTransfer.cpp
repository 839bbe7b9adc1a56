/*
 * Passes file packages to the page and queues its answers as closures, so that callbacks run only
 * inside deliver(). An offer knows its outcome at once but still queues it, while ask() parks its
 * callback until chosen(), refused() or a missing picker leads to answer().
 */
#include "platform/web/WebFileTransfer.h"

#include <memory>

#include "platform/io/TransferPack.h"
#include "platform/web/WebHost.h"

namespace platform {

void WebFileTransfer::offer(std::string packageName, TransferFiles files, Offered done) {
    const std::vector<std::uint8_t> pack = TransferPack::pack(files);
    const bool out =
        webOfferFiles(packageName.data(), packageName.size(), pack.data(), pack.size()) != 0;
    ready_.push_back([done = std::move(done), out] {
        done(out ? Status::success() : Status(Error{"the page could not offer the file"}));
    });
}

void WebFileTransfer::ask(Received done) {
    asked_ = std::move(done);
    if (webAskForFiles() == 0) {
        answer(Error{"the page has no file picker"});
    }
}

void WebFileTransfer::chosen(std::span<const std::uint8_t> pack) {
    answer(TransferPack::unpack(pack));
}

void WebFileTransfer::refused(std::string reason) {
    answer(Error{std::move(reason)});
}

void WebFileTransfer::answer(Result<TransferFiles> files) {
    if (!asked_) {
        return;  // nobody asks any more
    }
    // std::function needs a copyable closure, so the result is held by a shared pointer.
    auto shared = std::make_shared<Result<TransferFiles>>(std::move(files));
    ready_.push_back([done = std::move(asked_), shared] { done(std::move(*shared)); });
    asked_ = nullptr;
}

void WebFileTransfer::deliver() {
    // Emptying the queue first lets a callback offer or ask again; what that adds waits for the
    // next call.
    auto ready = std::move(ready_);
    ready_.clear();
    for (auto& run : ready) {
        run();
    }
}

}  // namespace platform
