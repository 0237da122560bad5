/*
 * Routes log lines to one process-wide sink, looked up at each write, with stderr used while none
 * is installed. A capture installs itself when built and restores its predecessor when destroyed,
 * so nested captures must end in reverse order.
 */
#include "engine/io/Log.h"

#include <cstdio>

namespace engine::io {

namespace {
StderrLogSink g_stderrSink;
ILogSink* g_sink = nullptr;
} // namespace

void StderrLogSink::Write(LogChannel channel, std::string_view line) {
    const char* marker = channel == LogChannel::Error ? "[error] " : channel == LogChannel::Warning ? "[warning] " : "";
    // The length is passed explicitly because a string_view need not be null-terminated.
    std::fprintf(stderr, "%s%.*s\n", marker, static_cast<int>(line.size()), line.data());
}

void Log::Write(LogChannel channel, std::string_view line) {
    (g_sink ? g_sink : &g_stderrSink)->Write(channel, line);
}

// Only the pointer is kept, so a sink must stay alive while installed.
ILogSink* Log::SetSink(ILogSink* sink) {
    ILogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

ScopedLogCapture::ScopedLogCapture() : _previous(Log::SetSink(this)) {}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(_previous); }

void ScopedLogCapture::Write(LogChannel channel, std::string_view line) { _lines.push_back({channel, std::string(line)}); }

std::vector<std::string> ScopedLogCapture::Lines(LogChannel channel) const {
    std::vector<std::string> result;
    for (const auto& line : _lines) {
        if (line.Channel == channel) {
            result.push_back(line.Text);
        }
    }
    return result;
}

bool ScopedLogCapture::Contains(LogChannel channel, std::string_view text) const {
    for (const auto& line : _lines) {
        // Matches any part of the line, so an empty text matches every line of the channel.
        if (line.Channel == channel && line.Text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine::io
