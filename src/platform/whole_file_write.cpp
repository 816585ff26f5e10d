#include "platform/whole_file_write.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A fresh name in the folder; O_EXCL makes sure no other writer (another
// thread or another copy of the game) shares it. The name is short and fixed
// so that long target names cannot push it past the system's name limit.
int OpenTemporary(const std::string& folder, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char leaf[64];
        std::snprintf(leaf, sizeof leaf, "/.dravik-save-%ld-%u.tmp", static_cast<long>(::getpid()),
                      counter.fetch_add(1));
        name = folder + leaf;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is already done when this runs; a folder that cannot be flushed
// (some file systems refuse) leaves the new file in place all the same.
void FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

bool File_ReplaceWhole(const std::string& path, const void* data, size_t size) {
    if (path.empty() || (size > 0 && data == nullptr)) return false;
    const std::string folder = FolderOf(path);
    std::string temporary;
    const int fd = OpenTemporary(folder, temporary);
    if (fd < 0) return false;

    struct stat old {};
    bool ok = true;
    if (::stat(path.c_str(), &old) == 0) {
        // A folder of that name is never replaced by a file.
        if (S_ISDIR(old.st_mode))
            ok = false;
        else
            (void)::fchmod(fd, old.st_mode & 07777);
    }
    ok = ok && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}
