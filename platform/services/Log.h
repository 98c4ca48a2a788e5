#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace gf {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Keeps the most recent lines for tests and scripts to read, and forwards
// every line to an optional sink (the runners print there).
class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    explicit Log(std::size_t capacity = 20000) : capacity_(capacity) {}

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void SetSink(Sink sink) { sink_ = std::move(sink); }

    const std::deque<LogLine>& Lines() const { return lines_; }
    // True when a kept line of the given level (any level when null) contains the text.
    bool Contains(std::string_view text, const LogLevel* level = nullptr) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

    static const char* LevelName(LogLevel level);

  private:
    std::size_t capacity_;
    std::deque<LogLine> lines_;
    Sink sink_;
};

}  // namespace gf
