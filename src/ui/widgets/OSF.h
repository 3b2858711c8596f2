#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "ui/tween/Tweener.h"

namespace tessel {

// One pooled instance of a one-shot effect: a template of tweens and, optionally, labels named
// "DynamicText..." filled in when it plays. Between plays it rests, inactive, under the manager.
//
//   INITIAL  until Create has set it up
//   READY    at rest under the original parent, tweens reset
//   DELAY    moved to where it plays, waiting out the delay (unscaled time)
//   PLAYING  every tween plays; READY again once none is playing
class OSF : public engine::Component {
public:
    enum class State : int32_t { INITIAL = 0, READY = 1, DELAY = 2, PLAYING = 3 };

    // A new ready instance of the template at `visualPath` (no extension, no leading "/") under
    // `parent`, or null with an error logged.
    static OSF* Create(const std::string& visualPath, engine::Node* parent);

    // Only when ready: plays under `parent` at anchored position (pos.x, pos.y). Label i of the
    // dynamic texts gets texts[i], or "" when there are fewer texts.
    void Play(engine::Vector3 pos, engine::Node* parent, float delay,
              const std::optional<std::vector<std::string>>& texts);
    // Back to rest from any state but INITIAL.
    void Stop();
    bool ready() const { return m_state == State::READY; }
    State GetState() const { return m_state; }
    const std::vector<engine::Ref<engine::Label>>& Texts() const { return m_texts; }

protected:
    void Update() override;

private:
    void Initialise(engine::Node* originalParent);
    void SetState(State state);

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
    engine::Ref<engine::Node> m_rectTransform;
    engine::Ref<engine::Node> m_originalParent;
    std::vector<engine::Ref<Tweener>> m_tweeners;
    std::vector<engine::Ref<engine::Label>> m_texts;
    float m_delayDuration = 0.0f;
};

}  // namespace tessel
