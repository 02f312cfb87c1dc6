/*
 * Sends each log line through one process-wide sink, which SetLogSink swaps and LogCapture borrows
 * while it lives. A capture puts back the sink it displaced, so nested captures must end in
 * reverse order of creation.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace sw::platform {
namespace {

void WriteToStderr(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

LogSink& Sink() {
    static LogSink sink = WriteToStderr;
    return sink;
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    // An empty sink selects stderr, so LogLine can call the stored one unchecked.
    Sink() = sink ? std::move(sink) : LogSink(WriteToStderr);
    return previous;
}

void LogLine(LogLevel level, std::string_view text) {
    Sink()(level, text);
}

LogCapture::LogCapture() {
    previous_ = SetLogSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    SetLogSink(std::move(previous_));
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : lines_)
        n += line.level == level ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace sw::platform
