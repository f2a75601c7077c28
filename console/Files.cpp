#include "Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AsciiCase.h"
#include "NumberText.h"

namespace console {
namespace {

constexpr std::size_t kMostReadBytes = 64u << 20; // no design file or index is this large
constexpr int kMostNumbered = 9999;

// A write past a file-size limit then fails with EFBIG, as any other failed
// write does, instead of ending the program.
void ignoreFileSizeSignal() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    static_cast<void>(ignored);
}

Error errnoError(int error) {
    return Error{std::strerror(error)};
}

bool writeAll(int fd, const std::string& content) {
    ignoreFileSizeSignal();
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename or a new link is kept only once the directory is on the disk.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Opens a file that must be a regular file, without following a link and
// without blocking on a FIFO: what is checked is what was opened. With
// O_CREAT a new file gets the usual mode of a new file.
constexpr std::string_view kIsLink = "it is a link (links are not followed)";
constexpr std::string_view kNotRegular = "not a regular file";

Expected<int> openRegular(const fs::path& path, int flags, struct stat& st) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == ELOOP ? Error{std::string(kIsLink)} : errnoError(errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{std::string(kNotRegular)};
    }
    return fd;
}

// The name in `dir` of the entry called `name` without regard to case (an
// exact match first), whatever kind of entry it is.
std::optional<std::string> entryName(const fs::path& dir, std::string_view name) {
    if (!isPlainFileName(name))
        return std::nullopt;
    struct stat st {};
    if (::lstat((dir / std::string(name)).c_str(), &st) == 0)
        return std::string(name);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (const std::string found = it->path().filename().string();
            equalsIgnoringCase(found, name))
            return found;
    return std::nullopt;
}

// Our temporary files: ".~NAME.PID.N.tmp", so that one left by a killed run
// can be told from one still being written.
constexpr std::string_view kTemporaryPrefix = ".~", kTemporarySuffix = ".tmp";

std::optional<pid_t> temporaryOwner(std::string_view name) {
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix ||
        name.size() < kTemporarySuffix.size() ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return std::nullopt;
    name.remove_suffix(kTemporarySuffix.size());
    const auto attempt = name.rfind('.');
    if (attempt == std::string_view::npos)
        return std::nullopt;
    const auto pidDot = name.rfind('.', attempt - 1);
    if (pidDot == std::string_view::npos || pidDot + 1 >= attempt)
        return std::nullopt;
    pid_t pid = 0;
    const std::string_view digits = name.substr(pidDot + 1, attempt - pidDot - 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

// Removes the temporary files a killed run of ours left in `dir`, in one scan
// that shows every other name to `see`.
void removeStaleTemporaries(const fs::path& dir,
                            const std::function<void(const std::string&)>& see = {}) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto owner = temporaryOwner(name);
        if (owner && *owner != ::getpid() && ::kill(*owner, 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
        else if (see)
            see(name);
    }
}

// The temporary name of ours for `name`: `attempt` tells apart those of one run.
std::string temporaryName(std::string_view name, std::string_view attempt) {
    return std::string(kTemporaryPrefix) + std::string(name) + "." + std::to_string(::getpid()) +
           "." + std::string(attempt) + std::string(kTemporarySuffix);
}

// Writes `content` whole to an open file, gives it `mode` when one is given,
// syncs and closes it.
Expected<void> writeAndClose(int fd, const std::string& content, std::optional<mode_t> mode) {
    const bool ok =
        (!mode || ::fchmod(fd, *mode) == 0) && writeAll(fd, content) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    if (::close(fd) != 0 || !ok)
        return errnoError(ok ? errno : savedErrno);
    return {};
}

// A new temporary file in `dir` for `name`, open for writing.
Expected<std::pair<int, fs::path>> createTemporary(const fs::path& dir, std::string_view name,
                                                   mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = dir / temporaryName(name, std::to_string(attempt));
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return std::pair{fd, std::move(temp)};
        if (errno != EEXIST)
            return errnoError(errno);
    }
    return Error{"no temporary name is free"};
}

// Writes `content` whole into a new temporary file for `name`, synced, with
// `mode` when given (else the usual mode of a new file).
Expected<fs::path> writeTemporary(const fs::path& dir, std::string_view name,
                                  const std::string& content, std::optional<mode_t> mode) {
    auto temp = createTemporary(dir, name, mode ? 0600 : 0644);
    if (!temp)
        return temp.error();
    const auto [fd, path] = *temp;
    if (auto written = writeAndClose(fd, content, mode); !written) {
        ::unlink(path.c_str());
        return written.error();
    }
    return path;
}

// The mode of the file `name` may be replaced with: it must be a regular file
// the user may write. Nullopt when there is no such file.
Expected<std::optional<mode_t>> replaceableMode(const fs::path& dir, std::string_view name) {
    struct stat st {};
    if (::lstat((dir / std::string(name)).c_str(), &st) != 0)
        return errno == ENOENT ? Expected<std::optional<mode_t>>(std::nullopt) : errnoError(errno);
    // Opened for writing, not written: a file the user may not write is refused
    // here, and the mode bits say so too where the user is root.
    auto fd = openRegular(dir / std::string(name), O_WRONLY, st);
    if (!fd)
        return fd.error();
    ::close(*fd);
    if ((st.st_mode & S_IWUSR) == 0)
        return Error{"the file is read-only"};
    return std::optional<mode_t>(st.st_mode & 07777);
}

// The number n of a name stem + nnnn + extension; nullopt for any other name.
std::optional<int> numberInName(std::string_view name, std::string_view stem) {
    if (name.size() < stem.size() + 5 || !equalsIgnoringCase(name.substr(0, stem.size()), stem) ||
        name[stem.size() + 4] != '.')
        return std::nullopt;
    int number = 0;
    const char* first = name.data() + stem.size();
    const auto [last, error] = std::from_chars(first, first + 4, number);
    if (error != std::errc() || last != first + 4 ||
        !std::isdigit(static_cast<unsigned char>(*first)))
        return std::nullopt;
    return number;
}

} // namespace

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::optional<fs::path> findFile(const fs::path& dir, std::string_view name) {
    const auto found = entryName(dir, name);
    struct stat st {};
    if (!found || ::lstat((dir / *found).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return dir / *found;
}

bool entryExists(const fs::path& dir, std::string_view name) {
    return entryName(dir, name).has_value();
}

Expected<std::optional<unsigned>> checkReplaceable(const fs::path& dir, std::string_view name) {
    if (!isPlainFileName(name))
        return Error{"invalid file name"};
    const auto mode = replaceableMode(dir, entryName(dir, name).value_or(std::string(name)));
    if (!mode)
        return mode.error();
    if (!*mode)
        return std::optional<unsigned>();
    return std::optional<unsigned>(**mode);
}

Expected<void> saveFile(const fs::path& dir, std::string_view name, const std::string& content) {
    if (!isPlainFileName(name))
        return Error{"invalid file name"};
    removeStaleTemporaries(dir);
    const std::string target = entryName(dir, name).value_or(std::string(name));
    const auto mode = replaceableMode(dir, target);
    if (!mode)
        return mode.error();
    const auto temp = writeTemporary(dir, target, content, *mode);
    if (!temp)
        return temp.error();
    if (::rename(temp->c_str(), (dir / target).c_str()) != 0) {
        const Error error = errnoError(errno);
        ::unlink(temp->c_str());
        return error;
    }
    syncDirectory(dir);
    return {};
}

Expected<void> appendLine(const fs::path& dir, std::string_view name, std::string_view line) {
    std::string whole;
    if (auto old = readWholeFile(dir, name))
        whole = std::move(*old);
    else if (entryExists(dir, name))
        return Error{"cannot read the existing file"};
    return saveFile(dir, name, withLineAdded(std::move(whole), line));
}

std::string withLineAdded(std::string content, std::string_view line) {
    // A last line without its end would take the new line into itself.
    if (!content.empty() && content.back() == '\r')
        content += '\n';
    else if (!content.empty() && content.back() != '\n')
        content += "\r\n";
    return content + std::string(line) + "\r\n";
}

Expected<std::optional<std::string>> keepCopy(const fs::path& dir, std::string_view name) {
    const auto found = entryName(dir, name);
    if (!found)
        return std::optional<std::string>();
    struct stat st {};
    auto fd = openRegular(dir / *found, O_RDONLY, st);
    if (!fd)
        return fd.error();
    ::close(*fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string copy = temporaryName(*found, "k" + std::to_string(attempt));
        if (::link((dir / *found).c_str(), (dir / copy).c_str()) == 0) {
            syncDirectory(dir);
            return std::optional<std::string>(copy);
        }
        if (errno != EEXIST)
            return errnoError(errno);
    }
    return Error{"no temporary name is free"};
}

std::optional<std::vector<fs::path>>
writeNewFiles(const fs::path& dir, std::string_view stem,
              const std::vector<std::pair<std::string, std::string>>& extensionsAndContents) {
    // One scan: stale temporaries go, and the highest number in use is seen.
    int highest = 0;
    removeStaleTemporaries(dir, [&](const std::string& name) {
        highest = std::max(highest, numberInName(name, stem).value_or(0));
    });
    // Each file is written whole first; only a whole file is ever linked to
    // its number, and in the order given.
    std::vector<fs::path> temps;
    auto removeTemps = [&] {
        for (const fs::path& temp : temps)
            ::unlink(temp.c_str());
    };
    for (const auto& [extension, content] : extensionsAndContents) {
        auto temp = writeTemporary(dir, std::string(stem) + extension, content, std::nullopt);
        if (!temp) {
            removeTemps();
            return std::nullopt;
        }
        temps.push_back(*temp);
    }
    for (int n = highest + 1; n <= kMostNumbered; ++n) {
        std::string number = std::to_string(n);
        number.insert(0, 4 - number.size(), '0');
        std::vector<fs::path> names;
        bool taken = false;
        for (std::size_t i = 0; i < temps.size() && !taken; ++i) {
            names.emplace_back(std::string(stem) + number + extensionsAndContents[i].first);
            if (::link(temps[i].c_str(), (dir / names.back()).c_str()) == 0)
                continue;
            if (errno != EEXIST) {
                names.pop_back();
                for (const fs::path& linked : names)
                    ::unlink((dir / linked).c_str());
                removeTemps();
                return std::nullopt;
            }
            names.pop_back();
            taken = true;
        }
        if (!taken) {
            syncDirectory(dir);
            removeTemps();
            return names;
        }
        // Someone else took this number meanwhile: ours go on to the next.
        for (const fs::path& linked : names)
            ::unlink((dir / linked).c_str());
    }
    removeTemps();
    return std::nullopt;
}

std::optional<fs::path> writeNewFile(const fs::path& dir, std::string_view stem,
                                     std::string_view extension, const std::string& content) {
    auto names = writeNewFiles(dir, stem, {{std::string(extension), content}});
    if (!names)
        return std::nullopt;
    return names->front();
}

Expected<void> writeFileAfresh(const fs::path& dir, std::string_view name,
                               const std::string& content, std::optional<unsigned> mode) {
    if (!isPlainFileName(name))
        return Error{"invalid file name"};
    const fs::path path = dir / std::string(name);
    struct stat st {};
    auto fd = openRegular(path, O_WRONLY | O_CREAT, st);
    if (!fd)
        return fd.error();
    if (::ftruncate(*fd, 0) != 0) {
        const Error error = errnoError(errno);
        ::close(*fd);
        return error;
    }
    return writeAndClose(*fd, content,
                         mode ? std::optional<mode_t>(static_cast<mode_t>(*mode)) : std::nullopt);
}

Expected<void> renameOver(const fs::path& dir, std::string_view from, std::string_view to) {
    if (!isPlainFileName(from) || !isPlainFileName(to))
        return Error{"invalid file name"};
    const std::string target = entryName(dir, to).value_or(std::string(to));
    if (::rename((dir / std::string(from)).c_str(), (dir / target).c_str()) != 0)
        return errnoError(errno);
    syncDirectory(dir);
    return {};
}

bool removeFile(const fs::path& dir, std::string_view name) {
    const auto found = entryName(dir, name);
    // A link is removed itself, never what it points to.
    return found && ::unlink((dir / *found).c_str()) == 0;
}

bool renameFile(const fs::path& dir, std::string_view from, std::string_view to) {
    const auto found = entryName(dir, from);
    return found && renameOver(dir, *found, to).has_value();
}

Expected<fs::path> makeFolder(const fs::path& dir, std::string_view name) {
    if (!isPlainFileName(name))
        return Error{"invalid file name"};
    const fs::path folder = dir / std::string(name);
    if (::mkdir(folder.c_str(), 0755) == 0)
        syncDirectory(dir);
    else if (errno != EEXIST)
        return errnoError(errno);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return errnoError(errno);
    if (S_ISLNK(st.st_mode))
        return Error{"a link stands in its place"};
    if (!S_ISDIR(st.st_mode))
        return Error{"not a folder"};
    return folder;
}

bool removeEmptyFolder(const fs::path& dir, std::string_view name) {
    if (!isPlainFileName(name) || ::rmdir((dir / std::string(name)).c_str()) != 0)
        return false;
    syncDirectory(dir);
    return true;
}

Expected<bool> moveWithoutReplacing(const fs::path& dir, std::string_view name,
                                    const fs::path& toDir, std::string_view newName) {
    if (!isPlainFileName(newName))
        return Error{"invalid file name"};
    const auto found = entryName(dir, name);
    struct stat st {};
    if (!found || ::lstat((dir / *found).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Error{"not a regular file"};
    const fs::path from = dir / *found, to = toDir / std::string(newName);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST)
            return false;
        if (errno != EINVAL && errno != ENOSYS)
            return errnoError(errno);
        // A file system without the no-replace rename: a second name, which
        // is never made over another, then the first one goes.
        if (::link(from.c_str(), to.c_str()) != 0)
            return errno == EEXIST ? Expected<bool>(false) : errnoError(errno);
        ::unlink(from.c_str());
    }
    syncDirectory(toDir);
    syncDirectory(dir);
    return true;
}

std::optional<std::string> readWholeFile(const fs::path& dir, std::string_view name) {
    auto content = readWholeFileOrWhy(dir, name);
    if (!content)
        return std::nullopt;
    return std::move(*content);
}

Expected<std::string> readWholeFileOrWhy(const fs::path& dir, std::string_view name) {
    const auto found = entryName(dir, name);
    if (!found)
        return Error{"no such file"};
    struct stat st {};
    const auto fd = openRegular(dir / *found, O_RDONLY, st);
    if (!fd) {
        const std::string& why = fd.error().message;
        return why == kIsLink || why == kNotRegular ? fd.error()
                                                    : Error{"unreadable (" + why + ")"};
    }
    std::string content;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(*fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const Error error{"unreadable (" + errnoError(errno).message + ")"};
            ::close(*fd);
            return error;
        }
        if (content.size() + static_cast<std::size_t>(n) > kMostReadBytes) {
            ::close(*fd);
            return Error{"larger than any file of the suite"};
        }
        if (n == 0)
            break;
        content.append(buf, static_cast<std::size_t>(n));
    }
    ::close(*fd);
    return content;
}

TextWriter& TextWriter::number(float value) {
    content_ += formatFree(value);
    content_.push_back(' ');
    return *this;
}

TextWriter& TextWriter::text(std::string_view value) {
    content_ += value;
    return *this;
}

TextWriter& TextWriter::endLine() {
    content_ += "\r\n";
    return *this;
}

std::optional<TextReader> TextReader::open(const fs::path& dir, std::string_view name) {
    auto content = readWholeFile(dir, name);
    if (!content)
        return std::nullopt;
    return TextReader(std::move(*content));
}

std::optional<float> TextReader::readNumber() {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (pos_ < content_.size() && isSpace(content_[pos_]))
        ++pos_;
    if (pos_ >= content_.size())
        return std::nullopt;
    const std::size_t start = pos_;
    while (pos_ < content_.size() && !isSpace(content_[pos_]) && content_[pos_] != ',')
        ++pos_;
    const std::string_view item(content_.data() + start, pos_ - start);
    if (pos_ < content_.size() && content_[pos_] == ',')
        ++pos_;
    const auto value = parseStoredNumber(item);
    if (!value)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::string TextReader::readText() {
    while (pos_ < content_.size() && (content_[pos_] == ' ' || content_[pos_] == '\t'))
        ++pos_;
    const std::size_t start = pos_;
    while (pos_ < content_.size() && content_[pos_] != ',' && content_[pos_] != '\r' &&
           content_[pos_] != '\n')
        ++pos_;
    std::string item = content_.substr(start, pos_ - start);
    if (pos_ < content_.size()) {
        const char end = content_[pos_++];
        if (end == '\r' && pos_ < content_.size() && content_[pos_] == '\n')
            ++pos_;
    }
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
        item.pop_back();
    return item;
}

bool TextReader::atEnd() const {
    for (std::size_t i = pos_; i < content_.size(); ++i)
        if (content_[i] != ' ' && content_[i] != '\t' && content_[i] != '\r' && content_[i] != '\n')
            return false;
    return true;
}

} // namespace console
