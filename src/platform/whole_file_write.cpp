#include "platform/whole_file_write.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ".dravik-save-<process id>-<number>.tmp": the process id tells a leftover
// of a writer that was killed from the file of one still writing.
constexpr char kTemporaryPrefix[] = ".dravik-save-";
constexpr char kTemporarySuffix[] = ".tmp";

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
        std::snprintf(leaf, sizeof leaf, "/%s%ld-%u%s", kTemporaryPrefix, static_cast<long>(::getpid()),
                      counter.fetch_add(1), kTemporarySuffix);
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

// The writer's process id of a temporary's name, or 0 for any other name.
long WriterOf(const std::string& name) {
    const size_t prefix = sizeof kTemporaryPrefix - 1, suffix = sizeof kTemporarySuffix - 1;
    if (name.size() <= prefix + suffix || name.compare(0, prefix, kTemporaryPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kTemporarySuffix) != 0)
        return 0;
    const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    const size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || dash + 1 == middle.size()) return 0;
    for (size_t i = 0; i < middle.size(); ++i)
        if (i != dash && (middle[i] < '0' || middle[i] > '9')) return 0;
    return std::strtol(middle.c_str(), nullptr, 10);
}

bool Running(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

void File_RemoveStaleTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Links to folders are not followed: only what lies in the folder itself
    // is the game's to clean.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        const long pid = WriterOf(it->path().filename().string());
        if (pid > 0 && !Running(pid)) fs::remove(it->path(), typeError);
    }
}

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
