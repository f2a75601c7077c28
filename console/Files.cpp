#include "Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AsciiCase.h"
#include "NumberText.h"

namespace console {
namespace {

bool writeAll(int fd, const std::string& content) {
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
    if (!isPlainFileName(name))
        return std::nullopt;
    std::error_code ec;
    const fs::path exact = dir / std::string(name);
    if (fs::is_regular_file(exact, ec))
        return exact;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (equalsIgnoringCase(it->path().filename().string(), name) && it->is_regular_file(ec))
            return it->path();
    return std::nullopt;
}

Expected<void> saveFile(const fs::path& dir, std::string_view name, const std::string& content) {
    if (!isPlainFileName(name))
        return Error{"invalid file name"};
    const fs::path target = findFile(dir, name).value_or(dir / std::string(name));
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir / (".~" + std::string(name) + "." + std::to_string(::getpid()) + "." +
                      std::to_string(attempt) + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Error{std::strerror(errno)};
    const bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    if (::close(fd) != 0 || !ok) {
        const Error error{std::strerror(ok ? errno : savedErrno)};
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const Error error{std::strerror(errno)};
        ::unlink(temp.c_str());
        return error;
    }
    return {};
}

Expected<void> appendToFile(const fs::path& dir, std::string_view name,
                            const std::string& content) {
    std::string whole;
    if (auto found = findFile(dir, name)) {
        auto old = readWholeFile(dir, found->filename().string());
        if (!old)
            return Error{"cannot read the existing file"};
        whole = std::move(*old);
    }
    return saveFile(dir, name, whole + content);
}

std::optional<std::vector<fs::path>>
writeNewFiles(const fs::path& dir, std::string_view stem,
              const std::vector<std::pair<std::string, std::string>>& extensionsAndContents) {
    for (int n = 1; n <= 9999; ++n) {
        std::string number = std::to_string(n);
        number.insert(0, 4 - std::min<std::size_t>(4, number.size()), '0');
        std::vector<fs::path> names;
        bool taken = false;
        for (const auto& [extension, content] : extensionsAndContents) {
            names.emplace_back(std::string(stem) + number + extension);
            taken = taken || findFile(dir, names.back().string());
        }
        if (taken)
            continue;
        std::vector<fs::path> created;
        bool failed = false;
        for (std::size_t i = 0; i < names.size() && !failed && !taken; ++i) {
            const fs::path path = dir / names[i];
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) {
                (errno == EEXIST ? taken : failed) = true;
                continue;
            }
            created.push_back(path);
            const bool ok = writeAll(fd, extensionsAndContents[i].second);
            failed = ::close(fd) != 0 || !ok;
        }
        if (!failed && !taken)
            return names;
        for (const fs::path& path : created)
            ::unlink(path.c_str());
        if (failed)
            return std::nullopt;
    }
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
                               const std::string& content) {
    if (!isPlainFileName(name))
        return Error{"invalid file name"};
    const fs::path path = dir / std::string(name);
    // No link is followed, and a FIFO or device does not block the open: what
    // was opened is checked before anything is written to it.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return Error{std::strerror(errno)};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{"not a regular file"};
    }
    const bool ok = ::ftruncate(fd, 0) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    if (::close(fd) != 0 || !ok)
        return Error{std::strerror(ok ? errno : savedErrno)};
    return {};
}

Expected<void> renameOver(const fs::path& dir, std::string_view from, std::string_view to) {
    if (!isPlainFileName(from) || !isPlainFileName(to))
        return Error{"invalid file name"};
    const fs::path target = findFile(dir, to).value_or(dir / std::string(to));
    if (::rename((dir / std::string(from)).c_str(), target.c_str()) != 0)
        return Error{std::strerror(errno)};
    // The rename itself is kept only once the directory is on the disk.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

bool removeFile(const fs::path& dir, std::string_view name) {
    auto found = findFile(dir, name);
    std::error_code ec;
    return found && fs::remove(*found, ec);
}

bool renameFile(const fs::path& dir, std::string_view from, std::string_view to) {
    auto found = findFile(dir, from);
    if (!found || !isPlainFileName(to))
        return false;
    const fs::path target = findFile(dir, to).value_or(dir / std::string(to));
    std::error_code ec;
    fs::rename(*found, target, ec);
    return !ec;
}

std::optional<std::string> readWholeFile(const fs::path& dir, std::string_view name) {
    auto found = findFile(dir, name);
    if (!found)
        return std::nullopt;
    const int fd = ::open(found->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string content;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        content.append(buf, static_cast<std::size_t>(n));
        if (content.size() > (64u << 20)) { // no design file is this large
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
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
