#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::io {

// The engine's three logs. Game code reaches them only through its feature loggers.
enum class LogChannel { Plain, Warning, Error };

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogChannel channel, std::string_view line) = 0;
};

// Writes plain lines to stderr as they are, warnings and errors with a short marker.
class StderrLogSink final : public ILogSink {
public:
    void Write(LogChannel channel, std::string_view line) override;
};

// The platform log, like a console: one per process. Tests replace its sink with a capture.
class Log {
public:
    static void Plain(std::string_view line) { Write(LogChannel::Plain, line); }
    static void Warning(std::string_view line) { Write(LogChannel::Warning, line); }
    static void Error(std::string_view line) { Write(LogChannel::Error, line); }
    static void Write(LogChannel channel, std::string_view line);

    // Installs a sink and returns the previous one (null restores stderr).
    static ILogSink* SetSink(ILogSink* sink);
};

struct LogLine {
    LogChannel Channel;
    std::string Text;
    bool operator==(const LogLine&) const = default;
};

// Records every line written while it lives, and puts the previous sink back when it dies.
class ScopedLogCapture final : public ILogSink {
public:
    ScopedLogCapture();
    ~ScopedLogCapture() override;
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    void Write(LogChannel channel, std::string_view line) override;

    const std::vector<LogLine>& Lines() const { return _lines; }
    std::vector<std::string> Lines(LogChannel channel) const;
    bool Contains(LogChannel channel, std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    ILogSink* _previous = nullptr;
    std::vector<LogLine> _lines;
};

} // namespace engine::io
