/*
 * Implements the daily-bonus list, the notice for a locked tier, the hint notice and the rating
 * prompt. DailyBonusPopup makes one element per tier, and a press goes from the element's callback
 * to OnTierClicked, which either opens an explaining popup or closes with the chosen tier for the
 * opener to start. The popups turn keys into the matching button click, so keyboard and mouse
 * share the path through OnButtonClicked. RateUsPopup records its showings and the player's answer
 * in the profile settings and saves them.
 */
#include "screens/RewardPopups.h"

#include "audio/SoundEffectManager.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/GameLinks.h"
#include "screens/MenuSupport.h"
#include "screens/ScreenServices.h"
#include "services/AdvertisingManager.h"
#include "ui/framework/PopupManager.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

DailyBonusPopupElement* DailyBonusPopupElement::Create(engine::Node* parent,
                                                       const DailyBonusTier& tier,
                                                       ClickCallback clickCallback) {
    engine::Node* node = engine::Templates::Instantiate(TEMPLATE, parent);
    if (!node) {
        engine::Log::Warning(std::string("The element template '") + TEMPLATE +
                             "' could not be built");
        return nullptr;
    }
    node->SetLocalScale(1.0f);
    node->SetAnchoredPosition({0.0f, 0.0f});
    auto* element = node->AddComponent<DailyBonusPopupElement>();
    element->Init(tier, std::move(clickCallback));
    return element;
}

void DailyBonusPopupElement::Init(const DailyBonusTier& tier, ClickCallback clickCallback) {
    // Keeps the address, not a copy, so the tier must outlive the element.
    m_tier = &tier;
    m_clickCallback = std::move(clickCallback);
    engine::Node* root = GetNode();
    Utils::BindNode(m_containerReady, "ReadyButton", root);
    Utils::BindNode(m_containerLocked, "LockedButton", root);
    Utils::BindNode(m_containerSolved, "SolvedButton", root);
    // The three labels are all called Name, so each is searched for inside its own container and
    // not from the root.
    if (m_containerReady) Utils::BindComponent(m_nameReady, "Name", m_containerReady);
    if (m_containerLocked) Utils::BindComponent(m_nameLocked, "Name", m_containerLocked);
    if (m_containerSolved) Utils::BindComponent(m_nameSolved, "Name", m_containerSolved);
    for (auto* button : root->GetComponentsInChildren<engine::Button>(true)) {
        // The three buttons share one callback that carries only the tier; what the press means is
        // decided later from the tier's status.
        button->OnClick.Subscribe(*this, [this] {
            if (m_tier && m_clickCallback) m_clickCallback(*m_tier);
        });
    }
    Refresh();
}

void DailyBonusPopupElement::Refresh() {
    if (!m_tier) return;
    const std::string name = GameStrings::Get(m_tier->name);
    // Without a manager the tier is drawn as locked.
    const DailyBonusTier::Status status = DailyBonusManager::instance
                                              ? DailyBonusManager::instance->GetStatus(m_tier->id)
                                              : DailyBonusTier::Status::LOCKED;
    const auto show = [&](engine::Node* container, engine::Label* label, bool on) {
        if (container) container->SetActive(on);
        // Only the label about to be seen is written; the hidden ones keep their old text until
        // their state comes up.
        if (on && label) label->SetText(name);
    };
    show(m_containerReady, m_nameReady, status == DailyBonusTier::Status::READY);
    show(m_containerSolved, m_nameSolved, status == DailyBonusTier::Status::SOLVED);
    show(m_containerLocked, m_nameLocked, status == DailyBonusTier::Status::LOCKED);
}

void DailyBonusPopup::OnInit() {
    Utils::BindNode(m_elementContainer, "ElementContainer", GetNode());
    // Leaves the list empty, and the refresh loops then have nothing to do.
    if (!m_elementContainer || !DailyBonusManager::instance) return;
    for (const DailyBonusTier& tier : DailyBonusManager::instance->tiers()) {
        DailyBonusPopupElement* element = DailyBonusPopupElement::Create(
            m_elementContainer, tier, [this](const DailyBonusTier& t) { OnTierClicked(t); });
        // Null elements are left out here because OnShow and OnUpdate call Refresh on the entries
        // without a test.
        if (element) m_elements.push_back(element);
    }
}

void DailyBonusPopup::OnShow(const Param&) {
    m_lastRefresh = engine::Clock::Now();
    for (DailyBonusPopupElement* element : m_elements)
        element->Refresh();
}

void DailyBonusPopup::OnUpdate() {
    if (engine::Input::GetKeyUp(engine::Key::ESCAPE)) {
        // Takes the same route as the close button, so the opener is told that the popup was
        // canceled.
        OnClick("ButtonClose");
        return;
    }
    const engine::DateTime now = engine::Clock::Now();
    // Reads the statuses again while the popup is open, so a tier whose status changes is redrawn
    // without reopening. After a refresh at 10.0 seconds, 10.9 is too early and 11.0 is enough.
    if (now.SecondsSince(m_lastRefresh) >= ELEMENT_REFRESH_INTERVAL) {
        m_lastRefresh = now;
        for (DailyBonusPopupElement* element : m_elements)
            element->Refresh();
    }
}

void DailyBonusPopup::OnTierClicked(const DailyBonusTier& tier) {
    // A click that arrives once the popup is hidden must not open another popup or close this one
    // again.
    if (GetDisplayState() == DisplayState::HIDDEN) return;
    // Asks for the status anew, since the drawn one can be up to a refresh interval old.
    switch (DailyBonusManager::instance->GetStatus(tier.id)) {
        case DailyBonusTier::Status::LOCKED:
            // The parameter is a const pointer under the key tier, the type and key that
            // DailyBonusTierLockedPopup reads. This popup is not closed here.
            ScreenServices::ShowPopup("dailyBonusTierLocked", {}, "tier", &tier);
            break;
        case DailyBonusTier::Status::SOLVED:
            ScreenServices::ShowPopup("dailyBonusTierSolved");
            break;
        case DailyBonusTier::Status::READY:
            // Passing false marks a real choice; the main screen then reads the tier and loads its
            // level.
            Close(false, "tier", &tier);
            break;
    }
}

// Names of the tier buttons are filtered out first, because the last line closes as canceled for
// every other name, and a press on a locked tier would otherwise close the list.
void DailyBonusPopup::OnButtonClicked(const std::string& name) {
    // The tiers' own buttons answer through their elements.
    if (name == "ReadyButton" || name == "LockedButton" || name == "SolvedButton") return;
    Close(true);
}

void DailyBonusTierLockedPopup::OnInit() {
    Utils::BindComponent(m_bodyText, "BodyText", GetNode());
}

void DailyBonusTierLockedPopup::OnShow(const Param& param) {
    // With no tier in the parameters the body text is left as it is.
    const DailyBonusTier* tier = ReadParam<const DailyBonusTier*>(param, "tier", nullptr);
    if (!tier || !m_bodyText) return;
    const WorldProperties* world =
        LevelManager::instance ? LevelManager::instance->GetWorld(tier->unlockThreshold.mode,
                                                                  tier->unlockThreshold.world)
                               : nullptr;
    // A world that cannot be found gives an empty name, and the sentence is still written.
    const std::string worldName = world ? GameStrings::Get(world->GetName()) : std::string();
    // The colour fills the first slot and the name the second; the finished piece, with its line
    // breaks, is then inserted into the localized text.
    const std::string piece = Format(WORLD_NAME_FORMAT, WORLD_NAME_COLOR, worldName);
    m_bodyText->SetText(GameStrings::Format("daily-bonus-tier-locked-popup-text", piece));
}

void DailyBonusTierLockedPopup::OnUpdate() {
    if (engine::Input::GetKeyUp(engine::Key::ESCAPE)) OnClick("ButtonConfirm");
}

// Whichever button it is, the popup closes as not canceled.
void DailyBonusTierLockedPopup::OnButtonClicked(const std::string&) {
    Close(false);
}

void HintAwardedPopup::OnShow(const Param&) {
    ScreenServices::PlaySound("hintAwarded");
}

void HintAwardedPopup::OnUpdate() {
    // Escape reacts on release but Return on press; both count as the confirm button.
    if (engine::Input::GetKeyUp(engine::Key::ESCAPE) ||
        engine::Input::GetKeyDown(engine::Key::RETURN))
        OnClick("ButtonConfirm");
}

void HintAwardedPopup::OnButtonClicked(const std::string&) {
    Close(false);
}

void RateUsPopup::OnInit() {
    Utils::BindNode(m_buttonNever, "ButtonNever", GetNode());
    Utils::BindComponent(m_buttonRateText, "ButtonRateText", GetNode());
}

void RateUsPopup::OnShow(const Param&) {
    ProfileSettings::Rating& rating = Profile::instance->settings().rating();
    // Counted before the never button is decided below. The first showing raises 0 to 1, and 1 > 1
    // hides the button; the second gives 2 and shows it.
    rating.SetTimesShown(Utils::SaturatingAdd(rating.timesShown(), 1));
    Profile::instance->Save();
    if (m_buttonRateText)
        m_buttonRateText->SetText(
            Format(RATE_BUTTON_FORMAT, GameStrings::Get("rate-us-popup-rate")));
    // The first prompt offers only rate and later.
    if (m_buttonNever) m_buttonNever->SetActive(rating.timesShown() > 1);
}

void RateUsPopup::OnUpdate() {
    // Escape means later, so nothing is stored and the prompt may come again.
    if (engine::Input::GetKeyUp(engine::Key::ESCAPE)) OnClick("ButtonLater");
}

void RateUsPopup::OnButtonClicked(const std::string& name) {
    ProfileSettings::Rating& rating = Profile::instance->settings().rating();
    if (name == "ButtonRate") {
        // Records that the button was pressed; the result of opening the page does not change it.
        rating.SetRated(true);
        Profile::instance->Save();
        // Set before the page opens, so it already holds when the player returns to the game.
        AdvertisingManager::instance->showInterstitialOnResume(false);
        // Resolved like the settings' documents: the shipped page is a file of the game's data.
        MenuSupport::OpenConfiguredAddress("rateUs.playStoreUrl");
    } else if (name == "ButtonNever") {
        rating.SetDoNotAskAgain(true);
        Profile::instance->Save();
    } else if (name != "ButtonLater") {
        // An unknown name leaves the popup open. ButtonLater passes this test and goes on to the
        // close without saving anything.
        return;
    }
    // All three answers close as canceled, so a callback cannot tell them apart by that flag.
    Close(true);
}

}  // namespace tessel
