#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "ui/framework/Popup.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace tessel {

struct DailyBonusTier;

// One tier in the daily-bonus list: a ready, a locked and a solved button, one shown at a time.
class DailyBonusPopupElement : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/UI/Elements/DailyBonusPopupElement";
    using ClickCallback = std::function<void(const DailyBonusTier&)>;

    // The element template under `parent` for `tier`; null when it cannot be built.
    static DailyBonusPopupElement* Create(engine::Node* parent, const DailyBonusTier& tier,
                                          ClickCallback clickCallback);
    void Init(const DailyBonusTier& tier, ClickCallback clickCallback);
    void Refresh();
    const DailyBonusTier* tier() const { return m_tier; }

private:
    const DailyBonusTier* m_tier = nullptr;
    ClickCallback m_clickCallback;
    engine::Node* m_containerReady = nullptr;
    engine::Label* m_nameReady = nullptr;
    engine::Node* m_containerLocked = nullptr;
    engine::Label* m_nameLocked = nullptr;
    engine::Node* m_containerSolved = nullptr;
    engine::Label* m_nameSolved = nullptr;
};

// The daily-bonus tiers; a ready one starts its level.
class DailyBonusPopup : public Popup {
public:
    static constexpr double ELEMENT_REFRESH_INTERVAL = 1.0;  // seconds

    const std::vector<DailyBonusPopupElement*>& elements() const { return m_elements; }

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    void OnTierClicked(const DailyBonusTier& tier);

    engine::Node* m_elementContainer = nullptr;
    std::vector<DailyBonusPopupElement*> m_elements;
    engine::DateTime m_lastRefresh;
};

// Which world opens a locked tier.
class DailyBonusTierLockedPopup : public Popup {
public:
    static constexpr const char* WORLD_NAME_COLOR = "FAF136FF";
    static constexpr const char* WORLD_NAME_FORMAT = "\n<color=#{0}>{1}</color>\n";

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    engine::Label* m_bodyText = nullptr;
};

// Tells that a hint was added.
class HintAwardedPopup : public Popup {
protected:
    void OnInit() override {}
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;
};

// Asks for a rating: rate, later, and from the second time on, never.
class RateUsPopup : public Popup {
public:
    static constexpr const char* RATE_BUTTON_FORMAT = "<sprite=\"Heart\" name=\"Heart\"> {0}";

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    engine::Node* m_buttonNever = nullptr;
    engine::Label* m_buttonRateText = nullptr;
};

}  // namespace tessel
