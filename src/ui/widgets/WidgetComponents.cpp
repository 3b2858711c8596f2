/*
 * Sets up the tessel widgets for use in templates: the look of the focus mark, then a registration
 * by name for each component, usually with a reader that copies its JSON settings into its fields.
 * Plain values are read on the spot, each with the field's current value as the fallback.
 * References to other nodes and components can't be resolved yet, so BindPart and BindNode queue
 * them on the template context and fill them in once the tree exists. A reader therefore finishes
 * before its references are set.
 */
#include "ui/widgets/WidgetComponents.h"

#include <string>

#include "engine/EventSystem.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "ui/framework/Fader.h"
#include "ui/tween/FadeZoomAnimation.h"
#include "ui/tween/Tweener.h"
#include "ui/widgets/LongPressDetector.h"
#include "ui/widgets/MenuButtonPressAnimation.h"
#include "ui/widgets/MenuButtonSoundPlayer.h"
#include "ui/widgets/MenuToggleSoundPlayer.h"
#include "ui/widgets/OSFManager.h"
#include "ui/widgets/SelectionHighlight.h"
#include "ui/widgets/Spinner.h"
#include "ui/widgets/TextHighlight.h"
#include "ui/widgets/TextWidthLimit.h"
#include "ui/widgets/ToggleDropdown.h"
#include "ui/widgets/ToggleSwitch.h"

namespace tessel {

namespace {

using engine::Json;
using engine::TemplateContext;
namespace json = engine::json;

// A part named by a path below the component's node, bound once the whole tree is built.
template <class T, class F>
void BindPart(engine::Component& c, const Json& j, const char* key, TemplateContext& ctx,
              F&& assign) {
    // A key that is left out queues nothing, so the field keeps its initial value and no warning
    // is logged.
    if (!j.contains(key)) return;
    const std::string path = json::String(j, key);
    engine::Node* owner = c.GetNode();
    // The path is copied into the closure because the local is gone by the time it runs. The key
    // is kept as a bare pointer, which works because the callers pass string literals. The context
    // is held by reference and has to live until its deferred calls have run.
    ctx.Defer([owner, path, key, assign, &ctx] {
        // An empty path means the component's own node, so an Image on the same node as its
        // ToggleSwitch can be named with "".
        engine::Node* node = path.empty() ? owner : owner->Find(path);
        // A missing node and a node without a component of type T both end as null and share the
        // one warning below.
        T* part = node ? node->GetComponent<T>() : nullptr;
        if (!part) {
            engine::Log::Warning("'" + owner->GetName() + "' in " + ctx.Path() + " has no part '" +
                                 path + "' for " + key);
        }
        // Runs after a failed lookup too, so the field is then given null and whatever reads it
        // has to cope with that.
        assign(part);
    });
}

// A node named by a path below the component's node.
template <class F>
void BindNode(engine::Component& c, const Json& j, const char* key, TemplateContext& ctx,
              F&& assign) {
    // As in BindPart, an absent key leaves the field alone; the same lifetime rules hold for what
    // the closure captures.
    if (!j.contains(key)) return;
    const std::string path = json::String(j, key);
    engine::Node* owner = c.GetNode();
    ctx.Defer([owner, path, key, assign, &ctx] {
        // The path goes straight to Find, without BindPart's special case that turns an empty path
        // into the owner.
        engine::Node* node = owner->Find(path);
        if (!node) {
            engine::Log::Warning("'" + owner->GetName() + "' in " + ctx.Path() + " has no part '" +
                                 path + "' for " + key);
        }
        // Gets null when the lookup failed, after the warning.
        assign(node);
    });
}

}  // namespace

// The names given here are the ones templates use, and the JSON keys are part of that format as
// well: renaming either breaks existing templates, while renaming a C++ field does not.
void RegisterWidgetComponents() {
    // The focused control of every menu, popup and the settings carries a dark and a light ring.
    engine::EventSystem::FocusMark mark;
    // The mark is filled in completely before it is handed to the event system. The outer ring has
    // the wider margin, 20 against 11, and each ring has its own picture and colour.
    mark.outerPicture = "Atlases/UI/FocusRingOuter";
    mark.innerPicture = "Atlases/UI/FocusRingInner";
    mark.outerColor = FOCUS_RING_OUTER;
    mark.innerColor = FOCUS_RING_INNER;
    mark.outerMargin = 20.0f;
    mark.innerMargin = 11.0f;
    engine::EventSystem::SetFocusMark(mark);

    // Fader has no settings to read, so it is registered without a reader.
    engine::Templates::Register<Fader>("Fader");
    // Goes through ManagerBase instead of Templates, unlike the other registrations here.
    ManagerBase::Register<OSFManager>("OSFManager");

    engine::Templates::Register<FadeZoomAnimation>(
        "FadeZoomAnimation", [](FadeZoomAnimation& a, const Json& j, TemplateContext&) {
            // Passing the current value as the fallback keeps the defaults in the class alone: a
            // template states only what differs, and a changed default needs no edit here.
            a.zoomStart = json::Float(j, "zoomStart", a.zoomStart);
            a.zoomEnd = json::Float(j, "zoomEnd", a.zoomEnd);
            a.alphaStart = json::Float(j, "alphaStart", a.alphaStart);
            a.alphaEnd = json::Float(j, "alphaEnd", a.alphaEnd);
            a.duration = json::Float(j, "duration", a.duration);
            a.delay = json::Float(j, "delay", a.delay);
            a.playOnAwake = json::Bool(j, "playOnAwake", a.playOnAwake);
        });

    engine::Templates::Register<ToggleSwitch>(
        "ToggleSwitch", [](ToggleSwitch& s, const Json& j, TemplateContext& ctx) {
            s.m_startOn = json::Bool(j, "startOn", s.m_startOn);
            // With no "transitionDuration" in the template this stays at the 0.15 set in
            // ToggleSwitch.
            s.m_transitionDuration = json::Float(j, "transitionDuration", s.m_transitionDuration);
            s.m_soundEffectID = json::String(j, "soundEffectID", s.m_soundEffectID);
            s.m_backgroundColorOn = json::Colour(j, "backgroundColorOn", s.m_backgroundColorOn);
            s.m_backgroundColorOff = json::Colour(j, "backgroundColorOff", s.m_backgroundColorOff);
            s.m_backgroundColorDisabled =
                json::Colour(j, "backgroundColorDisabled", s.m_backgroundColorDisabled);
            s.m_thumbColorOn = json::Colour(j, "thumbColorOn", s.m_thumbColorOn);
            s.m_thumbColorOff = json::Colour(j, "thumbColorOff", s.m_thumbColorOff);
            s.m_thumbColorDisabled = json::Colour(j, "thumbColorDisabled", s.m_thumbColorDisabled);
            s.m_thumbOffsetOn = json::Vec2(j, "thumbOffsetOn", s.m_thumbOffsetOn);
            s.m_thumbOffsetOff = json::Vec2(j, "thumbOffsetOff", s.m_thumbOffsetOff);
            // The one setting here that goes through a getter and setter instead of a field. It
            // runs before the deferred image bindings below, so the setter must not count on the
            // images being there.
            s.interactable(json::Bool(j, "interactable", s.interactable()));
            // The closures hold the switch by reference, so the component must stay at its address
            // until the deferred calls have run.
            BindPart<engine::Image>(s, j, "backgroundImage", ctx,
                                    [&s](engine::Image* image) { s.m_backgroundImage = image; });
            BindPart<engine::Image>(s, j, "thumbImage", ctx,
                                    [&s](engine::Image* image) { s.m_thumbImage = image; });
        });

    engine::Templates::Register<MenuButtonPressAnimation>(
        "MenuButtonPressAnimation",
        [](MenuButtonPressAnimation& a, const Json& j, TemplateContext&) {
            a.m_scale = json::Float(j, "scale", a.m_scale);
            a.m_duration = json::Float(j, "duration", a.m_duration);
        });
    engine::Templates::Register<MenuButtonSoundPlayer>(
        "MenuButtonSoundPlayer", [](MenuButtonSoundPlayer& p, const Json& j, TemplateContext&) {
            p.m_soundEventID = json::String(j, "soundEventID", p.m_soundEventID);
        });
    engine::Templates::Register<MenuToggleSoundPlayer>(
        "MenuToggleSoundPlayer", [](MenuToggleSoundPlayer& p, const Json& j, TemplateContext&) {
            p.m_soundEventID = json::String(j, "soundEventID", p.m_soundEventID);
        });

    engine::Templates::Register<ToggleDropdown>(
        "ToggleDropdown", [](ToggleDropdown& d, const Json& j, TemplateContext& ctx) {
            // The button is looked up as a component, the arrow and the panel as bare nodes, so
            // only the button's path can fail because the node lacks the right type.
            BindPart<engine::Button>(d, j, "button", ctx,
                                     [&d](engine::Button* button) { d.m_button = button; });
            BindNode(d, j, "arrow", ctx, [&d](engine::Node* node) { d.m_arrow = node; });
            BindNode(d, j, "panel", ctx, [&d](engine::Node* node) { d.m_panel = node; });
        });

    engine::Templates::Register<Spinner>(
        "Spinner", [](Spinner& s, const Json& j, TemplateContext&) {
            // Rotation and speed are three-part values read by the tween code's own vector reader,
            // which takes a fallback in the same way as the json functions.
            s.m_initialRotation = Tweener::ReadVector3(j, "initialRotation", s.m_initialRotation);
            s.m_speed = Tweener::ReadVector3(j, "speed", s.m_speed);
            s.m_ignoreTimescale = json::Bool(j, "ignoreTimescale", s.m_ignoreTimescale);
            s.m_globalSync = json::Bool(j, "globalSync", s.m_globalSync);
        });

    engine::Templates::Register<LongPressDetector>(
        "LongPressDetector", [](LongPressDetector& d, const Json& j, TemplateContext&) {
            d.detectionThreshold = json::Float(j, "detectionThreshold", d.detectionThreshold);
        });

    engine::Templates::Register<TextHighlight>(
        "TextHighlight", [](TextHighlight& h, const Json& j, TemplateContext&) {
            h.m_highlightColor = json::Colour(j, "highlightColor", h.m_highlightColor);
        });

    engine::Templates::Register<TextWidthLimit>(
        "TextWidthLimit", [](TextWidthLimit& l, const Json& j, TemplateContext&) {
            l.m_maxWidth = json::Float(j, "maxWidth", l.m_maxWidth);
        });

    engine::Templates::Register<SelectionHighlight>(
        "SelectionHighlight", [](SelectionHighlight& h, const Json& j, TemplateContext& ctx) {
            // The highlight is a node of its own below the component, so it is bound late like the
            // dropdown's parts.
            BindNode(h, j, "highlight", ctx, [&h](engine::Node* node) { h.m_highlight = node; });
        });
}

}  // namespace tessel
