// Whole-file writes through a temporary file and a rename.
#include "host/core/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace host {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
    return std::strerror(error);
}

// The file a write replaces (a link's target) and a fresh temporary name beside it, so that the
// rename never crosses a disk; false when the target cannot be replaced by a rename at all.
bool Plan(const std::string& path, fs::path& target, std::string& temp, std::string& error) {
    std::error_code ec;
    target = path;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "cannot write " + path + ": it is not a regular file";
        return false;
    }
    static std::atomic<unsigned> serial{0};
    fs::path folder = target.parent_path();
    temp = (folder.empty() ? fs::path(".") : folder).string() + "/." + target.filename().string() + ".tmp-" +
           std::to_string(getpid()) + "-" + std::to_string(serial++);
    return true;
}

int OpenTemporary(const std::string& path, const std::string& temp, std::string& error) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) error = "cannot write " + path + ": " + Reason(errno);
    return fd;
}

}  // namespace

bool CanWriteWholeFile(const std::string& path, std::string& error) {
    fs::path target;
    std::string temp;
    if (!Plan(path, target, temp, error)) return false;
    int fd = OpenTemporary(path, temp, error);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(temp.c_str());
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    fs::path target;
    std::string temp;
    if (!Plan(path, target, temp, error)) return false;
    int fd = OpenTemporary(path, temp, error);
    if (fd < 0) return false;
    int failure = 0;
    for (size_t done = 0; done < bytes.size() && failure == 0;) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            failure = errno;
        } else if (n == 0) {
            failure = EIO;
        }
    }
    // Space a file system reserves lazily runs out at the flush, not at the write.
    if (failure == 0 && ::fsync(fd) != 0 && errno != EINVAL) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && std::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temp.c_str());
        error = "cannot write " + path + ": " + Reason(failure);
        return false;
    }
    return true;
}

}  // namespace host
