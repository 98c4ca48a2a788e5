/*
 * Keeps a bounded history of log lines: Write drops the oldest line at capacity, stores the new
 * one and hands the stored line to the sink, while Contains and Count scan what is kept.
 */
#include "services/Log.h"

namespace gf {

void Log::Write(LogLevel level, std::string_view text) {
    if (lines_.size() >= capacity_) lines_.pop_front();
    lines_.push_back(LogLine{level, std::string(text)});
    if (sink_) sink_(lines_.back());
}

bool Log::Contains(std::string_view text, const LogLevel* level) const {
    for (const auto& line : lines_) {
        if (level && line.level != *level) continue;
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one, and empty text matches
// every line.
std::size_t Log::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace gf
