/*
 * Picks the data folder and guards it with an advisory flock on a file inside. ResolveDataDir
 * comes first, since Take does not create the folder. The lock lasts as long as its open
 * descriptor, which DataDirLock owns and passes on by move; -1 means it owns none. Releasing the
 * lock leaves the file on disk, so its text may name a holder that is gone.
 */
#include "engine/persist/DataDir.h"

#include "engine/core/Log.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::filesystem::path ChooseDataDir(const std::optional<std::string>& fromCommandLine)
{
    if (fromCommandLine && !fromCommandLine->empty()) {
        return *fromCommandLine;
    }
    if (auto dir = Environment("SKYFLEET_DATA_DIR")) {
        return *dir;
    }
    if (auto xdg = Environment("XDG_DATA_HOME")) {
        return std::filesystem::path(*xdg) / "skyfleet";
    }
    if (auto home = Environment("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / "skyfleet";
    }
    return std::filesystem::path(".skyfleet");
}

} // namespace

std::filesystem::path ResolveDataDir(std::optional<std::string> fromCommandLine)
{
    const std::filesystem::path dir = ChooseDataDir(fromCommandLine);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        LogLine("Could not create the data folder " + dir.string() + ": " + ec.message());
    }
    return dir;
}

namespace {

// Reads at most 255 bytes and strips the newline Take writes. The result is empty if the read
// fails or the holder has locked the file but not yet written its note.
std::string ReadHolder(int fd)
{
    std::array<char, 256> text{};
    const ssize_t length = pread(fd, text.data(), text.size() - 1, 0);
    if (length <= 0) {
        return {};
    }
    std::string holder(text.data(), static_cast<std::size_t>(length));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0')) {
        holder.pop_back();
    }
    return holder;
}

// "pid 1234 game" as written by Take, said for a person.
std::string DescribeHolder(const std::string& holder)
{
    std::istringstream words(holder);
    std::string pidWord;
    long pid = 0;
    std::string program;
    // "pid 1234 game" becomes "the game, pid 1234"; getline keeps a program name with spaces
    // whole.
    if (words >> pidWord >> pid && pidWord == "pid" && std::getline(words >> std::ws, program) && !program.empty()) {
        return "the " + program + ", pid " + std::to_string(pid);
    }
    return "it does not say which";
}

} // namespace

std::optional<DataDirLock> DataDirLock::Take(const std::filesystem::path& dir, std::string_view program,
    std::string& refusal)
{
    const std::filesystem::path file = dir / DATA_DIR_LOCK_FILE;
    // There is no O_TRUNC because the file is opened before the lock is won, and truncating would
    // wipe the holder's note. O_CLOEXEC keeps a program started by exec from inheriting the
    // descriptor and with it the lock.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const bool writable = fd >= 0;
    if (!writable) {
        // flock works on a read-only descriptor too, so an existing file that cannot be written
        // still gives a real lock.
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        LogLine("Could not make the lock file " + file.string() + " (" + std::strerror(errno)
            + "); this run does not hold the data folder.");
        return DataDirLock(-1);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the calls below may change errno.
        const int error = errno;
        refusal = "the data folder " + dir.string() + " is held by another Skyfleet program ("
            + (error == EWOULDBLOCK ? DescribeHolder(ReadHolder(fd)) : std::string(std::strerror(error)))
            + "); one program at a time can use it.";
        close(fd);
        return std::nullopt;
    }
    if (writable) {
        // The old note is truncated first, as a shorter new one would leave the tail of a longer
        // one behind.
        const std::string holder = "pid " + std::to_string(getpid()) + " " + std::string(program) + "\n";
        // Only a note for whoever is refused: the lock itself is the flock.
        if (ftruncate(fd, 0) != 0 || pwrite(fd, holder.data(), holder.size(), 0) < 0) {
            LogLine("Could not write who holds " + file.string() + " (" + std::strerror(errno) + ").");
        }
    }
    return DataDirLock(fd);
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept
{
    if (this != &other) {
        if (fd >= 0) {
            close(fd);
        }
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

DataDirLock::~DataDirLock()
{
    if (fd >= 0) {
        close(fd);
    }
}

} // namespace engine
