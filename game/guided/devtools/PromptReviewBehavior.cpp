/*
 * Shows the latest log lines in a text area. While listening, a LogTap stands in the place of the
 * log sink, passes each line on to the sink before it and keeps a copy; Update collects the copies
 * and redraws the text. Init starts this, and a scene load or the component's end stops it.
 */
#include "game/guided/devtools/PromptReviewBehavior.h"

#include "game/shared/SceneLoadMessage.h"

#include "engine/rx/MessageBus.h"
#include "engine/ui/Text.h"

namespace App {

PromptReviewBehavior::LogTap::LogTap()
    : _previous(engine::io::Log::SetSink(this)) {}

PromptReviewBehavior::LogTap::~LogTap() {
    // Only this tap's own place in the chain is given back; a sink set after it stays.
    engine::io::ILogSink* current = engine::io::Log::SetSink(_previous);
    // SetSink hands back the sink it replaces, so the one in place is learned only by swapping; if
    // it was not this tap, it goes straight back.
    if (current != this) {
        engine::io::Log::SetSink(current);
    }
}

void PromptReviewBehavior::LogTap::Write(engine::io::LogChannel channel, std::string_view line) {
    // The line is passed on before the lock is taken, so a slow sink does not keep TakeLines
    // waiting.
    if (_previous != nullptr) {
        _previous->Write(channel, line);
    } else {
        engine::io::StderrLogSink().Write(channel, line);
    }
    const std::lock_guard lock(_mutex);
    // The console shows ten lines; while it is hidden nothing takes them, so older ones go here.
    if (_lines.size() >= MaxMessages) {
        _lines.erase(_lines.begin());
    }
    _lines.emplace_back(line);
}

void PromptReviewBehavior::LogTap::TakeLines(std::vector<std::string>& out) {
    const std::lock_guard lock(_mutex);
    // Swapping keeps the lock short, and the caller's old contents are thrown away by the clear.
    out.swap(_lines);
    _lines.clear();
}

void PromptReviewBehavior::Init(engine::rx::MessageBus& bus) {
    if (LogTextArea != nullptr) {
        LogTextArea->SetText("");
    }
    _tap = std::make_unique<LogTap>();
    SetWantsUpdate(true);
    _sceneLoadSubscription = bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { StopListening(); });
}

PromptReviewBehavior::~PromptReviewBehavior() {
    StopListening();
}

void PromptReviewBehavior::OnDestroy() {
    StopListening();
}

void PromptReviewBehavior::StopListening() {
    // Without a tap Update returns at once, and the lines already shown stay.
    _tap.reset();
    _sceneLoadSubscription.Dispose();
}

void PromptReviewBehavior::OnMessage(std::string message) {
    _msgs.push_back(std::move(message));
    if (_msgs.size() > MaxMessages) {
        _msgs.pop_front();
    }
    ShowMessages();
}

void PromptReviewBehavior::Update(const engine::core::FrameTime&) {
    if (_tap == nullptr) {
        return;
    }
    _tap->TakeLines(_incoming);
    if (_incoming.empty()) {
        return;
    }
    for (std::string& line : _incoming) {
        _msgs.push_back(std::move(line));
        // Trimming after each line keeps the newest MaxMessages, and the text is rebuilt once per
        // batch.
        if (_msgs.size() > MaxMessages) {
            _msgs.pop_front();
        }
    }
    _incoming.clear();
    ShowMessages();
}

void PromptReviewBehavior::ShowMessages() {
    _shown.clear();
    for (const std::string& message : _msgs) {
        _shown += message;
        _shown += "\n";
    }
    if (LogTextArea != nullptr) {
        LogTextArea->SetText(_shown);
    }
}

} // namespace App
