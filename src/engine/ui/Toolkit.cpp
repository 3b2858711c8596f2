/*
 * Connects the engine's components to the template system: a table pairs each component name with
 * a function that registers its type, mostly together with a reader for its JSON settings. A
 * reader gets a component and its JSON and applies the settings through the component's setters or
 * its settings struct. In general the current value serves as the fallback, so an absent key
 * changes nothing; the exceptions are marked where they occur. Order matters within some readers,
 * where limits, options or parts are set before the value that goes with them.
 * RegisterEngineComponents walks the table, and ToolkitComponentNames lists the names from the
 * same rows.
 */
#include "engine/ui/Toolkit.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/RectMask.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

// Settings that name other objects ("handle": "Handle") are paths below the component's own
// node, except a toggle's "group": the name of the node above it that holds the group ("" for
// the nearest such node).

namespace engine {

namespace {
// Maps a setting's text to an enum value by exact, case-sensitive comparison. An absent or empty
// text gives the fallback silently; an unknown one gives it too, but with a warning that names the
// key and the text.
template <class E>
E Enum(const Json& j, const char* key, E fallback,
       std::initializer_list<std::pair<const char*, E>> names) {
    const std::string text = json::String(j, key);
    if (text.empty()) return fallback;
    for (const auto& [name, value] : names) {
        if (text == name) return value;
    }
    Log::Warning(std::string("Unknown ") + key + " '" + text + "'");
    return fallback;
}

// Finds the node a setting points to, starting at the component's own node. Without the key, the
// fallback path is tried; with neither there is no path and the result is null.
Node* Part(Component& c, const Json& j, const char* key, const char* fallbackPath = nullptr) {
    const std::string path = json::String(j, key, fallbackPath ? fallbackPath : "");
    if (path.empty()) return nullptr;
    Node* node = c.GetNode()->Find(path);
    // Only a path written in the template is worth a warning. A conventional child such as Handle
    // may be absent, and that passes silently.
    if (!node && j.contains(key)) {
        Log::Warning(std::string("'") + c.GetNode()->GetName() + "' has no part '" + path +
                     "' for " + key);
    }
    return node;
}

// Null either when the node is not found or when it has no such component; only the first case can
// log a warning, in Part.
template <class T>
T* PartComponent(Component& c, const Json& j, const char* key, const char* fallbackPath) {
    Node* node = Part(c, j, key, fallbackPath);
    return node ? node->GetComponent<T>() : nullptr;
}

// Accepts one number for a fixed value or a pair for a span: 2 gives min and max 2, while the pair
// 1, 3 gives 1 to 3. Without the key the fallback returns unchanged.
ParticleSystem::Range ReadRange(const Json& j, const char* key, ParticleSystem::Range fallback) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) {
        const float v = json::AsFloat(*it, fallback.min);
        return {v, v};
    }
    const Vector2 v = json::Vec2(j, key, {fallback.min, fallback.max});
    return {v.x, v.y};
}

// Settings common to drawn components; the readers for images, labels and particle systems call it
// first.
void ReadGraphic(Graphic& g, const Json& j) {
    g.SetColor(json::Colour(j, "color", g.GetColor()));
    g.SetRaycastTarget(json::Bool(j, "raycastTarget", g.IsRaycastTarget()));
}

// Settings common to the controls. Each control's reader calls this before its own settings.
void ReadSelectable(Selectable& s, const Json& j) {
    s.SetInteractable(json::Bool(j, "interactable", s.GetInteractable()));
    s.SetNavigable(json::Bool(j, "navigable", s.IsNavigable()));
    s.SetDefault(json::Bool(j, "default", s.IsDefault()));
    // No fallback path here: the key has to be present, and a path that leads nowhere passes null
    // to the setter. Without the key the present choice stays.
    if (j.contains("focusCovers")) s.SetFocusMarkCovers(Part(s, j, "focusCovers"));
    if (j.contains("targetGraphic")) {
        s.SetTargetGraphic(PartComponent<Graphic>(s, j, "targetGraphic", nullptr));
    }
    if (auto it = j.find("colors"); it != j.end() && it->is_object()) {
        // The tints are copied, changed where the template names one, and handed back whole, so a
        // template may override just the pressed colour and keep the other three.
        Selectable::Tints t = s.GetTints();
        t.normal = json::Colour(*it, "normal", t.normal);
        t.highlighted = json::Colour(*it, "highlighted", t.highlighted);
        t.pressed = json::Colour(*it, "pressed", t.pressed);
        t.disabled = json::Colour(*it, "disabled", t.disabled);
        s.SetTints(t);
    }
}

// Shared by both slider kinds, so their templates use the same four words.
SliderDirection ReadDirection(const Json& j, SliderDirection fallback) {
    using D = SliderDirection;
    return Enum<D>(j, "direction", fallback,
                   {{"leftToRight", D::LEFT_TO_RIGHT},
                    {"rightToLeft", D::RIGHT_TO_LEFT},
                    {"bottomToTop", D::BOTTOM_TO_TOP},
                    {"topToBottom", D::TOP_TO_BOTTOM}});
}

// Shared by the linear and grid groups through ReadGroupCommon. The words name the row first and
// the column second.
LayoutGroup::Alignment ReadAlignment(const Json& j, LayoutGroup::Alignment fallback) {
    using A = LayoutGroup::Alignment;
    return Enum<A>(j, "childAlignment", fallback,
                   {{"upperLeft", A::UPPER_LEFT},
                    {"upperCenter", A::UPPER_CENTER},
                    {"upperRight", A::UPPER_RIGHT},
                    {"middleLeft", A::MIDDLE_LEFT},
                    {"middleCenter", A::MIDDLE_CENTER},
                    {"middleRight", A::MIDDLE_RIGHT},
                    {"lowerLeft", A::LOWER_LEFT},
                    {"lowerCenter", A::LOWER_CENTER},
                    {"lowerRight", A::LOWER_RIGHT}});
}

// Padding and child alignment, which linear and grid groups have in common.
void ReadGroupCommon(LayoutGroup& g, const Json& j) {
    LayoutGroup::Padding p = g.GetPadding();
    if (auto it = j.find("padding"); it != j.end()) {
        // One number sets all four sides. A value that is neither a number, an array of four nor
        // an object leaves the padding as it was.
        if (it->is_number()) {
            p.left = p.right = p.top = p.bottom = json::AsFloat(*it, p.left);
        } else if (it->is_array() && it->size() == 4) {
            // The array order is left, right, top, bottom, not clockwise: 8, 8, 4, 2 means 8 at
            // both sides, 4 above and 2 below. In the object form a side left out keeps its
            // current value.
            p = {json::AsFloat((*it)[0], p.left), json::AsFloat((*it)[1], p.right),
                 json::AsFloat((*it)[2], p.top), json::AsFloat((*it)[3], p.bottom)};
        } else if (it->is_object()) {
            p = {json::Float(*it, "left", p.left), json::Float(*it, "right", p.right),
                 json::Float(*it, "top", p.top), json::Float(*it, "bottom", p.bottom)};
        }
    }
    g.SetPadding(p);
    g.SetChildAlignment(ReadAlignment(j, g.GetChildAlignment()));
}

// Serves both the horizontal and the vertical group, which differ in the table only by type. The
// context parameter is unused but belongs to the signature the readers share.
void ReadLinear(LinearLayoutGroup& g, const Json& j, TemplateContext&) {
    ReadGroupCommon(g, j);
    g.SetSpacing(json::Float(j, "spacing", g.GetSpacing()));
    // Axis 0 is width and 1 is height, as in the fitter and layout element readers below.
    g.SetChildControlSize(0, json::Bool(j, "childControlWidth", g.GetChildControlSize(0)));
    g.SetChildControlSize(1, json::Bool(j, "childControlHeight", g.GetChildControlSize(1)));
    g.SetChildForceExpand(0, json::Bool(j, "childForceExpandWidth", g.GetChildForceExpand(0)));
    g.SetChildForceExpand(1, json::Bool(j, "childForceExpandHeight", g.GetChildForceExpand(1)));
    g.SetReverseArrangement(json::Bool(j, "reverseArrangement", g.GetReverseArrangement()));
}
// Plain settings, each falling back to the group's present value.
void ReadCanvasGroup(CanvasGroup& g, const Json& j, TemplateContext&) {
    g.SetAlpha(json::Float(j, "alpha", g.GetAlpha()));
    g.SetInteractable(json::Bool(j, "interactable", g.IsInteractable()));
    g.SetBlocksRaycasts(json::Bool(j, "blocksRaycasts", g.BlocksRaycasts()));
    g.SetIgnoreParentGroups(json::Bool(j, "ignoreParentGroups", g.IgnoresParentGroups()));
}

// Reads the graphic part first, then the picture and how it is shown.
void ReadImage(Image& c, const Json& j, TemplateContext&) {
    ReadGraphic(c, j);
    c.SetPicture(json::String(j, "picture", c.GetPicture()));
    c.SetFillAmount(json::Float(j, "fillAmount", c.GetFillAmount()));
    // SIMPLE stands in only for an unknown word, which therefore replaces the current type.
    // Without the key the type is not touched; the hit shape below works the same way.
    if (j.contains("imageType")) {
        c.SetType(
            Enum<Image::Type>(j, "imageType", Image::Type::SIMPLE,
                              {{"simple", Image::Type::SIMPLE}, {"sliced", Image::Type::SLICED}}));
    }
    if (j.contains("hitShape")) {
        c.SetHitShape(Enum<Image::HitShape>(
            j, "hitShape", Image::HitShape::RECTANGLE,
            {{"rectangle", Image::HitShape::RECTANGLE}, {"hexagon", Image::HitShape::HEXAGON}}));
    }
    // Comes after the picture is set, because the native size is that of the picture. It is an
    // action rather than a stored setting, so it runs only when the template asks for it.
    if (json::Bool(j, "nativeSize", false)) c.SetNativeSize();
}

// The text goes in along with the font, size and wrapping that decide how it is laid out. Absent
// keys keep the label's present values, alignment included.
void ReadLabel(Label& c, const Json& j, TemplateContext&) {
    ReadGraphic(c, j);
    c.SetText(json::String(j, "text", c.GetText()));
    c.SetFont(json::String(j, "font", c.GetFont()));
    c.SetFontSize(json::Float(j, "fontSize", c.GetFontSize()));
    c.SetRichText(json::Bool(j, "richText", c.IsRichText()));
    c.SetWrap(json::Bool(j, "wrap", c.GetWrap()));
    c.SetLineSpacing(json::Float(j, "lineSpacing", c.GetLineSpacing()));
    c.SetSpriteAtlas(json::String(j, "spriteAtlas", c.GetSpriteAtlas()));
    c.SetAlignment(Enum<TextAlign>(
        j, "align", c.GetAlignment(),
        {{"left", TextAlign::LEFT}, {"center", TextAlign::CENTER}, {"right", TextAlign::RIGHT}}));
    c.SetVerticalAlignment(Enum<TextVAlign>(j, "valign", c.GetVerticalAlignment(),
                                            {{"top", TextVAlign::TOP},
                                             {"middle", TextVAlign::MIDDLE},
                                             {"bottom", TextVAlign::BOTTOM}}));
}

// A button adds no settings of its own to those of a selectable.
void ReadButton(Button& c, const Json& j, TemplateContext&) {
    ReadSelectable(c, j);
}

// Sets the state first, then the mark, then the group. SetGraphic shows or hides the mark by the
// current state, so the mark comes out right from the start.
void ReadToggle(Toggle& c, const Json& j, TemplateContext&) {
    ReadSelectable(c, j);
    // Without notice, so reading a template raises no OnValueChanged on this toggle.
    c.SetIsOnWithoutNotify(json::Bool(j, "isOn", c.IsOn()));
    // A mark that is not found leaves the current one in place instead of clearing it.
    if (Graphic* mark = PartComponent<Graphic>(c, j, "graphic", "Checkmark")) c.SetGraphic(mark);
    if (j.contains("group")) {
        // The nearest node above (or this one) holding a group, of that name if one is given.
        const std::string name = json::String(j, "group");
        ToggleGroup* group = nullptr;
        // A node that fits the name but holds no group does not end the search; it goes on to the
        // parent until a group is found or the nodes run out.
        for (Node* n = c.GetNode(); n && !group; n = n->GetParent()) {
            if (name.empty() || n->GetName() == name) group = n->GetComponent<ToggleGroup>();
        }
        if (!group) Log::Warning("Toggle '" + c.GetNode()->GetName() + "' finds no group");
        // Set after isOn on purpose: joining while on makes the group turn off any other member
        // that is on, and those do raise their events. If two toggles of a group are read as on,
        // the one joining later stays on. A search without result passes null, which takes the
        // toggle out of the group it was in.
        c.SetGroup(group);
    }
}

// The group's members are not listed here; toggles join from their own side in ReadToggle.
void ReadToggleGroup(ToggleGroup& c, const Json& j, TemplateContext&) {
    c.SetAllowSwitchOff(json::Bool(j, "allowSwitchOff", c.GetAllowSwitchOff()));
}

// Direction, whole numbers and limits come before the value, so the value is set under the rules
// the template gives. With min 0, max 100 and value 40, the limits are already 0 to 100 when 40
// arrives.
void ReadSlider(Slider& c, const Json& j, TemplateContext&) {
    ReadSelectable(c, j);
    c.SetDirection(ReadDirection(j, c.GetDirection()));
    c.SetWholeNumbers(json::Bool(j, "wholeNumbers", c.GetWholeNumbers()));
    c.SetLimits(json::Float(j, "min", c.GetMinValue()), json::Float(j, "max", c.GetMaxValue()));
    c.SetValueWithoutNotify(json::Float(j, "value", c.GetValue()));
    // Unlike a toggle's mark, these are set even when nothing is found, so a slider without a Fill
    // or Handle child ends up with null for that part.
    c.SetFill(Part(c, j, "fill", "Fill"));
    c.SetHandle(Part(c, j, "handle", "Handle"));
}

// Follows the order of ReadSlider for the same reason.
void ReadRangeSlider(RangeSlider& c, const Json& j, TemplateContext&) {
    ReadSelectable(c, j);
    c.SetDirection(ReadDirection(j, c.GetDirection()));
    c.SetWholeNumbers(json::Bool(j, "wholeNumbers", c.GetWholeNumbers()));
    c.SetLimits(json::Float(j, "min", c.GetMinValue()), json::Float(j, "max", c.GetMaxValue()));
    // Both ends go in with one call, so there is no moment with a new low beside an old high.
    c.SetValuesWithoutNotify(json::Float(j, "low", c.GetLowValue()),
                             json::Float(j, "high", c.GetHighValue()));
    // The three parts are also set together, and one that is not found is passed as null.
    c.SetParts(Part(c, j, "lowHandle", "LowHandle"), Part(c, j, "highHandle", "HighHandle"),
               Part(c, j, "fill", "Fill"));
}

// The text is set last, once the content type, the character limit and the label that shows it are
// in place. Moving it up would set it under the previous rules.
void ReadInputField(InputField& c, const Json& j, TemplateContext&) {
    ReadSelectable(c, j);
    using T = InputField::ContentType;
    c.SetContentType(Enum<T>(j, "contentType", c.GetContentType(),
                             {{"standard", T::STANDARD},
                              {"integer", T::INTEGER},
                              {"decimal", T::DECIMAL},
                              {"alphanumeric", T::ALPHANUMERIC}}));
    c.SetCharacterLimit(json::Int(j, "characterLimit", c.GetCharacterLimit()));
    c.SetRefusedNotice(json::String(j, "refusedNotice", c.GetRefusedNotice()));
    // The label and the placeholder are replaced only when found, so a field that already has them
    // keeps them.
    if (Label* text = PartComponent<Label>(c, j, "textComponent", "Text")) {
        c.SetTextComponent(text);
    }
    if (Graphic* placeholder = PartComponent<Graphic>(c, j, "placeholder", "Placeholder")) {
        c.SetPlaceholder(placeholder);
    }
    c.SetTextWithoutNotify(json::String(j, "text", c.GetText()));
}

// Style values are written straight into the dropdown through the reference from GetStyle; there
// is no setter call afterwards.
void ReadDropdown(Dropdown& c, const Json& j, TemplateContext&) {
    ReadSelectable(c, j);
    Dropdown::Style& s = c.GetStyle();
    s.itemHeight = json::Float(j, "itemHeight", s.itemHeight);
    s.maxListHeight = json::Float(j, "maxListHeight", s.maxListHeight);
    s.font = json::String(j, "font", s.font);
    s.fontSize = json::Float(j, "fontSize", s.fontSize);
    s.textColor = json::Colour(j, "textColor", s.textColor);
    s.listColor = json::Colour(j, "listColor", s.listColor);
    s.itemColor = json::Colour(j, "itemColor", s.itemColor);
    s.selectedColor = json::Colour(j, "selectedColor", s.selectedColor);
    s.listPicture = json::String(j, "listPicture", s.listPicture);
    s.itemPicture = json::String(j, "itemPicture", s.itemPicture);
    if (Label* caption = PartComponent<Label>(c, j, "caption", "Label")) c.SetCaption(caption);
    // A present array replaces the whole list, and an empty one leaves no options. If the key is
    // absent or not an array, the list stays.
    if (auto it = j.find("options"); it != j.end() && it->is_array()) {
        std::vector<std::string> options;
        // Entries that are not strings are shown as their JSON text, so the number 5 becomes "5"
        // and true becomes "true".
        for (const auto& o : *it)
            options.push_back(o.is_string() ? o.get<std::string>() : o.dump());
        c.SetOptions(std::move(options));
    }
    // After the options, so that the value is set against the new list; the fallback is likewise
    // asked for only now.
    c.SetValueWithoutNotify(json::Int(j, "value", c.GetValue()));
}

// The viewport is set before the content, which by default is looked for inside it. A viewport
// that is not found keeps the current one, while the content is set even to null.
void ReadScrollView(ScrollView& c, const Json& j, TemplateContext&) {
    if (Node* viewport = Part(c, j, "viewport", "Viewport")) c.SetViewport(viewport);
    c.SetContent(Part(c, j, "content", "Viewport/Content"));
    c.SetHorizontal(json::Bool(j, "horizontal", c.IsHorizontal()));
    c.SetVertical(json::Bool(j, "vertical", c.IsVertical()));
    using M = ScrollView::Movement;
    c.SetMovement(Enum<M>(
        j, "movement", c.GetMovement(),
        {{"elastic", M::ELASTIC}, {"clamped", M::CLAMPED}, {"unrestricted", M::UNRESTRICTED}}));
    // From here on the fallbacks are fixed numbers, not the current values: a template that omits
    // these keys puts the view back to 0.1, true, 0.135 and 60 even if other code had set them
    // differently.
    c.SetElasticity(json::Float(j, "elasticity", 0.1f));
    c.SetInertia(json::Bool(j, "inertia", true));
    c.SetDecelerationRate(json::Float(j, "decelerationRate", 0.135f));
    c.SetScrollSensitivity(json::Float(j, "scrollSensitivity", 60.0f));
}

// Takes padding and alignment from the common reader, then the settings of the grid itself.
void ReadGridLayoutGroup(GridLayoutGroup& c, const Json& j, TemplateContext&) {
    ReadGroupCommon(c, j);
    c.SetCellSize(json::Vec2(j, "cellSize", c.GetCellSize()));
    // Spacing is a pair here, one number for each axis, while the linear groups read a single
    // number under the same key.
    c.SetSpacing(json::Vec2(j, "spacing", c.GetSpacing()));
    using K = GridLayoutGroup::Constraint;
    // The constraint and its count are separate keys, so a template may change one and keep the
    // other.
    c.SetConstraint(Enum<K>(j, "constraint", c.GetConstraint(),
                            {{"flexible", K::FLEXIBLE},
                             {"fixedColumnCount", K::FIXED_COLUMN_COUNT},
                             {"fixedRowCount", K::FIXED_ROW_COUNT}}));
    c.SetConstraintCount(json::Int(j, "constraintCount", c.GetConstraintCount()));
    using A = GridLayoutGroup::Axis;
    c.SetStartAxis(Enum<A>(j, "startAxis", c.GetStartAxis(),
                           {{"horizontal", A::HORIZONTAL}, {"vertical", A::VERTICAL}}));
    using C = GridLayoutGroup::Corner;
    c.SetStartCorner(Enum<C>(j, "startCorner", c.GetStartCorner(),
                             {{"upperLeft", C::UPPER_LEFT},
                              {"upperRight", C::UPPER_RIGHT},
                              {"lowerLeft", C::LOWER_LEFT},
                              {"lowerRight", C::LOWER_RIGHT}}));
}

// The two axes are independent: a template may fit the height to the preferred size and leave the
// width as it is.
void ReadContentSizeFitter(ContentSizeFitter& c, const Json& j, TemplateContext&) {
    using F = ContentSizeFitter::Fit;
    // Kept in a variable because both calls use it. The array behind an initializer_list lives as
    // long as the list it initialises, so it is still there for the second call.
    const std::initializer_list<std::pair<const char*, F>> names = {
        {"unconstrained", F::UNCONSTRAINED},
        {"minSize", F::MIN_SIZE},
        {"preferredSize", F::PREFERRED_SIZE}};
    c.SetFit(0, Enum<F>(j, "horizontalFit", c.GetFit(0), names));
    c.SetFit(1, Enum<F>(j, "verticalFit", c.GetFit(1), names));
}

// Sizes are read in pairs, width on axis 0 and height on axis 1. An absent key passes the
// element's current value back unchanged.
void ReadLayoutElement(LayoutElement& c, const Json& j, TemplateContext&) {
    c.SetIgnoreLayout(json::Bool(j, "ignoreLayout", c.GetIgnoreLayout()));
    c.SetMinSize(0, json::Float(j, "minWidth", c.GetMinSize(0)));
    c.SetMinSize(1, json::Float(j, "minHeight", c.GetMinSize(1)));
    c.SetPreferredSize(0, json::Float(j, "preferredWidth", c.GetPreferredSize(0)));
    c.SetPreferredSize(1, json::Float(j, "preferredHeight", c.GetPreferredSize(1)));
    c.SetFlexibleSize(0, json::Float(j, "flexibleWidth", c.GetFlexibleSize(0)));
    c.SetFlexibleSize(1, json::Float(j, "flexibleHeight", c.GetFlexibleSize(1)));
}

// Writes into the settings through a reference, so changes take effect in the system's own struct
// as each line runs.
void ReadParticleSystem(ParticleSystem& c, const Json& j, TemplateContext&) {
    ReadGraphic(c, j);
    ParticleSystem::Settings& s = c.GetSettings();
    s.duration = json::Float(j, "duration", s.duration);
    s.looping = json::Bool(j, "looping", s.looping);
    s.playOnAwake = json::Bool(j, "playOnAwake", s.playOnAwake);
    s.useUnscaledTime = json::Bool(j, "useUnscaledTime", s.useUnscaledTime);
    s.startLifetime = ReadRange(j, "startLifetime", s.startLifetime);
    s.startSpeed = ReadRange(j, "startSpeed", s.startSpeed);
    s.startSize = ReadRange(j, "startSize", s.startSize);
    s.startColor = json::Colour(j, "startColor", s.startColor);
    // Falls back to the start colour just read, not to its own earlier value. A template that
    // gives only startColor thus gets the same colour at both ends, and the line has to stay below
    // the one above.
    s.startColorMax = json::Colour(j, "startColorMax", s.startColor);
    s.gravity = json::Vec2(j, "gravity", s.gravity);
    s.emissionRate = json::Float(j, "emissionRate", s.emissionRate);
    s.direction = json::Float(j, "direction", s.direction);
    s.spreadAngle = json::Float(j, "spreadAngle", s.spreadAngle);
    s.endSizeScale = json::Float(j, "endSizeScale", s.endSizeScale);
    s.fadeOut = json::Bool(j, "fadeOut", s.fadeOut);
    s.maxParticles = json::Int(j, "maxParticles", s.maxParticles);
    s.picture = json::String(j, "picture", s.picture);
    if (auto it = j.find("bursts"); it != j.end() && it->is_array()) {
        // The template's list replaces the existing bursts instead of adding to them. Time and
        // count default to 0 when an entry leaves them out.
        s.bursts.clear();
        for (const auto& b : *it) {
            s.bursts.push_back({json::Float(b, "time", 0.0f), json::Int(b, "count", 0)});
        }
    }
    // Without a seed the system gets 1, not its current one, so systems read without a seed share
    // the same. The cast wraps negative numbers: -1 becomes 4294967295.
    c.SetSeed(static_cast<uint32_t>(json::Int(j, "seed", 1)));
}

// The clip is set only when the template names one, so otherwise a clip assigned earlier stays.
// The remaining settings fall back to the source's present values.
void ReadAudioSource(AudioSource& c, const Json& j, TemplateContext&) {
    if (j.contains("clip")) c.SetClip(std::string_view(json::String(j, "clip")));
    c.SetVolume(json::Float(j, "volume", c.GetVolume()));
    c.SetPitch(json::Float(j, "pitch", c.GetPitch()));
    c.SetLoop(json::Bool(j, "loop", c.GetLoop()));
    c.SetPlayOnAwake(json::Bool(j, "playOnAwake", c.GetPlayOnAwake()));
    c.SetMute(json::Bool(j, "mute", c.GetMute()));
    c.SetSpatialBlend(json::Float(j, "spatialBlend", c.GetSpatialBlend()));
    c.SetMinDistance(json::Float(j, "minDistance", c.GetMinDistance()));
    c.SetMaxDistance(json::Float(j, "maxDistance", c.GetMaxDistance()));
    using R = AudioSource::Rolloff;
    c.SetRolloff(
        Enum<R>(j, "rolloff", c.GetRolloff(),
                {{"logarithmic", R::LOGARITHMIC}, {"linear", R::LINEAR}, {"custom", R::CUSTOM}}));
}

// One row of the table: a component's template name and how it is registered.
struct ToolkitEntry {
    // Points at a string literal in the table, so it stays valid for the whole run.
    const char* name;
    // A plain function pointer gives all rows one type: the component type is fixed inside the Add
    // instance it points to.
    void (*add)(const char* name);
};

// For components without settings, registered by name alone. Naming just the type in the table
// selects this overload, because READ in the other one cannot be deduced.
template <class T>
void Add(const char* name) {
    Templates::Register<T>(name);
}
// READ: how the component reads its settings (a reader of a base class serves too).
template <class T, auto READ>
void Add(const char* name) {
    // READ is a template argument, not a run-time one, so each pairing of type and reader yields
    // its own function that fits the table's pointer.
    Templates::Register<T>(name, READ);
}

// Every component the engine brings, by the name templates give it.
const ToolkitEntry TOOLKIT[] = {
    {"CanvasGroup", &Add<CanvasGroup, ReadCanvasGroup>},
    {"RectMask", &Add<RectMask>},
    {"Image", &Add<Image, ReadImage>},
    {"Label", &Add<Label, ReadLabel>},
    {"Button", &Add<Button, ReadButton>},
    {"Toggle", &Add<Toggle, ReadToggle>},
    {"ToggleGroup", &Add<ToggleGroup, ReadToggleGroup>},
    {"Slider", &Add<Slider, ReadSlider>},
    {"RangeSlider", &Add<RangeSlider, ReadRangeSlider>},
    {"InputField", &Add<InputField, ReadInputField>},
    {"Dropdown", &Add<Dropdown, ReadDropdown>},
    {"ScrollView", &Add<ScrollView, ReadScrollView>},
    {"HorizontalLayoutGroup", &Add<HorizontalLayoutGroup, ReadLinear>},
    {"VerticalLayoutGroup", &Add<VerticalLayoutGroup, ReadLinear>},
    {"GridLayoutGroup", &Add<GridLayoutGroup, ReadGridLayoutGroup>},
    {"ContentSizeFitter", &Add<ContentSizeFitter, ReadContentSizeFitter>},
    {"LayoutElement", &Add<LayoutElement, ReadLayoutElement>},
    {"ParticleSystem", &Add<ParticleSystem, ReadParticleSystem>},
    {"AudioSource", &Add<AudioSource, ReadAudioSource>},
};

}  // namespace

// The names in table order. A component added to the table appears here without further work.
const std::vector<std::string>& ToolkitComponentNames() {
    // Built once, on the first call, and then shared; the returned reference stays valid until the
    // program ends.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ToolkitEntry& entry : TOOLKIT)
            out.emplace_back(entry.name);
        return out;
    }();
    return names;
}

// Hands each row its own name, so registration and the list of names cannot drift apart. Templates
// learns of these components only when this runs; nothing here registers them on its own at
// start-up.
void RegisterEngineComponents() {
    for (const ToolkitEntry& entry : TOOLKIT)
        entry.add(entry.name);
}

}  // namespace engine
