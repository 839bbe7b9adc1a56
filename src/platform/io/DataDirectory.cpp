#include "platform/io/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/io/Log.h"

namespace platform {
namespace {

Error failure(std::string what) {
    Log::warn(what);
    return Error{std::move(what)};
}

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

DataDirectory::DataDirectory(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
}

bool DataDirectory::isValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') {
            return false;
        }
    }
    return true;
}

Result<std::filesystem::path> DataDirectory::resolve(std::string_view name) const {
    if (!isValidName(name)) {
        return failure("Data file name refused: " + std::string(name));
    }
    return root_ / std::string(name);
}

bool DataDirectory::exists(std::string_view name) const {
    auto path = resolve(name);
    if (!path) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(*path, ec);
}

Result<std::vector<std::string>> DataDirectory::list() const {
    std::error_code ec;
    std::filesystem::directory_iterator it(root_, ec);
    if (ec) {
        return failure("Cannot list " + root_.string() + ": " + ec.message());
    }
    std::vector<std::string> names;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) {
            return failure("Cannot list " + root_.string() + ": " + ec.message());
        }
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) {
            names.push_back(it->path().filename().string());
        }
    }
    return names;
}

Result<std::vector<std::uint8_t>> DataDirectory::read(std::string_view name) const {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return failure("Cannot open " + path->string());
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        return failure("Cannot read " + path->string());
    }
    return bytes;
}

Result<std::string> DataDirectory::readText(std::string_view name) const {
    auto bytes = read(name);
    if (!bytes) {
        return bytes.error();
    }
    return std::string(bytes->begin(), bytes->end());
}

Status DataDirectory::writeAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp =
        root_ / (std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
                 std::to_string(counter.fetch_add(1)));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failure("Cannot create " + temp.string() + ": " + errnoText());
    }
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    std::string reason = written ? "" : errnoText();
    if (::close(fd) != 0 && written) {
        written = false;
        reason = errnoText();
    }
    if (!written) {
        ::unlink(temp.c_str());
        return failure("Cannot write " + temp.string() + ": " + reason);
    }
    if (::rename(temp.c_str(), path->c_str()) != 0) {
        std::string why = errnoText();
        ::unlink(temp.c_str());
        return failure("Cannot replace " + path->string() + ": " + why);
    }
    int dirFd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return Status::success();
}

Status DataDirectory::appendText(std::string_view name, std::string_view text) {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    if (!out) {
        return failure("Cannot open " + path->string() + " for appending");
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        return failure("Cannot append to " + path->string());
    }
    return Status::success();
}

Status DataDirectory::remove(std::string_view name) {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    std::error_code ec;
    if (!std::filesystem::remove(*path, ec)) {
        return failure("Cannot delete " + path->string() +
                       (ec ? ": " + ec.message() : std::string(": no such file")));
    }
    return Status::success();
}

}  // namespace platform
