// Preloaded into the game binary by the store fault tests: the disk under a
// path turns full or read-only, as the system would report it, while a
// switch file exists (always, when no switch is named).
//
//   SKYFLEET_IO_FAULT       full   writes that grow a file fail with ENOSPC
//                           rodir  making, removing or renaming a file fails with EACCES
//                           rofile opening the file at exactly the path for writing fails with EACCES
//                           rofs   all of these fail with EROFS
//   SKYFLEET_IO_FAULT_PATH  the path (a folder or a file) the fault applies under
//   SKYFLEET_IO_FAULT_SWITCH the fault applies only while this file exists

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

enum class Fault { None, Full, ReadOnlyDir, ReadOnlyFile, ReadOnlyFs };

Fault Configured()
{
    const char* mode = std::getenv("SKYFLEET_IO_FAULT");
    const std::string_view name = mode != nullptr ? mode : "";
    if (name == "full") {
        return Fault::Full;
    }
    if (name == "rodir") {
        return Fault::ReadOnlyDir;
    }
    if (name == "rofile") {
        return Fault::ReadOnlyFile;
    }
    if (name == "rofs") {
        return Fault::ReadOnlyFs;
    }
    return Fault::None;
}

template <class Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using AccessFn = int (*)(const char*, int);

// The fault in force now: the switch file is looked up with the real access().
Fault Active()
{
    static const Fault fault = Configured();
    if (fault == Fault::None) {
        return fault;
    }
    const char* switchFile = std::getenv("SKYFLEET_IO_FAULT_SWITCH");
    static const auto realAccess = Next<AccessFn>("access");
    if (switchFile != nullptr && *switchFile != '\0' && realAccess(switchFile, F_OK) != 0) {
        return Fault::None;
    }
    return fault;
}

bool Under(const char* path)
{
    const char* prefix = std::getenv("SKYFLEET_IO_FAULT_PATH");
    return path != nullptr && prefix != nullptr && *prefix != '\0'
        && std::strncmp(path, prefix, std::strlen(prefix)) == 0;
}

bool Exactly(const char* path)
{
    const char* prefix = std::getenv("SKYFLEET_IO_FAULT_PATH");
    return path != nullptr && prefix != nullptr && std::strcmp(path, prefix) == 0;
}

// The descriptors opened under the path.
std::array<bool, 4096> tracked{};

void Track(int fd, bool under)
{
    if (fd >= 0 && static_cast<std::size_t>(fd) < tracked.size()) {
        tracked[static_cast<std::size_t>(fd)] = under;
    }
}

bool Tracked(int fd)
{
    return fd >= 0 && static_cast<std::size_t>(fd) < tracked.size() && tracked[static_cast<std::size_t>(fd)];
}

// The error an open would meet, or 0.
int OpenError(const char* path, int flags)
{
    const Fault fault = Active();
    if (fault == Fault::None || !Under(path)) {
        return 0;
    }
    const bool writes = (flags & (O_WRONLY | O_RDWR)) != 0;
    static const auto realAccess = Next<AccessFn>("access");
    const bool exists = realAccess(path, F_OK) == 0;
    switch (fault) {
    case Fault::ReadOnlyDir:
        return !exists && (flags & O_CREAT) != 0 ? EACCES : 0;
    case Fault::ReadOnlyFile:
        return writes && Exactly(path) ? EACCES : 0;
    case Fault::ReadOnlyFs:
        return writes || (!exists && (flags & O_CREAT) != 0) ? EROFS : 0;
    default:
        return 0;
    }
}

// The error a change of the folder (remove, rename, make) would meet, or 0.
int FolderError(const char* path)
{
    const Fault fault = Active();
    if (!Under(path)) {
        return 0;
    }
    return fault == Fault::ReadOnlyDir ? EACCES : fault == Fault::ReadOnlyFs ? EROFS : 0;
}

// Whether writing count bytes at offset would grow the file on a full disk.
bool GrowsOnFullDisk(int fd, off_t offset, std::size_t count)
{
    if (!Tracked(fd) || Active() != Fault::Full) {
        return false;
    }
    struct stat status {};
    return fstat(fd, &status) != 0 || offset + static_cast<off_t>(count) > status.st_size;
}

int OpenWith(const char* name, const char* path, int flags, mode_t mode)
{
    if (const int error = OpenError(path, flags); error != 0) {
        errno = error;
        return -1;
    }
    using OpenFn = int (*)(const char*, int, ...);
    const auto real = Next<OpenFn>(name);
    const int fd = real(path, flags, mode);
    Track(fd, Under(path));
    return fd;
}

mode_t ModeOf(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return OpenWith("open", path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return OpenWith("open64", path, flags, mode);
}

int close(int fd)
{
    Track(fd, false);
    static const auto real = Next<int (*)(int)>("close");
    return real(fd);
}

ssize_t write(int fd, const void* data, size_t count)
{
    if (GrowsOnFullDisk(fd, lseek(fd, 0, SEEK_CUR), count)) {
        errno = ENOSPC;
        return -1;
    }
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, data, count);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off64_t offset)
{
    if (GrowsOnFullDisk(fd, offset, count)) {
        errno = ENOSPC;
        return -1;
    }
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return real(fd, data, count, offset);
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset)
{
    return pwrite64(fd, data, count, offset);
}

int unlink(const char* path)
{
    if (const int error = FolderError(path); error != 0) {
        errno = error;
        return -1;
    }
    static const auto real = Next<int (*)(const char*)>("unlink");
    return real(path);
}

int rename(const char* from, const char* to)
{
    if (const int error = FolderError(from) != 0 ? FolderError(from) : FolderError(to); error != 0) {
        errno = error;
        return -1;
    }
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int mkdir(const char* path, mode_t mode)
{
    if (const int error = FolderError(path); error != 0) {
        errno = error;
        return -1;
    }
    static const auto real = Next<int (*)(const char*, mode_t)>("mkdir");
    return real(path, mode);
}

} // extern "C"
