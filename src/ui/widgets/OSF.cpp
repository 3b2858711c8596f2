/*
 * Builds an effect from a template once and then replays it. Create makes the node and hands it to
 * Initialise, which collects the tweens and labels and ends in READY. From there Play moves the
 * node and enters DELAY or PLAYING, and Update brings it back to READY once its tweens are done.
 * These changes go through SetState, which also zeroes m_timer, so a state begins with a fresh
 * clock.
 */
#include "ui/widgets/OSF.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "util/Format.h"

namespace tessel {

OSF* OSF::Create(const std::string& visualPath, engine::Node* parent) {
    std::unique_ptr<engine::Node> tree = engine::Templates::Build(visualPath);
    if (!tree) {
        engine::Log::Error(Format(
            "Could not create the one-shot effect '{0}': the path must name a template without "
            "file extension and must not start with '/'",
            visualPath));
        return nullptr;
    }
    // The node is named after the last part of the path: "Effects/Spark" gives "Spark", and a path
    // without a slash is used whole.
    const size_t slash = visualPath.find_last_of('/');
    tree->SetName(slash == std::string::npos ? visualPath : visualPath.substr(slash + 1));
    // Added before it joins the scene, so it rests before any of its tweens could start.
    OSF* osf = tree->AddComponent<OSF>();
    engine::Node* node = engine::Node::Attach(std::move(tree), parent);
    osf->Initialise(parent);
    (void)node;
    return osf;
}

void OSF::Initialise(engine::Node* originalParent) {
    engine::Node* node = GetNode();
    m_originalParent = originalParent;
    m_rectTransform = node;
    node->SetAnchoredPosition({0.0f, 0.0f});
    m_tweeners.clear();
    for (Tweener* tweener : node->GetComponentsInChildren<Tweener>(true))
        m_tweeners.emplace_back(tweener);
    std::vector<engine::Label*> texts;
    for (engine::Label* label : node->GetComponentsInChildren<engine::Label>(true)) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (label->GetNode()->GetName().rfind("DynamicText", 0) == 0) texts.push_back(label);
    }
    // Sorting by name fixes which label gets texts[i]. The order is by character, so
    // "DynamicText10" comes before "DynamicText2"; equal names keep the order in which they were
    // found.
    std::stable_sort(texts.begin(), texts.end(), [](engine::Label* a, engine::Label* b) {
        return a->GetNode()->GetName() < b->GetNode()->GetName();
    });
    m_texts.assign(texts.begin(), texts.end());
    SetState(State::READY);
}

void OSF::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    engine::Node* node = GetNode();
    switch (state) {
        case State::READY:
            node->SetAnchoredPosition({0.0f, 0.0f});
            node->SetLocalRotation(0.0f);
            for (auto& tweener : m_tweeners) {
                if (Tweener* t = tweener.Get()) t->Reset();
            }
            // Hidden before it goes back to the original parent, so the move is not seen. If that
            // parent is gone, the node stays where it is.
            node->SetActive(false);
            if (engine::Node* parent = m_originalParent.Get();
                parent && node->GetParent() != parent)
                node->SetParent(parent, true);
            break;
        case State::PLAYING:
            for (auto& tweener : m_tweeners) {
                if (Tweener* t = tweener.Get()) t->Play();
            }
            break;
        case State::INITIAL:
        case State::DELAY:
            break;
    }
}

// A call in any state but READY is ignored, so a running effect is not restarted. Without a parent
// the node plays where it rests. Without texts the labels keep what they show, whereas an empty
// list blanks them.
void OSF::Play(engine::Vector3 pos, engine::Node* parent, float delay,
               const std::optional<std::vector<std::string>>& texts) {
    if (m_state != State::READY) return;
    engine::Node* node = GetNode();
    if (parent) node->SetParent(parent, true);
    // Set after the change of parent, because an anchored position counts relative to the parent.
    node->SetAnchoredPosition({pos.x, pos.y});
    node->SetLocalScale(1.0f);
    if (texts) {
        for (size_t i = 0; i < m_texts.size(); ++i) {
            if (engine::Label* label = m_texts[i].Get())
                label->SetText(i < texts->size() ? (*texts)[i] : std::string());
        }
    }
    node->SetActive(true);
    if (delay <= 0.0f) {
        SetState(State::PLAYING);
    } else {
        m_delayDuration = delay;
        SetState(State::DELAY);
    }
}

void OSF::Stop() {
    if (m_state != State::INITIAL) SetState(State::READY);
}

void OSF::Update() {
    switch (m_state) {
        case State::DELAY:
            m_timer += engine::Time::UnscaledDeltaTime();
            if (m_timer >= m_delayDuration) SetState(State::PLAYING);
            break;
        case State::PLAYING: {
            // A tween that no longer exists counts as finished, so it cannot hold the effect in
            // PLAYING. A template without tweens returns to READY on its first update here.
            const bool playing = std::any_of(m_tweeners.begin(), m_tweeners.end(), [](auto& t) {
                const Tweener* tweener = t.Get();
                return tweener && tweener->playing();
            });
            if (!playing) SetState(State::READY);
            break;
        }
        case State::INITIAL:
        case State::READY:
            break;
    }
}

}  // namespace tessel
