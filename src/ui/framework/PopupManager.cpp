/*
 * Keeps a stack of open popup names and a matching stack of callbacks, so that a popup uncovered
 * later gets back the callback of that showing. Init must run first, because it reads the list in
 * which Show and CreatePopup look names up. Show hides the top popup and pushes a name; Back pops
 * it and uncovers the one below, building it again if its instance is gone. Update fades the
 * background according to whether the stack is empty.
 */
#include "ui/framework/PopupManager.h"

#include <exception>
#include <stdexcept>

#include "data/JSONUtils.h"
#include "engine/CanvasGroup.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SmoothDamp.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "util/Utils.h"

namespace tessel {

PopupProperties::PopupProperties(const JSONNode& entry)
    : templatePath(entry["prefab"].AsString()),
      creationMode(Popup::ParseCreationMode(entry["create"].AsString())),
      destructionMode(Popup::ParseDestructionMode(entry["destroy"].AsString())) {}

PopupManager::PopupManager() {
    // The first manager keeps the slot; a later one neither replaces it nor, when destroyed,
    // clears it.
    if (!instance) instance = this;
}

PopupManager::~PopupManager() {
    if (instance == this) instance = nullptr;
}

bool PopupManager::ReadFile() {
    try {
        const JSONNode document = JSONUtils::LoadResource(PATH);
        if (document == nullptr) throw std::runtime_error("there is no such resource");
        const JSONNode popups = document["popups"];
        if (!popups.IsObject()) throw std::runtime_error("it has no \"popups\" object");
        for (const auto& [key, entry] : popups) {
            const std::string name(key);
            if (m_properties.count(name)) {
                throw std::runtime_error("the popup '" + name + "' is listed twice");
            }
            m_properties.emplace(name, PopupProperties(entry));
            // The unordered map has no stable order, so the list order is kept here for the loops
            // that create and destroy popups.
            m_order.push_back(name);
            m_popups[name] = nullptr;
        }
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The popup list '") + PATH +
                             "' could not be read: " + e.what());
        return false;
    }
}

void PopupManager::Init() {
    m_canvasGroup = GetNode()->GetComponent<engine::CanvasGroup>();
    engine::Image* background = nullptr;
    Utils::BindComponent(background, "Background", GetNode());
    m_background = background;
    engine::Node* container = nullptr;
    Utils::BindNode(container, "PopupsContainer", GetNode());
    m_popupContainer = container;

    // On failure m_initialized stays false, which also keeps Update from touching the background.
    // Entries read before the error remain in the maps.
    if (!ReadFile()) return;

    if (m_background) {
        m_background->SetAlpha(0.0f);
        m_background->SetRaycastTarget(false);
    }
    if (m_canvasGroup) m_canvasGroup->SetAlpha(1.0f);
    for (const std::string& name : m_order) {
        const auto mode = m_properties.at(name).creationMode;
        if (mode == Popup::CreationMode::ON_INIT ||
            mode == Popup::CreationMode::ON_INIT_OR_LEVEL_UNLOADED) {
            CreatePopup(name);
        }
    }
    m_initialized = true;
}

const PopupProperties* PopupManager::GetProperties(const std::string& name) const {
    const auto it = m_properties.find(name);
    return it == m_properties.end() ? nullptr : &it->second;
}

// Null means either an unlisted name or a listed popup with no live instance; GetProperties tells
// the two apart.
Popup* PopupManager::GetPopup(const std::string& name) const {
    const auto it = m_popups.find(name);
    return it == m_popups.end() ? nullptr : it->second.Get();
}

bool PopupManager::CreatePopup(const std::string& name) {
    const PopupProperties* properties = GetProperties(name);
    if (name.empty() || !properties) return false;
    // An existing instance counts as success, so callers can use this as "make sure it exists"
    // without running Init twice.
    if (GetPopup(name)) return true;
    auto built = engine::Templates::Build(properties->templatePath);
    if (!built) {
        engine::Log::Error("The popup '" + name + "' has no template at '" +
                           properties->templatePath + "'");
        return false;
    }
    // Checked before the node is attached, so a template without a popup never enters the layer.
    if (!built->GetComponent<Popup>()) {
        engine::Log::Error("The template '" + properties->templatePath + "' of the popup '" + name +
                           "' has no popup component");
        return false;
    }
    built->SetName(name);
    built->Stretch();
    engine::Node* parent = m_popupContainer ? m_popupContainer.Get() : GetNode();
    engine::Node* node = engine::Node::Attach(std::move(built), parent);
    Popup* popup = node->GetComponent<Popup>();
    // Registered before Init, so GetPopup already finds the popup while its OnInit runs.
    m_popups[name] = popup;
    popup->Init();
    // Leaves the new popup inactive until it is shown; OnHide therefore runs once before the first
    // OnShow.
    popup->Hide(false);
    return true;
}

void PopupManager::DestroyPopup(const std::string& name) {
    Popup* popup = name.empty() ? nullptr : GetPopup(name);
    if (!popup) return;
    engine::Node::Destroy(popup->GetNode());
    // Cleared at once, so the next CreatePopup builds a new instance. A name on the navigation
    // stack stays there, and Back rebuilds its popup when it reaches it.
    m_popups[name] = nullptr;
}

void PopupManager::Show(const std::string& name, const Popup::ClosedCallback& callback,
                        const Param& param, bool resetNavigation, bool immediate) {
    if (name.empty() || !GetProperties(name)) return;
    // Done before the top popup is hidden, so a template that fails leaves the current popup on
    // screen.
    if (!CreatePopup(name)) return;  // logged; nothing to show
    Popup* popup = GetPopup(name);
    if (!m_navigationStack.empty()) {
        // Covered, not closed: it vanishes at once and stays alive on the stack.
        if (Popup* top = GetPopup(m_navigationStack.back())) top->Hide(false);
    }
    // The name is pushed only after this call, so during OnShow GetCurrentPopup still returns the
    // popup being covered, or null for the first one.
    popup->Show(callback, param, immediate);
    // From [A, B], showing C gives [A, B, C], or just [C] with a reset. The dropped callbacks are
    // discarded without being called.
    if (resetNavigation) {
        m_navigationStack.clear();
        m_navigationCallbacks.clear();
    }
    m_navigationStack.push_back(name);
    m_navigationCallbacks.push_back(callback);
}

void PopupManager::Show(const std::string& name, const Popup::ClosedCallback& callback,
                        const std::string& paramKey, std::any paramValue, bool resetNavigation) {
    Show(name, callback, MakeParam(paramKey, std::move(paramValue)), resetNavigation, false);
}

void PopupManager::Show(const std::string& name, const Popup::ClosedCallback& callback,
                        bool resetNavigation) {
    Show(name, callback, Param(std::nullopt), resetNavigation, false);
}

void PopupManager::HideAndRelease(const std::string& name) {
    Popup* popup = GetPopup(name);
    if (!popup) return;
    popup->Hide(false);
    // The lookup cannot fail: a live instance exists only for a listed name.
    if (m_properties.at(name).destructionMode == Popup::DestructionMode::ON_HIDE) {
        DestroyPopup(name);
    }
}

// With names [A, B] and callbacks [a, b], B is hidden, both stacks shrink to [A] and [a], and A is
// uncovered with a. Closing the last popup also returns true. No callback is called here; that is
// left to Popup::Close.
bool PopupManager::Back() {
    if (m_navigationStack.empty()) return false;
    HideAndRelease(m_navigationStack.back());
    m_navigationStack.pop_back();
    m_navigationCallbacks.pop_back();
    if (m_navigationStack.empty()) return true;
    // Copied because OnShow of the uncovered popup may change the stack, which could invalidate a
    // reference into it.
    const std::string next = m_navigationStack.back();
    if (CreatePopup(next)) GetPopup(next)->Uncover(m_navigationCallbacks.back());
    return true;
}

// Works from the top down without uncovering anything or calling any callback. A covered popup
// that is still alive gets OnHide again, and one made to be destroyed on hide is destroyed now.
void PopupManager::Close() {
    while (!m_navigationStack.empty()) {
        HideAndRelease(m_navigationStack.back());
        m_navigationStack.pop_back();
    }
    m_navigationCallbacks.clear();
}

Popup* PopupManager::GetCurrentPopup() const {
    return m_navigationStack.empty() ? nullptr : GetPopup(m_navigationStack.back());
}

std::string PopupManager::currentPopupName() const {
    return m_navigationStack.empty() ? std::string() : m_navigationStack.back();
}

void PopupManager::Update() {
    if (!m_initialized || !m_background) return;
    const bool open = showing();
    const float target = open ? BACKGROUND_ALPHA_MAX : 0.0f;
    const float smoothTime = open ? BACKGROUND_FADE_IN_DURATION : BACKGROUND_FADE_OUT_DURATION;
    // Starts from the alpha the image has now and carries the smoothing state between frames, so a
    // popup opened in the middle of a fade-out turns the fade around without a jump.
    const float alpha =
        engine::SmoothDamp(m_background->GetAlpha(), target, m_backgroundAlphaSmoothing, smoothTime,
                           engine::Time::DeltaTime());
    m_background->SetAlpha(alpha);
    // Follows the stack at once rather than the fade: touches pass through as soon as the last
    // popup closes, while the image is still dimming out.
    m_background->SetRaycastTarget(open);
}

void PopupManager::OnLevelLoadingStarted() {
    for (const std::string& name : m_order) {
        const PopupProperties& properties = m_properties.at(name);
        // Destruction is tested first, so a popup whose two modes both name this moment is
        // destroyed and not created again. Creating one that is already alive changes nothing.
        if (properties.destructionMode == Popup::DestructionMode::ON_LEVEL_LOADED) {
            DestroyPopup(name);
        } else if (properties.creationMode == Popup::CreationMode::ON_LEVEL_LOADED) {
            CreatePopup(name);
        }
    }
}

void PopupManager::OnLevelUnloadingStarted() {
    for (const std::string& name : m_order) {
        const PopupProperties& properties = m_properties.at(name);
        if (properties.destructionMode == Popup::DestructionMode::ON_LEVEL_UNLOADED) {
            DestroyPopup(name);
        } else if (properties.creationMode == Popup::CreationMode::ON_LEVEL_UNLOADED ||
                   properties.creationMode == Popup::CreationMode::ON_INIT_OR_LEVEL_UNLOADED) {
            CreatePopup(name);
        }
    }
}

}  // namespace tessel
