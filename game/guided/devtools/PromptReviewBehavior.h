#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/io/Log.h"
#include "engine/rx/Subscription.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace App::Reviews {
class GameReviewManager;
}
namespace engine::rx {
class MessageBus;
}
namespace engine::ui {
class Text;
}

namespace App {

// The developer console: the last ten lines of the engine's log, oldest first, each ending in a
// line break. It listens from its set-up until its object is destroyed or the stage's scene is
// replaced, whichever comes first; lines reach the label on the next frame. Built only with the
// developer tools.
class PromptReviewBehavior final : public engine::core::Component {
public:
    static constexpr std::size_t MaxMessages = 10;

    engine::ui::Text* LogTextArea = nullptr;

    using InitInject = engine::di::Inject<engine::rx::MessageBus&>;
    void Init(engine::rx::MessageBus& bus);
    ~PromptReviewBehavior() override;

    // Adds a message as the log would, and shows the list at once.
    void OnMessage(std::string message);
    const std::deque<std::string>& Messages() const { return _msgs; }
    bool IsListening() const { return _tap != nullptr; }

    // Shows the lines the log wrote since the last frame.
    void Update(const engine::core::FrameTime& time) override;

protected:
    void OnDestroy() override;

private:
    // Forwards every line to the sink it replaced and keeps a copy for the console; lines may come
    // from any thread.
    class LogTap final : public engine::io::ILogSink {
    public:
        LogTap();
        ~LogTap() override;
        void Write(engine::io::LogChannel channel, std::string_view line) override;
        void TakeLines(std::vector<std::string>& out);

    private:
        engine::io::ILogSink* _previous = nullptr;
        std::mutex _mutex;
        std::vector<std::string> _lines;
    };

    void StopListening();
    void ShowMessages();

    std::deque<std::string> _msgs;
    std::vector<std::string> _incoming;
    std::string _shown;
    std::unique_ptr<LogTap> _tap;
    engine::rx::Subscription _sceneLoadSubscription;
};

} // namespace App
